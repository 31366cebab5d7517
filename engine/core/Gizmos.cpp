/*
 * Records spheres for the current frame only. The public calls go through Get, which first starts
 * over after an engine reset and then drops spheres from other frames, so stale ones are gone
 * before anything is read or added.
 */
#include "engine/core/Gizmos.h"

#include <memory>

#include "engine/core/Player.h"
#include "engine/core/Time.h"

namespace engine {
namespace {

struct State {
  std::vector<GizmoSphere> spheres;
  Color color = Color::white();
};

State& Get() {
  static State state;
  // A frame hook of our own tells an engine reset: Player::Reset drops every hook with its token.
  static std::weak_ptr<int> alive;
  if (alive.expired()) {
    auto token = std::make_shared<int>(0);
    alive = token;
    Player::AddHook(FramePhase::EndOfFrame, [token] {});
    state = State{};
  }
  std::erase_if(state.spheres, [](const GizmoSphere& s) { return s.frame != Time::frameCount(); });
  return state;
}

void Add(Vector3 center, float radius, bool wire) {
  State& s = Get();
  // The colour is copied now, so a later set_color leaves this sphere as it is.
  s.spheres.push_back({center, radius, s.color, wire, Time::frameCount()});
}

}  // namespace

Color Gizmos::color() { return Get().color; }
void Gizmos::set_color(Color c) { Get().color = c; }
void Gizmos::DrawSphere(Vector3 center, float radius) { Add(center, radius, false); }
void Gizmos::DrawWireSphere(Vector3 center, float radius) { Add(center, radius, true); }
std::vector<GizmoSphere> Gizmos::Spheres() { return Get().spheres; }
// The drawing colour is kept.
void Gizmos::Clear() { Get().spheres.clear(); }

}  // namespace engine
