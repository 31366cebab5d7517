/*
 * Turns touch or mouse input into camera movement: one finger or the left button pans over the
 * ground, two fingers zoom along the view direction. Update obtains the camera first, then reads
 * the input, and last applies the after-effects, the glide of a finished pan and the optional
 * return of the zoom. The steps share _moveDiff, the last pan offset, and _zoomTotal, the zoom
 * displacement still applied to the camera. A separate follower eases the main camera towards its
 * own object.
 */
#include "world/camera/CameraMove.h"

#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/math/Quaternion.h"
#include "engine/render/Camera.h"
#include "engine/scene/FieldArchive.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/storage/Application.h"
#include "world/camera/CameraManager.h"

using engine::Input;
using engine::Vector2;
using engine::Vector3;

void CameraMove::Fields(engine::FieldArchive& a) {
  a("ZoomDistance", ZoomDistance);
  a("ZoomAutoReset", ZoomAutoReset);
  a("ZoomSpeed", ZoomSpeed);
}

bool CameraMove::AcquireCamera() {
  if (_moveCamera) return true;
  auto& registry = Vorkelgame::CameraManager::Instance();
  using T = Vorkelgame::CameraManager::ECameraType;
  // Asked only when a camera can be had, so waiting for one logs nothing.
  const auto* entry = registry.Entry(T::Main);
  if (!(entry && entry->Camera) && !engine::Camera::main()) return false;
  engine::Camera* camera = registry.Main();
  if (!camera) return false;
  _moveCamera = camera;
  // Taken once, when the camera is acquired; later zoom steps all run along this direction, which
  // lets _zoomTotal be undone exactly.
  _forward = camera->transform()->forward();
  return true;
}

void CameraMove::Start() {
  _raycastHit = {};
  AcquireCamera();
}

bool CameraMove::CastPointer(Vector2 screen, Vector3& point) {
  const engine::Ray ray = _moveCamera->ScreenPointToRay(Vector3(screen.x, screen.y, 0));
  if (!engine::Physics::Raycast(ray, _raycastHit)) return false;
  point = _raycastHit.point;
  return true;
}

void CameraMove::Move(Vector3 delta) {
  engine::Transform* t = _moveCamera->transform();
  t->set_position(t->position() + delta);
}

void CameraMove::DragTo(Vector2 screen) {
  CastPointer(screen, _currentWorldPosition);  // a miss keeps the previous point
  // The grabbed point stays fixed while the camera moves against the difference. Grabbed at (10,
  // 0, 5) with the pointer now over (12, 0, 6), the camera moves by (-2, 0, -1), which brings the
  // grabbed point back under the pointer. Clearing y keeps the camera height.
  _moveDiff = _currentWorldPosition - _lastWorldPosition;
  _moveDiff.y = 0;
  Move(-_moveDiff);
}

void CameraMove::OneFinger() {
  const engine::Touch t = Input::GetTouch(0);
  switch (t.phase) {
    case engine::TouchPhase::Began:
      CastPointer(t.position, _lastWorldPosition);
      _draging = true;
      break;
    case engine::TouchPhase::Moved: DragTo(t.position); break;
    case engine::TouchPhase::Ended: _draging = false; break;
    default: break;
  }
}

void CameraMove::Pinch() {
  const engine::Touch a = Input::GetTouch(0), b = Input::GetTouch(1);
  if (a.phase == engine::TouchPhase::Moved || b.phase == engine::TouchPhase::Moved) {
    const float d = Vector2::Distance(a.position, b.position);
    const Vector3 step = _forward * ((d - _touchDistance) * ZoomSpeed * engine::Time::deltaTime());
    _touchDistance = d;
    const Vector3 total = _zoomTotal + step;
    // Limits the total, not the step. With ZoomDistance 10, a total of 9 and a step of 3, the sum
    // 12 is cut to 10, the correction is -2 and the camera moves by 1.
    const Vector3 correction = Vector3::ClampMagnitude(total, ZoomDistance) - total;
    _zoomTotal = total + correction;
    Move(step + correction);
  } else if (a.phase == engine::TouchPhase::Began || b.phase == engine::TouchPhase::Began) {
    _touchDistance = Vector2::Distance(a.position, b.position);
  }
}

void CameraMove::Update() {
  if (!AcquireCamera()) return;
  if (engine::Application::isMobilePlatform()) {
    const int count = Input::touchCount();
    if (count != _touchCount) {
      // A new touch stops the glide; lifting the last finger keeps _moveDiff so that the glide can
      // start.
      if (count != 0) _moveDiff = Vector3::zero();
      _zooming = count > 1;
      _draging = count == 1;
      // Anchors the pan again when a pinch drops to one finger, which sends no Began phase for the
      // remaining finger.
      if (count == 1) CastPointer(Input::GetTouch(0).position, _lastWorldPosition);
      _touchCount = count;
    }
    if (count == 1) OneFinger();
    else if (count > 1) Pinch();
  } else {
    const Vector3 mouse = Input::mousePosition();
    const Vector2 pointer(mouse.x, mouse.y);
    if (Input::GetMouseButtonDown(0)) {
      if (CastPointer(pointer, _lastWorldPosition)) _draging = true;
    } else if (Input::GetMouseButtonUp(0)) {
      _draging = false;
    }
    if (_draging) DragTo(pointer);
  }
  // The glide shrinks per frame, not per second: an offset of 1 moves the camera by 1, 0.7, 0.49
  // and so on, about 3.3 units over 13 frames, until it falls to 0.01.
  if (!_draging && _moveDiff.magnitude() > 0.01f) {
    Move(-_moveDiff);
    _moveDiff = _moveDiff * 0.7f;
  }
  if (!_zooming && ZoomAutoReset && _zoomTotal.magnitude() > 0) {
    // Moving by the halved total is right only because the part removed equals the part left: 8
    // becomes 4 and the camera goes back 4. Another factor would need the difference instead.
    _zoomTotal = _zoomTotal * 0.5f;
    Move(-_zoomTotal);
  }
}

void CameraFollow::Fields(engine::FieldArchive& a) {
  a("distance", distance);
  a("offset", offset);
}

void CameraFollow::Awake() {
  if (engine::Camera* main = engine::Camera::main()) m_camera = main->transform();
}

void CameraFollow::Update() {
  engine::Transform* cam = m_camera.get();
  if (!cam) return;
  const float k = engine::Time::deltaTime() * 5.0f;
  const Vector3 target = transform()->position();
  cam->set_position(Vector3::Lerp(cam->position(), target + offset, k));
  // Computed after the move, so the camera turns from its new position towards the target.
  const engine::Quaternion look = engine::Quaternion::LookRotation(target - cam->position());
  cam->set_rotation(engine::Quaternion::Slerp(cam->rotation(), look, k));
}

void CityCameraConfiger::Awake() {
  if (engine::Application::isPlaying()) engine::Object::Destroy(this);
}
