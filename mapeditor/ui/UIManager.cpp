/*
 * Opens, hides and forgets editor windows in response to events on the bus. A window's state is
 * its place: under uiRoot_ it is open, under uiHide_ it is hidden, and panels finds it by name in
 * both cases. Opening reuses the registered window or has Create instantiate its prefab; closing
 * only moves it to the other parent. Close-all also moves the entries from panels to forgotten_,
 * so the next opening starts from a new copy. The handlers call FindCanvas before they touch
 * either parent.
 */
#include "mapeditor/ui/UIManager.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Prefab.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "mapeditor/data/EditorLog.h"
#include "mapeditor/data/JsonUtils.h"

namespace com::vorkelgame::tools {

engine::RectTransform* UIBase::rectTransform() const { return dynamic_cast<engine::RectTransform*>(transform()); }

UIManager::~UIManager() { alive_.reset(); }

void UIManager::Init() {
  FindCanvas();
  alive_ = std::make_shared<bool>(true);
  // The listeners capture a raw this, so each one first checks this token. alive_ is its only
  // lasting owner, and once the destructor resets it, lock() yields null and the handler is not
  // entered.
  std::weak_ptr<bool> alive = alive_;
  EventManager& bus = EventManager::I();
  bus.AddListener(Events::UI_OPEN, [this, alive](IEvent* e) {
    if (alive.lock()) OnOpenUI(e);
  });
  bus.AddListener(Events::UI_CLOSE, [this, alive](IEvent* e) {
    if (alive.lock()) OnCloseUI(e);
  });
  bus.AddListener(Events::UI_CLOSE_ALL, [this, alive](IEvent* e) {
    if (alive.lock()) OnCloseAllUI(e);
  });
}

bool UIManager::FindCanvas() {
  // Found rectangles are reused until one of them is destroyed; its reference then reads as null
  // and the search below runs again.
  if (canvas_ && uiRoot_ && uiHide_) return true;
  // A root of any open scene, active or not yet (the start scene wakes the launcher while its
  // other roots are still being activated).
  engine::GameObject* go = nullptr;
  for (engine::Scene* s : engine::SceneManager::AllScenes()) {
    for (engine::GameObject* root : s->GetRootGameObjects())
      if (root->name() == kCanvasName && !root->IsDestroyed()) {
        go = root;
        break;
      }
    if (go) break;
  }
  if (!go) return false;
  auto* canvas = dynamic_cast<engine::RectTransform*>(go->transform());
  if (!canvas) return false;
  auto child = [&](const char* name) {
    engine::Transform* t = canvas->Find(name);
    return engine::Ref<engine::RectTransform>(t ? dynamic_cast<engine::RectTransform*>(t) : nullptr);
  };
  // Stored even if a child turns out to be missing, so canvas() can return a rectangle while
  // FindCanvas reports false. The next call then searches again and logs the error again.
  canvas_ = engine::Ref<engine::RectTransform>(canvas);
  uiRoot_ = child(kRootName);
  uiHide_ = child(kHideName);
  // The editor's screens outlive the map scenes the editor loads, and so does the event system
  // that hands them the pointer and keys.
  engine::GameObject::DontDestroyOnLoad(go);
  if (auto* es = engine::SceneManager::FindObjectOfType<engine::ui::EventSystem>(true))
    engine::GameObject::DontDestroyOnLoad(es->gameObject());
  if (!uiRoot_ || !uiHide_) EditorLog::Error("the editor canvas lacks UIRoot or UIHide; no window can open");
  return uiRoot_ && uiHide_;
}

engine::RectTransform* UIManager::canvas() {
  FindCanvas();
  return canvas_.get();
}
engine::RectTransform* UIManager::uiRoot() {
  FindCanvas();
  return uiRoot_.get();
}
engine::RectTransform* UIManager::uiHide() {
  FindCanvas();
  return uiHide_.get();
}

bool UIManager::IsOpen(const std::string& name) {
  UIBase* w = Get(name);
  // A registered window may be hidden, so being in panels is not enough; the parent decides.
  return w && uiRoot() && w->transform()->parent() == uiRoot();
}

void UIManager::OnOpenUI(IEvent* ievt) {
  auto* e = dynamic_cast<UIEvent*>(ievt);
  if (!e || !FindCanvas()) return;
  if (UIBase* w = Get(e->name)) {
    w->transform()->SetParent(uiRoot_.get(), false);
    w->transform()->SetAsLastSibling();
    // The position is set before Init, here as well as in Create, so a window that places itself
    // in Init has the last word.
    if (engine::RectTransform* rt = w->rectTransform()) rt->set_anchoredPosition({e->pos.x, e->pos.y});
    w->Init(e->obj);
    return;
  }
  panels.erase(e->name);  // a destroyed window's entry
  Create(e->name, *e);
}

UIBase* UIManager::Create(const std::string& name, const UIEvent& e) {
  // Loaded before the forgotten copy is touched, so a template that cannot be loaded leaves that
  // copy in place.
  engine::Prefab* tpl = LoaderManager::Load<engine::Prefab>(UI_ROOT_PATH + name + UI_EXTENSION);
  if (!tpl) return nullptr;
  // The copy forgotten by the last close-all gives way to a fresh one.
  if (auto it = forgotten_.find(name); it != forgotten_.end()) {
    if (UIBase* old = it->second.get()) engine::Object::Destroy(old->gameObject());
    forgotten_.erase(it);
  }
  engine::GameObject* go = tpl->Instantiate(uiRoot_.get());
  if (!go) return nullptr;
  engine::Transform* t = go->transform();
  t->set_localScale({1, 1, 1});
  t->set_localRotation(engine::Quaternion::identity());
  if (auto* rt = dynamic_cast<engine::RectTransform*>(t)) rt->set_anchoredPosition({e.pos.x, e.pos.y});
  auto* w = go->GetComponent<UIBase>();
  if (!w) {
    EditorLog::Error(kNoUIBaseError + name);
    engine::Object::DestroyImmediate(go);
    return nullptr;
  }
  w->Init(e.obj);
  // Registered only after Init has returned; until then Get and IsOpen do not find the new window
  // by its name.
  panels[name] = engine::Ref<UIBase>(w);
  return w;
}

void UIManager::OnCloseUI(IEvent* ievt) {
  if (auto* e = dynamic_cast<UIEvent*>(ievt)) Close(e->name);
}

void UIManager::Close(const std::string& name) {
  UIBase* w = Get(name);
  if (!w || !FindCanvas()) return;
  // The entry in panels stays, so the next UI_OPEN brings back this same object with its state and
  // runs Init on it again.
  w->transform()->SetParent(uiHide_.get(), false);
}

void UIManager::OnCloseAllUI(IEvent*) {
  if (!FindCanvas()) return;
  for (auto& [name, ref] : panels) {
    UIBase* w = ref.get();
    if (!w) continue;
    w->transform()->SetParent(uiHide_.get(), false);
    // For a name not forgotten before, the index operator adds a null reference and nothing is
    // destroyed. The comparison with w keeps the window that is about to be stored from being
    // destroyed as its own predecessor.
    if (UIBase* older = forgotten_[name].get(); older && older != w) engine::Object::Destroy(older->gameObject());
    forgotten_[name] = ref;
  }
  panels.clear();
}

}  // namespace com::vorkelgame::tools
