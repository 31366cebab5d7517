/*
 * Runs the hot update against two loopback HTTP servers and records the panels and points it
 * sends. A test lays out package and routes, Start runs the VersionControl component, and Until
 * ticks frames until a step or panel count is reached. OnMessage stores what the update sends; OK
 * comes from PressOk or, with AutoUpdate on, through the dispatcher. Restart stands for a killed
 * process: the component goes, while files, routes, hit counts and recorded panels stay.
 * ExpectConsistent compares the disk with the catalogue. Time-out and hooks belong to the whole
 * process, so TearDown resets them.
 */
#pragma once
// Fixture of the hot-update suites: a package with its catalogue, a loopback version server and a
// loopback content server, the confirm panels and record points the hot update sends, and a check
// that the data folder matches the catalogue on disk.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "content/VersionInfos.h"
#include "engine/core/Dispatcher.h"
#include "engine/scene/GameObject.h"
#include "engine/storage/PlayerPrefs.h"
#include "foundation/AssemblyLinker.h"
#include "foundation/CommTools.h"
#include "launcher/HotUpdateInstaller.h"
#include "launcher/Launcher.h"
#include "launcher/VersionControl.h"
#include "net/EncryptUtil.h"
#include "net/Http.h"
#include "support/EngineFixture.h"
#include "support/HttpServer.h"

namespace hottest {

namespace fs = std::filesystem;
using Vorkelgame::ABInPackageState;
using Vorkelgame::ABRecord;
using Vorkelgame::VersionInfos;
using Vorkelgame::Core::Runtime::AssemblyLinker;
using Vorkelgame::Core::Runtime::MessageCallback;
using Vorkelgame::Core::Runtime::MessageDefine;
using Vorkelgame::Core::Runtime::MessageParam;
using Vorkelgame::Package::Runtime::EStep;
using Vorkelgame::Package::Runtime::ERunType;
using Vorkelgame::Package::Runtime::HotUpdateInstaller;
using Vorkelgame::Package::Runtime::VersionControl;

// Returns an empty string for a file that does not exist, so tests that must tell that from an
// empty file also ask fs::exists.
inline std::string ReadFile(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

inline void WriteFile(const fs::path& p, const std::string& bytes) {
  // Creates the parent folders first, since opening a stream does not; tests can name nested paths
  // directly.
  fs::create_directories(p.parent_path());
  std::ofstream out(p, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// The result serves both as the digest in a catalogue record and as the name of a staged file.
inline std::string MD5(const std::string& bytes) {
  return Vorkelgame::EncryptUtil::CalculateMD5(
      std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()));
}

// One bundle of a hand-made catalogue (the bytes need not be a real bundle).
struct Bundle {
  std::string path;
  std::string bytes;
  std::vector<std::string> kinds = {"Default"};
  // When false, Package writes no file for the bundle and its record is not marked as packaged.
  bool inPackage = true;
  // An explicit 0 describes a withdrawn bundle.
  int64_t size = -1;  // -1: the size of the bytes
};

// One OpenUI message, kept together with the update step that was current when it arrived.
struct Panel {
  std::string content, ok, cancel;
  MessageCallback okCallBack, cancelCallBack;
  bool hasCancel = false;
  EStep step = EStep::None;
  // The code after the line break of an error panel, or -1.
  long long Code() const {
    // Text that ends in a line break and 115007 yields 115007. Whatever follows the last break
    // must start with a number, because stoll throws otherwise.
    auto nl = content.rfind('\n');
    return nl == std::string::npos ? -1 : std::stoll(content.substr(nl + 1));
  }
};

class HotUpdateTest : public testsupport::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // The time-out is a process-wide value that tests lower, so it is saved before any of them can
    // touch it.
    savedTimeOut_ = Vorkelgame::Http::TimeOut.load();
    // The address of the version server goes into the file, which works because the server member
    // already exists when SetUp runs.
    WriteConfig(true);
    AssemblyLinker::AddListener(this, "test", [this](MessageDefine id, const MessageParam& p) { OnMessage(id, p); });
  }

  void TearDown() override {
    // Goes first: the listener calls into this object, and nothing sent during the rest of the
    // teardown should reach it.
    AssemblyLinker::RemoveListener(this, "test");
    // The hooks are global and may hold lambdas over locals of a finished test, so they are
    // cleared for the next one.
    HotUpdateInstaller::Fault() = nullptr;
    Vorkelgame::Core::Launch::Runtime::Launcher::Panels() = {};
    VersionControl::NetworkIsLocalArea() = [] { return true; };
    version_.Stop();
    cdn_.Stop();
    Vorkelgame::Http::TimeOut = savedTimeOut_;
    EngineTest::TearDown();
  }

  void WriteConfig(bool hotUpdate, const std::string& url = {}) {
    // The channel and group values contain a space and an ampersand, which have to be escaped in a
    // query string.
    nlohmann::json c = {{"HotUpdateURL", url.empty() ? version_.Url("/version") : url},
                        {"ChannelId", "ch 1"},
                        {"GroupId", "g&1"},
                        {"HotUpdate", hotUpdate}};
    WriteFile(package_ / "Resources" / "config.json", c.dump());
  }

  // ---- catalogues ----

  static std::string MainBytes(const std::string& version) { return "manifest " + version; }

  // Catalogue text of `bundles` plus the main bundle; `flags` marks server records when given.
  static std::string CatalogueText(const std::string& version, const std::vector<Bundle>& bundles) {
    VersionInfos v(version, "android");
    for (const auto& b : bundles) {
      // A bundle with the bytes "a3" gets size 2 and their digest; an explicit size of 0 gives 0
      // and an empty digest.
      const int64_t size = b.size >= 0 ? b.size : static_cast<int64_t>(b.bytes.size());
      const std::string md5 = size > 0 ? MD5(b.bytes) : std::string();
      v.AddABRecord(std::make_shared<ABRecord>(b.path, md5, md5, b.kinds, size,
                                               b.inPackage ? ABInPackageState::InPackage : ABInPackageState::None),
                    false, false);
    }
    // The main bundle's bytes contain the version, so its digest changes with each version and an
    // update always has this file to fetch.
    const std::string main = MainBytes(version);
    v.AddABRecord(std::make_shared<ABRecord>("AssetBundles", MD5(main), MD5(main), std::vector<std::string>{},
                                             static_cast<int64_t>(main.size()), ABInPackageState::InPackage),
                  false, true);
    return v.ToJson();
  }

  // The packaged content: bundle files of packaged bundles and the catalogue.
  void Package(const std::string& version, const std::vector<Bundle>& bundles) {
    // Bundles outside the package get no file here, although the catalogue written below still
    // lists them.
    for (const auto& b : bundles)
      if (b.inPackage) WriteFile(package_ / "AssetBundles" / b.path, b.bytes);
    WriteFile(package_ / "AssetBundles" / "AssetBundles", MainBytes(version));
    WriteFile(package_ / "VersionInfos.vis", CatalogueText(version, bundles));
  }

  // A content server tree under `prefix` on the content server; returns the base address.
  std::string Serve(const std::string& version, const std::vector<Bundle>& bundles, const std::string& prefix = "",
                    const std::string& catalogue = {}) {
    const std::string base = prefix + "/android/" + version;
    // A catalogue passed in replaces the generated one, so a test can serve records that do not
    // match the bundles.
    cdn_.Route(base + "/VersionInfos.vis",
               testsupport::HttpServer::Reply{200, catalogue.empty() ? CatalogueText(version, bundles) : catalogue});
    // Unchanged bundles are routed as well, so zero hits on one of them is the client's decision
    // and not a lack of a route.
    for (const auto& b : bundles) cdn_.Route(base + "/AssetBundles/" + b.path, testsupport::HttpServer::Reply{200, b.bytes});
    cdn_.Route(base + "/AssetBundles/AssetBundles", testsupport::HttpServer::Reply{200, MainBytes(version)});
    return cdn_.Url(prefix.empty() ? "/" : prefix);
  }

  // Serves a folder packed by valcor-pack (AssetBundles/ and VersionInfos.vis) as version `version`.
  std::string ServeFolder(const fs::path& folder, const std::string& version, const std::string& prefix = "") {
    for (const auto& e : fs::recursive_directory_iterator(folder)) {
      if (!e.is_regular_file()) continue;
      // The generic form uses forward slashes on each platform, as the routes need.
      const std::string rel = fs::relative(e.path(), folder).generic_string();
      cdn_.Route(prefix + "/android/" + version + "/" + rel, testsupport::HttpServer::Reply{200, ReadFile(e.path())});
    }
    return cdn_.Url(prefix.empty() ? "/" : prefix);
  }

  static std::string VersionAnswer(const std::string& version, const std::vector<std::string>& cdns) {
    return nlohmann::json{{"op", 0}, {"err", ""}, {"version", version}, {"cdnlist", cdns}}.dump();
  }
  // Can be called again during a test; the new answer replaces the old one for the next request.
  void AnswerVersion(const std::string& version, const std::vector<std::string>& cdns) {
    version_.Route("/version", testsupport::HttpServer::Reply{200, VersionAnswer(version, cdns)});
  }

  // ---- driving ----

  VersionControl* Vc() { return VersionControl::Instance(); }

  void Start(ERunType type = ERunType::Launcher) {
    // Initialize comes before Run because it brings in the catalogue and recovers an interrupted
    // install.
    Vc()->Initialize(false);
    Vc()->Run(type);
  }

  // Ticks frames until pred holds (10 s of real time at most).
  template <class P>
  bool Until(P pred, std::chrono::milliseconds limit = std::chrono::seconds(10)) {
    const auto end = std::chrono::steady_clock::now() + limit;
    // The condition is tested before the deadline and before each tick. One that already holds
    // costs no frame, and no further frame runs once it is met.
    while (!pred()) {
      if (std::chrono::steady_clock::now() >= end) return false;
      Tick();
      // Leaves the worker threads and the servers real time to make progress between frames.
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
  }
  // Looks at the step between frames, so a step that begins and ends within one tick goes unseen.
  bool UntilStep(EStep step) {
    return Until([&] { return Vc()->CurrentStep() == step; });
  }
  bool UntilPanels(size_t n) {
    return Until([&] { return panels_.size() >= n; });
  }

  // The run ends in a kill: the component goes and a new process would start with a new one.
  void Restart() {
    // Uses the accessor that may return null, so that nothing is created just to be destroyed.
    if (VersionControl* vc = VersionControl::getInstance()) engine::Object::DestroyImmediate(vc->gameObject());
    engine::Dispatcher::Main().Drain();
  }

  // Presses OK of every download question (and re-download question) on a later frame.
  void AutoUpdate(bool on = true) { autoUpdate_ = on; }

  void PressOk(size_t index) {
    // A failed ASSERT leaves only this helper, and the calling test goes on.
    ASSERT_LT(index, panels_.size());
    ASSERT_TRUE(panels_[index].okCallBack);
    panels_[index].okCallBack();
  }

  std::vector<std::string> Points() const {
    std::vector<std::string> out;
    for (const auto& [param, extra] : points_) out.push_back(extra.empty() ? param : param + ":" + extra);
    return out;
  }

  // ---- checks ----

  fs::path Bundles() const { return persistent_ / "AssetBundles"; }
  // Holds verified files named by digest, partial ones with a .download suffix and, during an
  // install, the entry that marks it as pending.
  fs::path Temp() const { return persistent_ / "DownloadAssetTemp"; }

  // Every bundle the catalogue on disk names resolves to a file with the catalogued digest, and no
  // install is pending. Returns the catalogue's version.
  std::string ExpectConsistent(const std::string& where = {}) {
    // A downloaded catalogue takes precedence; the packaged one is in force until the first update
    // has been installed.
    auto cat = VersionInfos::GetVersionInfosFromPersistentData(true);
    if (!cat) cat = VersionInfos::GetVersionInfos((package_ / "VersionInfos.vis").string(), true);
    if (!cat) {
      ADD_FAILURE() << "no catalogue " << where;
      return {};
    }
    auto records = cat->PathMapRecords();
    // The main bundle is not among the path records, so it is added to be checked with them.
    records.push_back(cat->MainAssetBundle());
    for (const auto& r : records) {
      // Withdrawn bundles have size 0 and no file to compare.
      if (!r || r->BundleSize() <= 0) continue;
      const fs::path downloaded = Bundles() / r->ABPath();
      // A downloaded copy hides the packaged one, so the packaged file is compared only where no
      // copy exists.
      if (fs::exists(downloaded)) {
        EXPECT_EQ(MD5(ReadFile(downloaded)), r->MD5()) << r->ABPath() << " " << where;
      } else if (Vorkelgame::HasFlag(r->InPackage(), ABInPackageState::InPackage) || r->ABPath() == "AssetBundles") {
        EXPECT_EQ(MD5(ReadFile(package_ / "AssetBundles" / r->ABPath())), r->MD5()) << r->ABPath() << " " << where;
      }
    }
    EXPECT_FALSE(fs::exists(Temp() / "install")) << where;
    return cat->Version();
  }

  int BundleHits(const std::string& version, const std::string& path, const std::string& prefix = "") const {
    // Has to build the same path as Serve, because hits are counted per route.
    return cdn_.Hits(prefix + "/android/" + version + "/AssetBundles/" + path);
  }

  testsupport::HttpServer version_;
  testsupport::HttpServer cdn_;
  std::vector<Panel> panels_;
  std::vector<std::pair<std::string, std::string>> points_;
  bool autoUpdate_ = false;
  int savedTimeOut_ = 3000;

 private:
  void OnMessage(MessageDefine id, const MessageParam& p) {
    using namespace Vorkelgame::Core::Runtime;
    // Record points and panels arrive through the same listener; other messages are ignored.
    if (id == MessageDefine::RecordPoint) {
      points_.emplace_back(ParamText(p, "param"), ParamText(p, "extraMsg"));
      return;
    }
    if (id != MessageDefine::OpenUI) return;
    Panel panel;
    panel.content = ParamText(p, "content");
    panel.ok = ParamText(p, "ok");
    panel.cancel = ParamText(p, "cancel");
    panel.okCallBack = ParamCallback(p, "okCallBack");
    panel.cancelCallBack = ParamCallback(p, "cancelCallBack");
    panel.hasCancel = HasParam(p, "cancelCallBack");
    // The default of -1 makes a message without a panel id fail here too.
    EXPECT_EQ(ParamInt(p, "PanelId", -1), 1);
    VersionControl* vc = VersionControl::getInstance();
    panel.step = vc ? vc->CurrentStep() : EStep::None;
    panels_.push_back(panel);
    // Answers only panels raised in the download step, so version and catalogue errors wait for
    // PressOk. The callback is posted and not called, because the update is still in the middle of
    // sending this message.
    if (autoUpdate_ && panel.step == EStep::Download && panel.okCallBack)
      engine::Dispatcher::Main().Post(panel.okCallBack);
  }
};

}  // namespace hottest
