#pragma once
// Fixture content for the launcher panel tests: the panel templates with their named parts, the
// launcher UI root, the language configuration and a launcher text table.
#include <string>

#include "../content/LanguageTestLoader.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIObject.h"
#include "engine/ui/UiTypes.h"
#include "scripting/LuaBehaviour.h"

namespace paneltest {

inline constexpr const char* kLauncherTexts = R"({
  "COPYRIGHT_ZEPH": {"Chinese": "Zeph notice", "TraditionalChinese": "Zeph notice"},
  "COPYRIGHT_VORKEL": {"Chinese": "沃克尔版权", "TraditionalChinese": "沃克爾版權"},
  "DOWNLOADING": {"Chinese": "下载中 {0}/{1}"},
  "RETRY": {"Chinese": "重试"},
  "QUIT": {"Chinese": "退出"}
})";

inline engine::GameObject* Part(engine::GameObject* parent, const std::string& name) {
  return engine::ui::CreateUIObject(name, parent->transform());
}

// A panel root (inactive until handed out) with its binding component; parts are added to `aObjs`
// by the builders below.
class PanelBuilder {
 public:
  explicit PanelBuilder(const std::string& name) {
    root = engine::ui::CreateUIObject(name);
    root->SetActive(false);  // activated by the loader when it hands the panel out
    binding = root->AddComponent<Vorkelgame::LuaBehaviour>();
  }
  engine::GameObject* Object(const std::string& name, engine::GameObject* parent = nullptr) {
    auto* go = Part(parent ? parent : root, name);
    binding->aObjs.push_back({name, go});
    return go;
  }
  engine::ui::Text* Text(const std::string& name, engine::GameObject* parent = nullptr) {
    auto* t = Part(parent ? parent : root, name)->AddComponent<engine::ui::Text>();
    t->set_text("template");
    binding->aObjs.push_back({name, t});
    return t;
  }
  engine::ui::Button* Button(const std::string& name, engine::GameObject* parent = nullptr) {
    auto* go = Part(parent ? parent : root, name);
    engine::ui::GetOrAddRectTransform(go)->set_sizeDelta(engine::Vector2(160, 60));
    go->AddComponent<engine::ui::Image>();
    auto* b = go->AddComponent<engine::ui::Button>();
    binding->aObjs.push_back({name, go});  // buttons are exported as their scene objects
    return b;
  }
  engine::GameObject* root;
  Vorkelgame::LuaBehaviour* binding;
};

inline engine::GameObject* ConfirmTemplate() {
  PanelBuilder p("ConfirmPanel");
  p.Text("TxtContent");
  auto* buttons = Part(p.root, "Buttons");
  engine::ui::GetOrAddRectTransform(buttons)->set_anchoredPosition(engine::Vector2(-120, -200));
  p.Text("TxtOK", p.Button("BtnOK", buttons)->gameObject());
  p.Text("TxtCancel", p.Button("BtnCancel", buttons)->gameObject());
  p.Object("ToggleGroup");
  return p.root;
}

inline engine::GameObject* OkTemplate() {
  PanelBuilder p("OkDialogPanel");
  p.Text("msg");
  p.Text("textOk", p.Button("btnOk")->gameObject());
  return p.root;
}

inline engine::GameObject* ProgressTemplate() {
  PanelBuilder p("ProgressPanel");
  auto* slider = Part(p.root, "SliderDownload")->AddComponent<engine::ui::Slider>();
  slider->set_value(0.7f);
  p.binding->aObjs.push_back({"SliderDownload", slider});
  p.Text("TextDownload");
  return p.root;
}

inline engine::GameObject* LaunchTemplate() {
  PanelBuilder p("LauncherPanel");
  engine::GameObject* canvas = p.Object("Canvas");
  canvas->AddComponent<engine::Canvas>();
  auto* raw = Part(canvas, "RawImage")->AddComponent<engine::ui::RawImage>();
  engine::ui::GetOrAddRectTransform(raw->gameObject())->set_sizeDelta(engine::Vector2(1600, 900));
  p.binding->aObjs.push_back({"RawImage", raw});
  engine::GameObject* cam = p.Object("LanuncherCamera");
  cam->AddComponent<engine::Camera>();
  p.Text("Version", canvas);
  p.Text("txtDescEnglish", canvas);
  p.Text("txtDescChinese", canvas);
  p.Object("LauncherPanelAni");
  return p.root;
}

inline engine::GameObject* BlackTemplate() { return PanelBuilder("BlackPanel").root; }

// The launcher UI root: a screen-space canvas with a scaler and a notch decoration "Hair".
inline engine::GameObject* MakeUIRoot() {
  auto* root = engine::ui::CreateUIObject("Canvas");
  root->AddComponent<engine::Canvas>();
  auto* scaler = root->AddComponent<engine::ui::CanvasScaler>();
  scaler->set_referenceResolution(engine::Vector2(1280, 720));
  Part(root, "Hair");
  return root;
}

inline void AddLauncherContent(testsupport::FixtureLoader& loader) {
  loader.texts["International/languageconfig/languageConfig.json"] = R"(["Chinese","TraditionalChinese"])";
  loader.texts["DynLoad/Launcher/LauncherMultiLanguage.json"] = kLauncherTexts;
  // Built afresh for every open, so each open makes a new panel object.
  loader.builders["Prefabs/ui/common/ConfirmPanel.prefab"] = ConfirmTemplate;
  loader.builders["Prefabs/ui/common/OkDialogPanel.prefab"] = OkTemplate;
  loader.builders["Prefabs/ui/Loading/ProgressPanel.prefab"] = ProgressTemplate;
  loader.builders["Prefabs/ui/start/LauncherPanel.prefab"] = LaunchTemplate;
  loader.builders["Prefabs/ui/start/start_new/BlackPanel.prefab"] = BlackTemplate;
}

}  // namespace paneltest
