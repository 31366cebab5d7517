// Hot update end to end and under faults: a launcher run that updates packed content from a loopback
// content server and reboots into it; server errors, time-outs, corrupt and truncated downloads,
// hostile catalogues, servers that come back, resumed updates, and kills at every install step. Each
// case ends with a data folder that matches the catalogue on disk.
#include "launcher/HotUpdateTest.h"

#include "content/GameLoader.h"
#include "foundation/DurableFile.h"
#include "content/MobileLoader.h"
#include "launcher/DownloadAssets.h"
#include "launcher/Launcher.h"
#include "platform/RecordPointManager.h"
#include "support/BundleBuilder.h"

namespace hottest {
namespace {

using Vorkelgame::GameLoader;
using Vorkelgame::MobileLoader;
using Vorkelgame::Core::Launch::Runtime::DownloadAssets;
using Vorkelgame::Core::Launch::Runtime::Launcher;
using Vorkelgame::Core::Launch::Runtime::LauncherOperation;
using Vorkelgame::Core::Launch::Runtime::LauncherStep;
using Reply = testsupport::HttpServer::Reply;

// The parts of the environment step the update depends on: the catalogue in force and the loader.
class EnvironmentStep : public LauncherStep {
 public:
  bool UI() const override { return false; }
  std::string StepName() override { return "environment"; }
  LauncherOperation Init(bool) override {
    // Counts how often the launcher entered this step, which is how the test sees a reboot.
    ++inits;
    VersionControl::Instance()->Initialize(false);
    GameLoader* loader = GameLoader::Instance();
    // The first pass builds the loader on an object that outlives scene loads. After a reboot that
    // loader still exists, so a second one must not be added; it is initialised again only if its
    // reset flag is set.
    if (!loader) {
      engine::GameObject* go = engine::GameObject::Create("Loader");
      engine::GameObject::DontDestroyOnLoad(go);
      go->AddComponent<MobileLoader>()->Initialize();
    } else if (loader->ResetFlag()) {
      loader->Initialize();
    }
    return LauncherOperation::NextStep;
  }
  void ResetStep() override {
    // Init creates the loader, so a reset that comes before the first Init finds none.
    if (GameLoader* loader = GameLoader::Instance()) loader->Reset();
  }
  int inits = 0;
};

// Stands last in the step list: runs turns positive only when the launcher has got past the
// download step, and text then holds what the loader delivers for the asset.
class ReadStep : public LauncherStep {
 public:
  bool UI() const override { return false; }
  std::string StepName() override { return "read"; }
  LauncherOperation Init(bool) override {
    text = GameLoader::Instance()->LoadTextSync("Text/greet.txt");
    ++runs;
    return LauncherOperation::NextStep;
  }
  std::string text;
  int runs = 0;
};

TEST_F(HotUpdateTest, LauncherUpdatesPackedContentRebootsAndLoadsTheNewAsset) {
  testsupport::BundleBuilder v1(temp_->path() / "content1");
  // Both versions pack the same bytes for Other/keep.txt, while Text/greet.txt differs. The update
  // therefore has one changed bundle to fetch and one to leave alone.
  v1.Asset("Text/greet.txt", "hello v1").Asset("Other/keep.txt", "keep").Version("1.0.0");
  ASSERT_TRUE(v1.Pack(package_).ok);
  testsupport::BundleBuilder v2(temp_->path() / "content2");
  v2.Asset("Text/greet.txt", "hello v2").Asset("Other/keep.txt", "keep").Version("1.0.1");
  const fs::path tree = temp_->path() / "cdn" / "android" / "1.0.1";
  ASSERT_TRUE(v2.Pack(tree).ok);
  // ServeFolder builds the /android/1.0.1 part of each route itself and uses only paths relative
  // to the tree, so where the tree lies on disk does not matter to the client.
  AnswerVersion("1.0.1", {ServeFolder(tree, "1.0.1")});
  AutoUpdate();
  // The record point manager is a process-wide instance; points left from earlier would otherwise
  // satisfy the checks at the end.
  RecordPointManager::Instance().ClearRecorded();

  Launcher* launcher = Launcher::Instance();
  auto env = std::make_unique<EnvironmentStep>();
  auto read = std::make_unique<ReadStep>();
  // The raw pointers are taken before the moves, because env and read are null afterwards.
  EnvironmentStep* envp = env.get();
  ReadStep* readp = read.get();
  std::vector<std::unique_ptr<LauncherStep>> steps;
  steps.push_back(std::move(env));
  steps.push_back(std::make_unique<DownloadAssets>());
  steps.push_back(std::move(read));
  launcher->ReplaceSteps(std::move(steps));
  int blacks = 0;
  Launcher::Panels().openBlack = [&] { ++blacks; };
  launcher->Init();

  // Reading comes after the download step, so one run of it means that the update, the reboot and
  // the second pass through the environment step are over.
  ASSERT_TRUE(Until([&] { return readp->runs > 0; })) << log_->Dump();
  EXPECT_EQ(readp->text, "hello v2");
  EXPECT_EQ(envp->inits, 2);  // rebooted once
  EXPECT_GE(blacks, 1);
  EXPECT_EQ(ExpectConsistent(), "1.0.1");
  EXPECT_EQ(BundleHits("1.0.1", "text.gamepak.bytes"), 1);
  EXPECT_EQ(BundleHits("1.0.1", "other.gamepak.bytes"), 0);  // unchanged, not fetched
  EXPECT_FALSE(fs::exists(Temp()));
  EXPECT_TRUE(fs::exists(persistent_ / "HotfixVersionInfos.vis"));
  std::vector<std::string> forwarded;
  // The points arrive among others, so the test looks for the two names and not for an exact list.
  for (const auto& p : RecordPointManager::Instance().Recorded()) forwarded.push_back(p.param);
  EXPECT_NE(std::find(forwarded.begin(), forwarded.end(), "Game_Start_Update"), forwarded.end());
  EXPECT_NE(std::find(forwarded.begin(), forwarded.end(), "Game_End_Update"), forwarded.end());
  EXPECT_EQ(VersionControl::Instance()->CurrentRunType(), ERunType::None);  // the step reset the run
}

// Compares flush counters at three moments: when the download step is seen, when the 20 bundles
// are staged, and after the install. The differences show which thread paid for which flush.
TEST_F(HotUpdateTest, DownloadsAreFlushedByTheirWorkersAndTheInstallFlushesNoStagedFileAgain) {
  constexpr int kBundles = 20;
  std::vector<Bundle> old, next;
  for (int i = 0; i < kBundles; ++i) {
    const std::string path = "p/b" + std::to_string(i) + ".bytes";
    old.push_back({path, "old " + std::to_string(i)});
    // Each bundle gets its own bytes and so its own digest; equal bytes would share one staged
    // file and lower the number of flushes.
    next.push_back({path, "new bytes " + std::to_string(i)});
  }
  Package("1.0.0", old);
  const std::string base = Serve("1.0.1", next);
  // The main bundle comes last: held, it keeps the step in Download once every other file is staged.
  Reply held{200, MainBytes("1.0.1")};
  held.holdHeaders = true;
  cdn_.Route("/android/1.0.1/AssetBundles/AssetBundles", held);
  AnswerVersion("1.0.1", {base});
  AutoUpdate();
  Start();
  ASSERT_TRUE(UntilStep(EStep::Download)) << log_->Dump();
  // The counters run for the whole process, so only differences from this baseline mean anything.
  const Vorkelgame::FlushCount start = Vorkelgame::FlushesMade();
  ASSERT_TRUE(Until([&] {
    // A finished download is stored under the digest of its content, so the presence of that name
    // shows the worker is done with the file.
    for (const Bundle& b : next)
      if (!fs::exists(Temp() / MD5(b.bytes))) return false;
    return true;
  })) << log_->Dump();
  const Vorkelgame::FlushCount staged = Vorkelgame::FlushesMade();
  EXPECT_EQ(Vc()->CurrentStep(), EStep::Download);
  EXPECT_EQ(staged.mainThread, start.mainThread);  // the main thread never waited for the disk
  EXPECT_GE(staged.otherThreads - start.otherThreads, kBundles);  // each file, by the worker that wrote it

  // Lets the main bundle through, the last file the download step waits for, and so starts the
  // install.
  cdn_.ReleaseHeld();
  ASSERT_TRUE(UntilStep(EStep::Reboot)) << log_->Dump();
  // Flushing the staged bundles again would add at least 20 to the main thread's count, so a rise
  // below 20 rules that out.
  const Vorkelgame::FlushCount end = Vorkelgame::FlushesMade();
  // The install flushes its own files and the folders it changes, never a staged bundle again.
  EXPECT_LT(end.mainThread - staged.mainThread, kBundles);
  EXPECT_EQ(ExpectConsistent(), "1.0.1");
  for (const Bundle& b : next) EXPECT_EQ(ReadFile(Bundles() / b.path), b.bytes) << b.path;
}

// ---- faults ----

class HotUpdateFaults : public HotUpdateTest {
 protected:
  // Each test starts from packaged 1.0.0 with no downloaded files.
  void SetUp() override {
    HotUpdateTest::SetUp();
    Package("1.0.0", {{"a.bytes", "a1"}, {"b.bytes", "b1"}, {"sub/c.bytes", "c1"}});
    // Bundle b keeps its bytes, so its digest equals the packaged one and it must not be fetched.
    // A change of a or c costs 10 bytes each, a length that later checks of Total rely on.
    next_ = {{"a.bytes", "a2 changed"}, {"b.bytes", "b1"}, {"sub/c.bytes", "c2 changed"}};
  }
  std::vector<Bundle> next_;
};

// Walks one session through three outages, in the version request, the catalogue and the bundles.
// Each error panel is answered by hand once the routes have been changed.
TEST_F(HotUpdateFaults, ServerErrorsAreRetriedThenOfferedAgainUntilTheyPass) {
  version_.Route("/version", Reply{500});
  const std::string first = cdn_.Url("/a"), second = cdn_.Url("/b");
  Start();
  ASSERT_TRUE(UntilPanels(1));
  EXPECT_EQ(version_.Hits("/version"), 3);  // three tries of the one address
  // The code is a base for the phase plus the status times 10 plus the HTTP state: 110000 + 5000 +
  // 7 = 115007.
  EXPECT_EQ(panels_[0].Code(), 110000 + 500 * 10 + 7);
  EXPECT_TRUE(panels_[0].hasCancel);
  EXPECT_EQ(ExpectConsistent(), "1.0.0");

  // The version server recovers; both content servers fail the catalogue.
  AnswerVersion("1.0.1", {first, second});
  cdn_.Route("/a/android/1.0.1/VersionInfos.vis", Reply{500});
  cdn_.Route("/b/android/1.0.1/VersionInfos.vis", Reply{500});
  // OK repeats the request that failed, so the new version answer and the two failing catalogue
  // routes have to be in place before it is pressed.
  PressOk(0);
  ASSERT_TRUE(UntilPanels(2));
  EXPECT_EQ(cdn_.Hits("/a/android/1.0.1/VersionInfos.vis"), 3);
  EXPECT_EQ(cdn_.Hits("/b/android/1.0.1/VersionInfos.vis"), 3);
  // The same formula with the base of the catalogue phase gives 215007, reached after three tries
  // at each of the two addresses.
  EXPECT_EQ(panels_[1].Code(), 210000 + 500 * 10 + 7);
  EXPECT_EQ(ExpectConsistent(), "1.0.0");

  // The second server has it all; the first still fails every bundle.
  Serve("1.0.1", next_, "/b");
  AutoUpdate();
  // The second panel is the catalogue error. AutoUpdate does not answer it, since that acts only
  // on panels raised in the download step.
  PressOk(1);
  ASSERT_TRUE(UntilStep(EStep::Reboot)) << log_->Dump();
  // No bundle is routed below /a, yet the server counts the requests: two tries fail there, then
  // the first try at /b succeeds.
  EXPECT_EQ(BundleHits("1.0.1", "a.bytes", "/a"), 2);  // two tries per address for a download
  EXPECT_EQ(BundleHits("1.0.1", "a.bytes", "/b"), 1);
  EXPECT_EQ(BundleHits("1.0.1", "b.bytes", "/b"), 0);
  EXPECT_EQ(ExpectConsistent(), "1.0.1");
  EXPECT_EQ(ReadFile(Bundles() / "sub/c.bytes"), "c2 changed");
}

// Holds back response headers so that the client's own limit ends the request, first for the
// version request and then for one bundle.
TEST_F(HotUpdateFaults, TimeOutsCountAsFailedTries) {
  // Only held requests are in flight: a short limit expires on them alone.
  Vorkelgame::Http::TimeOut = 150;
  // Three tries of 150 ms take about half a second, far below the 10 seconds that UntilPanels
  // waits.
  Reply held{200, VersionAnswer("1.0.1", {cdn_.Url("/")})};
  held.holdHeaders = true;
  version_.Route("/version", held);
  Start();
  ASSERT_TRUE(UntilPanels(1));
  // The server reads each request it was sent, even after the client gave up on it.
  EXPECT_TRUE(version_.WaitForHits("/version", 3));
  EXPECT_EQ(version_.Hits("/version"), 3);
  // Without a response the status counts as 0, which makes the code 110005.
  EXPECT_EQ(panels_[0].Code(), 110000 + 0 * 10 + 5);  // no response: GetResponseError

  // From here answered requests run beside the held one: a limit far above what they take.
  Vorkelgame::Http::TimeOut = 1500;
  AnswerVersion("1.0.1", {cdn_.Url("/")});
  Serve("1.0.1", next_);
  Reply slow{200, "a2 changed"};
  slow.holdHeaders = true;
  // Has to follow Serve, which routes the same path with an immediate reply; the later route is
  // the one in force.
  cdn_.Route("/android/1.0.1/AssetBundles/a.bytes", slow);
  AutoUpdate();
  PressOk(0);
  // The first of the three panels is the version error from above. AutoUpdate presses OK on the
  // second, and the third appears when bundle a has used up its tries.
  ASSERT_TRUE(Until([&] { return panels_.size() >= 3; })) << log_->Dump();  // download, then re-download
  // Until returns without another tick, so the OK posted for the third panel has not started a new
  // round and the count is still the two tries of one address.
  EXPECT_EQ(BundleHits("1.0.1", "a.bytes"), 2);
  EXPECT_EQ(panels_[2].step, EStep::Download);
  // The second round needs 10 bytes, the length of "a2 changed": bundle c and the main bundle were
  // staged in the first round and no longer count.
  EXPECT_EQ(Vc()->Total(), static_cast<int64_t>(std::string("a2 changed").size()));
  EXPECT_EQ(ExpectConsistent(), "1.0.0");

  // Replaces the held route. Each failed round raises a panel that AutoUpdate answers, so the
  // download repeats until a round gets the plain reply.
  Serve("1.0.1", next_);
  ASSERT_TRUE(UntilStep(EStep::Reboot)) << log_->Dump();
  EXPECT_EQ(ExpectConsistent(), "1.0.1");
}

// Runs the same update twice with a different defect in bundle a. Either way a must leave no trace
// on disk, c must stay staged, and a good reply must then finish the update.
TEST_F(HotUpdateFaults, CorruptOrTruncatedDownloadsNeverReachTheBundleFolder) {
  struct Case {
    const char* name;
    Reply reply;
    int tries;
  };
  Reply corrupt{200, "a2 changed"};
  corrupt.corrupt = true;
  Reply truncated{200, "a2 changed"};
  // Only 4 of the 10 bytes are sent.
  truncated.truncateAt = 4;
  // A corrupt body counts as a completed transfer that fails the digest, so it costs one try in a
  // round. A body that breaks off is a failed transfer and uses both tries.
  for (const Case& c : {Case{"corrupt", corrupt, 1}, Case{"truncated", truncated, 2}}) {
    SCOPED_TRACE(c.name);
    Restart();
    panels_.clear();
    // The first case ends with 1.0.1 installed. Removing its bundles, staged files and catalogue
    // takes the second case back to packaged 1.0.0; otherwise there would be nothing left to
    // update.
    fs::remove_all(persistent_ / "AssetBundles");
    fs::remove_all(Temp());
    fs::remove(persistent_ / "VersionInfos.vis");
    // A prefix per case keeps the hit counts apart, since the server goes on counting through the
    // loop.
    const std::string base = Serve("1.0.1", next_, std::string("/") + c.name);
    cdn_.Route(std::string("/") + c.name + "/android/1.0.1/AssetBundles/a.bytes", c.reply);
    AnswerVersion("1.0.1", {base});
    AutoUpdate();
    Start();
    // The first panel is the download question, the second the question that follows the failed
    // round.
    ASSERT_TRUE(Until([&] { return panels_.size() >= 2; })) << log_->Dump();
    EXPECT_EQ(BundleHits("1.0.1", "a.bytes", std::string("/") + c.name), c.tries);
    EXPECT_EQ(Vc()->CurrentStep(), EStep::Download);
    // Three places are checked: the final path, the staged name and the partial file with its
    // .download suffix.
    EXPECT_FALSE(fs::exists(Bundles() / "a.bytes"));
    EXPECT_FALSE(fs::exists(Temp() / MD5("a2 changed")));
    EXPECT_FALSE(fs::exists(Temp() / (MD5("a2 changed") + ".download")));
    EXPECT_TRUE(fs::exists(Temp() / MD5("c2 changed")));  // verified and staged
    EXPECT_EQ(ExpectConsistent(), "1.0.0");

    // Overwrites the bad route for a; the next automatic OK then fetches only what is not staged
    // yet.
    Serve("1.0.1", next_, std::string("/") + c.name);
    ASSERT_TRUE(UntilStep(EStep::Reboot)) << log_->Dump();
    EXPECT_EQ(ExpectConsistent(), "1.0.1");
    EXPECT_EQ(BundleHits("1.0.1", "sub/c.bytes", std::string("/") + c.name), 1);  // the staged one was kept
  }
}

TEST_F(HotUpdateFaults, ATruncatedCatalogueIsReportedWithTheStateThatCausedIt) {
  Reply truncated{200, CatalogueText("1.0.1", next_)};
  // Cuts the JSON text after 40 bytes, well before its end, while the status stays 200.
  truncated.truncateAt = 40;
  AnswerVersion("1.0.1", {cdn_.Url("/")});
  cdn_.Route("/android/1.0.1/VersionInfos.vis", truncated);
  Start();
  ASSERT_TRUE(UntilPanels(1)) << log_->Dump();
  // A body that breaks off is retried like a server error, three times at the one address.
  EXPECT_EQ(cdn_.Hits("/android/1.0.1/VersionInfos.vis"), 3);
  // Status 200 with the body broken off: the body could not be read, not "no error" (212000).
  EXPECT_EQ(panels_[0].Code(), 210000 + 200 * 10 + static_cast<int>(Vorkelgame::HTTPStates::GetResponseStreamError));
  EXPECT_EQ(Vc()->CurrentStep(), EStep::GetUpdateInfos);
  EXPECT_EQ(ExpectConsistent(), "1.0.0");
}

TEST_F(HotUpdateFaults, AllContentServersDownThenOneRecovering) {
  // A server that is started only to get a real local address; once it is stopped, nothing answers
  // there.
  testsupport::HttpServer gone;
  const std::string down = gone.Url("/");
  gone.Stop();
  // The dead address comes first, so the update has to move on to the second one by itself.
  AnswerVersion("1.0.1", {down, cdn_.Url("/b")});
  cdn_.Route("/b/android/1.0.1/VersionInfos.vis", Reply{503});
  Start();
  ASSERT_TRUE(UntilPanels(1));
  // The code is 215037, built from the 503 of the second address: the panel reports the last
  // failure and not the refused connection before it.
  EXPECT_EQ(panels_[0].Code(), 210000 + 503 * 10 + 7);
  EXPECT_EQ(Vc()->CurrentStep(), EStep::GetUpdateInfos);

  // The catalogue comes back; the bundles do not yet.
  cdn_.Route("/b/android/1.0.1/VersionInfos.vis", Reply{200, CatalogueText("1.0.1", next_)});
  // These are the three files the update needs. The main bundle is among them because its bytes
  // contain the version, and b is left out because it did not change.
  for (const char* p : {"a.bytes", "sub/c.bytes", "AssetBundles"})
    cdn_.Route(std::string("/b/android/1.0.1/AssetBundles/") + p, Reply{503});
  AutoUpdate();
  PressOk(0);
  // Counts from the start of the test: the catalogue error, the download question and the question
  // after the failed round.
  ASSERT_TRUE(UntilPanels(3)) << log_->Dump();
  EXPECT_EQ(panels_[2].step, EStep::Download);  // the re-download question
  EXPECT_EQ(ExpectConsistent(), "1.0.0");

  Serve("1.0.1", next_, "/b");
  ASSERT_TRUE(UntilStep(EStep::Reboot)) << log_->Dump();
  EXPECT_EQ(ExpectConsistent(), "1.0.1");
}

// Puts one bad record into an otherwise valid catalogue and expects the whole catalogue to be
// refused before any bundle is requested or any file is written.
TEST_F(HotUpdateFaults, HostileBundlePathsInAServerCatalogueAreRefused) {
  const fs::path outside = temp_->path() / "evil.bytes";
  struct Case {
    std::string path, md5;
  };
  // The first seven entries vary the path and the last two the digest. An empty digest beside a
  // bad path means "use a well-formed one", so that the path is the only thing wrong.
  const std::vector<Case> cases = {
      {"../evil.bytes", ""},         {"../../evil.bytes", ""},       {"/tmp/evil.bytes", ""},
      {"sub/../../evil.bytes", ""},  {"sub\\..\\..\\evil.bytes", ""}, {"./a.bytes", ""},
      {"sub//a.bytes", ""},          {"a.bytes", "../../../evil"},   {"a.bytes", ""},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path + " " + c.md5);
    Restart();
    panels_.clear();
    // The refusal message has to come from this case and not from the one before.
    log_->Clear();
    nlohmann::json cat = nlohmann::json::parse(CatalogueText("1.0.1", next_));
    cat["m_ABRecords"][0]["m_ABPath"] = c.path;
    // For "../evil.bytes" with an empty digest this writes MD5("x"). For "a.bytes" it writes the
    // empty digest itself, and a digest given in the case is written unchanged.
    cat["m_ABRecords"][0]["m_MD5"] = c.md5.empty() && c.path == "a.bytes" ? "" : (c.md5.empty() ? MD5("x") : c.md5);
    const std::string prefix = "/h" + std::to_string(n++);
    const std::string base = Serve("1.0.1", next_, prefix, cat.dump());
    // The bad path is served too, so a client that did ask for it would get bytes and a hit would
    // be counted.
    cdn_.Route(prefix + "/android/1.0.1/AssetBundles/" + c.path, Reply{200, "evil"});
    AnswerVersion("1.0.1", {base});
    AutoUpdate();
    Start();
    ASSERT_TRUE(UntilPanels(1));
    EXPECT_EQ(panels_[0].Code(), 200002);
    EXPECT_TRUE(log_->Contains("Server catalogue refused")) << log_->Dump();
    EXPECT_EQ(cdn_.Hits(prefix + "/android/1.0.1/AssetBundles/" + c.path), 0);
    // Bundle c has a proper record and did change, so zero hits show that no part of the catalogue
    // was used.
    EXPECT_EQ(BundleHits("1.0.1", "sub/c.bytes", prefix), 0);
    EXPECT_FALSE(fs::exists(outside));
    EXPECT_FALSE(fs::exists(persistent_ / "HotfixVersionInfos.vis"));
    EXPECT_EQ(ExpectConsistent(), "1.0.0");
  }
}

// Equal content gives both bundles the same digest and so the same staged file name. One download
// has to serve two destinations, so the install must not use up the staged file with the first.
TEST_F(HotUpdateFaults, TwoChangedBundlesWithIdenticalContentAreBothInstalled) {
  Restart();
  // SetUp has already packaged a, b and c; they are replaced before the update component starts.
  fs::remove_all(package_ / "AssetBundles");
  Package("1.0.0", {{"x/one.bytes", "one"}, {"y/two.bytes", "two"}});
  const std::vector<Bundle> same = {{"x/one.bytes", "shared bytes"}, {"y/two.bytes", "shared bytes"}};
  AnswerVersion("1.0.1", {Serve("1.0.1", same)});
  AutoUpdate();
  Start();
  ASSERT_TRUE(UntilStep(EStep::Reboot)) << log_->Dump();
  EXPECT_EQ(ReadFile(Bundles() / "x/one.bytes"), "shared bytes");
  EXPECT_EQ(ReadFile(Bundles() / "y/two.bytes"), "shared bytes");
  // Which of the two paths is requested is left open, so only the sum is checked.
  EXPECT_EQ(BundleHits("1.0.1", "x/one.bytes") + BundleHits("1.0.1", "y/two.bytes"), 1);  // fetched once
  EXPECT_EQ(ExpectConsistent(), "1.0.1");
}

TEST_F(HotUpdateFaults, AnInterruptedUpdateResumesFromWhatWasVerified) {
  const std::string base = Serve("1.0.1", next_);
  // Comes after Serve to override its reply for c, so that a and the main bundle get staged while
  // c fails.
  cdn_.Route("/android/1.0.1/AssetBundles/sub/c.bytes", Reply{500});
  AnswerVersion("1.0.1", {base});
  AutoUpdate();
  Start();
  ASSERT_TRUE(UntilPanels(2)) << log_->Dump();  // c failed: the re-download question
  EXPECT_EQ(BundleHits("1.0.1", "a.bytes"), 1);
  EXPECT_TRUE(fs::exists(Temp() / MD5("a2 changed")));

  // The player quits here. A half-written download must not count as verified.
  Restart();
  // Holds 6 of the 10 bytes of c under the name of a partial file.
  WriteFile(Temp() / (MD5("c2 changed") + ".download"), "c2 cha");
  // A name that is no digest of this update; it must not disturb the plan or the install.
  WriteFile(Temp() / "stray", "junk");
  Serve("1.0.1", next_);
  // Hit counts live in the server and survive Restart, so the resumed run is compared with the
  // count before it.
  const int before = BundleHits("1.0.1", "a.bytes");
  panels_.clear();
  Start();
  // AutoUpdate is still on, but its OK waits for a later frame, so Total can be read before the
  // download begins.
  ASSERT_TRUE(UntilPanels(1));
  EXPECT_EQ(Vc()->Total(), static_cast<int64_t>(std::string("c2 changed").size()));  // a and the main one are staged
  ASSERT_TRUE(UntilStep(EStep::Reboot)) << log_->Dump();
  EXPECT_EQ(BundleHits("1.0.1", "a.bytes"), before);  // not fetched again
  EXPECT_EQ(ReadFile(Bundles() / "a.bytes"), "a2 changed");
  EXPECT_EQ(ReadFile(Bundles() / "sub/c.bytes"), "c2 changed");
  EXPECT_EQ(ExpectConsistent(), "1.0.1");
}

TEST_F(HotUpdateFaults, EmptyOrTornStagedFilesAreDownloadedAgain) {
  // A power loss or a full disk left the staging folder with an empty and a torn file under the
  // digests this update wants.
  WriteFile(Temp() / MD5("a2 changed"), "");
  // The file name claims verified content but the bytes are 6 of 10, so the plan has to look at
  // the staged file itself and not just at its name.
  WriteFile(Temp() / MD5("c2 changed"), "c2 cha");
  AnswerVersion("1.0.1", {Serve("1.0.1", next_)});
  AutoUpdate();
  Start();
  ASSERT_TRUE(UntilStep(EStep::Reboot)) << log_->Dump();
  // One hit each shows that neither leftover was taken for the finished bundle.
  EXPECT_EQ(BundleHits("1.0.1", "a.bytes"), 1);
  EXPECT_EQ(BundleHits("1.0.1", "sub/c.bytes"), 1);
  EXPECT_EQ(ReadFile(Bundles() / "a.bytes"), "a2 changed");
  EXPECT_EQ(ReadFile(Bundles() / "sub/c.bytes"), "c2 changed");
  EXPECT_EQ(ExpectConsistent(), "1.0.1");
}

// A kill at the n-th step of an install that replaces downloaded bundles, withdraws one and adds one.
class HotUpdateKill : public HotUpdateFaults, public ::testing::WithParamInterface<int> {};

// Interrupts the second of two updates at the step given by the parameter, then starts again.
// Recovery may land on 1.0.1 or 1.0.2 but on no mixture, and from 1.0.1 the staged files must be
// enough to finish.
TEST_P(HotUpdateKill, LeavesTheOldOrTheNewContentAndResumesWithoutDownloading) {
  // First update: 1.0.0 -> 1.0.1 (leaves downloaded copies of a and c).
  AnswerVersion("1.0.1", {Serve("1.0.1", next_)});
  AutoUpdate();
  Start();
  ASSERT_TRUE(UntilStep(EStep::Reboot)) << log_->Dump();
  Restart();

  // Second update: a changes again, c is withdrawn (size 0), d is new.
  std::vector<Bundle> third = {{"a.bytes", "a3"}, {"b.bytes", "b1"}, {"sub/c.bytes", "", {"Default"}, true, 0},
                               {"new/d.bytes", "d3", {"Default"}, false}};
  // In the new catalogue c has size 0 and an empty digest, which withdraws it, and d is marked as
  // not packaged, so a download is its only source.
  AnswerVersion("1.0.2", {Serve("1.0.2", third)});
  int calls = 0;
  std::string killedAt;
  // The installer asks this hook at each step and stops when it returns true. With parameter 3,
  // two calls pass and the third ends the install. A parameter above the number of calls never
  // fires, and the run reaches Reboot.
  HotUpdateInstaller::Fault() = [&](std::string_view point) {
    if (++calls != GetParam()) return false;
    killedAt = std::string(point);
    return true;
  };
  Start();
  ASSERT_TRUE(Until([&] { return !killedAt.empty() || Vc()->CurrentStep() == EStep::Reboot; })) << log_->Dump();
  // The hook refers to local variables, so it is removed before they go out of scope, and the
  // resumed install runs without it.
  HotUpdateInstaller::Fault() = nullptr;
  SCOPED_TRACE("killed at " + (killedAt.empty() ? std::string("none") : killedAt));
  // Downloads end before the install starts, so both files have been fetched exactly once wherever
  // the kill falls.
  const int hits = BundleHits("1.0.2", "a.bytes") + BundleHits("1.0.2", "new/d.bytes");
  EXPECT_EQ(hits, 2);

  Restart();
  Vc()->Initialize(false);  // the next start recovers first
  const std::string version = ExpectConsistent("after recovery");
  ASSERT_TRUE(version == "1.0.1" || version == "1.0.2") << version;
  // The install was rolled back: a and c have the bytes of the first update again and d is not
  // there.
  if (version == "1.0.1") {
    EXPECT_EQ(ReadFile(Bundles() / "a.bytes"), "a2 changed");
    EXPECT_EQ(ReadFile(Bundles() / "sub/c.bytes"), "c2 changed");
    EXPECT_FALSE(fs::exists(Bundles() / "new/d.bytes"));
    // Initialize has already run above for the recovery, so only Run is called here and not the
    // Start helper.
    Vc()->Run(ERunType::Launcher);
    ASSERT_TRUE(UntilStep(EStep::Reboot)) << log_->Dump();
    EXPECT_EQ(BundleHits("1.0.2", "a.bytes") + BundleHits("1.0.2", "new/d.bytes"), hits);  // resumed
  }
  // Both outcomes meet here: rolled back and installed again, or completed by the recovery.
  EXPECT_EQ(ExpectConsistent("new"), "1.0.2");
  EXPECT_EQ(ReadFile(Bundles() / "a.bytes"), "a3");
  EXPECT_EQ(ReadFile(Bundles() / "new/d.bytes"), "d3");
  EXPECT_FALSE(fs::exists(Bundles() / "sub/c.bytes"));
}

// journal, then per bundle a move aside and/or a placement, then catalogue and commit: 1..11 covers
// every step (and a run without a kill).
INSTANTIATE_TEST_SUITE_P(EveryStep, HotUpdateKill, ::testing::Range(1, 12));

// ---- the installer itself ----

class HotUpdateInstallerTest : public HotUpdateTest {
 protected:
  void SetUp() override {
    HotUpdateTest::SetUp();
    SetUpFresh();
  }
  // Separate from SetUp because the loops below need the same starting state for each round: three
  // installed files, two staged ones and an old catalogue.
  void SetUpFresh() {
    fs::remove_all(Bundles());
    fs::remove_all(Temp());
    WriteFile(Bundles() / "a.bytes", "a old");
    WriteFile(Bundles() / "b.bytes", "b old");
    WriteFile(Bundles() / "keep.bytes", "keep");
    WriteFile(Temp() / MD5("a new"), "a new");
    WriteFile(Temp() / MD5("d new"), "d new");
    // Marker text and not JSON; IsOld compares it byte for byte, so any rewrite of the catalogue
    // shows.
    WriteFile(persistent_ / "VersionInfos.vis", "old catalogue");
  }
  // Each call makes a new object. Recover therefore has only the files on disk to go by, as it
  // would after a process restart.
  HotUpdateInstaller Installer() const {
    return HotUpdateInstaller((persistent_ / "AssetBundles").string(), Temp().string() + "/",
                              (persistent_ / "VersionInfos.vis").string());
  }
  std::vector<HotUpdateInstaller::Op> Ops() const {
    // Covers each kind of change: a is replaced, b is withdrawn through its empty digest, and d
    // and e are new, share one staged file and need a folder that does not exist yet.
    return {{"a.bytes", MD5("a new")}, {"b.bytes", ""}, {"deep/d.bytes", MD5("d new")}, {"deep/e.bytes", MD5("d new")}};
  }
  // IsOld and IsNew each check all the touched files and the catalogue, so a half-installed state
  // satisfies neither.
  bool IsOld() const {
    return ReadFile(Bundles() / "a.bytes") == "a old" && ReadFile(Bundles() / "b.bytes") == "b old" &&
           !fs::exists(Bundles() / "deep/d.bytes") && !fs::exists(Bundles() / "deep/e.bytes") &&
           ReadFile(persistent_ / "VersionInfos.vis") == "old catalogue";
  }
  bool IsNew() const {
    return ReadFile(Bundles() / "a.bytes") == "a new" && !fs::exists(Bundles() / "b.bytes") &&
           ReadFile(Bundles() / "deep/d.bytes") == "d new" && ReadFile(Bundles() / "deep/e.bytes") == "d new" &&
           ReadFile(persistent_ / "VersionInfos.vis").find("\"9.9.9\"") != std::string::npos;
  }
};

// Kills the install at step 1, then 2 and so on, each time from a fresh state, until a run gets
// through without being stopped. The number of steps need not be known here.
TEST_F(HotUpdateInstallerTest, AKillAtAnyStepRecoversToTheOldOrTheNewState) {
  for (int k = 1;; ++k) {
    SCOPED_TRACE(k);
    SetUpFresh();
    int calls = 0;
    bool killed = false;
    // Compares first, then stores and returns the result. With k = 3 the first two calls store
    // false and the third true; the value stays true because a killed install asks no further.
    HotUpdateInstaller::Fault() = [&](std::string_view) { return killed = ++calls == k; };
    VersionInfos catalogue("9.9.9", "android");
    const auto result = Installer().Install(Ops(), &catalogue);
    HotUpdateInstaller::Fault() = nullptr;
    // Here k is larger than the number of steps, so this run is the plain install that ends the
    // loop.
    if (!killed) {
      EXPECT_EQ(result, HotUpdateInstaller::Result::Installed);
      EXPECT_TRUE(IsNew());
      break;
    }
    EXPECT_EQ(result, HotUpdateInstaller::Result::Interrupted);
    // Even a kill at the first step must leave something on disk that the next start can
    // recognise.
    EXPECT_TRUE(Installer().HasPendingTransaction());
    Installer().Recover();
    EXPECT_FALSE(Installer().HasPendingTransaction());
    EXPECT_TRUE(IsOld() || IsNew()) << k;
    // No operation names this file, so neither the install nor the recovery may change it.
    EXPECT_EQ(ReadFile(Bundles() / "keep.bytes"), "keep");
    if (IsOld()) {  // staged files stay for the next try
      EXPECT_TRUE(fs::exists(Temp() / MD5("a new")));
      EXPECT_TRUE(fs::exists(Temp() / MD5("d new")));
    }
    Installer().Recover();  // a second recovery changes nothing
    EXPECT_TRUE(IsOld() || IsNew());
    // Ends the test if the install is still being killed at step 40, where the loop would
    // otherwise have no bound.
    ASSERT_LT(k, 40);
  }
}

TEST_F(HotUpdateInstallerTest, NothingIsTouchedWhenAStagedFileIsMissingOrAPathIsUnsafe) {
  std::vector<std::string> problems;
  auto ops = Ops();
  // Well-formed but never staged. It stands last, so the four valid operations before it would
  // already be done if the check were not made up front.
  ops.push_back({"f.bytes", MD5("never downloaded")});
  VersionInfos catalogue("9.9.9", "android");
  EXPECT_EQ(Installer().Install(ops, &catalogue, &problems), HotUpdateInstaller::Result::MissingStaged);
  EXPECT_EQ(problems, std::vector<std::string>{"f.bytes"});
  EXPECT_TRUE(IsOld());
  for (const std::string bad : {"../x.bytes", "/x.bytes", "a/../../x.bytes", "a\\b", "a//b", "", "./a"}) {
    auto hostile = Ops();
    // The digest belongs to a staged file, which leaves the path as the only reason to refuse.
    hostile.push_back({bad, MD5("a new")});
    EXPECT_EQ(Installer().Install(hostile, &catalogue), HotUpdateInstaller::Result::Refused) << bad;
    EXPECT_TRUE(IsOld()) << bad;
  }
  // The digest becomes a file name in the staging folder, so it has to be checked as strictly as
  // the path.
  EXPECT_EQ(Installer().Install({{"a.bytes", "../../etc/passwd"}}, &catalogue), HotUpdateInstaller::Result::Refused);
  EXPECT_FALSE(fs::exists(temp_->path() / "x.bytes"));
  EXPECT_FALSE(fs::exists(persistent_ / "x.bytes"));
}

// Spoils the staged file of the first operation in four ways. Each must be reported by bundle
// path, and the bad file removed so that the next plan fetches it again.
TEST_F(HotUpdateInstallerTest, AStagedFileFailingItsSizeOrDigestIsRemovedAndNothingIsTouched) {
  struct Case {
    const char* what;
    std::string bytes;
    int64_t size;
  };
  const std::string good = "a new";
  // The expected size is 5. "a neW" also has 5 bytes, so only the digest reveals it; with size -1
  // there is no size to compare and the digest decides alone.
  for (const Case& c : {Case{"empty", "", static_cast<int64_t>(good.size())},
                        Case{"torn", "a n", static_cast<int64_t>(good.size())},
                        Case{"same size, other bytes", "a neW", static_cast<int64_t>(good.size())},
                        Case{"other bytes, size unknown", "junk", -1}}) {
    SCOPED_TRACE(c.what);
    SetUpFresh();
    WriteFile(Temp() / MD5(good), c.bytes);
    auto ops = Ops();
    ops[0].size = c.size;
    std::vector<std::string> problems;
    VersionInfos catalogue("9.9.9", "android");
    EXPECT_EQ(Installer().Install(ops, &catalogue, &problems), HotUpdateInstaller::Result::MissingStaged);
    EXPECT_EQ(problems, std::vector<std::string>{"a.bytes"});
    EXPECT_FALSE(fs::exists(Temp() / MD5(good)));  // downloaded again by the next plan
    EXPECT_TRUE(IsOld());
  }
  // The counterpart with good bytes and the right size installs, so the results above came from
  // the staged content and not from setting a size.
  SetUpFresh();
  auto ops = Ops();
  ops[0].size = static_cast<int64_t>(good.size());
  VersionInfos catalogue("9.9.9", "android");
  EXPECT_EQ(Installer().Install(ops, &catalogue), HotUpdateInstaller::Result::Installed);
  EXPECT_TRUE(IsNew());
}

TEST(HotUpdatePaths, BundleFilesStayInsideTheirFolder) {
  struct Case {
    const char* path;
    bool ok;
  };
  // Judged by path segment: "..a/b.." passes because no segment equals "..", while an empty or
  // single-dot segment, a backslash or a drive prefix is refused.
  for (const Case& c : {Case{"a.bytes", true}, Case{"a/b/c.gamepak.bytes", true}, Case{"..", false},
                        Case{"../a", false}, Case{"a/..", false}, Case{"a/../b", false}, Case{"/a", false},
                        Case{"C:/a", false}, Case{"a\\b", false}, Case{"a//b", false}, Case{"a/", false},
                        Case{".", false}, Case{"a/./b", false}, Case{"", false}, Case{"..a/b..", true}}) {
    EXPECT_EQ(HotUpdateInstaller::IsSafeBundlePath(c.path), c.ok) << c.path;
    // BundleFile signals a refused path by returning an empty string, so the two functions must
    // agree on each case.
    EXPECT_EQ(HotUpdateInstaller::BundleFile("/data/AssetBundles", c.path).empty(), !c.ok) << c.path;
  }
  // A folder given with a trailing slash must not produce a double one.
  EXPECT_EQ(HotUpdateInstaller::BundleFile("/data/AssetBundles/", "x/y"), "/data/AssetBundles/x/y");
  EXPECT_TRUE(HotUpdateInstaller::IsMD5Name("0123456789abcdef0123456789abcdef"));
  // Upper-case digits are refused, and the next input has only 31 characters. The last one does
  // have 32, so its length passes and only its dots and slashes rule it out.
  EXPECT_FALSE(HotUpdateInstaller::IsMD5Name("0123456789ABCDEF0123456789abcdef"));
  EXPECT_FALSE(HotUpdateInstaller::IsMD5Name("0123456789abcdef0123456789abcde"));
  EXPECT_FALSE(HotUpdateInstaller::IsMD5Name("../../0123456789abcdef0123456789"));
}

}  // namespace
}  // namespace hottest
