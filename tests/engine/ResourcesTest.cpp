/*
 * Writes files into a Resources folder inside the test package and loads them back by name as
 * texts and prefabs. A name is a path relative to that folder without its extension, and several
 * files may share one, so the tests pin down which wins. A loaded object is handed out again until
 * it is destroyed or the player is reset, so a changed file shows up only after one of these.
 * Names that would lead outside the folder yield null and a logged error.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/core/Player.h"
#include "engine/scene/Scene.h"
#include "engine/storage/Resources.h"
#include "support/EngineFixture.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

class ResourcesTest : public testsupport::EngineTest {
 protected:
  void Put(const std::string& rel, const std::string& text) {
    const fs::path p = package_ / "Resources" / rel;
    fs::create_directories(p.parent_path());
    // Binary mode keeps byte order marks and zero bytes as given. The temporary stream closes at
    // the end of the statement, so the file is complete before a load.
    std::ofstream(p, std::ios::binary) << text;
  }
};

TEST_F(ResourcesTest, TextResourcesByNameWithoutExtension) {
  Put("config.json", "\xEF\xBB\xBF{\"a\":1}");
  Put("notes.txt", "hello");
  Put("UI/blob.bytes", std::string("a\0b", 3));
  EXPECT_EQ(Resources::Root(), (package_ / "Resources").string());

  TextAsset* config = Resources::LoadText("config");
  ASSERT_NE(config, nullptr);
  EXPECT_EQ(config->name(), "config");
  // The three-byte UTF-8 mark written in front of the JSON is not part of the text.
  EXPECT_EQ(config->text(), "{\"a\":1}");
  EXPECT_EQ(Resources::Load<TextAsset>("notes")->text(), "hello");
  TextAsset* blob = Resources::LoadText("UI/blob");
  ASSERT_NE(blob, nullptr);
  EXPECT_EQ(blob->bytes(), std::string("a\0b", 3));
  EXPECT_EQ(blob->name(), "blob");
  EXPECT_EQ(Resources::LoadText("missing"), nullptr);
  EXPECT_EQ(Resources::LoadText("config.json"), nullptr);  // names carry no extension
  EXPECT_EQ(log_->Count(LogType::Error), 0) << log_->Dump();
}

TEST_F(ResourcesTest, JsonWinsOverTxtAndBytes) {
  Put("config.bytes", "bytes");
  Put("config.txt", "txt");
  EXPECT_EQ(Resources::LoadText("config")->text(), "txt");
  // Without the reset, the text already loaded as "config" would be returned again and the new
  // file would go unnoticed.
  Player::Reset();
  Put("config.json", "json");
  EXPECT_EQ(Resources::LoadText("config")->text(), "json");
}

TEST_F(ResourcesTest, SameObjectUntilDestroyed) {
  Put("config.json", "one");
  TextAsset* a = Resources::LoadText("config");
  EXPECT_EQ(Resources::LoadText("config"), a);
  EXPECT_EQ(Resources::Load("config"), a);
  Ref<TextAsset> ref(a);
  Object::DestroyImmediate(a);
  EXPECT_FALSE(ref);
  Put("config.json", "two");
  TextAsset* b = Resources::LoadText("config");
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(b->text(), "two");
}

TEST_F(ResourcesTest, PrefabResources) {
  Put("Sphere.prefab", R"({"format":1,"root":{"name":"Sphere","layer":3}})");
  Put("Sphere.txt", "not this");
  Prefab* p = Resources::LoadPrefab("Sphere");
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p->name(), "Sphere");
  EXPECT_EQ(Resources::Load("Sphere"), p);  // a prefab comes before a text of the same name
  EXPECT_EQ(Resources::Load<Prefab>("Sphere"), p);
  // The two types are kept apart under one name: asking for text still finds the .txt after the
  // prefab has been loaded.
  EXPECT_EQ(Resources::LoadText("Sphere")->text(), "not this");
  GameObject* go = p->Instantiate();
  EXPECT_EQ(go->layer(), 3);

  Put("Broken.prefab", "{");
  EXPECT_EQ(Resources::LoadPrefab("Broken"), nullptr);
  EXPECT_EQ(log_->Count(LogType::Error, "Prefab Broken"), 1) << log_->Dump();
}

TEST_F(ResourcesTest, NamesNeverLeaveTheFolder) {
  // These two files exist, so a null result for their names comes from the refusal and not from a
  // failed lookup.
  std::ofstream(package_ / "secret.json") << "{}";
  std::ofstream(temp_->path() / "outside.json") << "{}";
  const std::string abs = (temp_->path() / "outside").string();
  for (const std::string& name : {std::string("../secret"), std::string("UI/../../secret"), std::string("..\\secret"),
                                  abs, std::string("/etc/passwd"), std::string("C:/x"), std::string(""),
                                  std::string("a\0b", 3)}) {
    EXPECT_EQ(Resources::Load(name), nullptr) << name;
    EXPECT_FALSE(Resources::IsSafeName(name)) << name;
  }
  // One error for each of the eight Load calls; IsSafeName answers without logging.
  EXPECT_EQ(log_->Count(LogType::Error, "refused resource name"), 8);
  // A "." segment is accepted, and two dots inside a longer segment are not a step upwards.
  EXPECT_TRUE(Resources::IsSafeName("UI/./Icons/a..b"));
}

}  // namespace
