/*
 * Writes tables, prefabs and scenes into the test's own project folder and then runs the real
 * editor over them. SetUp only prepares files; a test or derived fixture calls StartEditor to load
 * the start scene, whose launcher brings the editor up, then builds a map with Map and passes it
 * to Open. The map, node, area, resource and UI managers are singletons shared between tests, so
 * ResetScene drops them before and after each one. Table rows refer to one another by id and to
 * the written files by path, so they have to be changed together.
 */
#pragma once
// Editor projects with scenes: the cell template, a start scene holding the launcher and map
// scenes with the editor's cameras and walk plane, all written by the engine's document writer.
#include <filesystem>
#include <string>
#include <vector>

#include "engine/content/AsyncOperation.h"
#include "engine/content/EditorAssets.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Prefab.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Text.h"
#include "mapeditor/scene/Launcher.h"
#include "mapeditor/scene/MapAreaManager.h"
#include "mapeditor/scene/MapNodeManager.h"
#include "mapeditor/scene/MapGridManager.h"
#include "mapeditor/scene/ResourceManager.h"
#include "mapeditor/ui/UIManager.h"
#include "tests/mapeditor/EditorProject.h"

namespace edtest {

// A failed save is a fatal gtest failure, but ASSERT_TRUE returns only from this helper, so the
// caller's next statements still run.
inline void SaveDocument(const nlohmann::json& doc, const fs::path& file) {
  fs::create_directories(file.parent_path());
  ASSERT_TRUE(engine::PrefabFormat::Save(doc, file.string()));
}

class EditorSceneTest : public EditorTest {
 protected:
  void SetUp() override {
    // Must come first: it creates projectDir_ and project_, which the lines below write through.
    EditorTest::SetUp();
    ResetScene();
    const fs::path assets = projectDir_ / "Assets";
    // Scene rows: id, width, height, scene name.
    project_->Table("tpl_scene_config", {"tmplId", "width", "height", "resourceId", "name"},
                    {{"k1", {"1", "10", "10", "\"map_a\"", "\"a\""}},
                     {"k2", {"2", "20", "10", "\"map_b\"", "\"b\""}},
                     {"k3", {"3", "10", "10", "\"map_missing\"", "\"c\""}}});
    // Shape 1 has no offset list and covers its base cell alone; shape 2 adds one part a column
    // further on.
    project_->Table("tpl_adventure_cell", {"tmplId", "name", "centerX", "centerZ", "offsetList"},
                    {{"k1", {"1", "\"one\"", "0", "0", ""}},
                     {"k2", {"2", "\"pair\"", "0", "0", "{ { index = 1, offsetX = 1, offsetZ = 0 } }"}}});
    project_->Table("tpl_adventure_trigger", {"tmplId", "name", "onlyClient"}, {{"k5", {"5", "\"enter\"", "true"}}});
    project_->Table("ModelResource", {"type", "path", "name"}, {{"k306", {"1", "\"Models/fort.prefab\"", "\"fort\""}}});
    // Appearance 306 leads to row k306 and so to Models/fort.prefab, written below. Appearance 999
    // has no model row, which gives tests an object whose model is missing.
    project_->Table("tpl_adventure_barracks", {"tmplId", "name", "appearance", "score"},
                    {{"k30", {"30", "\"Camp\"", "306", "1"}}, {"k31", {"31", "\"Lost\"", "999", "1"}}});
    project_->Table("tpl_adventure_creature", {"tmplId", "name", "wroldmapviewId", "attacked"}, {{"k20", {"20", "\"wolf\"", "0", ""}}});
    WriteCellTemplate();
    WriteNodeTemplate();
    {
      engine::GameObject* model = engine::GameObject::Create("fort");
      SaveDocument(engine::PrefabFormat::WritePrefab(model), assets / "Models/fort.prefab");
      engine::Object::DestroyImmediate(model);
    }
    WriteMapScene("Assets/Scenes/map_a.scene", "A");
    WriteMapScene("Assets/Scenes/map_b.scene", "B");
    {
      engine::Scene* s = engine::SceneManager::CreateScene("start-writer");
      engine::GameObject* go = engine::GameObject::Create("Launcher", s);
      go->SetActive(false);  // written without waking it
      go->AddComponent<Launcher>();
      nlohmann::json doc = engine::PrefabFormat::WriteScene(s);
      // The launcher was saved inactive, so the flag is turned on in the document itself;
      // otherwise loading the scene would not wake it.
      doc["roots"][0]["active"] = true;
      SaveDocument(doc, assets / "Scenes/start.scene");
      engine::SceneManager::UnloadScene(s);
    }
    // Comes after the last file is written, so that the asset database takes in all of them.
    engine::AssetDatabase::Refresh();
  }
  void TearDown() override {
    // The scene managers go before the base class releases the data and event managers and
    // restores the application settings.
    ResetScene();
    EditorTest::TearDown();
  }
  void ResetScene() {
    MapNodeManager::Release();
    MapAreaManager::Release();
    MapGridManager::Release();
    ResourceManager::Release();
    UIManager::Release();
    engine::AssetDatabase::Refresh();
    // This static value outlives the managers, so an offset left by one map would otherwise shift
    // the next test's.
    AdventureConst::MapOffset = {};
  }

  void WriteCellTemplate() {
    engine::GameObject* go = engine::GameObject::Create("Adventure_plane666");
    go->AddComponent<engine::MeshFilter>();
    go->AddComponent<engine::MeshRenderer>();
    for (const char* n : {"Site", "Value"}) {
      engine::GameObject* c = engine::GameObject::Create(n);
      c->transform()->SetParent(go->transform(), false);
      c->AddComponent<engine::ui::Text>();
    }
    // The path constant is joined to the project folder, not to Assets, and is the manager's own,
    // so the template lands where it is looked up.
    SaveDocument(engine::PrefabFormat::WritePrefab(go), projectDir_ / ResourceManager::kGridTemplatePath);
    engine::Object::DestroyImmediate(go);
  }
  void WriteNodeTemplate() {
    engine::GameObject* go = engine::GameObject::Create("AdventureMapNode");
    // Inactive while MapNode is added, so that the component does not wake in the writer; the
    // document is switched to active before saving.
    go->SetActive(false);
    go->AddComponent<MapNode>();
    // Only Arrow and Flag are in the template. The Shape, Closed and Object children that the node
    // tests look for are not written here.
    for (const char* n : {"Arrow", "Flag"}) engine::GameObject::Create(n)->transform()->SetParent(go->transform(), false);
    nlohmann::json doc = engine::PrefabFormat::WritePrefab(go);
    doc["root"]["active"] = true;
    SaveDocument(doc, projectDir_ / MapNodeManager::kNodeTemplatePath);
    engine::Object::DestroyImmediate(go);
  }
  void WriteMapScene(const std::string& relative, const std::string& tag) {
    engine::Scene* s = engine::SceneManager::CreateScene("writer");
    // The game view looks down at 45 degrees at the map's centre.
    engine::GameObject* main = engine::GameObject::Create("Main Camera", s);
    main->AddComponent<engine::Camera>();
    main->transform()->set_position(engine::Vector3(0, 10, -10));
    // From height 10 and z -10, a 45 degree view drops 10 while moving 10 forward, so it meets the
    // ground at the origin.
    main->transform()->set_eulerAngles(engine::Vector3(45, 0, 0));
    engine::GameObject::Create("UICamera", s)->AddComponent<engine::Camera>();
    engine::GameObject::Create("Adventure_Walkplane", s);
    // The tag gives each map scene an object of its own name, MarkerA or MarkerB, by which a test
    // can tell which one is loaded.
    engine::GameObject::Create("Marker" + tag, s);
    SaveDocument(engine::PrefabFormat::WriteScene(s), projectDir_ / relative);
    engine::SceneManager::UnloadScene(s);
  }

  // Loads the start scene (the launcher wakes and starts the editor).
  void StartEditor() {
    auto op = engine::EditorSceneManager::LoadSceneAsyncInPlayMode("start", engine::LoadSceneMode::Single);
    ASSERT_TRUE(op);
    // The load completes over several frames, so frames are run until the operation reports done;
    // only then can the launcher be found.
    ASSERT_TRUE(TickUntil([&] { return op->isDone(); }));
    ASSERT_TRUE(engine::SceneManager::FindObjectOfType<Launcher>());
  }
  // Nothing is checked against tpl_scene_config here: the caller passes a scene id, name and size
  // that agree with a row, such as 1, "map_a", 10, 10.
  static std::shared_ptr<tpl_adventure_point> Map(int tmplId, int sceneId, const std::string& scene, int width, int height) {
    auto m = std::make_shared<tpl_adventure_point>();
    m->tmplId = tmplId;
    m->sceneConfigId = sceneId;
    m->sceneName = scene;
    m->width = width;
    m->height = height;
    m->fileName = std::to_string(tmplId) + "-map";
    return m;
  }
  // Makes the map current and runs frames until its scene loaded (or a few frames passed).
  void Open(std::shared_ptr<tpl_adventure_point> m, int frames = 4) {
    // Setting the current map starts the load, and the frames after it let it finish. The number
    // of frames is fixed, so a slower load needs a larger count from the caller.
    DataManager::I().SetCurSceneNodeFile(std::move(m));
    Tick(frames);
  }
};

}  // namespace edtest
