#pragma once
// The editor's two view controllers: the orthographic top view the tool creates and the game view
// on the map scene's main camera. Each turns pans, wheel zooms and jumps into camera placements
// that keep the view inside the map of the current scene configuration.
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"
#include "engine/render/Camera.h"
#include "engine/scene/Component.h"
#include "mapeditor/scene/ICameraController.h"

namespace com::vorkelgame::tools {

// Gesture state both views keep, and the gesture and editing rules both follow. The camera state
// lives in the editor camera manager when the controller is one of its views (each change goes
// through it, so any state but eDefault closes the open windows); a controller on its own keeps it.
class CameraControllerBase : public engine::Behaviour, public ICameraController {
 public:
  static constexpr float kClickPixels = 10;  // a stroke moving farther than this is a drag

  engine::Camera* GetCamera() override { return camera_; }
  // Input hooks, all starting with the wheel: right-button pan (OnDragUpdate); left-button
  // painting strokes, else the pan (OnBrushUpdate); the pan, then left clicks not begun over a UI
  // element (OnEditorNodeUpdate).
  void OnDragUpdate() override;
  void OnBrushUpdate() override;
  void OnEditorNodeUpdate() override;
  // Clicks: the cell under the pointer in the grid layer (road, node or trigger) or the area layer.
  void OnEditorTriggerUpdate() override;
  void EditorUpdate() override;
  void ClickWalkableGrid() override;
  void ClickAreaGrid() override;
  // A stroke frame: paints every cell within the brush radius of the current ground point, then
  // eases the origin towards the target; back to eDefault once they are within 0.1.
  void EditWalkableGrid(float deltatime) override;
  void EditAreaGrid(float deltatime) override;
  // Eases the origin towards the pan target and places the camera there; back to eDefault once
  // they are within 0.1.
  void OnMoveUpdate(float deltatime) override;

  // Places the camera within its limits.
  virtual void SetPosition(engine::Vector3 p) = 0;
  // The ground point under a screen position.
  virtual engine::Vector3 ScreenToGround(engine::Vector3 screen) const = 0;
  // The current ground point of a stroke under a screen position.
  virtual engine::Vector3 StrokeGround(engine::Vector3 screen) const { return ScreenToGround(screen); }
  // Right button pressed at a screen position: origin = target = camera position.
  void BeginPan(engine::Vector3 screen);
  // Right button held at a screen position.
  virtual void PanTo(engine::Vector3 screen) = 0;
  // Right button released: the final target.
  void EndPan(engine::Vector3 screen);
  // The wheel starting (state eZoom) and continuing with reading s.
  virtual void BeginZoom() {}
  virtual void ZoomStep(float s) = 0;
  // Left button pressed, held and released during a painting stroke.
  void BeginStroke(engine::Vector3 screen);
  void MoveStroke(engine::Vector3 screen);
  void EndStroke(engine::Vector3 screen);

  // Sets the camera state (through the camera manager when this is one of its views).
  void ChangeState(CameraState s);
  // Whether the mouse pointer is over a UI element.
  static bool PointerOverUI();

  CameraState state = CameraState::eDefault;
  float wheel = 0;  // the wheel reading kept by the input hook
  engine::Vector3 pressScreen, lastScreen, pressGround, curGround, origin, target;
  float moveSmooth = 10;
  bool overUI = false, moving = false, leftPressed = false;

 protected:
  // Reads the wheel; true when it moved or just stopped (the hook then ends).
  bool WheelUpdate();
  // The right button's pan.
  void DragButtons();
  // Every cell of the layer being painted within the brush radius of the current ground point.
  void PaintStroke(bool area);
  void EaseStroke(float deltatime);

  engine::Camera* camera_ = nullptr;
};

class OrthCameraController : public CameraControllerBase {
  ENGINE_TYPE("com.vorkelgame.tools.OrthCameraController")
 public:
  static constexpr float MinOrthSize = 5;

  void Awake() override;
  void MoveCameraViewToWorldPoint(engine::Vector3 pos) override;
  void OnZoomUpdate(float deltatime) override;
  void OnLateUpdate() override {}
  void SetPosition(engine::Vector3 p) override;
  engine::Vector3 ScreenToGround(engine::Vector3 screen) const override;
  // The pointer's point at height 1.
  engine::Vector3 StrokeGround(engine::Vector3 screen) const override;
  void PanTo(engine::Vector3 screen) override;
  void ZoomStep(float) override {}  // sizes change per frame in eZoom only
  void UpdateLimits();

  float MaxOrthSize = MinOrthSize;
  float width = 0, height = 0;
  float w2hRatio = 1;
  float edgeMinX = 0, edgeMaxX = 0, edgeMinZ = 0, edgeMaxZ = 0;
  float zoomSpeed = 100, zoomSmooth = 100;
};

class PersCameraController : public CameraControllerBase {
  ENGINE_TYPE("com.vorkelgame.tools.PersCameraController")
 public:
  void Start() override;
  void MoveCameraViewToWorldPoint(engine::Vector3 pos) override;
  void OnZoomUpdate(float deltatime) override;
  void OnLateUpdate() override { SetBoundLimit(bound, groundHeight); }
  void SetPosition(engine::Vector3 p) override;
  engine::Vector3 ScreenToGround(engine::Vector3 screen) const override;
  void PanTo(engine::Vector3 screen) override;
  void BeginZoom() override;
  void ZoomStep(float s) override;
  // Camera limits that keep the ground band between bttomScreen and topScreen inside `b`
  // (minX, minZ, maxX, maxZ) on the plane y = h.
  void SetBoundLimit(const engine::Vector4& b, float h);
  void UpdateBoundLimit(engine::Vector3 p);
  // The ground point under a viewport point on the plane y = h.
  engine::Vector3 ViewportGround(float vx, float vy, float h) const;

  float bttomScreen = 0.2f, topScreen = 0.8f;
  float low = 0, high = 0, cameraHeight = 0;
  engine::Vector4 bound;
  float groundHeight = 0;
  float cameraMinX = 0, cameraMaxX = 0, cameraMinZ = 0, cameraMaxZ = 0;
  float zoomSmooth = 5;
};

}  // namespace com::vorkelgame::tools
