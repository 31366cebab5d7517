#include "platform/PlatformHelper.h"

#include <array>

#include "foundation/Config.h"
#include "foundation/Logman.h"
#include "platform/AndroidPlatform.h"
#include "platform/RecordAudio.h"

namespace Vorkelgame {

namespace {
const bool kRegistered = (engine::TypeRegistry::Register<PlatformHelper>(), true);

// A voice-chat message of the host and the key it raises.
struct VoiceMessage {
  const char* message;
  const char* log;
  bool logParam;   // the argument follows the log text
  const char* key;
  bool passParam;  // the key is raised with the argument; else with no value
};

constexpr std::array<VoiceMessage, 18> kVoiceMessages = {{
    {"EnterRoomSUCCESS_cb", "RealTimeVoice EnterRoomSUCCESS_cb", false, "RealTimeVoice_EnterRoomSuccess", false},
    {"EnterRoomFail_cb", "RealTimeVoice EnterRoomFail_cb : ", true, "RealTimeVoice_EnterRoomFail", true},
    {"ExitRoom_cb", "RealTimeVoice ExitRoom_cb", false, "RealTimeVoice_ExitRoom", false},
    {"UserRoomEnter_cb", "RealTimeVoice UserRoomEnter_cb : ", true, "RealTimeVoice_UserEnterRoom", true},
    {"UserRoomExit_cb", "RealTimeVoice UserRoomExit_cb", true, "RealTimeVoice_UserExitRoom", true},
    {"UserRoomHasAudio_cb", "RealTimeVoice UserRoomHasAudio_cb", false, "RealTimeVoice_UserSendAudio", true},
    {"UserRoomNoAudio_cb", "RealTimeVoice UserRoomNoAudio_cb", false, "RealTimeVoice_UserStopAudio", true},
    {"ChangeRoomType_cb", "RealTimeVoice ChangeRoomType_cb : ", true, "RealTimeVoice_ChangeQuality", true},
    {"Disconnect_cb", "RealTimeVoice Disconnect_cb", false, "RealTimeVoice_Disconnect", false},
    {"ManagementCapture_cb", "RealTimeVoice ManagementCapture_cb :", true, "RealTimeVoice_ManagementCapture", true},
    {"ManagementPlay_cb", "RealTimeVoice ManagementPlay_cb :", true, "RealTimeVoice_ManagementPlay", true},
    {"ManagementAudioSend_cb", "RealTimeVoice ManagementAudioSend_cb :", true, "RealTimeVoice_ManagementAudioSend",
     true},
    {"ManagementAudioRec_cb", "RealTimeVoice ManagementAudioRec_cb :", true, "RealTimeVoice_ManagementAudioRec", true},
    {"ManagementMic_cb", "RealTimeVoice ManagementMic_cb :", true, "RealTimeVoice_ManagementMic", true},
    {"ManagementSpeaker_cb", "RealTimeVoice ManagementSpeaker_cb :", true, "RealTimeVoice_ManagementSpeaker", true},
    {"ManagementGetMicState_cb", "RealTimeVoice ManagementGetMicState_cb :", true,
     "RealTimeVoice_ManagementGetMicState", true},
    {"ManagementGetSpeakerState_cb", "RealTimeVoice ManagementGetSpeakerState_cb :", true,
     "RealTimeVoice_ManagementGetSpeakerState", true},
    {"ManagementFobin_cb", "RealTimeVoice ManagementFobin_cb :", true, "RealTimeVoice_ManagementFobin", true},
}};

}  // namespace

engine::Ref<PlatformHelper> PlatformHelper::sInstance;

void PlatformHelper::CallbackPair::Set(lua::LuaTable t, lua::LuaFunction f) {
  Dispose();
  table = std::move(t);
  func = std::move(f);
}

void PlatformHelper::CallbackPair::Dispose() {
  table.Dispose();
  func.Dispose();
}

void PlatformHelper::Awake() { sInstance = this; }

void PlatformHelper::OnDestroy() {
  luaOT.Destroy();
  DisposePairs();
  if (sInstance.get() == this) sInstance.reset();
}

void PlatformHelper::DisposePairs() {
  for (CallbackPair* p : {&login_, &logout_, &pay_, &verifySuccess_, &verifyFail_, &activityDetails_, &loginFail_,
                          &loginBind_, &payCurrency_, &forum_, &audioData_, &audioStatus_})
    p->Dispose();
}

bool PlatformHelper::OnMessage(const std::string& method, const std::string& text) {
  if (method == "RequestPermissionDenied") {
    Logman::Log("RequestPermissionDenied");
    Call("RequestPermissionDenied", text);
    return true;
  }
  for (const VoiceMessage& m : kVoiceMessages) {
    if (method != m.message) continue;
    Logman::Log(m.logParam ? std::string(m.log) + text : std::string(m.log));
    Call(m.key, m.passParam ? std::optional<std::string>(text) : std::nullopt);
    return true;
  }
  return false;
}

void PlatformHelper::HideSplash() {
  if (type != "android") return;
  if (AndroidPlatform* glue = AndroidPlatform::Instance()) glue->HideSplash();
}

std::string PlatformHelper::GetReleaseArea() const { return Config::Instance().Area(); }

bool PlatformHelper::CheckNewPackage() const {
  Logman::Log("CheckNewPackage");
  return Config::Instance().NewPackage();
}

// ---- purpose pairs ------------------------------------------------------------------------------

template <class... A>
void PlatformHelper::Raise(const CallbackPair& pair, const char* line, const A&... args) {
  if (!pair.Complete()) return;
  // Copies: the script may replace the pair during its call.
  const lua::LuaTable table = pair.table.Clone();
  const lua::LuaFunction func = pair.func.Clone();
  if (line && *line) Logman::Log(line);
  func.Call(table, args...);
}

void PlatformHelper::SetLuaCallBackFuns(lua::LuaTable t, lua::LuaFunction f) { login_.Set(std::move(t), std::move(f)); }
void PlatformHelper::SetLogoutLuaCallBackFuns(lua::LuaTable t, lua::LuaFunction f) {
  logout_.Set(std::move(t), std::move(f));
}
void PlatformHelper::SetPayLuaCallBackFuns(lua::LuaTable t, lua::LuaFunction f) { pay_.Set(std::move(t), std::move(f)); }
void PlatformHelper::SetVerificationSuccessLuaCallBackFuns(lua::LuaTable t, lua::LuaFunction f) {
  Logman::Log("================设置极验成功验证方法");
  verifySuccess_.Set(std::move(t), std::move(f));
}
void PlatformHelper::SetVerificationFailLuaCallBackFuns(lua::LuaTable t, lua::LuaFunction f) {
  Logman::Log("================设置极验失败验证方法");
  verifyFail_.Set(std::move(t), std::move(f));
}
void PlatformHelper::SetOpenActivityDetailsCallBackFuns(lua::LuaTable t, lua::LuaFunction f) {
  Logman::Log("================设置活动详情页面方法");
  activityDetails_.Set(std::move(t), std::move(f));
}
void PlatformHelper::SetLoginFailLuaCallBackFuns(lua::LuaTable t, lua::LuaFunction f) {
  loginFail_.Set(std::move(t), std::move(f));
}
void PlatformHelper::SetLoginBindLuaCallBackFuns(lua::LuaTable t, lua::LuaFunction f) {
  loginBind_.Set(std::move(t), std::move(f));
}
void PlatformHelper::SetGetPayCurrencyCallBackFuns(lua::LuaTable t, lua::LuaFunction f) {
  Logman::Log("================设置获取国家货币id方法");
  payCurrency_.Set(std::move(t), std::move(f));
}
void PlatformHelper::SetOpenForumCallBackFuns(lua::LuaTable t, lua::LuaFunction f) { forum_.Set(std::move(t), std::move(f)); }
void PlatformHelper::PlayAudioCallBack(lua::LuaTable t, lua::LuaFunction f) { audioStatus_.Set(std::move(t), std::move(f)); }
void PlatformHelper::SetRecordAudioCallBack(lua::LuaTable t, lua::LuaFunction f) {
  audioData_.Set(std::move(t), std::move(f));
}

void PlatformHelper::LoginLuaCallBack() { Raise(login_, "================回掉lua的登录成功"); }
void PlatformHelper::LogoutLuaCallBack() { Raise(logout_, "================回掉lua logout成功"); }
void PlatformHelper::PayLuaCallBack(const std::optional<std::string>& code) {
  Raise(pay_, "================回掉lua pay成功", code);
}
void PlatformHelper::PlatformVerificationSuccess() { Raise(verifySuccess_, "================回掉lua 验证成功"); }
void PlatformHelper::PlatformVerificationFail(const std::string& code) {
  Raise(verifyFail_, "================回掉lua 验证失败", code);
}
void PlatformHelper::OpenActivityDetailsCallback(const std::string& code) {
  Raise(activityDetails_, "================回掉lua OpenActivityDetailsCallback", code);
}
void PlatformHelper::LoginFailLuaCallBack(const std::string& code) {
  Raise(loginFail_, "================回掉lua的登录失败", code);
}
void PlatformHelper::LoginBindLuaCallBack(const std::string& code) {
  Raise(loginBind_, "================回掉lua的登录账号绑定", code);
}
void PlatformHelper::GetPayCurrencyCallback(const std::string& code) {
  Raise(payCurrency_, "================回掉lua GetPayCurrencyCallback", code);
}
bool PlatformHelper::RecordAudioStart(lua::LuaTable t, lua::LuaFunction f) {
  SetRecordAudioCallBack(std::move(t), std::move(f));
  return RecordAudio::Instance().StartInput();
}
void PlatformHelper::RecordAudioFinish() { RecordAudio::Instance().FinishInput(); }
void PlatformHelper::RecordAudioCancel() { RecordAudio::Instance().CancelInput(); }
void PlatformHelper::PlayAudioByData(double id, const std::string& data) { RecordAudio::Instance().PlayAudio(id, data); }
void PlatformHelper::PlayAudioById(double id) { RecordAudio::Instance().PlayAudioById(id); }
void PlatformHelper::StopAudio() { RecordAudio::Instance().StopAudio(); }

void PlatformHelper::SendAudioDataToLua(const std::string& data, float seconds) {
  Raise(audioData_, "================回掉lua SendAudioDataToLua", data, seconds);
}
void PlatformHelper::SendAudioStatus(double id, bool playing) { Raise(audioStatus_, nullptr, id, playing); }

// ---- keys ---------------------------------------------------------------------------------------

void PlatformHelper::OpenCloseForumCallBack(const std::string& code) {
  Logman::Log("================回掉lua的打开论坛");
  Call("OpenCloseForumCB", code);
}

void PlatformHelper::UnlockGoogleCallBack(const std::string& result) { Call("AchievementResult", result); }

void PlatformHelper::SetGDPRResult(const std::string&) {}
void PlatformHelper::OpenGDPRCallBack() {}

void PlatformHelper::AddCall(const std::string& key, lua::LuaTable table, lua::LuaFunction func) {
  KeyRegistry().AddCall(key, std::move(table), std::move(func));
}

void PlatformHelper::RemoveCall(const std::string& key) { KeyRegistry().Remove(key); }

void PlatformHelper::Call(const std::string& key, const std::optional<std::string>& param) {
  KeyRegistry().Call(key, param);
}

}  // namespace Vorkelgame
