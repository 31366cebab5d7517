/*
 * Owns the adopted objects and destroys them in steps: the destroy hook runs, the object is marked
 * destroyed, and its storage is given up. Destroy only queues a request for
 * ProcessPendingDestroys, while DestroyImmediate runs the steps at once. During a frame the
 * storage waits in the graveyard until the outermost LeaveFrame. The store and the frame depth
 * have no lock, so these calls must not run on several threads at once.
 */
#include "engine/core/Object.h"

#include <atomic>
#include <mutex>
#include <unordered_map>
#include <vector>

#include "engine/core/Debug.h"
#include "engine/core/Lifecycle.h"

namespace engine {
namespace {

std::atomic<int> gNextId{1};

struct Store {
  std::unordered_map<Object*, std::unique_ptr<Object>> owned;
  std::vector<std::unique_ptr<Object>> graveyard;  // destroyed during a frame, freed at its end
  std::vector<Ref<Object>> pending;                // Destroy() requests for the end of the frame
};

Store& S() {
  static Store s;
  return s;
}

int gFrameDepth = 0;

}  // namespace

Object::Object() : id_(gNextId++), life_(std::make_shared<detail::Life>()) { life_->object = this; }

Object::~Object() { life_->object = nullptr; }

void Object::MarkDestroyed() {
  destroyed_ = true;
  pendingDestroy_ = false;
  // The life record is shared and can outlive the object, so its pointer is cleared now rather
  // than when the storage goes.
  life_->object = nullptr;
}

void Object::Release() { ObjectStore::Free(this); }

void Object::Destroy(Object* o) {
  if (!o || o->IsDestroyed() || o->pendingDestroy_) return;
  if (!o->CanDestroy()) {
    Debug::LogError("Destroying " + std::string(o->TypeName()) + " alone is not allowed");
    return;
  }
  // A second Destroy before the request is processed returns above, so the object is queued once.
  o->pendingDestroy_ = true;
  S().pending.emplace_back(o);
}

void Object::DestroyImmediate(Object* o) {
  if (!o || o->IsDestroyed()) return;
  if (!o->CanDestroy()) {
    Debug::LogError("Destroying " + std::string(o->TypeName()) + " alone is not allowed");
    return;
  }
  try {
    // Runs before the mark, so the hook still sees an object that is not destroyed.
    o->OnObjectDestroy();
  } catch (const std::exception& e) {
    Debug::LogException(e);
  }
  o->MarkDestroyed();
  o->Release();
}

void ObjectStore::Adopt(std::unique_ptr<Object> o) {
  Object* raw = o.get();
  S().owned[raw] = std::move(o);
}

size_t ObjectStore::Count() { return S().owned.size(); }

void ObjectStore::Free(Object* o) {
  auto& s = S();
  auto it = s.owned.find(o);
  if (it == s.owned.end()) return;
  auto p = std::move(it->second);
  s.owned.erase(it);
  Lifecycle::Bury(std::move(p));
}

void ObjectStore::Clear() {
  auto& s = S();
  std::vector<Object*> all;
  for (auto& [k, v] : s.owned) all.push_back(k);
  for (Object* o : all) Object::DestroyImmediate(o);
  Lifecycle::FreeGraveyard();
}

// ---- frame bookkeeping -------------------------------------------------------------------

void Lifecycle::Bury(std::unique_ptr<Object> o) {
  if (gFrameDepth > 0)
    S().graveyard.push_back(std::move(o));
  // else: freed here, at the end of this scope
}

void Lifecycle::FreeGraveyard() {
  auto& g = S().graveyard;
  while (!g.empty()) {
    // A destructor may bury more objects; they go into the emptied vector, not the one being
    // destroyed, and the loop picks them up.
    auto batch = std::move(g);
    g.clear();
    batch.clear();
  }
}

void Lifecycle::ProcessPendingDestroys() {
  auto& s = S();
  while (!s.pending.empty()) {
    auto batch = std::move(s.pending);
    s.pending.clear();
    // Destroy requests made by the hooks land in s.pending and are handled by the next round of
    // this same call.
    for (auto& r : batch)
      if (Object* o = r.get()) Object::DestroyImmediate(o);
  }
}

void Lifecycle::EnterFrame() { ++gFrameDepth; }
void Lifecycle::LeaveFrame() {
  // Scopes nest: at depth 2 the inner leave frees nothing and the outer one does.
  if (--gFrameDepth == 0) FreeGraveyard();
}
bool Lifecycle::InFrame() { return gFrameDepth > 0; }

}  // namespace engine
