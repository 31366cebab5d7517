#pragma once
// Components that move a view with the finger or the mouse: the main camera dragged over the
// physics ground (coasting after release, pinch zoom along its forward axis with spring-back), a
// camera trailing an object, and a marker that exists only while a scene is edited.
#include "engine/core/Object.h"
#include "engine/math/Vector3.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/scene/Component.h"

namespace engine {
class Camera;
class Transform;
}  // namespace engine

class CameraMove : public engine::Behaviour {
  ENGINE_TYPE("CameraMove")
 public:
  float ZoomDistance = 3.0f;  // greatest length of the accumulated zoom offset
  bool ZoomAutoReset = true;
  float ZoomSpeed = 0.01f;

  engine::Camera* moveCamera() const { return _moveCamera.get(); }
  engine::Vector3 moveDiff() const { return _moveDiff; }
  engine::Vector3 zoomTotal() const { return _zoomTotal; }
  bool dragging() const { return _draging; }
  bool zooming() const { return _zooming; }

  void Fields(engine::FieldArchive& a) override;

 protected:
  void Start() override;
  void Update() override;

 private:
  // Takes the registry's main camera; false while there is none (the component then waits).
  bool AcquireCamera();
  bool CastPointer(engine::Vector2 screen, engine::Vector3& point);
  void DragTo(engine::Vector2 screen);
  void OneFinger();
  void Pinch();
  void Move(engine::Vector3 delta);

  engine::Ref<engine::Camera> _moveCamera;
  engine::Vector3 _lastWorldPosition, _currentWorldPosition;
  engine::RaycastHit _raycastHit;
  engine::Vector3 _moveDiff;
  bool _draging = false;
  float _touchDistance = 0.0f;
  bool _zooming = false;
  int _touchCount = 0;
  engine::Vector3 _zoomTotal;
  engine::Vector3 _forward;
};

// Makes the tagged main camera trail the object at `offset` and look at it.
class CameraFollow : public engine::Behaviour {
  ENGINE_TYPE("CameraFollow")
 public:
  engine::Ref<engine::Transform> m_camera;
  float distance = 6.0f;  // kept for scenes; unused
  engine::Vector3 offset{1.2f, 5.756f, -4.422f};
  void Fields(engine::FieldArchive& a) override;

 protected:
  void Awake() override;
  void Update() override;
};

// Edit-time marker of a city camera: removes itself as soon as the game runs.
class CityCameraConfiger : public engine::Behaviour {
  ENGINE_TYPE("CityCameraConfiger")
 protected:
  void Awake() override;
};
