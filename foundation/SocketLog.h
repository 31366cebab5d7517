#pragma once
// Writes the socket connection's trace (messages tagged "Socket_Log:") to a file of its own per run:
// EditorLogs/<yyyy-MM-dd>/Socket_<yyyy-MM-dd HH-mm-ss>.txt below the local data folder.
#include <string>

#include "engine/core/Debug.h"
#include "engine/scene/Component.h"
#include "foundation/LogFile.h"

namespace Vorkelgame {

class SocketLog : public engine::Behaviour {
  ENGINE_TYPE("Vorkelgame.SocketLog")
 public:
  void Start() override;
  void OnDestroy() override;

  // One engine log message: kept only when it carries headStr, with every occurrence removed.
  void HandleLog(const std::string& message, const std::string& stack, engine::LogType type);

  LogFileWriter streamWrite;
  std::string path;
  const std::string headStr = "Socket_Log:";

 private:
  void Unsubscribe();
  int listener_ = 0;
  int flushHook_ = 0;
};

}  // namespace Vorkelgame
