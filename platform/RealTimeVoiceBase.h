#pragma once
// The voice-chat interface the SDK facade forwards scripts' voice requests to. Integer states,
// qualities, volumes, levels and result codes are the host SDK's and pass through unchanged.
// Room and user events do not pass here: the host sends them to "VorkelGameSDK" as messages.
#include <optional>
#include <string>

namespace Vorkelgame {

class RealTimeVoiceBase {
 public:
  virtual ~RealTimeVoiceBase() = default;
  // The text form logged by InitRealTimeVoice (the class name).
  virtual std::string ToString() const = 0;

  virtual void Pause() = 0;
  virtual void Resume() = 0;
  virtual void SetSpeakerNum(int num) = 0;
  virtual void EnterRoom(const std::string& roomId, int quality, const std::optional<std::string>& signature) = 0;
  virtual bool CheckEnteredRoom() = 0;
  virtual void ExitRoom() = 0;
  virtual std::string GetUserId() = 0;
  virtual void ChangeSoundQuality(int quality) = 0;
  virtual int GetSoundQuality() = 0;
  virtual void SetMicrophoneState(bool state) = 0;
  virtual int GetMicrophoneState() = 0;
  virtual void SetMicrophoneVolume(int volume) = 0;
  virtual int GetMicrophoneVolume() = 0;
  virtual int GetMicrophoneLevel() = 0;
  virtual void SetSpeakerState(bool state) = 0;
  virtual int GetSpeakerState() = 0;
  virtual void SetSpeakerVolume(int volume) = 0;
  virtual int GetSpeakerVolume() = 0;
  virtual int GetSpeakerLevel() = 0;
  virtual void SetCaptureDeviceState(bool state) = 0;
  virtual bool GetCaptureDeviceState() = 0;
  virtual void SetAudioSendState(bool state) = 0;
  virtual bool GetAudioSendState() = 0;
  virtual int GetAudioSendLevel() = 0;
  virtual void SetAudioRecvState(bool state) = 0;
  virtual bool GetAudioRecvState() = 0;
  virtual void SetPlayDeviceState(bool state) = 0;
  virtual bool GetPlayDeviceState() = 0;
  // Per user: the level reaches scripts as the key "RealTimeVoice_UserAudioVolume" ("id:level").
  virtual void GetOtherUserAudioVolume(const std::string& userId) = 0;
  virtual void SetAudioLoopState(bool state) = 0;
  // Per user (room management): the results are only logged.
  virtual void SetUserMicrophoneState(const std::string& userId, bool state) = 0;
  virtual void SetUserAudioSendState(const std::string& userId, bool state) = 0;
  virtual void SetUserAudioCaptureDevice(const std::string& userId, bool state) = 0;
  virtual void SetUserSpeakerState(const std::string& userId, bool state) = 0;
  virtual void SetUserAudioRecvState(const std::string& userId, bool state) = 0;
  virtual void SetUserPlayDeviceState(const std::string& userId, bool state) = 0;
  virtual void GetUserMicrophoneState(const std::string& userId) = 0;
  virtual void GetUserSpeakerState(const std::string& userId) = 0;
  virtual void ForbidUserOperation(const std::string& userId, bool state) = 0;
};

}  // namespace Vorkelgame
