#include "engine/core/Player.h"

#include <algorithm>
#include <map>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>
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

// A registered behaviour with its place in the registration order.
struct Entry {
  uint64_t order;
  Ref<Behaviour> ref;
};

// The behaviours whose type may define one per-frame hook, in registration order. Destroyed ones
// and those whose type turned out to leave the hook empty are dropped after a pass.
struct HookList {
  std::vector<Entry> entries;
  int passes = 0;  // passes running over this list (a callback may start another)
  bool stale = false;
};

struct PlayerState {
  RoutineRunner routines;
  std::vector<Entry> all;  // every registered behaviour, for the broadcasts
  size_t compactAllAt = 1024;
  // Start checks: awake behaviours that have not started and may be active and enabled, in
  // registration order (once startsUnsorted is cleared).
  std::vector<Entry> starts;
  bool startsUnsorted = false;
  bool inStartPass = false;
  uint64_t startCursor = 0;       // order of the behaviour the pass is checking
  uint64_t startLimit = 0;        // behaviours registered during the pass wait for the next one
  std::vector<Entry> startsNext;  // queued during the pass behind its cursor
  HookList hookLists[3];          // Update, LateUpdate, FixedUpdate
  std::unordered_map<std::type_index, FrameWork> types;  // facts of the types: kept across resets
  uint64_t nextOrder = 1;
  std::map<int, Hook> hooks;
  int nextHook = 1;
  double fixedAccumulator = 0;
};

PlayerState& S() {
  static PlayerState s;
  return s;
}

void LogCallbackException(const std::exception& e, Behaviour* b) {
  Debug::LogException(std::string(e.what()) + " (in " + b->TypeName() + ")", {});
}

// Broadcasts reach every behaviour registered when they start, in registration order.
template <class F>
void Each(F&& fn) {
  std::vector<Ref<Behaviour>> snapshot;
  snapshot.reserve(S().all.size());
  for (const Entry& e : S().all) snapshot.push_back(e.ref);
  for (auto& r : snapshot) {
    Behaviour* b = r.get();
    if (!b) continue;
    try {
      fn(b);
    } catch (const std::exception& e) {
      LogCallbackException(e, b);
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

namespace {

// With GCC the address a virtual call of a hook reaches tells whether the type overrides it: a type
// that does not is known to leave the hook empty before any frame calls it. Elsewhere the loop
// learns it when the base version first runs.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wpmf-conversions"
void LearnEmptyHooks(Behaviour* b, FrameWork& work) {
  using Fn = void (*)(Behaviour*);
  if (reinterpret_cast<Fn>(b->*(&Behaviour::Update)) == reinterpret_cast<Fn>(&Behaviour::Update)) work.noUpdate = true;
  if (reinterpret_cast<Fn>(b->*(&Behaviour::LateUpdate)) == reinterpret_cast<Fn>(&Behaviour::LateUpdate))
    work.noLateUpdate = true;
  if (reinterpret_cast<Fn>(b->*(&Behaviour::FixedUpdate)) == reinterpret_cast<Fn>(&Behaviour::FixedUpdate))
    work.noFixedUpdate = true;
}
#pragma GCC diagnostic pop
#else
void LearnEmptyHooks(Behaviour*, FrameWork&) {}
#endif

}  // namespace

void Player::Register(Behaviour* b) {
  auto& s = S();
  b->order_ = s.nextOrder++;
  // Objects of one type usually come in runs: the last type's facts are kept at hand.
  static const std::type_info* lastType = nullptr;
  static FrameWork* lastWork = nullptr;
  const std::type_info* type = &typeid(*b);
  if (type != lastType) {
    auto [it, added] = s.types.try_emplace(std::type_index(*type));
    if (added) LearnEmptyHooks(b, it->second);
    lastType = type;
    lastWork = &it->second;
  }
  FrameWork& work = *lastWork;
  b->work_ = &work;
  if (s.all.size() >= s.compactAllAt) {
    std::erase_if(s.all, [](const Entry& e) { return !e.ref; });
    s.compactAllAt = std::max<size_t>(1024, 2 * s.all.size());
  }
  s.all.push_back(Entry{b->order_, Ref<Behaviour>(b)});
  for (FrameHookKind kind : {FrameHookKind::Update, FrameHookKind::LateUpdate, FrameHookKind::FixedUpdate})
    if (!LeavesEmpty(b, kind)) s.hookLists[static_cast<int>(kind)].entries.push_back(Entry{b->order_, Ref<Behaviour>(b)});
  QueueStart(b);
}

void Player::QueueStart(Behaviour* b) {
  if (!b || !b->awoken_ || b->started_ || !b->enabled_ || b->inStartQueue_ || b->IsDestroyed()) return;
  auto& s = S();
  b->inStartQueue_ = true;
  Entry e{b->order_, Ref<Behaviour>(b)};
  if (s.inStartPass && e.order < s.startLimit) {
    // A pass over every behaviour in registration order still reaches it when it comes after the
    // one being checked; otherwise it waits for the next frame.
    if (e.order > s.startCursor) {
      auto at = std::lower_bound(s.starts.begin(), s.starts.end(), e.order,
                                 [](const Entry& x, uint64_t order) { return x.order < order; });
      s.starts.insert(at, std::move(e));
    } else {
      s.startsNext.push_back(std::move(e));
    }
    return;
  }
  if (!s.starts.empty() && s.starts.back().order > e.order) s.startsUnsorted = true;
  s.starts.push_back(std::move(e));
}

void Player::EmptyHook(Behaviour* b, FrameHookKind kind) {
  if (!b || !b->work_) return;
  switch (kind) {
    case FrameHookKind::Update: b->work_->noUpdate = true; break;
    case FrameHookKind::LateUpdate: b->work_->noLateUpdate = true; break;
    case FrameHookKind::FixedUpdate: b->work_->noFixedUpdate = true; break;
  }
}

bool Player::LeavesEmpty(const Behaviour* b, FrameHookKind kind) {
  const FrameWork* w = b->work_;
  if (!w) return false;
  switch (kind) {
    case FrameHookKind::Update: return w->noUpdate;
    case FrameHookKind::LateUpdate: return w->noLateUpdate;
    case FrameHookKind::FixedUpdate: return w->noFixedUpdate;
  }
  return false;
}

void Player::RunStartPass() {
  auto& s = S();
  if (s.startsUnsorted) {
    std::stable_sort(s.starts.begin(), s.starts.end(), [](const Entry& a, const Entry& b) { return a.order < b.order; });
    s.startsUnsorted = false;
  }
  s.inStartPass = true;
  s.startLimit = s.nextOrder;
  size_t i = 0;
  while (i < s.starts.size() && s.starts[i].order < s.startLimit) {
    s.startCursor = s.starts[i].order;
    Behaviour* b = s.starts[i].ref.get();
    ++i;
    if (!b) continue;
    b->inStartQueue_ = false;
    if (b->started_ || !b->isActiveAndEnabled()) continue;  // queued again when it becomes so
    b->started_ = true;
    try {
      b->Start();
    } catch (const std::exception& e) {
      LogCallbackException(e, b);
    }
  }
  s.starts.erase(s.starts.begin(), s.starts.begin() + static_cast<std::ptrdiff_t>(i));
  s.inStartPass = false;
  if (!s.startsNext.empty()) {
    for (Entry& e : s.startsNext) s.starts.push_back(std::move(e));
    s.startsNext.clear();
    s.startsUnsorted = true;
  }
}

// One pass of a per-frame hook over the behaviours registered when it starts.
void Player::RunHookPass(FrameHookKind kind) {
  HookList& list = S().hookLists[static_cast<int>(kind)];
  void (Behaviour::*hook)() = kind == FrameHookKind::Update       ? &Behaviour::Update
                              : kind == FrameHookKind::LateUpdate ? &Behaviour::LateUpdate
                                                                  : &Behaviour::FixedUpdate;
  ++list.passes;
  const size_t n = list.entries.size();
  for (size_t i = 0; i < n; ++i) {
    Behaviour* b = list.entries[i].ref.get();
    if (!b || LeavesEmpty(b, kind)) {
      list.stale = true;
      continue;
    }
    if (!b->started_ || !b->isActiveAndEnabled()) continue;
    try {
      (b->*hook)();
    } catch (const std::exception& e) {
      LogCallbackException(e, b);
    }
    if (LeavesEmpty(b, kind)) list.stale = true;
  }
  if (--list.passes == 0 && list.stale) {
    std::erase_if(list.entries, [kind](const Entry& e) {
      const Behaviour* b = e.ref.get();
      return !b || LeavesEmpty(b, kind);
    });
    list.stale = false;
  }
}

void Player::Tick(float dt) {
  Lifecycle::FrameScope frame;
  Time::Advance(dt);
  Dispatcher::Main().Drain();
  AsyncOperation::PumpAll();
  RunHooks(FramePhase::Early);

  RunStartPass();

  auto& s = S();
  s.fixedAccumulator += Time::deltaTime();
  int steps = 0;
  while (s.fixedAccumulator >= Time::fixedDeltaTime() && steps < maxFixedStepsPerFrame) {
    s.fixedAccumulator -= Time::fixedDeltaTime();
    ++steps;
    Time::BeginFixedStep();
    RunHookPass(FrameHookKind::FixedUpdate);
    Time::EndFixedStep();
  }
  if (steps == maxFixedStepsPerFrame) s.fixedAccumulator = 0;

  RunHookPass(FrameHookKind::Update);
  Delayed::Run();
  s.routines.RunAfterUpdate(Time::frameCount(), Time::time(), Time::realtimeSinceStartup());
  RunHooks(FramePhase::PreLate);
  RunHookPass(FrameHookKind::LateUpdate);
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
  auto& s = S();
  s.all.clear();
  s.compactAllAt = 1024;
  s.starts.clear();
  s.startsNext.clear();
  s.startsUnsorted = false;
  for (HookList& list : s.hookLists) list.entries.clear();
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
