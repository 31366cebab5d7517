/*
 * Opens, tracks and closes the launcher's panels, at most one per id. A request comes as a direct
 * call, as an OpenUI or CloseUI message, or through the hooks that BindLauncherPanels puts into
 * Launcher::Panels(). OpenUI loads the template, adds the component class named in the
 * UIDataSetting table and records it in mPanels, which the lookups and CloseUIById work from. Init
 * has to come first, since it supplies the UI root and the two layer numbers.
 */
#include "launcher/UiManager.h"

#include <vector>

#include "content/GameLoader.h"
#include "engine/core/Layers.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "foundation/AssemblyLinker.h"
#include "foundation/Logman.h"
#include "launcher/LauncherMultiLanguage.h"
#include "launcher/LauncherPanels.h"
#include "launcher/Launcher.h"
#include "scripting/LuaBehaviour.h"
#include "scripting/LuaHelper.h"

using Vorkelgame::Core::Runtime::AssemblyLinker;
using Vorkelgame::Core::Runtime::MessageDefine;

int UiManager::UILayer = 0;
int UiManager::UIHideLayer = 0;

namespace {

constexpr const char* kListenerName = "UiManager.message";

}  // namespace

// ---- UIComponent ------------------------------------------------------------------------------

void UIComponent::Hide(bool hide) {
  const int layer = hide ? UiManager::UIHideLayer : UiManager::UILayer;
  if (engine::GameObject* go = uObj.get()) {
    go->set_layer(layer);
    for (engine::Transform* child : go->transform()->children()) child->gameObject()->set_layer(layer);
  }
  // Set even when there is no object, so it records the last request.
  IsHide = hide;
}

void UIComponent::Close() { UiManager::Instance().CloseUIById(panelId); }

// ---- UiManager --------------------------------------------------------------------------------

UiManager::~UiManager() {
  // The listener's lambda captures `this`, so it must not outlive the manager.
  if (mListening) AssemblyLinker::RemoveListener(this, kListenerName);
}

void UiManager::Init(engine::GameObject* uiRoot) {
  UIDataSetting::Instance();
  UIRoot = uiRoot;
  UILayer = engine::LayerMask::NameToLayer("UI");
  UIHideLayer = engine::LayerMask::NameToLayer("UIHide");
  // Each run of the environment step calls Init; one listener serves them all.
  if (!mListening) {
    AssemblyLinker::AddListener(this, kListenerName,
                                [this](MessageDefine id, const PanelParam& param) { message(id, param); });
    mListening = true;
  }
  BindLauncherPanels();
}

void UiManager::message(MessageDefine messageId, const PanelParam& param) {
  if (messageId != MessageDefine::OpenUI && messageId != MessageDefine::CloseUI) return;
  // A message without "PanelId" gives 0, eNone, which has no row in the table; opening it ends in
  // a log line and null.
  const auto id = static_cast<UIDefine>(Vorkelgame::Core::Runtime::ParamInt(param, "PanelId", 0));
  if (messageId == MessageDefine::CloseUI) CloseUIById(id);
  else OpenUI(id, param);
}

UIComponent* UiManager::OpenUI(UIDefine panelId, const PanelParam& param) {
  const std::string name = ToString(panelId);
  // An entry whose reference reads null does not count as open; the new panel then takes its place
  // in mPanels.
  if (GetUI(panelId)) {
    Logman::Log("already open panelId:" + name + "," + name);
    return nullptr;
  }
  const auto& table = UIDataSetting::Instance().UIPrefabs;
  auto entry = table.find(panelId);
  if (entry == table.end()) {
    Logman::Log("not find panelId:" + name + "," + name);
    return nullptr;
  }
  Vorkelgame::GameLoader* loader = Vorkelgame::GameLoader::Instance();
  engine::Object* loaded =
      loader ? loader->LoadAssetSync(entry->second.path, Vorkelgame::AssetType::Any(), true) : nullptr;
  auto* go = dynamic_cast<engine::GameObject*>(loaded);
  if (!go) {
    // Something that is not a scene object cannot be a panel: it is given back.
    if (loaded) loader->UnLoadGameObject(loaded);
    Logman::Log("not load path:" + entry->second.path);
    return nullptr;
  }
  auto* panel = dynamic_cast<UIComponent*>(go->AddComponent(entry->second.className));
  if (!panel) {
    Logman::Log("not instantiate class:" + entry->second.className);
    return nullptr;
  }
  // Recorded before OnInit runs, so a panel that looks itself up by id during its setup is found.
  // Id, object and parts are also filled in by then, which lets OnInit use Member and Close.
  mPanels[panelId] = panel;
  Vorkelgame::LuaHelper::AddChild2(UIRoot.get(), go);
  panel->panelId = panelId;
  panel->uObj = go;
  panel->SetObj();
  panel->OnInit(param);
  return panel;
}

void UiManager::CloseUIById(UIDefine panelId) {
  auto it = mPanels.find(panelId);
  if (it == mPanels.end()) return;
  // Copied before the erase, which destroys the map entry. With the entry gone before the unload,
  // a second close of the same id returns early.
  engine::Ref<UIComponent> panel = it->second;
  mPanels.erase(it);
  if (!panel) return;
  engine::GameObject* go = panel->uObj.get();
  if (!go) go = panel->gameObject();
  if (Vorkelgame::GameLoader* loader = Vorkelgame::GameLoader::Instance()) loader->UnLoadGameObject(go);
  else engine::Object::Destroy(go);
}

UIComponent* UiManager::GetUI(UIDefine panelId) const {
  auto it = mPanels.find(panelId);
  return it == mPanels.end() ? nullptr : it->second.get();
}

void UiManager::ShowUIById(UIDefine panelId, bool show) {
  if (UIComponent* panel = GetUI(panelId))
    if (engine::GameObject* go = panel->uObj.get()) go->SetActive(show);
}

UIComponent* UiManager::OpenLaunchPanelOnLayer(UIDefine panelId, int layer) {
  UIComponent* panel = GetUI(panelId);
  if (!panel) {
    auto& texts = Vorkelgame::Core::Launch::Runtime::LauncherMultiLanguage::Instance();
    PanelParam param{{"copyright_zeph", texts.GetText("COPYRIGHT_ZEPH")},
                     {"copyright_vorkel", texts.GetText("COPYRIGHT_VORKEL")}};
    panel = OpenUI(UIDefine::eLaunchPanel, param);
  }
  if (!panel) return nullptr;
  engine::GameObject* go = panel->uObj.get();
  Vorkelgame::LuaHelper::AddChildByIndex(layer, go, 0);
  if (go) go->SetActive(true);
  if (auto* launch = dynamic_cast<LaunchPanel*>(panel)) {
    // Without an object or a canvas the sort order falls back to 0.
    auto* canvas = go ? go->GetComponent<engine::Canvas>() : nullptr;
    launch->SetupSortOrder(canvas ? canvas->sortingOrder() : 0);
  }
  return panel;
}

void UiManager::Reset() {
  // The ids are collected first because CloseUIById erases from mPanels, which would invalidate
  // the iterator of a loop over the map.
  std::vector<UIDefine> ids;
  for (const auto& [id, panel] : mPanels) ids.push_back(id);
  for (UIDefine id : ids) CloseUIById(id);
  mPanels.clear();
}

void UiManager::BindLauncherPanels() {
  using Vorkelgame::Core::Launch::Runtime::Launcher;
  // The hooks capture nothing and look the manager up when called, so binding them again on a
  // later Init is harmless.
  auto& p = Launcher::Panels();
  // Also false when the progress panel is open already, because OpenUI returns null then.
  p.openProgress = [] { return UiManager::Instance().OpenUI(UIDefine::eProgressPanel) != nullptr; };
  p.closeProgress = [] { UiManager::Instance().CloseUIById(UIDefine::eProgressPanel); };
  p.hideProgress = [](bool hide) {
    if (UIComponent* panel = UiManager::Instance().GetUI(UIDefine::eProgressPanel)) panel->Hide(hide);
  };
  p.setShowContent = [](int64_t current, int64_t total, const std::string& tips) {
    if (auto* panel = dynamic_cast<ProgressPanel*>(UiManager::Instance().GetUI(UIDefine::eProgressPanel)))
      panel->SetShowContent(current, total, tips);
  };
  p.openBlack = [] { UiManager::Instance().OpenUI(UIDefine::eBlackPanel); };
}
