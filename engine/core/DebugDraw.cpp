#include "engine/core/DebugDraw.h"

#include <cmath>
#include <memory>

#include "engine/core/Player.h"
#include "engine/core/Time.h"

namespace engine {
namespace {

std::vector<DebugLine>& All() {
  static std::vector<DebugLine> lines;
  // A frame hook of our own tells an engine reset: Player::Reset drops every hook with its token.
  static std::weak_ptr<int> alive;
  if (alive.expired()) {
    auto token = std::make_shared<int>(0);
    alive = token;
    Player::AddHook(FramePhase::EndOfFrame, [token] {});
    lines.clear();
  }
  return lines;
}

// Drops the lines whose time is over.
void Prune() {
  auto& lines = All();
  const int frame = Time::frameCount();
  const double now = Time::time();
  std::erase_if(lines, [&](const DebugLine& l) {
    if (l.duration <= 0.0f) return l.frame != frame;
    return now > l.until;
  });
}

}  // namespace

void DebugDraw::DrawLine(Vector3 start, Vector3 end, Color color, float duration, bool depthTest) {
  Prune();
  DebugLine l{start, end, color, std::isfinite(duration) ? duration : 0.0f, depthTest, Time::frameCount(), 0};
  l.until = Time::time() + l.duration;
  All().push_back(l);
}

void DebugDraw::DrawRay(Vector3 start, Vector3 dir, Color color, float duration, bool depthTest) {
  DrawLine(start, start + dir, color, duration, depthTest);
}

std::vector<DebugLine> DebugDraw::Lines() {
  Prune();
  return All();
}

void DebugDraw::Clear() { All().clear(); }

}  // namespace engine
