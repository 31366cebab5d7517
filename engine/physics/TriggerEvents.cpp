/*
 * Finds overlapping collider pairs afresh on each Step and compares them with the pairs of the
 * last one to decide which handlers to call. The pair list is static state shared by the whole
 * program and tied to the player epoch. Ensure hooks Step into the frame, and Tell delivers each
 * call to one side of a pair.
 */
#include "engine/physics/TriggerEvents.h"

#include <algorithm>
#include <vector>

#include "engine/core/Object.h"
#include "engine/physics/Collider.h"
#include "engine/render/PlayerHooks.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"

namespace engine {
namespace {

struct Contact {
  Ref<Collider> trigger, other;
  // The raw pointers serve as the identity of a pair and are only compared, so they still match
  // after a Ref has gone null.
  Collider* triggerKey;
  Collider* otherKey;
};

struct State {
  std::vector<Contact> contacts;
  int epoch = -1;
};

State& S() {
  static State s;
  const int epoch = PlayerEpoch();
  // A new epoch drops the old contacts without any exit calls.
  if (s.epoch != epoch) {
    s.contacts.clear();
    s.epoch = epoch;
  }
  return s;
}

void Tell(Collider* self, Collider* other, bool enter) {
  if (!self || !other || self->IsDestroyed() || !self->gameObject()) return;
  for (Behaviour* b : self->gameObject()->GetComponents<Behaviour>()) {
    if (!b->isActiveAndEnabled()) continue;
    if (auto* h = dynamic_cast<ITriggerHandler*>(b)) {
      if (enter) h->OnTriggerEnter(other);
      else h->OnTriggerExit(other);
    }
  }
}

}  // namespace

void TriggerEvents::Ensure() {
  static PersistentHook hook(FramePhase::PreLate, [] { TriggerEvents::Step(); });
  hook.Ensure();
}

size_t TriggerEvents::contactCount() { return S().contacts.size(); }

void TriggerEvents::Step() {
  State& st = S();
  std::vector<Collider*> all = Collider::All();
  std::erase_if(all, [](Collider* c) { return !c->participates(); });
  std::vector<Contact> now;
  for (Collider* t : all) {
    if (!t->isTrigger()) continue;
    const Bounds tb = t->bounds();
    for (Collider* o : all) {
      if (o == t || o->gameObject() == t->gameObject()) continue;
      // Two overlapping triggers meet twice in this double loop; the pass where t has the lower
      // address is the one kept.
      if (o->isTrigger() && o < t) continue;  // a pair of triggers counts once
      if (tb.Intersects(o->bounds())) now.push_back({Ref<Collider>(t), Ref<Collider>(o), t, o});
    }
  }
  auto same = [](const Contact& a, const Contact& b) { return a.triggerKey == b.triggerKey && a.otherKey == b.otherKey; };
  std::vector<Contact> before = std::move(st.contacts);
  // The new list is stored before any handler runs, so a handler that asks for contactCount sees
  // this pass.
  st.contacts = now;
  for (const Contact& c : before) {
    if (std::any_of(now.begin(), now.end(), [&](const Contact& n) { return same(n, c); })) continue;
    Collider* t = c.trigger.get();
    Collider* o = c.other.get();
    Tell(t, o, false);
    Tell(o, t, false);
  }
  for (const Contact& c : now) {
    if (std::any_of(before.begin(), before.end(), [&](const Contact& b) { return same(b, c); })) continue;
    Tell(c.trigger.get(), c.other.get(), true);
    Tell(c.other.get(), c.trigger.get(), true);
  }
}

}  // namespace engine
