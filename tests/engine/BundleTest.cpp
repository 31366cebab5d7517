// Content bundles: round trip through the packer, lookup by name, manifest dependencies, asynchronous
// loads, unloading and damaged files.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "engine/content/AssetBundle.h"
#include "engine/content/AssetBundleManifest.h"
#include "engine/content/BundleFormat.h"
#include "engine/core/Player.h"
#include "support/BundleBuilder.h"
#include "support/EngineFixture.h"
#include "tools/pack/BundleWriter.h"

using engine::AssetBundle;
using engine::AssetBundleManifest;
using engine::AsyncOperation;
using engine::Object;
using engine::Ref;

namespace {

// The explicit lengths matter: built from the bare literal, the string would stop at the first
// zero byte, after the 11 characters of print('hi'). With 19 it keeps the zero, the two control
// bytes and the tail.
const std::string kLua = std::string("print('hi')\0\x01\xff tail", 19);
const std::string kPng = std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16);

// Binary mode keeps line endings and zero bytes as they are on disk, which the byte offsets worked
// out by the damage tests rely on. An empty file gives an empty string.
std::string ReadAll(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

// Replaces the whole file. The stream is a temporary, so it is flushed and closed by the end of
// the statement and the file can be opened straight afterwards.
void WriteAll(const std::filesystem::path& p, const std::string& bytes) {
  std::ofstream(p, std::ios::binary | std::ios::trunc) << bytes;
}

// Fixture for tests that pack content into the temporary directory and open the resulting bundles.
// The hook it adds is what lets Tick finish asynchronous loads; without it a test would have to
// pump them by hand.
class Bundle : public testsupport::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // The frame loop pumps asynchronous operations once per frame.
    engine::Player::AddHook(engine::FramePhase::Early, [] { AsyncOperation::PumpAll(); });
    out_ = temp_->path() / "out";
  }

  // Packs the content shared by most tests. The folder decides the bundle: Lua/ becomes
  // lua.gamepak.bytes and Res/UI/ becomes res/ui.gamepak.bytes. Main.prefab and main.txt share a
  // short name on purpose, for the lookup test.
  void PackDefault() {
    testsupport::BundleBuilder b(temp_->path() / "content");
    b.Asset("Lua/ValcorStart.lua.bytes", kLua)
        .Asset("Lua/Config.json", "{\"a\":1}")
        .Asset("Lua/notes.txt", "notes")
        .Asset("Lua/blob.bytes", std::string("\0\0\0", 3))
        .Asset("Lua/Quality.asset", R"({"type":"QualityPresets","value":{"levels":[1,2]}})")
        .Asset("Res/UI/Icon.png", kPng)
        .Meta("Res/UI/Icon.png", {{"kind", "sprite"}, {"pivot", {0.5, 0.5}}})
        .Asset("Res/UI/Main.prefab", "{\"objects\":[]}")
        .Asset("Res/UI/main.txt", "same short name as the prefab");
    ASSERT_TRUE(b.Pack(out_).ok);
  }

  // Takes the bundle's name, not a path, and gives null when the load fails, so callers assert on
  // the result before using it.
  AssetBundle* Open(const std::string& bundleName) {
    return AssetBundle::LoadFromFile(testsupport::BundleBuilder::BundleFile(out_, bundleName).string());
  }

  std::filesystem::path out_;
};

TEST_F(Bundle, RoundTripKeepsBytesAndKinds) {
  PackDefault();
  AssetBundle* lua = Open("lua.gamepak.bytes");
  ASSERT_TRUE(lua) << log_->Dump();
  EXPECT_EQ(lua->bundleName(), "lua.gamepak.bytes");
  // Asset names come back in lower case, under assets/ and sorted, whatever order they were added
  // in: ValcorStart was packed first and is listed last.
  EXPECT_EQ(lua->GetAllAssetNames(),
            (std::vector<std::string>{"assets/lua/blob.bytes", "assets/lua/config.json", "assets/lua/notes.txt",
                                      "assets/lua/quality.asset", "assets/lua/valcorstart.lua.bytes"}));

  auto* text = lua->LoadAsset<engine::TextAsset>("Assets/Lua/ValcorStart.lua.bytes");
  ASSERT_TRUE(text);
  EXPECT_EQ(text->bytes(), kLua);
  EXPECT_EQ(text->bytes().size(), 19u);
  // The object's name keeps the authored case and loses just the last extension:
  // ValcorStart.lua.bytes becomes ValcorStart.lua.
  EXPECT_EQ(text->name(), "ValcorStart.lua");
  // Three zero bytes must come back as three, which shows that the length is carried along and not
  // found by looking for a terminator.
  EXPECT_EQ(lua->LoadAsset<engine::TextAsset>("assets/lua/blob.bytes")->bytes(), std::string("\0\0\0", 3));
  EXPECT_EQ(lua->LoadAsset<engine::TextAsset>("assets/lua/config.json")->text(), "{\"a\":1}");

  auto* data = lua->LoadAsset<engine::DataAsset>("Quality");
  ASSERT_TRUE(data);
  EXPECT_EQ(data->dataType(), "QualityPresets");
  EXPECT_EQ(data->value()["levels"][1], 2);

  AssetBundle* ui = Open("res/ui.gamepak.bytes");
  ASSERT_TRUE(ui);
  auto* icon = ui->LoadAsset<engine::RawAsset>("assets/res/ui/icon.png");
  ASSERT_TRUE(icon);
  // The kind and the pivot come from the metadata packed beside the icon, while the bytes stay
  // those of the image. Main.prefab below has no metadata and gets its kind without it.
  EXPECT_EQ(icon->kind(), "sprite");
  EXPECT_EQ(icon->bytes(), kPng);
  EXPECT_EQ(icon->meta()["pivot"][0], 0.5);
  EXPECT_EQ(ui->LoadAsset<engine::RawAsset>("Main.prefab")->kind(), "prefab");
  // The three are Icon.png, Main.prefab and main.txt; asking for a kind narrows them to the one
  // prefab.
  EXPECT_EQ(ui->LoadAllAssets().size(), 3u);
  EXPECT_EQ(ui->LoadAllAssets("prefab").size(), 1u);
}

TEST_F(Bundle, NamesMatchByPathOrFileNameWithoutCase) {
  PackDefault();
  AssetBundle* lua = Open("lua.gamepak.bytes");
  ASSERT_TRUE(lua);
  Object* byPath = lua->LoadAsset("assets/lua/valcorstart.lua.bytes");
  ASSERT_TRUE(byPath);
  // Four spellings that must match: the full path in another case, the path without its last
  // extension, the file name, and the file name without its last extension. Comparing pointers
  // also proves that repeated loads return the same object.
  for (const char* name : {"ASSETS/LUA/ValcorStart.lua.bytes", "assets/lua/valcorstart.lua", "ValcorStart.lua.bytes",
                           "valcorstart.lua"}) {
    EXPECT_TRUE(lua->Contains(name)) << name;
    EXPECT_EQ(lua->LoadAsset(name), byPath) << name;  // loaded once, cached
  }
  // Near misses: ValcorStart has lost two extensions where one may go, lua/valcorstart.lua.bytes
  // is a partial path, and assets/lua is a folder. Contains and LoadAsset have to agree on all of
  // them.
  for (const char* name : {"ValcorStart", "lua/valcorstart.lua.bytes", "", "assets/lua"}) {
    EXPECT_FALSE(lua->Contains(name)) << name;
    EXPECT_FALSE(lua->LoadAsset(name)) << name;
  }
  EXPECT_EQ(lua->GetAssetKind("valcorstart.lua"), "text");
  // A name that matches is not enough when a kind is given: this asset is text, so asking for a
  // prefab yields null.
  EXPECT_FALSE(lua->LoadAsset("valcorstart.lua", "prefab"));

  // A short name shared by two assets: the first in bundle order, or the one of the asked kind or type.
  AssetBundle* ui = Open("res/ui.gamepak.bytes");
  ASSERT_TRUE(ui);
  // main.prefab sorts before main.txt, so the bare name gives the prefab. Asking for TextAsset, or
  // for the kind text, skips it and reaches main.txt.
  EXPECT_EQ(ui->GetAssetKind("main"), "prefab");
  EXPECT_TRUE(ui->LoadAsset<engine::TextAsset>("main"));
  EXPECT_EQ(ui->LoadAsset("main", "text"), ui->LoadAsset<engine::TextAsset>("main"));
}

TEST_F(Bundle, ManifestGivesTransitiveDependenciesInDefinedOrder) {
  testsupport::BundleBuilder b(temp_->path() / "content");
  b.Asset("A/a.txt", "a").Asset("B/b.txt", "b").Asset("C/c.txt", "c").Asset("D/d.txt", "d").Asset("E/e.txt", "e");
  // References may be written with or without the Assets/ prefix and in any case. The graph
  // between bundles is a to b and c, b to d, and c to d; e stands alone.
  b.Depends("A/a.txt", {"C/c.txt", "Assets/B/b.txt"}).Depends("B/b.txt", {"D/d.txt"}).Depends("C/c.txt", {"d/D.TXT"});
  b.Depends("D/d.txt", {"D/d.txt"});  // a reference inside its own bundle is no dependency
  auto result = b.Pack(out_);
  ASSERT_TRUE(result.ok);

  // The packer also writes a bundle named AssetBundles, which holds the manifest for the others.
  AssetBundle* main = Open("AssetBundles");
  ASSERT_TRUE(main) << log_->Dump();
  auto* manifest = main->LoadAsset<AssetBundleManifest>("AssetBundleManifest");
  ASSERT_TRUE(manifest);
  EXPECT_EQ(manifest->GetAllAssetBundles(),
            (std::vector<std::string>{"a.gamepak.bytes", "b.gamepak.bytes", "c.gamepak.bytes", "d.gamepak.bytes",
                                      "e.gamepak.bytes"}));
  EXPECT_EQ(manifest->GetDirectDependencies("a.gamepak.bytes"),
            (std::vector<std::string>{"b.gamepak.bytes", "c.gamepak.bytes"}));
  // A bundle's dependencies come before the bundle itself, so loading in list order finds them
  // ready. From a, the walk enters b, reaches d, then adds b and c: d, b, c. Although d is reached
  // twice, it is listed once.
  EXPECT_EQ(manifest->GetAllDependencies("a.gamepak.bytes"),
            (std::vector<std::string>{"d.gamepak.bytes", "b.gamepak.bytes", "c.gamepak.bytes"}));
  EXPECT_EQ(manifest->GetAllDependencies("c.gamepak.bytes"), (std::vector<std::string>{"d.gamepak.bytes"}));
  EXPECT_TRUE(manifest->GetAllDependencies("d.gamepak.bytes").empty());
  EXPECT_TRUE(manifest->GetAllDependencies("unknown").empty());
  for (const auto& pb : result.bundles) EXPECT_EQ(manifest->GetAssetBundleHash(pb.name), pb.hash) << pb.name;
  EXPECT_EQ(manifest->GetAssetBundleHash("unknown"), "");
}

TEST_F(Bundle, ManifestDependencyCyclesEndAndNeverListTheBundleItself) {
  // Walk from a: b leads to c, c skips b, which is already being visited, and adds x, then c is
  // added, b skips a, and b is added: x, c, b. The name x has no manifest record of its own and is
  // still listed.
  std::unique_ptr<AssetBundleManifest> m(new AssetBundleManifest(
      {{"a", "", {"b"}}, {"b", "", {"c", "a"}}, {"c", "", {"b", "x"}}}));
  EXPECT_EQ(m->GetAllDependencies("a"), (std::vector<std::string>{"x", "c", "b"}));
  EXPECT_EQ(m->GetAllDependencies("b"), (std::vector<std::string>{"x", "c", "a"}));
}

TEST_F(Bundle, AsyncLoadCompletesOnceOnALaterFrame) {
  PackDefault();
  AssetBundle* lua = Open("lua.gamepak.bytes");
  ASSERT_TRUE(lua);
  int calls = 0;
  // The request is held by the test, so its state can still be read after completion. The callback
  // counts its calls to show that later frames do not run it again.
  auto request = lua->LoadAssetAsync("valcorstart.lua");
  request->AddCompletedCallback([&](AsyncOperation& op) {
    ++calls;
    EXPECT_TRUE(op.isDone());
  });
  EXPECT_FALSE(request->isDone());
  EXPECT_EQ(request->progress(), 0.0f);
  EXPECT_FALSE(request->asset());
  AsyncOperation::PumpAll();  // same frame: still waiting
  EXPECT_FALSE(request->isDone());

  // A frame passes here, and the hook added in SetUp pumps the request to completion.
  Tick();
  ASSERT_TRUE(request->isDone());
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(request->progress(), 1.0f);
  // Asynchronous and direct loads share the bundle's cache, so both give the same object.
  EXPECT_EQ(request->asset(), lua->LoadAsset("valcorstart.lua"));
  Tick(3);
  EXPECT_EQ(calls, 1);

  // Started inside a frame (here from a completion callback): done on the next frame, not this one.
  std::shared_ptr<engine::AssetBundleRequest> inner;
  auto outer = lua->LoadAssetAsync("notes.txt");
  // The inner request is created while the pump is running. If the pump finished requests added
  // during its own pass, a chain of loads could all complete within one frame.
  outer->AddCompletedCallback([&](AsyncOperation&) { inner = lua->LoadAssetAsync("config.json"); });
  Tick();
  ASSERT_TRUE(outer->isDone());
  ASSERT_TRUE(inner);
  EXPECT_FALSE(inner->isDone());
  Tick();
  EXPECT_TRUE(inner->isDone());
  EXPECT_TRUE(inner->asset());

  // A callback added after completion runs at once; a missing asset completes with none.
  auto missing = lua->LoadAssetAsync("nothing");
  // The request finishes before anyone listens to it, so the callback below is added to an
  // operation that is already done.
  Tick();
  int late = 0;
  missing->AddCompletedCallback([&](AsyncOperation&) { ++late; });
  EXPECT_EQ(late, 1);
  EXPECT_TRUE(missing->isDone());
  EXPECT_FALSE(missing->asset());
}

TEST_F(Bundle, AsyncLoadOfAnUnloadedBundleAnswersWithNone) {
  PackDefault();
  AssetBundle* lua = Open("lua.gamepak.bytes");
  ASSERT_TRUE(lua);
  auto request = lua->LoadAssetAsync("valcorstart.lua");
  int calls = 0;
  request->AddCompletedCallback([&](AsyncOperation&) { ++calls; });
  // Unloading while the load is pending must neither strand the request nor let it reach the
  // destroyed bundle: it still completes, runs its callback once, holds null and leaves the
  // pending list.
  lua->Unload(true);
  Tick(2);
  EXPECT_TRUE(request->isDone());
  EXPECT_FALSE(request->asset());
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(AsyncOperation::PendingCount(), 0u);
}

TEST_F(Bundle, UnloadDestroysLoadedObjectsOnlyWhenAsked) {
  PackDefault();
  AssetBundle* lua = Open("lua.gamepak.bytes");
  ASSERT_TRUE(lua);
  // A Ref turns false once its object is destroyed, so these two can be checked after the unload,
  // when the raw pointer lua may no longer be used.
  Ref<AssetBundle> bundleRef(lua);
  Ref<Object> kept(lua->LoadAsset("valcorstart.lua"));
  log_->Clear();
  EXPECT_FALSE(Open("lua.gamepak.bytes"));  // one bundle of a name at a time
  EXPECT_EQ(log_->Count(engine::LogType::Error, "already loaded"), 1) << log_->Dump();
  // With false the bundle object goes and its name becomes free, while assets already loaded from
  // it live on.
  lua->Unload(false);
  EXPECT_FALSE(bundleRef);
  EXPECT_TRUE(kept);
  EXPECT_TRUE(AssetBundle::GetAllLoadedAssetBundles().empty());

  AssetBundle* again = Open("lua.gamepak.bytes");
  ASSERT_TRUE(again);
  Ref<Object> fresh(again->LoadAsset("valcorstart.lua"));
  // The cache belonged to the old bundle, so the reopened one builds a second object. Unload(true)
  // then destroys that one and leaves the first, which the new bundle did not load.
  EXPECT_NE(fresh.get(), kept.get());
  again->Unload(true);
  EXPECT_FALSE(fresh);
  EXPECT_TRUE(kept);
}

TEST_F(Bundle, RegisteredKindFactoryMakesTheObject) {
  PackDefault();
  struct Prefab : engine::Object {
    std::string json;
  };
  // The factory sets the contents and no name; the name Main checked at the end is given by the
  // loading code. The new object is made through ObjectStore.
  AssetBundle::RegisterKind("prefab", [](const engine::AssetSource& s) -> Object* {
    auto* p = engine::ObjectStore::New<Prefab>();
    p->json = s.bytes;
    return p;
  });
  AssetBundle* ui = Open("res/ui.gamepak.bytes");
  ASSERT_TRUE(ui);
  auto* p = ui->LoadAsset<Prefab>("main.prefab");
  // Kind registrations are static and outlast the test. The factory is removed before the
  // assertion on p, so a failed load cannot leave it in place for later tests.
  AssetBundle::RegisterKind("prefab", nullptr);  // back to the generic record
  ASSERT_TRUE(p);
  EXPECT_EQ(p->json, "{\"objects\":[]}");
  EXPECT_EQ(p->name(), "Main");
}

TEST_F(Bundle, DamagedFilesLoadAsNoneWithALogLine) {
  PackDefault();
  auto good = testsupport::BundleBuilder::BundleFile(out_, "lua.gamepak.bytes");
  std::string bytes = ReadAll(good);
  auto bad = temp_->path() / "bad.gamepak.bytes";
  // Builds a text entry whose stored name in the archive equals its asset path.
  auto entry = [](std::string path, std::string bytes) {
    valcorpack::BundleEntry e;
    e.path = e.entry = path;
    e.kind = "text";
    e.bytes = std::move(bytes);
    return e;
  };

  // Each case writes its own damaged file at the same path just before the load, so the cases do
  // not depend on one another. The first removes the file, which is harmless when none exists yet.
  struct Case {
    const char* label;
    std::function<void()> make;
  } cases[] = {
      {"missing file", [&] { std::filesystem::remove(bad); }},
      {"empty file", [&] { WriteAll(bad, ""); }},
      {"not a zip", [&] { WriteAll(bad, "definitely not a zip archive"); }},
      {"truncated", [&] { WriteAll(bad, bytes.substr(0, bytes.size() * 2 / 3)); }},
      {"no bundle.json",
       [&] {
         std::string e;
         ASSERT_TRUE(valcorpack::WriteBundle(bad, "x", {}, e));
         // Rename the index entry so the archive holds no bundle.json.
         std::string z = ReadAll(bad);
         // The replacement has the same 11 characters in length, so the archive's offsets and
         // sizes stay valid and the missing index is the fault found. The loop changes every
         // occurrence and ends because the new name no longer matches.
         for (size_t at; (at = z.find("bundle.json")) != std::string::npos;) z.replace(at, 11, "bundle.jsom");
         WriteAll(bad, z);
       }},
      {"index not JSON", [&] { std::string e; ASSERT_TRUE(valcorpack::WriteBundle(bad, "{nope", {}, e)); }},
      {"wrong format",
       [&] {
         std::string e;
         ASSERT_TRUE(valcorpack::WriteBundle(bad, R"({"format":99,"name":"x","assets":[]})", {}, e));
       }},
      {"entry missing",
       [&] {
         std::string e;
         ASSERT_TRUE(valcorpack::WriteBundle(
             bad, R"({"format":1,"name":"x","assets":[{"path":"a","kind":"text","entry":"gone"}]})", {}, e));
       }},
      {"asset record malformed",
       [&] {
         std::string e;
         // The archive does hold the entry a, so what fails is the record itself, which lacks its
         // kind and entry fields.
         ASSERT_TRUE(valcorpack::WriteBundle(bad, R"({"format":1,"name":"x","assets":[{"path":"a"}]})",
                                             {entry("a", "x")}, e));
       }},
  };
  for (const auto& c : cases) {
    c.make();
    log_->Clear();
    EXPECT_FALSE(AssetBundle::LoadFromFile(bad.string())) << c.label;
    // One error line per failed load, naming the path. The log is cleared for each case, so
    // earlier failures are not counted.
    EXPECT_EQ(log_->Count(engine::LogType::Error, "Unable to open AssetBundle " + bad.string()), 1)
        << c.label << "\n" << log_->Dump();
  }
}

TEST_F(Bundle, CorruptEntryDataFailsTheAssetLoadOnly) {
  testsupport::BundleBuilder b(temp_->path() / "content");
  std::string big;
  // Varied but repeating text: the numbers run 0, 919, 838 and so on and start again after 1000
  // lines, which leaves compressed data long enough to damage in the middle.
  for (int i = 0; i < 4000; ++i) big += "line " + std::to_string(i * 7919 % 1000) + "\n";
  b.Asset("T/big.txt", big).Asset("T/small.txt", "small");
  ASSERT_TRUE(b.Pack(out_).ok);
  auto file = testsupport::BundleBuilder::BundleFile(out_, "t.gamepak.bytes");
  std::string z = ReadAll(file);
  // Damage the middle of big.txt's compressed data (after its local header and name).
  size_t name = z.find("assets/t/big.txt");
  ASSERT_NE(name, std::string::npos);
  // A zip local header has 30 fixed bytes followed by the entry name. The signature check below
  // proves that the match was a header and not the same text somewhere else.
  size_t header = name - 30;
  ASSERT_EQ(z.substr(header, 4), "PK\x03\x04");
  // Zip fields are little-endian. The casts to uint8_t keep bytes from 0x80 up from being
  // sign-extended into the result.
  auto u16 = [&](size_t at) { return size_t(uint8_t(z[at])) | size_t(uint8_t(z[at + 1])) << 8; };
  // The data follows the name and the extra field, whose lengths stand at offsets 26 and 28. The
  // name here is 16 bytes, so with no extra field the data starts 16 bytes after it.
  size_t data = name + u16(header + 26) + u16(header + 28);
  size_t compressed = u16(header + 18) | u16(header + 20) << 16;
  // The eight damaged bytes start at half the compressed size, so a size above 16 keeps them
  // inside this entry and away from the next header.
  ASSERT_GT(compressed, 16u);
  for (size_t i = 0; i < 8; ++i) z[data + compressed / 2 + i] = static_cast<char>(z[data + compressed / 2 + i] ^ 0x5a);
  WriteAll(file, z);

  // The headers and directory are untouched, so the bundle opens; the damage shows when big.txt is
  // read.
  AssetBundle* t = AssetBundle::LoadFromFile(file.string());
  ASSERT_TRUE(t) << log_->Dump();
  log_->Clear();
  EXPECT_FALSE(t->LoadAsset("big.txt"));
  EXPECT_EQ(log_->Count(engine::LogType::Error, "cannot load assets/t/big.txt"), 1) << log_->Dump();
  auto* small = t->LoadAsset<engine::TextAsset>("small.txt");
  ASSERT_TRUE(small);
  EXPECT_EQ(small->bytes(), "small");
}

// Small bundles are served from memory and larger ones from the file: both refuse a central directory
// that disagrees with its local headers, and both catch damaged entry data when the asset is read.
TEST_F(Bundle, DamagedDirectoriesAreRefusedAndDamagedDataFailsTheLoadForSmallAndLargeBundles) {
  // Pseudo-random bytes from a fixed seed: compression gains little on them, and the same call can
  // produce the expected bytes again for the comparison at the end.
  auto noise = [](size_t n) {
    std::string s(n, '\0');
    uint32_t x = 12345;
    for (auto& c : s) c = static_cast<char>((x = x * 1664525u + 1013904223u) >> 24);
    return s;
  };
  auto u16 = [](const std::string& z, size_t at) { return size_t(uint8_t(z[at])) | size_t(uint8_t(z[at + 1])) << 8; };
  for (size_t size : {size_t{3000}, size_t{400} * 1024}) {
    SCOPED_TRACE(size);
    testsupport::BundleBuilder b(temp_->path() / ("content" + std::to_string(size)));
    b.Asset("T/a.bin", noise(size)).Asset("T/b.txt", "bee");
    const auto out = temp_->path() / ("out" + std::to_string(size));
    ASSERT_TRUE(b.Pack(out).ok);
    const auto file = testsupport::BundleBuilder::BundleFile(out, "t.gamepak.bytes");
    const std::string good = ReadAll(file);
    // Confirms that the two sizes land on different sides of 256 KiB: 3000 bytes stay below it,
    // and 400 KiB must not have been compressed to less.
    ASSERT_EQ(good.size() > 256 * 1024, size > 256 * 1024);
    // The central directory's copy of the name comes after the local one.
    const size_t central = good.rfind("assets/t/a.bin") - 46;
    ASSERT_EQ(good.substr(central, 4), "PK\x01\x02");

    struct Case {
      const char* label;
      size_t at;  // byte of the central directory entry to change
    } cases[] = {{"local header offset", central + 42}, {"checksum", central + 16}, {"compressed size", central + 20},
                 {"method", central + 10}, {"name", central + 46 + 3}};
    for (const auto& c : cases) {
      std::string z = good;
      // Flipping the lowest bit is the smallest change a field can have. In the name case the
      // fourth letter of assets turns from e to d, so the directory and the local header disagree.
      z[c.at] = static_cast<char>(z[c.at] ^ 0x01);
      WriteAll(file, z);
      log_->Clear();
      EXPECT_FALSE(AssetBundle::LoadFromFile(file.string())) << c.label;
      EXPECT_EQ(log_->Count(engine::LogType::Error, "Unable to open AssetBundle " + file.string()), 1)
          << c.label << "\n" << log_->Dump();
    }

    // Damaged data: the bundle opens, the asset load fails on its checksum or stream, the other asset loads.
    std::string z = good;
    const size_t local = z.find("assets/t/a.bin") - 30;
    const size_t data = local + 30 + u16(z, local + 26) + u16(z, local + 28);
    // Uses the original size for the middle, which works because noise hardly shrinks when packed.
    for (size_t i = 0; i < 8; ++i) z[data + size / 2 + i] = static_cast<char>(z[data + size / 2 + i] ^ 0x5a);
    WriteAll(file, z);
    AssetBundle* t = AssetBundle::LoadFromFile(file.string());
    ASSERT_TRUE(t) << log_->Dump();
    log_->Clear();
    EXPECT_FALSE(t->LoadAsset("a.bin"));
    EXPECT_EQ(log_->Count(engine::LogType::Error, "cannot load assets/t/a.bin"), 1) << log_->Dump();
    auto* bee = t->LoadAsset<engine::TextAsset>("b.txt");
    ASSERT_TRUE(bee);
    EXPECT_EQ(bee->bytes(), "bee");
    // Frees the bundle's name. The next load uses the same name and would be refused while this
    // one is open.
    t->Unload(true);

    // The undamaged file loads its bytes whole.
    WriteAll(file, good);
    AssetBundle* ok = AssetBundle::LoadFromFile(file.string());
    ASSERT_TRUE(ok) << log_->Dump();
    auto* a = ok->LoadAsset<engine::RawAsset>("a.bin");
    // Accepts either type for a .bin file, since the point here is the bytes and not the kind it
    // is given.
    auto* ta = a ? nullptr : ok->LoadAsset<engine::TextAsset>("a.bin");
    ASSERT_TRUE(a || ta);
    EXPECT_EQ(a ? a->bytes() : ta->bytes(), noise(size));
    ok->Unload(true);
  }
}

}  // namespace
