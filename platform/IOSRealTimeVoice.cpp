/*
 * Stands in for a voice engine by writing a log line for each request and returning constants. The
 * Line overloads build the text, and no method stores its arguments, so a setter never changes
 * what the matching getter returns. Calls may therefore come in any order, and none depends on a
 * room having been entered.
 */
#include "platform/IOSRealTimeVoice.h"

#include "foundation/Logman.h"

namespace Vorkelgame {
namespace {

// Spelled out because std::to_string would turn a bool into "1" or "0".
std::string B(bool b) { return b ? "true" : "false"; }
void Line(const std::string& op) { Logman::Log("RealTimeVoice " + op); }
void Line(const std::string& op, const std::string& value) { Logman::Log("RealTimeVoice " + op + ": " + value); }
// Joins user and state into one value for the two-part overload: user "u7" with true logs
// "RealTimeVoice SetUserSpeakerState: u7 : true".
void Line(const std::string& op, const std::string& user, bool state) { Line(op, user + " : " + B(state)); }

}  // namespace

void IOSRealTimeVoice::SetSpeakerNum(int num) { Line("SetSpeakerNum", std::to_string(num)); }
// A missing signature is logged like an empty one: room "r1" at quality 2 gives "r1 : 2 : " after
// the name.
void IOSRealTimeVoice::EnterRoom(const std::string& roomId, int quality, const std::optional<std::string>& signature) {
  Line("EnterRoom", roomId + " : " + std::to_string(quality) + " : " + signature.value_or(""));
}
// The comma operator logs first and then yields the value; the getters below use the same form.
// The answer stays false even after EnterRoom, so code waiting for entry must not loop on it.
bool IOSRealTimeVoice::CheckEnteredRoom() { return Line("CheckEnteredRoom"), false; }
void IOSRealTimeVoice::ExitRoom() { Line("ExitRoom"); }
// The id is empty, so it cannot be used to tell the local user from others.
std::string IOSRealTimeVoice::GetUserId() { return Line("GetUserId"), std::string(); }
void IOSRealTimeVoice::ChangeSoundQuality(int quality) { Line("ChangeSoundQuality", std::to_string(quality)); }
int IOSRealTimeVoice::GetSoundQuality() { return Line("GetSoundQuality"), 1; }
void IOSRealTimeVoice::SetMicrophoneState(bool state) { Line("SetMicrophoneState", B(state)); }
// -1 comes back whatever SetMicrophoneState was given, so it tells nothing about the last request.
int IOSRealTimeVoice::GetMicrophoneState() { return Line("GetMicrophoneState"), -1; }
void IOSRealTimeVoice::SetMicrophoneVolume(int volume) { Line("SetMicrophoneVolume", std::to_string(volume)); }
// SetMicrophoneVolume(30) followed by this call still gives 100.
int IOSRealTimeVoice::GetMicrophoneVolume() { return Line("GetMicrophoneVolume"), 100; }
int IOSRealTimeVoice::GetMicrophoneLevel() { return Line("GetMicrophoneLevel"), 100; }
void IOSRealTimeVoice::SetSpeakerState(bool state) { Line("SetSpeakerState", B(state)); }
int IOSRealTimeVoice::GetSpeakerState() { return Line("GetSpeakerState"), -1; }
void IOSRealTimeVoice::SetSpeakerVolume(int volume) { Line("SetSpeakerVolume", std::to_string(volume)); }
int IOSRealTimeVoice::GetSpeakerVolume() { return Line("GetSpeakerVolume"), 100; }
int IOSRealTimeVoice::GetSpeakerLevel() { return Line("GetSpeakerLevel"), 100; }
void IOSRealTimeVoice::SetCaptureDeviceState(bool state) { Line("SetCaptureDeviceState", B(state)); }
// Stays true after SetCaptureDeviceState(false); the send, receive and play-device getters behave
// alike.
bool IOSRealTimeVoice::GetCaptureDeviceState() { return Line("GetCaptureDeviceState"), true; }
void IOSRealTimeVoice::SetAudioSendState(bool state) { Line("SetAudioSendState", B(state)); }
bool IOSRealTimeVoice::GetAudioSendState() { return Line("GetAudioSendState"), true; }
int IOSRealTimeVoice::GetAudioSendLevel() { return Line("GetAudioSendLevel"), 100; }
void IOSRealTimeVoice::SetAudioRecvState(bool state) { Line("SetAudioRecvState", B(state)); }
bool IOSRealTimeVoice::GetAudioRecvState() { return Line("GetAudioRecvState"), true; }
void IOSRealTimeVoice::SetPlayDeviceState(bool state) { Line("SetPlayDeviceState", B(state)); }
bool IOSRealTimeVoice::GetPlayDeviceState() { return Line("GetPlayDeviceState"), true; }
// Returns nothing and raises nothing, so a caller waiting for a volume gets no reply.
void IOSRealTimeVoice::GetOtherUserAudioVolume(const std::string& userId) { Line("GetOtherUserAudioVolume", userId); }
void IOSRealTimeVoice::SetAudioLoopState(bool state) { Line("SetAudioLoopState", B(state)); }
void IOSRealTimeVoice::SetUserMicrophoneState(const std::string& u, bool s) { Line("SetUserMicrophoneState", u, s); }
void IOSRealTimeVoice::SetUserAudioSendState(const std::string& u, bool s) { Line("SetUserAudioSendState", u, s); }
void IOSRealTimeVoice::SetUserAudioCaptureDevice(const std::string& u, bool s) { Line("SetUserAudioCaptureDevice", u, s); }
void IOSRealTimeVoice::SetUserSpeakerState(const std::string& u, bool s) { Line("SetUserSpeakerState", u, s); }
void IOSRealTimeVoice::SetUserAudioRecvState(const std::string& u, bool s) { Line("SetUserAudioRecvState", u, s); }
void IOSRealTimeVoice::SetUserPlayDeviceState(const std::string& u, bool s) { Line("SetUserPlayDeviceState", u, s); }
// The per-user queries log only the id, as there is no state to report.
void IOSRealTimeVoice::GetUserMicrophoneState(const std::string& u) { Line("GetUserMicrophoneState", u); }
void IOSRealTimeVoice::GetUserSpeakerState(const std::string& u) { Line("GetUserSpeakerState", u); }
void IOSRealTimeVoice::ForbidUserOperation(const std::string& u, bool s) { Line("ForbidUserOperation", u, s); }

}  // namespace Vorkelgame
