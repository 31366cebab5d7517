/*
 * Binds the fields shared by the two object windows and, in Start, connects their close and
 * confirm buttons; closing dispatches UI_CLOSE with the name the derived class returns.
 */
#include "mapeditor/ui/MapObjectWindows.h"

#include "engine/scene/FieldArchive.h"
#include "mapeditor/ui/UIEvent.h"

namespace com::vorkelgame::tools {

void MapObjectWindowBase::Fields(engine::FieldArchive& a) {
  iptNodeId_.Field(a, "iptNodeId", this);
  iptNodeName_.Field(a, "iptNodeName", this);
  ddNodeType_.Field(a, "ddNodeType", this);
  ddTriggerType_.Field(a, "ddTriggerType", this);
  btnClose_.Field(a, "btnClose", this);
  btnConfirm_.Field(a, "btnConfirm", this);
}

void MapObjectWindowBase::Start() {
  engine::Ref<MapObjectWindowBase> self(this);
  // Each button is optional: one that is not set gets no listener, and the other still works.
  if (auto* b = btnClose())
    b->onClick().AddListener([self] {
      if (auto* w = self.get()) w->OnClose();
    });
  if (auto* b = btnConfirm())
    b->onClick().AddListener([self] {
      if (auto* w = self.get()) w->OnConfirm();
    });
}

void MapObjectWindowBase::OnClose() {
  UIEvent e(WindowName());
  EventManager::I().Dispatch(Events::UI_CLOSE, &e);
}

}  // namespace com::vorkelgame::tools
