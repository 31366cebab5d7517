#pragma once
// The platform relay on the object "VorkelGameSDK": scripts reach the platform services that need
// no account SDK through it, and the platform bridges hand their results back to scripts through
// it, in two ways:
//  - one (script table, script function) pair per fixed purpose (login, logout, payment, ...),
//    called by its raiser only when both handles are present, the table first;
//  - a key registry: scripts register a function under a text key, bridges raise the key with
//    one text argument (or none).
// It also turns the host's voice-chat and permission messages into keys, and holds the fields the
// mobile-session timing works on. Main thread only.
//
// Of the host messages it takes only its own (RequestPermissionDenied and the voice-chat
// messages); the results the SDK bridges relay (activity details, payment currency, GDPR) reach it
// through those bridges alone, so each reaches the scripts once.
#include <cstdint>
#include <optional>
#include <string>

#include "engine/core/Object.h"
#include "engine/scene/Component.h"
#include "lua/LuaRef.h"
#include "scripting/LuaObjectTool.h"

namespace Vorkelgame {

class PlatformHelper : public engine::Behaviour {
  ENGINE_TYPE("Vorkelgame.PlatformHelper")
 public:
  // A purpose slot: a script table and function, each possibly absent.
  struct CallbackPair {
    lua::LuaTable table;
    lua::LuaFunction func;
    // Disposes the handles held, then keeps the new ones.
    void Set(lua::LuaTable t, lua::LuaFunction f);
    void Dispose();
    bool Complete() const { return table.IsAlive() && func.IsAlive(); }
  };

  // The relay; null while none exists.
  static PlatformHelper* Instance() { return sInstance.get(); }

  void Awake() override;
  void OnDestroy() override;
  bool OnMessage(const std::string& method, const std::string& text) override;

  // "android" asks the Android glue to hide the host's splash screen; "ios" and other types do nothing.
  void HideSplash();

  // Configuration: the release area (Area), and NewPackage as a boolean (logged).
  std::string GetReleaseArea() const;
  bool CheckNewPackage() const;

  // Purpose setters: each replaces its slot's pair.
  void SetLuaCallBackFuns(lua::LuaTable table, lua::LuaFunction func);
  void SetLogoutLuaCallBackFuns(lua::LuaTable table, lua::LuaFunction func);
  void SetPayLuaCallBackFuns(lua::LuaTable table, lua::LuaFunction func);
  void SetVerificationSuccessLuaCallBackFuns(lua::LuaTable table, lua::LuaFunction func);
  void SetVerificationFailLuaCallBackFuns(lua::LuaTable table, lua::LuaFunction func);
  void SetOpenActivityDetailsCallBackFuns(lua::LuaTable table, lua::LuaFunction func);
  void SetLoginFailLuaCallBackFuns(lua::LuaTable table, lua::LuaFunction func);
  void SetLoginBindLuaCallBackFuns(lua::LuaTable table, lua::LuaFunction func);
  void SetGetPayCurrencyCallBackFuns(lua::LuaTable table, lua::LuaFunction func);
  void SetOpenForumCallBackFuns(lua::LuaTable table, lua::LuaFunction func);
  void PlayAudioCallBack(lua::LuaTable table, lua::LuaFunction func);
  // The slot of recorded voice messages (the recorder's start request fills it).
  void SetRecordAudioCallBack(lua::LuaTable table, lua::LuaFunction func);

  // Voice-message requests, forwarded to the recorder (RecordAudioStart fills the slot of recorded
  // messages first).
  bool RecordAudioStart(lua::LuaTable table, lua::LuaFunction func);
  void RecordAudioFinish();
  void RecordAudioCancel();
  void PlayAudioByData(double id, const std::string& data);
  void PlayAudioById(double id);
  void StopAudio();

  // Raisers: call their slot's pair with (table, arguments...) when it is complete.
  void LoginLuaCallBack();
  void LogoutLuaCallBack();
  void PayLuaCallBack(const std::optional<std::string>& code);
  void PlatformVerificationSuccess();
  void PlatformVerificationFail(const std::string& code);
  void OpenActivityDetailsCallback(const std::string& code);
  void LoginFailLuaCallBack(const std::string& code);
  void LoginBindLuaCallBack(const std::string& code);
  void GetPayCurrencyCallback(const std::string& code);
  void SendAudioDataToLua(const std::string& data, float seconds);
  void SendAudioStatus(double id, bool playing);

  // Results that travel as keys.
  void OpenCloseForumCallBack(const std::string& code);  // "OpenCloseForumCB"
  void UnlockGoogleCallBack(const std::string& result);  // "AchievementResult"
  // Called by the SDK bridges; no effect.
  void SetGDPRResult(const std::string& result);
  void OpenGDPRCallBack();

  // The key relay (the entry stays registered when raised; unknown keys do nothing).
  void AddCall(const std::string& key, lua::LuaTable table, lua::LuaFunction func);
  void RemoveCall(const std::string& key);
  void Call(const std::string& key, const std::optional<std::string>& param);
  void Call(const std::string& key, const char* param) {  // null: none
    Call(key, param ? std::optional<std::string>(param) : std::nullopt);
  }
  // The registry the key relay uses.
  LuaObjectTool& KeyRegistry() { return luaOT; }

  // Platform type: the launcher sets "android"; "ios" selects the iOS glue.
  std::string type = "win";
  // True on channel builds (configuration SDKType "channel").
  bool Channel = false;
  // File time of the current mobile-session start; 0: no session running.
  int64_t ZephMobileStartTime = 0;
  // File time of the last panel opening reported by scripts.
  int64_t ZephOpenUITime = 0;
  int32_t updateNum = 0;
  std::string level = "1";
  std::string iosDeviceToken;
  int32_t isPushOpenApp = 0;
  std::string PushToken;
  std::string AppStoreIconName;
  int32_t isPay = 0;
  // Names of the saved settings the SDK facade sets to "1" when the SDK initialises.
  std::string ForumEvent_cs = "ForumEvent_cs";
  std::string PresonalInfoEvent_cs = "PresonalInfoEvent_cs";

 private:
  // Calls a complete pair with its table first; logs `line` just before (when not empty).
  template <class... A>
  void Raise(const CallbackPair& pair, const char* line, const A&... args);
  void DisposePairs();

  LuaObjectTool luaOT;
  CallbackPair login_, logout_, pay_, verifySuccess_, verifyFail_, activityDetails_, loginFail_, loginBind_,
      payCurrency_, forum_, audioData_, audioStatus_;
  static engine::Ref<PlatformHelper> sInstance;
};

}  // namespace Vorkelgame
