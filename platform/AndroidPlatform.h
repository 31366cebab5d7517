#pragma once
// The Android platform glue on the object "VorkelGameSDK": carries the platform requests that
// need no account SDK (clipboard, splash screen, exit, device token) to the host activity, holds
// the key registry the relay uses on Android, and takes the host messages that concern only the
// platform (ViewChange, ExitCallOstrel, SetAndroidDeviceTokenId, SensorChanged,
// huaweiNavigationBarViewChange). Host calls are neither checked nor retried; device tokens are
// logged masked. Main thread.
#include <optional>
#include <string>

#include "engine/core/Object.h"
#include "engine/scene/Component.h"
#include "scripting/LuaObjectTool.h"

namespace engine {
class HostActivity;
}

class AndroidPlatform : public engine::Behaviour {
  ENGINE_TYPE("AndroidPlatform")
 public:
  // The glue; null while none exists.
  static AndroidPlatform* Instance() { return sInstance.get(); }

  void Awake() override;
  void OnDestroy() override;
  bool OnMessage(const std::string& method, const std::string& text) override;

  // The key registry: one entry per key; Call keeps it; unknown keys do nothing.
  void AddCall(const std::string& key, lua::LuaTable table, lua::LuaFunction func);
  void Call(const std::string& key, const std::optional<std::string>& param);
  void RemoveCall(const std::string& key);

  void CopyTextToClipboard(const std::string& param);
  std::string GetTextFromClipboard();
  void HideSplash();
  void PlatformExitGame();
  // The push registration id, or in the release area "cht" the account SDK's push token.
  std::string GetAndroidDeviceTokenId();

  // Messages.
  void ViewChange(const std::string& param);
  void ExitCallOstrel(const std::string& param);
  void SetAndroidDeviceTokenId(const std::string& param);
  void SensorChanged(const std::string& param);
  void huaweiNavigationBarViewChange(const std::string& param);

  Vorkelgame::LuaObjectTool luaOT;
  std::optional<std::string> deviceTokenId;
  engine::HostActivity* javaObject = nullptr;

 private:
  static engine::Ref<AndroidPlatform> sInstance;
};

// The iOS counterpart; this build never creates it on its own.
class IOSPlatform : public engine::Behaviour {
  ENGINE_TYPE("IOSPlatform")
 public:
  static IOSPlatform* Instance() { return sInstance.get(); }

  void Awake() override;
  void OnDestroy() override;
  bool OnMessage(const std::string& method, const std::string& text) override;

  void AddCall(const std::string& key, lua::LuaTable table, lua::LuaFunction func);
  void Call(const std::string& key, const std::optional<std::string>& param);
  void RemoveCall(const std::string& key);
  void CopyTextToClipboard(const std::string& param);
  std::string GetTextFromClipboard() { return {}; }
  std::string GetIOSDeviceToken() { return {}; }

  void ViewChange(const std::string& param);
  void ExitCallOstrel(const std::string& param);
  void IosPushDeviceToken(const std::string& deviceToken);
  void IosPushOpenApp(const std::string& param);

  Vorkelgame::LuaObjectTool luaOT;

 private:
  static engine::Ref<IOSPlatform> sInstance;
};
