#pragma once
// A serialized reference from one component to another object's component (a button's target graphic,
// a scroll view's content). It is written as a path from the owner's object ("Content", "../Handle",
// "#2/Label", "." for the owner's own object) plus the component type, and resolved on first use, so a
// copy made by Instantiate or read from a prefab points into its own hierarchy.
#include <string>

#include "engine/core/Object.h"

namespace engine {
class Component;
class FieldArchive;
}  // namespace engine

namespace engine::ui {

namespace detail {
// Path text of `target` seen from `owner` ("" when they share no root: then the id is used).
std::string WriteComponentRef(const Component* owner, const Component* target);
Component* ResolveComponentRef(const Component* owner, const std::string& pending);
void ComponentRefField(FieldArchive& a, const char* name, const Component* owner, Component* current,
                       std::string& pending, bool& assigned);
}  // namespace detail

template <class T>
class ComponentRef {
 public:
  T* get(const Component* owner) const {
    if (!pending_.empty()) {
      ref_ = Ref<T>(dynamic_cast<T*>(detail::ResolveComponentRef(owner, pending_)));
      pending_.clear();
    }
    return ref_.get();
  }
  void set(T* t) {
    ref_ = Ref<T>(t);
    pending_.clear();
  }
  void Field(FieldArchive& a, const char* name, const Component* owner) {
    bool assigned = false;
    detail::ComponentRefField(a, name, owner, get(owner), pending_, assigned);
    if (assigned) ref_.reset();
  }

 private:
  mutable Ref<T> ref_;
  mutable std::string pending_;
};

}  // namespace engine::ui
