/*
 * Declares a voice bridge with no fields of its own, so one instance behaves like another and
 * nothing has to be set up or torn down around its calls. Callers use it through
 * RealTimeVoiceBase, and the overrides fall into requests that return nothing and queries that
 * answer at once with a constant.
 */
#pragma once
// The iOS voice-chat bridge: every request is logged as on Android and nothing else happens;
// queries give fixed answers and no key is raised.
#include "platform/RealTimeVoiceBase.h"

namespace Vorkelgame {

// A method that starts to keep state needs its getter changed with it, as the getters do not look
// at earlier calls.
class IOSRealTimeVoice : public RealTimeVoiceBase {
 public:
  std::string ToString() const override { return "IOSRealTimeVoice"; }

  // Pause and Resume have empty bodies and, unlike the other requests, leave no log line.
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
  // The microphone and speaker states are int and answer -1, while the device, send and receive
  // states below are bool and answer true.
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
  // Queries about other users return void, so their signature leaves no room for a direct answer.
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
};

}  // namespace Vorkelgame
