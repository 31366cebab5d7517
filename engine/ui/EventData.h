/*
 * Carries event details from the input side to the handlers, and ray-cast hits from the ray
 * casters to the sorting code. The base holds no selection of its own: it asks its EventSystem, so
 * a handler sees the selection as it is at that moment. PointerEventData also keeps state from
 * press to release, such as the pressed and dragged objects.
 */
#pragma once
// Data of UI events: the base (used flag, selected object), pointer events and navigation moves, and
// ray-cast hits.
#include <vector>

#include "engine/core/Object.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {
class Camera;
class GameObject;
}  // namespace engine

namespace engine::ui {

class EventSystem;
class BaseRaycaster;

struct RaycastResult {
  Ref<GameObject> gameObject;
  // The ray caster that made the hit; sorting and the event cameras depend on it.
  Ref<BaseRaycaster> module;
  float distance = 0.0f;
  float index = 0.0f;
  int depth = 0;
  int sortingLayer = 0;
  int sortingOrder = 0;
  Vector3 worldPosition;
  Vector3 worldNormal;
  Vector2 screenPosition;
  int displayIndex = 0;

  // Needs both the ray caster and the hit object to be alive, so a stored result can stop being
  // valid later.
  bool isValid() const;
  void Clear() { *this = RaycastResult{}; }
};

class BaseEventData {
 public:
  explicit BaseEventData(EventSystem* es = nullptr);
  virtual ~BaseEventData() = default;
  bool used() const { return used_; }
  // Only sets a flag; it stays set until Reset.
  void Use() { used_ = true; }
  void Reset() { used_ = false; }
  EventSystem* eventSystem() const;
  GameObject* selectedObject() const;
  void set_selectedObject(GameObject* go);

 private:
  Ref<EventSystem> eventSystem_;
  bool used_ = false;
};

class PointerEventData : public BaseEventData {
 public:
  enum class InputButton { Left = 0, Right = 1, Middle = 2 };
  enum class FramePressState { Pressed = 0, Released = 1, PressedAndReleased = 2, NotChanged = 3 };

  explicit PointerEventData(EventSystem* es = nullptr) : BaseEventData(es) {}

  Ref<GameObject> pointerEnter;
  // Written by set_pointerPress, so assign pointerPress through that setter to keep the pair in
  // step.
  Ref<GameObject> lastPress;  // the press handler of the previous press
  Ref<GameObject> rawPointerPress;
  Ref<GameObject> pointerDrag;
  Ref<GameObject> pointerClick;
  RaycastResult pointerCurrentRaycast;
  RaycastResult pointerPressRaycast;
  std::vector<Ref<GameObject>> hovered;
  bool eligibleForClick = false;
  int pointerId = -1;
  Vector2 position;
  Vector2 delta;
  Vector2 pressPosition;
  float clickTime = 0.0f;  // unscaled time of the last press
  int clickCount = 0;
  Vector2 scrollDelta;
  bool useDragThreshold = true;
  bool dragging = false;
  InputButton button = InputButton::Left;

  GameObject* pointerPress() const;
  // Keeps the previous press handler as lastPress.
  void set_pointerPress(GameObject* go);
  Camera* enterEventCamera() const;
  Camera* pressEventCamera() const;
  // Compares the squared length, which avoids a square root; any non-zero delta counts, with no
  // threshold.
  bool IsPointerMoving() const { return delta.sqrMagnitude() > 0.0f; }
  bool IsScrolling() const { return scrollDelta.sqrMagnitude() > 0.0f; }

 private:
  Ref<GameObject> pointerPress_;
};

enum class MoveDirection { Left = 0, Up = 1, Right = 2, Down = 3, None = 4 };

class AxisEventData : public BaseEventData {
 public:
  explicit AxisEventData(EventSystem* es = nullptr) : BaseEventData(es) {}
  Vector2 moveVector;
  MoveDirection moveDir = MoveDirection::None;
};

}  // namespace engine::ui
