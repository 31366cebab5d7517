/*
 * Converts component references to relative paths and back. Writing climbs from the owner to the
 * nearest shared ancestor and then descends to the target; without a shared ancestor the reference
 * goes through AssetRefs instead. Reading only stores the JSON text, which the ComponentRef
 * template resolves on its next get, when the hierarchy can be walked. Segment and
 * ResolveComponentRef have to agree on the segment syntax.
 */
#include "engine/ui/ComponentRef.h"

#include <vector>

#include "engine/core/Debug.h"
#include "engine/render/AssetRef.h"
#include "engine/scene/FieldArchive.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Event.h"

namespace engine::ui {

void LogListenerException(const std::exception& e) { Debug::LogException(e); }

namespace detail {
namespace {

// Falls back to "#" and the sibling index when siblings share the name, or when the name contains
// a slash, starts with "#" or is "." or "..". A child at sibling index 2 then gives "#2".
std::string Segment(const Transform* t) {
  const Transform* parent = t->parent();
  if (!parent) return t->gameObject()->name();
  int same = 0;
  for (const Transform* c : parent->children())
    if (c->gameObject()->name() == t->gameObject()->name()) ++same;
  if (same == 1 && t->gameObject()->name().find('/') == std::string::npos && t->gameObject()->name() != ".." &&
      t->gameObject()->name() != "." && (t->gameObject()->name().empty() || t->gameObject()->name()[0] != '#'))
    return t->gameObject()->name();
  return "#" + std::to_string(t->GetSiblingIndex());
}

}  // namespace

std::string WriteComponentRef(const Component* owner, const Component* target) {
  if (!owner || !target || !owner->gameObject() || !target->gameObject()) return {};
  const Transform* from = owner->transform();
  const Transform* to = target->transform();
  // Ancestors of `from`, nearest first.
  std::vector<const Transform*> up;
  // The list starts with the owner's own transform, so a target on the same object or below it
  // needs no "..".
  for (const Transform* t = from; t; t = t->parent()) up.push_back(t);
  std::vector<std::string> down;
  const Transform* common = nullptr;
  // Climbing from the target, the first transform also found in `up` is the nearest common
  // ancestor, which keeps the path shortest.
  for (const Transform* t = to; t; t = t->parent()) {
    for (const Transform* a : up)
      if (a == t) {
        common = t;
        break;
      }
    if (common) break;
    down.push_back(Segment(t));
  }
  if (!common) return {};
  std::string path;
  for (const Transform* t = from; t != common; t = t->parent()) path += path.empty() ? ".." : "/..";
  // The segments were collected from the target upwards, so they are joined in reverse. From
  // Panel/Button to Panel/Content/Label, `down` holds Label, Content and the path becomes
  // "../Content/Label".
  for (auto it = down.rbegin(); it != down.rend(); ++it) path += (path.empty() ? "" : "/") + *it;
  return path.empty() ? "." : path;
}

Component* ResolveComponentRef(const Component* owner, const std::string& pending) {
  nlohmann::json j = nlohmann::json::parse(pending, nullptr, false);
  // Parsing runs with exceptions off; malformed text gives a discarded value, which is not an
  // object and ends here too.
  if (!j.is_object()) return nullptr;
  if (auto id = j.find("instanceID"); id != j.end()) return dynamic_cast<Component*>(AssetRefs::Read(j));
  if (!owner || !owner->gameObject()) return nullptr;
  const std::string path = j.value("path", std::string());
  const std::string type = j.value("type", std::string());
  const Transform* t = owner->transform();
  size_t start = 0;
  // A ".." above the root or a name no child has makes `t` null, which ends the walk and yields no
  // component.
  while (t && start <= path.size()) {
    size_t slash = path.find('/', start);
    std::string part = path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
    if (part == "..") {
      t = t->parent();
    } else if (part == "." || part.empty()) {
    } else if (part[0] == '#') {
      int index = std::atoi(part.c_str() + 1);
      t = t->GetChild(index);
    } else {
      const Transform* next = nullptr;
      // The first child with the name wins, so renaming or adding siblings after writing can
      // change the result.
      for (const Transform* c : t->children())
        if (c->gameObject()->name() == part) {
          next = c;
          break;
        }
      t = next;
    }
    if (slash == std::string::npos) break;
    start = slash + 1;
  }
  if (!t) return nullptr;
  return type.empty() ? const_cast<Transform*>(t) : t->gameObject()->GetComponent(type);
}

void ComponentRefField(FieldArchive& a, const char* name, const Component* owner, Component* current,
                       std::string& pending, bool& assigned) {
  if (!a.reading()) {
    nlohmann::json j = nullptr;
    if (current) {
      std::string path = WriteComponentRef(owner, current);
      if (!path.empty()) j = {{"path", path}, {"type", current->TypeName()}};
      else j = AssetRefs::Write(current);
    }
    a(name, j);
    return;
  }
  auto it = a.json().find(name);
  if (it == a.json().end()) return;
  // A field that is present, even as null, replaces the old reference, because ComponentRef::Field
  // resets it when this is set. An absent field leaves the reference as it was.
  assigned = true;
  pending = it->is_object() ? it->dump() : std::string();
}

}  // namespace detail
}  // namespace engine::ui
