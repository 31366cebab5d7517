#pragma once
// Serialized references from one component to another object or component of the scene (a button's
// target graphic, a player's back end, a stage's root object). A reference is written as a path from
// the owner's object ("Content", "../Handle", "#2/Label", "." for the owner's own object) plus the
// target's type ("engine.GameObject" for an object), and resolved on first use, so a copy made by
// Instantiate or read from a prefab points into its own hierarchy. A target outside the owner's
// hierarchy is written by instance id (AssetRefs); when it stands in the owner's scene the scene path
// ("/Sun", "/World/#2/Lamp": from the scene's root objects) is written beside the id, and an authored
// scene may name such a target by its scene path alone.
//
// A reference or list declared as a member can be bound to its owning component
// (`ComponentRef<Camera> Camera{this};`): get(), -> and Field(a, name) then need no owner argument.
#include <initializer_list>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/Object.h"

namespace engine {
class Component;
class FieldArchive;
class GameObject;

namespace detail {
// Type written for references to a scene object rather than one of its components.
inline constexpr const char* kGameObjectRefType = "engine.GameObject";
// Path text of `target` seen from `owner` ("" when they share no root: then the id is used).
std::string WriteComponentRef(const Component* owner, const Component* target);
// The component a pending reference names (the transform for an empty type).
Component* ResolveComponentRef(const Component* owner, const std::string& pending);
// The object a pending reference names: a scene object for kGameObjectRefType, else a component.
Object* ResolveObjectRef(const Component* owner, const std::string& pending);
void ObjectRefField(FieldArchive& a, const char* name, const Component* owner, Object* current,
                    std::string& pending, bool& assigned);
}  // namespace detail

// T is a component type or GameObject.
template <class T>
class ComponentRef {
 public:
  ComponentRef() = default;
  explicit ComponentRef(T* t) : ref_(t) {}
  // Bound to its owner (a component that is not itself a T).
  template <class O>
    requires(std::is_base_of_v<Component, O> && !std::is_convertible_v<O*, T*>)
  explicit ComponentRef(O* owner) : owner_(owner) {}
  ComponentRef(const ComponentRef&) = default;
  // Takes the other's target; a bound reference keeps its owner.
  ComponentRef& operator=(const ComponentRef& o) {
    if (this == &o) return *this;
    if (!o.pending_.empty() && !o.owner_) {
      ref_.reset();
      pending_ = o.pending_;
    } else {
      set(o.get());
    }
    return *this;
  }
  ComponentRef& operator=(T* t) {
    set(t);
    return *this;
  }
  ComponentRef& operator=(const Ref<T>& r) {
    set(r.get());
    return *this;
  }

  T* get(const Component* owner) const {
    if (!pending_.empty()) {
      ref_ = Ref<T>(dynamic_cast<T*>(detail::ResolveObjectRef(owner, pending_)));
      pending_.clear();
    }
    return ref_.get();
  }
  // Through the bound owner.
  T* get() const { return get(owner_); }
  T* operator->() const { return get(); }
  explicit operator bool() const { return get() != nullptr; }
  void set(T* t) {
    ref_ = Ref<T>(t);
    pending_.clear();
  }
  void Field(FieldArchive& a, const char* name, const Component* owner) {
    bool assigned = false;
    detail::ObjectRefField(a, name, owner, get(owner), pending_, assigned);
    if (assigned) ref_.reset();
  }
  void Field(FieldArchive& a, const char* name) { Field(a, name, owner_); }
  // Reads one reference out of an array entry (see ComponentRefList).
  void ReadPending(std::string pending) {
    ref_.reset();
    pending_ = std::move(pending);
  }

 private:
  template <class>
  friend class ComponentRefList;
  const Component* owner_ = nullptr;
  mutable Ref<T> ref_;
  mutable std::string pending_;
};

using GameObjectRef = ComponentRef<GameObject>;

namespace detail {
bool IsReading(const FieldArchive& a);
bool HasField(const FieldArchive& a, const char* name);
std::string WriteObjectRefJson(const Component* owner, Object* target);
// Each entry of the array field `name` as a pending text ("" for null); false when absent.
bool ReadObjectRefArray(FieldArchive& a, const char* name, std::vector<std::string>& out);
void WriteObjectRefArray(FieldArchive& a, const char* name, const std::vector<std::string>& texts);
}  // namespace detail

// An array of references (a model's renderers, a panel's widgets). Entries that do not resolve read as
// null and keep their place. A list bound to its owner binds its entries too.
template <class T>
class ComponentRefList {
 public:
  ComponentRefList() = default;
  explicit ComponentRefList(const Component* owner) : owner_(owner) {}
  ComponentRefList(const ComponentRefList&) = default;
  ComponentRefList& operator=(const ComponentRefList& o) {
    if (this != &o) assign(o.resolve(o.owner_));
    return *this;
  }
  ComponentRefList& operator=(std::initializer_list<T*> ts) {
    assign(std::vector<T*>(ts));
    return *this;
  }
  ComponentRefList& operator=(std::initializer_list<Ref<T>> rs) {
    clear();
    for (const Ref<T>& r : rs) push_back(r.get());
    return *this;
  }

  size_t size() const { return refs_.size(); }
  bool empty() const { return refs_.empty(); }
  T* get(size_t i, const Component* owner) const { return i < refs_.size() ? refs_[i].get(owner) : nullptr; }
  T* get(size_t i) const { return get(i, owner_); }
  std::vector<T*> resolve(const Component* owner) const {
    std::vector<T*> out;
    out.reserve(refs_.size());
    for (const auto& r : refs_) out.push_back(r.get(owner));
    return out;
  }
  std::vector<T*> resolve() const { return resolve(owner_); }
  ComponentRef<T>& operator[](size_t i) { return refs_[i]; }
  const ComponentRef<T>& operator[](size_t i) const { return refs_[i]; }
  auto begin() { return refs_.begin(); }
  auto end() { return refs_.end(); }
  auto begin() const { return refs_.begin(); }
  auto end() const { return refs_.end(); }
  void clear() { refs_.clear(); }
  void push_back(T* t) {
    refs_.emplace_back(t);
    refs_.back().owner_ = owner_;
  }
  void emplace_back(T* t) { push_back(t); }
  void assign(const std::vector<T*>& ts) {
    refs_.clear();
    for (T* t : ts) push_back(t);
  }
  void Field(FieldArchive& a, const char* name, const Component* owner);
  void Field(FieldArchive& a, const char* name) { Field(a, name, owner_); }

 private:
  const Component* owner_ = nullptr;
  std::vector<ComponentRef<T>> refs_;
};

template <class T>
void ComponentRefList<T>::Field(FieldArchive& a, const char* name, const Component* owner) {
  if (detail::IsReading(a)) {
    std::vector<std::string> texts;
    if (!detail::ReadObjectRefArray(a, name, texts)) return;
    refs_.clear();
    refs_.resize(texts.size());
    for (size_t i = 0; i < texts.size(); ++i) {
      refs_[i].owner_ = owner_;
      refs_[i].ReadPending(std::move(texts[i]));
    }
    return;
  }
  std::vector<std::string> texts;
  texts.reserve(refs_.size());
  for (const auto& r : refs_) texts.push_back(detail::WriteObjectRefJson(owner, r.get(owner)));
  detail::WriteObjectRefArray(a, name, texts);
}

// Reference fields that their owner keeps as plain Ref<T> (or a list of them). A reference read from
// a prefab waits in `pending` until the owner resolves it, once its hierarchy is complete (a prefab's
// children are built after their parent's components read their fields); writing resolves first.
template <class T>
T* ResolveRef(const Component* owner, Ref<T>& value, std::optional<ComponentRef<T>>& pending) {
  if (pending) {
    value = Ref<T>(pending->get(owner));
    pending.reset();
  }
  return value.get();
}

template <class T>
void RefField(FieldArchive& a, const char* name, const Component* owner, Ref<T>& value,
              std::optional<ComponentRef<T>>& pending) {
  if (detail::IsReading(a)) {
    if (!detail::HasField(a, name)) return;
    pending.emplace();
    pending->Field(a, name, owner);
    return;
  }
  ResolveRef(owner, value, pending);
  ComponentRef<T> ref(value.get());
  ref.Field(a, name, owner);
}

template <class T>
std::vector<Ref<T>>& ResolveRefs(const Component* owner, std::vector<Ref<T>>& values,
                                 std::optional<ComponentRefList<T>>& pending) {
  if (pending) {
    values.clear();
    for (T* t : pending->resolve(owner)) values.emplace_back(t);
    pending.reset();
  }
  return values;
}

template <class T>
void RefListField(FieldArchive& a, const char* name, const Component* owner, std::vector<Ref<T>>& values,
                  std::optional<ComponentRefList<T>>& pending) {
  if (detail::IsReading(a)) {
    if (!detail::HasField(a, name)) return;
    pending.emplace();
    pending->Field(a, name, owner);
    return;
  }
  ResolveRefs(owner, values, pending);
  ComponentRefList<T> list;
  for (const Ref<T>& v : values) list.push_back(v.get());
  list.Field(a, name, owner);
}

}  // namespace engine
