/*
 * Keeps started coroutines in one list and resumes each when its wait is over. Start runs a
 * routine to its first wait, Arm records that wait, and the two frame passes pick out the entries
 * that are due. Stopping only marks an entry; Sweep destroys it later, once no routine is on the
 * call stack.
 */
#include "engine/core/Routine.h"

#include "engine/core/Debug.h"
#include "engine/core/Time.h"
#include "engine/scene/Component.h"

namespace engine {

// The epoch stops a wait from ending in the pass it began in: a routine resumed in pass 7 is armed
// with epoch 7, and that pass skips it because 7 >= 7.
void RoutineRunner::Arm(Entry& e) {
  auto& p = e.handle.promise();
  e.epoch = epoch_;
  e.frame = Time::frameCount();
  if (p.kind == WaitKind::Seconds) e.resumeAt = Time::time() + p.value;
  else if (p.kind == WaitKind::SecondsRealtime) e.resumeAt = Time::realtimeSinceStartup() + p.value;
}

void RoutineRunner::Resume(Entry& e) {
  ++running_;
  e.handle.resume();
  --running_;
  auto& p = e.handle.promise();
  // A routine that threw is also at its final suspend point, so the error is checked before
  // done(), or it would go unreported.
  if (p.error) {
    try {
      std::rethrow_exception(p.error);
    } catch (const std::exception& ex) {
      Debug::LogException(std::string(ex.what()) + " (in a routine)", {});
    } catch (...) {
      Debug::LogError("a routine threw");
    }
    e.stopped = true;
  } else if (e.handle.done()) {
    e.stopped = true;
  } else {
    Arm(e);
  }
}

int RoutineRunner::Start(Behaviour* host, Routine routine) {
  if (!routine) return 0;
  if (host && !host->isActiveAndEnabled()) {
    Debug::LogError("A routine cannot start on an inactive behaviour");
    return 0;
  }
  Entry e{nextId_++, host != nullptr, Ref<Behaviour>(host), routine.release(), 0, 0};
  entries_.push_back(e);
  // List nodes stay put, so this reference survives the routine starting others while it runs.
  Entry& ref = entries_.back();
  int id = ref.id;
  Resume(ref);
  if (ref.stopped && running_ == 0) Sweep();
  // Sweep may already have freed the entry, hence the lookup by the copied id.
  return IsRunning(id) ? id : 0;
}

int RoutineRunner::StartDetached(Routine routine) { return Start(nullptr, std::move(routine)); }

void RoutineRunner::Stop(int id) {
  for (auto& e : entries_)
    if (e.id == id) e.stopped = true;
  if (running_ == 0) Sweep();
}

void RoutineRunner::StopAll(Behaviour* host) {
  for (auto& e : entries_)
    if (e.hosted && e.host.get() == host) e.stopped = true;
  if (running_ == 0) Sweep();
}

void RoutineRunner::Clear() {
  for (auto& e : entries_) e.stopped = true;
  if (running_ == 0) Sweep();
}

bool RoutineRunner::IsRunning(int id) const {
  for (auto& e : entries_)
    if (e.id == id && !e.stopped) return true;
  return false;
}

size_t RoutineRunner::Count() const {
  size_t n = 0;
  for (auto& e : entries_)
    if (!e.stopped) ++n;
  return n;
}

void RoutineRunner::Sweep() {
  for (auto it = entries_.begin(); it != entries_.end();) {
    if (it->stopped) {
      // Finished routines stay suspended at their end, so their frames must be destroyed here.
      if (it->handle) it->handle.destroy();
      it = entries_.erase(it);
    } else {
      ++it;
    }
  }
}

void RoutineRunner::RunAfterUpdate(int, double, double) {
  const long phase = ++epoch_;
  for (auto it = entries_.begin(); it != entries_.end(); ++it) {
    Entry& e = *it;
    if (e.stopped || e.epoch >= phase || e.frame >= Time::frameCount()) continue;
    // A destroyed host ends its routine; an inactive one does not.
    if (e.hosted && !e.host) {
      e.stopped = true;
      continue;
    }
    auto& p = e.handle.promise();
    bool ready = false;
    switch (p.kind) {
      case WaitKind::NextFrame: ready = true; break;
      case WaitKind::Seconds: ready = Time::time() >= e.resumeAt; break;
      case WaitKind::SecondsRealtime: ready = Time::realtimeSinceStartup() >= e.resumeAt; break;
      // An empty condition counts as met.
      case WaitKind::Until: ready = !p.condition || p.condition(); break;
      default: break;
    }
    if (ready) Resume(e);
  }
  Sweep();
}

void RoutineRunner::RunEndOfFrame() {
  const long phase = ++epoch_;
  for (auto it = entries_.begin(); it != entries_.end(); ++it) {
    Entry& e = *it;
    if (e.stopped || e.epoch >= phase) continue;
    if (e.hosted && !e.host) {
      e.stopped = true;
      continue;
    }
    if (e.handle.promise().kind == WaitKind::EndOfFrame) Resume(e);
  }
  Sweep();
}

}  // namespace engine
