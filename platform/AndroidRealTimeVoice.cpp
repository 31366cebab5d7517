/*
 * Drives voice chat by calling host activity methods by name and turning their loosely typed
 * answers into int, bool or string. Direct operations go through Set or Query and finish on the
 * calling thread. Operations on another user go through PerUser, which makes the host call on the
 * UI thread and posts the result to the main dispatcher, where a continuation logs it or passes it
 * to the scripts. A shared request object carries the data across both hops and keeps the bridge
 * alive until they are done.
 */
#include "platform/AndroidRealTimeVoice.h"

#include <climits>
#include <sstream>
#include <thread>

#include "engine/core/Dispatcher.h"
#include "foundation/Logman.h"
#include "platform/AndroidSDK.h"
#include "platform/PlatformHelper.h"

using engine::HostValue;

namespace Vorkelgame {
namespace {

// Two overloads for log text: a host value is rendered by the engine, a plain bool as "true" or
// "false".
std::string Text(const HostValue& v) { return engine::ToText(v); }
std::string Text(bool b) { return b ? "true" : "false"; }

// A host answer as a 32-bit integer. A number outside that range, NaN or infinite is unreadable: it is
// logged and reads as 0, as an answer of another kind does.
int AsInt(const HostValue& v, const char* op) {
  // Shared by the integer and floating-point branches, so both log the refused value with the
  // operation's name before giving 0.
  auto unreadable = [&] {
    Logman::LogError(std::string("RealTimeVoice ") + op + ": the host's answer " + engine::ToText(v) +
                     " is not a 32-bit integer");
    return 0;
  };
  if (const long long* i = std::get_if<long long>(&v)) {
    // The test comes before the cast, which would otherwise change the number: 2147483648 is one
    // above the maximum and is refused instead of turning negative.
    if (*i < INT32_MIN || *i > INT32_MAX) return unreadable();
    return static_cast<int>(*i);
  }
  // Fractions are cut off, so 3.9 gives 3 and -3.9 gives -3. The limits are exclusive and one step
  // outside the range: 2147483647.5 passes and becomes 2147483647, while 2147483648.0 is refused.
  // Converting an out-of-range double to int is undefined behaviour in C++, so the test has to
  // come first.
  if (const double* d = std::get_if<double>(&v)) {
    // Truncation toward zero must land inside the range (NaN fails both tests).
    if (!(*d > static_cast<double>(INT32_MIN) - 1.0 && *d < static_cast<double>(INT32_MAX) + 1.0)) return unreadable();
    return static_cast<int>(*d);
  }
  if (const bool* b = std::get_if<bool>(&v)) return *b ? 1 : 0;
  // Strings and empty answers end here without a log line, so a caller cannot tell them from a
  // real 0.
  return 0;
}
// Any nonzero integer counts as true. Floating-point numbers, text and empty answers are false, so
// 1 is true but 1.0 is not.
bool AsBool(const HostValue& v) {
  if (const bool* b = std::get_if<bool>(&v)) return *b;
  if (const long long* i = std::get_if<long long>(&v)) return *i != 0;
  return false;
}
// An empty answer is tested for separately so that it gives an empty string, not the engine's
// rendering of an empty value. Numbers and booleans become their text.
std::string AsString(const HostValue& v) {
  if (const std::string* s = std::get_if<std::string>(&v)) return *s;
  return std::holds_alternative<std::monostate>(v) ? std::string() : engine::ToText(v);
}

void LogThread(const char* where) {
  std::ostringstream id;
  // A thread id has no direct conversion to a string, so it goes through a stream.
  id << std::this_thread::get_id();
  Logman::Log(std::string("RealTimeVoice ") + where + " thread: " + id.str() +
              (engine::Dispatcher::Main().IsMainThread() ? " (main)" : ""));
}

}  // namespace

// The host pointer is taken once, here, and used for the whole life of the bridge.
AndroidRealTimeVoice::AndroidRealTimeVoice() : host_(&engine::HostActivity::Current()) { LogThread("AndroidRealTimeVoice"); }

// Logs after the call. If the host call throws, the line is missing, so its presence shows that
// the call returned.
void AndroidRealTimeVoice::Set(const char* op, const char* method, const HostValue& value) {
  host_->Call(method, {value});
  Logman::Log(std::string("RealTimeVoice ") + op + ": " + Text(value));
}

// Logs before the call, so a query that fails still leaves its line. The raw answer is returned
// and each caller picks the conversion.
HostValue AndroidRealTimeVoice::Query(const char* op, const char* method) {
  Logman::Log(std::string("RealTimeVoice ") + op);
  return host_->Call(method);
}

// Returns before the host has answered. The outcome reaches only the continuation, which runs
// later on the main thread.
void AndroidRealTimeVoice::PerUser(const char* op, const char* method, const std::string& userId,
                                   std::optional<bool> state, Continuation then) {
  Logman::Log(std::string("RealTimeVoice ") + op + ": " + userId + (state ? " : " + Text(*state) : std::string()));
  AndroidSDK* sdk = AndroidSDK::Instance();
  // Without the SDK component there is no way to the UI thread. The request is dropped and the
  // continuation never runs, although the request line above is already in the log.
  if (!sdk) {
    Logman::LogError(std::string("RealTimeVoice ") + op + ": no Android SDK bridge to reach the UI thread");
    return;
  }
  // shared_from_this requires that a shared_ptr already owns the bridge; an object on the stack or
  // held by a raw pointer would throw here. The owner field is what lets a request outlive the
  // bridge's replacement.
  auto request = std::make_shared<Request>(Request{userId, state, shared_from_this()});
  // The host pointer and the method name are copied into locals so that the task reads neither
  // this object's members nor the caller's pointer.
  engine::HostActivity* host = host_;
  std::string name = method;
  sdk->RunJavaMainThread([request, host, name, then = std::move(then)] {
    std::vector<HostValue> args{request->userId};
    // The state is sent only when there is one. Setting user "u1" to true passes ("u1", true),
    // while a query passes ("u1") alone.
    if (request->state) args.emplace_back(*request->state);
    // The conversion also runs on the UI thread, so an unreadable answer is logged from there,
    // under the host method's name instead of the operation's.
    int result = AsInt(host->Call(name, args), name.c_str());
    // The inner task holds its own reference to the request, because the outer task may be
    // destroyed before the dispatcher gets to this one.
    engine::Dispatcher::Main().Post([request, result, then] { then(*request, result); });
  });
}

void AndroidRealTimeVoice::Manage(const char* op, const char* method, const std::string& userId,
                                  std::optional<bool> state) {
  // Copied into a string because the continuation runs after this function has returned.
  std::string name = op;
  PerUser(op, method, userId, state,
          [name](const Request&, int result) { Logman::Log(name + ": " + std::to_string(result)); });
}

// Whole numbers travel as long long, the integer type that AsInt and AsBool look for in an answer,
// hence the casts here and in the other setters.
void AndroidRealTimeVoice::SetSpeakerNum(int num) { Set("SetSpeakerNum", "MultiMediaSetRecvMixStreamCount", HostValue(static_cast<long long>(num))); }

void AndroidRealTimeVoice::EnterRoom(const std::string& roomId, int quality, const std::optional<std::string>& signature) {
  const HostValue q(static_cast<long long>(quality));
  // A missing signature and an empty one are treated alike and use the two-argument method. Any
  // other signature selects MultiMediaEnterRoom2, which takes it as a third argument.
  if (!signature || signature->empty())
    host_->Call("MultiMediaEnterRoom", {roomId, q});
  else
    host_->Call("MultiMediaEnterRoom2", {roomId, q, *signature});
  // The line names the room and the quality but leaves the signature out.
  Logman::Log("RealTimeVoice EnterRoom: " + roomId + " : " + std::to_string(quality));
  LogThread("EnterRoom");
}

bool AndroidRealTimeVoice::CheckEnteredRoom() { return AsBool(Query("CheckEnteredRoom", "MultiMediaIsRoomEntered")); }

void AndroidRealTimeVoice::ExitRoom() {
  host_->Call("MultiMediaExitRoom");
  Logman::Log("RealTimeVoice ExitRoom");
}

std::string AndroidRealTimeVoice::GetUserId() { return AsString(Query("GetUserId", "MultiMediaGetOpenId")); }
// Sound quality is the host's room type: this call changes it and GetSoundQuality reads it back.
void AndroidRealTimeVoice::ChangeSoundQuality(int quality) {
  Set("ChangeSoundQuality", "MultiMediaChangeRoomType", HostValue(static_cast<long long>(quality)));
}
int AndroidRealTimeVoice::GetSoundQuality() { return AsInt(Query("GetSoundQuality", "MultiMediaGetRoomType"), "GetSoundQuality"); }
void AndroidRealTimeVoice::SetMicrophoneState(bool state) { Set("SetMicrophoneState", "MultiMediaEnableMic", HostValue(state)); }
// Returned as an int so that host states other than 0 and 1 survive. A boolean answer arrives as 1
// or 0, an unreadable one as 0.
int AndroidRealTimeVoice::GetMicrophoneState() {
  LogThread("GetMicrophoneState");
  return AsInt(Query("GetMicrophoneState", "MultiMediaGetMicState"), "GetMicrophoneState");
}
void AndroidRealTimeVoice::SetMicrophoneVolume(int volume) {
  Set("SetMicrophoneVolume", "MultiMediaSetMicVolume", HostValue(static_cast<long long>(volume)));
}
int AndroidRealTimeVoice::GetMicrophoneVolume() { return AsInt(Query("GetMicrophoneVolume", "MultiMediaGetMicVolume"), "GetMicrophoneVolume"); }
int AndroidRealTimeVoice::GetMicrophoneLevel() { return AsInt(Query("GetMicrophoneLevel", "MultiMediaGetMicLevel"), "GetMicrophoneLevel"); }
void AndroidRealTimeVoice::SetSpeakerState(bool state) { Set("SetSpeakerState", "MultiMediaEnableSpeaker", HostValue(state)); }
int AndroidRealTimeVoice::GetSpeakerState() { return AsInt(Query("GetSpeakerState", "MultiMediaGetSpeakerState"), "GetSpeakerState"); }
void AndroidRealTimeVoice::SetSpeakerVolume(int volume) {
  Set("SetSpeakerVolume", "MultiMediaSetSpeakerVolume", HostValue(static_cast<long long>(volume)));
}
int AndroidRealTimeVoice::GetSpeakerVolume() { return AsInt(Query("GetSpeakerVolume", "MultiMediaGetSpeakerVolume"), "GetSpeakerVolume"); }
int AndroidRealTimeVoice::GetSpeakerLevel() { return AsInt(Query("GetSpeakerLevel", "MultiMediaGetSpeakerLevel"), "GetSpeakerLevel"); }
void AndroidRealTimeVoice::SetCaptureDeviceState(bool state) {
  Set("SetCaptureDeviceState", "MultiMediaEnableAudioCaptureDevice", HostValue(state));
}
// Reduces the answer to on or off: an integer 2 reads as true, an empty answer as false.
bool AndroidRealTimeVoice::GetCaptureDeviceState() {
  return AsBool(Query("GetCaptureDeviceState", "MultiMediaGetAudioCaptureDeviceState"));
}
void AndroidRealTimeVoice::SetAudioSendState(bool state) { Set("SetAudioSendState", "MultiMediaEnableAudioSend", HostValue(state)); }
bool AndroidRealTimeVoice::GetAudioSendState() {
  return AsBool(Query("GetAudioSendState", "MultiMediaGetAudioSendEnabledState"));
}
int AndroidRealTimeVoice::GetAudioSendLevel() { return AsInt(Query("GetAudioSendLevel", "MultiMediaGetSendStreamLevel"), "GetAudioSendLevel"); }
void AndroidRealTimeVoice::SetAudioRecvState(bool state) { Set("SetAudioRecvState", "MultiMediaEnableAudioRecv", HostValue(state)); }
bool AndroidRealTimeVoice::GetAudioRecvState() { return AsBool(Query("GetAudioRecvState", "MultiMediaGetAudioRecvState")); }
void AndroidRealTimeVoice::SetPlayDeviceState(bool state) {
  Set("SetPlayDeviceState", "MultiMediaEnableAudioPlayDevice", HostValue(state));
}
bool AndroidRealTimeVoice::GetPlayDeviceState() {
  return AsBool(Query("GetPlayDeviceState", "MultiMediaGetAudioPlayDeviceState"));
}

// The volume is not returned but sent to the key "RealTimeVoice_UserAudioVolume" as id and level
// joined by a colon, for example "u1:37". An unreadable level arrives as "u1:0".
void AndroidRealTimeVoice::GetOtherUserAudioVolume(const std::string& userId) {
  PerUser("GetOtherUserAudioVolume", "MultiMediaGetRecvStreamLevel", userId, std::nullopt,
          [](const Request& r, int level) {
            const std::string text = std::to_string(level);
            // The relay is looked up when the result arrives, not when the request is made, so one
            // that was created or replaced in between is handled correctly.
            if (PlatformHelper* relay = PlatformHelper::Instance())
              relay->Call("RealTimeVoice_UserAudioVolume", r.userId + ":" + text);
            Logman::Log("RealTimeVoice GetOtherUserAudioVolume: " + r.userId + " : " + text);
          });
}

void AndroidRealTimeVoice::SetAudioLoopState(bool state) { Set("SetAudioLoopState", "MultiMediaEnableLoopBack", HostValue(state)); }

// Like the other per-user setters below, this reports the host's result only in the log; the
// caller gets no sign of success or failure.
void AndroidRealTimeVoice::SetUserMicrophoneState(const std::string& userId, bool state) {
  Manage("SetUserMicrophoneState", "MultiMediaRoomManagerEnableMic", userId, state);
}
void AndroidRealTimeVoice::SetUserAudioSendState(const std::string& userId, bool state) {
  Manage("SetUserAudioSendState", "MultiMediaRoomManagerEnableAudioSend", userId, state);
}
void AndroidRealTimeVoice::SetUserAudioCaptureDevice(const std::string& userId, bool state) {
  Manage("SetUserAudioCaptureDevice", "MultiMediaRoomManagerEnableAudioCaptureDevice", userId, state);
}
void AndroidRealTimeVoice::SetUserSpeakerState(const std::string& userId, bool state) {
  Manage("SetUserSpeakerState", "MultiMediaRoomManagerEnableSpeaker", userId, state);
}
void AndroidRealTimeVoice::SetUserAudioRecvState(const std::string& userId, bool state) {
  Manage("SetUserAudioRecvState", "MultiMediaRoomManagerEnableAudioRecv", userId, state);
}
void AndroidRealTimeVoice::SetUserPlayDeviceState(const std::string& userId, bool state) {
  Manage("SetUserPlayDeviceState", "MultiMediaRoomManagerEnableAudioPlayDevice", userId, state);
}
// Despite the getter form, nothing is returned and no script is called; the state appears only in
// the log. Passing nullopt makes PerUser send the user id alone.
void AndroidRealTimeVoice::GetUserMicrophoneState(const std::string& userId) {
  LogThread("GetUserMicrophoneState");
  Manage("GetUserMicrophoneState", "MultiMediaRoomManagerGetMicState", userId, std::nullopt);
}
void AndroidRealTimeVoice::GetUserSpeakerState(const std::string& userId) {
  Manage("GetUserSpeakerState", "MultiMediaRoomManagerGetSpeakerState", userId, std::nullopt);
}
void AndroidRealTimeVoice::ForbidUserOperation(const std::string& userId, bool state) {
  Manage("ForbidUserOperation", "MultiMediaRoomManagerForbidUserOperation", userId, state);
}

}  // namespace Vorkelgame
