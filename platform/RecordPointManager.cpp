#include "platform/RecordPointManager.h"

#include "foundation/Logman.h"
#include "foundation/SingletonRegistry.h"

namespace {

// Initialisation sets the bundle registry's MissResAction; again after a singleton reset.
void HookMissRes() {
  static std::mutex mutex;
  static bool hooked = false;
  std::lock_guard lock(mutex);
  if (hooked) return;
  hooked = true;
  Vorkelgame::SingletonRegistry::Add([] {
    std::lock_guard relock(mutex);
    hooked = false;
  });
}

}  // namespace

RecordPointManager& RecordPointManager::Instance() {
  static RecordPointManager instance;
  HookMissRes();
  return instance;
}

void RecordPointManager::OnMissRes(const std::string& resPath) { RecordPoinWithLocal("Game_Res_Miss", resPath); }

void RecordPointManager::RecordPoinWithLocal(const std::string& param, const std::string& extraMsg) {
  std::string message = extraMsg.empty() ? param : param + "::" + extraMsg;
  Logman::Log(message);
  std::lock_guard lock(mutex_);
  points_.push_back({param, extraMsg});
}

std::vector<RecordPointManager::Point> RecordPointManager::Recorded() const {
  std::lock_guard lock(mutex_);
  return points_;
}

void RecordPointManager::ClearRecorded() {
  std::lock_guard lock(mutex_);
  points_.clear();
}
