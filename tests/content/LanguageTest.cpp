/*
 * Checks that one language choice drives three consumers: the stored preference, the text table
 * written into prefabs, and the sprite paths used by images. Inputs are prepared first, as a
 * packaged config file, a device language and fixture texts held by the loader, and only then are
 * the singletons touched, because they pick their state up from those inputs. GameLanguage decides
 * the language, while PrefabString and SpriteLanguageManager build their paths from it. A later
 * language change reaches sprite paths at once, but reaches texts only after the table is loaded
 * again.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "LanguageTestLoader.h"
#include "content/GameLanguage.h"
#include "content/GameLanguageLua.h"
#include "content/PrefabString.h"
#include "content/SpriteLanguageManager.h"
#include "content/LanguageComponents.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Image.h"
#include "engine/ui/UIObject.h"
#include "engine/storage/Application.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIObject.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/storage/Resources.h"
#include "foundation/Config.h"
#include "support/LuaTestSupport.h"
#include "lua/LuaState.h"
#include "support/EngineFixture.h"

using namespace Vorkelgame::Asset::Runtime;

namespace {

class LanguageTest : public testsupport::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // The loader is a component on its own game object, so the engine set up by the base fixture
    // has to exist first.
    loader = testsupport::FixtureLoader::Create();
  }
  // A packaged resource file below Resources/.
  void WriteResource(const std::string& name, const std::string& text) {
    // Resources hands out one object per name until it is destroyed: drop it so the new file is read.
    const std::string stem = std::filesystem::path(name).stem().string();
    // Resources are looked up by name without extension, so "config.json" is loaded and dropped as
    // "config".
    if (std::filesystem::exists(package_ / "Resources" / name))
      if (engine::Object* old = engine::Resources::Load(stem)) engine::Object::DestroyImmediate(old);
    auto dir = package_ / "Resources";
    std::filesystem::create_directories(dir);
    // The temporary stream is closed at the end of this statement, so the text is on disk before
    // anything asks for the resource.
    std::ofstream(dir / name) << text;
  }
  // Simulates a device. An empty area writes "{}", so the Area key is absent rather than empty;
  // area "cht" writes {"Area": "cht"}. Config is destroyed after the file is rewritten, so values
  // taken from an earlier file do not linger. Call it before the first GameLanguage::Instance() of
  // a test.
  void SetDevice(const std::string& area, const std::string& systemLanguage) {
    WriteResource("config.json", area.empty() ? "{}" : R"({"Area": ")" + area + R"("})");
    Vorkelgame::Config::Destroy();
    // Starts from the settings in force and changes one field, so the rest of the application
    // settings stay as the fixture left them.
    engine::Application::Settings s = engine::Application::Current();
    s.systemLanguage = systemLanguage;
    engine::Application::Configure(s);
  }
  testsupport::FixtureLoader* loader = nullptr;
};

}  // namespace

TEST_F(LanguageTest, ChoiceOrderIsStoredThenListedSystemLanguageThenAreaDefault) {
  struct Case {
    const char* what;
    std::string area, system, config, stored;
    std::string expectCurrent, expectDefault;
  };
  // In the second row Japanese is not in the list and the area is cht, so both results are
  // TraditionalChinese, although the list does not name that either. In the last row the stored
  // Korean becomes current without being listed, while the default still follows the listed system
  // language, English.
  const std::vector<Case> cases = {
      {"listed system language", "cht", "English", R"(["Chinese","English"])", "", "English", "English"},
      {"unlisted system language, area cht", "cht", "Japanese", R"(["Chinese","English"])", "",
       "TraditionalChinese", "TraditionalChinese"},
      {"unlisted system language, other area", "cn", "Japanese", R"(["Chinese","English"])", "", "Chinese",
       "Chinese"},
      {"simplified Chinese is named Chinese", "cht", "ChineseSimplified", R"(["English","Chinese"])", "", "Chinese",
       "Chinese"},
      {"traditional Chinese", "", "ChineseTraditional", R"(["TraditionalChinese"])", "", "TraditionalChinese",
       "TraditionalChinese"},
      {"stored choice wins over a listed system language", "cht", "English", R"(["Chinese","English"])", "Korean",
       "Korean", "English"},
  };
  for (const auto& c : cases) {
    // The choice is made while the instance is built, so the old instance must go and store,
    // device and list must be in place before Instance() is called below.
    GameLanguage::Destroy();
    engine::PlayerPrefs::DeleteAll();
    // An empty stored value means that no key is written at all, which is the state of a first
    // start.
    if (!c.stored.empty()) engine::PlayerPrefs::SetString("ValcorGameLanguage", c.stored);
    engine::PlayerPrefs::Save();
    SetDevice(c.area, c.system);
    loader->texts["International/languageconfig/languageConfig.json"] = c.config;
    GameLanguage& g = GameLanguage::Instance();
    EXPECT_EQ(g.CurrentLanguage(), c.expectCurrent) << c.what;
    EXPECT_EQ(g.DefaultLanguage(), c.expectDefault) << c.what;
    // The choice is in the store and was saved: it survives closing without another save.
    engine::PlayerPrefs::Close();
    EXPECT_EQ(engine::PlayerPrefs::GetString("ValcorGameLanguage"), c.expectCurrent) << c.what;
  }
  // Four of the six rows use area cht and two use system language English. The log is not cleared
  // between rows, so these totals change when a row is added.
  EXPECT_EQ(log_->Count("zh-Hans-----------------当前语言配置：cht"), 4) << log_->Dump();
  EXPECT_EQ(log_->Count("-----------------当前系统默认语言：English"), 2);
}

// No language list is given to the loader here. The stored English is then not taken over and the
// listed-language rule cannot apply, but the area still decides the default.
TEST_F(LanguageTest, MissingConfigurationLeavesTheLanguageEmptyAndTheStoreUnread) {
  engine::PlayerPrefs::SetString("ValcorGameLanguage", "English");
  SetDevice("cht", "English");
  GameLanguage& g = GameLanguage::Instance();
  EXPECT_EQ(g.CurrentLanguage(), "");
  EXPECT_EQ(g.DefaultLanguage(), "TraditionalChinese");
  // The empty language leaves its path segment empty, hence the double slash.
  EXPECT_EQ(PrefabString::FilePath(g.CurrentLanguage()), "International/prefabstring//prefabstring.json");
}

TEST_F(LanguageTest, WritingTheLanguageStoresItAtOnceAndTheDefaultStoresNothing) {
  SetDevice("", "English");
  loader->texts["International/languageconfig/languageConfig.json"] = R"(["English"])";
  GameLanguage& g = GameLanguage::Instance();
  // The default is written before the current language, so finding Japanese in the store shows
  // that only the second call reached it.
  g.SetDefaultLanguage("Korean");
  g.SetCurrentLanguage("Japanese");
  engine::PlayerPrefs::Close();  // unsaved changes would be dropped here
  EXPECT_EQ(engine::PlayerPrefs::GetString("ValcorGameLanguage"), "Japanese");
  EXPECT_EQ(g.DefaultLanguage(), "Korean");
  // The result stays zh-Hans although the current language is Japanese by now.
  EXPECT_EQ(GameLanguage::CurIOSLang(), "zh-Hans");

  lua::LuaState state;
  RegisterGameLanguageLua(state);
  // RunError gives an empty string when the script ran through. The script leaves lang and ios as
  // globals so that Eval can read them afterwards.
  ASSERT_EQ(luatest::RunError(state, R"(
    local G = require("Vorkelgame.Asset.Runtime.GameLanguage")
    lang = G.Instance.CurrentLanguage
    G.Instance.CurrentLanguage = "English"
    G.Instance.DefaultLanguage = "Chinese"
    ios = G.CurIOSLang()
  )"),
            "");
  // The script read the property before overwriting it, so this is the value set from C++.
  EXPECT_EQ(luatest::Eval(state, "lang"), "Japanese");
  EXPECT_EQ(luatest::Eval(state, "ios"), "zh-Hans");
  // Script writes go to the same instance that g refers to, and the current language is stored
  // just as it is from C++.
  EXPECT_EQ(g.CurrentLanguage(), "English");
  EXPECT_EQ(g.DefaultLanguage(), "Chinese");
  EXPECT_EQ(engine::PlayerPrefs::GetString("ValcorGameLanguage"), "English");
}

TEST_F(LanguageTest, SpritePathsDependOnTheSetAndTheLanguage) {
  SetDevice("", "English");
  loader->texts["International/languageconfig/languageConfig.json"] = R"(["Chinese","English"])";
  // The entry without "key" is skipped, so three entries give a set of two.
  WriteResource("imagestring.json", R"([{"key": "btn_start"}, {"key": "logo"}, {"nokey": 1}])");
  auto& m = SpriteLanguageManager::Instance();
  EXPECT_EQ(SpriteLanguageManager::map.size(), 2u);
  EXPECT_EQ(m.getSpriteLanguagePrefabPath("btn_start"), "International/image/English/exchange/btn_start_International.png");
  EXPECT_EQ(m.getSpriteLanguagePrefabPath("other"), "");
  // The manager was built while English was current. The empty results that follow show that it
  // asks for the language on each path request: for Chinese even a key of the set has no
  // replacement path.
  GameLanguage::Instance().SetCurrentLanguage("Chinese");
  EXPECT_EQ(m.getSpriteLanguagePrefabPath("btn_start"), "");
  EXPECT_EQ(m.getSpriteLanguagePrefabPath("logo"), "");
}

TEST_F(LanguageTest, MissingImagestringLeavesTheSpriteSetEmpty) {
  SetDevice("", "English");
  // Called for its effect on the static map; without imagestring.json it must still return.
  SpriteLanguageManager::Instance();
  EXPECT_TRUE(SpriteLanguageManager::map.empty());
}

namespace {

// A panel template: root "Panel" with a label, a child "Title" with a label, and "Body/Line" with one.
engine::GameObject* MakeLabelledTemplate() {
  auto* root = engine::ui::CreateUIObject("Panel");
  root->AddComponent<engine::ui::Text>()->set_text("root");
  auto* title = engine::ui::CreateUIObject("Title", root->transform());
  title->AddComponent<engine::ui::Text>()->set_text("title");
  auto* body = engine::ui::CreateUIObject("Body", root->transform());
  auto* line = engine::ui::CreateUIObject("Line", body->transform());
  line->AddComponent<engine::ui::Text>()->set_text("line");
  // This child exists but has no Text, so the table row naming it finds an object it cannot write
  // to.
  engine::ui::CreateUIObject("NoLabel", root->transform());
  return root;
}

// Reads a label by its path relative to the root, so "Title" and not "Panel/Title"; an empty path
// means the root itself. A path that finds nothing gives "(missing)". An object that is found must
// carry a Text.
std::string Label(engine::GameObject* root, const std::string& path) {
  engine::Transform* t = path.empty() ? root->transform() : root->transform()->Find(path);
  return t ? t->gameObject()->GetComponent<engine::ui::Text>()->textUtf8() : "(missing)";
}

}  // namespace

TEST_F(LanguageTest, TextsOfTheCurrentLanguageAreWrittenIntoHandedOutObjects) {
  SetDevice("", "English");
  loader->texts["International/languageconfig/languageConfig.json"] = R"(["Chinese","English"])";
  // Keys have the form asset path, "$", child path. Nothing after "$" means the root, and a row
  // without "$" is dropped. Of the seven rows, five go to Panel.prefab and one to Other.prefab.
  // Rows whose child or label is missing stay in the table and are skipped only when texts are
  // written.
  loader->texts["International/prefabstring/English/prefabstring.json"] = R"([
    {"key": "Assets/Prefabs/ui/Panel.prefab$Title", "value": "Hello"},
    {"key": "Assets/Prefabs/ui/Panel.prefab$Body/Line", "value": "World"},
    {"key": "Assets/Prefabs/ui/Panel.prefab$", "value": "Root text"},
    {"key": "Assets/Prefabs/ui/Panel.prefab$Missing/Child", "value": "skipped"},
    {"key": "Assets/Prefabs/ui/Panel.prefab$NoLabel", "value": "skipped"},
    {"key": "Assets/Prefabs/ui/Panel.prefab", "value": "no separator: skipped"},
    {"key": "Assets/Prefabs/ui/Other.prefab$Title", "value": "other object"}
  ])";
  loader->texts["International/prefabstring/Chinese/prefabstring.json"] = R"([
    {"key": "Assets/Prefabs/ui/Panel.prefab$Title", "value": "你好"}
  ])";
  // The loader puts "Assets/" in front of this path before asking for texts, which is how it meets
  // the keys above.
  loader->AddTemplate("Prefabs/ui/Panel.prefab", MakeLabelledTemplate());

  auto& ps = PrefabString::Instance();
  ps.Init();
  ASSERT_EQ(ps.Map().size(), 2u);
  EXPECT_EQ(ps.Map().at("Assets/Prefabs/ui/Panel.prefab").size(), 5u);
  // Rows keep their file order, and "key" now holds just the child path.
  EXPECT_EQ(ps.Map().at("Assets/Prefabs/ui/Panel.prefab")[1]["key"], "Body/Line");

  auto* copy = dynamic_cast<engine::GameObject*>(
      loader->LoadAssetSync("Prefabs/ui/Panel.prefab", Vorkelgame::AssetType::Any(), true, true));
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(Label(copy, ""), "Root text");
  EXPECT_EQ(Label(copy, "Title"), "Hello");
  EXPECT_EQ(Label(copy, "Body/Line"), "World");

  // A new language changes nothing by itself; reloading the table applies to later hand-outs.
  GameLanguage::Instance().SetCurrentLanguage("Chinese");
  EXPECT_EQ(Label(copy, "Title"), "Hello");
  ps.Init();
  // The fixture writes texts into the shared template before copying it, so the template still
  // carries the English texts from the first load. The Chinese table has a row for Title alone,
  // which is why only Title is compared.
  auto* second = dynamic_cast<engine::GameObject*>(
      loader->LoadAssetSync("Prefabs/ui/Panel.prefab", Vorkelgame::AssetType::Any(), true, true));
  EXPECT_EQ(Label(second, "Title"), "你好");

  // Objects that are not scene objects, and paths without texts, are left alone.
  engine::TextAsset plain("x");
  // These two calls have no result to compare: they pass by returning normally.
  ps.LoadStaticText("Assets/Prefabs/ui/Panel.prefab", static_cast<engine::Object*>(&plain));
  ps.LoadStaticText("Assets/Prefabs/ui/Panel.prefab", static_cast<engine::Object*>(nullptr));
}

TEST_F(LanguageTest, MissingTextFileLeavesTheTableEmpty) {
  SetDevice("", "English");
  loader->texts["International/languageconfig/languageConfig.json"] = R"(["English"])";
  auto& ps = PrefabString::Instance();
  ps.Init();
  EXPECT_TRUE(ps.Map().empty());
  auto* root = MakeLabelledTemplate();
  ps.LoadStaticText("Assets/Prefabs/ui/Panel.prefab", root);
  // With an empty table the label keeps the text it was built with.
  EXPECT_EQ(Label(root, "Title"), "title");
  // The loader records a path before looking it up, so the request for the missing file is visible
  // here.
  EXPECT_EQ(loader->loads.back(), "International/prefabstring/English/prefabstring.json");
}

TEST_F(LanguageTest, ImagesTakeTheirLanguagesSpriteWhenCreated) {
  using Vorkelgame::Asset::Runtime::imageLanguageChange;
  SetDevice("", "English");
  loader->texts["International/languageconfig/languageConfig.json"] = R"(["Chinese","English"])";
  WriteResource("imagestring.json", R"([{"key": "btn_start"}, {"key": "logo"}])");
  auto* tex = engine::ObjectStore::New<engine::Texture2D>(4, 4);
  // The sprite's name matters, because the component uses it as the key into the sprite set.
  auto makeSprite = [&](const std::string& name) {
    engine::Sprite::Data d;
    d.rect = engine::Rect(0, 0, 4, 4);
    auto* sp = engine::ObjectStore::New<engine::Sprite>(tex, d);
    sp->set_name(name);
    return sp;
  };
  engine::Sprite* english = makeSprite("btn_start_International");
  loader->objects["International/image/English/exchange/btn_start_International.png"] = english;
  // btn_start is in the set and has an English sprite, so it is replaced. other is not in the set,
  // so nothing is loaded and nothing logged. logo is in the set but the loader has no sprite at
  // its path, so the image keeps its sprite and one error is logged.
  struct Case {
    const char* sprite;
    bool replaced;
    int errors;
  } cases[] = {{"btn_start", true, 0}, {"other", false, 0}, {"logo", false, 1}};
  for (const auto& c : cases) {
    log_->Clear();
    engine::GameObject* go = engine::ui::CreateUIObject("img");
    auto* image = go->AddComponent<engine::ui::Image>();
    engine::Sprite* original = makeSprite(c.sprite);
    // The sprite has to be set before the component is added, since the replacement happens during
    // AddComponent.
    image->set_sprite(original);
    go->AddComponent<imageLanguageChange>();
    EXPECT_EQ(image->sprite() == english, c.replaced) << c.sprite;
    EXPECT_EQ(log_->Count("error ====  International/image/English/exchange/"), c.errors) << c.sprite;
  }
  // An object without an image, or an image without a sprite, is left alone.
  engine::GameObject::Create("plain")->AddComponent<imageLanguageChange>();
  // The log was last cleared before the logo case, so the single error is logo's and the plain
  // object added none.
  EXPECT_EQ(log_->Count("error ===="), 1);
}
