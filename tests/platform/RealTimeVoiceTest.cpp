// The voice-chat bridges behind the SDK facade: host methods and typed arguments of all 39
// operations, the iOS answers, per-user requests on the host's UI thread with their results back on
// the main thread, and the script path.
#include <atomic>
#include <functional>
#include <limits>
#include <stdexcept>

#include "engine/host/HostActivity.h"
#include "platform/AndroidSDK.h"
#include "platform/PlatformHelper.h"
#include "platform/PlatformTestSupport.h"
#include "platform/RealTimeVoiceBase.h"
#include "platform/SDKHelper.h"
#include "scripting/ScriptModules.h"
#include "support/Latch.h"

namespace {

using engine::HostValue;
using Vorkelgame::SDKHelper;

// Each test starts with the relay, the facade and AndroidSDK sitting on one sdk_ object and with
// the Android bridge selected. Tests reach the bridge through facade_, switch platform with Use,
// and call Settle when an operation finishes on another thread.
class RealTimeVoiceTest : public platformtest::PlatformTest {
 protected:
  // The base set-up comes first because the components are added to sdk_, and Use comes last
  // because it goes through facade_.
  void SetUp() override {
    PlatformTest::SetUp();
    relay_ = sdk_->AddComponent<Vorkelgame::PlatformHelper>();
    facade_ = sdk_->AddComponent<SDKHelper>();
    sdk_->AddComponent<AndroidSDK>();
    Use("android");
  }
  // The type is written before InitRealTimeVoice, which picks the bridge from it. "android" and
  // "ios" each build a new bridge, while a type such as "win" leaves the current one in place.
  void Use(const std::string& type) {
    facade_->sdkType = type;
    facade_->InitRealTimeVoice();
  }
  engine::HostActivity& Host() { return engine::HostActivity::Current(); }
  // Lets the UI thread run what was posted, then one frame runs the continuations.
  void Settle() {
    // The order matters: once the UI thread has drained, its results are already queued for the
    // main thread, so a single Tick delivers them. Ticking first could leave them waiting for a
    // later frame.
    Host().WaitForUiThread();
    Tick();
  }

  Vorkelgame::PlatformHelper* relay_ = nullptr;
  SDKHelper* facade_ = nullptr;
};

// std::to_string would turn a bool into "1" or "0", while the expected texts in the rows are
// "true" and "false".
std::string Str(bool b) { return b ? "true" : "false"; }

// One row serves both halves of the platform test: the same call is made on the Android bridge and
// compared with result, then on the iOS bridge and compared with iosResult.
struct Row {
  const char* op;
  std::function<std::string(SDKHelper&)> call;  // the result as text ("" for none)
  const char* hostCall;                          // "" when nothing is called
  // Set as the host's answer only when hostCall names a method; {} stands for operations whose
  // answer is not looked at.
  HostValue answer;
  const char* result;     // Android, from `answer`
  const char* iosResult;  // iOS fixed answer
  // True makes the test settle the threads and look for the answer in the log, because such a call
  // returns nothing itself. Rows that leave it out get false.
  bool perUser = false;
};

std::vector<Row> Rows() {
  // The three wrappers bring void, integer and bool operations to the one signature that Row::call
  // needs. Each captures f by value, since the wrapper's own parameter is gone by the time the row
  // is run.
  auto v = [](auto f) { return [f](SDKHelper& s) { f(s); return std::string(); }; };
  auto i = [](auto f) { return [f](SDKHelper& s) { return std::to_string(f(s)); }; };
  auto b = [](auto f) { return [f](SDKHelper& s) { return Str(f(s)); }; };
  using S = SDKHelper&;
  // 7 differs from the numbers the iOS bridge gives (1, -1 and 100), so a call that reached the
  // wrong bridge cannot match. The bool rows work alike: the Android answer is the opposite of the
  // iOS one.
  const HostValue n7 = 7LL;
  return {
      {"Pause", v([](S s) { s.Pause(); }), "", {}, "", ""},
      {"Resume", v([](S s) { s.Resume(); }), "", {}, "", ""},
      {"SetSpeakerNum", v([](S s) { s.SetSpeakerNum(4); }), "MultiMediaSetRecvMixStreamCount(4)", {}, "", ""},
      {"EnterRoom", v([](S s) { s.EnterRoom("r1", 2, std::string("sig")); }), "MultiMediaEnterRoom2(r1,2,sig)", {}, "", ""},
      {"CheckEnteredRoom", b([](S s) { return s.CheckEnteredRoom(); }), "MultiMediaIsRoomEntered()", true, "true", "false"},
      {"ExitRoom", v([](S s) { s.ExitRoom(); }), "MultiMediaExitRoom()", {}, "", ""},
      {"GetUserId", [](S s) { return s.GetUserId(); }, "MultiMediaGetOpenId()", std::string("open-1"), "open-1", ""},
      {"ChangeSoundQuality", v([](S s) { s.ChangeSoundQuality(3); }), "MultiMediaChangeRoomType(3)", {}, "", ""},
      {"GetSoundQuality", i([](S s) { return s.GetSoundQuality(); }), "MultiMediaGetRoomType()", n7, "7", "1"},
      {"SetMicrophoneState", v([](S s) { s.SetMicrophoneState(true); }), "MultiMediaEnableMic(true)", {}, "", ""},
      {"GetMicrophoneState", i([](S s) { return s.GetMicrophoneState(); }), "MultiMediaGetMicState()", n7, "7", "-1"},
      {"SetMicrophoneVolume", v([](S s) { s.SetMicrophoneVolume(80); }), "MultiMediaSetMicVolume(80)", {}, "", ""},
      {"GetMicrophoneVolume", i([](S s) { return s.GetMicrophoneVolume(); }), "MultiMediaGetMicVolume()", n7, "7", "100"},
      {"GetMicrophoneLevel", i([](S s) { return s.GetMicrophoneLevel(); }), "MultiMediaGetMicLevel()", n7, "7", "100"},
      {"SetSpeakerState", v([](S s) { s.SetSpeakerState(false); }), "MultiMediaEnableSpeaker(false)", {}, "", ""},
      {"GetSpeakerState", i([](S s) { return s.GetSpeakerState(); }), "MultiMediaGetSpeakerState()", n7, "7", "-1"},
      {"SetSpeakerVolume", v([](S s) { s.SetSpeakerVolume(60); }), "MultiMediaSetSpeakerVolume(60)", {}, "", ""},
      {"GetSpeakerVolume", i([](S s) { return s.GetSpeakerVolume(); }), "MultiMediaGetSpeakerVolume()", n7, "7", "100"},
      {"GetSpeakerLevel", i([](S s) { return s.GetSpeakerLevel(); }), "MultiMediaGetSpeakerLevel()", n7, "7", "100"},
      {"SetCaptureDeviceState", v([](S s) { s.SetCaptureDeviceState(true); }), "MultiMediaEnableAudioCaptureDevice(true)", {}, "", ""},
      {"GetCaptureDeviceState", b([](S s) { return s.GetCaptureDeviceState(); }), "MultiMediaGetAudioCaptureDeviceState()", false, "false", "true"},
      {"SetAudioSendState", v([](S s) { s.SetAudioSendState(false); }), "MultiMediaEnableAudioSend(false)", {}, "", ""},
      {"GetAudioSendState", b([](S s) { return s.GetAudioSendState(); }), "MultiMediaGetAudioSendEnabledState()", false, "false", "true"},
      {"GetAudioSendLevel", i([](S s) { return s.GetAudioSendLevel(); }), "MultiMediaGetSendStreamLevel()", n7, "7", "100"},
      {"SetAudioRecvState", v([](S s) { s.SetAudioRecvState(true); }), "MultiMediaEnableAudioRecv(true)", {}, "", ""},
      {"GetAudioRecvState", b([](S s) { return s.GetAudioRecvState(); }), "MultiMediaGetAudioRecvState()", false, "false", "true"},
      {"SetPlayDeviceState", v([](S s) { s.SetPlayDeviceState(true); }), "MultiMediaEnableAudioPlayDevice(true)", {}, "", ""},
      {"GetPlayDeviceState", b([](S s) { return s.GetPlayDeviceState(); }), "MultiMediaGetAudioPlayDeviceState()", false, "false", "true"},
      {"GetOtherUserAudioVolume", v([](S s) { s.GetOtherUserAudioVolume("u1"); }), "MultiMediaGetRecvStreamLevel(u1)", n7, "", "", true},
      {"SetAudioLoopState", v([](S s) { s.SetAudioLoopState(true); }), "MultiMediaEnableLoopBack(true)", {}, "", ""},
      {"SetUserMicrophoneState", v([](S s) { s.SetUserMicrophoneState("u1", true); }), "MultiMediaRoomManagerEnableMic(u1,true)", n7, "", "", true},
      {"SetUserAudioSendState", v([](S s) { s.SetUserAudioSendState("u1", false); }), "MultiMediaRoomManagerEnableAudioSend(u1,false)", n7, "", "", true},
      {"SetUserAudioCaptureDevice", v([](S s) { s.SetUserAudioCaptureDevice("u1", true); }), "MultiMediaRoomManagerEnableAudioCaptureDevice(u1,true)", n7, "", "", true},
      {"SetUserSpeakerState", v([](S s) { s.SetUserSpeakerState("u1", true); }), "MultiMediaRoomManagerEnableSpeaker(u1,true)", n7, "", "", true},
      {"SetUserAudioRecvState", v([](S s) { s.SetUserAudioRecvState("u1", false); }), "MultiMediaRoomManagerEnableAudioRecv(u1,false)", n7, "", "", true},
      {"SetUserPlayDeviceState", v([](S s) { s.SetUserPlayDeviceState("u1", true); }), "MultiMediaRoomManagerEnableAudioPlayDevice(u1,true)", n7, "", "", true},
      {"GetUserMicrophoneState", v([](S s) { s.GetUserMicrophoneState("u1"); }), "MultiMediaRoomManagerGetMicState(u1)", n7, "", "", true},
      {"GetUserSpeakerState", v([](S s) { s.GetUserSpeakerState("u1"); }), "MultiMediaRoomManagerGetSpeakerState(u1)", n7, "", "", true},
      {"ForbidUserOperation", v([](S s) { s.ForbidUserOperation("u1", true); }), "MultiMediaRoomManagerForbidUserOperation(u1,true)", n7, "", "", true},
  };
}

TEST_F(RealTimeVoiceTest, EveryOperationOnBothPlatforms) {
  const auto rows = Rows();
  // Catches a row dropped or added by mistake; an operation new to the facade needs both its row
  // and this number.
  ASSERT_EQ(rows.size(), 39u);
  for (const Row& r : rows) {
    SCOPED_TRACE(r.op);
    // The bridge is chosen before both records are cleared, so whatever the selection itself logs
    // or calls is not counted for the row.
    Use("android");
    ClearHost();
    log_->Clear();
    // Answers are keyed by the bare name: "MultiMediaEnableMic(true)" gives "MultiMediaEnableMic".
    // For the empty hostCall of Pause and Resume, find returns npos and the whole empty string is
    // taken, so method is empty and marks a row without a host call.
    std::string method = std::string(r.hostCall).substr(0, std::string(r.hostCall).find('('));
    if (!method.empty()) Host().SetAnswer(method, r.answer);
    EXPECT_EQ(r.call(*facade_), r.result);
    if (r.perUser) {
      // Only the post to the UI thread happened so far; the result is logged on the main thread.
      Settle();
      // With the answer 7 a row such as SetUserMicrophoneState logs "SetUserMicrophoneState: 7".
      // GetOtherUserAudioVolume has its own wording that also names the user.
      std::string resultLine = std::string(r.op) + ": 7";
      if (std::string(r.op) == "GetOtherUserAudioVolume") resultLine = "RealTimeVoice GetOtherUserAudioVolume: u1 : 7";
      EXPECT_EQ(log_->Count(resultLine), 1) << log_->Dump();
    }
    // Per-user rows also record the post to the UI thread. Leaving it out lets direct and per-user
    // rows be compared with the same one-element list.
    std::vector<std::string> calls;
    for (const std::string& c : HostCalls())
      if (c != "runOnUiThread()") calls.push_back(c);
    // The whole list is compared, so a second host call or a wrongly formatted argument fails as
    // well as a missing call.
    EXPECT_EQ(calls, method.empty() ? std::vector<std::string>{} : std::vector<std::string>{r.hostCall});
    // Only a lower bound on Android, because the result line of GetOtherUserAudioVolume carries
    // this prefix too. The iOS half has no host result to log and expects exactly one line.
    if (!method.empty()) EXPECT_GE(log_->Count(std::string("RealTimeVoice ") + r.op), 1) << log_->Dump();

    Use("ios");
    ClearHost();
    log_->Clear();
    EXPECT_EQ(r.call(*facade_), r.iosResult);
    // Nothing should be pending on iOS; settling first makes any work posted by mistake show up in
    // the host calls checked next.
    Settle();
    EXPECT_TRUE(HostCalls().empty());
    if (!method.empty()) EXPECT_EQ(log_->Count(std::string("RealTimeVoice ") + r.op), 1) << log_->Dump();
  }
}

// A missing and an empty signature both lead to the two-argument host method. A single space is
// not trimmed: it counts as a signature and is passed on as it is.
TEST_F(RealTimeVoiceTest, EnterRoomPicksTheHostMethodBySignature) {
  facade_->EnterRoom("room", 1, std::nullopt);
  facade_->EnterRoom("room", 1, std::string());
  facade_->EnterRoom("room", 1, std::string(" "));
  EXPECT_EQ(HostCalls(), (std::vector<std::string>{"MultiMediaEnterRoom(room,1)", "MultiMediaEnterRoom(room,1)",
                                                    "MultiMediaEnterRoom2(room,1, )"}));
  // All three calls count here, the one with a signature included.
  EXPECT_EQ(log_->Count("RealTimeVoice EnterRoom: room : 1"), 3);
  Use("ios");
  facade_->EnterRoom("room", 1, std::string("s"));
  EXPECT_EQ(log_->Count("RealTimeVoice EnterRoom: room : 1 : s"), 1);
}

TEST_F(RealTimeVoiceTest, PerUserCallReturnsBeforeTheHostMethodRuns) {
  testsupport::Latch gate;
  // Atomic because the main thread reads it while the UI thread may be writing. ranOn can stay
  // plain: it is read only after Settle has waited for the UI thread.
  std::atomic<bool> done{false};
  std::thread::id ranOn;
  // The handler holds references to this test's locals, so it has to finish before the test
  // returns; opening the gate and settling ensures that.
  Host().SetHandler("MultiMediaRoomManagerEnableMic", [&](const std::vector<HostValue>&) {
    gate.Wait();
    ranOn = std::this_thread::get_id();
    done = true;
    return HostValue(5LL);
  });
  facade_->SetUserMicrophoneState("1001", true);
  EXPECT_FALSE(done);  // returned while the host method is held
  // The request is logged at the time of the call, the result only after the host has answered.
  EXPECT_TRUE(log_->Contains("RealTimeVoice SetUserMicrophoneState: 1001 : true"));
  EXPECT_FALSE(log_->Contains("SetUserMicrophoneState: 5"));
  // The gate must open before Settle, which would otherwise wait for a UI thread that is itself
  // waiting on the gate.
  gate.Open();
  Settle();
  EXPECT_EQ(ranOn, Host().UiThreadId());
  EXPECT_NE(ranOn, std::this_thread::get_id());
  EXPECT_EQ(log_->Count("SetUserMicrophoneState: 5"), 1);
}

TEST_F(RealTimeVoiceTest, OtherUserVolumeIsRaisedOnTheMainThreadInOrder) {
  relay_->AddCall("RealTimeVoice_UserAudioVolume", Obj(), Note("vol"));
  // Each host call raises the level first, so the answers run 37, 38, 39 and every number shows
  // which request the host served when. Only the handler touches it after this.
  int level = 36;
  Host().SetHandler("MultiMediaGetRecvStreamLevel", [&](const std::vector<HostValue>&) { return HostValue(static_cast<long long>(++level)); });
  // The UI thread is held until the three requests are queued, so the host sees them in one order
  // however the threads are scheduled.
  testsupport::Latch gate;
  Host().runOnUiThread([&] { gate.Wait(); });
  // Cleared after the gate is posted, so that the post holding the UI thread is not among the
  // expected calls.
  ClearHost();
  std::string user = "1001";
  facade_->GetOtherUserAudioVolume(user);
  user = "1002";  // the request keeps its own copy
  facade_->GetOtherUserAudioVolume(user);
  // A replaced bridge still delivers what its requests started.
  facade_->InitRealTimeVoice();
  facade_->GetOtherUserAudioVolume("1003");
  gate.Open();
  // Only the UI thread is waited for, not the full Settle, so that the moment between the host's
  // answer and its delivery can be checked.
  Host().WaitForUiThread();
  EXPECT_EQ(Calls(), "");  // posted to the main thread, not yet run
  Tick();
  // User and level arrive as one text argument, "1001:37", behind the object the callback was
  // registered with.
  EXPECT_EQ(Calls(), "vol,obj,1001:37;vol,obj,1002:38;vol,obj,1003:39");
  // The three posts come before any level call because the gate kept the UI thread from starting
  // the first request.
  EXPECT_EQ(HostCalls(), (std::vector<std::string>{"runOnUiThread()", "runOnUiThread()", "runOnUiThread()",
                                                    "MultiMediaGetRecvStreamLevel(1001)",
                                                    "MultiMediaGetRecvStreamLevel(1002)",
                                                    "MultiMediaGetRecvStreamLevel(1003)"}));
}

TEST_F(RealTimeVoiceTest, InitRealTimeVoiceFollowsTheType) {
  EXPECT_EQ(facade_->realTimeVoice->ToString(), "AndroidRealTimeVoice");
  auto before = facade_->realTimeVoice;
  // Repeating the call with an unchanged type still builds a new bridge, so a pointer taken
  // earlier no longer names the current one.
  facade_->InitRealTimeVoice();
  EXPECT_NE(facade_->realTimeVoice, before);
  Use("ios");
  EXPECT_EQ(facade_->realTimeVoice->ToString(), "IOSRealTimeVoice");
  EXPECT_TRUE(log_->Contains("InitRealTimeVoiceIOSRealTimeVoice"));
  Use("win");  // another type keeps the bridge
  EXPECT_EQ(facade_->realTimeVoice->ToString(), "IOSRealTimeVoice");
}

TEST_F(RealTimeVoiceTest, ScriptsReachTheBridgeAndHostErrorsBecomeScriptErrors) {
  ASSERT_TRUE(Vorkelgame::RegisterScriptModules(*state_));
  Host().SetAnswer("MultiMediaGetRecvStreamLevel", HostValue(37LL));
  // The exception has to pass from the host call through the bridge into Lua as an ordinary error,
  // which pcall then catches.
  Host().SetHandler("MultiMediaGetRoomType", [](const std::vector<HostValue>&) -> HostValue {
    throw std::runtime_error("voice SDK not ready");
  });
  // An empty text from RunError means the chunk ran without error. ok and err are left global on
  // purpose, since the later Eval calls run outside this chunk and could not see locals.
  ASSERT_EQ(luatest::RunError(*state_, R"(
    local PlatformHelper = require "Vorkelgame.PlatformHelper"
    local SDKHelper = require "Vorkelgame.SDKHelper"
    PlatformHelper.Instance:AddCall("RealTimeVoice_UserAudioVolume", obj, function(self, p) note('vol', self, p) end)
    SDKHelper.Instance:GetOtherUserAudioVolume("1001")
    SDKHelper.Instance:EnterRoom("room", 2)
    ok, err = pcall(function() return SDKHelper.Instance:GetSoundQuality() end)
  )"), "");
  EXPECT_EQ(luatest::Eval(*state_, "ok"), "false");
  EXPECT_NE(luatest::Eval(*state_, "err").find("voice SDK not ready"), std::string::npos);
  // A volume request made by a script is just as asynchronous, so its callback runs only after
  // settling.
  Settle();
  EXPECT_EQ(Calls(), "vol,obj,1001:37");
  // Leaving out the third argument in Lua acts like a missing signature and picks the two-argument
  // method.
  EXPECT_EQ(Host().CallCount("MultiMediaEnterRoom"), 1);
}


// Host numbers outside the 32-bit range, NaN or infinite are unreadable answers: logged and read as 0.
TEST_F(RealTimeVoiceTest, HostNumbersOutOfRangeAreUnreadable) {
  // Fractions are cut off, so 12.9 reads as 12 and 2147483647.5 still fits as 2147483647. The
  // lowest int is written as -2147483647 - 1 because 2147483648 on its own does not fit an int.
  struct Case {
    HostValue answer;
    int expected;
  } cases[] = {{HostValue(37LL), 37},
               {HostValue(-2147483648LL), -2147483647 - 1},
               {HostValue(2147483648LL), 0},
               {HostValue(-9000000000LL), 0},
               {HostValue(12.9), 12},
               {HostValue(2147483647.5), 2147483647},
               {HostValue(3e9), 0},
               {HostValue(std::numeric_limits<double>::quiet_NaN()), 0},
               {HostValue(-std::numeric_limits<double>::infinity()), 0}};
  // A running total, as the log is not cleared between cases; it ends at 5 of the 9 cases.
  int unreadable = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(engine::ToText(c.answer));
    Host().SetAnswer("MultiMediaGetSpeakerVolume", c.answer);
    EXPECT_EQ(facade_->GetSpeakerVolume(), c.expected);
    // Here an expected 0 stands for an unreadable answer. A host answer that really is 0 would
    // need a separate flag in Case.
    if (c.expected == 0) ++unreadable;
    // Checked after readable answers as well, which must leave the total as it was.
    EXPECT_EQ(log_->Count(engine::LogType::Error, "GetSpeakerVolume: the host's answer"), unreadable);
  }
  // A per-user answer read on the UI thread: the level goes to scripts as 0.
  relay_->AddCall("RealTimeVoice_UserAudioVolume", Obj(), Note("volume"));
  Host().SetAnswer("MultiMediaGetRecvStreamLevel", HostValue(1e300));
  facade_->GetOtherUserAudioVolume("1001");
  Settle();
  // An unreadable level does not swallow the event: scripts still get their callback for the user.
  EXPECT_EQ(Calls(), "volume,obj,1001:0");
  EXPECT_EQ(log_->Count(engine::LogType::Error, "MultiMediaGetRecvStreamLevel: the host's answer"), 1);
}

}  // namespace
