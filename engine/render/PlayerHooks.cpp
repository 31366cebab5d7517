#include "engine/render/PlayerHooks.h"

namespace engine {

PersistentHook::PersistentHook(FramePhase phase, std::function<void()> fn) : phase_(phase), fn_(std::move(fn)) {}

bool PersistentHook::Ensure() {
  if (!alive_.expired()) return false;
  auto token = std::make_shared<int>(0);
  alive_ = token;
  // The hook owns the token: when Player::Reset drops the hook, the token dies with it.
  Player::AddHook(phase_, [token, fn = fn_] { fn(); });
  return true;
}

int PlayerEpoch() {
  static int epoch = 0;
  static PersistentHook watch(FramePhase::EndOfFrame, [] {});
  if (watch.Ensure()) ++epoch;
  return epoch;
}

}  // namespace engine
