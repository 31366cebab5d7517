#pragma once
// What the editor camera manager asks of a view's controller every frame, and the camera states
// the gestures move through.
#include <cstdint>

#include "engine/math/Vector3.h"

namespace engine {
class Camera;
}

namespace com::vorkelgame::tools {

enum class CameraState : int32_t { eDefault = 0, eZoom = 1, eMove = 2, eRotate = 3, eJump = 4, eEditor = 5, eBrush = 6 };

class ICameraController {
 public:
  virtual ~ICameraController() = default;
  virtual void MoveCameraViewToWorldPoint(engine::Vector3 pos) = 0;
  virtual engine::Camera* GetCamera() = 0;
  virtual void OnDragUpdate() = 0;
  virtual void OnMoveUpdate(float deltatime) = 0;
  virtual void OnZoomUpdate(float deltatime) = 0;
  virtual void OnBrushUpdate() = 0;
  virtual void OnEditorTriggerUpdate() = 0;
  virtual void OnEditorNodeUpdate() = 0;
  virtual void OnLateUpdate() = 0;
  virtual void EditorUpdate() = 0;
  virtual void EditWalkableGrid(float deltatime) = 0;
  virtual void ClickWalkableGrid() = 0;
  virtual void EditAreaGrid(float deltatime) = 0;
  virtual void ClickAreaGrid() = 0;
};

}  // namespace com::vorkelgame::tools
