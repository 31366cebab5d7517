#include "scripting/LuaObjFeild.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/ComponentRef.h"

namespace Vorkelgame {

engine::GameObject* LuaObjFeild::gameObject() const {
  engine::Object* o = obj.get();
  if (auto* go = dynamic_cast<engine::GameObject*>(o)) return go;
  if (auto* c = dynamic_cast<engine::Component*>(o)) return c->gameObject();
  return nullptr;
}

nlohmann::json LuaObjFeild::Write(const engine::Component* owner) const {
  nlohmann::json j = {{"name", name}, {"obj", nullptr}};
  engine::Object* o = obj.get();
  if (!o) {
    if (!pending.is_null()) j["obj"] = pending;  // not resolved yet: kept as read
    return j;
  }
  const engine::Component* target = nullptr;
  std::string type;
  if (auto* go = dynamic_cast<engine::GameObject*>(o)) {
    target = go->transform();
    type = engine::detail::kGameObjectRefType;
  } else if (auto* c = dynamic_cast<engine::Component*>(o)) {
    target = c;
    type = c->TypeName();
  }
  if (!target) return j;
  const std::string path = engine::detail::WriteComponentRef(owner, target);
  if (!path.empty()) j["obj"] = {{"path", path}, {"type", type}};
  return j;
}

void LuaObjFeild::Read(const nlohmann::json& j) {
  if (!j.is_object()) return;
  if (auto n = j.find("name"); n != j.end() && n->is_string()) name = n->get<std::string>();
  obj.reset();
  pending = nullptr;
  if (auto o = j.find("obj"); o != j.end() && o->is_object()) pending = *o;
}

void LuaObjFeild::Resolve(const engine::Component* owner) {
  if (pending.is_null()) return;
  nlohmann::json where = {{"path", pending.value("path", std::string())}, {"type", pending.value("type", std::string())}};
  pending = nullptr;
  if (where["type"].get<std::string>().empty()) return;
  obj = engine::Ref<engine::Object>(engine::detail::ResolveObjectRef(owner, where.dump()));
}

}  // namespace Vorkelgame
