/*
 * Keeps a list of pending calls, each with a due time on the game clock. Invoke and DestroyAfter
 * append to it, and Run moves the due ones into a local batch and executes them by time. Until the
 * batch ends, the store points at it, so CancelInvoke reaches both lists.
 */
#include "engine/scene/Delayed.h"

#include <algorithm>
#include <exception>
#include <vector>

#include "engine/core/Debug.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/scene/Component.h"

namespace engine::Delayed {
namespace {

struct Call {
  Ref<Object> target;
  const Object* key = nullptr;  // identity for cancels, valid only while target lives
  std::string method;           // empty: destroy the target
  double at = 0;
  // Breaks ties: calls due at the same time run in the order they were added.
  long seq = 0;
  bool cancelled = false;
};

struct Store {
  std::vector<Call> calls;
  long nextSeq = 0;
  std::vector<Call>* running = nullptr;  // the calls being run, so a call can cancel a later one
};

Store& S() {
  static Store s;
  return s;
}

// Turns the delay into an absolute time: at time 10 a delay of 2.5 gives 12.5, and a delay of -1
// is clamped and gives 10.
void Add(Object* o, std::string method, float delay) {
  auto& s = S();
  const double at = Time::time() + std::max(0.0f, delay);
  s.calls.push_back(Call{Ref<Object>(o), o, std::move(method), at, s.nextSeq++});
}

}  // namespace

void Invoke(Behaviour* target, const std::string& method, float delay) {
  if (!target || target->IsDestroyed() || method.empty()) return;
  // Checked here because Run uses its own cast to Invokable without a null test.
  if (!dynamic_cast<Invokable*>(target)) {
    Debug::LogError(std::string("Invoke: ") + target->TypeName() + " has no methods to call by name (" + method + ")");
    return;
  }
  Add(target, method, delay);
}

// Pending calls are erased, but calls in the running batch are only flagged, since erasing would
// shift the entries Run is indexing. Destroy requests have an empty method and never match.
void CancelInvoke(const Behaviour* target, const std::string& method) {
  auto match = [&](const Call& call) {
    return call.key == target && !call.method.empty() && (method.empty() || call.method == method);
  };
  auto& c = S().calls;
  c.erase(std::remove_if(c.begin(), c.end(), match), c.end());
  if (S().running)
    for (Call& call : *S().running)
      if (match(call)) call.cancelled = true;
}

bool IsInvoking(const Behaviour* target, const std::string& method) {
  // Looks at pending calls only; those already taken into the running batch do not count.
  for (const Call& call : S().calls)
    if (call.key == target && call.target && !call.method.empty() && (method.empty() || call.method == method))
      return true;
  return false;
}

void DestroyAfter(Object* o, float delay) {
  if (!o || o->IsDestroyed()) return;
  Add(o, {}, delay);
}

void Run() {
  auto& s = S();
  const double now = Time::time();
  // Take what is due in time order; calls added while running wait for the next run.
  std::vector<Call> due;
  // Calls not yet due stay in front in their order; one due exactly now counts as due.
  auto split = std::stable_partition(s.calls.begin(), s.calls.end(), [&](const Call& c) { return c.at > now; });
  due.assign(std::make_move_iterator(split), std::make_move_iterator(s.calls.end()));
  s.calls.erase(split, s.calls.end());
  std::sort(due.begin(), due.end(), [](const Call& a, const Call& b) { return a.at != b.at ? a.at < b.at : a.seq < b.seq; });
  s.running = &due;
  for (size_t i = 0; i < due.size(); ++i) {
    Call& call = due[i];
    // Resolved for each call, as an earlier call in the batch may have destroyed the target.
    Object* o = call.target.get();
    if (call.cancelled || !o || o->IsPendingDestroy()) continue;
    if (call.method.empty()) {
      Object::Destroy(o);
      continue;
    }
    auto* inv = dynamic_cast<Invokable*>(o);
    try {
      if (!inv->OnInvoke(call.method))
        Debug::LogError(std::string("Invoke: ") + o->TypeName() + " has no method " + call.method);
    } catch (const std::exception& e) {
      Debug::LogException(std::string(e.what()) + " (in " + call.method + " of " + o->TypeName() + ")", {});
    }
  }
  s.running = nullptr;
}

void Clear() {
  S().calls.clear();
  S().running = nullptr;
}

}  // namespace engine::Delayed
