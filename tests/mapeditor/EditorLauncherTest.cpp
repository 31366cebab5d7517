// Editor start-up: the launcher, scene loads by map, and the layers rebuilt after each load.
#include <gtest/gtest.h>

#include "engine/core/Layers.h"
#include "mapeditor/data/JsonUtils.h"
#include "tests/mapeditor/EditorScene.h"

namespace edtest {
namespace {

class EditorLauncherTest : public EditorSceneTest {
 protected:
  // Records every EDITOR_SCENE_LOADED with the grid's row count at that moment.
  void Watch() {
    // The layers listen before this one, so each has rebuilt for the loaded map by now.
    EventManager::I().AddListener(Events::EDITOR_SCENE_LOADED, [this](IEvent*) {
      const auto& map = DataManager::I().curSceneNodeFile();
      EXPECT_EQ(MapAreaManager::I().rows, MapGridManager::I().rows);
      EXPECT_TRUE(MapNodeManager::I().layerObject());
      EXPECT_EQ(MapNodeManager::I().nodes.size(), map && map->nodes ? map->nodes->size() : 0u);
      loads_.push_back(MapGridManager::I().rows);
      markerA_.push_back(engine::GameObject::Find("MarkerA") != nullptr);
    });
  }
  std::vector<int> loads_;
  std::vector<bool> markerA_;
};

TEST_F(EditorLauncherTest, StartsTheEditorAndLoadsEachMapsScene) {
  StartEditor();
  Launcher* launcher = engine::SceneManager::FindObjectOfType<Launcher>();
  EXPECT_TRUE(launcher->gameObject()->scene()->isPersistent());
  EXPECT_GE(engine::LayerMask::NameToLayer("Terrain"), 0);
  EXPECT_GE(engine::LayerMask::NameToLayer("build"), 0);
  EXPECT_EQ(MapGridManager::I().layer, engine::LayerMask::NameToLayer("Terrain"));
  Watch();

  DataManager::I().SetCurSceneNodeFile(Map(100, 1, "map_a", 10, 10));
  EXPECT_TRUE(launcher->async);
  EXPECT_TRUE(loads_.empty());  // completes on a later frame
  Tick(3);
  ASSERT_EQ(loads_, std::vector<int>({15}));  // the grid layer rebuilt before later listeners
  EXPECT_TRUE(markerA_[0]);
  EXPECT_FALSE(launcher->async);
  for (const char* n : {"Main Camera", "UICamera", "Adventure_Walkplane"}) EXPECT_TRUE(engine::GameObject::Find(n)) << n;

  // A second map replaces the first scene; the layers are rebuilt once.
  Open(Map(101, 2, "map_b", 20, 10));
  ASSERT_EQ(loads_, std::vector<int>({15, 15}));
  EXPECT_FALSE(markerA_[1]);
  EXPECT_TRUE(engine::GameObject::Find("MarkerB"));
  EXPECT_EQ(MapGridManager::I().cols, AdventureConst::GridCols(20));
  EXPECT_TRUE(engine::SceneManager::FindObjectOfType<Launcher>());  // kept across loads
  int layers = 0;
  for (engine::Scene* s : engine::SceneManager::AllScenes())
    for (engine::GameObject* go : s->AllObjects()) layers += go->name() == "GridLayer" && !go->IsDestroyed();
  EXPECT_EQ(layers, 1);

  // Reloading frees the previous cells' material copies.
  Tick();
  const size_t stored = engine::ObjectStore::Count();
  Open(Map(102, 2, "map_b", 20, 10));
  Tick();
  EXPECT_EQ(engine::ObjectStore::Count(), stored);
}

TEST_F(EditorLauncherTest, MapWhoseSceneCannotLoadLeavesThePreviousMapCurrent) {
  StartEditor();
  Watch();
  auto a = Map(100, 1, "map_a", 10, 10);
  Open(a);
  ASSERT_EQ(loads_.size(), 1u);
  const int cols = MapGridManager::I().cols;

  Open(Map(102, 3, "map_missing", 30, 30));
  EXPECT_EQ(DataManager::I().curSceneNodeFile(), a);
  ASSERT_TRUE(DataManager::I().scene());
  EXPECT_EQ(DataManager::I().scene()->tmplId, 1);
  EXPECT_EQ(loads_.size(), 1u);  // layers untouched
  EXPECT_EQ(MapGridManager::I().cols, cols);
  EXPECT_TRUE(EditorLog::Contains("cannot load the map's scene 'map_missing', the previous map stays current"));
  EXPECT_TRUE(engine::GameObject::Find("MarkerA"));

  // The same through the map file reader: refused, reported as such.
  auto missing = Map(103, 3, "map_missing", 10, 10);
  const fs::path file = temp_->path() / "missing.json";
  std::ofstream(file) << JsonUtils::ToJson(*missing);
  EXPECT_FALSE(DataManager::I().OpenMapFile(file.string()));
  EXPECT_EQ(DataManager::I().curSceneNodeFile(), a);
}

TEST_F(EditorLauncherTest, OnlyTheLatestOfOverlappingLoadsCompletes) {
  StartEditor();
  Watch();
  DataManager::I().SetCurSceneNodeFile(Map(100, 1, "map_a", 10, 10));
  DataManager::I().SetCurSceneNodeFile(Map(101, 2, "map_b", 20, 10));
  Tick(4);
  ASSERT_EQ(loads_.size(), 1u);
  EXPECT_TRUE(engine::GameObject::Find("MarkerB"));
  EXPECT_EQ(MapGridManager::I().cols, AdventureConst::GridCols(20));
}

TEST_F(EditorLauncherTest, DestroyedLauncherNoLongerLoads) {
  StartEditor();
  Watch();
  Launcher* launcher = engine::SceneManager::FindObjectOfType<Launcher>();
  DataManager::I().SetCurSceneNodeFile(Map(100, 1, "map_a", 10, 10));
  engine::Object::DestroyImmediate(launcher->gameObject());
  Tick(3);
  EXPECT_TRUE(loads_.empty());
  Open(Map(101, 2, "map_b", 20, 10));
  EXPECT_TRUE(loads_.empty());
}

}  // namespace
}  // namespace edtest
