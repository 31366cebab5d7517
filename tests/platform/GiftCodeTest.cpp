// Gift-code redemption against a loopback server: answers, failures, the one-at-a-time rule, the
// request on the wire and the settings it needs.
#include <chrono>
#include <thread>

#include <nlohmann/json.hpp>

#include "net/VadEnDeCrypt.h"
#include "platform/CDKeySDKImpl.h"
#include "platform/PlatformHelper.h"
#include "platform/PlatformTestSupport.h"
#include "platform/SDKHelper.h"
#include "support/HttpServer.h"

namespace {

constexpr const char* kApiKey = "Ak3yAk3yAk3yAk3yAk3yAk3yAk3yAk3y";
constexpr const char* kBodyKey = "0123456789abcdef0123456789abcdef";

std::string UrlDecode(const std::string& s) {
  std::string out;
  for (size_t i = 0; i < s.size(); ++i) {
    // The check on i + 2 makes sure two digits follow, so a cut-off "%4" at the end is copied as
    // it stands. With the loop's own step, i += 2 moves past all three characters: "%26" becomes
    // "&".
    if (s[i] == '%' && i + 2 < s.size()) {
      out += static_cast<char>(std::stoi(s.substr(i + 1, 2), nullptr, 16));
      i += 2;
    } else {
      out += s[i] == '+' ? ' ' : s[i];
    }
  }
  return out;
}

// The decoded value of a form field.
std::string Field(const std::string& form, const std::string& name) {
  size_t start = 0;
  while (start <= form.size()) {
    size_t end = form.find('&', start);
    if (end == std::string::npos) end = form.size();
    const std::string pair = form.substr(start, end - start);
    // The "=" is part of the comparison, so a name does not match a longer one that starts with
    // it. A field that is present but empty gives "", which the marker returned at the end keeps
    // apart from a missing field.
    if (pair.rfind(name + "=", 0) == 0) return UrlDecode(pair.substr(name.size() + 1));
    start = end + 1;
  }
  return "<absent>";
}

class GiftCodeTest : public platformtest::PlatformTest {
 protected:
  void SetUp() override {
    PlatformTest::SetUp();
    // The current settings are shared by the whole process, so they are saved here and put back in
    // TearDown.
    saved_ = CDKeySettings::Current();
    relay = sdk_->AddComponent<Vorkelgame::PlatformHelper>();
    // Both outcomes are registered with the same table but different notes, so the text from Calls
    // tells success from failure.
    relay->AddCall("CDKeySuccessCB", Obj(), Note("ok"));
    relay->AddCall("CDKeyFailureCB", Obj(), Note("fail"));
    CDKeySettings s;
    // The three endpoints differ only in their path on one server, so the route that answers shows
    // which endpoint was chosen.
    s.chinaEndpoint = server.Url("/Cdk/shiyong");
    s.globalEndpoint = server.Url("/global/Cdk/shiyong");
    s.chtEndpoint = server.Url("/cht/Cdk/shiyong");
    s.apiKey = kApiKey;
    s.bodyKey = kBodyKey;
    s.fallbackGameId = "1001";
    // The settings must be in place before Init, which looks at the endpoint and logs when it is
    // plain HTTP.
    CDKeySettings::SetCurrent(s);
    cdkey = CDKeySDKImpl::Instance();
    cdkey->Init(true);
  }
  void TearDown() override {
    server.Stop();
    CDKeySettings::SetCurrent(saved_);
    PlatformTest::TearDown();
  }
  // Runs frames until a result reached the scripts (the transfer runs on a worker thread).
  bool WaitForResult() {
    // The limit of 20 seconds lies well above the request time-out of 5000 ms, so a request that
    // times out still arrives as a result and does not end the wait.
    const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (Calls().empty()) {
      if (std::chrono::steady_clock::now() > limit) return false;
      Tick();
      std::this_thread::sleep_for(std::chrono::milliseconds(1));  // pacing only; the result decides
    }
    return true;
  }

  testsupport::HttpServer server;
  Vorkelgame::PlatformHelper* relay = nullptr;
  CDKeySDKImpl* cdkey = nullptr;
  CDKeySettings saved_;
};

TEST_F(GiftCodeTest, TheRequestCarriesTheKeyTheGameIdAndTheScrambledCode) {
  server.Route("/Cdk/shiyong", testsupport::HttpServer::Reply{200, R"({"ret":0})"});
  // The code contains the characters that separate or escape form fields, and one that takes
  // several UTF-8 bytes, so a missing encoding step would damage the text.
  const std::string json = R"({"cdkey":"A&B=C+%中","uid":"7","level":12})";
  cdkey->Exchange(json);
  cdkey->Exchange(json);  // the same frame: dropped
  EXPECT_TRUE(cdkey->isInvoking);
  ASSERT_TRUE(WaitForResult());
  EXPECT_EQ(Calls(), R"(ok,obj,{"ret":0})");
  EXPECT_FALSE(cdkey->isInvoking);
  EXPECT_TRUE(log_->Contains("isInvoking = True"));
  ASSERT_EQ(server.Requests().size(), 1u);
  const auto request = server.Requests()[0];
  EXPECT_EQ(request.method, "POST");
  EXPECT_EQ(request.Header("apikey"), kApiKey);
  EXPECT_EQ(request.contentType, "application/x-www-form-urlencoded;charset=utf-8");
  EXPECT_EQ(request.body.rfind("gameid=1001&code=", 0), 0u) << request.body;
  EXPECT_EQ(Field(request.body, "gameid"), "1001");
  const std::string text = CDKeyArgs::FromJson(json)->GetPostData();
  // The fields appear in alphabetical order, and those absent from the JSON are sent empty. Values
  // are percent-encoded byte by byte, so 中 becomes %E4%B8%AD.
  EXPECT_EQ(text, "cdkey=A%26B%3DC%2B%25%E4%B8%AD&channelid=&extension=&level=12&playerid=&serverid=&uid=7&viplevel=");
  // Two layers are undone here: Field removes the form encoding and decrypt the scrambling. What
  // remains is the request text, whose values still carry their own percent-encoding.
  EXPECT_EQ(Vad::VadEnDeCrypt::decrypt(Field(request.body, "code"), kBodyKey), text);
  // Neither the code, the request text nor the key reaches the log.
  for (const std::string& secret : {std::string("A&B"), text, Field(request.body, "code"), std::string(kApiKey)})
    EXPECT_FALSE(log_->Contains(secret)) << secret;
  EXPECT_TRUE(log_->Contains("url = " + server.Url("/Cdk/shiyong")));
  EXPECT_TRUE(log_->Contains("HttpPost = " + server.Url("/Cdk/shiyong")));
  EXPECT_TRUE(log_->Contains("plain HTTP"));  // Init named the unencrypted endpoint
}

TEST_F(GiftCodeTest, FailuresReportTheCodeAndTheTransportError) {
  server.Route("/Cdk/shiyong", testsupport::HttpServer::Reply{404, "missing"});
  cdkey->Exchange(R"({"cdkey":"X"})");
  ASSERT_TRUE(WaitForResult());
  // Only the start is compared, because the words after the status code come from the transport.
  EXPECT_EQ(Calls().rfind("fail,obj,[404] ", 0), 0u) << Calls();
  EXPECT_TRUE(log_->Contains("request.code = 404, error = "));
  // The flag must be cleared after a failure as well; while it is set, further calls to Exchange
  // are dropped.
  EXPECT_FALSE(cdkey->isInvoking);

  // An answer held past the (shortened) time-out.
  ClearCalls();
  CDKeySettings s = CDKeySettings::Current();
  s.timeoutMilliseconds = 300;
  CDKeySettings::SetCurrent(s);
  testsupport::HttpServer::Reply held{200, "late"};
  // The server accepts the request but holds back its answer until ReleaseHeld, so the 300 ms run
  // out first. No status has arrived by then, which is why the code is 0.
  held.holdHeaders = true;
  server.Route("/Cdk/shiyong", held);
  cdkey->Exchange(R"({"cdkey":"X"})");
  ASSERT_TRUE(WaitForResult());
  EXPECT_EQ(Calls(), "fail,obj,[0] The operation has timed out.");
  server.ReleaseHeld();
  EXPECT_FALSE(cdkey->isInvoking);

  // A refused connection, then the global endpoint of isChina false.
  ClearCalls();
  {
    testsupport::HttpServer gone;
    // The address is taken while the server runs, and the server is then stopped, which leaves an
    // address where nothing listens.
    s.chinaEndpoint = gone.Url("/Cdk/shiyong");
    gone.Stop();
  }
  CDKeySettings::SetCurrent(s);
  cdkey->Exchange(R"({"cdkey":"X"})");
  ASSERT_TRUE(WaitForResult());
  EXPECT_EQ(Calls().rfind("fail,obj,[0] ", 0), 0u) << Calls();
  // The error text for a refused connection may differ between systems, so the test only asks that
  // something follows the code.
  EXPECT_GT(Calls().size(), std::string("fail,obj,[0] ").size());
  ClearCalls();
  server.Route("/global/Cdk/shiyong", testsupport::HttpServer::Reply{200, "global"});
  // The first endpoint still points to the stopped server, so the answer "global" can only come
  // from the other one.
  cdkey->Init(false);
  cdkey->Exchange(R"({"cdkey":"X"})");
  ASSERT_TRUE(WaitForResult());
  EXPECT_EQ(Calls(), "ok,obj,global");
}

TEST_F(GiftCodeTest, AreaChtAndTheFacadesGameId) {
  // The area decides before the flag given to Init: SetUp called Init(true), yet the request goes
  // to the cht endpoint.
  UseConfig(R"({"Area":"cht"})");
  server.Route("/cht/Cdk/shiyong", testsupport::HttpServer::Reply{200, "cht"});
  auto* facade = sdk_->AddComponent<Vorkelgame::SDKHelper>();  // before any login: empty game id
  cdkey->Exchange(R"({"cdkey":"X"})");
  ASSERT_TRUE(WaitForResult());
  EXPECT_EQ(Calls(), "ok,obj,cht");
  // With the facade present its empty game id is sent, and the fallback 1001 is not used. The
  // field itself is still there, since Field would otherwise return its marker.
  EXPECT_EQ(Field(server.Requests().at(0).body, "gameid"), "");
  (void)facade;
}

TEST_F(GiftCodeTest, MissingSettingsSendNothingAndReportOnce) {
  server.Route("/Cdk/shiyong", testsupport::HttpServer::Reply{200, "never"});
  struct Case {
    // Lambdas without captures convert to plain function pointers, so each case can carry the step
    // that removes its one setting.
    void (*clear)(CDKeySettings&);
    const char* reason;
  } cases[] = {
      {[](CDKeySettings& s) { s.apiKey.clear(); }, "fail,obj,[0] no gift-code API key is configured"},
      {[](CDKeySettings& s) { s.bodyKey.clear(); }, "fail,obj,[0] no gift-code body key is configured"},
      {[](CDKeySettings& s) { s.chinaEndpoint.clear(); }, "fail,obj,[0] no gift-code endpoint is configured"},
  };
  const CDKeySettings full = CDKeySettings::Current();
  for (const Case& c : cases) {
    // Each case starts from the full settings again, so exactly one value is missing and the
    // reported reason belongs to it.
    CDKeySettings s = full;
    c.clear(s);
    CDKeySettings::SetCurrent(s);
    ClearCalls();
    cdkey->Exchange(R"({"cdkey":"X"})");
    // No transfer is started, so a few frames are enough. The exact comparison below also shows
    // that the failure is reported once, not once per frame.
    Tick(3);
    EXPECT_EQ(Calls(), c.reason);
    EXPECT_FALSE(cdkey->isInvoking);
  }
  // The route would have answered, so zero hits proves that no request left the client.
  EXPECT_EQ(server.Hits("/Cdk/shiyong"), 0);
}


// A shipped build reads the endpoints, the keys and the fallback game id from the client
// configuration; a configuration without them sends nothing.
TEST_F(GiftCodeTest, SettingsComeFromTheClientConfiguration) {
  server.Route("/conf/Cdk/shiyong", testsupport::HttpServer::Reply{200, "configured"});
  nlohmann::json config = {{"HotUpdateURL", ""},
                           {CDKeySettings::kChinaEndpointKey, server.Url("/conf/Cdk/shiyong")},
                           {CDKeySettings::kGlobalEndpointKey, "https://gift.example/Cdk/shiyong"},
                           {CDKeySettings::kChtEndpointKey, "https://cht.example/Cdk/shiyong"},
                           {CDKeySettings::kApiKeyKey, kApiKey},
                           {CDKeySettings::kBodyKeyKey, kBodyKey},
                           {CDKeySettings::kGameIdKey, "2077"}};
  UseConfig(config.dump());
  // SetUp installed its settings by hand with SetCurrent; this call makes Current follow the
  // configuration instead.
  CDKeySettings::UseConfiguration();
  const CDKeySettings s = CDKeySettings::Current();
  EXPECT_EQ(s.globalEndpoint, "https://gift.example/Cdk/shiyong");
  EXPECT_EQ(s.chtEndpoint, "https://cht.example/Cdk/shiyong");
  // The configuration above gives no time-out, so the default applies.
  EXPECT_EQ(s.timeoutMilliseconds, 5000);
  // Init in SetUp has already logged the plain HTTP notice, so the log is emptied to make sure the
  // next check sees a new one.
  log_->Clear();
  cdkey->Init(true);
  EXPECT_TRUE(log_->Contains("is plain HTTP: requests to it are not encrypted"));
  cdkey->Exchange(R"({"cdkey":"C1"})");
  ASSERT_TRUE(WaitForResult());
  EXPECT_EQ(Calls(), "ok,obj,configured");
  const auto request = server.Requests().at(0);
  EXPECT_EQ(request.Header("apikey"), kApiKey);
  EXPECT_EQ(Field(request.body, "gameid"), "2077");
  EXPECT_EQ(Vad::VadEnDeCrypt::decrypt(Field(request.body, "code"), kBodyKey), CDKeyArgs::FromJson(R"({"cdkey":"C1"})")->GetPostData());
  EXPECT_FALSE(log_->Contains(kApiKey));

  // Nothing is built in: a configuration without the keys sends nothing.
  UseConfig(R"({"HotUpdateURL": ""})");
  // The new configuration takes effect without another call to UseConfiguration, and values from
  // the earlier one do not linger.
  EXPECT_EQ(CDKeySettings::Current().chinaEndpoint, "");
  EXPECT_EQ(CDKeySettings::Current().fallbackGameId, "");
  ClearCalls();
  cdkey->Exchange(R"({"cdkey":"C2"})");
  Tick(3);
  EXPECT_EQ(Calls(), "fail,obj,[0] no gift-code endpoint is configured");
  // The single hit belongs to C1; the request for C2 never reached the server.
  EXPECT_EQ(server.Hits("/conf/Cdk/shiyong"), 1);
}

}  // namespace
