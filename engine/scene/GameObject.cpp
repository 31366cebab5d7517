/*
 * Builds, activates, searches, copies and destroys game objects, which are owned by a scene and
 * own their components. Creation goes through CreateBuilt and components join through Attach, so
 * the transform, scene roots and change counters stay in step. Activation has two passes: the
 * active flags of the whole subtree are updated first, then components are told. Instantiate
 * relies on this by building a copy under an inactive root and activating it last. Removed
 * components and released objects are handed to Lifecycle::Bury instead of being deleted on the
 * spot.
 */
#include "engine/scene/GameObject.h"

#include <functional>
#include <utility>

#include "engine/core/Debug.h"
#include "engine/core/Lifecycle.h"
#include "engine/core/Player.h"
#include "engine/scene/FieldArchive.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Spawn.h"

namespace engine {

// Uses the active scene, and creates one named Untitled when there is none.
GameObject* GameObject::Create(const std::string& name) {
  Scene* scene = SceneManager::GetActiveScene();
  if (!scene) scene = SceneManager::CreateScene("Untitled");
  return Create(name, scene);
}

GameObject* GameObject::Create(const std::string& name, Scene* scene) { return CreateBuilt(name, scene, true, 0); }

// Builds an object with its Transform and makes it a root of the scene; a null scene means the
// persistent one. The components argument is only a capacity hint, with one slot added for the
// Transform.
GameObject* GameObject::CreateBuilt(const std::string& name, Scene* scene, bool activeSelf, size_t components) {
  std::unique_ptr<GameObject> go(new GameObject());
  GameObject* raw = go.get();
  raw->set_name(name);
  // A new object has no parent, so both flags start out equal.
  raw->activeSelf_ = raw->activeInHierarchy_ = activeSelf;
  raw->components_.reserve(components + 1);
  if (!scene) scene = SceneManager::Persistent();
  // The scene takes ownership here, so only the raw pointer is usable afterwards.
  scene->Adopt(std::move(go));
  // While Attach runs, transform_ is still null, which is why it does not report a component
  // change to the transform for this first component.
  raw->transform_ = static_cast<Transform*>(raw->Attach(std::unique_ptr<Component>(new Transform())));
  scene->AddRoot(raw->transform_);
  return raw;
}

GameObject::~GameObject() = default;

// Recomputes the flag from the parent's current one; a root counts as having an active parent. It
// only updates state and queues starts, while PropagateActive makes the callbacks.
void GameObject::RefreshActiveInHierarchy() {
  const Transform* parent = transform_ ? transform_->parent() : nullptr;
  ApplyActiveInHierarchy(parent ? parent->gameObject()->activeInHierarchy_ : true);
}

// Where the value does not change, nothing below it changes either. Behaviours that become active
// before they started get their Start check queued.
void GameObject::ApplyActiveInHierarchy(bool parentActive) {
  // Both must hold: an object with activeSelf_ true below an inactive parent gives false.
  const bool now = parentActive && activeSelf_;
  if (now == activeInHierarchy_) return;
  activeInHierarchy_ = now;
  if (now)
    for (auto& c : components_)
      if (c->isBehaviour_) Player::QueueStart(static_cast<Behaviour*>(c.get()));
  if (transform_)
    for (Transform* child : transform_->children()) child->gameObject()->ApplyActiveInHierarchy(now);
}

// Setting the flag below an inactive parent changes activeSelf_ alone: the hierarchy value is
// false before and after, so no component is told.
void GameObject::SetActive(bool active) {
  if (activeSelf_ == active || IsDestroyed()) return;
  // Has to be read before the refresh overwrites it, because PropagateActive compares the old
  // value with the new one.
  const bool was = activeInHierarchy();
  activeSelf_ = active;
  RefreshActiveInHierarchy();
  PropagateActive(was);
}

namespace {

// Tells each object below a change of activeInHierarchy, depth first: the components of an object
// (as they were when it was reached, skipping those destroyed meanwhile), then its children (as
// they were). The components of a small object are held on the stack, larger lists and the
// children in one pair of scratch lists for the whole walk.
struct ActiveWalk {
  static constexpr size_t kInline = 8;
  bool now;
  std::vector<Ref<Component>> comps;
  std::vector<Transform*> kids;
};

}  // namespace

// Expects the flags of the subtree to be refreshed already, so a callback sees the new state on
// objects the walk has not reached yet. The new value is captured once and passed to every
// component of the walk.
void GameObject::PropagateActive(bool wasActive) {
  const bool now = activeInHierarchy();
  if (now == wasActive) return;
  ActiveWalk walk{now, {}, {}};
  struct Visit {
    static void Run(GameObject* go, bool top, ActiveWalk& w) {
      // The top object is exempt because its own change started the walk. A child with activeSelf_
      // false was inactive before and still is, so its whole branch is skipped.
      if (!top && !go->activeSelf_) return;  // stays inactive below an inactive object
      const size_t n = go->components_.size();
      if (n <= ActiveWalk::kInline) {
        Ref<Component> comps[ActiveWalk::kInline];
        // References are taken before the first callback, since a callback may add or remove
        // components and so change components_.
        for (size_t i = 0; i < n; ++i) comps[i] = Ref<Component>(go->components_[i].get());
        for (size_t i = 0; i < n; ++i)
          if (Component* c = comps[i].get()) c->OnActiveChanged(w.now);
      } else {
        // Each visit uses only its own tail of the shared list, from c0 to c1, and cuts it back
        // before going to the children.
        const size_t c0 = w.comps.size();
        for (auto& c : go->components_) w.comps.emplace_back(c.get());
        const size_t c1 = w.comps.size();
        for (size_t i = c0; i < c1; ++i)
          if (Component* c = w.comps[i].get()) c->OnActiveChanged(w.now);
        w.comps.resize(c0);
      }
      if (!go->transform_ || go->transform_->children().empty()) return;
      const size_t k0 = w.kids.size();
      w.kids.insert(w.kids.end(), go->transform_->children().begin(), go->transform_->children().end());
      const size_t k1 = w.kids.size();
      // Goes by index because the nested visit appends to the same list and may reallocate it,
      // which would invalidate iterators.
      for (size_t i = k0; i < k1; ++i) Run(w.kids[i]->gameObject(), false, w);
      w.kids.resize(k0);
    }
  };
  Visit::Run(this, true, walk);
}

// Takes ownership of the component and runs OnAttached with it already in the list. Returns null
// for a null component, on a destroyed object, or when the component was destroyed during
// OnAttached. An exception from OnAttached is logged and the component stays attached.
Component* GameObject::Attach(std::unique_ptr<Component> c) {
  if (IsDestroyed() || !c) return nullptr;
  Component* raw = c.get();
  raw->gameObject_ = this;
  raw->set_name(name());
  components_.push_back(std::move(c));
  // The counters move before and after OnAttached, so a value noted during the callback no longer
  // matches once Attach goes on.
  ++componentsVersion_;
  ++componentChanges_;
  try {
    raw->OnAttached();
  } catch (const std::exception& e) {
    Debug::LogException(e);
  }
  ++componentsVersion_;
  ++componentChanges_;
  if (transform_ && raw != transform_ && !IsDestroyed()) transform_->OnComponentsChanged();
  return raw->IsDestroyed() ? nullptr : raw;
}

// An unknown type name, or a type registered without a factory, logs an error and yields null.
Component* GameObject::AddComponent(const std::string& typeName) {
  const TypeRegistry::Info* info = TypeRegistry::Find(typeName);
  if (!info || !info->factory) {
    Debug::LogError("AddComponent: unknown type " + typeName);
    return nullptr;
  }
  return Attach(info->factory());
}

// Returns the first live component, in order of addition, whose full or short type name equals the
// argument. The match is on the exact type name, so a base type's name does not find a derived
// component.
Component* GameObject::GetComponent(const std::string& typeName) const {
  for (auto& c : components_) {
    if (c->IsDestroyed()) continue;
    std::string full = c->TypeName();
    if (full == typeName || ShortTypeName(full) == typeName) return c.get();
  }
  return nullptr;
}

void GameObject::RemoveComponent(Component* c) {
  for (auto it = components_.begin(); it != components_.end(); ++it) {
    if (it->get() == c) {
      // Ownership moves out before the erase, which would otherwise delete the component; Bury
      // then receives it.
      auto p = std::move(*it);
      components_.erase(it);
      ++componentsVersion_;
      ++componentChanges_;
      Lifecycle::Bury(std::move(p));
      if (transform_ && !IsDestroyed()) transform_->OnComponentsChanged();
      return;
    }
  }
}

// Offers the message to every behaviour and reports whether at least one handled it. A behaviour
// that throws is logged and does not stop the rest.
bool GameObject::SendMessage(const std::string& method, const std::string& text) {
  bool handled = false;
  std::vector<Ref<Component>> comps;
  // A snapshot of references, so handlers may add or destroy components while the loop runs.
  for (auto& c : components_) comps.emplace_back(c.get());
  for (auto& r : comps) {
    auto* b = dynamic_cast<Behaviour*>(r.get());
    if (!b) continue;
    try {
      // OnMessage stands left of the || so that it is called even after another behaviour has
      // handled the message.
      handled = b->OnMessage(method, text) || handled;
    } catch (const std::exception& e) {
      Debug::LogException(e);
    }
  }
  return handled;
}

// A name containing a slash is a path from a scene root, any other name is compared with every
// object. Inactive and hidden objects are passed over, and the search goes on to later roots and
// scenes.
GameObject* GameObject::Find(const std::string& name) {
  const bool isPath = name.find('/') != std::string::npos;
  for (Scene* s : SceneManager::AllScenes()) {
    if (isPath) {
      // For /A/B/C the leading slash is dropped, the root name is A and the transform search gets
      // B/C. For /A no slash is left, so the root itself is the result.
      std::string path = name[0] == '/' ? name.substr(1) : name;
      auto slash = path.find('/');
      std::string rootName = path.substr(0, slash);
      for (GameObject* root : s->GetRootGameObjects()) {
        if (root->name() != rootName) continue;
        Transform* t = slash == std::string::npos ? root->transform() : root->transform()->Find(path.substr(slash + 1));
        if (t && t->gameObject()->activeInHierarchy() && !t->gameObject()->IsHidden()) return t->gameObject();
      }
      continue;
    }
    for (GameObject* go : s->AllObjects())
      if (go->name() == name && go->activeInHierarchy() && !go->IsHidden()) return go;
  }
  return nullptr;
}

// Reaches every object of that name in all scenes, inactive ones included, and warns when none of
// them handled the message.
bool GameObject::SendMessageTo(const std::string& objectName, const std::string& method, const std::string& text) {
  bool handled = false;
  for (Scene* s : SceneManager::AllScenes())
    for (GameObject* go : s->AllObjects())
      if (go->name() == objectName) handled = go->SendMessage(method, text) || handled;
  if (!handled) Debug::LogWarning("SendMessage " + method + " has no receiver on " + objectName);
  return handled;
}

// Moves the whole hierarchy containing the object, starting at its topmost parent, to the
// persistent scene. Does nothing if it is already there.
void GameObject::DontDestroyOnLoad(GameObject* go) {
  if (!go || go->IsDestroyed()) return;
  Transform* root = go->transform()->root();
  GameObject* rootGo = root->gameObject();
  Scene* from = rootGo->scene();
  Scene* to = SceneManager::Persistent();
  if (from == to) return;
  if (from) from->RemoveRoot(root);
  to->MoveHierarchy(rootGo, from);
  to->AddRoot(root);
}

void GameObject::OnObjectDestroy() {
  // Children first (the last one first, so each leaves its parent's list in constant time), then
  // this object's components in reverse order of addition.
  if (transform_) {
    // A copy, because each destroyed child detaches itself from the list being walked.
    const std::vector<Transform*> children(transform_->children());
    for (auto it = children.rbegin(); it != children.rend(); ++it) Object::DestroyImmediate((*it)->gameObject());
  }
  for (auto it = components_.rbegin(); it != components_.rend(); ++it) {
    Component* c = it->get();
    if (c->IsDestroyed()) continue;
    try {
      c->OnComponentDestroy();
    } catch (const std::exception& e) {
      Debug::LogException(e);
    }
    // Also reached after an exception, so a failing handler still leaves the component marked and
    // the remaining ones are processed.
    c->MarkDestroyed();
  }
  if (transform_) {
    // The transform is unlinked last: from its parent if it has one, otherwise from the scene's
    // roots.
    if (Transform* p = transform_->parent()) p->DetachChild(transform_);
    else if (scene_) scene_->RemoveRoot(transform_);
  }
}

// Takes ownership back from the scene and passes it to Bury; without a scene there is nothing to
// take.
void GameObject::Release() {
  if (scene_) {
    if (auto p = scene_->Take(this)) Lifecycle::Bury(std::move(p));
  }
}

namespace {
// The world pose InstantiateAt gives the copy's root, applied before the copy wakes.
struct Pose {
  Vector3 position;
  Quaternion rotation;
};
// Points at a local of InstantiateAt, so it is set only across the call to Instantiate, which
// clears it on entry.
const Pose* gInstantiatePose = nullptr;
}  // namespace

GameObject* InstantiateAt(const GameObject* original, const Vector3& position, const Quaternion& rotation,
                          Transform* parent) {
  const Pose pose{position, rotation};
  gInstantiatePose = &pose;
  GameObject* go = GameObject::Instantiate(original, parent);
  gInstantiatePose = nullptr;
  return go;
}

// First active match in scene order, or null. Unlike Find, it does not exclude hidden objects.
GameObject* FindWithTag(const std::string& tag) {
  for (Scene* s : SceneManager::AllScenes())
    for (GameObject* go : s->AllObjects())
      if (go->tag() == tag && go->activeInHierarchy() && !go->IsDestroyed()) return go;
  return nullptr;
}

std::vector<GameObject*> FindGameObjectsWithTag(const std::string& tag) {
  std::vector<GameObject*> out;
  for (Scene* s : SceneManager::AllScenes())
    for (GameObject* go : s->AllObjects())
      if (go->tag() == tag && go->activeInHierarchy() && !go->IsDestroyed()) out.push_back(go);
  return out;
}

bool IsUnsaved(const GameObject* go) {
  return (static_cast<int>(go->hideFlags()) & static_cast<int>(HideFlags::DontSaveInBuild)) != 0;
}

// Copies the tree recursively, passing component fields through a JSON archive, and returns null
// for a null or destroyed original. Children flagged as not saved in builds are left out with
// everything below them.
GameObject* GameObject::Instantiate(const GameObject* original, Transform* parent) {
  // Taken and cleared at once, before any component code runs, so an Instantiate called from a
  // callback of this copy does not pick up the pose.
  const Pose* pose = std::exchange(gInstantiatePose, nullptr);
  if (!original || original->IsDestroyed()) return nullptr;
  std::function<GameObject*(const GameObject*, Transform*, bool)> clone = [&](const GameObject* src, Transform* p,
                                                                            bool isRoot) {
    Scene* scene = p ? p->gameObject()->scene() : SceneManager::GetActiveScene();
    if (!scene) scene = SceneManager::CreateScene("Untitled");
    GameObject* go = Create(src->name(), scene);
    // With the root inactive, attaching components below it does not wake them one by one;
    // SetActive at the end does it for the whole tree, if the original's own flag was set.
    go->activeSelf_ = isRoot ? false : src->activeSelf_;  // the root stays inactive until the tree is built
    go->RefreshActiveInHierarchy();
    go->set_layer(src->layer_);
    go->tag_ = src->tag_;
    if (p) go->transform()->SetParent(p, false);
    // Local values are written after parenting, so they are the ones that remain.
    go->transform()->set_localPosition(src->transform()->localPosition());
    go->transform()->set_localRotation(src->transform()->localRotation());
    go->transform()->set_localScale(src->transform()->localScale());
    for (auto& c : src->components_) {
      // A plain Transform is recreated with the object; a derived one (a RectTransform) is copied.
      if ((c.get() == src->transform_ && std::string_view(c->TypeName()) == "engine.Transform") || c->IsDestroyed())
        continue;
      const TypeRegistry::Info* info = TypeRegistry::Find(c->TypeName());
      if (!info) {
        Debug::LogWarning(std::string("Instantiate: type not registered, left out: ") + c->TypeName());
        continue;
      }
      auto copy = info->factory();
      FieldArchive out = FieldArchive::Writer();
      c->Fields(out);
      // The reader refers to the writer's document in place, so the writer must live until the
      // copy has read its fields.
      FieldArchive in = FieldArchive::Reader(out.json());
      copy->Fields(in);
      // The enabled state is carried over separately and before Attach, so a disabled behaviour is
      // already disabled when it is attached.
      if (auto* b = dynamic_cast<const Behaviour*>(c.get()); b && !b->enabled())
        if (auto* cb = dynamic_cast<Behaviour*>(copy.get())) cb->set_enabled(false);
      go->Attach(std::move(copy));
    }
    for (Transform* child : src->transform()->children())
      if (!IsUnsaved(child->gameObject())) clone(child->gameObject(), go->transform(), false);
    return go;
  };
  GameObject* root = clone(original, parent, true);
  if (!root) return nullptr;
  root->set_name(original->name() + "(Clone)");
  // Set while the root is still inactive, so waking components see the requested world pose.
  if (pose) {
    root->transform()->set_position(pose->position);
    root->transform()->set_rotation(pose->rotation);
  }
  // Awake runs once the whole hierarchy exists, parents before children.
  if (original->activeSelf_) root->SetActive(true);
  return root;
}

// With instantiateInWorldSpace the copy takes the original's world position, rotation and scale;
// otherwise it keeps the local values under the new parent. The world values are set once the
// plain Instantiate has returned.
GameObject* GameObject::Instantiate(const GameObject* original, Transform* parent, bool instantiateInWorldSpace) {
  GameObject* go = Instantiate(original, parent);
  if (!go || !instantiateInWorldSpace) return go;
  const Transform* src = original->transform();
  const Vector3 ws = src->lossyScale();
  go->transform()->set_position(src->position());
  go->transform()->set_rotation(src->rotation());
  const Vector3 ps = parent ? parent->lossyScale() : Vector3::one();
  // Local scale is world scale divided by the parent's, per axis: 2 under a parent of 4 gives 0.5.
  // A parent scale of 0 cannot be divided out, so the 2 is kept.
  auto safeDiv = [](float a, float b) { return b == 0.0f ? a : a / b; };
  go->transform()->set_localScale(Vector3(safeDiv(ws.x, ps.x), safeDiv(ws.y, ps.y), safeDiv(ws.z, ps.z)));
  return go;
}

}  // namespace engine
