#include "engine/scene/ComponentRef.h"

#include <cstdlib>
#include <vector>

#include "engine/render/AssetRef.h"
#include "engine/scene/FieldArchive.h"
#include "engine/scene/GameObject.h"

namespace engine::detail {
namespace {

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
  return AssetRefs::Write(target);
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
  nlohmann::json j = nlohmann::json::parse(pending, nullptr, false);
  if (!j.is_object()) return nullptr;
  if (!j.contains("path")) return AssetRefs::Read(j);
  if (!owner || !owner->gameObject()) return nullptr;
  const Transform* t = FollowPath(owner->transform(), j.value("path", std::string()));
  if (!t) return nullptr;
  const std::string type = j.value("type", std::string());
  if (type == kGameObjectRefType) return t->gameObject();
  return type.empty() ? const_cast<Transform*>(t) : t->gameObject()->GetComponent(type);
}

Component* ResolveComponentRef(const Component* owner, const std::string& pending) {
  Object* o = ResolveObjectRef(owner, pending);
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
  auto it = a.json().find(name);
  if (it == a.json().end()) return;
  assigned = true;
  pending = it->is_object() ? it->dump() : std::string();
}

bool IsReading(const FieldArchive& a) { return a.reading(); }

bool HasField(const FieldArchive& a, const char* name) { return a.json().contains(name); }

std::string WriteObjectRefJson(const Component* owner, Object* target) {
  nlohmann::json j = RefJson(owner, target);
  return j.is_null() ? std::string() : j.dump();
}

bool ReadObjectRefArray(FieldArchive& a, const char* name, std::vector<std::string>& out) {
  auto it = a.json().find(name);
  if (it == a.json().end() || !it->is_array()) return false;
  out.clear();
  for (const auto& e : *it) out.push_back(e.is_object() ? e.dump() : std::string());
  return true;
}

void WriteObjectRefArray(FieldArchive& a, const char* name, const std::vector<std::string>& texts) {
  nlohmann::json arr = nlohmann::json::array();
  for (const std::string& t : texts) arr.push_back(t.empty() ? nlohmann::json(nullptr) : nlohmann::json::parse(t));
  a(name, arr);
}

}  // namespace engine::detail
