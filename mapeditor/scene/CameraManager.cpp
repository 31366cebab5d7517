/*
 * Holds the editor's single camera manager, which owns the choice of view, mode and camera state
 * and passes each frame's input to the active controller. Init has to run for a map scene before
 * the setters and Update have an effect, as they do nothing while `cc` is empty. Update first lets
 * the controller read the input, which may change the state, and then acts on that state. The
 * remaining methods convert between screen, world and UI positions through the active view, or
 * look up the terrain height.
 */
#include "mapeditor/scene/CameraManager.h"

#include <algorithm>

#include "engine/physics/Collider.h"

#include "engine/core/DebugDraw.h"
#include "engine/core/Time.h"
#include "engine/physics/Physics.h"
#include "engine/scene/FieldArchive.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "mapeditor/data/EditorEvents.h"
#include "mapeditor/data/EditorLog.h"

namespace com::vorkelgame::tools {

using engine::Vector2;
using engine::Vector3;

namespace {
engine::Ref<CameraManager>& Instance() {
  static engine::Ref<CameraManager> instance;
  return instance;
}
}  // namespace

CameraManager* CameraManager::Current() { return Instance().get(); }

// Creates the manager on first use and again after a destroyed one has cleared the reference. Code
// that must not bring one into being uses Current() instead.
CameraManager& CameraManager::I() {
  if (CameraManager* m = Current()) return *m;
  engine::GameObject* go = engine::GameObject::Create(kObjectName);
  CameraManager* m = go->AddComponent<CameraManager>();
  Instance() = engine::Ref<CameraManager>(m);
  return *m;
}

void CameraManager::Awake() {
  // The first manager keeps its place; a second component does not replace it.
  if (!Current()) Instance() = engine::Ref<CameraManager>(this);
}

void CameraManager::OnDestroy() {
  // Only the registered manager clears the reference, so destroying a second one leaves the first
  // in use.
  if (Current() == this) Instance().reset();
}

// Run once per map scene, as it looks up the scene's objects by name and keeps them. The game
// controller is reused if the main camera already has one, while the top view is always rebuilt so
// that it reads the current scene's sizes.
void CameraManager::Init() {
  walkPlane_ = engine::GameObject::Find(kWalkPlane);
  if (!walkPlane_) EditorLog::Error("Couldn't find Adventure_Walkplane in this scene!!!");
  mainCamera_ = engine::GameObject::Find(kMainCamera);
  engine::GameObject* uiObject = engine::GameObject::Find(kUICamera);
  ui_ = uiObject ? uiObject->GetComponent<engine::Camera>() : nullptr;
  game_ = nullptr;
  if (mainCamera_) {
    game_ = mainCamera_->GetComponent<PersCameraController>();
    if (!game_) game_ = mainCamera_->AddComponent<PersCameraController>();
  }
  else EditorLog::Error("the map scene has no \"Main Camera\": it cannot be edited");
  if (OrthCameraController* old = top_.get()) engine::Object::Destroy(old->gameObject());
  engine::GameObject* topObject = engine::GameObject::Create(kTopView);
  top_ = topObject->AddComponent<OrthCameraController>();
  topObject->SetActive(false);
  viewState = ViewState::eGame;
  // Comes after both controllers are set, because the state is copied into each. eDefault sends no
  // request to close windows.
  ChangeState(CameraState::eDefault);
  // Without a main camera this stays empty, and the setters, Update and the conversions then fall
  // back to doing nothing or to zero.
  cc = engine::Ref<CameraControllerBase>(game_.get());
}

void CameraManager::SetViewState(ViewState s) {
  if (!cc || s == viewState) return;
  OrthCameraController* top = top_.get();
  PersCameraController* game = game_.get();
  // Tested before anything is changed, so a missing view leaves the present one selected and
  // active.
  if (!top || !game) return;
  viewState = s;
  if (s == ViewState::eTop) {
    cc = engine::Ref<CameraControllerBase>(top);
    top->gameObject()->SetActive(true);
    game->gameObject()->SetActive(false);
  } else {
    cc = engine::Ref<CameraControllerBase>(game);
    game->gameObject()->SetActive(true);
    top->gameObject()->SetActive(false);
  }
}

void CameraManager::SetModeState(ModeState s) {
  if (cc) modeState = s;
}

void CameraManager::SetWalkableToolState(WalkableToolState s) {
  if (cc) walkableToolState = s;
}

void CameraManager::SetWalkableToolRadius(float radius) {
  if (cc) brushRadius = radius;
}

// Writes the controllers' fields directly; calling their own ChangeState would lead back here
// without end. Any state but eDefault asks for the windows to close on each call, so also on each
// frame of a drag that sets its state again.
void CameraManager::ChangeState(CameraState s) {
  state = s;
  if (CameraControllerBase* g = game_.get()) g->state = s;
  if (CameraControllerBase* t = top_.get()) t->state = s;
  if (s != CameraState::eDefault) EventManager::I().Dispatch(Events::UI_CLOSE_ALL);
}

engine::Camera* CameraManager::main() const {
  CameraControllerBase* c = cc.get();
  return c ? c->GetCamera() : nullptr;
}

void CameraManager::MoveCameraViewToWorldPoint(Vector3 pos) {
  if (CameraControllerBase* c = cc.get()) c->MoveCameraViewToWorldPoint(pos);
}

Vector3 CameraManager::MousePos2WorldPos(Vector3 mousePos) const {
  CameraControllerBase* c = cc.get();
  return c ? c->ScreenToGround(mousePos) : Vector3();
}

engine::RectTransform* CameraManager::UIRoot() {
  engine::GameObject* canvas = engine::GameObject::Find("Canvas");
  if (!canvas) return nullptr;
  engine::Transform* root = canvas->transform()->Find("UIRoot");
  return root ? dynamic_cast<engine::RectTransform*>(root) : nullptr;
}

// Gives the position relative to UIRoot, or zero when that is not found. The canvas is looked for
// on the topmost parent, since its render mode decides whether the UI camera takes part.
Vector3 CameraManager::ScreePos2UguiPos(Vector2 screenPos) const {
  Vector2 local;
  if (engine::RectTransform* root = UIRoot()) {
    // A screen-overlay canvas maps screen pixels without a camera.
    const engine::Transform* t = root;
    while (t->parent()) t = t->parent();
    auto* canvas = t->gameObject()->GetComponent<engine::Canvas>();
    const bool overlay = canvas && canvas->renderMode() == engine::RenderMode::ScreenSpaceOverlay;
    engine::ui::RectTransformUtility::ScreenPointToLocalPointInRectangle(root, screenPos, overlay ? nullptr : ui_.get(), local);
  }
  return Vector3(local.x, local.y, 0);
}

Vector3 CameraManager::WorldPos2UguiPos(Vector3 worldPos) const {
  engine::Camera* cam = main();
  const Vector3 screen = cam ? cam->WorldToScreenPoint(worldPos) : Vector3();
  const Vector3 local = ScreePos2UguiPos(Vector2(screen.x, screen.y));
  EditorLog::InfoValues(worldPos, screen, Vector2(local.x, local.y));
  return local;
}

// Gives the height of the first surface met going down from y 100, which may be an object standing
// on the walk plane. On false hitY keeps its old value, so the caller must test the result.
bool CameraManager::GetTerrainOffsetY(Vector3 pos, float& hitY) const {
  engine::GameObject* plane = walkPlane_.get();  // found once per map scene, in Init
  if (!plane) return false;
  const engine::Ray ray(Vector3(pos.x, 100.0f, pos.z), Vector3(0, -1, 0));
  engine::RaycastHit hit;
  // Over the walk plane the ray meets the plane (or something above it) before it leaves the
  // plane's bottom, so only the colliders the segment down to there touches can be the nearest
  // hit; the physics index finds those. They come in the order they were added, as the ray cast's
  // ties do.
  float bottom = 0;
  bool overPlane = false;
  for (const engine::Collider* c : plane->GetComponents<engine::Collider>()) {
    if (!c->participates()) continue;
    const engine::Bounds b = c->bounds();
    // Leaves out a plane collider that is not under the position, or that lies wholly at or above
    // the ray's start and cannot be met from there.
    if (pos.x < b.min().x || pos.x > b.max().x || pos.z < b.min().z || pos.z > b.max().z || !(b.min().y < 100.0f)) continue;
    // With several plane colliders the lowest bottom counts, so that the segment reaches through
    // all of them.
    bottom = overPlane ? std::min(bottom, b.min().y) : b.min().y;
    overPlane = true;
  }
  if (overPlane) {
    bool found = false;
    // Reaches 0.01 past the bottom so that a flat plane, whose top and bottom coincide, still lies
    // within the length: a bottom at -2 gives 102.01.
    const float length = 100.0f - bottom + 0.01f;
    for (engine::Collider* c : engine::Physics::OverlapCapsule(ray.origin(), ray.GetPoint(length), 0.0f, engine::Physics::AllLayers)) {
      engine::RaycastHit h;
      // The strict comparison keeps the earlier collider when two hits are equally far.
      if (c->Raycast(ray, h, length) && (!found || h.distance < hit.distance)) {
        hit = h;
        found = true;
      }
    }
    if (!found) return false;
  } else if (!engine::Physics::Raycast(ray, hit, engine::Physics::kInfinity, engine::Physics::AllLayers)) {
    return false;
  }
  hitY = hit.point.y;
  return true;
}

void CameraManager::Update() {
  CameraControllerBase* c = cc.get();
  if (!c || !c->GetCamera()) return;  // the game view takes its camera when it starts
  const float dt = engine::Time::deltaTime();
  // The mode chooses which gestures are read. This runs before the state is looked at, so a click
  // or stroke begun now is handled in this frame rather than the next.
  switch (modeState) {
    case ModeState::eNormal: c->OnDragUpdate(); break;
    case ModeState::eWalkable:
    case ModeState::eArea: c->OnBrushUpdate(); break;
    case ModeState::eInteractive:
    case ModeState::eTrigger: c->OnEditorNodeUpdate(); break;
  }
  switch (state) {
    case CameraState::eZoom: c->OnZoomUpdate(dt); break;
    case CameraState::eMove: c->OnMoveUpdate(dt); break;
    case CameraState::eEditor:
      switch (modeState) {
        case ModeState::eWalkable: c->ClickWalkableGrid(); break;
        case ModeState::eArea: c->ClickAreaGrid(); break;
        case ModeState::eInteractive: c->EditorUpdate(); break;
        case ModeState::eTrigger: c->OnEditorTriggerUpdate(); break;
        case ModeState::eNormal: break;
      }
      // Ends the click after one edit; if the state stayed eEditor, the edit would be repeated
      // every frame.
      ChangeState(CameraState::eDefault);
      break;
    case CameraState::eBrush:
      // The strokes need a painting mode; in any other mode a leftover eBrush state paints
      // nothing.
      if (modeState == ModeState::eWalkable) c->EditWalkableGrid(dt);
      else if (modeState == ModeState::eArea) c->EditAreaGrid(dt);
      break;
    case CameraState::eDefault:
    case CameraState::eRotate:
    case CameraState::eJump: break;
  }
}

void CameraManager::LateUpdate() {
  // Runs after Update, so the game view's limits are computed from where the camera ended up in
  // this frame.
  if (CameraControllerBase* c = cc.get()) c->OnLateUpdate();
}

// --- debugging rectangle ---

void CameraMoveArea::Update() {
  const Vector3 corners[4] = {Vector3(left, 0, top), Vector3(right, 0, top), Vector3(right, 0, bottom),
                              Vector3(left, 0, bottom)};
  // The index wraps from 3 to 0, which draws the closing side from the last corner to the first.
  for (int i = 0; i < 4; ++i) engine::DebugDraw::DrawLine(corners[i], corners[(i + 1) % 4]);
}

void CameraMoveArea::Fields(engine::FieldArchive& a) {
  a("left", left);
  a("right", right);
  a("top", top);
  a("bottom", bottom);
}

}  // namespace com::vorkelgame::tools
