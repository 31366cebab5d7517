#include "engine/scene/Prefab.h"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <utility>

#include "engine/core/Debug.h"
#include "engine/core/TypeRegistry.h"
#include "engine/scene/FieldArchive.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

namespace engine {
namespace {

using json = nlohmann::json;

// Deepest nesting of any value (iterative, so hostile nesting cannot exhaust the stack).
bool DepthWithin(const json& root, int maxDepth) {
  std::vector<std::pair<const json*, int>> stack{{&root, 1}};
  while (!stack.empty()) {
    auto [j, depth] = stack.back();
    stack.pop_back();
    if (depth > maxDepth) return false;
    if (j->is_structured())
      for (const auto& child : *j) stack.emplace_back(&child, depth + 1);
  }
  return true;
}

bool Fail(std::string* error, std::string why) {
  if (error) *error = std::move(why);
  return false;
}

bool ValidVectorMember(const json& t, const char* key, std::string* error) {
  auto it = t.find(key);
  if (it == t.end()) return true;
  if (!it->is_object()) return Fail(error, std::string("\"") + key + "\" is not an object");
  for (const auto& [k, v] : it->items())
    if (!v.is_number()) return Fail(error, std::string("\"") + key + "." + k + "\" is not a number");
  return true;
}

bool ValidateTree(const json& node, int depth, std::string* error) {
  if (depth > PrefabFormat::kMaxDepth) return Fail(error, "objects nested too deeply");
  if (!node.is_object()) return Fail(error, "an object node is not a JSON object");
  auto str = [&](const char* key) {
    auto it = node.find(key);
    return it == node.end() || it->is_string();
  };
  if (!str("name")) return Fail(error, "\"name\" is not a text");
  if (!str("tag")) return Fail(error, "\"tag\" is not a text");
  if (auto it = node.find("active"); it != node.end() && !it->is_boolean())
    return Fail(error, "\"active\" is not true or false");
  if (auto it = node.find("layer"); it != node.end()) {
    if (!it->is_number_integer() || it->get<long long>() < 0 || it->get<long long>() > 31)
      return Fail(error, "\"layer\" is not a layer number 0 to 31");
  }
  if (auto it = node.find("transform"); it != node.end()) {
    if (!it->is_object()) return Fail(error, "\"transform\" is not an object");
    for (const char* key : {"localPosition", "localRotation", "localScale"})
      if (!ValidVectorMember(*it, key, error)) return false;
  }
  if (auto it = node.find("components"); it != node.end()) {
    if (!it->is_array()) return Fail(error, "\"components\" is not an array");
    for (const auto& c : *it) {
      if (!c.is_object()) return Fail(error, "a component is not an object");
      auto type = c.find("type");
      if (type == c.end() || !type->is_string() || type->get<std::string>().empty())
        return Fail(error, "a component has no type name");
      if (auto f = c.find("fields"); f != c.end() && !f->is_object())
        return Fail(error, "the fields of " + type->get<std::string>() + " are not an object");
      if (auto e = c.find("enabled"); e != c.end() && !e->is_boolean())
        return Fail(error, "\"enabled\" of " + type->get<std::string>() + " is not true or false");
    }
  }
  if (auto it = node.find("children"); it != node.end()) {
    if (!it->is_array()) return Fail(error, "\"children\" is not an array");
    for (const auto& child : *it)
      if (!ValidateTree(child, depth + 1, error)) return false;
  }
  return true;
}

bool FormatOk(const json& document, std::string* error) {
  if (!document.is_object()) return Fail(error, "the document is not a JSON object");
  auto it = document.find("format");
  if (it == document.end() || !it->is_number_integer() || it->get<long long>() != PrefabFormat::kFormatVersion)
    return Fail(error, "unsupported format version (expected " + std::to_string(PrefabFormat::kFormatVersion) + ")");
  return true;
}

// Builds one node. The top node of a new tree stays inactive and is queued for activation; every
// other node takes its own active flag at once (it is below an inactive object anyway).
GameObject* Build(const json& node, Transform* parent, Scene* scene, const std::string* nameOverride, bool top,
                  std::vector<std::pair<GameObject*, bool>>& activations) {
  const std::string name = nameOverride ? *nameOverride : node.value("name", std::string("GameObject"));
  const bool active = node.value("active", true);
  GameObject* go = parent ? GameObject::Create(name, parent->gameObject()->scene())
                   : scene ? GameObject::Create(name, scene)
                           : GameObject::Create(name);
  if (top) {
    go->SetActive(false);
    activations.emplace_back(go, active);
  } else {
    go->SetActive(active);
  }
  if (parent) go->transform()->SetParent(parent, false);
  go->set_layer(static_cast<int>(node.value("layer", 0LL)));
  go->set_tag(node.value("tag", std::string("Untagged")));

  if (auto t = node.find("transform"); t != node.end()) {
    Vector3 p = Vector3::zero(), s = Vector3::one();
    Quaternion q = Quaternion::identity();
    if (auto it = t->find("localPosition"); it != t->end()) FieldArchive::Read(*it, p);
    if (auto it = t->find("localRotation"); it != t->end()) FieldArchive::Read(*it, q);
    if (auto it = t->find("localScale"); it != t->end()) {
      // Missing axes of a scale keep 1.
      s = Vector3(it->value("x", 1.0f), it->value("y", 1.0f), it->value("z", 1.0f));
    }
    go->transform()->set_localPosition(p);
    go->transform()->set_localRotation(q);
    go->transform()->set_localScale(s);
  }

  if (auto comps = node.find("components"); comps != node.end()) {
    for (const auto& c : *comps) {
      const std::string type = c.at("type").get<std::string>();
      const TypeRegistry::Info* info = TypeRegistry::Find(type);
      if (!info || !info->factory) {
        Debug::LogWarning("Prefab: component type not registered, left out: " + type + " (on " + name + ")");
        continue;
      }
      try {
        std::unique_ptr<Component> component = info->factory();
        if (!component) continue;
        auto fields = c.find("fields");
        static const json kNoFields = json::object();
        FieldArchive in = FieldArchive::Reader(fields != c.end() ? *fields : kNoFields);
        component->Fields(in);
        // A behaviour disabled in the document is attached disabled: it wakes, but is not enabled.
        if (auto* b = dynamic_cast<Behaviour*>(component.get()); b && !c.value("enabled", true)) b->set_enabled(false);
        go->Attach(std::move(component));
      } catch (const std::exception& e) {
        Debug::LogException(e);
      }
    }
  }

  if (auto children = node.find("children"); children != node.end())
    for (const auto& child : *children) Build(child, go->transform(), nullptr, nullptr, false, activations);
  return go;
}

void Activate(const std::vector<std::pair<GameObject*, bool>>& activations) {
  std::vector<std::pair<Ref<GameObject>, bool>> refs;
  for (auto& [go, active] : activations) refs.emplace_back(go, active);
  for (auto& [ref, active] : refs)
    if (GameObject* go = ref.get()) go->SetActive(active);
}

std::string ReadFile(const std::string& path, bool& ok) {
  std::ifstream in(path, std::ios::binary);
  ok = static_cast<bool>(in);
  if (!ok) return {};
  std::ostringstream ss;
  ss << in.rdbuf();
  ok = !in.bad();
  return ss.str();
}

bool ParseDocument(std::string_view text, json& out, std::string* error) {
  out = json::parse(text.begin(), text.end(), nullptr, false);
  if (out.is_discarded()) return Fail(error, "not a JSON text");
  if (!DepthWithin(out, PrefabFormat::kMaxDepth * 2 + 16)) {
    out = nullptr;
    return Fail(error, "values nested too deeply");
  }
  return true;
}

}  // namespace

// ---- Prefab -----------------------------------------------------------------------------------

GameObject* Prefab::Instantiate(Transform* parent) const {
  if (parent && parent->IsDestroyed()) {
    Debug::LogError("Prefab " + name() + ": the parent was destroyed");
    return nullptr;
  }
  std::vector<std::pair<GameObject*, bool>> activations;
  const std::string cloneName = root_.value("name", std::string("GameObject")) + "(Clone)";
  GameObject* go = Build(root_, parent, nullptr, &cloneName, true, activations);
  Activate(activations);
  return go;
}

Prefab* Prefab::Parse(std::string_view text, const std::string& name) {
  json doc;
  std::string error;
  const json* root = nullptr;
  if (ParseDocument(text, doc, &error)) root = PrefabFormat::PrefabRoot(doc, &error);
  if (!root) {
    Debug::LogError("Prefab " + name + ": " + error);
    return nullptr;
  }
  Prefab* p = ObjectStore::New<Prefab>(std::move(doc["root"]));
  p->set_name(name);
  return p;
}

Prefab* Prefab::LoadFromFile(const std::string& path) {
  bool ok = false;
  std::string text = ReadFile(path, ok);
  if (!ok) {
    Debug::LogError("Prefab file cannot be read: " + path);
    return nullptr;
  }
  std::filesystem::path p(path);
  std::string name = p.filename().string();
  if (auto dot = name.find('.'); dot != std::string::npos && dot > 0) name.resize(dot);
  return Parse(text, name);
}

// ---- PrefabFormat -----------------------------------------------------------------------------

json PrefabFormat::WriteNode(const GameObject* go) {
  json node = json::object();
  node["name"] = go->name();
  node["active"] = go->activeSelf();
  node["layer"] = go->layer();
  node["tag"] = go->tag();
  const Transform* t = go->transform();
  node["transform"] = {{"localPosition", FieldArchive::Write(t->localPosition())},
                       {"localRotation", FieldArchive::Write(t->localRotation())},
                       {"localScale", FieldArchive::Write(t->localScale())}};
  json comps = json::array();
  for (const auto& c : go->components()) {
    // A plain Transform is written as "transform"; a derived one (a RectTransform) also as a component.
    if ((c.get() == t && std::string_view(c->TypeName()) == "engine.Transform") || c->IsDestroyed()) continue;
    FieldArchive out = FieldArchive::Writer();
    c->Fields(out);
    json entry = {{"type", c->TypeName()}, {"fields", out.json()}};
    if (auto* b = dynamic_cast<const Behaviour*>(c.get()); b && !b->enabled()) entry["enabled"] = false;
    comps.push_back(std::move(entry));
  }
  node["components"] = std::move(comps);
  json children = json::array();
  for (const Transform* child : t->children())
    if (!child->IsDestroyed() && !IsUnsaved(child->gameObject())) children.push_back(WriteNode(child->gameObject()));
  node["children"] = std::move(children);
  return node;
}

json PrefabFormat::WritePrefab(const GameObject* go) {
  return {{"format", kFormatVersion}, {"root", WriteNode(go)}};
}

json PrefabFormat::WriteScene(const Scene* scene) {
  json roots = json::array();
  for (const GameObject* go : scene->GetRootGameObjects()) roots.push_back(WriteNode(go));
  return {{"format", kFormatVersion}, {"roots", std::move(roots)}};
}

bool PrefabFormat::Save(const json& document, const std::string& path) {
  namespace fs = std::filesystem;
  const fs::path target(path);
  const fs::path temp = target.string() + ".tmp";
  std::error_code ec;
  if (target.has_parent_path()) fs::create_directories(target.parent_path(), ec);
  {
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    out << document.dump(2);
    out.flush();
    if (!out) {
      Debug::LogError("Prefab file cannot be written: " + temp.string());
      fs::remove(temp, ec);
      return false;
    }
  }
  fs::rename(temp, target, ec);
  if (ec) {
    Debug::LogError("Prefab file cannot be moved into place: " + path + " (" + ec.message() + ")");
    fs::remove(temp, ec);
    return false;
  }
  return true;
}

bool PrefabFormat::ValidateNode(const json& node, std::string* error) {
  if (!DepthWithin(node, kMaxDepth * 2 + 16)) return Fail(error, "values nested too deeply");
  return ValidateTree(node, 1, error);
}

const json* PrefabFormat::PrefabRoot(const json& document, std::string* error) {
  if (!FormatOk(document, error)) return nullptr;
  auto it = document.find("root");
  if (it == document.end()) {
    Fail(error, "the document has no \"root\" object");
    return nullptr;
  }
  if (!ValidateNode(*it, error)) return nullptr;
  return &*it;
}

GameObject* PrefabFormat::Instantiate(const json& node, Transform* parent, Scene* scene) {
  std::string error;
  if (!ValidateNode(node, &error)) {
    Debug::LogError("Prefab: " + error);
    return nullptr;
  }
  if (parent && parent->IsDestroyed()) {
    Debug::LogError("Prefab: the parent was destroyed");
    return nullptr;
  }
  std::vector<std::pair<GameObject*, bool>> activations;
  GameObject* go = Build(node, parent, scene, nullptr, true, activations);
  Activate(activations);
  return go;
}

bool PrefabFormat::ReadScene(const json& document, Scene* scene) {
  std::string error;
  bool ok = FormatOk(document, &error);
  const json* roots = nullptr;
  if (ok) {
    auto it = document.find("roots");
    if (it == document.end() || !it->is_array()) ok = Fail(&error, "the document has no \"roots\" array");
    else roots = &*it;
  }
  if (ok && !DepthWithin(*roots, kMaxDepth * 2 + 16)) ok = Fail(&error, "values nested too deeply");
  if (ok)
    for (const auto& node : *roots)
      if (!(ok = ValidateTree(node, 1, &error))) break;
  if (ok && (!scene || !scene->isLoaded())) ok = Fail(&error, "the scene is not loaded");
  if (!ok) {
    Debug::LogError("Scene " + (scene ? scene->name() : std::string()) + ": " + error);
    return false;
  }
  std::vector<std::pair<GameObject*, bool>> activations;
  for (const auto& node : *roots) {
    Build(node, nullptr, scene, nullptr, true, activations);
  }
  Activate(activations);
  return true;
}

bool PrefabFormat::ReadSceneText(std::string_view text, Scene* scene) {
  json doc;
  std::string error;
  if (!ParseDocument(text, doc, &error)) {
    Debug::LogError("Scene " + (scene ? scene->name() : std::string()) + ": " + error);
    return false;
  }
  return ReadScene(doc, scene);
}

}  // namespace engine
