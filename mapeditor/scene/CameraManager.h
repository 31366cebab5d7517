#pragma once
// The editor's camera manager (not the game's camera registry): the current view, editing mode,
// brush tool and radius and the camera state. Every frame it hands the pointer input to the active
// view's controller: first the mode's input hook, then the action of the camera state.
#include <cstdint>

#include "engine/core/Object.h"
#include "engine/core/TypeRegistry.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/render/Camera.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "mapeditor/scene/CameraControllers.h"
#include "mapeditor/scene/ICameraController.h"

namespace engine {
class RectTransform;
}

namespace com::vorkelgame::tools {

enum class ViewState : int32_t { eGame = 0, eTop = 1 };
enum class ModeState : int32_t { eNormal = 0, eWalkable = 1, eArea = 2, eInteractive = 3, eTrigger = 4 };
enum class WalkableToolState : int32_t { eBrush = 0, eEraser = 1 };

class CameraManager : public engine::Behaviour {
  ENGINE_TYPE("com.vorkelgame.tools.CameraManager")
 public:
  static constexpr const char* kObjectName = "CameraManager";
  static constexpr const char* kWalkPlane = "Adventure_Walkplane";
  static constexpr const char* kMainCamera = "Main Camera";
  static constexpr const char* kUICamera = "UICamera";
  static constexpr const char* kTopView = "OrthCameraController";

  // The live instance; creates a root object "CameraManager" with one when none is alive.
  static CameraManager& I();
  // The live instance, none when there is none.
  static CameraManager* Current();

  // Sets up both views over the scene just loaded: walk plane, main and UI cameras, the game-view
  // controller on the main camera and an inactive top-view object; the game view is active.
  void Init();

  void SetViewState(ViewState s);
  void SetModeState(ModeState s);
  void SetWalkableToolState(WalkableToolState s);
  void SetWalkableToolRadius(float radius);
  bool IsBrush() const { return walkableToolState == WalkableToolState::eBrush; }
  bool IsEraser() const { return walkableToolState == WalkableToolState::eEraser; }
  // Stores the state; any state but eDefault closes every open window (also when unchanged).
  void ChangeState(CameraState s);

  // The active view's camera, and the UI camera.
  engine::Camera* main() const;
  engine::Camera* ui() const { return ui_.get(); }
  // Centres the active view on a world point.
  void MoveCameraViewToWorldPoint(engine::Vector3 pos);

  // The ground point under a screen position in the active view.
  engine::Vector3 MousePos2WorldPos(engine::Vector3 mousePos) const;
  // A world point's place in the UI root rectangle ("Canvas"/"UIRoot"), z 0.
  engine::Vector3 WorldPos2UguiPos(engine::Vector3 worldPos) const;
  // A screen position's place in the UI root rectangle, z 0.
  engine::Vector3 ScreePos2UguiPos(engine::Vector2 screenPos) const;
  // The terrain height below a position: a ray from (x, 100, z) straight down against all layers.
  // False without a walk plane or without a hit.
  bool GetTerrainOffsetY(engine::Vector3 pos, float& hitY) const;

  // The rectangle windows are placed in: "UIRoot" below the scene object "Canvas" (none without).
  static engine::RectTransform* UIRoot();

  OrthCameraController* topController() const { return top_.get(); }
  PersCameraController* gameController() const { return game_.get(); }
  engine::GameObject* walkPlane() const { return walkPlane_.get(); }
  engine::GameObject* mainCameraObject() const { return mainCamera_.get(); }

  ViewState viewState = ViewState::eGame;
  CameraState state = CameraState::eDefault;
  ModeState modeState = ModeState::eNormal;
  WalkableToolState walkableToolState = WalkableToolState::eBrush;
  float brushRadius = 1;
  // The active controller; none until Init.
  engine::Ref<CameraControllerBase> cc;

  void Awake() override;
  // The per-frame dispatch (nothing without a controller or before it has its camera).
  void Update() override;
  void LateUpdate() override;
  void OnDestroy() override;

 private:
  engine::Ref<engine::GameObject> walkPlane_;
  engine::Ref<engine::GameObject> mainCamera_;
  engine::Ref<engine::Camera> ui_;
  engine::Ref<PersCameraController> game_;
  engine::Ref<OrthCameraController> top_;
};

// A base for touch handlers (nothing derives from it).
class BaseTouchLogic {
 public:
  BaseTouchLogic(ICameraController* controller, engine::Camera* camera) : controller_(controller), camera_(camera) {}
  virtual ~BaseTouchLogic() = default;
  virtual void OnTouchBegan(engine::Vector3) {}
  virtual void OnTouchMoved(engine::Vector3) {}
  virtual void OnTouchEnded(engine::Vector3) {}
  virtual void OnUpdate(float) {}

 protected:
  ICameraController* controller_;
  engine::Camera* camera_;
};

// Debugging aid: draws the ground rectangle (left, top) - (right, bottom) as debug lines every frame.
class CameraMoveArea : public engine::Behaviour {
  ENGINE_TYPE("com.vorkelgame.tools.CameraMoveArea")
 public:
  void Update() override;
  void Fields(engine::FieldArchive& a) override;

  float left = 0, right = 0, top = 0, bottom = 0;
};

}  // namespace com::vorkelgame::tools
