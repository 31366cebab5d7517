// valcor-pack: deterministic output, catalogue contents, rules, failures.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "content/VersionInfos.h"
#include "engine/content/AssetBundle.h"
#include "net/EncryptUtil.h"
#include "support/BundleBuilder.h"
#include "support/EngineFixture.h"

using Vorkelgame::ABInPackageState;
using Vorkelgame::VersionInfos;

namespace {

// Binary mode keeps every byte as stored, so trees can be compared exactly. A file that cannot be
// opened reads as an empty string rather than raising an error.
std::string ReadAll(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

// Keys are relative to `root` and use forward slashes, so two trees in different places compare
// equal when names and contents match. Directories are skipped, which means an empty folder makes
// no difference.
std::map<std::string, std::string> Tree(const std::filesystem::path& root) {
  std::map<std::string, std::string> files;
  for (const auto& e : std::filesystem::recursive_directory_iterator(root))
    if (e.is_regular_file()) files[std::filesystem::relative(e.path(), root).generic_string()] = ReadAll(e.path());
  return files;
}

class Packer : public testsupport::EngineTest {
 protected:
  // The assets lie in five folders (Lua, Lua/Util, Lua64, Prefabs/ui/start, Language/fr), and each
  // becomes one bundle. No rule covers the prefabs, so their bundle shows what the defaults give.
  testsupport::BundleBuilder Content() {
    testsupport::BundleBuilder b(temp_->path() / "content");
    // The explicit length 5 keeps the zero byte; built from the literal alone, the string would
    // stop after "main".
    b.Asset("Lua/ValcorStart.lua.bytes", std::string("main\0", 5))
        .Asset("Lua/Util/Strings.lua.bytes", "util")
        .Asset("Lua64/ValcorStart.lua.bytes", "main64")
        .Asset("Prefabs/ui/start/Canvas.prefab", "{}")
        .Asset("Prefabs/ui/start/Canvas2.prefab", "{}")
        .Asset("Language/fr/Texts.json", "{}")
        .Depends("Prefabs/ui/start/Canvas.prefab", {"Lua/ValcorStart.lua.bytes", "Language/fr/Texts.json"})
        .Rule("lua", {"Launcher", "Lua32"})
        .Rule("lua64", {"Lua64"})
        .Rule("language/fr", {"fr"}, false)
        .Version("3.1.0");
    return b;
  }
};

TEST_F(Packer, SameInputGivesSameBytes) {
  auto b = Content();
  auto first = temp_->path() / "out1";
  auto second = temp_->path() / "out2";
  ASSERT_TRUE(b.Pack(first).ok);
  // Newer modification times must not change the output.
  for (const auto& e : std::filesystem::recursive_directory_iterator(b.contentDir()))
    if (e.is_regular_file())
      std::filesystem::last_write_time(e.path(), std::filesystem::file_time_type::clock::now() + std::chrono::hours(5));
  // The second run writes to a folder of its own, so nothing left by the first can make the two
  // outputs agree.
  ASSERT_TRUE(b.Pack(second).ok);
  auto a = Tree(first), c = Tree(second);
  EXPECT_EQ(a.size(), 7u);  // five folder bundles, the manifest bundle, the catalogue
  EXPECT_EQ(a, c);
}

TEST_F(Packer, CatalogueListsEveryBundleWithDigestsKindsAndFlags) {
  auto b = Content();
  auto out = temp_->path() / "out";
  auto result = b.Pack(out);
  ASSERT_TRUE(result.ok) << result.error;

  std::string text = ReadAll(out / "VersionInfos.vis");
  auto v = VersionInfos::AnalysisVersionInfos(text, true);
  ASSERT_TRUE(v);
  EXPECT_EQ(v->ToJson(), text);  // read back equal
  EXPECT_EQ(v->Version(), "3.1.0");
  EXPECT_EQ(v->Platform(), "android");
  // Rows stand in catalogue order, since the loop below pairs them with the records by index. The
  // order is by byte value: '.' before '/' before '6' puts "lua.gamepak" ahead of "lua/util" ahead
  // of "lua64". A rule reaches subfolders but not mere name prefixes: "lua/util" takes the kinds
  // of "lua", while "lua64" needs its own rule.
  struct Expect {
    const char* path;
    std::vector<std::string> kinds;
    ABInPackageState flags;
  } expected[] = {
      {"language/fr.gamepak.bytes", {"fr"}, ABInPackageState::None},
      {"lua.gamepak.bytes", {"Launcher", "Lua32"}, ABInPackageState::InPackage},
      {"lua/util.gamepak.bytes", {"Launcher", "Lua32"}, ABInPackageState::InPackage},
      {"lua64.gamepak.bytes", {"Lua64"}, ABInPackageState::InPackage},
      {"prefabs/ui/start.gamepak.bytes", {"Default"}, ABInPackageState::InPackage},
  };
  ASSERT_EQ(v->ABRecords().size(), std::size(expected));
  for (size_t i = 0; i < std::size(expected); ++i) {
    const auto& r = *v->ABRecords()[i];
    const auto& e = expected[i];
    EXPECT_EQ(r.ABPath(), e.path);
    EXPECT_EQ(r.AssetKinds(), e.kinds) << e.path;
    EXPECT_EQ(r.InPackage(), e.flags) << e.path;
    auto file = testsupport::BundleBuilder::BundleFile(out, e.path);
    EXPECT_EQ(r.MD5(), Vorkelgame::EncryptUtil::CalculateMD5(file.string()).value_or("")) << e.path;
    EXPECT_EQ(r.BundleSize(), static_cast<int64_t>(std::filesystem::file_size(file))) << e.path;
    EXPECT_EQ(r.Hash().size(), 32u);
    // The pack result lists its bundles in the same order as the catalogue, so one index serves
    // both.
    EXPECT_EQ(r.Hash(), result.bundles[i].hash);
  }
  const auto& main = *v->MainAssetBundle();
  EXPECT_EQ(main.ABPath(), "AssetBundles");
  EXPECT_EQ(main.InPackage(), ABInPackageState::InPackage);
  EXPECT_EQ(main.MD5(), Vorkelgame::EncryptUtil::CalculateMD5((out / "AssetBundles" / "AssetBundles").string()).value_or(""));
  // Index 4 is the prefab bundle. Its dependencies were declared between assets, Lua first, and
  // come back as bundle names in sorted order, language first.
  EXPECT_EQ(result.bundles[4].dependencies,
            (std::vector<std::string>{"language/fr.gamepak.bytes", "lua.gamepak.bytes"}));
  EXPECT_EQ(result.bundles[4].assets.size(), 2u);
  // Asset paths are stored in lower case and below "assets/", whatever case the source file has.
  EXPECT_EQ(result.bundles[4].assets[0].path, "assets/prefabs/ui/start/canvas.prefab");
}

TEST_F(Packer, ContentHashFollowsContentNotTheFile) {
  auto b = Content();
  auto out = temp_->path() / "out";
  auto before = b.Pack(out);
  // Only the asset in Lua/Util changes. The folders stay the same, so the bundles of both runs can
  // be compared index by index.
  b.Asset("Lua/Util/Strings.lua.bytes", "util changed");
  auto after = b.Pack(out);
  ASSERT_TRUE(before.ok && after.ok);
  for (size_t i = 0; i < before.bundles.size(); ++i) {
    bool changed = before.bundles[i].name == "lua/util.gamepak.bytes";
    // Comparing two truth values checks both directions: the edited bundle must get a new hash,
    // and the other four must keep theirs.
    EXPECT_EQ(before.bundles[i].hash != after.bundles[i].hash, changed) << before.bundles[i].name;
    EXPECT_EQ(before.bundles[i].md5 != after.bundles[i].md5, changed) << before.bundles[i].name;
  }
  EXPECT_NE(before.manifest.hash, after.manifest.hash);
}

TEST_F(Packer, RepackRemovesBundlesOfFoldersThatAreGone) {
  auto b = Content();
  auto out = temp_->path() / "out";
  ASSERT_TRUE(b.Pack(out).ok);
  ASSERT_TRUE(std::filesystem::exists(out / "AssetBundles" / "lua64.gamepak.bytes"));
  // The source folder goes while its bundle from the first run is still in the output. The "lua64"
  // rule then matches no folder, which is not an error.
  std::filesystem::remove_all(b.contentDir() / "Lua64");
  std::filesystem::create_directories(out / "AssetBundles" / "keep");
  // The temporary stream closes at the end of this statement, so the file is complete on disk
  // before the next pack looks at the folder.
  std::ofstream(out / "AssetBundles" / "keep" / "notes.md") << "not a bundle";
  ASSERT_TRUE(b.Pack(out).ok);
  EXPECT_FALSE(std::filesystem::exists(out / "AssetBundles" / "lua64.gamepak.bytes"));
  EXPECT_TRUE(std::filesystem::exists(out / "AssetBundles" / "keep" / "notes.md"));
}

TEST_F(Packer, SkipsWhatIsNotContentWithAWarning) {
  testsupport::BundleBuilder b(temp_->path() / "content");
  // Dot files and dot folders are dropped silently, while a file outside any folder is reported.
  // Of the five files only A/a.txt is packed, and only two give a warning.
  b.Asset("top.txt", "no folder").Asset("A/a.txt", "a").Asset("A/.hidden", "x").Asset(".git/config", "x");
  // There is no A/orphan.png beside it, so this description belongs to no asset.
  b.Asset("A/orphan.png.meta", "{}");
  auto r = b.Pack(temp_->path() / "out");
  ASSERT_TRUE(r.ok);
  ASSERT_EQ(r.bundles.size(), 1u);
  EXPECT_EQ(r.bundles[0].assets.size(), 1u);
  ASSERT_EQ(r.warnings.size(), 2u);
  EXPECT_NE(r.warnings[0].find("top.txt"), std::string::npos);
  EXPECT_NE(r.warnings[1].find("orphan.png.meta"), std::string::npos);
}

TEST_F(Packer, RefusesBrokenContent) {
  struct Case {
    const char* label;
    // Each case writes its own broken content into the builder it is given; the pack must then
    // fail with an error containing `error`.
    std::function<void(testsupport::BundleBuilder&)> add;
    const char* error;
  } cases[] = {
      {"case collision", [](auto& b) { b.Asset("A/x.txt", "1").Asset("A/X.txt", "2"); }, "differ only in case"},
      {"unknown dependency", [](auto& b) { b.Asset("A/x.txt", "1").Depends("A/x.txt", {"B/none.txt"}); },
       "not in the content"},
      {"meta not JSON", [](auto& b) { b.Asset("A/x.txt", "1").Asset("A/x.txt.meta", "{oops"); }, "not a JSON object"},
      {"data without type", [](auto& b) { b.Asset("A/q.asset", "{\"value\":1}"); }, "data asset"},
      {"reserved kind", [](auto& b) { b.Asset("A/x.txt", "1").Meta("A/x.txt", {{"kind", "manifest"}}); }, "reserved"},
  };
  int n = 0;
  for (const auto& c : cases) {
    // The running number gives each case a fresh content folder, so files of an earlier case
    // cannot cause the failure that a later one expects.
    testsupport::BundleBuilder b(temp_->path() / ("content" + std::to_string(n++)));
    c.add(b);
    auto r = b.Pack(temp_->path() / "out", false);
    EXPECT_FALSE(r.ok) << c.label;
    EXPECT_NE(r.error.find(c.error), std::string::npos) << c.label << ": " << r.error;
  }
  // A content folder that does not exist is a failed result as well, not an exception.
  valcorpack::PackOptions o;
  o.contentDir = temp_->path() / "absent";
  o.outputDir = temp_->path() / "out";
  EXPECT_FALSE(valcorpack::Pack(o).ok);
}

TEST_F(Packer, NamesAndKindsOfFiles) {
  EXPECT_EQ(valcorpack::BundleNameOfAssetPath("Prefabs/ui/start/Canvas.prefab"), "prefabs/ui/start.gamepak.bytes");
  // Backslashes count as separators, and a space in a folder name is kept.
  EXPECT_EQ(valcorpack::BundleNameOfAssetPath("Standard Assets\\3rd\\x.shader"), "standard assets/3rd.gamepak.bytes");
  // Without a folder there is no bundle to name, so the result is empty.
  EXPECT_EQ(valcorpack::BundleNameOfAssetPath("Main.prefab"), "");
  // The last extension decides, and an unknown or absent one falls back to "raw".
  struct Case {
    const char* file;
    const char* kind;
  } cases[] = {{"a.lua.bytes", "text"}, {"a.bytes", "text"},     {"a.json", "text"},   {"a.txt", "text"},
               {"a.asset", "data"},     {"a.png", "texture"},    {"a.prefab", "prefab"}, {"a.ostrel", "scene"},
               {"a.mat", "material"},   {"a.shader", "shader"},  {"a.wav", "audio"},   {"a.ttf", "font"},
               {"a.mesh", "mesh"},      {"a.anim", "animation"}, {"a.xyz", "raw"},     {"noext", "raw"}};
  for (const auto& c : cases) EXPECT_EQ(valcorpack::KindOfFile(c.file), c.kind) << c.file;
}

TEST_F(Packer, ReadsItsConfigurationFile) {
  auto file = temp_->path() / "pack.json";
  std::ofstream(file) << R"({"version":"9.9","platform":"ios","defaultKinds":["Static"],"defaultInPackage":false,)"
                         R"("rules":[{"folder":"Lua","kinds":["Launcher"]}]})";
  valcorpack::PackOptions o;
  std::string error;
  ASSERT_TRUE(valcorpack::LoadPackConfig(file, o, error)) << error;
  EXPECT_EQ(o.version, "9.9");
  EXPECT_EQ(o.platform, "ios");
  EXPECT_EQ(o.defaultKinds, (std::vector<std::string>{"Static"}));
  EXPECT_FALSE(o.defaultInPackage);
  ASSERT_EQ(o.rules.size(), 1u);
  // The rule says nothing about the package, and the file's default is false, yet the rule is
  // true: a rule has its own default and does not take over `defaultInPackage`.
  EXPECT_TRUE(o.rules[0].inPackage);

  // A folder given as a number is refused, and the message names the part of the file at fault.
  std::ofstream(file, std::ios::trunc) << R"({"rules":[{"folder":3}]})";
  EXPECT_FALSE(valcorpack::LoadPackConfig(file, o, error));
  EXPECT_NE(error.find("rules"), std::string::npos);
  EXPECT_FALSE(valcorpack::LoadPackConfig(temp_->path() / "none.json", o, error));
}

}  // namespace
