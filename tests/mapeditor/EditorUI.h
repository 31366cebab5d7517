#pragma once
// Editor projects with the editor canvas: the start scene and the window templates written by the
// editor's document builders, started like the executable starts them.
#include <string>

#include "engine/ui/RectTransform.h"
#include "mapeditor/ui/EditorTemplates.h"
#include "mapeditor/ui/UIManager.h"
#include "tests/mapeditor/EditorScene.h"

namespace edtest {

class EditorUITest : public EditorSceneTest {
 protected:
  void SetUp() override {
    EditorSceneTest::SetUp();
    const fs::path assets = projectDir_ / "Assets";
    SaveDocument(templates::StartSceneDocument(), assets / "Scenes/start.scene");
    for (const auto& [name, build] : templates::WindowTemplates()) SaveDocument(templates::WindowDocument(name), TemplateFile(name));
    engine::AssetDatabase::Refresh();
  }
  fs::path TemplateFile(const std::string& name) const {
    return projectDir_ / (std::string(UIManager::UI_ROOT_PATH) + name + UIManager::UI_EXTENSION);
  }
  static void OpenUI(const std::string& name, engine::Vector3 pos = {}, std::any obj = {}) {
    UIEvent e(name, pos, std::move(obj));
    EventManager::I().Dispatch(Events::UI_OPEN, &e);
  }
  static void CloseUI(const std::string& name) {
    UIEvent e(name);
    EventManager::I().Dispatch(Events::UI_CLOSE, &e);
  }
  static void CloseAll() { EventManager::I().Dispatch(Events::UI_CLOSE_ALL); }
  // Live objects with that name anywhere (open or hidden).
  static int CountObjects(const std::string& name) {
    int n = 0;
    for (engine::Scene* s : engine::SceneManager::AllScenes())
      for (engine::GameObject* go : s->AllObjects()) n += go->name() == name && !go->IsDestroyed();
    return n;
  }
  static engine::Vector2 Anchored(engine::Component* c) {
    return dynamic_cast<engine::RectTransform*>(c->transform())->anchoredPosition();
  }
};

}  // namespace edtest
