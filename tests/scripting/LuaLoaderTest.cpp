/*
 * Packs small Lua sources into bundles, opens the bundle registry on them and reads them back
 * through LuaLoader, directly and from a running Lua state. A script name is completed with
 * ".lua", then mapped to an asset path and to the bundle of its folder. Content must be installed
 * before a loader reads. Tests that do not choose a device pack only the Lua64 tree, so they
 * depend on the fixture's settings selecting it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/LuaTestSupport.h"
#include "content/AssetBundleManager.h"
#include "engine/content/AssetBundle.h"
#include "engine/core/Object.h"
#include "engine/storage/Application.h"
#include "scripting/LuaLoader.h"
#include "lua/LuaState.h"
#include "support/BundleBuilder.h"
#include "support/EngineFixture.h"

using namespace Vorkelgame;

namespace {

// Linux64 is here to show that 64 bits alone do not select the Lua64 tree: only 64-bit Android
// does, and the other two read from Lua.
enum class Device { Android32, Android64, Linux64 };

class LuaLoaderTest : public testsupport::EngineTest {
 protected:
  // Changes only platform and bitness in a copy of the current settings, so the fixture's other
  // settings stay in force.
  void UseDevice(Device d) {
    engine::Application::Settings s = engine::Application::Current();
    s.platform = d == Device::Linux64 ? engine::RuntimePlatform::LinuxPlayer : engine::RuntimePlatform::Android;
    s.is64Bit = d != Device::Android32;
    engine::Application::Configure(s);
  }
  // Packs the content as downloaded bundles and opens the registry.
  void Install(testsupport::BundleBuilder& b) {
    // The bundles must be on disk before `Init`, which has to come up with a manifest for them.
    b.Pack(persistent_);
    AssetBundleManager::Instance().Init();
    ASSERT_NE(AssetBundleManager::Instance().Manifest(), nullptr);
  }
  // Looks at the bundles loaded in the whole process, so a bundle opened twice would be counted
  // twice.
  static int LoadedBundlesNamed(const std::string& name) {
    int n = 0;
    for (engine::AssetBundle* b : engine::AssetBundle::GetAllLoadedAssetBundles()) n += b->bundleName() == name;
    return n;
  }
};

struct NameCase {
  const char* name;  // as the script state asks for it
  const char* asset32;
  const char* bundle32;
  const char* asset64;
  const char* bundle64;
};

// The asset path keeps the case of the name, while the bundle name is the folder in lower case:
// "UI/Login/LoginPanel" is found in "lua/ui/login.gamepak.bytes". A name without a folder falls
// into the tree's root bundle. The dot in "net.v2" belongs to the folder and must not be taken for
// an extension.
const NameCase kNames[] = {
    {"ValcorStart", "Lua/ValcorStart.lua.bytes", "lua.gamepak.bytes", "Lua64/ValcorStart.lua.bytes",
     "lua64.gamepak.bytes"},
    {"ValcorStart.lua", "Lua/ValcorStart.lua.bytes", "lua.gamepak.bytes", "Lua64/ValcorStart.lua.bytes",
     "lua64.gamepak.bytes"},
    {"ui/main.lua", "Lua/ui/main.lua.bytes", "lua/ui.gamepak.bytes", "Lua64/ui/main.lua.bytes",
     "lua64/ui.gamepak.bytes"},
    {"UI/Login/LoginPanel", "Lua/UI/Login/LoginPanel.lua.bytes", "lua/ui/login.gamepak.bytes",
     "Lua64/UI/Login/LoginPanel.lua.bytes", "lua64/ui/login.gamepak.bytes"},
    {"net.v2/proto", "Lua/net.v2/proto.lua.bytes", "lua/net.v2.gamepak.bytes", "Lua64/net.v2/proto.lua.bytes",
     "lua64/net.v2.gamepak.bytes"},
};

// The name ReadFile hands on to ReadZipFile.
std::string Completed(const std::string& name) {
  // The length is tested first because `size() - 4` would wrap around for a shorter name and make
  // `compare` throw. "ui/main.lua" stays as it is, "ValcorStart" becomes "ValcorStart.lua".
  return name.size() >= 4 && name.compare(name.size() - 4, 4, ".lua") == 0 ? name : name + ".lua";
}

TEST_F(LuaLoaderTest, NamesMapToAssetsAndBundlesPerDevice) {
  testsupport::BundleBuilder b(temp_->path() / "content");
  for (const NameCase& c : kNames) {
    // Each source contains its own asset path, so the text read back tells which asset was opened.
    // The first two rows name the same assets, which are therefore added twice with equal content.
    b.Asset(c.asset32, std::string("-- ") + c.asset32);
    b.Asset(c.asset64, std::string("-- ") + c.asset64);
  }
  Install(b);

  for (Device d : {Device::Android32, Device::Android64, Device::Linux64}) {
    UseDevice(d);
    const bool lua64 = d == Device::Android64;
    LuaLoader loader;
    for (const NameCase& c : kNames) {
      SCOPED_TRACE(std::string(c.name) + (lua64 ? " 64" : " 32"));
      const std::string file = Completed(c.name);
      // The static mappings take the completed name, whereas `ReadFile` gets the raw one and
      // completes it itself.
      EXPECT_EQ(LuaLoader::AssetPathOf(file), lua64 ? c.asset64 : c.asset32);
      EXPECT_EQ(LuaLoader::BundleNameOf(file), lua64 ? c.bundle64 : c.bundle32);
      EXPECT_EQ(loader.ReadFile(c.name).value_or("<none>"), std::string("-- ") + (lua64 ? c.asset64 : c.asset32));
    }
  }
  EXPECT_EQ(log_->Count(engine::LogType::Error), 0) << log_->Dump();
}

TEST_F(LuaLoaderTest, SourcesOfOneFolderShareOneBundleOpenedOnce) {
  testsupport::BundleBuilder b(temp_->path() / "content");
  b.Asset("Lua64/ui/a.lua.bytes", "A").Asset("Lua64/ui/b.lua.bytes", "B").Asset("Lua64/other/c.lua.bytes", "C");
  Install(b);
  LuaLoader loader;
  ASSERT_EQ(loader.ReadFile("ui/a").value_or(""), "A");
  AssetBundleUnit* unit = AssetBundleManager::Instance().FindABUnit("lua64/ui.gamepak.bytes");
  ASSERT_NE(unit, nullptr);
  ASSERT_NE(unit->Bundle(), nullptr);
  const int bundleId = unit->Bundle()->GetInstanceID();
  // The baseline is taken after the first read, so the objects that come with opening the bundle
  // are already in it.
  const size_t objects = engine::ObjectStore::Count();

  EXPECT_EQ(loader.ReadFile("ui/b").value_or(""), "B");
  EXPECT_EQ(loader.ReadFile("ui/a.lua").value_or(""), "A");
  EXPECT_EQ(unit->Bundle()->GetInstanceID(), bundleId);
  EXPECT_EQ(LoadedBundlesNamed("lua64/ui.gamepak.bytes"), 1);
  // Each text asset is unloaded right after its read: no object is left behind.
  EXPECT_EQ(engine::ObjectStore::Count(), objects);
  // Another folder is another bundle.
  EXPECT_EQ(loader.ReadFile("other/c").value_or(""), "C");
  EXPECT_EQ(LoadedBundlesNamed("lua64/other.gamepak.bytes"), 1);
  EXPECT_EQ(LoadedBundlesNamed("lua64/ui.gamepak.bytes"), 1);
  EXPECT_EQ(log_->Count(engine::LogType::Error), 0) << log_->Dump();
}

TEST_F(LuaLoaderTest, FailuresAreLoggedAndReadNothing) {
  testsupport::BundleBuilder b(temp_->path() / "content");
  b.Asset("Lua64/ui/a.lua.bytes", "A");
  Install(b);
  LuaLoader loader;
  // The messages say that the Lua file name is empty, or that the named file cannot be loaded.
  // They carry the completed name: "ui/missing" is reported as "ui/missing.lua". An empty name
  // must be refused before completion, or it would be reported as ".lua".
  struct Case {
    const char* name;
    bool zip;  // straight to ReadZipFile
    const char* message;
  } cases[] = {
      {"", false, "Lua文件名为空"},
      {"", true, "Lua文件名为空"},
      {"ui/missing", false, "无法加载ui/missing.lua"},   // bundle there, asset not
      {"ghost/x.lua", false, "无法加载ghost/x.lua"},     // no bundle carries the folder
      {"ghost/y.lua", true, "无法加载ghost/y.lua"},
      {"../../escape", false, "无法加载../../escape.lua"},  // refused bundle name
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Clearing per case makes the count of one mean exactly one error for this name.
    log_->Clear();
    EXPECT_FALSE(c.zip ? loader.ReadZipFile(c.name) : loader.ReadFile(c.name));
    EXPECT_EQ(log_->Count(engine::LogType::Error, c.message), 1) << log_->Dump();
  }
  // Without bundle mode nothing is read from anywhere.
  loader.beZip = false;
  // This source is packed and readable, so the empty result can only come from the switched-off
  // mode.
  EXPECT_FALSE(loader.ReadFile("ui/a"));
}

TEST_F(LuaLoaderTest, StateRunsAndRequiresThroughTheLoader) {
  testsupport::BundleBuilder b(temp_->path() / "content");
  b.Asset("Lua64/ValcorStart.lua.bytes", "started = require('game.rules').answer")
      .Asset("Lua64/game/rules.lua.bytes", "return { answer = 42 }");
  Install(b);
  // Declared before the state, so the loader is destroyed after the state that calls it.
  LuaLoader loader;
  lua::LuaState state;
  loader.Install(state);
  luatest::ErrorLog errors;
  // `require` turns the dots of a module name into folders: "game.rules" is read as
  // "game/rules.lua" from the bundle "lua64/game.gamepak.bytes".
  ASSERT_TRUE(state.DoFile("ValcorStart.lua"));
  EXPECT_EQ(luatest::Eval(state, "started"), "42");

  // A missing module fails with a message naming it and the file looked for.
  const std::string err = luatest::RunError(state, "require('game.nothing')");
  EXPECT_NE(err.find("module 'game.nothing' not found"), std::string::npos) << err;
  EXPECT_NE(err.find("game/nothing.lua"), std::string::npos) << err;
  EXPECT_EQ(log_->Count(engine::LogType::Error, "无法加载game/nothing.lua"), 1) << log_->Dump();
  EXPECT_FALSE(state.DoFile("Missing.lua"));
  // Neither the failed `require` nor the failed `DoFile` may leave a value on the Lua stack.
  EXPECT_EQ(lua_gettop(state.L()), 0);
}

}  // namespace
