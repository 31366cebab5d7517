/*
 * Runs particle systems over time and draws their live particles. Play puts a system in a shared
 * list, and a Render-phase hook calls UpdateAll, which hands the frame time to Advance for the
 * listed systems that are playing on an active object. Advance moves and ages the particles and
 * works out the cycle time. Emit and SetParticles fill the same vector that the renderer later
 * reads for its bounds and its squares.
 */
#include "engine/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/SoftwareRasterizer.h"
#include "engine/render/PlayerHooks.h"
#include "engine/render/Renderer.h"
#include "engine/scene/FieldArchive.h"
#include "engine/scene/GameObject.h"

namespace engine {
namespace {

// Holds Refs rather than raw pointers, so UpdateAll can notice a destroyed system and drop it.
struct Registry {
  std::vector<Ref<ParticleSystem>> playing;
  // PlayerEpoch returns at least 1, so -1 makes the first R() call take the reset branch.
  int epoch = -1;
};

Registry& R() {
  static Registry r;
  static PersistentHook hook(FramePhase::Render,
                             [] { ParticleSystem::UpdateAll(Time::deltaTime(), Time::unscaledDeltaTime()); });
  // Player::Reset drops the hook, so each access puts it back when it is gone; otherwise systems
  // played after a reset would not advance.
  hook.Ensure();
  int now = PlayerEpoch();
  if (r.epoch != now) {
    r = Registry{};
    r.epoch = now;
  }
  return r;
}

}  // namespace

// Without a game object there is no hierarchy to search, so only this system is visited even when
// children were asked for.
template <class F>
void ParticleSystem::Each(bool withChildren, F&& fn) {
  if (!withChildren || !gameObject()) {
    fn(this);
    return;
  }
  for (ParticleSystem* ps : gameObject()->GetComponentsInChildren<ParticleSystem>(true)) fn(ps);
}

ParticleSystemRenderer* ParticleSystem::renderer() const { return GetComponent<ParticleSystemRenderer>(); }

void ParticleSystem::OnAttached() {
  // The check keeps a renderer that is already on the object from being doubled.
  if (!GetComponent<ParticleSystemRenderer>()) gameObject()->AddComponent<ParticleSystemRenderer>();
  if (main_.playOnAwake && gameObject()->activeInHierarchy()) Play(false);
}

void ParticleSystem::OnActiveChanged(bool active) {
  if (active && main_.playOnAwake) {
    Play(false);
  } else if (!active) {
    // Deactivation stops and clears, as on a device.
    state_ = State::Stopped;
    emitting_ = false;
    time_ = elapsed_ = 0.0f;
    particles_.clear();
  }
}

void ParticleSystem::Play(bool withChildren) {
  Each(withChildren, [](ParticleSystem* ps) {
    if (ps->state_ == State::Playing) return;
    // Only a stopped system rewinds; a paused one goes on from the time it had reached.
    if (ps->state_ == State::Stopped) ps->time_ = ps->elapsed_ = 0.0f;
    ps->state_ = State::Playing;
    ps->emitting_ = true;
    ++ps->playCount_;
    auto& reg = R().playing;
    // A paused system is still listed, and a stopped one stays until the next UpdateAll. A second
    // entry would advance the system twice per frame.
    if (std::find(reg.begin(), reg.end(), Ref<ParticleSystem>(ps)) == reg.end()) reg.emplace_back(ps);
  });
}

void ParticleSystem::Stop(bool withChildren, ParticleSystemStopBehavior behavior) {
  Each(withChildren, [behavior](ParticleSystem* ps) {
    if (behavior == ParticleSystemStopBehavior::StopEmittingAndClear) ps->particles_.clear();
    ps->state_ = State::Stopped;
    ps->emitting_ = false;
    ps->time_ = ps->elapsed_ = 0.0f;
  });
}

void ParticleSystem::Pause(bool withChildren) {
  Each(withChildren, [](ParticleSystem* ps) {
    // A stopped system must not become paused here, or the next Play would resume instead of
    // rewinding.
    if (ps->state_ == State::Playing) ps->state_ = State::Paused;
  });
}

void ParticleSystem::Clear(bool withChildren) {
  Each(withChildren, [](ParticleSystem* ps) {
    ps->emitted_ = 0;
    ps->particles_.clear();
  });
}

void ParticleSystem::Emit(int count) { Emit(EmitParams{}, count); }

void ParticleSystem::Emit(const EmitParams& p, int count) {
  if (count <= 0) return;
  emitted_ += count;
  // maxParticles can be lowered below the live count, so the room is held at zero or more. With a
  // limit of 1000, 990 live and a count of 25, room is 10 and only 10 are added.
  const int room = std::max(0, main_.maxParticles - static_cast<int>(particles_.size()));
  const int n = std::min(count, room);
  const bool world = main_.simulationSpace == ParticleSystemSimulationSpace::World && transform();
  Particle particle;
  // Outside world space the position is relative to the object, so zero is its origin; SpaceOf
  // applies the object's matrix when drawing.
  particle.position = p.applyPosition ? p.position : world ? transform()->position() : Vector3::zero();
  particle.velocity = p.applyVelocity ? p.velocity
                      : world         ? transform()->forward() * main_.startSpeed
                                      : Vector3(0, 0, main_.startSpeed);
  particle.startLifetime = p.applyStartLifetime ? p.startLifetime : main_.startLifetime;
  particle.remainingLifetime = particle.startLifetime;
  particle.startSize = p.applyStartSize ? p.startSize : main_.startSize;
  particle.startColor = p.applyStartColor ? p.startColor : Color32(main_.startColor);
  particles_.insert(particles_.end(), static_cast<size_t>(n), particle);
}

int ParticleSystem::GetParticles(Particle* out, int size) const {
  if (!out || size <= 0) return 0;
  const int n = std::min(size, static_cast<int>(particles_.size()));
  std::copy(particles_.begin(), particles_.begin() + n, out);
  return n;
}

void ParticleSystem::SetParticles(const Particle* in, int size) {
  // A null `in` or a negative size gives n = 0, which empties the list. The inner max keeps the
  // upper bound from falling below the lower one, which std::clamp requires.
  const int n = in ? std::clamp(size, 0, std::max(0, main_.maxParticles)) : 0;
  particles_.assign(in, in + n);
}

void ParticleSystem::Simulate(float t, bool withChildren, bool restart) {
  Each(withChildren, [t, restart](ParticleSystem* ps) {
    if (restart) ps->time_ = ps->elapsed_ = 0.0f;
    // Paused keeps UpdateAll from moving the system on, and lets a later Play continue from the
    // simulated time instead of zero. A playing system stays playing.
    if (ps->state_ == State::Stopped) ps->state_ = State::Paused;
    ps->Advance(t);
  });
}

void ParticleSystem::Advance(float dt) {
  // Scaled before any use, so motion, ageing, delay and cycle all run at the same speed.
  dt *= main_.simulationSpeed;
  elapsed_ += dt;
  const Vector3 gravity(0.0f, -9.81f * main_.gravityModifier * dt, 0.0f);
  for (Particle& p : particles_) {
    if (main_.gravityModifier != 0.0f) p.velocity = p.velocity + gravity;
    // Uses the velocity that gravity has just changed, so the order of these two steps affects the
    // path.
    p.position = p.position + p.velocity * dt;
    p.remainingLifetime -= dt;
  }
  std::erase_if(particles_, [](const Particle& p) { return p.remainingLifetime <= 0.0f; });
  // Time since the start delay ended. With a delay of 1, a duration of 5 and elapsed_ at 13,
  // active is 12 and a looping system's time_ is 2.
  const float active = elapsed_ - main_.startDelay;
  if (active < 0.0f) {
    time_ = 0.0f;
    return;
  }
  if (main_.loop) {
    // A zero duration would make fmod return NaN, so the time stays at 0.
    time_ = main_.duration > 0 ? std::fmod(active, main_.duration) : 0.0f;
    return;
  }
  time_ = std::min(active, main_.duration);
  if (active >= main_.duration) emitting_ = false;
  // The last particles live on for their lifetime after emission ends.
  if (active >= main_.duration + main_.startLifetime && particles_.empty() && state_ == State::Playing) {
    // UpdateAll drops the system from the list once it is stopped. With duration 5 and start
    // lifetime 5 this happens at active 10 at the earliest, and later if particles with a longer
    // lifetime are still live.
    state_ = State::Stopped;
    time_ = 0.0f;
  }
}

void ParticleSystem::UpdateAll(float dt, float unscaledDt) {
  auto& reg = R().playing;
  // The loop walks a copy, so a change to the list during it cannot invalidate the iteration.
  std::vector<Ref<ParticleSystem>> snapshot = reg;
  for (auto& r : snapshot) {
    ParticleSystem* ps = r.get();
    if (!ps || ps->state_ != State::Playing) continue;
    if (!ps->gameObject() || !ps->gameObject()->activeInHierarchy()) continue;
    ps->Advance(ps->main_.useUnscaledTime ? unscaledDt : dt);
  }
  // Paused systems and those on inactive objects that are still playing stay listed; a stopped one
  // is added again by its next Play.
  std::erase_if(reg, [](const Ref<ParticleSystem>& r) { return !r || r->isStopped(); });
}

namespace {

// Where a particle lives in the world.
Matrix4x4 SpaceOf(const ParticleSystem* ps) {
  if (ps->main().simulationSpace == ParticleSystemSimulationSpace::World || !ps->transform()) return Matrix4x4::identity();
  return ps->transform()->localToWorldMatrix();
}

}  // namespace

Bounds ParticleSystemRenderer::bounds() const {
  const ParticleSystem* ps = GetComponent<ParticleSystem>();
  if (!ps || ps->particles().empty()) return Renderer::bounds();
  const Matrix4x4 m = SpaceOf(ps);
  // Starting from inverted infinite limits lets the first particle set both corners.
  Vector3 lo(Mathf::Infinity, Mathf::Infinity, Mathf::Infinity), hi = lo * -1.0f;
  for (const auto& p : ps->particles()) {
    const Vector3 w = m.MultiplyPoint3x4(p.position);
    // A square's corner lies about 0.707 of its size from the centre, so 0.75 covers every
    // rotation: size 2 gives 1.5 against a corner distance of 1.414.
    const float h = std::abs(p.startSize) * 0.75f;
    lo = Vector3::Min(lo, w - Vector3(h, h, h));
    hi = Vector3::Max(hi, w + Vector3(h, h, h));
  }
  Bounds b;
  b.SetMinMax(lo, hi);
  return b;
}

void ParticleSystemRenderer::DrawParticles(SoftwareRasterizer& target, Camera* camera) const {
  const ParticleSystem* ps = GetComponent<ParticleSystem>();
  if (!ps || !camera || renderMode_ == ParticleSystemRenderMode::None || ps->particles().empty()) return;
  const Material* mat = sharedMaterial();
  const Color tint = mat && mat->HasProperty("_Color") ? mat->color() : Color::white();
  const Texture* tex = mat ? mat->mainTexture() : nullptr;
  const Matrix4x4 space = SpaceOf(ps);
  const Matrix4x4 view = camera->worldToCameraMatrix();
  const Matrix4x4 proj = camera->projectionMatrix();
  const Rect r = camera->pixelRect();
  const Vector2 uvs[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
  for (const auto& p : ps->particles()) {
    if (p.startSize <= 0.0f) continue;
    // The centre goes to view space and the corners are offset there, which keeps the square
    // facing the camera. The object's rotation and scale therefore move the centre but do not turn
    // or resize the square.
    const Vector3 c = view.MultiplyPoint3x4(space.MultiplyPoint3x4(p.position));
    const float h = p.startSize * 0.5f;
    const float a = -p.rotation3D.z * Mathf::Deg2Rad;
    // Both terms already include the half size, so the unit corners below are rotated and scaled
    // in one step.
    const float cs = std::cos(a) * h, sn = std::sin(a) * h;
    const Color col(p.startColor.r / 255.0f * tint.r, p.startColor.g / 255.0f * tint.g, p.startColor.b / 255.0f * tint.b,
                    p.startColor.a / 255.0f * tint.a);
    RasterVertex v[4];
    bool ok = true;
    const float corner[4][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
    for (int i = 0; i < 4; ++i) {
      const float dx = corner[i][0] * cs - corner[i][1] * sn, dy = corner[i][0] * sn + corner[i][1] * cs;
      const Vector4 clip = proj * Vector4(c.x + dx, c.y + dy, c.z, 1.0f);
      // There is no clipping: one corner beyond the near or far plane drops the whole square. The
      // test on w also protects the division below.
      if (clip.w <= 0.0f || clip.z < -clip.w || clip.z > clip.w) {
        ok = false;
        break;
      }
      const float iw = 1.0f / clip.w;
      // Maps -1..1 to the camera's pixel rectangle: 0 across a rectangle at x = 0 with width 800
      // lands on 400.
      v[i].position = Vector2(r.x + (clip.x * iw + 1.0f) * 0.5f * r.width, r.y + (clip.y * iw + 1.0f) * 0.5f * r.height);
      v[i].color = col;
      v[i].uv = uvs[i];
      v[i].z = clip.z * iw;
      v[i].invW = iw;
      // View space looks along negative z, so the sign flip makes depth grow with distance; the
      // four corners share it.
      v[i].depth = -c.z;
    }
    if (!ok) continue;
    target.DrawTriangle(v[0], v[1], v[2], tex, true);
    target.DrawTriangle(v[0], v[2], v[3], tex, true);
  }
}

void ParticleSystem::Fields(FieldArchive& a) {
  a("duration", main_.duration);
  a("loop", main_.loop);
  a("startDelay", main_.startDelay);
  a("startLifetime", main_.startLifetime);
  a("startSpeed", main_.startSpeed);
  a("startSize", main_.startSize);
  a("startColor", main_.startColor);
  a("gravityModifier", main_.gravityModifier);
  a("simulationSpeed", main_.simulationSpeed);
  a("simulationSpace", main_.simulationSpace);
  a("playOnAwake", main_.playOnAwake);
  a("maxParticles", main_.maxParticles);
  a("scalingMode", main_.scalingMode);
}

}  // namespace engine
