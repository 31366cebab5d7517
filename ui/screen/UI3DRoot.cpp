/*
 * Hangs UI objects under one panel per layer below a root turned to the main camera, updates
 * widget anchors once they are visible, and sizes orthographic cameras from the screen or a
 * canvas. Layers are hidden by a zero scale rather than deactivated, which is why positioning and
 * anchoring both check for that scale. The root and the camera adjustor register themselves as
 * single instances when they start up, and their Instance calls yield null before that.
 */
#include "ui/screen/UI3DRoot.h"

#include <string>

#include "engine/render/AssetRef.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/scene/FieldArchive.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "world/camera/CameraManager.h"

namespace {

engine::Ref<Vorkelgame::Core::Runtime::UI3DRoot>& RootInstance() {
  static engine::Ref<Vorkelgame::Core::Runtime::UI3DRoot> r;
  return r;
}
engine::Ref<UICameraAdjustor>& AdjustorInstance() {
  static engine::Ref<UICameraAdjustor> r;
  return r;
}

// The exact comparison works because ShowLayer writes exact zeros. A null transform counts as not
// hidden, so an object without a parent can be passed.
bool ZeroScale(const engine::Transform* t) {
  return t && t->localScale() == engine::Vector3(0, 0, 0);
}
}  // namespace

namespace Vorkelgame::Core::Runtime {

UI3DRoot* UI3DRoot::Instance() { return RootInstance().get(); }

void UI3DRoot::Start() {
  RootInstance() = engine::Ref<UI3DRoot>(this);
  SyncRotation();
  if (auto* root = GetComponent<engine::hud::Root>()) {
    // The scale is computed once here, before the component is switched off.
    root->UpdateScale();
    root->set_enabled(false);
  }
}

void UI3DRoot::OnDestroy() {
  // A root clears the instance only if it is still the registered one, so destroying an older root
  // does not drop its successor.
  if (RootInstance().get() == this) RootInstance().reset();
}

// Returns the layer's panel, creating it on first use, so it never yields null to its callers
// here. An entry whose panel has been destroyed is replaced by a new one.
engine::hud::Panel* UI3DRoot::Layer(int layer) {
  auto it = mUILayers.find(layer);
  if (it != mUILayers.end() && it->second) return it->second.get();
  engine::GameObject* go = engine::GameObject::Create("Layer" + std::to_string(layer));
  go->transform()->SetParent(transform(), false);
  go->transform()->set_localPosition(engine::Vector3(0, 0, 0));
  go->transform()->set_localScale(engine::Vector3(1, 1, 1));
  go->transform()->set_localRotation(engine::Quaternion::identity());
  auto* panel = go->AddComponent<engine::hud::Panel>();
  // Every layer gets the same depth, queue and sorting order, so the layer number itself does not
  // decide what is drawn on top.
  panel->depth = 1;
  panel->startingRenderQueue = 3300;
  panel->useSortingOrder = true;
  panel->sortingOrder = 5000;
  panel->renderQueue = engine::hud::Panel::RenderQueue::StartAt;
  mUILayers[layer] = engine::Ref<engine::hud::Panel>(panel);
  return panel;
}

void UI3DRoot::Set3DUI(engine::Transform* t, int layer) {
  if (!t) return;
  engine::hud::Panel* panel = Layer(layer);
  t->SetParent(panel->transform(), false);
  // Refreshed after the move, since the widgets now belong under a different panel.
  for (auto* w : t->gameObject()->GetComponentsInChildren<engine::hud::Widget>(true)) w->Refresh();
}

void UI3DRoot::Set3DUI(engine::GameObject* object, int layer) {
  if (object) Set3DUI(object->transform(), layer);
}

// Objects in a hidden layer stay active and keep running. Calling this for a layer that does not
// exist yet creates it, so it can be hidden before anything is added.
void UI3DRoot::ShowLayer(int layer, bool show) {
  const float s = show ? 1.0f : 0.0f;
  Layer(layer)->transform()->set_localScale(engine::Vector3(s, s, s));
}

void UI3DRoot::SetUIPosition(engine::GameObject* object, float x, float y, float z) {
  if (!object) return;
  engine::Transform* p = object->transform()->parent();
  // A world position cannot be converted to a local one under a zero scale, so a hidden parent is
  // raised to full scale for the assignment and hidden again straight after. Only the direct
  // parent is handled, and the root itself is never rescaled.
  const bool raised = p && p != transform() && ZeroScale(p);
  if (raised) p->set_localScale(engine::Vector3(1, 1, 1));
  object->transform()->set_position(engine::Vector3(x, y, z));
  if (raised) p->set_localScale(engine::Vector3(0, 0, 0));
}

void UI3DRoot::SyncRotation() {
  // Without a main camera the last rotation stays. The rotation is copied, not followed, so call
  // this again after the camera turns.
  if (engine::Camera* cam = CameraManager::Instance().Main()) transform()->set_rotation(cam->transform()->rotation());
}

}  // namespace Vorkelgame::Core::Runtime

// ---- WidgetAnchorsUpdater -------------------------------------------------------------------------

void WidgetAnchorsUpdater::Start() {
  // One live entry in the configured list is enough to keep it; otherwise the list is rebuilt from
  // the anchored widgets below this object.
  for (engine::hud::Widget* w : Widgets.resolve(this))
    if (w) return;
  Widgets.clear();
  for (auto* w : gameObject()->GetComponentsInChildren<engine::hud::Widget>(true)) {
    if (!w->isAnchored()) continue;
    // Takes the widget off per-frame anchoring, leaving later updates to AnchorsUpdate.
    if (w->updateAnchors == engine::hud::Widget::AnchorUpdate::OnUpdate)
      w->updateAnchors = engine::hud::Widget::AnchorUpdate::OnStart;
    Widgets.push_back(w);
  }
}

void WidgetAnchorsUpdater::Fields(engine::FieldArchive& a) { Widgets.Field(a, "Widgets", this); }

void WidgetAnchorsUpdater::Update() {
  if (mDirty) AnchorsUpdate();
}

void WidgetAnchorsUpdater::AnchorsUpdate() {
  if (Widgets.empty()) return;
  // Anchors cannot be worked out at zero scale, so the request is remembered and Update retries
  // each frame until this object and its parent both have a scale.
  if (ZeroScale(transform()) || ZeroScale(transform()->parent())) {
    mDirty = true;
    return;
  }
  const std::vector<engine::hud::Widget*> widgets = Widgets.resolve(this);
  // All widgets are switched off and on before the first anchor is updated, so one anchored to
  // another in the list finds it already re-enabled.
  for (engine::hud::Widget* w : widgets)
    if (w) {
      w->set_enabled(false);
      w->set_enabled(true);
    }
  for (engine::hud::Widget* w : widgets)
    if (w) w->UpdateAnchors();
  mDirty = false;
}

// ---- camera sizers --------------------------------------------------------------------------------

UICameraAdjustor* UICameraAdjustor::Instance() { return AdjustorInstance().get(); }

void UICameraAdjustor::Awake() { AdjustorInstance() = engine::Ref<UICameraAdjustor>(this); }

void UICameraAdjustor::Start() {
  device_width = static_cast<float>(engine::Screen::width());
  device_height = static_cast<float>(engine::Screen::height());
  auto* cam = GetComponent<engine::Camera>();
  // Only screens taller than the 0.5625 ratio are adjusted: 2048 by 1536 gives 0.75 / 0.5625,
  // about 1.33, while 1920 by 1080 keeps the camera's configured size.
  if (cam && device_width > 0 && device_height / device_width > 0.5625f)
    cam->set_orthographicSize(device_height / device_width / 0.5625f);
}

// With show set, the size follows the screen ratio in both directions, unlike Start: 2400 by 1080
// gives 0.45 / 0.5625 = 0.8. Without it the size is a fixed 2.
void UICameraAdjustor::ResetCamerOrthographicSize(bool show) {
  device_width = static_cast<float>(engine::Screen::width());
  device_height = static_cast<float>(engine::Screen::height());
  auto* cam = GetComponent<engine::Camera>();
  if (!cam) return;
  // A zero screen width leaves the size as it is.
  if (!show) cam->set_orthographicSize(2);
  else if (device_width > 0) cam->set_orthographicSize(device_height / device_width / 0.5625f);
}

void UICameraAdjustor::Fields(engine::FieldArchive& a) {
  a("standard_width", standard_width);
  a("standard_height", standard_height);
}

void UICameraScaler::Awake() { m_camera = engine::Ref<engine::Camera>(GetComponent<engine::Camera>()); }

void UICameraScaler::Apply() {
  engine::Camera* cam = m_camera.get();
  engine::RectTransform* r = m_canvasTransform.get(this);
  // A canvas height of 720 with a scale of 0.5 gives a size of 360. Nothing happens if the camera
  // or the canvas is absent, and a later canvas change needs another call.
  if (cam && r) cam->set_orthographicSize(r->sizeDelta().y * m_scale);
}

void UICameraScaler::Fields(engine::FieldArchive& a) {
  m_canvasTransform.Field(a, "m_canvasTransform", this);
  a("m_scale", m_scale);
}
