#include "engine/core/Player.h"

#include <map>
#include <vector>

#include "engine/audio/Microphone.h"
#include "engine/core/Debug.h"
#include "engine/core/Dispatcher.h"
#include "engine/core/Lifecycle.h"
#include "engine/core/Time.h"
#include "engine/content/AsyncOperation.h"
#include "engine/scene/Component.h"
#include "engine/scene/Delayed.h"
#include "engine/scene/Scene.h"
#include "engine/storage/Application.h"

namespace engine {
namespace {

struct Hook {
  FramePhase phase;
  std::function<void()> fn;
};

struct PlayerState {
  RoutineRunner routines;
  std::vector<Ref<Behaviour>> behaviours;
  std::map<int, Hook> hooks;
  int nextHook = 1;
  double fixedAccumulator = 0;
};

PlayerState& S() {
  static PlayerState s;
  return s;
}

template <class F>
void Each(F&& fn) {
  std::vector<Ref<Behaviour>> snapshot = S().behaviours;
  for (auto& r : snapshot) {
    Behaviour* b = r.get();
    if (!b) continue;
    try {
      fn(b);
    } catch (const std::exception& e) {
      Debug::LogException(std::string(e.what()) + " (in " + b->TypeName() + ")", {});
    }
  }
}

void RunHooks(FramePhase phase) {
  std::vector<std::function<void()>> fns;
  for (auto& [id, h] : S().hooks)
    if (h.phase == phase) fns.push_back(h.fn);
  for (auto& fn : fns) {
    try {
      fn();
    } catch (const std::exception& e) {
      Debug::LogException(e);
    }
  }
}

}  // namespace

int Player::maxFixedStepsPerFrame = 8;

RoutineRunner& Player::Routines() { return S().routines; }

void Player::Register(Behaviour* b) { S().behaviours.emplace_back(b); }

void Player::Tick(float dt) {
  Lifecycle::FrameScope frame;
  Time::Advance(dt);
  Dispatcher::Main().Drain();
  AsyncOperation::PumpAll();
  RunHooks(FramePhase::Early);

  auto startPending = [] {
    Each([](Behaviour* b) {
      if (!b->started_ && b->isActiveAndEnabled()) {
        b->started_ = true;
        b->Start();
      }
    });
  };
  startPending();

  auto& s = S();
  s.fixedAccumulator += Time::deltaTime();
  int steps = 0;
  while (s.fixedAccumulator >= Time::fixedDeltaTime() && steps < maxFixedStepsPerFrame) {
    s.fixedAccumulator -= Time::fixedDeltaTime();
    ++steps;
    Time::BeginFixedStep();
    Each([](Behaviour* b) {
      if (b->started_ && b->isActiveAndEnabled()) b->FixedUpdate();
    });
    Time::EndFixedStep();
  }
  if (steps == maxFixedStepsPerFrame) s.fixedAccumulator = 0;

  Each([](Behaviour* b) {
    if (b->started_ && b->isActiveAndEnabled()) b->Update();
  });
  Delayed::Run();
  s.routines.RunAfterUpdate(Time::frameCount(), Time::time(), Time::realtimeSinceStartup());
  RunHooks(FramePhase::PreLate);
  Each([](Behaviour* b) {
    if (b->started_ && b->isActiveAndEnabled()) b->LateUpdate();
  });
  RunHooks(FramePhase::UI);
  RunHooks(FramePhase::Render);
  s.routines.RunEndOfFrame();
  RunHooks(FramePhase::EndOfFrame);
  Lifecycle::ProcessPendingDestroys();
}

void Player::SendApplicationPause(bool paused) {
  Lifecycle::FrameScope frame;
  Each([paused](Behaviour* b) {
    if (b->isActiveAndEnabled()) b->OnApplicationPause(paused);
  });
}

void Player::SendApplicationFocus(bool focus) {
  Lifecycle::FrameScope frame;
  Each([focus](Behaviour* b) {
    if (b->isActiveAndEnabled()) b->OnApplicationFocus(focus);
  });
}

void Player::SendLowMemory() {
  Lifecycle::FrameScope frame;
  Each([](Behaviour* b) {
    if (b->isActiveAndEnabled()) b->OnLowMemory();
  });
}

void Player::Shutdown() {
  {
    Lifecycle::FrameScope frame;
    Each([](Behaviour* b) {
      if (b->isActiveAndEnabled()) b->OnApplicationQuit();
    });
  }
  Application::Quit();
  SceneManager::Reset();
  S().routines.Clear();
  Delayed::Clear();
  ObjectStore::Clear();
}

void Player::Reset() {
  SceneManager::Reset();
  Microphone::Reset();
  S().routines.Clear();
  Delayed::Clear();
  S().behaviours.clear();
  S().hooks.clear();
  S().fixedAccumulator = 0;
  ObjectStore::Clear();
  Lifecycle::FreeGraveyard();
  Time::Reset();
  Application::ResetQuit();
}

int Player::AddHook(FramePhase phase, std::function<void()> fn) {
  int id = S().nextHook++;
  S().hooks[id] = Hook{phase, std::move(fn)};
  return id;
}

void Player::RemoveHook(int id) { S().hooks.erase(id); }

}  // namespace engine
