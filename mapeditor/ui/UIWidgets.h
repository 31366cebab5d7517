#pragma once
// The small widgets the editor's panels are built from: the drag relay, a button with hover
// actions, a control that shows a container while hovered, a side bar that slides out of view and
// back, and the on-screen handle that drags a node across the map.
#include <functional>

#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"
#include "engine/ui/Button.h"
#include "engine/scene/ComponentRef.h"
#include "engine/ui/EventInterfaces.h"
#include "engine/ui/Selectable.h"
#include "mapeditor/ui/UIBase.h"

namespace engine {
class RectTransform;
}

namespace com::vorkelgame::tools {

class MapNode;

// Hands the pointer's begin-drag, drag and end-drag alike to target->OnDrag (x, y, 0).
class UIDrag : public engine::Behaviour,
               public engine::ui::IBeginDragHandler,
               public engine::ui::IDragHandler,
               public engine::ui::IEndDragHandler {
  ENGINE_TYPE("UIDrag")
 public:
  UIBase* target() const { return target_.get(this); }
  void set_target(UIBase* t) { target_.set(t); }
  void OnBeginDrag(engine::ui::PointerEventData& e) override { Relay(e); }
  void OnDrag(engine::ui::PointerEventData& e) override { Relay(e); }
  void OnEndDrag(engine::ui::PointerEventData& e) override { Relay(e); }
  void Fields(engine::FieldArchive& a) override { target_.Field(a, "target", this); }

 private:
  void Relay(engine::ui::PointerEventData& e);
  engine::ComponentRef<UIBase> target_;
};

// A button whose pointer enter and exit run actions set by its user.
class UIButton : public engine::ui::Button {
  ENGINE_TYPE("UIButton")
 public:
  void OnPointerEnter(engine::ui::PointerEventData& e) override;
  void OnPointerExit(engine::ui::PointerEventData& e) override;
  std::function<void()> onPointerEnter, onPointerExit;
};

// Shows `container` while the pointer is over the control.
class UISelector : public engine::ui::Selectable {
  ENGINE_TYPE("UISelector")
 public:
  void Start() override;
  void OnPointerEnter(engine::ui::PointerEventData& e) override;
  void OnPointerExit(engine::ui::PointerEventData& e) override;
  engine::GameObject* container() const;
  void set_container(engine::GameObject* go);
  void Fields(engine::FieldArchive& a) override;

  bool isSelected = false;

 private:
  engine::ComponentRef<engine::Transform> container_;
};

enum class RecoverDirection : int { Left = 1, Right = 2, Up = 3, Down = 4 };

// A side bar that slides by its own size towards `direction` and back at each click of its child
// button "btnRecover", mirroring the button (an arrow) on that axis.
class UIRecover : public engine::Behaviour {
  ENGINE_TYPE("UIRecover")
 public:
  void Awake() override;
  void OnClickRecover();
  void OnRefresh();
  // Activates the bar and slides it back when it is away.
  void Show();
  // Slides the bar away (unless it is already) and deactivates it; an inactive bar is left alone.
  void Hide();
  void Fields(engine::FieldArchive& a) override;

  RecoverDirection direction = RecoverDirection::Left;
  bool isRecover = false;
  engine::Ref<engine::ui::Button> btnRecover;
  engine::Ref<engine::RectTransform> rt;
  engine::Vector3 scale{1, 1, 1};

 private:
  int clickListener_ = 0;
};

// The handle that drags a node: each drag event moves the handle to the pointer and the node to
// the cell under it.
class DragWindow : public UIBase {
  ENGINE_TYPE("DragWindow")
 public:
  static constexpr const char* NAME = "DragWindow";
  void Init(const std::any& obj) override;
  void OnDrag(const engine::Vector3& screenPos) override;
  void Dispose() override;

  engine::Ref<MapNode> node;
  engine::Ref<engine::RectTransform> rect;
};

}  // namespace com::vorkelgame::tools
