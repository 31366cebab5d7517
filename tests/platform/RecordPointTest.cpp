// Funnel record points: step numbers, the form text, the post to the record-point server, the
// repeated engine error, the account-SDK hand-over of channel builds and the off switch.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/host/HostActivity.h"
#include "engine/scene/GameObject.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/storage/Reachability.h"
#include "foundation/Config.h"
#include "net/HttpManager.h"
#include "platform/AndroidSDK.h"
#include "platform/RecordPointManager.h"
#include "platform/SDKHelper.h"
#include "support/EngineFixture.h"
#include "support/HttpServer.h"

namespace {

namespace fs = std::filesystem;

// The manager is one shared instance, so its switch and kept records outlive a test; SetUp and
// TearDown both bring them back to open and empty. Tests that post start from a route on server_
// and write its address into the config.
class RecordPointTest : public testsupport::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    engine::HostActivity::Reset();
    Rp().ClearRecorded();
    Rp().isOpen = true;
  }
  void TearDown() override {
    // One test ends with the switch off; turning it on again here keeps that from reaching tests
    // that do not run this SetUp.
    Rp().isOpen = true;
    Rp().ClearRecorded();
    server_.Stop();
    engine::HostActivity::Reset();
    EngineTest::TearDown();
  }
  static RecordPointManager& Rp() { return RecordPointManager::Instance(); }
  void WriteConfig(const std::string& url) {
    fs::create_directories(package_ / "Resources");
    // The temporary stream closes at the end of this statement, so the file is complete before the
    // loaded config is dropped below. The address goes into the JSON as it is and must hold no
    // quote or backslash.
    std::ofstream(package_ / "Resources" / "config.json") << R"({"RecodePointURL": ")" << url << R"("})";
    Vorkelgame::Config::Destroy();
  }
  // Bodies of the posts the server got that contain `needle`.
  int Posted(const std::string& needle) const {
    int n = 0;
    // A request adds 0 or 1, so a body that holds the text twice still counts once.
    for (const auto& r : server_.Requests()) n += r.method == "POST" && r.body.find(needle) != std::string::npos;
    return n;
  }
  testsupport::HttpServer server_;
};

TEST_F(RecordPointTest, StepNumbersFollowTheTable) {
  // Steps start at 1 and the highest one asked for is 48, the size of the table, which leaves 0
  // for a name that is not listed.
  struct Case {
    const char* name;
    int step;
  } cases[] = {{"Game_SDKLaunch_over", 1}, {"Game_Start", 6},      {"Game_Ostrel_Error", 46},
               {"Game_Socket_Error", 47},  {"Game_Res_Miss", 48},  {"Game_Unknown", 0}};
  EXPECT_EQ(RecordPointManager::msgTable().size(), 48u);
  for (const auto& c : cases) EXPECT_EQ(RecordPointManager::StepOf(c.name), c.step) << c.name;
}

TEST_F(RecordPointTest, FormCarriesEveryFieldPercentEncoded) {
  // The user id and the address come from the stored preferences, not from arguments: "u 1"
  // returns as user=u%201.
  engine::PlayerPrefs::SetString(RecordPointManager::UserIdKey, "u 1");
  engine::PlayerPrefs::SetString(RecordPointManager::ClientIpKey, "10.0.0.1");
  // Name and extra text are joined by "::" before encoding, so the separator arrives as %3A%3A. A
  // bare & in the extra text would end the message field early.
  const std::string form = RecordPointManager::FormText("Game_Ostrel_Error", "a&b=c+d%e", "0", "1");
  EXPECT_EQ(form,
            "step=46&machineId=0&user=u%201&message=Game_Ostrel_Error%3A%3Aa%26b%3Dc%2Bd%25e&sfrom=1&accountId=0"
            "&level=0&type=2&version=1.0.0&sessionKey=0&ip=10.0.0.1");
  // With an empty extra text the "::" is left out too; the closing & in the search text proves
  // that nothing follows the name.
  EXPECT_NE(RecordPointManager::FormText("Game_Start", "", "0", "1").find("&message=Game_Start&"), std::string::npos);
  // The type depends on the record: 2 for the engine error above, 1 for this step.
  EXPECT_NE(RecordPointManager::FormText("Game_Start", "", "0", "1").find("&type=1&"), std::string::npos);
}

TEST_F(RecordPointTest, PostsToTheRecordPointServerAndDropsARepeatedEngineError) {
  server_.Route("/rp", testsupport::HttpServer::Reply{200, "ok"});
  WriteConfig(server_.Url("/rp"));
  engine::GameObject::Create("VorkelGameSDK")->AddComponent<Vorkelgame::HttpManager>();

  Rp().RecordPoinWithLocal("Game_Ostrel_Error", "boom");
  Rp().RecordPoinWithLocal("Game_Ostrel_Error", "boom");  // same error again: logged, not sent
  // Another record in between ends the repetition, so the four calls give three posts.
  Rp().RecordPoinWithLocal("Game_Start", "3");
  Rp().RecordPoinWithLocal("Game_Ostrel_Error", "boom");  // after another record: sent again
  ASSERT_TRUE(server_.WaitForHits("/rp", 3)) << log_->Dump();
  // The posts run on the worker pool, so they may arrive in any order.
  EXPECT_EQ(Posted("step=46&machineId=0&user=0&message=Game_Ostrel_Error%3A%3Aboom&sfrom=1"), 2);
  EXPECT_EQ(Posted("step=6&machineId=0&user=0&message=Game_Start%3A%3A3&"), 1);
  // The first line is written before the check for a repeat and the second after it, hence 3
  // against 2 for the same three calls.
  EXPECT_EQ(log_->Count("=========000000打点数据========Game_Ostrel_Error::boom"), 3);
  EXPECT_EQ(log_->Count("=========开始打点数据========Game_Ostrel_Error::boom"), 2);
  // The repeated error is missing from the posts but not from the kept list.
  EXPECT_EQ(Rp().Recorded().size(), 4u);
}

TEST_F(RecordPointTest, WithoutAnAddressNothingIsPostedAndSwitchedOffNothingHappens) {
  WriteConfig("");
  Rp().RecordPoinWithLocal("Game_Start", "");
  // An empty address only skips the post; the point is still kept and logged.
  EXPECT_EQ(Rp().Recorded().size(), 1u);
  EXPECT_TRUE(log_->Contains("=========开始打点数据========Game_Start"));

  Rp().isOpen = false;
  // The first call already logged the text that must now be absent, so the log is emptied before
  // the second one.
  log_->Clear();
  Rp().RecordPoinWithLocal("Game_Start", "again");
  EXPECT_EQ(Rp().Recorded().size(), 1u);
  EXPECT_FALSE(log_->Contains("打点数据"));
}

TEST_F(RecordPointTest, ChannelBuildsHandThePointToTheAccountSdkExceptErrors) {
  WriteConfig("");
  engine::GameObject* sdk = engine::GameObject::Create("VorkelGameSDK");
  auto* facade = sdk->AddComponent<Vorkelgame::SDKHelper>();
  sdk->AddComponent<AndroidSDK>();
  facade->sdkType = "android";
  facade->deviceId = "dev-9";
  facade->set_channelid("ch7");
  auto& host = engine::HostActivity::Current();
  host.ClearCalls();

  Rp().RecordPoinWithLocal("Game_Start", "x");
  Rp().RecordPoinWithLocal("Game_Socket_Error", "y");
  Rp().RecordPoinWithLocal("Game_Ostrel_Error", "z");
  // Three points go in and one call comes out: both error steps are held back from the account
  // SDK.
  ASSERT_EQ(host.CallCount("RecordPoint"), 1);
  // This is a copy of the list, and the reference below points into it, so it has to stay in scope
  // while call is used.
  const auto calls = host.calls();
  const auto& call = calls.back();
  ASSERT_EQ(call.args.size(), 1u);
  EXPECT_EQ(engine::ToText(call.args[0]), R"({"eventType":"Game_Start::x","extension":"x"})");
}

// An extra text that is not valid UTF-8 (a path cut inside a character) reaches the account SDK with a
// replacement character; the record is kept and no engine error follows.
TEST_F(RecordPointTest, ExtraTextsCutInsideACharacterAreStillRecorded) {
  WriteConfig("");
  engine::GameObject* sdk = engine::GameObject::Create("VorkelGameSDK");
  auto* facade = sdk->AddComponent<Vorkelgame::SDKHelper>();
  sdk->AddComponent<AndroidSDK>();
  facade->sdkType = "android";
  auto& host = engine::HostActivity::Current();
  host.ClearCalls();
  // E7 89 opens a three-byte character whose last byte is missing. The SDK text gets one
  // replacement character, EF BF BD, for the two bytes together.
  const std::string cut = std::string("Res/UI/\xE5\x9B\xBE") + "\xE7\x89";  // "图" and half of "片"
  EXPECT_NO_THROW(Rp().OnMissRes(cut));
  ASSERT_EQ(host.CallCount("RecordPoint"), 1);
  const auto calls = host.calls();
  EXPECT_EQ(engine::ToText(calls.back().args[0]),
            "{\"eventType\":\"Game_Res_Miss::Res/UI/\xE5\x9B\xBE\xEF\xBF\xBD\",\"extension\":\"Res/UI/\xE5\x9B\xBE\xEF\xBF\xBD\"}");
  const auto points = Rp().Recorded();
  ASSERT_EQ(points.size(), 1u);
  EXPECT_EQ(points[0].param, "Game_Res_Miss");
  // Only the text for the SDK is repaired; the kept point still has the original bytes, cut end
  // included.
  EXPECT_EQ(points[0].extraMsg, cut);
  EXPECT_EQ(log_->Count(engine::LogType::Exception), 0);
  EXPECT_TRUE(log_->Contains("=========开始打点数据========Game_Res_Miss::Res/UI/"));
}

TEST_F(RecordPointTest, RecordedListKeepsOnlyTheMostRecentPoints) {
  WriteConfig("");
  // Ten points more than the limit: numbers 0 to 9 fall out at the front and "10" becomes the
  // oldest one kept.
  for (size_t i = 0; i < RecordPointManager::kKeptPoints + 10; ++i)
    Rp().RecordPoinWithLocal("Game_Start", std::to_string(i));
  auto points = Rp().Recorded();
  ASSERT_EQ(points.size(), RecordPointManager::kKeptPoints);
  EXPECT_EQ(points.front().extraMsg, "10");
}

// Escaping works on UTF-8 bytes, so the two characters 中文 become six escapes. A space turns into
// %20 rather than +, and - _ . ~ stay as they are.
TEST_F(RecordPointTest, FormBytesOfAnExceptionTextAndItsArrivalWhole) {
  struct Case {
    const char* extra;
    const char* encoded;
  } cases[] = {
      {"a\r\nb", "a%0D%0Ab"},     {"x&y", "x%26y"},           {"k=v", "k%3Dv"},
      {"1+1", "1%2B1"},           {"100%", "100%25"},         {"中文", "%E4%B8%AD%E6%96%87"},
      {"a b~-_.", "a%20b~-_."},
  };
  for (const Case& c : cases) {
    const std::string form = RecordPointManager::FormText("Game_Ostrel_Error", c.extra, "0", "1");
    // Searching with the "::" before and &sfrom= after the value means that a text escaped only in
    // part, or followed by leftovers, does not match.
    EXPECT_NE(form.find(std::string("&message=Game_Ostrel_Error%3A%3A") + c.encoded + "&sfrom="), std::string::npos)
        << form;
  }
  // The server decodes one value: the whole text, separators and all.
  server_.Route("/rp", testsupport::HttpServer::Reply{200, "ok"});
  WriteConfig(server_.Url("/rp"));
  engine::GameObject::Create("VorkelGameSDK")->AddComponent<Vorkelgame::HttpManager>();
  Rp().RecordPoinWithLocal("Game_Ostrel_Error", "Exception_log=a&b=c+d%e\r\n  at 中");
  ASSERT_TRUE(server_.WaitForHits("/rp", 1)) << log_->Dump();
  EXPECT_EQ(Posted("message=Game_Ostrel_Error%3A%3AException_log%3Da%26b%3Dc%2Bd%25e%0D%0A%20%20at%20%E4%B8%AD&"), 1);
}

TEST_F(RecordPointTest, CheckNetReportsTheFourReachabilities) {
  struct Case {
    engine::NetworkReachability value;
    bool reachable;
    const char* line;
  } cases[] = {
      {engine::NetworkReachability::ReachableViaLocalAreaNetwork, true, "RecordPointManager.CheckNet >> 当前网络环境为wifi环境!"},
      {engine::NetworkReachability::ReachableViaCarrierDataNetwork, true,
       "RecordPointManager.CheckNet >> 当前网络环境为移动网络环境!"},
      {engine::NetworkReachability::NotReachable, false, "RecordPointManager.CheckNet >> Error:当前网络不可用!"},
      {static_cast<engine::NetworkReachability>(7), false, "RecordPointManager.CheckNet >> Error:网络信息错误!"},
  };
  // The value 7 is none of the three named states; it counts as not reachable and has its own
  // message.
  for (const Case& c : cases) {
    engine::Reachability::Set(c.value);
    log_->Clear();
    EXPECT_EQ(Rp().checkNet(), c.reachable) << c.line;
    // A usable network writes an ordinary line, the other two cases an error.
    EXPECT_EQ(log_->Count(c.reachable ? engine::LogType::Log : engine::LogType::Error, c.line), 1) << c.line;
  }
  engine::Reachability::Reset();
  EXPECT_TRUE(Rp().Recorded().empty());  // no record depends on it
}

}  // namespace
