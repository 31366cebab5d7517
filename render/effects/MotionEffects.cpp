/*
 * Moves and distorts scene objects for effects: facing the camera, spinning, drifting, shaking the
 * viewport, drawing lightning and waving lines, spawning template copies, scrolling textures and a
 * key-driven walk. The components are independent and share no state. Where setup is needed, a
 * wake, start or enable callback does it, and the per-frame callback then advances by engine time
 * and writes to the transform, camera, line or material. `SM_effectGenerator` instead runs a
 * coroutine that lasts from enable to disable, or until its count is used up.
 */
#include "render/effects/MotionEffects.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Random.h"
#include "engine/math/Rect.h"
#include "engine/scene/Delayed.h"
#include "engine/scene/FieldArchive.h"
#include "engine/scene/Spawn.h"
#include "engine/scene/Transform.h"
#include "world/camera/CameraManager.h"

namespace {

using engine::Vector3;
}  // namespace

// ---- Billboard / HaloAutoRotation / RandomPosition -------------------------------------------------

void Billboard::OnWillRenderObject() {
  // Copies the camera's rotation rather than aiming at its position, so the object stays parallel
  // to the view plane. Without a main camera it keeps its last rotation.
  if (engine::Camera* main = Vorkelgame::CameraManager::Instance().Main())
    transform()->set_rotation(main->transform()->rotation());
}

void HaloAutoRotation::Update() {
  transform()->set_localRotation(transform()->localRotation() *
                                 engine::Quaternion::Euler(0.0f, speed * engine::Time::deltaTime(), 0.0f));
}

void HaloAutoRotation::Fields(engine::FieldArchive& a) { a("speed", speed); }

void RandomPosition::Start() {
  rangeX = engine::Random::Range(0.0f, x);
  rangeY = engine::Random::Range(0.0f, y);
  rangeZ = engine::Random::Range(0.0f, z);
}

void RandomPosition::Update() {
  const float t = static_cast<float>(engine::Time::time());
  const float dt = engine::Time::deltaTime();
  // The random phases from `Start` offset the axes and separate objects against each other, and an
  // axis whose range is 0 stays still. The drift is added to the current position, so other
  // movement of the object is kept.
  const Vector3 drift(std::sin(t + rangeX) * x, std::sin(t + rangeY) * y, std::sin(t + rangeZ) * z);
  transform()->set_position(transform()->position() + drift * (dt * dt));
}

void RandomPosition::Fields(engine::FieldArchive& a) {
  a("fps", fps);
  a("x", x);
  a("y", y);
  a("z", z);
}

// ---- ViewportShakeControl --------------------------------------------------------------------------

void ViewportShakeControl::OnEnable() {
  engine::GameObject* go = engine::FindWithTag(camerTag == CamerTag::ShowModel ? "ShowModel" : "MainCamera");
  if (!go) return;
  cam = go->GetComponent<engine::Camera>();
  end = false;
  time = 0.0f;
  _time = 0.0f;
}

void ViewportShakeControl::Update() {
  engine::Camera* c = cam.get();
  if (!c || end) return;
  const float dt = engine::Time::deltaTime();
  time += dt;
  if (time < StartTime) return;
  _time += dt;
  // `shakeRange` is in thousandths of the viewport: 20 gives a = 0.02, so the view shifts between
  // -0.02 and 0.02 on either axis.
  const float a = shakeRange / 1000.0f;
  const float r1 = engine::Random::value(), r2 = engine::Random::value();
  c->set_rect(engine::Rect(a * (2.0f * r1 - 1.0f), a * (2.0f * r2 - 1.0f), 1.0f, 1.0f));
  // Runs after the random rectangle was set, so the last frame ends on the full viewport and no
  // offset remains.
  if (_time >= shakeTime) {
    end = true;
    c->set_rect(engine::Rect(0.0f, 0.0f, 1.0f, 1.0f));
  }
}

void ViewportShakeControl::Fields(engine::FieldArchive& a) {
  a("StartTime", StartTime);
  a("shakeTime", shakeTime);
  a("shakeRange", shakeRange);
  a("camerTag", camerTag);
}

// ---- ChainLightning --------------------------------------------------------------------------------

void ChainLightning::Awake() {
  _lineRender = GetComponent<engine::LineRenderer>();
  _linePosList.clear();
}

void ChainLightning::Update() {
  if (engine::Transform* s = StartPosition.get(); s && !(s->position() == start_position)) {
    start_position = s->position();
    Rebuild();
  }
  if (engine::Transform* e = EndPostion.get(); e && !(e->position() == end_position)) {
    end_position = e->position();
    Rebuild();
  }
  if (currentTime > 0.0f) {
    currentTime -= engine::Time::deltaTime();
  } else {
    currentTime = MaxTime;
    Rebuild();
  }
}

void ChainLightning::Rebuild() {
  // Holds the bolt's shape while the game is paused; a rebuild would draw new random offsets.
  if (engine::Time::timeScale() == 0.0f) return;
  _linePosList.clear();
  const Vector3 up = Vector3::up() * yOffset;
  const Vector3 a = StartPosition ? StartPosition->position() + up : Vector3::zero();
  const Vector3 b = EndPostion ? EndPostion->position() + up : Vector3::zero();
  Subdivide(a, b, displacement, 0);
  // `Subdivide` stores only the start of a finished segment, so the far end has to be added here.
  _linePosList.push_back(b);
  if (engine::LineRenderer* line = _lineRender.get()) line->SetPositions(_linePosList);
}

// Halves the segment recursively and shifts the midpoint at random by up to d / 2 per axis, with d
// halving per level. With displacement 4 and detail 1, d goes 4, 2, 1, 0.5 and stops there: 8
// segments, 9 points with the end. `kMaxDepth` bounds the recursion when `detail` is 0 or
// negative. Taking the half next to p first keeps the points in order along the line.
void ChainLightning::Subdivide(const Vector3& p, const Vector3& q, float d, int depth) {
  if (d < detail || !std::isfinite(d) || depth >= kMaxDepth) {
    _linePosList.push_back(p);
    return;
  }
  Vector3 m = (p + q) * 0.5f;
  m.x += (engine::Random::value() - 0.5f) * d;
  m.y += (engine::Random::value() - 0.5f) * d;
  m.z += (engine::Random::value() - 0.5f) * d;
  Subdivide(p, m, d / 2.0f, depth + 1);
  Subdivide(m, q, d / 2.0f, depth + 1);
}

void ChainLightning::Fields(engine::FieldArchive& a) {
  a("detail", detail);
  a("displacement", displacement);
  EndPostion.Field(a, "EndPostion");
  StartPosition.Field(a, "StartPosition");
  a("yOffset", yOffset);
  a("MaxTime", MaxTime);
}

// ---- SM_effectGenerator ----------------------------------------------------------------------------

void SM_effectGenerator::OnEnable() {
  effectCounter = 0.0f;
  createThis.clear();
  for (engine::Transform* child : transform()->children()) {
    createThis.emplace_back(child->gameObject());
    child->gameObject()->SetActive(false);
  }
  // Guards the division below; `overThisTime` 2 and `thisManyTimes` 4 give an interval of 0.5 s.
  if (thisManyTimes <= 0) thisManyTimes = 1;
  trigger = overThisTime / static_cast<float>(thisManyTimes);
  mRoutine = StartRoutine(Spawn());
}

void SM_effectGenerator::OnDisable() {
  // The handle is kept so that a disabled generator stops spawning and re-enabling does not leave
  // two routines running.
  if (mRoutine) StopRoutine(mRoutine);
  mRoutine = 0;
}

engine::Routine SM_effectGenerator::Spawn() {
  // Counts down the field itself, so a delay already served is not waited for again after a
  // re-enable.
  while (startDelay > 0.0f) {
    startDelay -= engine::Time::deltaTime();
    co_await engine::NextFrame{};
  }
  while (effectCounter <= static_cast<float>(thisManyTimes)) {
    timeCounter += engine::Time::deltaTime();
    if (timeCounter > trigger) {
      SpawnOne();
      // Subtracting keeps the remainder, so late frames do not stretch the schedule. At most one
      // copy appears per frame: with an interval of 0.5, a frame of 1.2 s spawns one and leaves
      // 0.7 for the next.
      timeCounter -= trigger;
      effectCounter += 1.0f;
    }
    co_await engine::NextFrame{};
  }
}

void SM_effectGenerator::SpawnOne() {
  // Without templates there is nothing to copy (the index would be -1).
  if (createThis.empty()) return;
  const int last = static_cast<int>(createThis.size()) - 1;
  // Rounding can reach the list size, hence the clamp: with 3 templates, 0.9 * 3 = 2.7 rounds to 3
  // and becomes 2.
  rndNr = std::clamp(static_cast<int>(std::lround(engine::Random::value() * static_cast<float>(createThis.size()))), 0, last);
  engine::GameObject* tmpl = createThis[static_cast<size_t>(rndNr)].get();
  if (!tmpl) return;
  x_cur = transform()->position().x + engine::Random::value() * xWidth - xWidth / 2.0f;
  y_cur = transform()->position().y + engine::Random::value() * yWidth - yWidth / 2.0f;
  z_cur = transform()->position().z + engine::Random::value() * zWidth - zWidth / 2.0f;
  // With `allUseSameRotation` the first copy draws the angles and later ones reuse them from
  // `xRotCur`, `yRotCur` and `zRotCur`.
  if (!(allUseSameRotation && allRotationDecided)) {
    // The quaternion's components are mixed with degrees, as authored.
    const engine::Quaternion q = transform()->rotation();
    xRotCur = q.x + engine::Random::value() * 2.0f * xRotMax - xRotMax;
    yRotCur = q.y + engine::Random::value() * 2.0f * yRotMax - yRotMax;
    zRotCur = q.z + engine::Random::value() * 2.0f * zRotMax - zRotMax;
    allRotationDecided = true;
  }
  engine::GameObject* copy = engine::InstantiateAt(tmpl, Vector3(x_cur, y_cur, z_cur), transform()->rotation());
  if (!copy) return;
  copy->transform()->Rotate(Vector3(xRotCur, yRotCur, zRotCur));
  copy->SetActive(true);
  if (!detachToWorld) copy->transform()->SetParent(transform());
  engine::Delayed::DestroyAfter(copy, duration);
}

void SM_effectGenerator::Fields(engine::FieldArchive& a) {
  a("thisManyTimes", thisManyTimes);
  a("overThisTime", overThisTime);
  a("xWidth", xWidth);
  a("yWidth", yWidth);
  a("zWidth", zWidth);
  a("xRotMax", xRotMax);
  a("yRotMax", yRotMax);
  a("zRotMax", zRotMax);
  a("allUseSameRotation", allUseSameRotation);
  a("detachToWorld", detachToWorld);
  a("duration", duration);
  a("startDelay", startDelay);
}

// ---- UVAnimation -----------------------------------------------------------------------------------

void UVAnimation::Awake() {
  _renderer = GetComponent<engine::Renderer>();
  engine::Renderer* r = _renderer.get();
  if (!r) {
    set_enabled(false);
    return;
  }
  if (r->sharedMaterial()) r->material()->SetColor("_TintColor", matDefaultColor);
}

void UVAnimation::Start() {
  engine::Renderer* r = _renderer.get();
  if (!r) return;
  // Taken from `material()` and not from `sharedMaterial()`, because `OnDestroy` destroys what
  // `_mat` refers to.
  _mat = r->sharedMaterial() ? r->material() : nullptr;
  m_offset = uvDefaultOffset;
  m_tiling = uvDefaultTiling;
  if (engine::Material* m = _mat.get()) {
    m->set_mainTextureOffset(m_offset);
    m->SetTextureScale("_MainTex", m_tiling);
  }
}

void UVAnimation::Update() {
  if (uvOffsetSpeed == engine::Vector2(0.0f, 0.0f)) return;
  // With `pauseTimer` the scroll follows scaled time and stops when the game is paused; without it
  // the scroll runs on.
  const float dt = pauseTimer ? engine::Time::deltaTime() : engine::Time::unscaledDeltaTime();
  m_offset.x += uvOffsetSpeed.x * dt;
  m_offset.y += uvOffsetSpeed.y * dt;
  // Keeps the offset small by whole units, which a repeating texture does not show: 1.03 becomes
  // 0.03.
  for (float* c : {&m_offset.x, &m_offset.y}) {
    if (*c > 1.0f) *c -= 1.0f;
    else if (*c < -1.0f) *c += 1.0f;
  }
  if (engine::Material* m = _mat.get()) m->SetTextureOffset("_MainTex", m_offset);
}

void UVAnimation::OnDestroy() {
  if (engine::Material* m = _mat.get()) engine::Object::DestroyImmediate(m);
}

void UVAnimation::Fields(engine::FieldArchive& a) {
  a("pauseTimer", pauseTimer);
  a("uvDefaultTiling", uvDefaultTiling);
  a("uvDefaultOffset", uvDefaultOffset);
  a("uvOffsetSpeed", uvOffsetSpeed);
  a("matDefaultColor", matDefaultColor);
}

// ---- LineRebdererAni -------------------------------------------------------------------------------

void LineRebdererAni::Start() {
  lineR = GetComponent<engine::LineRenderer>();
  const int n = std::max(0, lengthOfLineRenderer);
  const Vector3 p0 = transform()->position();
  posDian.assign(static_cast<size_t>(n), p0);
  // `DingDian` is an offset from the object here: with 5 points and a length of 8 they stand 0, 2,
  // 4, 6 and 8 away.
  if (n >= 2)
    for (int i = 1; i < n; ++i) posDian[static_cast<size_t>(i)] = p0 + DingDian / static_cast<float>(n - 1) * static_cast<float>(i);
  if (engine::LineRenderer* line = lineR.get()) line->SetPositions(posDian);
}

void LineRebdererAni::Update() {
  const int n = static_cast<int>(posDian.size());
  if (n == 0) return;
  if (Follow) DingDian = transform()->forward() * DingDianJuli;
  posDian[0] = transform()->position();
  if (n >= 2) {
    if (RaoDongSpeed == 0.0f) RaoDongSpeed = 0.001f;
    const Vector3 dir = DingDian - posDian[0];
    const engine::Quaternion turn = engine::Quaternion::FromToRotation(Vector3::forward(), dir);
    const float t = static_cast<float>(engine::Time::time());
    const float dt = engine::Time::deltaTime();
    for (int i = 1; i < n; ++i) {
      const float w = std::sin(static_cast<float>(i) + t * RaoDongSpeed);
      const Vector3 wave = turn * Vector3(w * PingPong.x, w * PingPong.y, w * PingPong.z);
      // Builds on the previous point as already moved in this frame, so motion passes down the
      // chain from the object.
      const Vector3 target = posDian[static_cast<size_t>(i - 1)] + DingDian / static_cast<float>(n - 1) + wave;
      Vector3& p = posDian[static_cast<size_t>(i)];
      // Closes a fraction of the gap per frame: dt 0.02 and `GenSuiSpeed` 5 give 0.1. The jitter
      // comes after it, so it is not smoothed in the same frame.
      p = Vector3::Lerp(p, target, dt * GenSuiSpeed);
      p = p + turn * Vector3(engine::Random::Range(-SuiJi.x, SuiJi.x), engine::Random::Range(-SuiJi.y, SuiJi.y),
                             engine::Random::Range(-SuiJi.z, SuiJi.z));
    }
  } else {
    // Fewer than 2 points: no spacing (it would divide by n - 1); the line is only placed at the object.
  }
  if (engine::LineRenderer* line = lineR.get()) line->SetPositions(posDian);
}

void LineRebdererAni::Fields(engine::FieldArchive& a) {
  a("lengthOfLineRenderer", lengthOfLineRenderer);
  a("DingDian", DingDian);
  a("SuiJi", SuiJi);
  a("PingPong", PingPong);
  a("GenSuiSpeed", GenSuiSpeed);
  a("RaoDongSpeed", RaoDongSpeed);
  a("Follow", Follow);
  a("DingDianJuli", DingDianJuli);
}

// ---- FPSController ---------------------------------------------------------------------------------

void FPSController::Update() {
  const bool running = engine::Input::GetKey(engine::KeyCode::W);
  if (engine::Animator* a = CamAnimator.get()) a->SetBool("Running", running);
  // Written on each update, pressed or not, so releasing the key clears the flag.
  if (engine::Animator* a = WeaponAnimator.get()) a->SetBool("Fire", engine::Input::GetKey(engine::KeyCode::Space));
  if (running)
    transform()->set_position(transform()->position() + transform()->forward() * (moveSpeed * engine::Time::deltaTime()));
}

void FPSController::Fields(engine::FieldArchive& a) {
  CamAnimator.Field(a, "CamAnimator");
  WeaponAnimator.Field(a, "WeaponAnimator");
  a("moveSpeed", moveSpeed);
}
