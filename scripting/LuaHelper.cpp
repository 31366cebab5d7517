/*
 * Keeps the UI layers, canvas sort orders and blurred backdrop for scripts, all in one lazily
 * built static state that the singleton registry can reset. AddAllLayer has to run first, because
 * it builds the layer objects and finds the two blur objects that the other calls look up. Panels
 * then enter a layer through AddChildByIndex, which renumbers that layer's canvases from their
 * sibling positions. ShowBlur and HideBlur push and remove entries on a list and move the selected
 * blur object beneath the panel that needs it, using the same placement call. The remaining
 * functions forward to the scene, launcher, language and event system services.
 */
#include "scripting/LuaHelper.h"

#include <chrono>
#include <ctime>
#include <stdexcept>

#include "content/GameLoader.h"
#include "content/GameSceneManager.h"
#include "content/PrefabString.h"
#include "engine/core/Debug.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Texture.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Raycaster.h"
#include "engine/ui/RectTransform.h"
#include "foundation/SingletonRegistry.h"
#include "launcher/Launcher.h"
#include "launcher/UiManager.h"
#include "render/BlurManager.h"
#include "scripting/GameApp.h"
#include "scripting/LuaBehaviour.h"
#include "scripting/LuaCallbacker.h"
#include "scripting/LuaPointerButton.h"
#include "scripting/LuaUtilEffect.h"
#include "ui/lists/ChatList.h"
#include "ui/lists/UILoopList.h"
#include "ui/events/TweenController.h"
#include "ui/events/UITabUtil.h"
#include "world/camera/CameraManager.h"

namespace Vorkelgame {
namespace {

using GoRef = engine::Ref<engine::GameObject>;

// Class-wide state; cleared by SingletonRegistry::ResetAll (shutdown and tests).
struct State {
  engine::Ref<LuaHelper> instance;
  GoRef ui3DRoot;
  // The position in this list is the layer number that callers pass in.
  std::vector<GoRef> uiLayers;
  lua::LuaFunction debugFunc;
  // postBlur, blurTf, blurCanvas and blurGo describe one and the same selected object. UseBlur
  // switches them together between the normal and the guide object, so don't change one alone.
  engine::Ref<engine::ui::RawImage> postBlur;
  engine::Ref<engine::Transform> blurTf;
  engine::Ref<engine::Canvas> blurCanvas;
  GoRef blurGo, blurGoNormal, blurGoGuide;
  GoRef cachePanel;
  // Buffer reused by the pointer tests; each test clears and refills it.
  std::vector<engine::ui::RaycastResult> uiRaycastResults;
  // Oldest request first, so back() is the newest one. Entries are shared because a blur callback
  // that has not run yet holds its entry too.
  std::vector<std::shared_ptr<LuaHelper::blurLayerInfo>> blurInfoList;
};

State& S() {
  static State state;
  static bool hooked = false;
  // The registry forgets its hooks when it runs them: register again after each reset.
  if (!hooked) {
    // The flag is set before registering, so the hook is added once per reset cycle. The hook can
    // reach both statics without capturing them.
    hooked = true;
    SingletonRegistry::Add([] {
      state = State{};
      // PackerType is a class static outside State, so replacing the state would not clear it.
      LuaHelper::PackerType = 0;
      hooked = false;
    });
  }
  return state;
}

engine::GameObject* LayerObject(int layer) {
  auto& layers = S().uiLayers;
  // The negative test comes before the cast to size_t, where -1 would turn into a huge index. With
  // 8 layers, 0 to 7 pass, and -1 or 8 throws.
  if (layer < 0 || layer >= static_cast<int>(layers.size()) || !layers[static_cast<size_t>(layer)])
    throw std::out_of_range("LuaHelper: no UI layer " + std::to_string(layer));
  return layers[static_cast<size_t>(layer)].get();
}

// `what` is the name of the calling method and is used just for the error text. The result is
// never null, so callers use it without a check.
engine::Canvas* RequireCanvas(engine::GameObject* go, const char* what) {
  engine::Canvas* canvas = go ? go->GetComponent<engine::Canvas>() : nullptr;
  if (!canvas) throw std::runtime_error(std::string("LuaHelper.") + what + ": the object has no canvas");
  return canvas;
}

// Anchors on the parent's opposite corners with zero offsets make the rectangle fill its parent
// and follow its size.
void Stretch(engine::RectTransform* rect) {
  rect->set_anchorMin(engine::Vector2(0, 0));
  rect->set_anchorMax(engine::Vector2(1, 1));
  rect->set_offsetMin(engine::Vector2(0, 0));
  rect->set_offsetMax(engine::Vector2(0, 0));
}

// Reuses the transform when it already is a rectangle, so a UI object does not get a second one.
engine::RectTransform* AddRect(engine::GameObject* go) {
  if (auto* rect = dynamic_cast<engine::RectTransform*>(go->transform())) return rect;
  return go->AddComponent<engine::RectTransform>();
}

// The canvas is added before the raycaster, which works on the canvas of its own object.
// Components already present are kept, so repeated calls change nothing.
void AddRaycaster(engine::GameObject* go) {
  if (!go->GetComponent<engine::Canvas>()) go->AddComponent<engine::Canvas>();
  if (!go->GetComponent<engine::ui::GraphicRaycaster>()) go->AddComponent<engine::ui::GraphicRaycaster>();
}

void ResetLocal(engine::Transform* t) {
  t->set_localPosition(engine::Vector3(0, 0, 0));
  t->set_localRotation(engine::Quaternion::identity());
  t->set_localScale(engine::Vector3(1, 1, 1));
}

engine::Canvas* RootCanvas() {
  engine::GameObject* root = LuaHelper::UIRoot();
  return root ? root->GetComponent<engine::Canvas>() : nullptr;
}

// Drawing and raycasting are switched together; a backdrop that is not drawn must not go on
// catching clicks meant for what lies under it.
void SetRaw(bool on) {
  if (auto* raw = S().postBlur.get()) {
    raw->set_enabled(on);
    raw->set_raycastTarget(on);
  }
}

// Depth first, each child's own subtree before the child itself.
void ResetDescendants(engine::Transform* t) {
  // Loops over a copy of the child list, so a handler that adds or reparents objects does not
  // disturb the iteration.
  for (engine::Transform* child : std::vector<engine::Transform*>(t->children())) {
    ResetDescendants(child);
    engine::GameObject* go = child->gameObject();
    if (auto* behaviour = go->GetComponent<LuaBehaviour>()) behaviour->OnDestroy();
    if (auto* button = go->GetComponent<LuaPointerButton>()) button->DisposeAll();
    if (auto* tween = go->GetComponent<Tween::TweenController>()) tween->DisposeAll();
    if (auto* tabs = go->GetComponent<UITabUtil>()) tabs->DisposeAll();
    if (auto* loop = go->GetComponent<UILoopList>()) loop->DisposeAll();
    if (auto* chat = go->GetComponent<ChatList>()) chat->DisposeAll();
  }
}

}  // namespace

int LuaHelper::PackerType = 0;

LuaHelper* LuaHelper::Instance() { return S().instance.get(); }

// The component that woke last becomes the instance.
void LuaHelper::Awake() { S().instance = engine::Ref<LuaHelper>(this); }

void LuaHelper::OnDestroy() {
  // Only the registered component clears the slot; destroying an older one leaves its successor in
  // place.
  if (S().instance.get() == this) S().instance.reset();
}

// ---- the UI root and its parts ------------------------------------------------------------------

engine::GameObject* LuaHelper::LoadObj() {
  GameApp* app = GameApp::Instance();
  return app ? app->LoadObj() : nullptr;
}

// The application's root has priority. UiManager's root serves while there is no application
// object or it has no root to give, and the result may still be null.
engine::GameObject* LuaHelper::UIRoot() {
  if (GameApp* app = GameApp::Instance())
    if (engine::GameObject* root = app->UIRoot()) return root;
  return UiManager::Instance().UIRoot.get();
}

engine::GameObject* LuaHelper::UI3DRoot() { return S().ui3DRoot.get(); }

engine::Camera* LuaHelper::UICamera() {
  engine::Canvas* canvas = RootCanvas();
  return canvas ? canvas->worldCamera() : nullptr;
}

engine::RectTransform* LuaHelper::CanvasRectTransform() {
  engine::Canvas* canvas = RootCanvas();
  return canvas ? canvas->rectTransform() : nullptr;
}

// Returns (0, 0) when the root or its scaler is absent, so check for zero before dividing by it.
engine::Vector2 LuaHelper::Resolution() {
  engine::GameObject* root = UIRoot();
  auto* scaler = root ? root->GetComponent<engine::ui::CanvasScaler>() : nullptr;
  return scaler ? scaler->referenceResolution() : engine::Vector2(0, 0);
}

int64_t LuaHelper::CurrentTicks() {
  using namespace std::chrono;
  constexpr int64_t kUnixEpochTicks = 621355968000000000LL;  // 1970-01-01 in ticks since 0001-01-01
  const auto now = system_clock::now();
  const std::time_t seconds = system_clock::to_time_t(now);
  std::tm local{};
  localtime_r(&seconds, &local);
  const int64_t micros = duration_cast<microseconds>(now.time_since_epoch()).count();
  // One microsecond is 10 ticks and one second is 10,000,000. The zone offset turns UTC into local
  // time: at UTC+8, tm_gmtoff is 28800 and adds 288,000,000,000 ticks. The value therefore jumps
  // when daylight saving starts or ends.
  return kUnixEpochTicks + micros * 10 + static_cast<int64_t>(local.tm_gmtoff) * 10000000LL;
}

lua::LuaFunction& LuaHelper::debugFunc() { return S().debugFunc; }

engine::GameObject* LuaHelper::GetFps() {
  LuaHelper* helper = Instance();
  return helper ? helper->fps.get() : nullptr;
}

void LuaHelper::SetFps(engine::GameObject* go) {
  if (LuaHelper* helper = Instance()) helper->fps = GoRef(go);
}

// ---- layers and sort orders ---------------------------------------------------------------------

void LuaHelper::AddAllLayer(engine::GameObject* root, int layerCount) {
  if (!root) throw std::runtime_error("LuaHelper.AddAllLayer: no UI root");
  State& s = S();
  for (int i = 0; i < layerCount; ++i) {
    // HideBlur compares a parent's name with this pattern to recognise a layer, so both places
    // must change together.
    engine::GameObject* layer = engine::GameObject::Create("Layer" + std::to_string(i));
    engine::RectTransform* rect = AddRect(layer);
    layer->set_layer(root->layer());
    rect->SetParent(root->transform(), false);
    Stretch(rect);
    s.uiLayers.emplace_back(layer);
  }
  engine::GameObject* normal = engine::GameObject::Find("BlurImage");
  if (!normal) throw std::runtime_error("LuaHelper.AddAllLayer: no object BlurImage");
  s.postBlur = engine::Ref<engine::ui::RawImage>(normal->GetComponent<engine::ui::RawImage>());
  s.blurTf = engine::Ref<engine::Transform>(normal->transform());
  AddRaycaster(normal);
  s.blurCanvas = engine::Ref<engine::Canvas>(normal->GetComponent<engine::Canvas>());
  // The normal blur object is the selected one until UseBlur picks another.
  s.blurGo = s.blurGoNormal = GoRef(normal);
  engine::GameObject* guide = engine::GameObject::Find("BlurImageGuide");
  if (!guide) throw std::runtime_error("LuaHelper.AddAllLayer: no object BlurImageGuide");
  AddRaycaster(guide);
  s.blurGoGuide = GoRef(guide);
  if (engine::GameObject* f = GetFps()) f->transform()->SetAsLastSibling();
}

int LuaHelper::LayerCount() { return static_cast<int>(S().uiLayers.size()); }

engine::GameObject* LuaHelper::Layer(int layer) { return LayerObject(layer); }

void LuaHelper::AddChild(int layer, engine::GameObject* panel) { AddChildByIndex(layer, panel, -1); }

void LuaHelper::AddChildByIndex(int layer, engine::GameObject* panel, int index) {
  // A null panel returns before the layer is looked up, so a bad layer number throws only for a
  // real panel.
  if (!panel) return;
  engine::GameObject* layerGo = LayerObject(layer);
  if (!panel->GetComponent<engine::ui::GraphicRaycaster>()) AddRaycaster(panel);
  engine::Transform* t = panel->transform();
  // The local values are reset first and kept by the parenting below, which is told not to
  // preserve the world position.
  ResetLocal(t);
  panel->set_layer(layerGo->layer());
  t->SetParent(layerGo->transform(), false);
  // An index of -1 means on top of the layer.
  if (index == -1) t->SetAsLastSibling();
  else t->SetSiblingIndex(index);

  // Inserting one panel shifts the positions of its siblings, so the whole layer is renumbered and
  // not just the new panel.
  const std::vector<engine::Transform*> children = layerGo->transform()->children();
  for (engine::Transform* child : children) {
    engine::GameObject* go = child->gameObject();
    auto* canvas = go->GetComponent<engine::Canvas>();
    // Inactive children keep their old order until a later insertion into this layer finds them
    // active.
    if (!canvas || !go->activeSelf()) continue;
    canvas->set_overrideSorting(true);
    // The third child (index 2) of layer 4 gets 2 * 50 + 4 * 3000 + 1 = 12101. A layer has room
    // for indexes 0 to 59: index 60 of layer 0 would give 3001, which is the order of the first
    // child of layer 1.
    ResetCanvasOrder(child, child->GetSiblingIndex() * canvasSortOrderInterval + layer * uiLayercSortOrderInterval + 1);
  }
}

void LuaHelper::AddChild2(engine::GameObject* parent, engine::GameObject* panel) {
  if (!panel) return;
  if (parent) panel->set_layer(parent->layer());
  engine::Transform* t = panel->transform();
  // With a null parent the panel becomes a root object and keeps its own layer value.
  t->SetParent(parent ? parent->transform() : nullptr, false);
  ResetLocal(t);
  if (auto* rect = dynamic_cast<engine::RectTransform*>(t)) rect->set_anchoredPosition(engine::Vector2(0, 0));
}

void LuaHelper::ResetCanvasOrder(engine::Transform* transform, int parentSortOrder) {
  engine::Canvas* canvas = RequireCanvas(transform ? transform->gameObject() : nullptr, "ResetCanvasOrder");
  const int old = canvas->sortingOrder();
  // An unchanged order means the children already fit, so the subtree is left alone.
  if (old == parentSortOrder) return;
  canvas->set_sortingOrder(parentSortOrder);
  // Child canvases move by the same distance as the panel and so keep their place relative to it.
  // If the panel goes from 51 to 101, a child canvas at 53 goes to 103.
  const int delta = parentSortOrder - old;
  const std::vector<engine::Transform*> children = transform->children();
  for (engine::Transform* child : children) {
    engine::GameObject* go = child->gameObject();
    // Objects with this name are skipped together with what lies below them, so their orders stay
    // as authored.
    if (go->name() == "FX_login") continue;
    int carried = delta;
    if (auto* childCanvas = go->GetComponent<engine::Canvas>()) {
      carried = childCanvas->sortingOrder() + delta;
      childCanvas->set_sortingOrder(carried);
    }
    if (auto* particles = go->GetComponentInChildren<engine::ParticleSystem>(false))
      LuaUtil::SetEffectSortOrder(particles->gameObject(), carried);
  }
}

void LuaHelper::SetCanvasSortOrder(engine::GameObject* obj, int order) {
  if (!obj) return;
  const bool wasActive = obj->activeSelf();
  // An inactive object is switched on while its canvas and raycaster are set up, then returned to
  // its former state at the end. Activation handlers on the object can run because of this.
  if (!wasActive) obj->SetActive(true);
  auto* canvas = obj->GetComponent<engine::Canvas>();
  if (!canvas) canvas = obj->AddComponent<engine::Canvas>();
  canvas->set_overrideSorting(true);
  canvas->set_sortingOrder(order);
  if (!obj->GetComponent<engine::ui::GraphicRaycaster>()) obj->AddComponent<engine::ui::GraphicRaycaster>();
  obj->SetActive(wasActive);
}

int LuaHelper::GetSortOrderByObj(engine::GameObject* obj) {
  return RequireCanvas(obj, "GetSortOrderByObj")->sortingOrder();
}

void LuaHelper::SetLayerActive(int layer, bool active) { LayerObject(layer)->SetActive(active); }

engine::GameObject* LuaHelper::CachePanel() {
  State& s = S();
  // Built on the first call and reused after that; a new one is made once the stored reference is
  // empty.
  if (engine::GameObject* panel = s.cachePanel.get()) return panel;
  engine::GameObject* panel = engine::GameObject::Create("CacheUIPanel");
  engine::GameObject* root = UIRoot();
  engine::RectTransform* rect = AddRect(panel);
  if (root) rect->SetParent(root->transform(), true);
  // As first sibling it is drawn behind the other children of the root.
  rect->SetAsFirstSibling();
  Stretch(rect);
  s.cachePanel = GoRef(panel);
  return panel;
}

void LuaHelper::InitUI3DRoot() {
  State& s = S();
  // Repeated calls do nothing once the root exists. A failed load leaves the reference empty, so a
  // later call tries again.
  if (s.ui3DRoot) return;
  engine::Debug::Log("Init UI3DRoot");
  GameLoader* loader = GameLoader::Instance();
  if (!loader) {
    engine::Debug::LogError("LuaHelper.InitUI3DRoot: no content loader");
    return;
  }
  auto* root = dynamic_cast<engine::GameObject*>(loader->LoadAssetSync(UI3DRootPath, AssetType::Any(), true, false));
  if (!root) return;
  s.ui3DRoot = GoRef(root);
  // The object is detached from any parent before it is marked to survive scene changes.
  root->transform()->SetParent(nullptr);
  root->transform()->set_position(engine::Vector3(0, 0, 0));
  engine::GameObject::DontDestroyOnLoad(root);
}

// ---- blur stack ---------------------------------------------------------------------------------

const std::vector<std::shared_ptr<LuaHelper::blurLayerInfo>>& LuaHelper::blurInfoList() { return S().blurInfoList; }

engine::GameObject* LuaHelper::blurGo() { return S().blurGo.get(); }

// Selects the guide or the normal blur object as the current one. Both checks come before the
// first assignment, so an exception leaves the previous selection whole. With hideFirst the object
// is also switched off, and it stays off until ShowCurrentBlur turns it on.
void LuaHelper::UseBlur(bool isGuideUI, bool hideFirst) {
  State& s = S();
  engine::GameObject* go = isGuideUI ? s.blurGoGuide.get() : s.blurGoNormal.get();
  if (!go) throw std::runtime_error(isGuideUI ? "LuaHelper: no object BlurImageGuide" : "LuaHelper: no object BlurImage");
  auto* raw = go->GetComponent<engine::ui::RawImage>();
  if (!raw) throw std::runtime_error("LuaHelper: the blur object " + go->name() + " has no raw image");
  s.blurGo = GoRef(go);
  s.postBlur = engine::Ref<engine::ui::RawImage>(raw);
  s.blurTf = engine::Ref<engine::Transform>(go->transform());
  s.blurCanvas = engine::Ref<engine::Canvas>(go->GetComponent<engine::Canvas>());
  if (!hideFirst) return;
  if (go->activeSelf()) go->SetActive(false);
  if (raw->enabled()) {
    raw->set_enabled(false);
    raw->set_raycastTarget(false);
  }
}

// Shows the current blur object for `entry`, calls the script function once, then records the
// blur canvas's order in the entry.
void LuaHelper::ShowCurrentBlur(const std::shared_ptr<blurLayerInfo>& entry, lua::LuaFunction& func) {
  State& s = S();
  if (engine::GameObject* go = s.blurGo.get()) go->SetActive(true);
  SetRaw(true);
  // The script function runs while the blur object is visible, and its handle is released straight
  // after, so it is called once at most. The order is read afterwards so that a change made by the
  // script is recorded.
  if (func) func.Call();
  func.Dispose();
  if (engine::Canvas* canvas = s.blurCanvas.get()) entry->sortOrder = canvas->sortingOrder();
}

// Each request adds an entry, even when it needs no new picture. The blur object is put into the
// layer first, then either the previous entry's picture is shared or a new one is captured.
void LuaHelper::ShowBlur(int layer, engine::GameObject* panel, bool includeUI, lua::LuaFunction func, bool isGuideUI) {
  State& s = S();
  UseBlur(isGuideUI, true);
  AddChild(layer, s.blurGo.get());
  auto entry = std::make_shared<blurLayerInfo>();
  entry->layer = layer;
  entry->prefab = GoRef(panel);
  s.blurInfoList.push_back(entry);

  const size_t n = s.blurInfoList.size();
  // A request directly above another on the same layer shares its picture. Layers 3 then 3 make
  // one capture; layers 3 then 5 make two.
  if (n >= 2 && s.blurInfoList[n - 2]->layer == layer) {
    entry->texture = s.blurInfoList[n - 2]->texture;
    ShowCurrentBlur(entry, func);
    return;
  }
  // The callback holds the entry and the script function through shared pointers, so both stay
  // alive however late it runs, even if HideBlur has removed the entry from the list by then.
  auto shared = std::make_shared<lua::LuaFunction>(std::move(func));
  engine::RenderTexture* rt = BlurManager::Instance()->Blur(1, 2, includeUI, [entry, shared] {
    // The state is fetched again here because the selected blur object may have changed since the
    // request.
    State& st = S();
    if (auto* raw = st.postBlur.get()) entry->texture = engine::Ref<engine::Texture>(raw->texture());
    ShowCurrentBlur(entry, *shared);
  });
  if (auto* raw = s.postBlur.get()) raw->set_texture(rt);
}

void LuaHelper::HideBlur(engine::GameObject* panel, bool isGuideUI) {
  State& s = S();
  UseBlur(isGuideUI, false);
  // With one entry or none nothing would remain to go back to, so everything is cleared, whichever
  // panel was passed.
  if (s.blurInfoList.size() < 2) {
    HideAllBlur();
    return;
  }
  auto& list = s.blurInfoList;
  // Searches from the newest entry, so a panel that asked twice loses its latest request first. A
  // panel not in the list ends at ParkBlur, and so does a guide request, whose entry is removed
  // first.
  for (size_t i = list.size(); i-- > 0;) {
    if (list[i]->prefab.get() != panel) continue;
    list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
    if (isGuideUI) break;
    // The list had at least two entries before the erase, so back() is valid here.
    const std::shared_ptr<blurLayerInfo> top = list.back();
    engine::GameObject* topPanel = top->prefab.get();
    engine::GameObject* go = s.blurGo.get();
    int index = topPanel ? topPanel->transform()->GetSiblingIndex() : -1;
    engine::Transform* parent = go->transform()->parent();
    // If the blur object already sits below the panel in that layer, taking it out moves the panel
    // down by one. With blur at 2 and panel at 5, the panel drops to 4, and inserting at 4 puts
    // the blur right beneath it. Without the correction the blur would cover the panel.
    if (topPanel && parent && parent->gameObject()->name() == "Layer" + std::to_string(top->layer) &&
        go->transform()->GetSiblingIndex() < index)
      --index;
    AddChildByIndex(top->layer, go, index);
    const bool panelActive = panel && panel->activeSelf();
    if (panelActive) panel->SetActive(false);
    if (auto* raw = s.postBlur.get()) raw->set_texture(top->texture.get());
    go->SetActive(true);
    if (panelActive) panel->SetActive(true);
    // An entry without a picture leaves the image off, so no blank sheet covers the screen.
    SetRaw(top->texture.get() != nullptr);
    return;
  }
  ParkBlur();
}

// Hides the current blur object under the UI root; the stack and the capture stay.
void LuaHelper::ParkBlur() {
  State& s = S();
  SetRaw(false);
  if (engine::GameObject* go = s.blurGo.get()) {
    engine::GameObject* root = UIRoot();
    go->transform()->SetParent(root ? root->transform() : nullptr, false);
  }
  EnableMainCamera();
}

void LuaHelper::HideAllBlur() {
  State& s = S();
  SetRaw(false);
  // The entries drop their texture references before BlurManager releases its picture.
  s.blurInfoList.clear();
  if (engine::GameObject* go = s.blurGo.get()) {
    engine::GameObject* root = UIRoot();
    go->transform()->SetParent(root ? root->transform() : nullptr, false);
  }
  BlurManager::Instance()->Release();
  EnableMainCamera();
}

void LuaHelper::EnableMainCamera() {
  if (engine::Camera* main = CameraManager::Instance().Main()) main->set_enabled(true);
}

void LuaHelper::SetBlurLocalScale(float scale) {
  // Placing the blur object in a layer resets its scale to 1, so call this after ShowBlur or
  // HideBlur.
  if (engine::GameObject* go = S().blurGo.get()) go->transform()->set_localScale(engine::Vector3(scale, scale, scale));
}

// ---- scenes -------------------------------------------------------------------------------------

std::shared_ptr<engine::AsyncOperation> LuaHelper::LoadLevelASync(const std::string& name, bool isAdditive,
                                                                  lua::LuaTable table, lua::LuaFunction func) {
  LuaCallbacker* callback = LuaCallbacker::Get();
  // The table and function are handed over before the load starts, so the callback is complete
  // whenever the scene manager uses it.
  callback->Init(std::move(table), std::move(func));
  return GameSceneManager::Instance().LoadScene(
      name, isAdditive ? engine::LoadSceneMode::Additive : engine::LoadSceneMode::Single, callback);
}

std::shared_ptr<engine::AsyncOperation> LuaHelper::UnLoadLevelASync(const std::string& name, lua::LuaTable table,
                                                                    lua::LuaFunction func) {
  LuaCallbacker* callback = LuaCallbacker::Get();
  callback->Init(std::move(table), std::move(func));
  return GameSceneManager::Instance().UnloadScene(name, callback);
}

// ---- pointer tests ------------------------------------------------------------------------------

namespace {

// Fills the shared result list with every UI hit at the point; false without an event system.
const std::vector<engine::ui::RaycastResult>& HitsAt(float x, float y) {
  auto& results = S().uiRaycastResults;
  results.clear();
  engine::ui::EventSystem* es = engine::ui::EventSystem::current();
  // Without an event system the cleared list is returned, and the pointer tests then report no
  // hit. The reference is valid until the next call refills the list.
  if (!es) return results;
  engine::ui::PointerEventData data(es);
  data.position = engine::Vector2(x, y);
  es->RaycastAll(data, results);
  return results;
}

}  // namespace

bool LuaHelper::IsPointerOverUIObject(float x, float y) { return !HitsAt(x, y).empty(); }

bool LuaHelper::IsPointerOverUIObjectExpectElse(float x, float y, engine::GameObject* expectObj) {
  if (!expectObj) return false;
  // Checks the complete hit list and not just the topmost hit, so an object covered by another
  // still counts. The comparison is by identity: a hit on a child of expectObj is not a match.
  for (const auto& hit : HitsAt(x, y))
    if (hit.gameObject.get() == expectObj) return true;
  return false;
}

bool LuaHelper::IsPointerOverUIObjectsExpectElse(float x, float y, const std::vector<engine::GameObject*>& expectObjs) {
  if (expectObjs.empty()) return false;
  for (const auto& hit : HitsAt(x, y))
    for (engine::GameObject* go : expectObjs)
      if (go && hit.gameObject.get() == go) return true;
  return false;
}

// ---- clean-up and small services ----------------------------------------------------------------

void LuaHelper::ResetAllBehaviour(engine::GameObject* ui) {
  if (!ui) return;
  // Descendants are cleaned up before the panel itself, so the panel's own behaviour ends last.
  ResetDescendants(ui->transform());
  if (auto* behaviour = ui->GetComponent<LuaBehaviour>()) behaviour->OnDestroy();
}

void LuaHelper::GetComponents(engine::GameObject* obj, const std::string& type, lua::LuaTable table) {
  if (!obj || !table) return;
  int key = 0;
  for (engine::Component* c : obj->GetComponentsInChildren<engine::Component>(true)) {
    const std::string full = c->TypeName();
    // Names are compared exactly, so asking for a base class does not find components of derived
    // classes. Keys start at 1 without gaps, as Lua sequences expect.
    if (full == type || engine::ShortTypeName(full) == type) table.Set(++key, c);
  }
  table.Dispose();
}

void LuaHelper::UnLoadGameObj(engine::Object* value) {
  if (value && !value->IsDestroyed()) engine::Object::Destroy(value);
}

void LuaHelper::InitLanguage() { Asset::Runtime::PrefabString::Instance().Init(); }

void LuaHelper::OpenLaunchPanelOnLayer() { UiManager::Instance().OpenLaunchPanelOnLayer(UIDefine::eLaunchPanel, 7); }

void LuaHelper::DestroyLaunchPanel() { UiManager::Instance().CloseUIById(UIDefine::eLaunchPanel); }

void LuaHelper::SetupLaunchPanelVisible(bool visible) { UiManager::Instance().ShowUIById(UIDefine::eLaunchPanel, visible); }

void LuaHelper::SetGameLogoutState(bool logout) {
  Core::Launch::Runtime::Launcher::Instance()->SetGameLogoutState(logout);
}

void LuaHelper::RunLauncher() { Core::Launch::Runtime::Launcher::Instance()->Init(); }

}  // namespace Vorkelgame
