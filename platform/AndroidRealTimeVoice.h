#pragma once
// The Android voice-chat bridge: host activity methods "MultiMedia…" by name. Direct operations
// call on the calling thread and return the host's answer (an error of the host call reaches the
// caller). Per-user operations return at once: each request keeps its own copy of the user id and
// state, its host call runs on the host's UI thread (through AndroidSDK.RunJavaMainThread) and its
// result comes back to the main thread through the dispatcher, in the order posted, also when the
// bridge was replaced meanwhile.
#include <functional>
#include <memory>
#include <optional>

#include "engine/host/HostActivity.h"
#include "platform/RealTimeVoiceBase.h"

namespace Vorkelgame {

class AndroidRealTimeVoice : public RealTimeVoiceBase, public std::enable_shared_from_this<AndroidRealTimeVoice> {
 public:
  AndroidRealTimeVoice();
  std::string ToString() const override { return "AndroidRealTimeVoice"; }

  void Pause() override {}
  void Resume() override {}
  void SetSpeakerNum(int num) override;
  void EnterRoom(const std::string& roomId, int quality, const std::optional<std::string>& signature) override;
  bool CheckEnteredRoom() override;
  void ExitRoom() override;
  std::string GetUserId() override;
  void ChangeSoundQuality(int quality) override;
  int GetSoundQuality() override;
  void SetMicrophoneState(bool state) override;
  int GetMicrophoneState() override;
  void SetMicrophoneVolume(int volume) override;
  int GetMicrophoneVolume() override;
  int GetMicrophoneLevel() override;
  void SetSpeakerState(bool state) override;
  int GetSpeakerState() override;
  void SetSpeakerVolume(int volume) override;
  int GetSpeakerVolume() override;
  int GetSpeakerLevel() override;
  void SetCaptureDeviceState(bool state) override;
  bool GetCaptureDeviceState() override;
  void SetAudioSendState(bool state) override;
  bool GetAudioSendState() override;
  int GetAudioSendLevel() override;
  void SetAudioRecvState(bool state) override;
  bool GetAudioRecvState() override;
  void SetPlayDeviceState(bool state) override;
  bool GetPlayDeviceState() override;
  void GetOtherUserAudioVolume(const std::string& userId) override;
  void SetAudioLoopState(bool state) override;
  void SetUserMicrophoneState(const std::string& userId, bool state) override;
  void SetUserAudioSendState(const std::string& userId, bool state) override;
  void SetUserAudioCaptureDevice(const std::string& userId, bool state) override;
  void SetUserSpeakerState(const std::string& userId, bool state) override;
  void SetUserAudioRecvState(const std::string& userId, bool state) override;
  void SetUserPlayDeviceState(const std::string& userId, bool state) override;
  void GetUserMicrophoneState(const std::string& userId) override;
  void GetUserSpeakerState(const std::string& userId) override;
  void ForbidUserOperation(const std::string& userId, bool state) override;

 private:
  struct Request {
    std::string userId;
    std::optional<bool> state;
    std::shared_ptr<AndroidRealTimeVoice> owner;
  };
  using Continuation = std::function<void(const Request&, int result)>;

  void Set(const char* op, const char* method, const engine::HostValue& value);
  engine::HostValue Query(const char* op, const char* method);
  // Logs the request line, then runs `method`(userId[, state]) on the UI thread and `then` with its
  // result on the main thread.
  void PerUser(const char* op, const char* method, const std::string& userId, std::optional<bool> state,
               Continuation then);
  // Per-user room management: the result is logged as "<op>: <result>".
  void Manage(const char* op, const char* method, const std::string& userId, std::optional<bool> state);

  engine::HostActivity* host_;
};

}  // namespace Vorkelgame
