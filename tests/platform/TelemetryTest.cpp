// Telemetry sessions over the scripted SDK stand-in, the unsent-event cache, and the mobile-session
// timing with the injected wall clock.
#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "engine/core/WallClock.h"
#include "engine/host/ZephServices.h"
#include "engine/storage/Application.h"
#include "engine/storage/PlayerPrefs.h"
#include "foundation/CommTools.h"
#include "foundation/SingletonRegistry.h"
#include "platform/PlatformHelper.h"
#include "platform/PlatformTestSupport.h"
#include "platform/VexaManager.h"

namespace {

namespace fs = std::filesystem;
namespace zs = engine::ZephServices;
using engine::WallClock;

// Each test gets one scene object that holds both the helper and the manager, and reads results
// back from the services double: its calls, sessions, configurations and events. The three raw
// pointers are borrowed. They are set in SetUp, and the fixture deletes none of them.
class TelemetryTest : public platformtest::PlatformTest {
 protected:
  void SetUp() override {
    PlatformTest::SetUp();
    zs::Sdk::Install(nullptr);
    // Read after the install above, so the pointer names the instance this test runs against and
    // not one that was just replaced.
    sdk = zs::DesktopZephServices::Installed();
    relay = sdk_->AddComponent<Vorkelgame::PlatformHelper>();
    relay->type = "android";
    vexa = sdk_->AddComponent<VexaManager>();
  }
  void TearDown() override {
    PlatformTest::TearDown();  // destroys the manager (and its facade) first
    zs::Sdk::Install(nullptr);
  }
  // Starts a session and waits (a second per poll) until it exists.
  void OpenSession() {
    vexa->StartInitialized();
    // A fatal assertion returns from this helper only. The calling test carries on with the
    // failure recorded, so later expectations can fail as a consequence.
    ASSERT_TRUE(TickUntil([&] { return vexa->sessionCreated; }, 400));
  }
  // The payloads pushed under `name`, oldest first.
  std::vector<std::string> Pushed(const std::string& name) const {
    std::vector<std::string> out;
    for (const auto& e : sdk->events)
      if (e.name == name) out.push_back(e.json.value_or("<none>"));
    return out;
  }
  // A missing file reads as "<absent>" and an existing empty one as "", because the pause test
  // needs to tell the two apart. Binary mode keeps the bytes as written.
  std::string Cache() const {
    std::ifstream in(persistent_ / "evcache", std::ios::binary);
    return in ? std::string(std::istreambuf_iterator<char>(in), {}) : "<absent>";
  }

  zs::DesktopZephServices* sdk = nullptr;
  Vorkelgame::PlatformHelper* relay = nullptr;
  VexaManager* vexa = nullptr;
};

TEST_F(TelemetryTest, SendIsRefusedBeforeTheSessionAndPushedAfter) {
  vexa->send("mobile.start", VexaManager::Params{{"abtesting", std::string()}});
  EXPECT_EQ(sdk->Count("pushEvent"), 0);
  EXPECT_TRUE(log_->Contains("VexaManager====Trying to log events before event service was created!"));

  OpenSession();
  EXPECT_EQ(vexa->profileID, "desktop-profile");
  EXPECT_TRUE(log_->Contains("VexaManager====profile ID: desktop-profile"));
  // The whole list is compared, so an extra, repeated or reordered call fails too. It also shows
  // that the refused send above made no SDK call.
  EXPECT_EQ(sdk->calls, (std::vector<std::string>{"initializeSdk", "configureSdk", "newFacade", "createSession"}));
  const zs::GameConfiguration& config = sdk->configurations.at(0);
  EXPECT_EQ(config.applicationId, VexaManager::settings().androidApplicationId);
  EXPECT_EQ(config.gameSku, "Android");
  EXPECT_EQ(config.gameVersion, "VI_Rodive");
  EXPECT_EQ(config.buildId, Vorkelgame::CommTools::Version());
  // rfind with position 0 can match only at the start, so this is a prefix check. The osVersion
  // value that follows is left unchecked.
  EXPECT_EQ(config.customData.rfind(R"({"subVersion":"CNLaunch","osVersion":)", 0), 0u) << config.customData;
  EXPECT_EQ(sdk->sessions.at(0).customData, R"({"playerProgress":"1"})");

  // Members keep the caller's order; texts are strings, integers and decimals numbers.
  vexa->send("player.iap", VexaManager::Params{{"z", std::string("t")}, {"a", int64_t{499}}, {"m", 4.99}});
  vexa->send("bare", std::nullopt);
  // These two bytes are not valid UTF-8, so no JSON text can be made from them. The event is
  // dropped and logged, while "bare", which has no payload at all, still goes out.
  vexa->send("bad", VexaManager::Params{{"k", std::string("\xff\xfe")}});
  EXPECT_EQ(Pushed("player.iap"), (std::vector<std::string>{R"({"z":"t","a":499,"m":4.99})"}));
  EXPECT_EQ(Pushed("bare"), (std::vector<std::string>{"<none>"}));
  EXPECT_TRUE(Pushed("bad").empty());
  EXPECT_TRUE(log_->Contains("VexaManager====Can't convert event payload to valid JSON!!!"));
}

TEST_F(TelemetryTest, ARestartDeletesTheSessionAndUninitialisesFirst) {
  OpenSession();
  // Drops the calls of the first start, so the list below holds the restart alone.
  sdk->calls.clear();
  vexa->StartInitialized();
  EXPECT_FALSE(vexa->sessionCreated);  // refused in between
  relay->OpenUIRemind("3");
  // With no session the panel must not start the timing. A start time of 0 means that nothing is
  // running, so a later panel can still begin a session.
  EXPECT_EQ(relay->ZephMobileStartTime, 0);
  ASSERT_TRUE(TickUntil([&] { return vexa->sessionCreated; }, 400));
  // Teardown goes from the inside out, session, facade, then SDK, and the start sequence follows
  // only after that. The uninitialise call is expected twice in a row.
  EXPECT_EQ(sdk->calls, (std::vector<std::string>{"deleteSession", "disposeFacade", "uninitializeSdk", "uninitializeSdk",
                                                  "initializeSdk", "configureSdk", "newFacade", "createSession"}));

  // A configuration failure leaves no session; a session failure is logged with its code.
  sdk->configureAnswer = 5;
  vexa->StartInitialized();
  ASSERT_TRUE(TickUntil([&] { return log_->Contains("VexaManager====ZephServices configuration failed."); }, 400));
  EXPECT_FALSE(vexa->sessionCreated);
  // Configuration has to succeed again, or the next start would stop there and never reach the
  // session failure set up below.
  sdk->configureAnswer = 0;
  sdk->createSessionOutcome = {2, false, {42, "denied"}, "", ""};
  vexa->StartInitialized();
  // The error's code and text are joined with a dash: 42 and "denied" give "42-denied".
  ASSERT_TRUE(TickUntil([&] { return log_->Contains("VexaManager====create session failed: 42-denied"); }, 400));
  EXPECT_FALSE(vexa->sessionCreated);
}

TEST_F(TelemetryTest, PauseKeepsTheUnsentEventsAndAFailedWriteKeepsTheOldFile) {
  // A result is ready to be popped, so a pause that wrongly wrote the cache would leave "U0" in
  // it.
  sdk->popUnsentOutcome.result = "U0";
  vexa->OnApplicationPause(true);  // no session: nothing written
  EXPECT_EQ(Cache(), "<absent>");

  OpenSession();
  struct Step {
    const char* popped;
    bool blockTemp;  // the temporary file cannot be made
    const char* cache;
  } steps[] = {
      {"U1", false, "U1"},
      {"U2", true, "U1"},  // failed write: the old file stays whole
      {"", false, ""},     // none unsent: an empty file
      {"U3", false, "U3"},
  };
  for (const Step& s : steps) {
    sdk->popUnsentOutcome.result = s.popped;
    if (s.blockTemp) {
      // A directory at the temporary path keeps a file from being opened there. Its child "x"
      // makes it non-empty, so a plain remove cannot clear it either.
      fs::create_directories(persistent_ / "evcache.tmp" / "x");
    } else {
      // Frees the path blocked by an earlier step; does nothing when the path is not there.
      fs::remove_all(persistent_ / "evcache.tmp");
    }
    vexa->OnApplicationPause(true);
    EXPECT_EQ(Cache(), s.cache) << s.popped;
  }
  vexa->OnApplicationPause(false);
  // Each entry is the cache content at the time of that pause: nothing, "U1", "U1" again because
  // the write of "U2" failed, then the empty file. Four entries for four steps also show that the
  // pause without a session and the resume popped nothing.
  EXPECT_EQ(sdk->popped, (std::vector<std::string>{"", "U1", "U1", ""}));
  EXPECT_TRUE(log_->Contains("VexaManager====Writting unsentEvents into Cache :: 2 bytes"));
  EXPECT_TRUE(log_->Contains("VexaManager====Writting unsentEvents into Cache :: <empty>"));
  EXPECT_EQ(log_->Count(engine::LogType::Error, "cannot write the unsent events cache"), 1);

  // The next session gets the cache and deletes it once created.
  vexa->StartInitialized();
  // StartInitialized clears the flag at once, so this waits for the new session and is not
  // satisfied by the old one.
  ASSERT_TRUE(TickUntil([&] { return vexa->sessionCreated; }, 400));
  EXPECT_EQ(sdk->sessions.back().unsentEvents, "U3");
  EXPECT_EQ(Cache(), "<absent>");
}

TEST_F(TelemetryTest, PushNotifIsOneExactlyOnceAfterOpeningFromANotification) {
  // The flag lives on the helper but is used up by the manager: the first gameStartParams call
  // reports it and sets it back to 0, so the second reports no notification.
  relay->isPushOpenApp = 1;
  const auto first = nlohmann::json::parse(vexa->gameStartParams());
  const auto second = nlohmann::json::parse(vexa->gameStartParams());
  EXPECT_EQ(first["pushNotif"], 1);
  EXPECT_EQ(first["typeNotif"], "Information_activity");
  EXPECT_EQ(second["pushNotif"], 0);
  EXPECT_EQ(second["typeNotif"], "");
  EXPECT_EQ(first["providerAuth"], "NotDefined");
  EXPECT_EQ(first["playerID"], "0");
  EXPECT_EQ(first["installDate"], Vorkelgame::CommTools::GetGameAppInstallTime());
  EXPECT_EQ(relay->isPushOpenApp, 0);
}

// ---- timing --------------------------------------------------------------------------------------

constexpr int64_t kTicks = WallClock::kTicksPerSecond;

TEST_F(TelemetryTest, IdleCheckRunsEveryHundredFramesAndStopsAfterMoreThan300Seconds) {
  WallClock::Inject(WallClock::UnixSecondsOf({2026, 5, 1, 10, 0, 0}), 0);
  OpenSession();
  relay->OpenUIRemind("7");
  // The payload carries "7" and not the initial "1", so the level is stored before the event is
  // built.
  ASSERT_EQ(Pushed("mobile.start"), (std::vector<std::string>{R"({"abtesting":"","playerProgress":"7"})"}));
  EXPECT_EQ(relay->ZephMobileStartTime, WallClock::FileTimeNow());
  relay->OpenUIRemind("8");  // a running session: only the level and the time change
  EXPECT_EQ(Pushed("mobile.start").size(), 1u);
  EXPECT_EQ(relay->level, "8");

  // 99 frames are one short of a check, however long the idle time. Idle time counts in whole
  // seconds: 300.9 becomes 300, which is not more than 300, while 301 stops the session.
  struct Case {
    double idleSeconds;
    int frames;
    int stops;
  } cases[] = {{400, 99, 0}, {300.9, 100, 0}, {301, 100, 1}};
  int expected = 0;
  for (const Case& c : cases) {
    // Without this reset the 99 frames of the first case would count towards the check of the
    // second.
    relay->updateNum = 0;
    // The frames take no time, so idle time is made by moving the last panel opening into the
    // past.
    relay->ZephOpenUITime = WallClock::FileTimeNow() - static_cast<int64_t>(c.idleSeconds * kTicks);
    Tick(c.frames, 0.0f);
    // Pushed events pile up over the cases, so the expected number is a running total.
    expected += c.stops;
    EXPECT_EQ(static_cast<int>(Pushed("mobile.stop").size()), expected) << c.idleSeconds;
  }
  EXPECT_EQ(relay->ZephMobileStartTime, 0);
  relay->updateNum = 0;
  // The panel time is still 301 seconds old, so only the cleared start time holds back a second
  // stop.
  Tick(100, 0.0f);  // no session running: no second stop
  EXPECT_EQ(Pushed("mobile.stop").size(), 1u);
  EXPECT_NE(Pushed("mobile.stop")[0].find(R"("stopCause":"no_activity")"), std::string::npos);
  relay->OpenUIRemind("9");  // the next panel starts a new session
  EXPECT_EQ(Pushed("mobile.start").size(), 2u);
}

TEST_F(TelemetryTest, StopTypesAndPlayTimes) {
  OpenSession();
  const auto install = Vorkelgame::CommTools::ParseInstallTime(Vorkelgame::CommTools::GetGameAppInstallTime());
  ASSERT_TRUE(install);
  // The clock stands 5000 seconds after installation, which gives the totalPlaytime below. The
  // eight-hour zone offset must not show up in it.
  WallClock::Inject(*install + 5000, 8 * 3600);
  relay->ZephMobileStartTime = WallClock::FileTimeNow() - 250 * kTicks;
  relay->isPay = 1;
  relay->level = "12";
  // "1" means no activity, and the unknown "x" is treated like "2". All three events report 250
  // seconds, so sending a stop directly leaves the start time as it is, unlike the idle check,
  // which ends with it at 0.
  for (const char* type : {"1", "2", "x"}) relay->ZephVexaSendMobileStop(type);
  const std::vector<std::string> stops = Pushed("mobile.stop");
  ASSERT_EQ(stops.size(), 3u);
  const char* causes[] = {"no_activity", "app_closed", "app_closed"};
  for (int i = 0; i < 3; ++i)
    EXPECT_EQ(stops[i], std::string(R"({"isPayingSessions":1,"playerProgress":"12","stopCause":")") + causes[i] +
                            R"(","totalPlaytime":5000,"sessionPlaytime":250})");

  // An installation time that cannot be read: no total play time, one warning.
  engine::Application::Settings s = engine::Application::Current();
  s.persistentDataPath = (temp_->path() / "missing").string();
  engine::Application::Configure(s);
  // Comes after the path change, so that the installation time is looked up again under the new
  // path and not answered from an existing singleton.
  Vorkelgame::SingletonRegistry::ResetAll();
  relay->ZephVexaSendMobileStop("2");
  EXPECT_NE(Pushed("mobile.stop").back().find(R"("totalPlaytime":0,)"), std::string::npos);
  EXPECT_EQ(log_->Count(engine::LogType::Warning, "totalPlaytime = 0"), 1);
}

TEST_F(TelemetryTest, PurchasePricesReachTheEventAsNumbers) {
  OpenSession();
  // The event only reads these two counters: they are still 3 and 9 after several purchases.
  engine::PlayerPrefs::SetInt("pay_totalPurchases", 3);
  engine::PlayerPrefs::SetInt("pay_totalStoreVisits", 9);
  struct Case {
    // The price is JSON source, so it can be a quoted text or a bare number. Both "4.99" forms
    // must give the number 4.99, and "499" must stay an integer.
    const char* price;
    const char* money;  // empty: refused
  } cases[] = {{R"("499")", "499"}, {R"("4.99")", "4.99"}, {"4.99", "4.99"}, {R"("abc")", ""}, {R"("")", ""}};
  size_t sent = 0;
  for (const Case& c : cases) {
    // Cleared for each case so that the check after the call means something: isPay becomes 1 even
    // when the price is refused, so it is set before the exception leaves the method.
    relay->isPay = 0;
    const std::string order =
        std::string(R"({"productId":"gem1","orderId":"o-1","productType":"CNY","price":)") + c.price + "}";
    if (*c.money) {
      relay->ZephVexaSendPlayerIap(order);
      ++sent;
      // Fields the order does not have, such as promotionType, go out as empty texts and are not
      // left out.
      EXPECT_EQ(Pushed("player.iap").back(),
                std::string(R"({"storeTransactionID":"o-1","houstonTransactionID":"","itemID":"gem1",)") +
                    R"("promotionType":"","playerProgress":"1","moneyCurrency":"CNY","moneyIAP":)" + c.money +
                    R"(,"totalPurchases":3,"totalStoreVisits":9})");
    } else {
      // A refused price throws before anything is pushed, which is why the count of sent events
      // stays the same below.
      EXPECT_THROW(relay->ZephVexaSendPlayerIap(order), std::invalid_argument) << c.price;
    }
    EXPECT_EQ(relay->isPay, 1);
    EXPECT_EQ(Pushed("player.iap").size(), sent);
  }
}

}  // namespace
