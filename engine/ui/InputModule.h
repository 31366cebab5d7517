/*
 * Declares a three-level class hierarchy: what a module needs at the least, what pointer-driven
 * modules share, and the concrete handling of the devices. Process is the one pure virtual entry
 * point; the other virtuals of the base have defaults that suit a module with nothing special to
 * do. The pointer level keeps event data in a map keyed by pointer id, so that data can live on
 * from one Process call to the next. The concrete class adds the navigation settings, which Fields
 * exposes to an archive, and the state needed to repeat moves over time.
 */
#pragma once
// Input modules turn device input (engine::Input) into UI events for the event system on their object.
// StandaloneInputModule handles touches (when any exist, else the mouse), the scroll wheel and the
// navigation axes, submit and cancel, the way the engine's standard module does.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/ui/EventData.h"

namespace engine {
struct Touch;
}

namespace engine::ui {

class EventSystem;

// As a Behaviour it can be switched off through its own enabled state or by deactivating its
// object; either makes the default ShouldActivateModule return false.
class BaseInputModule : public Behaviour {
  ENGINE_ABSTRACT_TYPE("engine.EventSystems.BaseInputModule")
 public:
  virtual void Process() = 0;
  virtual bool IsModuleSupported() const { return true; }
  virtual bool ShouldActivateModule() const { return isActiveAndEnabled(); }
  virtual void ActivateModule() {}
  virtual void DeactivateModule() {}
  virtual void UpdateModule() {}
  virtual bool IsPointerOverGameObject(int pointerId) const { return false; }
  EventSystem* eventSystem() const;

 protected:
  void OnEnable() override;
  void OnDisable() override;
  static RaycastResult FindFirstRaycast(const std::vector<RaycastResult>& candidates);
  static MoveDirection DetermineMoveDirection(float x, float y, float deadZone = 0.6f);
  static GameObject* FindCommonRoot(GameObject* a, GameObject* b);
  // Exit events up from the old target to the common root, enter events down to the new target.
  void HandlePointerExitAndEnter(PointerEventData& data, GameObject* newEnterTarget);
  AxisEventData& GetAxisEventData(float x, float y, float moveDeadZone);
  BaseEventData& GetBaseEventData();

 private:
  // Both event objects are owned here because GetAxisEventData and GetBaseEventData return
  // references, which need an owner that outlives the call.
  std::unique_ptr<AxisEventData> axis_;
  std::unique_ptr<BaseEventData> base_;
};

class PointerInputModule : public BaseInputModule {
  ENGINE_ABSTRACT_TYPE("engine.EventSystems.PointerInputModule")
 public:
  // Ids below zero let mouse entries share pointerData_ with touches without a clash, as long as
  // touch ids start at zero.
  static constexpr int kMouseLeftId = -1;
  static constexpr int kMouseRightId = -2;
  static constexpr int kMouseMiddleId = -3;
  static constexpr int kFakeTouchesId = -4;

  bool IsPointerOverGameObject(int pointerId) const override;

 protected:
  // Ties one button to what happened to it this frame. The data pointer does not own its target,
  // so a state must not be kept after that pointer entry is removed.
  struct ButtonState {
    PointerEventData::InputButton button;
    PointerEventData::FramePressState state;
    PointerEventData* data;
    // PressedAndReleased satisfies this test and ReleasedThisFrame too, so a click that starts and
    // ends within one frame is seen both as a press and as a release.
    bool PressedThisFrame() const {
      return state == PointerEventData::FramePressState::Pressed ||
             state == PointerEventData::FramePressState::PressedAndReleased;
    }
    bool ReleasedThisFrame() const {
      return state == PointerEventData::FramePressState::Released ||
             state == PointerEventData::FramePressState::PressedAndReleased;
    }
  };

  // True when the pointer data was created.
  bool GetPointerData(int id, PointerEventData*& data, bool create);
  void RemovePointerData(int id);
  PointerEventData* GetLastPointerEventData(int id) const;
  PointerEventData* GetTouchPointerEventData(const Touch& touch, bool& pressed, bool& released);
  // Left, right and middle button states of the mouse pointer.
  std::vector<ButtonState> GetMousePointerEventData();
  static PointerEventData::FramePressState StateForMouseButton(int button);
  void ProcessMove(PointerEventData& data);
  void ProcessDrag(PointerEventData& data);
  void ClearSelection();
  void DeselectIfSelectionChanged(GameObject* currentOverGo, BaseEventData& data);
  static bool ShouldStartDrag(Vector2 pressPos, Vector2 currentPos, float threshold, bool useDragThreshold);

  // Sole owner of the pointer data. Since the entries are held by unique_ptr, raw pointers to them
  // survive insertion of other ids but dangle once their own entry is erased.
  std::map<int, std::unique_ptr<PointerEventData>> pointerData_;
  std::vector<RaycastResult> raycastResultCache_;
};

class StandaloneInputModule : public PointerInputModule {
  ENGINE_TYPE("engine.EventSystems.StandaloneInputModule")
 public:
  const std::string& horizontalAxis() const { return horizontalAxis_; }
  void set_horizontalAxis(std::string v) { horizontalAxis_ = std::move(v); }
  const std::string& verticalAxis() const { return verticalAxis_; }
  void set_verticalAxis(std::string v) { verticalAxis_ = std::move(v); }
  const std::string& submitButton() const { return submitButton_; }
  void set_submitButton(std::string v) { submitButton_ = std::move(v); }
  const std::string& cancelButton() const { return cancelButton_; }
  void set_cancelButton(std::string v) { cancelButton_ = std::move(v); }
  float inputActionsPerSecond() const { return inputActionsPerSecond_; }
  void set_inputActionsPerSecond(float v) { inputActionsPerSecond_ = v; }
  float repeatDelay() const { return repeatDelay_; }
  void set_repeatDelay(float v) { repeatDelay_ = v; }
  bool forceModuleActive() const { return forceModuleActive_; }
  void set_forceModuleActive(bool on) { forceModuleActive_ = on; }

  void Process() override;
  bool IsModuleSupported() const override;
  bool ShouldActivateModule() const override;
  void ActivateModule() override;
  void DeactivateModule() override;
  void UpdateModule() override;

  void Fields(FieldArchive& a) override;

 protected:
  bool ProcessTouchEvents();
  void ProcessTouchPress(PointerEventData& data, bool pressed, bool released);
  void ProcessMouseEvent();
  void ProcessMousePress(const ButtonState& state);
  void ReleaseMouse(PointerEventData& data, GameObject* currentOverGo);
  void BeginPress(PointerEventData& e, GameObject* currentOverGo);
  void PressOn(PointerEventData& e, GameObject* currentOverGo);
  bool SendUpdateEventToSelectedObject();
  bool SendMoveEventToSelectedObject();
  bool SendSubmitEventToSelectedObject();
  Vector2 GetRawMoveVector() const;

 private:
  std::string horizontalAxis_ = "Horizontal";
  std::string verticalAxis_ = "Vertical";
  std::string submitButton_ = "Submit";
  std::string cancelButton_ = "Cancel";
  float inputActionsPerSecond_ = 10.0f;
  float repeatDelay_ = 0.5f;
  bool forceModuleActive_ = false;
  // A double, unlike the float settings above: near 100000 seconds a float can only step by about
  // 0.008, too coarse for comparing close moments.
  double prevActionTime_ = 0.0;
  Vector2 lastMoveVector_;
  int consecutiveMoveCount_ = 0;
  Vector2 lastMousePosition_;
  Vector2 mousePosition_;
};

}  // namespace engine::ui
