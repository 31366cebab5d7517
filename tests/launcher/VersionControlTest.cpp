// The hot update's decisions: the version request and its answers, the choice between updating the
// application, doing nothing and a hot update, the catalogue fetch, the asset check (launcher and
// repair), download planning, record points, and reverting withdrawn hot records.
#include "launcher/HotUpdateTest.h"

#include "foundation/SearchHelper.h"

namespace hottest {
namespace {

using Reply = testsupport::HttpServer::Reply;

// Adds nothing to the shared fixture; the type gives these tests a suite name of their own.
class VersionControlTest : public HotUpdateTest {};

TEST_F(VersionControlTest, TheVersionRequestIsAFormPostOfChannelGroupAndApplicationVersion) {
  Package("1.0.0", {{"a.bytes", "a1"}});
  version_.Route("/version", Reply{200, VersionAnswer("1.0.0", {cdn_.Url("/")})});
  Start();
  ASSERT_TRUE(UntilStep(EStep::Finish)) << log_->Dump();
  auto requests = version_.Requests();
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_EQ(requests[0].method, "POST");
  EXPECT_EQ(requests[0].contentType, "application/x-www-form-urlencoded;charset=utf-8");
  // The values are percent-encoded: the space becomes %20 and the ampersand in the group becomes
  // %26. Left raw, that ampersand would end the groupId field early.
  EXPECT_EQ(requests[0].body, "channelId=ch%201&groupId=g%261&AppVersion=1.0.0");  // configured channel
  EXPECT_TRUE(log_->Contains("获取热更新地址以及最新版本号 URL : " + version_.Url("/version")));

  Vc()->Reset();
  // A channel set on the control itself wins over the configured one, while the group still comes
  // from the configuration. It is set after Reset and before Run, because the request is built
  // from it.
  Vc()->ChannelId = "own";
  Vc()->Run(ERunType::Launcher);
  ASSERT_TRUE(UntilStep(EStep::Finish));
  EXPECT_EQ(version_.Requests().back().body, "channelId=own&groupId=g%261&AppVersion=1.0.0");
  EXPECT_EQ(Vc()->m_CDNList, std::vector<std::string>{cdn_.Url("/")});
  EXPECT_EQ(Vc()->NewVersion(), "1.0.0");
  EXPECT_EQ(Vc()->Total(), 0);
}

TEST_F(VersionControlTest, MalformedVersionAnswersOpenTheVersionErrorPanel) {
  Package("1.0.0", {{"a.bytes", "a1"}});
  const std::string cdn = cdn_.Url("/");
  struct Case {
    std::string body;
    long long code;
  };
  // Each group of cases gets further through the checks: the body must parse to an object
  // (100002), the version must be a non-empty string (100003), cdnlist must be a non-empty array
  // (100004), the version needs three parts (100005), and each part must be a number (100006). The
  // empty body never gets that far and gives 110000 + 2000 + 1 = 112001.
  const std::vector<Case> cases = {
      {"", 110000 + 200 * 10 + 1},  // an empty body is a failed try: all three fail
      {"not json", 100002},
      {"[1,2]", 100002},
      {R"({"version":"","cdnlist":["x"]})", 100003},
      {R"({"version":7,"cdnlist":["x"]})", 100003},
      {R"({"version":"1.0.1"})", 100004},
      {R"({"version":"1.0.1","cdnlist":"x"})", 100004},
      {R"({"version":"1.0.1","cdnlist":[]})", 100004},
      {R"({"version":"1.0","cdnlist":["x"]})", 100005},
      {R"({"version":"1.x.0","cdnlist":["x"]})", 100006},
      {R"({"version":"1.0.-","cdnlist":["x"]})", 100006},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.body);
    Vc()->Reset();
    // Panels pile up over a run, so they are cleared for panels_[0] to belong to this case. The
    // server's hit count cannot be cleared that way and is compared with a value taken before
    // Start.
    panels_.clear();
    version_.Route("/version", Reply{200, c.body});
    const int before = version_.Hits("/version");
    Start();
    ASSERT_TRUE(UntilPanels(1));
    EXPECT_EQ(panels_[0].Code(), c.code);
    EXPECT_EQ(Vc()->CurrentStep(), EStep::GetVersion);
    EXPECT_TRUE(panels_[0].hasCancel);
    // Retry repeats the request.
    const int hits = version_.Hits("/version");
    // Only the empty body counts as a failed try and is repeated up to three times. An answer with
    // content is final, however wrong, so it costs one request.
    EXPECT_EQ(hits - before, c.body.empty() ? 3 : 1);
    PressOk(0);
    ASSERT_TRUE(UntilPanels(2));
    EXPECT_GT(version_.Hits("/version"), hits);
  }
  // A rejected answer must leave no trace: no server from its list is contacted and no catalogue
  // is written to the persistent directory.
  EXPECT_EQ(cdn_.Requests().size(), 0u);
  EXPECT_FALSE(fs::exists(persistent_ / "VersionInfos.vis"));
}

TEST_F(VersionControlTest, ANewerApplicationIsAskedForAndNothingIsFetched) {
  Package("1.2.9", {{"a.bytes", "a1"}});
  // The middle number decides: 1.3.0 is a newer application than 1.2.9 although its last number is
  // lower. A hot update covers a difference in the last number alone.
  AnswerVersion("1.3.0", {cdn_.Url("/")});
  Start();
  ASSERT_TRUE(UntilPanels(1));
  EXPECT_FALSE(panels_[0].hasCancel);  // quitting is the only way out
  EXPECT_EQ(panels_[0].Code(), -1);
  // A few more frames show that the run waits at the question and does not slip on to the
  // catalogue fetch.
  Tick(5);
  EXPECT_EQ(Vc()->CurrentStep(), EStep::GetVersion);
  EXPECT_EQ(cdn_.Requests().size(), 0u);
}

TEST_F(VersionControlTest, AServerBehindTheClientFinishesAtOnce) {
  Package("1.3.0", {{"a.bytes", "a1"}});
  // The client's 1.3 outranks the server's 1.2, and the higher last number, 5 against 0, does not
  // count. The run ends without a question or a download.
  AnswerVersion("1.2.5", {cdn_.Url("/")});
  Start();
  ASSERT_TRUE(UntilStep(EStep::Finish));
  EXPECT_TRUE(panels_.empty());
  EXPECT_EQ(cdn_.Requests().size(), 0u);
}

TEST_F(VersionControlTest, ABaseVersionAtTheServerPatchFetchesOnlyMissingBundlesFromTheBaseVersion) {
  // The stored base version, not the packaged 1.2.3, is what equals the server's 1.2.5. The run
  // therefore needs no new catalogue and takes missing bundles from the 1.2.5 directory. The key
  // has to be set before Start.
  engine::PlayerPrefs::SetString(Vorkelgame::CommTools::AppBaseVersionKey, "1.2.5");
  Package("1.2.3", {{"a.bytes", "a1"}, {"opt/o.bytes", "optional", {"Default"}, false}, {"x.bytes", "x", {"Other"}, false}});
  AnswerVersion("1.2.5", {Serve("1.2.5", {{"opt/o.bytes", "optional"}})});
  AutoUpdate();
  Start();
  ASSERT_TRUE(UntilStep(EStep::Finish)) << log_->Dump();
  EXPECT_EQ(cdn_.Hits("/android/1.2.5/VersionInfos.vis"), 0);
  EXPECT_EQ(BundleHits("1.2.5", "opt/o.bytes"), 1);
  EXPECT_EQ(BundleHits("1.2.5", "x.bytes"), 0);  // not a wanted kind
  EXPECT_EQ(ReadFile(Bundles() / "opt/o.bytes"), "optional");
  EXPECT_TRUE(log_->Contains("缺少 1 个资源"));
  ExpectConsistent();
}

TEST_F(VersionControlTest, WithoutHotUpdateOnlyMissingWantedBundlesAreDownloaded) {
  // With hot update switched off the changed a.bytes stays at "a1" and the version in force stays
  // 1.0.0, even though the server offers 1.0.1.
  WriteConfig(false);
  Package("1.0.0", {{"a.bytes", "a1"}, {"opt/o.bytes", "optional", {"Default"}, false}});
  AnswerVersion("1.0.1", {Serve("1.0.1", {{"a.bytes", "a2"}, {"opt/o.bytes", "optional"}})});
  AutoUpdate();
  Start();
  ASSERT_TRUE(UntilStep(EStep::Finish)) << log_->Dump();
  EXPECT_EQ(BundleHits("1.0.1", "a.bytes"), 0);
  EXPECT_EQ(BundleHits("1.0.1", "opt/o.bytes"), 1);  // found in the new catalogue: its version
  EXPECT_EQ(ExpectConsistent(), "1.0.0");
  EXPECT_TRUE(fs::exists(persistent_ / "HotfixVersionInfos.vis"));  // written when absent
}

TEST_F(VersionControlTest, ABundleBothMissingAndChangedIsFetchedOnceAsChanged) {
  Package("1.0.0", {{"a.bytes", "a1"}, {"opt/o.bytes", "optional", {"Default"}, false}});
  AnswerVersion("1.0.1", {Serve("1.0.1", {{"a.bytes", "a1"}, {"opt/o.bytes", "optional 2", {"Default"}, false}})});
  AutoUpdate();
  Start();
  // A hot update that replaced bundles ends in Reboot, where runs that merely complete missing
  // bundles end in Finish.
  ASSERT_TRUE(UntilStep(EStep::Reboot)) << log_->Dump();
  EXPECT_EQ(BundleHits("1.0.1", "opt/o.bytes"), 1);
  EXPECT_EQ(BundleHits("1.0.1", "a.bytes"), 0);
  EXPECT_EQ(ReadFile(Bundles() / "opt/o.bytes"), "optional 2");
  EXPECT_EQ(ExpectConsistent(), "1.0.1");
  // Both checks report the bundle, once as missing and once as changed, while the hit count above
  // shows a single download. The changed entry has to win, since the content on disk must be
  // "optional 2" to match the 1.0.1 catalogue.
  EXPECT_TRUE(log_->Contains("[DynHotUpdate] Miss opt/o.bytes"));
  EXPECT_TRUE(log_->Contains("[DynHotUpdate] Incr opt/o.bytes"));
  EXPECT_TRUE(log_->Contains("版本 1.0.1 较当前版本 1.0.0 更新了 2 个资源"));  // o and the main bundle
  EXPECT_EQ(Points(), (std::vector<std::string>{"Game_Check_Update:GetVersion", "Game_Check_Update:GetVersionInfos",
                                                "Game_Check_Update:CheckAssets", "Game_Start_Update",
                                                "Game_End_Update"}));
}

TEST_F(VersionControlTest, ACatalogueThatDoesNotParseIsOfferedAgainFromTheFirstServer) {
  Package("1.0.0", {{"a.bytes", "a1"}});
  AnswerVersion("1.0.1", {cdn_.Url("/one"), cdn_.Url("/two")});
  // The request succeeds and just the content is broken, so the second server is never tried;
  // moving on to another server is for failed requests.
  cdn_.Route("/one/android/1.0.1/VersionInfos.vis", Reply{200, "{broken"});
  Start();
  ASSERT_TRUE(UntilPanels(1));
  EXPECT_EQ(panels_[0].Code(), 200002);
  EXPECT_EQ(Vc()->CurrentStep(), EStep::GetUpdateInfos);
  EXPECT_EQ(cdn_.Hits("/two/android/1.0.1/VersionInfos.vis"), 0);  // an answer is not retried
  EXPECT_TRUE(log_->Contains("解析版本信息失败！{broken"));
  PressOk(0);
  ASSERT_TRUE(UntilPanels(2));
  // Retry starts over at the head of the server list, which brings the first address to two hits.
  EXPECT_EQ(cdn_.Hits("/one/android/1.0.1/VersionInfos.vis"), 2);
  EXPECT_EQ(Points().back(), "Game_Check_Update:AnalysisVersionInfosFailed");
  ExpectConsistent();
}

TEST_F(VersionControlTest, ASecondRunWhileOneIsActiveIsRefused) {
  Package("1.0.0", {{"a.bytes", "a1"}});
  Reply held{200, VersionAnswer("1.0.0", {cdn_.Url("/")})};
  // Holding back the headers keeps the first run waiting in its version request, so the second Run
  // is certain to meet an active one. Without it the first run might already have finished.
  held.holdHeaders = true;
  version_.Route("/version", held);
  Start();
  Vc()->Run(ERunType::Repair);
  EXPECT_TRUE(log_->Contains("版本控制当前正在工作，请等待工作结束！"));
  // The refused call must not overwrite the run type, because the active run still acts on it.
  EXPECT_EQ(Vc()->CurrentRunType(), ERunType::Launcher);
  version_.ReleaseHeld();
  ASSERT_TRUE(UntilStep(EStep::Finish));
  Vc()->Reset();
  EXPECT_EQ(Vc()->CurrentStep(), EStep::None);
  EXPECT_EQ(Vc()->CurrentRunType(), ERunType::None);
  EXPECT_EQ(Vc()->CurrentProgress(), 0);
  // After a reset the progress stands at 0 of 1, so the total is not zero for a caller that
  // divides by it.
  EXPECT_EQ(Vc()->Total(), 1);
  EXPECT_TRUE(Vc()->CurrentVersionInfos());  // kept, like the channel and the servers
  EXPECT_FALSE(Vc()->m_CDNList.empty());
}

TEST_F(VersionControlTest, PackNamesOfFetchTasksAtStateSixOrAboveAreWantedKinds) {
  Package("1.0.0", {{"a.bytes", "a1"}});
  // The states are strings and are compared as text: "6" and "9" pass, "5" does not, and "10"
  // fails because its first character sorts before "6". The null entry must be skipped without
  // losing PackC and PackD behind it. The two raw literals join into one JSON array.
  engine::PlayerPrefs::SetString(Vorkelgame::SearchHelper::FetchAssetTaskKey,
                                 R"([{"packName":"PackA","state":"6"},{"packName":"PackB","state":"5"},null,)"
                                 R"({"packName":"PackC","state":"9"},{"packName":"PackD","state":"10"}])");
  AnswerVersion("1.0.0", {cdn_.Url("/")});
  Start();
  // Read straight after Start and before the run finishes, since the kinds are settled when the
  // run begins; the asset check later depends on them.
  const auto& kinds = VersionControl::NecessaryKinds();
  auto has = [&](const char* k) { return std::find(kinds.begin(), kinds.end(), k) != kinds.end(); };
  EXPECT_TRUE(has("Default") && has("Launcher") && has("Static") && has("Lua64"));
  EXPECT_TRUE(has("PackA"));
  EXPECT_TRUE(has("PackC"));
  EXPECT_FALSE(has("PackB"));
  EXPECT_FALSE(has("PackD"));  // "10" is below "6" as text
  EXPECT_TRUE(log_->Contains("[DynHotUpdate] [{\"packName\":\"PackA\""));
  ASSERT_TRUE(UntilStep(EStep::Finish));
}

TEST_F(VersionControlTest, ARunAfterALogoutOnlyCompletesMissingBundles) {
  Package("1.0.0", {{"a.bytes", "a1"}});
  AnswerVersion("1.0.1", {Serve("1.0.1", {{"a.bytes", "a2"}})});
  AutoUpdate();
  Start(ERunType::LauncherWithLogout);
  // The logout variant is recorded as a plain Launcher run, so CurrentRunType cannot tell the two
  // apart. The difference shows in the result: the changed a.bytes is not fetched and 1.0.0 stays
  // in force.
  EXPECT_EQ(Vc()->CurrentRunType(), ERunType::Launcher);
  ASSERT_TRUE(UntilStep(EStep::Finish)) << log_->Dump();
  EXPECT_EQ(BundleHits("1.0.1", "a.bytes"), 0);
  EXPECT_EQ(ExpectConsistent(), "1.0.0");
}

TEST_F(VersionControlTest, RepairHashesTwentyRecordsPerFrameAndFetchesTheBadOnes) {
  std::vector<Bundle> bundles;
  for (int i = 0; i < 45; ++i) bundles.push_back({"r/" + std::to_string(i) + ".bytes", "bytes " + std::to_string(i)});
  Package("1.0.0", bundles);
  for (const auto& b : bundles) WriteFile(Bundles() / b.path, b.bytes);
  // Written after the loop that stores good copies, so exactly one file no longer matches its
  // hash.
  WriteFile(Bundles() / "r/7.bytes", "damaged");
  AnswerVersion("1.0.0", {Serve("1.0.0", bundles)});
  AutoUpdate();
  Start(ERunType::Repair);
  ASSERT_TRUE(UntilStep(EStep::CheckAssets));
  std::vector<int64_t> progress;
  while (Vc()->CurrentStep() == EStep::CheckAssets) {
    progress.push_back(Vc()->CurrentProgress());
    EXPECT_EQ(Vc()->Total(), 45);
    Tick();
  }
  // UntilStep returns with the first 20 records already hashed, and each pass notes the progress
  // before it ticks. The next frame reaches 40; the one after hashes the last 5 and leaves the
  // step, so 45 is never seen here.
  EXPECT_EQ(progress, (std::vector<int64_t>{20, 40}));
  ASSERT_TRUE(UntilStep(EStep::Finish)) << log_->Dump();
  EXPECT_EQ(BundleHits("1.0.0", "r/7.bytes"), 1);
  // An intact neighbour of the damaged file is not requested, so repair goes by the hash of each
  // file and does not fetch the whole set again.
  EXPECT_EQ(BundleHits("1.0.0", "r/8.bytes"), 0);
  EXPECT_EQ(ReadFile(Bundles() / "r/7.bytes"), "bytes 7");
  EXPECT_TRUE(fs::exists(persistent_ / "VersionInfos.vis"));  // the packaged catalogue, now in force
  EXPECT_EQ(ExpectConsistent(), "1.0.0");
}

TEST_F(VersionControlTest, WithdrawnHotRecordsGoBackToThePackageInOneTransaction) {
  Package("1.0.0", {{"a.bytes", "a1"}});
  // The catalogue in force holds three hot records: a.bytes changed from its packaged copy,
  // n.bytes added by an update, and k.bytes. The server's catalogue further down lists k.bytes
  // alone, so the first two count as withdrawn.
  VersionInfos p("1.0.1", "android");
  p.AddABRecord(std::make_shared<ABRecord>("a.bytes", MD5("a2"), MD5("a2"), std::vector<std::string>{"Default"}, 2,
                                           ABInPackageState::InPackage | ABInPackageState::Change),
                false, false);
  p.AddABRecord(std::make_shared<ABRecord>("n.bytes", MD5("n"), MD5("n"), std::vector<std::string>{"Default"}, 1,
                                           ABInPackageState::Add),
                false, false);
  p.AddABRecord(std::make_shared<ABRecord>("k.bytes", MD5("k"), MD5("k"), std::vector<std::string>{"Default"}, 1,
                                           ABInPackageState::None),
                false, false);
  WriteFile(Bundles() / "a.bytes", "a2");
  WriteFile(Bundles() / "n.bytes", "n");
  WriteFile(Bundles() / "k.bytes", "k");
  VersionInfos u("1.0.2", "android");
  u.AddABRecord(std::make_shared<ABRecord>("k.bytes", MD5("k"), MD5("k"), std::vector<std::string>{}, 1), false, false);
  // Called directly, without a run, on catalogues made by hand; the first is changed in place,
  // which is why the checks below read p again.
  Vc()->DeleteOldHotAssetCompare(&p, &u);
  EXPECT_FALSE(fs::exists(Bundles() / "a.bytes"));  // the packaged copy is the one in force again
  ASSERT_TRUE(p.FindRecord("a.bytes"));
  EXPECT_EQ(p.FindRecord("a.bytes")->MD5(), MD5("a1"));
  // An added bundle has no packaged record to fall back on, so its record is dropped, whereas
  // a.bytes returns to the packaged hash of "a1".
  EXPECT_FALSE(p.FindRecord("n.bytes"));
  EXPECT_TRUE(p.FindRecord("k.bytes"));
  // Reverting records does not move the version: the stored catalogue still says 1.0.1, not the
  // server's 1.0.2.
  EXPECT_EQ(ExpectConsistent(), "1.0.1");
  // A null catalogue is reported in the log instead of being dereferenced.
  Vc()->DeleteOldHotAssetCompare(nullptr, &u);
  EXPECT_TRUE(log_->Contains("服务器版本信息为空！"));
}

}  // namespace
}  // namespace hottest
