/*
 * Start opens the trace file, then connects HandleLog to the engine's log messages. HandleLog
 * filters and writes the lines, an end-of-frame hook flushes them, and OnDestroy closes the file
 * and drops both registrations.
 */
#include "foundation/SocketLog.h"

#include "engine/core/Player.h"
#include "foundation/Logman.h"

namespace Vorkelgame {

void SocketLog::Start() {
  const auto now = LogFiles::Now();
  path = streamWrite.CreateNew(LogFiles::DayFolder(now), "Socket_", LogFiles::Format(now, "yyyy-MM-dd HH-mm-ss"));
  // Read once here, so changing the flag later neither adds nor removes the listener.
  if (Logman::SocketLogEnable) {
    engine::Ref<SocketLog> self(this);
    listener_ = engine::Debug::AddMessageListener(
        [self](const std::string& m, const std::string& st, engine::LogType t) {
          if (SocketLog* s = self.get()) s->HandleLog(m, st, t);
        });
  }
  engine::Ref<SocketLog> self(this);
  flushHook_ = engine::Player::AddHook(engine::FramePhase::EndOfFrame, [self] {
    // A failed write of the socket trace is dropped.
    if (SocketLog* s = self.get()) s->streamWrite.Flush();
  });
}

void SocketLog::HandleLog(const std::string& message, const std::string&, engine::LogType) {
  if (message.find(headStr) == std::string::npos) return;
  std::string text;
  text.reserve(message.size());
  // One pass without a rescan: "Socket_Log:a Socket_Log:b" becomes "a b", while a tag formed by
  // joining the remains is kept.
  for (size_t i = 0; i < message.size();) {
    if (message.compare(i, headStr.size(), headStr) == 0) {
      i += headStr.size();
    } else {
      text += message[i++];
    }
  }
  streamWrite.Write(LogFiles::Format(LogFiles::Now(), "yyyy-MM-dd HH:mm:ss:fff") + " " + text + LogFiles::kSeparator);
}

void SocketLog::OnDestroy() {
  streamWrite.Close();
  Unsubscribe();
}

void SocketLog::Unsubscribe() {
  if (listener_) engine::Debug::RemoveListener(listener_);
  if (flushHook_) engine::Player::RemoveHook(flushHook_);
  // Zero means not registered, so a repeated call does nothing.
  listener_ = flushHook_ = 0;
}

}  // namespace Vorkelgame
