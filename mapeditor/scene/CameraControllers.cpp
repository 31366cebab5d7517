/*
 * Turns mouse input into camera targets, cell edits and state changes for the two map views. An
 * input hook records the gesture and sets the camera state; the manager's Update then runs the
 * handler for that state in the same frame, which eases origin towards target or edits cells. Held
 * and released buttons rely on the fields that the press filled in. Camera movement ends in
 * SetPosition, which clamps x and z to limits that depend on the view's current size or height.
 */
#include "mapeditor/scene/CameraControllers.h"

#include <algorithm>

#include "engine/core/DebugDraw.h"

#include "engine/math/Mathf.h"
#include "engine/math/Plane.h"
#include "engine/render/Screen.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics.h"
#include "engine/ui/EventSystem.h"
#include "mapeditor/data/DataManager.h"
#include "mapeditor/data/EditorLog.h"
#include "mapeditor/scene/CameraManager.h"
#include "mapeditor/scene/MapAreaManager.h"
#include "mapeditor/scene/MapGridManager.h"
#include "mapeditor/scene/MapNode.h"
#include "mapeditor/scene/MapNodeManager.h"

namespace com::vorkelgame::tools {

using engine::Vector3;

namespace {

// Below the lower limit → the lower limit; otherwise above the upper → the upper (so crossed
// limits send everything not below the lower one to the upper one).
float ClampEdge(float v, float lo, float hi) {
  if (v < lo) return lo;
  if (v > hi) return hi;
  return v;
}

void LogJump(const Vector3& p, const Vector3& centre, const Vector3& cam, const Vector3& next) {
  EditorLog::InfoFormat("格子坐标:{0}, 当前视野中心坐标:{1}, 当前摄像机坐标:{2}, 新坐标:{3}", p, centre, cam, next);
}

}  // namespace

// --- gestures and edits both views share ---

bool CameraControllerBase::PointerOverUI() {
  const engine::ui::EventSystem* es = engine::ui::EventSystem::current();
  return es && es->IsPointerOverGameObject(-1);
}

// Sets its own field first, so a controller outside the manager still works. For a managed view
// the manager then copies the state to both views, which keeps them equal when the view is
// switched. Current() is used because it does not create a manager.
void CameraControllerBase::ChangeState(CameraState s) {
  state = s;
  CameraManager* m = CameraManager::Current();
  if (m && (m->gameController() == this || m->topController() == this)) m->ChangeState(s);
}

// `wheel` holds the previous frame's reading, so a step is taken with the reading before the
// current one. With readings 0.1, 0.2, 0: the first frame begins the zoom, the second steps with
// 0.1, the third only clears `wheel` and still returns true, and the next returns false. The state
// stays eZoom afterwards, which lets the game view finish its glide until another gesture changes
// it.
bool CameraControllerBase::WheelUpdate() {
  const float a = engine::Input::GetAxis("Mouse ScrollWheel");
  const float s = wheel;
  if (a == 0 && s == 0) return false;
  if (a != 0 && s == 0) {
    BeginZoom();
    ChangeState(CameraState::eZoom);
  } else if (a != 0) {
    ZoomStep(s);
  }
  wheel = a;
  return true;
}

void CameraControllerBase::DragButtons() {
  const Vector3 pos = engine::Input::mousePosition();
  if (engine::Input::GetMouseButtonDown(1)) {
    // Decided once at the press: a drag begun over a UI element stays ignored until release, even
    // if the pointer leaves the element.
    overUI = PointerOverUI();
    if (!overUI) BeginPan(pos);
  } else if (engine::Input::GetMouseButton(1)) {
    if (!overUI) PanTo(pos);
  } else if (engine::Input::GetMouseButtonUp(1)) {
    if (!overUI) EndPan(pos);
    overUI = false;
  }
}

void CameraControllerBase::OnDragUpdate() {
  if (WheelUpdate()) return;
  DragButtons();
}

void CameraControllerBase::OnBrushUpdate() {
  if (WheelUpdate()) return;
  const Vector3 pos = engine::Input::mousePosition();
  if (engine::Input::GetMouseButtonDown(0)) BeginStroke(pos);
  else if (engine::Input::GetMouseButton(0)) MoveStroke(pos);
  else if (engine::Input::GetMouseButtonUp(0)) EndStroke(pos);
  else DragButtons();
}

void CameraControllerBase::OnEditorNodeUpdate() {
  if (WheelUpdate()) return;
  DragButtons();
  if (engine::Input::GetMouseButtonDown(0)) {
    if (PointerOverUI()) {
      overUI = true;
      leftPressed = false;
      return;
    }
    overUI = false;
    leftPressed = true;
  } else if (engine::Input::GetMouseButtonUp(0)) {
    // Counts only when the press was taken on the map. The manager handles eEditor later in the
    // same Update and then returns to eDefault, so one click gives one edit.
    const bool click = leftPressed && !overUI;
    leftPressed = overUI = false;
    if (click) ChangeState(CameraState::eEditor);
  }
}

void CameraControllerBase::BeginPan(Vector3 screen) {
  pressScreen = lastScreen = screen;
  pressGround = ScreenToGround(screen);
  // Origin and target start equal, so a glide left over from an earlier pan or zoom stops at the
  // press.
  origin = target = camera_ ? camera_->transform()->position() : Vector3();
  moving = false;
}

void CameraControllerBase::EndPan(Vector3 screen) {
  PanTo(screen);
  moving = false;
}

// Covers a fixed share of the remaining way: with moveSmooth 10 and a frame of 0.02 s the factor
// is 0.2, so 5 units left become 4. SetPosition clamps its own copy and origin stays unclamped;
// that way it can come within 0.1 of a target beyond the limits and end the move.
void CameraControllerBase::OnMoveUpdate(float deltatime) {
  origin = Vector3::Lerp(origin, target, moveSmooth * deltatime);
  SetPosition(origin);
  if (Vector3::Distance(origin, target) < 0.1f) ChangeState(CameraState::eDefault);
}

void CameraControllerBase::BeginStroke(Vector3 screen) {
  overUI = PointerOverUI();
  leftPressed = !overUI;
  moving = false;
  if (overUI) return;
  pressScreen = lastScreen = screen;
  pressGround = ScreenToGround(screen);
  origin = target = transform()->position();
}

void CameraControllerBase::MoveStroke(Vector3 screen) {
  if (!leftPressed) return;
  const float d = Vector3::Distance(screen, lastScreen);
  // lastScreen stays at the press point until the stroke counts as a drag, so slow movement adds
  // up: at 3 pixels a frame the fourth frame reaches 12 and passes the limit of 10.
  if (d > kClickPixels) moving = true;
  if (!moving || d <= 0) return;
  lastScreen = screen;
  ChangeState(CameraState::eBrush);
  origin = transform()->position();
  curGround = StrokeGround(screen);
  target = origin - (curGround - pressGround);
}

void CameraControllerBase::EndStroke(Vector3 screen) {
  if (!leftPressed) {
    overUI = false;
    return;
  }
  // Catches a pointer that jumped between the last held frame and the release; without this test a
  // fast drag would be taken for a click.
  if (!moving && Vector3::Distance(screen, lastScreen) > kClickPixels) {
    moving = true;
    ChangeState(CameraState::eBrush);
  }
  if (!moving) {
    ChangeState(CameraState::eEditor);
  } else {
    curGround = StrokeGround(screen);
    origin = transform()->position();
    target = origin - (curGround - pressGround);
    moveSmooth = 10;
  }
  moving = leftPressed = overUI = false;
}

// Finds cells through their colliders: an upright capsule from y 20 to -20 around the stroke
// point, so a cell needs a collider within that height to be painted. Colliders without a MapGrid
// are passed over. Without a manager the stroke paints with radius 1.
void CameraControllerBase::PaintStroke(bool area) {
  CameraManager* m = CameraManager::Current();
  const float radius = m ? m->brushRadius : 1.0f;
  const bool brush = !m || m->IsBrush();
  const Vector3 top(curGround.x, 20, curGround.z), bottom(curGround.x, -20, curGround.z);
  for (engine::Collider* c : engine::Physics::OverlapCapsule(top, bottom, radius, engine::Physics::AllLayers)) {
    MapGrid* cell = c->GetComponent<MapGrid>();
    if (!cell) continue;
    if (area) {
      // Only the area layer's own cells (the grid layer's lie at the same places).
      if (MapAreaManager::I().GetGrid(cell->row, cell->col) != cell) continue;
      if (brush) MapAreaManager::I().AddAreaScope(cell);
      else MapAreaManager::I().DelAreaScope(cell);
    } else {
      // Both layers' cells can be hit at one place; looking the cell up by row and column keeps
      // only the one the grid layer owns.
      if (MapGridManager::I().GetGrid(cell->row, cell->col) != cell) continue;
      cell->ChangeState(brush ? MapGridState::Road : MapGridState::Default);
    }
  }
}

// Moves only the origin field, not the camera, so the view stands still during a stroke. The
// easing serves as the stroke's run-out: painting repeats at the last ground point until origin is
// within 0.1 of target.
void CameraControllerBase::EaseStroke(float deltatime) {
  origin = Vector3::Lerp(origin, target, moveSmooth * deltatime);
  if (Vector3::Distance(origin, target) < 0.1f) ChangeState(CameraState::eDefault);
}

void CameraControllerBase::EditWalkableGrid(float deltatime) {
  PaintStroke(false);
  EaseStroke(deltatime);
}

void CameraControllerBase::EditAreaGrid(float deltatime) {
  PaintStroke(true);
  EaseStroke(deltatime);
}

namespace {
// The cell of a layer under the mouse pointer (cell positions are local to the layers).
Vector3 PointerCellPos(const CameraControllerBase& c) {
  return c.ScreenToGround(engine::Input::mousePosition()) - AdventureConst::MapOffset;
}
bool Brushing() {
  CameraManager* m = CameraManager::Current();
  return !m || m->IsBrush();
}
}  // namespace

void CameraControllerBase::ClickWalkableGrid() {
  if (MapGrid* cell = MapGridManager::I().GetGridByPos(PointerCellPos(*this)))
    cell->ChangeState(Brushing() ? MapGridState::Road : MapGridState::Default);
}

void CameraControllerBase::ClickAreaGrid() {
  MapGrid* cell = MapAreaManager::I().GetGridByPos(PointerCellPos(*this));
  if (!cell) return;
  if (Brushing()) MapAreaManager::I().AddAreaScope(cell);
  else MapAreaManager::I().DelAreaScope(cell);
}

// A cell that has a node asks for that node to be altered, an empty one for a new node. The
// payload is a MapNode pointer in the first case and a MapGrid pointer in the second, so a handler
// must cast to exactly that type. The event is a local, so its address must not be kept after the
// dispatch.
void CameraControllerBase::EditorUpdate() {
  MapGrid* cell = MapGridManager::I().GetGridByPos(PointerCellPos(*this));
  if (!cell) return;
  if (MapNode* node = cell->node) {
    ObjEvent e{std::any(node)};
    EventManager::I().Dispatch(Events::ALTER_MAP_NODE, &e);
  } else {
    ObjEvent e{std::any(cell)};
    EventManager::I().Dispatch(Events::CREATE_MAP_NODE, &e);
  }
  EditorLog::InfoValues("点击鼠标左键", cell->row, cell->col);
}

// Needs both a cell under the pointer and a current node; a click without either changes nothing.
void CameraControllerBase::OnEditorTriggerUpdate() {
  MapGrid* cell = MapGridManager::I().GetGridByPos(PointerCellPos(*this));
  MapNode* node = MapNodeManager::I().curNode.get();
  if (cell && node) node->AddTriggerArea(cell);
}

// --- top view ---

void OrthCameraController::Awake() {
  if (const auto& scene = DataManager::I().scene()) {
    MaxOrthSize = std::max(scene->width, scene->height) * 0.5f;
    width = scene->width * 0.5f;
    height = scene->height * 0.5f;
  }
  if (engine::Screen::width() > 0) w2hRatio = float(engine::Screen::height()) / float(engine::Screen::width());
  camera_ = gameObject()->AddComponent<engine::Camera>();
  camera_->set_orthographic(true);
  camera_->set_orthographicSize(MinOrthSize);
  // The top view clears to the game view's background, so the map lies on the same ground.
  camera_->set_clearFlags(engine::CameraClearFlags::SolidColor);
  if (const engine::Camera* game = engine::Camera::main(); game && game != camera_) {
    camera_->set_backgroundColor(game->backgroundColor());
    camera_->set_cullingMask(game->cullingMask());
  }
  engine::Color background = camera_->backgroundColor();
  background.a = 1;
  camera_->set_backgroundColor(background);
  // Looks straight down, which makes screen up the world's +z; PanTo relies on this when it turns
  // a vertical mouse movement into z.
  transform()->set_eulerAngles(Vector3(90, 0, 0));
  transform()->set_position(Vector3(0, 100, 0));
  engine::GameObject::Create("Test")->transform()->set_position(Vector3());
}

// Half the visible depth is the orthographic size, so with height 60 and size 5 the camera's z may
// run from -55 to 55 before the view passes the map's edge.
void OrthCameraController::UpdateLimits() {
  const float size = camera_ ? camera_->orthographicSize() : MinOrthSize;
  edgeMinX = (size - width) * w2hRatio;
  edgeMaxX = (width - size) * w2hRatio;
  edgeMinZ = size - height;
  edgeMaxZ = height - size;
}

void OrthCameraController::SetPosition(Vector3 p) {
  // Zooming changes the size without touching the limits, so they are worked out again before each
  // clamp.
  UpdateLimits();
  p.x = ClampEdge(p.x, edgeMinX, edgeMaxX);
  p.z = ClampEdge(p.z, edgeMinZ, edgeMaxZ);
  transform()->set_position(p);
}

Vector3 OrthCameraController::ScreenToGround(Vector3 screen) const {
  screen.z = 0;
  return camera_ ? camera_->ScreenToWorldPoint(screen) : screen;
}

Vector3 OrthCameraController::StrokeGround(Vector3 screen) const {
  Vector3 p = ScreenToGround(screen);
  p.y = 1;
  return p;
}

// Counts one pixel as one world unit: a drag 12 pixels to the right aims 12 units to the left of
// the camera's present place. A frame without movement returns early and keeps the earlier target,
// which also lets the release leave it as it is.
void OrthCameraController::PanTo(Vector3 screen) {
  const Vector3 delta = screen - lastScreen;
  if (delta.magnitude() <= 0) return;
  moving = true;
  lastScreen = screen;
  target = transform()->position() - Vector3(delta.x, 0, delta.y);
  ChangeState(CameraState::eMove);
}

void OrthCameraController::OnZoomUpdate(float deltatime) {
  if (!camera_) return;
  const float size = camera_->orthographicSize();
  // `wheel` is this frame's reading, so size 10 with a reading of 0.1 aims at 10.1. Once the wheel
  // rests the target equals the size, and a lasting eZoom state has no effect.
  const float targetSize = engine::Mathf::Clamp(size + wheel, MinOrthSize, MaxOrthSize);
  camera_->set_orthographicSize(engine::Mathf::Lerp(size, targetSize, zoomSmooth * deltatime));
}

void OrthCameraController::MoveCameraViewToWorldPoint(Vector3 p) {
  if (!camera_) return;
  ChangeState(CameraState::eJump);
  const Vector3 centre =
      ScreenToGround(Vector3(camera_->pixelWidth() * 0.5f, camera_->pixelHeight() * 0.5f, 0));
  const Vector3 cam = transform()->position();
  // Keeps the offset between the camera and the point it looks at: a camera at z -20 that sees z 0
  // in the centre goes to z 10 to centre z 30. The height does not change.
  const Vector3 next(p.x + cam.x - centre.x, cam.y, p.z + cam.z - centre.z);
  LogJump(p, centre, cam, next);
  SetPosition(next);
  ChangeState(CameraState::eDefault);
}

// --- game view ---

void PersCameraController::Start() {
  camera_ = GetComponent<engine::Camera>();
  if (const auto& scene = DataManager::I().scene()) {
    low = scene->low;
    high = scene->high;
    // Packed as minX, minZ, maxX, maxZ, so `y` holds a z value and `z` holds an x value wherever
    // the bound is read.
    bound = engine::Vector4(scene->edgeMinX, scene->edgeMinZ, scene->edgeMaxX, scene->edgeMaxZ);
  }
  cameraHeight = (low + high) / 2;
  groundHeight = 0;
  SetBoundLimit(bound, groundHeight);
}

Vector3 PersCameraController::ViewportGround(float vx, float vy, float h) const {
  if (!camera_) return Vector3();
  const engine::Ray ray = camera_->ScreenPointToRay(Vector3(vx * camera_->pixelWidth(), vy * camera_->pixelHeight(), 0));
  float enter = 0;
  engine::Plane(Vector3(0, 1, 0), Vector3(0, h, 0)).Raycast(ray, enter);
  return ray.GetPoint(enter);
}

Vector3 PersCameraController::ScreenToGround(Vector3 screen) const {
  if (!camera_) return Vector3();
  const engine::Ray ray = camera_->ScreenPointToRay(screen);
  float enter = 0;
  engine::Plane(Vector3(0, 1, 0), Vector3()).Raycast(ray, enter);
  return ray.GetPoint(enter);
}

// Turns limits for the visible ground into limits for the camera by adding its distance from each
// visible edge. With the camera at x 50, ground visible from 30 to 70 and a bound of 0 to 200, the
// camera may move between 20 and 180. This holds only while height and rotation stay the same.
void PersCameraController::SetBoundLimit(const engine::Vector4& b, float h) {
  if (!camera_) return;
  const Vector3 pts[4] = {ViewportGround(0, bttomScreen, h), ViewportGround(1, bttomScreen, h),
                          ViewportGround(0, topScreen, h), ViewportGround(1, topScreen, h)};
  // All four corners are compared, because which one lies farthest out depends on how the camera
  // is turned.
  float minX = pts[0].x, maxX = pts[0].x, minZ = pts[0].z, maxZ = pts[0].z;
  for (const Vector3& q : pts) {
    minX = std::min(minX, q.x);
    maxX = std::max(maxX, q.x);
    minZ = std::min(minZ, q.z);
    maxZ = std::max(maxZ, q.z);
  }
  const Vector3 cam = transform()->position();
  cameraMinX = cam.x + b.x - minX;
  cameraMaxX = cam.x + b.z - maxX;
  cameraMinZ = cam.z + b.y - minZ;
  cameraMaxZ = cam.z + b.w - maxZ;
  // The limit rectangle on the ground, as the move area draws its corners.
  const Vector3 corners[4] = {Vector3(cameraMinX, 0, cameraMaxZ), Vector3(cameraMaxX, 0, cameraMaxZ),
                              Vector3(cameraMaxX, 0, cameraMinZ), Vector3(cameraMinX, 0, cameraMinZ)};
  for (int i = 0; i < 4; ++i) engine::DebugDraw::DrawLine(corners[i], corners[(i + 1) % 4]);
}

void PersCameraController::UpdateBoundLimit(Vector3 p) {
  if (!camera_ || p.y == cameraHeight) return;
  cameraHeight = p.y;
  Vector3 cam = transform()->position();
  cam.y = p.y;
  // The camera has to be at the new height before the rays below are cast, since ViewportGround
  // works from its current placement. These limits last until OnLateUpdate computes them from all
  // four corners.
  transform()->set_position(cam);
  cameraMinX = cam.x + bound.x - ViewportGround(0, bttomScreen, groundHeight).x;
  cameraMinZ = cam.z + bound.y - ViewportGround(1, bttomScreen, groundHeight).z;
  cameraMaxX = cam.x + bound.z - ViewportGround(1, topScreen, groundHeight).x;
  cameraMaxZ = cam.z + bound.w - ViewportGround(0, topScreen, groundHeight).z;
}

void PersCameraController::SetPosition(Vector3 p) {
  // Must come before the clamp: a change of height changes how much ground is visible and so the
  // limits.
  UpdateBoundLimit(p);
  p.x = ClampEdge(p.x, cameraMinX, cameraMaxX);
  p.z = ClampEdge(p.z, cameraMinZ, cameraMaxZ);
  transform()->set_position(p);
}

void PersCameraController::PanTo(Vector3 screen) {
  if (!moving && Vector3::Distance(screen, pressScreen) <= 10) return;
  moving = true;
  ChangeState(CameraState::eMove);
  origin = transform()->position();
  curGround = ScreenToGround(screen);
  // Brings the grabbed ground point back under the pointer. If x 10 was pressed and the pointer is
  // now over 14, a camera at 50 aims at 46; once there, the pointer is over 10 again and the
  // difference is zero. That is why origin is read anew while pressGround stays.
  target = origin - (curGround - pressGround);
}

// The first zoom frame is already eased, before any step was taken; without this it would glide
// towards the target of an earlier pan.
void PersCameraController::BeginZoom() { origin = target = transform()->position(); }

// Moves along the viewing direction, 10 units for a reading of 0.1, and shortens the step so that
// the target stops at a height limit. From height 30 with forward y -0.5 and low 28, a step of 10
// would reach 25, so it becomes (28 - 30) / -0.5 = 4. Cutting the step rather than the height
// keeps the target on the line of sight.
void PersCameraController::ZoomStep(float s) {
  float d = s * 100;
  if (std::abs(d) < 0.1f || !camera_) return;
  const Vector3 f = transform()->forward();
  origin = transform()->position();
  const float y = origin.y + f.y * d;
  if (f.y != 0) {
    if (d < 0 && y > high) d = (high - origin.y) / f.y;
    else if (d >= 0 && y < low) d = (low - origin.y) / f.y;
  }
  target = origin + f * d;
}

void PersCameraController::OnZoomUpdate(float deltatime) {
  origin = Vector3::Lerp(origin, target, zoomSmooth * deltatime);
  SetPosition(origin);
}

void PersCameraController::MoveCameraViewToWorldPoint(Vector3 p) {
  if (!camera_) return;
  // eJump and eDefault are both set within this call, so a managed jump closes the open windows,
  // but Update does not meet the eJump state.
  ChangeState(CameraState::eJump);
  const Vector3 centre = ViewportGround(0.5f, 0.5f, p.y);
  const Vector3 cam = transform()->position();
  const Vector3 next(p.x + cam.x - centre.x, cam.y, p.z + cam.z - centre.z);
  LogJump(p, centre, cam, next);
  SetPosition(next);
  ChangeState(CameraState::eDefault);
}

}  // namespace com::vorkelgame::tools
