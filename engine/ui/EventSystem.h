#pragma once
// The UI event system: the selected object, ray casting through every active ray caster, and the
// input module that turns device input into UI events each frame.
#include <vector>

#include "engine/core/Object.h"
#include "engine/scene/Component.h"
#include "engine/ui/EventData.h"

namespace engine::ui {

class BaseInputModule;

class EventSystem : public Behaviour {
  ENGINE_TYPE("engine.EventSystems.EventSystem")
 public:
  // The first enabled event system.
  static EventSystem* current();
  static void set_current(EventSystem* es);

  GameObject* currentSelectedGameObject() const;
  GameObject* firstSelectedGameObject() const;
  void set_firstSelectedGameObject(GameObject* go);
  bool sendNavigationEvents() const { return sendNavigationEvents_; }
  void set_sendNavigationEvents(bool on) { sendNavigationEvents_ = on; }
  // Pixels a pointer must move after a press before a drag begins.
  int pixelDragThreshold() const { return dragThreshold_; }
  void set_pixelDragThreshold(int px) { dragThreshold_ = px < 0 ? 0 : px; }
  bool alreadySelecting() const { return selecting_; }
  BaseInputModule* currentInputModule() const;

  // Deselects the old object and selects the new one (ISelectHandler / IDeselectHandler).
  void SetSelectedGameObject(GameObject* go, BaseEventData* data = nullptr);
  // Every hit under the pointer position, front first.
  void RaycastAll(const PointerEventData& data, std::vector<RaycastResult>& results);
  // Whether the pointer (-1: the mouse; else a finger id) is over a UI object.
  bool IsPointerOverGameObject(int pointerId = -1) const;
  // Rereads the input modules on this object.
  void UpdateModules();

  void Fields(FieldArchive& a) override;

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  void ChangeEventModule(BaseInputModule* module);

  Ref<GameObject> selected_;
  Ref<GameObject> firstSelected_;
  bool sendNavigationEvents_ = true;
  int dragThreshold_ = 10;
  bool selecting_ = false;
  std::vector<Ref<BaseInputModule>> modules_;
  Ref<BaseInputModule> currentModule_;
};

}  // namespace engine::ui
