/*
 * Turns references between scene objects into JSON and back. Writing prefers a relative path from
 * the owner; without a shared root it falls back to AssetRefs and adds a scene path when both
 * stand in one scene. Reading takes two steps: ObjectRefField and ReadObjectRefArray only keep the
 * JSON text, and ResolveObjectRef follows the path later, when the hierarchy exists. The path
 * writers and FollowPath share one segment syntax, so they must change together.
 */
#include "engine/scene/ComponentRef.h"

#include <cstdlib>
#include <vector>

#include "engine/render/AssetRef.h"
#include "engine/scene/FieldArchive.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

namespace engine::detail {
namespace {

// A name that can stand as a path segment as it is.
bool PlainName(const std::string& name) {
  // A slash would split the segment, "." and ".." would be read as moves, and a leading '#' as an
  // index.
  return name.find('/') == std::string::npos && name != ".." && name != "." && (name.empty() || name[0] != '#');
}

// The segment naming `t` among `siblings` (its name when unique, else "#index").
std::string SegmentAmong(const Transform* t, const std::vector<Transform*>& siblings) {
  int same = 0, index = 0;
  for (size_t i = 0; i < siblings.size(); ++i) {
    if (siblings[i] == t) index = static_cast<int>(i);
    if (siblings[i]->gameObject()->name() == t->gameObject()->name()) ++same;
  }
  // For siblings A, Lamp, Lamp the first gives "A" and the last "#2", since a repeated name would
  // lead FollowPath to the first match. Indexes count from 0, so reordering siblings changes what
  // such a path reaches.
  if (same == 1 && PlainName(t->gameObject()->name())) return t->gameObject()->name();
  return "#" + std::to_string(index);
}

std::string Segment(const Transform* t) {
  const Transform* parent = t->parent();
  // WriteComponentRef drops this name, because passing a root without a match means there is no
  // path; ScenePath names roots itself.
  if (!parent) return t->gameObject()->name();
  return SegmentAmong(t, parent->children());
}

// "/Root/Child" of `t` within its scene ("" when it has none).
std::string ScenePath(const Transform* t) {
  const Scene* scene = t->gameObject()->scene();
  if (!scene) return {};
  std::vector<std::string> parts;
  // Collected from the target upwards, then joined in reverse so the root comes first.
  for (; t->parent(); t = t->parent()) parts.push_back(Segment(t));
  parts.push_back(SegmentAmong(t, scene->RootTransforms()));
  std::string path;
  for (auto it = parts.rbegin(); it != parts.rend(); ++it) path += "/" + *it;
  return path;
}

// The root of `scene` that a segment names.
const Transform* FindRoot(const Scene* scene, const std::string& part) {
  const std::vector<Transform*> roots = scene->RootTransforms();
  if (!part.empty() && part[0] == '#') {
    const int i = std::atoi(part.c_str() + 1);
    return i >= 0 && i < static_cast<int>(roots.size()) ? roots[i] : nullptr;
  }
  for (const Transform* r : roots)
    if (r->gameObject()->name() == part) return r;
  return nullptr;
}

// Walks one segment at a time and gives null once a step finds nothing, including ".." above a
// root. From World/Button, "../#1/Label" goes to World, its second child, then that child's Label.
// Empty segments and "." stay in place, so an empty path returns the start.
const Transform* FollowPath(const Transform* t, const std::string& path) {
  size_t start = 0;
  while (t && start <= path.size()) {
    size_t slash = path.find('/', start);
    std::string part = path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
    if (part == "..") {
      t = t->parent();
    } else if (part == "." || part.empty()) {
    } else if (part[0] == '#') {
      t = t->GetChild(std::atoi(part.c_str() + 1));
    } else {
      const Transform* next = nullptr;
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
  return t;
}

// The JSON form of a reference to `target` (null for none).
nlohmann::json RefJson(const Component* owner, Object* target) {
  if (!target) return nullptr;
  const Component* component = nullptr;
  std::string type;
  if (auto* go = dynamic_cast<GameObject*>(target)) {
    // An object is located through its transform; the type text records that the object itself was
    // meant.
    component = go->transform();
    type = kGameObjectRefType;
  } else if (auto* c = dynamic_cast<Component*>(target)) {
    component = c;
    type = c->TypeName();
  }
  if (component) {
    std::string path = WriteComponentRef(owner, component);
    if (!path.empty()) return {{"path", path}, {"type", type}};
  }
  nlohmann::json j = AssetRefs::Write(target);
  // ResolveObjectRef tries this scene path before the instance id.
  if (component && owner && owner->gameObject() && component->gameObject() && !j.is_null() &&
      owner->gameObject()->scene() && owner->gameObject()->scene() == component->gameObject()->scene()) {
    std::string path = ScenePath(component->transform());
    if (!path.empty()) {
      j["path"] = path;
      j["type"] = type;
    }
  }
  return j;
}

}  // namespace

std::string WriteComponentRef(const Component* owner, const Component* target) {
  if (!owner || !target || !owner->gameObject() || !target->gameObject()) return {};
  const Transform* from = owner->transform();
  const Transform* to = target->transform();
  // Ancestors of `from`, nearest first.
  std::vector<const Transform*> up;
  for (const Transform* t = from; t; t = t->parent()) up.push_back(t);
  std::vector<std::string> down;
  const Transform* common = nullptr;
  // Climbs from the target until it meets an ancestor of the owner. With the owner at World/A/B
  // and the target at World/C/D, down collects D and C, common is World, and the result is
  // "../../C/D".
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
  for (auto it = down.rbegin(); it != down.rend(); ++it) path += (path.empty() ? "" : "/") + *it;
  return path.empty() ? "." : path;
}

Object* ResolveObjectRef(const Component* owner, const std::string& pending) {
  // Exceptions are off, so malformed text yields a non-object and ends as null on the next line.
  nlohmann::json j = nlohmann::json::parse(pending, nullptr, false);
  if (!j.is_object()) return nullptr;
  if (!j.contains("path")) return AssetRefs::Read(j);
  const std::string path = j["path"].is_string() ? j["path"].get<std::string>() : std::string();
  const std::string type = j.value("type", std::string());
  const Transform* t = nullptr;
  if (!path.empty() && path[0] == '/') {
    // A scene path: from the roots of the owner's scene; a live copy's id when it does not lead anywhere.
    if (owner && owner->gameObject() && owner->gameObject()->scene()) {
      const size_t slash = path.find('/', 1);
      // For "/World/#2/Lamp" FindRoot gets "World" and FollowPath the remaining "#2/Lamp".
      t = FindRoot(owner->gameObject()->scene(), path.substr(1, slash == std::string::npos ? std::string::npos : slash - 1));
      if (t && slash != std::string::npos) t = FollowPath(t, path.substr(slash + 1));
    }
    if (!t) return j.contains("instanceID") ? AssetRefs::Read(j) : nullptr;
  } else {
    if (!owner || !owner->gameObject()) return nullptr;
    t = FollowPath(owner->transform(), path);
  }
  if (!t) return nullptr;
  if (type == kGameObjectRefType) return t->gameObject();
  // Without a type the transform stands for the object. The walk itself is const, hence the cast
  // for callers that need a mutable result.
  return type.empty() ? const_cast<Transform*>(t) : t->gameObject()->GetComponent(type);
}

Component* ResolveComponentRef(const Component* owner, const std::string& pending) {
  Object* o = ResolveObjectRef(owner, pending);
  // Callers need a component, so an object is represented by its transform; a target that is
  // neither gives null.
  if (auto* go = dynamic_cast<GameObject*>(o)) return go->transform();
  return dynamic_cast<Component*>(o);
}

void ObjectRefField(FieldArchive& a, const char* name, const Component* owner, Object* current,
                    std::string& pending, bool& assigned) {
  if (!a.reading()) {
    nlohmann::json j = RefJson(owner, current);
    a(name, j);
    return;
  }
  const nlohmann::json* it = a.Find(name);
  if (!it) return;
  // Set even for a JSON null, so the caller drops its old target; a missing field returns earlier
  // and leaves it alone.
  assigned = true;
  pending = it->is_object() ? it->dump() : std::string();
}

bool IsReading(const FieldArchive& a) { return a.reading(); }

bool HasField(const FieldArchive& a, const char* name) { return a.Find(name) != nullptr; }

std::string WriteObjectRefJson(const Component* owner, Object* target) {
  nlohmann::json j = RefJson(owner, target);
  return j.is_null() ? std::string() : j.dump();
}

bool ReadObjectRefArray(FieldArchive& a, const char* name, std::vector<std::string>& out) {
  const nlohmann::json* it = a.Find(name);
  if (!it || !it->is_array()) return false;
  // Cleared only once an array is found, so a false return leaves out as it was.
  out.clear();
  // Entries that are not objects become empty texts, which keeps the later ones at their index.
  for (const auto& e : *it) out.push_back(e.is_object() ? e.dump() : std::string());
  return true;
}

void WriteObjectRefArray(FieldArchive& a, const char* name, const std::vector<std::string>& texts) {
  nlohmann::json arr = nlohmann::json::array();
  // Empty text goes back to null to hold its place. Other texts must be valid JSON, as those from
  // WriteObjectRefJson are, because this parse throws.
  for (const std::string& t : texts) arr.push_back(t.empty() ? nlohmann::json(nullptr) : nlohmann::json::parse(t));
  a(name, arr);
}

}  // namespace engine::detail
