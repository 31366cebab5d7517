/*
 * Drives a behaviour through Awake, OnEnable, OnDisable and OnDestroy as its object is attached,
 * activated, switched or destroyed. awoken_ lets Awake run once, and enabledCalled_ records that
 * OnEnable still awaits its OnDisable; each flag changes before its hook runs, so a hook that
 * re-enters this code finds the new state. Player takes care of frame visits, Start queueing and
 * routines.
 */
#include "engine/scene/Component.h"

#include "engine/core/Debug.h"
#include "engine/core/Player.h"
#include "engine/core/Routine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace engine {

Transform* Component::transform() const { return gameObject_ ? gameObject_->transform() : nullptr; }

void Component::OnObjectDestroy() { OnComponentDestroy(); }

void Component::Release() {
  if (gameObject_) gameObject_->RemoveComponent(this);
}

Behaviour::~Behaviour() = default;

// The frame loop stops visiting a type for a hook it leaves empty.
void Behaviour::Update() { Player::EmptyHook(this, FrameHookKind::Update); }
void Behaviour::LateUpdate() { Player::EmptyHook(this, FrameHookKind::LateUpdate); }
void Behaviour::FixedUpdate() { Player::EmptyHook(this, FrameHookKind::FixedUpdate); }

namespace {
const Behaviour* gEmptyWillRender = nullptr;
}
// Remembers only the latest caller, so WillRenderWasEmpty has to be asked right after the call,
// before another behaviour's base version overwrites it.
void Behaviour::OnWillRenderObject() { gEmptyWillRender = this; }
bool Behaviour::WillRenderWasEmpty(const Behaviour* b) { return b && gEmptyWillRender == b; }

// Keeps a throwing hook from interrupting the lifecycle: the error is logged and the caller goes
// on. Only exceptions derived from std::exception are caught.
static void Guard(const char* what, Behaviour* b, void (Behaviour::*fn)()) {
  try {
    (b->*fn)();
  } catch (const std::exception& e) {
    Debug::LogException(std::string(e.what()) + " (in " + what + " of " + b->TypeName() + ")", {});
  }
}

bool Behaviour::isActiveAndEnabled() const {
  return !IsDestroyed() && enabled_ && gameObject() && gameObject()->activeInHierarchy();
}

void Behaviour::RunAwakeOnce() {
  if (awoken_) return;
  awoken_ = true;
  Player::Register(this);
  Guard("Awake", this, &Behaviour::Awake);
}

void Behaviour::OnAttached() {
  if (!gameObject()->activeInHierarchy()) return;  // Awake waits for the first activation
  RunAwakeOnce();
  // Checked again because Awake may have destroyed, disabled or deactivated this behaviour, or
  // already led to OnEnable.
  if (!IsDestroyed() && enabled_ && gameObject()->activeInHierarchy() && !enabledCalled_) {
    enabledCalled_ = true;
    Guard("OnEnable", this, &Behaviour::OnEnable);
  }
}

void Behaviour::OnActiveChanged(bool active) {
  if (active) {
    RunAwakeOnce();
    if (!IsDestroyed() && enabled_ && !enabledCalled_) {
      enabledCalled_ = true;
      Guard("OnEnable", this, &Behaviour::OnEnable);
    }
  } else {
    if (enabledCalled_) {
      enabledCalled_ = false;
      Guard("OnDisable", this, &Behaviour::OnDisable);
    }
    // Deactivation stops routines; set_enabled(false) does not.
    Player::Routines().StopAll(this);
  }
}

void Behaviour::set_enabled(bool on) {
  if (enabled_ == on) return;
  enabled_ = on;
  if (Transform* t = transform(); t && !IsDestroyed()) t->OnComponentsChanged();
  // On an inactive object no hook runs yet; OnActiveChanged reads the stored flag at the next
  // activation.
  if (!gameObject() || !gameObject()->activeInHierarchy() || IsDestroyed()) return;
  if (on) Player::QueueStart(this);
  if (on && !enabledCalled_) {
    RunAwakeOnce();
    enabledCalled_ = true;
    Guard("OnEnable", this, &Behaviour::OnEnable);
  } else if (!on && enabledCalled_) {
    enabledCalled_ = false;
    Guard("OnDisable", this, &Behaviour::OnDisable);
  }
}

// Teardown order is OnDisable, routines, OnDestroy, so routines started in OnDisable are stopped
// too.
void Behaviour::OnComponentDestroy() {
  if (enabledCalled_) {
    enabledCalled_ = false;
    Guard("OnDisable", this, &Behaviour::OnDisable);
  }
  Player::Routines().StopAll(this);
  // OnDestroy runs only for behaviours that woke up, like the engine does.
  if (awoken_) Guard("OnDestroy", this, &Behaviour::OnDestroy);
}

int Behaviour::StartRoutine(Routine routine) { return Player::Routines().Start(this, std::move(routine)); }
void Behaviour::StopRoutine(int id) { Player::Routines().Stop(id); }
void Behaviour::StopAllRoutines() { Player::Routines().StopAll(this); }

}  // namespace engine
