// The platform relay: purpose pairs and their raisers, the key relay, the host messages it turns
// into keys, and the handles it holds.
#include <functional>

#include "platform/AndroidSDK.h"
#include "platform/PlatformHelper.h"
#include "platform/PlatformTestSupport.h"

using Vorkelgame::PlatformHelper;

namespace {

class PlatformRelayTest : public platformtest::PlatformTest {
 protected:
  void SetUp() override {
    PlatformTest::SetUp();
    relay_ = sdk_->AddComponent<PlatformHelper>();
  }
  PlatformHelper* relay_ = nullptr;
};

using Setter = void (PlatformHelper::*)(lua::LuaTable, lua::LuaFunction);

struct RaiserRow {
  Setter set;
  std::function<void(PlatformHelper&)> raise;
  const char* log;       // the raiser's line; "" when it logs none
  const char* received;  // what the pair's function receives after the table
};

const std::vector<RaiserRow>& Raisers() {
  using P = PlatformHelper;
  static const std::vector<RaiserRow> rows = {
      {&P::SetLuaCallBackFuns, [](P& p) { p.LoginLuaCallBack(); }, "================回掉lua的登录成功", ""},
      {&P::SetLogoutLuaCallBackFuns, [](P& p) { p.LogoutLuaCallBack(); }, "================回掉lua logout成功", ""},
      {&P::SetPayLuaCallBackFuns, [](P& p) { p.PayLuaCallBack("google"); }, "================回掉lua pay成功", ",google"},
      {&P::SetPayLuaCallBackFuns, [](P& p) { p.PayLuaCallBack(std::nullopt); }, "================回掉lua pay成功",
       ",nil"},
      {&P::SetVerificationSuccessLuaCallBackFuns, [](P& p) { p.PlatformVerificationSuccess(); },
       "================回掉lua 验证成功", ""},
      {&P::SetVerificationFailLuaCallBackFuns, [](P& p) { p.PlatformVerificationFail("E1"); },
       "================回掉lua 验证失败", ",E1"},
      {&P::SetOpenActivityDetailsCallBackFuns, [](P& p) { p.OpenActivityDetailsCallback("7"); },
       "================回掉lua OpenActivityDetailsCallback", ",7"},
      {&P::SetLoginFailLuaCallBackFuns, [](P& p) { p.LoginFailLuaCallBack("-3"); }, "================回掉lua的登录失败",
       ",-3"},
      {&P::SetLoginBindLuaCallBackFuns, [](P& p) { p.LoginBindLuaCallBack("fb"); },
       "================回掉lua的登录账号绑定", ",fb"},
      {&P::SetGetPayCurrencyCallBackFuns, [](P& p) { p.GetPayCurrencyCallback("[\"USD\"]"); },
       "================回掉lua GetPayCurrencyCallback", ",[\"USD\"]"},
      {&P::SetRecordAudioCallBack, [](P& p) { p.SendAudioDataToLua("AQABAQ==", 2.5f); },
       "================回掉lua SendAudioDataToLua", ",AQABAQ==,2.5"},
      {&P::PlayAudioCallBack, [](P& p) { p.SendAudioStatus(42, true); }, "", ",42,true"},
  };
  return rows;
}

// Calls a row's setter with handles made beforehand (a pointer-to-member call whose arguments are
// made in the call itself miscompiles under AddressSanitizer with this compiler).
void Set(const RaiserRow& row, PlatformHelper* relay, lua::LuaTable table, lua::LuaFunction fn) {
  (relay->*row.set)(std::move(table), std::move(fn));
}

TEST_F(PlatformRelayTest, RaisersCallACompletePairWithItsTableFirst) {
  for (const RaiserRow& row : Raisers()) {
    SCOPED_TRACE(row.log);
    ClearCalls();
    log_->Clear();
    Set(row, relay_, Obj(), Note("f"));
    row.raise(*relay_);
    EXPECT_EQ(Calls(), std::string("f,obj") + row.received);
    if (*row.log) {
      EXPECT_EQ(log_->Count(row.log), 1);
    // Half-set pairs (no table, or no function) call nothing and log nothing.
    }
    ClearCalls();
    log_->Clear();
    Set(row, relay_, lua::LuaTable{}, Note("f"));
    row.raise(*relay_);
    Set(row, relay_, Obj(), lua::LuaFunction{});
    row.raise(*relay_);
    EXPECT_EQ(Calls(), "");
    if (*row.log) {
      EXPECT_EQ(log_->Count(row.log), 0);
    }
  }
  EXPECT_EQ(Refs(), 11);  // each of the eleven slots holds its last table
}

TEST_F(PlatformRelayTest, SettersLogTheirLines) {
  relay_->SetVerificationSuccessLuaCallBackFuns(Obj(), Note("a"));
  relay_->SetVerificationFailLuaCallBackFuns(Obj(), Note("a"));
  relay_->SetOpenActivityDetailsCallBackFuns(Obj(), Note("a"));
  relay_->SetGetPayCurrencyCallBackFuns(Obj(), Note("a"));
  for (const char* line : {"================设置极验成功验证方法", "================设置极验失败验证方法",
                           "================设置活动详情页面方法", "================设置获取国家货币id方法"})
    EXPECT_EQ(log_->Count(line), 1) << line;
}

TEST_F(PlatformRelayTest, ReplacedPairsAndADestroyedRelayGiveBackEveryHandleOnce) {
  relay_->SetLuaCallBackFuns(Obj(), Note("first"));
  relay_->SetLuaCallBackFuns(Obj(), Note("second"));
  EXPECT_EQ(Refs(), 2);
  relay_->LoginLuaCallBack();
  EXPECT_EQ(Calls(), "second,obj");
  relay_->AddCall("k", Obj(), Note("k1"));
  relay_->AddCall("k", Obj(), Note("k2"));
  relay_->SetPayLuaCallBackFuns(Obj(), Note("pay"));
  EXPECT_EQ(Refs(), 6);
  engine::Object::DestroyImmediate(sdk_.get());
  EXPECT_EQ(Refs(), 0);
  EXPECT_EQ(PlatformHelper::Instance(), nullptr);
}

TEST_F(PlatformRelayTest, KeysStayRegisteredUntilRemoved) {
  relay_->AddCall("OpenCloseForumCB", Obj(), Note("forum"));
  relay_->OpenCloseForumCallBack("0");
  relay_->OpenCloseForumCallBack("1");
  relay_->Call("unknown", "x");
  EXPECT_EQ(Calls(), "forum,obj,0;forum,obj,1");
  EXPECT_EQ(log_->Count("================回掉lua的打开论坛"), 2);
  relay_->AddCall("AchievementResult", lua::LuaTable{}, Note("ach"));
  relay_->UnlockGoogleCallBack("ok");
  relay_->RemoveCall("OpenCloseForumCB");
  relay_->OpenCloseForumCallBack("1");
  EXPECT_EQ(Calls(), "forum,obj,0;forum,obj,1;ach,nil,ok");
  relay_->RemoveCall("AchievementResult");
  EXPECT_EQ(Refs(), 0);
}

TEST_F(PlatformRelayTest, AScriptErrorInACallbackIsLoggedAndLaterMessagesArrive) {
  relay_->AddCall("RequestPermissionDenied", Obj(), Fn("fail"));
  relay_->SetLuaCallBackFuns(Obj(), Fn("fail"));
  luatest::ErrorLog errors;
  Send("RequestPermissionDenied", "3");
  relay_->LoginLuaCallBack();
  Send("RequestPermissionDenied", "4");
  relay_->LoginLuaCallBack();
  EXPECT_EQ(Calls(), "obj,3;obj;obj,4;obj");
  EXPECT_EQ(errors.lines.size(), 4u);
  EXPECT_EQ(log_->Count("RequestPermissionDenied"), 2);
  EXPECT_EQ(lua_gettop(state_->L()), 0);
}

TEST_F(PlatformRelayTest, VoiceChatMessagesBecomeKeys) {
  struct Row {
    const char* message;
    const char* log;
    const char* key;
    bool param;
  };
  const Row rows[] = {
      {"EnterRoomSUCCESS_cb", "RealTimeVoice EnterRoomSUCCESS_cb", "RealTimeVoice_EnterRoomSuccess", false},
      {"EnterRoomFail_cb", "RealTimeVoice EnterRoomFail_cb : p", "RealTimeVoice_EnterRoomFail", true},
      {"ExitRoom_cb", "RealTimeVoice ExitRoom_cb", "RealTimeVoice_ExitRoom", false},
      {"UserRoomEnter_cb", "RealTimeVoice UserRoomEnter_cb : p", "RealTimeVoice_UserEnterRoom", true},
      {"UserRoomExit_cb", "RealTimeVoice UserRoomExit_cbp", "RealTimeVoice_UserExitRoom", true},
      {"UserRoomHasAudio_cb", "RealTimeVoice UserRoomHasAudio_cb", "RealTimeVoice_UserSendAudio", true},
      {"UserRoomNoAudio_cb", "RealTimeVoice UserRoomNoAudio_cb", "RealTimeVoice_UserStopAudio", true},
      {"ChangeRoomType_cb", "RealTimeVoice ChangeRoomType_cb : p", "RealTimeVoice_ChangeQuality", true},
      {"Disconnect_cb", "RealTimeVoice Disconnect_cb", "RealTimeVoice_Disconnect", false},
      {"ManagementCapture_cb", "RealTimeVoice ManagementCapture_cb :p", "RealTimeVoice_ManagementCapture", true},
      {"ManagementPlay_cb", "RealTimeVoice ManagementPlay_cb :p", "RealTimeVoice_ManagementPlay", true},
      {"ManagementAudioSend_cb", "RealTimeVoice ManagementAudioSend_cb :p", "RealTimeVoice_ManagementAudioSend", true},
      {"ManagementAudioRec_cb", "RealTimeVoice ManagementAudioRec_cb :p", "RealTimeVoice_ManagementAudioRec", true},
      {"ManagementMic_cb", "RealTimeVoice ManagementMic_cb :p", "RealTimeVoice_ManagementMic", true},
      {"ManagementSpeaker_cb", "RealTimeVoice ManagementSpeaker_cb :p", "RealTimeVoice_ManagementSpeaker", true},
      {"ManagementGetMicState_cb", "RealTimeVoice ManagementGetMicState_cb :p", "RealTimeVoice_ManagementGetMicState",
       true},
      {"ManagementGetSpeakerState_cb", "RealTimeVoice ManagementGetSpeakerState_cb :p",
       "RealTimeVoice_ManagementGetSpeakerState", true},
      {"ManagementFobin_cb", "RealTimeVoice ManagementFobin_cb :p", "RealTimeVoice_ManagementFobin", true},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.message);
    ClearCalls();
    log_->Clear();
    relay_->AddCall(r.key, Obj(), Note("v"));
    Send(r.message, "p");
    EXPECT_EQ(Calls(), r.param ? "v,obj,p" : "v,obj");
    EXPECT_EQ(log_->Count(r.log), 1) << log_->Dump();
  }
}

TEST_F(PlatformRelayTest, ResultsTheBridgesRelayReachTheScriptsOnce) {
  sdk_->AddComponent<AndroidSDK>();
  relay_->SetOpenActivityDetailsCallBackFuns(Obj(), Note("details"));
  relay_->SetGetPayCurrencyCallBackFuns(Obj(), Note("currency"));
  Send("OpenActivityDetailsCallback", "a1");
  Send("GetPayCurrencyCallback", "USD");
  Send("SetGDPRResult", "1");
  EXPECT_EQ(Calls(), "details,obj,a1;currency,obj,USD");
  EXPECT_EQ(log_->Count("android返回-->SetGDPRResult Result:1"), 1);
}

TEST_F(PlatformRelayTest, ConfigurationQueries) {
  UseConfig(R"({"Area": "cht", "NewPackage": true})");
  EXPECT_EQ(relay_->GetReleaseArea(), "cht");
  EXPECT_TRUE(relay_->CheckNewPackage());
  UseConfig(R"({})");
  EXPECT_EQ(relay_->GetReleaseArea(), "");
  EXPECT_FALSE(relay_->CheckNewPackage());
  EXPECT_EQ(relay_->type, "win");
  EXPECT_EQ(relay_->level, "1");
  EXPECT_EQ(relay_->ForumEvent_cs, "ForumEvent_cs");
}

}  // namespace
