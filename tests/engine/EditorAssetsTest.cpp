// The host editor's project view: scenes by name, prefabs by project path.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/content/EditorAssets.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Prefab.h"
#include "engine/storage/Application.h"
#include "support/EngineFixture.h"

namespace {

namespace fs = std::filesystem;
using namespace engine;

// Gives each test an empty project under the fixture's temporary directory. The application
// settings are global, so they are saved first and put back before the base fixture is torn down.
class EditorAssetsTest : public testsupport::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    saved_ = Application::Current();
    project_ = temp_->path() / "proj";
    fs::create_directories(project_ / "Assets");
    Application::ConfigureEditorProject(project_.string());
    AssetDatabase::Refresh();
  }
  void TearDown() override {
    AssetDatabase::Refresh();
    Application::Configure(saved_);
    EngineTest::TearDown();
  }
  // Creates missing folders, which WriteScene doesn't do; its callers make them first.
  void Write(const std::string& relative, const std::string& text) {
    const fs::path p = project_ / relative;
    fs::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary) << text;
  }
  // A scene document written by the engine's writer: roots named as given.
  void WriteScene(const std::string& relative, const std::vector<std::string>& roots) {
    // The roots are built in a throwaway scene that is unloaded after saving. Left loaded, they
    // would be found by GameObject::Find and the load checks would pass without any load.
    Scene* s = SceneManager::CreateScene("tmp");
    for (const auto& n : roots) GameObject::Create(n, s);
    ASSERT_TRUE(PrefabFormat::Save(PrefabFormat::WriteScene(s), (project_ / relative).string()));
    SceneManager::UnloadScene(s);
  }

  Application::Settings saved_;
  fs::path project_;
};

TEST_F(EditorAssetsTest, SceneByNameCompletesOnALaterFrame) {
  // Folder b is created and filled before a, so the result below follows the order of the paths,
  // not the order of creation.
  fs::create_directories(project_ / "Assets/Maps/b");
  fs::create_directories(project_ / "Assets/Maps/a");
  WriteScene("Assets/Maps/b/forest.scene", {"Main Camera", "Adventure_Walkplane"});
  WriteScene("Assets/Maps/a/forest.scene", {"First"});
  EXPECT_EQ(EditorSceneManager::FindScenePath("forest"), "Assets/Maps/a/forest.scene");
  // The whole file name must match; a prefix finds nothing and gives an empty path.
  EXPECT_EQ(EditorSceneManager::FindScenePath("fore"), "");

  WriteScene("Assets/start.scene", {"Start"});
  // Loads a scene first so that the Single load further down has something to replace.
  auto first = EditorSceneManager::LoadSceneAsyncInPlayMode("start", LoadSceneMode::Single);
  ASSERT_TRUE(first);
  Tick(2);
  ASSERT_TRUE(first->isDone());
  ASSERT_TRUE(GameObject::Find("Start"));

  auto op = EditorSceneManager::LoadSceneAsyncInPlayMode("forest", LoadSceneMode::Single);
  ASSERT_TRUE(op);
  // Asking for the load changes nothing yet: the old scene stays until later frames, so callers
  // must not look for the new objects right away.
  EXPECT_FALSE(op->isDone());
  EXPECT_TRUE(GameObject::Find("Start"));
  Tick(2);
  EXPECT_TRUE(op->isDone());
  EXPECT_TRUE(GameObject::Find("First"));
  EXPECT_FALSE(GameObject::Find("Start"));  // single mode replaced it
  ASSERT_TRUE(SceneManager::GetActiveScene());
  EXPECT_EQ(SceneManager::GetActiveScene()->name(), "forest");
  EXPECT_EQ(SceneManager::GetActiveScene()->path(), "Assets/Maps/a/forest.scene");
}

// The four names cover a file that doesn't exist, JSON that isn't a valid scene, text that isn't
// JSON, and an empty name. All give a null operation straight from the call, with no Tick, so a
// caller has to test the result before using it.
TEST_F(EditorAssetsTest, UnknownOrInvalidSceneIsRefusedAtOnce) {
  Write("Assets/broken.scene", "{\"format\": 1, \"roots\": [ {\"layer\": 99} ]}");
  Write("Assets/text.scene", "not json");
  for (const char* name : {"missing", "broken", "text", ""}) {
    SCOPED_TRACE(name);
    EXPECT_FALSE(EditorSceneManager::LoadSceneAsyncInPlayMode(name, LoadSceneMode::Single));
  }
  EXPECT_TRUE(log_->Contains("Scene 'missing' couldn't be loaded"));
  EXPECT_TRUE(log_->Contains("Scene 'broken' couldn't be loaded: invalid scene document"));
}

TEST_F(EditorAssetsTest, PrefabByProjectPath) {
  GameObject* go = GameObject::Create("Cell");
  // The child lets the instantiated copy show that the hierarchy came through the file too.
  GameObject::Create("Site")->transform()->SetParent(go->transform(), false);
  fs::create_directories(project_ / "Assets/Tools/Prefabs");
  ASSERT_TRUE(PrefabFormat::Save(PrefabFormat::WritePrefab(go), (project_ / "Assets/Tools/Prefabs/cell.prefab").string()));
  Write("Assets/bad.prefab", "{\"format\": 2}");

  Prefab* p = AssetDatabase::LoadPrefabAtPath("Assets/Tools/Prefabs/cell.prefab");
  ASSERT_TRUE(p);
  EXPECT_EQ(AssetDatabase::LoadPrefabAtPath("Assets/Tools/Prefabs/cell.prefab"), p);  // read once
  GameObject* copy = p->Instantiate();
  ASSERT_TRUE(copy);
  EXPECT_EQ(copy->transform()->childCount(), 1);

  // Cleared so the counts below belong to these two loads: a missing prefab is a quiet null, a
  // malformed one also logs an error.
  log_->Clear();
  EXPECT_FALSE(AssetDatabase::LoadPrefabAtPath("Assets/none.prefab"));
  EXPECT_EQ(log_->Count(LogType::Error), 0);
  EXPECT_FALSE(AssetDatabase::LoadPrefabAtPath("Assets/bad.prefab"));
  EXPECT_GT(log_->Count(LogType::Error), 0);
  // A project path starts with "Assets/" and has no ".." and no empty part. The spelling with the
  // doubled slash would open the very same file on most systems, yet it is refused, so one prefab
  // can't be reached under several paths.
  for (const char* path : {"Assets/../proj/Assets/Tools/Prefabs/cell.prefab", "Tools/Prefabs/cell.prefab",
                           "/Assets/Tools/Prefabs/cell.prefab", "Assets//Tools/Prefabs/cell.prefab"}) {
    SCOPED_TRACE(path);
    EXPECT_EQ(AssetDatabase::FileOfProjectPath(path), "");
    EXPECT_FALSE(AssetDatabase::LoadPrefabAtPath(path));
  }
}

}  // namespace
