/*
 * Turns JSON object trees into live objects and back. Text is parsed without exceptions, checked
 * for depth and shape, read into a plan by PrefabBuilder::Plan, and made into objects by
 * PrefabBuilder::Build, with the tops switched on last. Plan and Build rely on the checks having
 * passed: they read members without testing types again. A Prefab keeps its plan between
 * instances, while PrefabFormat makes a plan for one use and drops it. Writing goes the other way,
 * from WriteNode to a document that Save puts on disk.
 */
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
  // The top value counts as depth 1 and plain values count too, so [[5]] has depth 3.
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

// Always returns false, so a check can record its reason and return in one statement. A null
// `error` drops the reason.
bool Fail(std::string* error, std::string why) {
  if (error) *error = std::move(why);
  return false;
}

// An absent member passes, because Plan then keeps the default. Members of any name must be
// numbers, not just the axes, so a stray text beside x, y and z is refused as well.
bool ValidVectorMember(const json& t, const char* key, std::string* error) {
  auto it = t.find(key);
  if (it == t.end()) return true;
  if (!it->is_object()) return Fail(error, std::string("\"") + key + "\" is not an object");
  for (const auto& [k, v] : it->items())
    if (!v.is_number()) return Fail(error, std::string("\"") + key + "." + k + "\" is not a number");
  return true;
}

// Recursive, with the top node at depth 1: a node at depth 256 passes and its child at 257 is
// refused before anything in it is read. Absent members pass, since Plan has a default for each of
// them; a component's type name is the exception. Unknown members are ignored.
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
    // The integer test comes first, so 3.0 is refused even though its value is in range. Plan
    // narrows the number to int, which the range 0 to 31 makes lossless.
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
      // The order matters: get<std::string>() throws on a value that is not a text, so the type is
      // tested before it is read. The messages below can then quote the name.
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

// The version must be an integer equal to kFormatVersion: 1 passes, while 1.0, "1" and a missing
// member are refused. There is no conversion from other versions.
bool FormatOk(const json& document, std::string* error) {
  if (!document.is_object()) return Fail(error, "the document is not a JSON object");
  auto it = document.find("format");
  if (it == document.end() || !it->is_number_integer() || it->get<long long>() != PrefabFormat::kFormatVersion)
    return Fail(error, "unsupported format version (expected " + std::to_string(PrefabFormat::kFormatVersion) + ")");
  return true;
}

}  // namespace

// ---- plans ------------------------------------------------------------------------------------

namespace detail {

// What a node of a document makes, read once from the document (which outlives the plan).
struct PrefabNodePlan {
  // One component of a node. Its `fields` pointer leads into the document or to a shared empty
  // object, so the document must be neither changed nor freed while the plan is in use.
  struct ComponentPlan {
    std::string type;
    const json* fields = nullptr;  // the component's "fields" object, or an empty one
    bool disabled = false;         // "enabled": false
    // The registry's answer for `type`, valid while the registry's version is `registryVersion`.
    const TypeRegistry::Info* info = nullptr;
    uint64_t registryVersion = 0;
    // Lives in the plan and is handed to the reader each time this component is built, so it
    // carries over from one instance to the next.
    FieldSlots slots;
  };
  std::string name;
  std::string tag;
  int layer = 0;
  bool active = true;
  // False when the node has no "transform"; Build then leaves the new object's transform as it was
  // created.
  bool hasTransform = false;
  Vector3 position = Vector3::zero(), scale = Vector3::one();
  Quaternion rotation = Quaternion::identity();
  std::vector<ComponentPlan> components;
  std::vector<PrefabNodePlan> children;
};

// What a Prefab keeps between instances. The clone name is joined once here instead of for every
// instance.
struct PrefabPlan {
  PrefabNodePlan root;
  std::string cloneName;
};

// A named struct rather than free functions because GameObject makes it a friend, which is what
// lets Build call the private CreateBuilt.
struct PrefabBuilder {
  using Activations = std::vector<std::pair<GameObject*, bool>>;
  // Components an instance's owner commonly adds after it is built (a collider, a behaviour).
  static constexpr size_t kRoomAfter = 2;

  // Expects a node that passed ValidateTree: value(), at() and get() throw on a wrong type or a
  // missing key. Defaults for absent members are set here, so {} gives an active object
  // "GameObject" on layer 0 with the tag "Untagged".
  static void Plan(const json& node, PrefabNodePlan& out) {
    out.name = node.value("name", std::string("GameObject"));
    out.active = node.value("active", true);
    out.layer = static_cast<int>(node.value("layer", 0LL));
    out.tag = node.value("tag", std::string("Untagged"));
    if (auto t = node.find("transform"); t != node.end()) {
      out.hasTransform = true;
      if (auto it = t->find("localPosition"); it != t->end()) FieldArchive::Read(*it, out.position);
      if (auto it = t->find("localRotation"); it != t->end()) FieldArchive::Read(*it, out.rotation);
      if (auto it = t->find("localScale"); it != t->end()) {
        // Missing axes of a scale keep 1.
        out.scale = Vector3(it->value("x", 1.0f), it->value("y", 1.0f), it->value("z", 1.0f));
      }
    }
    // Static so that pointers to it stay valid in plans that outlive this call.
    static const json kNoFields = json::object();
    if (auto comps = node.find("components"); comps != node.end()) {
      out.components.reserve(comps->size());
      for (const auto& c : *comps) {
        PrefabNodePlan::ComponentPlan& p = out.components.emplace_back();
        p.type = c.at("type").get<std::string>();
        auto fields = c.find("fields");
        p.fields = fields != c.end() ? &*fields : &kNoFields;
        // "enabled" is written only when false, so its absence has to mean enabled.
        p.disabled = !c.value("enabled", true);
      }
    }
    if (auto children = node.find("children"); children != node.end()) {
      // Sized up front, so each child is filled in place and no finished subtree is moved.
      out.children.resize(children->size());
      size_t i = 0;
      for (const auto& child : *children) Plan(child, out.children[i++]);
    }
  }

  // Builds one node. The top node of a new tree stays inactive and is queued for activation (when
  // `activations` is given; else the caller activates it); every other node takes its own active
  // flag at once (it is below an inactive object anyway).
  static GameObject* Build(PrefabNodePlan& node, Transform* parent, Scene* scene, const std::string* nameOverride,
                           bool top, Activations* activations) {
    // Only the top node can get another name; the recursion below passes null for the children.
    const std::string& name = nameOverride ? *nameOverride : node.name;
    // Reached only without a parent and a scene. With a parent, the parent's scene is used and
    // `scene` is ignored.
    if (!parent && !scene) {
      scene = SceneManager::GetActiveScene();
      if (!scene) scene = SceneManager::CreateScene("Untitled");
    }
    GameObject* go = GameObject::CreateBuilt(name, parent ? parent->gameObject()->scene() : scene,
                                             top ? false : node.active, node.components.size() + kRoomAfter);
    // The document's own flag goes into the queue, because the object itself was just created
    // inactive.
    if (top && activations) activations->emplace_back(go, node.active);
    // False keeps the local pose instead of the world pose. The pose from the document is set
    // afterwards and is therefore relative to the parent.
    if (parent) go->transform()->SetParent(parent, false);
    go->set_layer(node.layer);
    go->set_tag(node.tag);

    if (node.hasTransform) {
      go->transform()->set_localPosition(node.position);
      go->transform()->set_localRotation(node.rotation);
      go->transform()->set_localScale(node.scale);
    }

    for (PrefabNodePlan::ComponentPlan& c : node.components) {
      const uint64_t version = TypeRegistry::version();
      // The registry is asked again only after its version has moved, so repeated instances skip
      // the lookup by name. A type that was unknown for one instance can be found for a later one,
      // once a registration changes the version.
      if (c.registryVersion != version) {
        c.info = TypeRegistry::Find(c.type);
        c.registryVersion = version;
      }
      const TypeRegistry::Info* info = c.info;
      if (!info || !info->factory) {
        Debug::LogWarning("Prefab: component type not registered, left out: " + c.type + " (on " + name + ")");
        continue;
      }
      // A factory or a field reader that throws costs only this component: the exception is logged
      // and the loop goes on with the next one. Until Attach takes it, the unique_ptr frees the
      // half-read component.
      try {
        std::unique_ptr<Component> component = info->factory();
        if (!component) continue;
        FieldArchive in = FieldArchive::Reader(*c.fields, &c.slots);
        // Fields are read before Attach, so the component already has its values when it joins the
        // object.
        component->Fields(in);
        // A behaviour disabled in the document is attached disabled: it wakes, but is not enabled.
        if (c.disabled)
          if (auto* b = dynamic_cast<Behaviour*>(component.get())) b->set_enabled(false);
        go->Attach(std::move(component));
      } catch (const std::exception& e) {
        Debug::LogException(e);
      }
    }

    // Children follow after this node's own components, in document order. They need no scene,
    // since each takes its parent's, and with `top` false they add nothing to the queue.
    for (PrefabNodePlan& child : node.children) Build(child, go->transform(), nullptr, nullptr, false, activations);
    return go;
  }
};

}  // namespace detail

namespace {

using detail::PrefabBuilder;

// Takes a reference to every object before switching on the first one. Activation runs component
// code, which may destroy an object further down the list; its reference then gives null and it is
// skipped.
void Activate(const std::vector<std::pair<GameObject*, bool>>& activations) {
  std::vector<std::pair<Ref<GameObject>, bool>> refs;
  refs.reserve(activations.size());
  for (auto& [go, active] : activations) refs.emplace_back(go, active);
  for (auto& [ref, active] : refs)
    if (GameObject* go = ref.get()) go->SetActive(active);
}

// `ok` tells a failed read from an empty file: an empty file gives "" with `ok` true, and is
// turned down later as not being JSON.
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
  // The last argument turns exceptions off, so malformed text gives a discarded value, tested on
  // the next line.
  out = json::parse(text.begin(), text.end(), nullptr, false);
  if (out.is_discarded()) return Fail(error, "not a JSON text");
  // Each object level takes two JSON levels, its "children" array and the node inside it. In a
  // prefab document the node at depth 256 sits at JSON level 512, and the 16 extra levels leave
  // room for its components and their field values.
  if (!DepthWithin(out, PrefabFormat::kMaxDepth * 2 + 16)) {
    out = nullptr;
    return Fail(error, "values nested too deeply");
  }
  return true;
}

}  // namespace

// ---- Prefab -----------------------------------------------------------------------------------

Prefab::Prefab(nlohmann::json root) : root_(std::move(root)) {}
Prefab::~Prefab() = default;

GameObject* Prefab::Instantiate(Transform* parent) const {
  if (parent && parent->IsDestroyed()) {
    Debug::LogError("Prefab " + name() + ": the parent was destroyed");
    return nullptr;
  }
  // Made on the first call and kept, which relies on `root_` not changing afterwards: the plan
  // points into it. `plan_` is set only once the plan is complete, so an exception on the way
  // leaves it null and the next call starts over.
  if (!plan_) {
    auto plan = std::make_unique<detail::PrefabPlan>();
    PrefabBuilder::Plan(root_, plan->root);
    plan->cloneName = plan->root.name + "(Clone)";
    plan_ = std::move(plan);
  }
  GameObject* go = PrefabBuilder::Build(plan_->root, parent, nullptr, &plan_->cloneName, true, nullptr);
  // One tree: its top is the one object to activate.
  if (Ref<GameObject> ref(go); GameObject* top = ref.get()) top->SetActive(plan_->root.active);
  return go;
}

Prefab* Prefab::Parse(std::string_view text, const std::string& name) {
  json doc;
  std::string error;
  const json* root = nullptr;
  // `root` serves only as a sign of success; the node itself is moved out of `doc` below, which
  // avoids copying the tree.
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
  // Cuts at the first dot, not the last: "crate.prefab.json" becomes "crate". A name that starts
  // with a dot is kept whole.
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
  // Destroyed and unsaved children are left out together with everything below them.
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
  // The result is not looked at here: if the folder could not be made, opening the file fails and
  // is reported below.
  if (target.has_parent_path()) fs::create_directories(target.parent_path(), ec);
  {
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    out << document.dump(2);
    // Pushes buffered data out so that a write error shows in the stream state tested next.
    out.flush();
    if (!out) {
      Debug::LogError("Prefab file cannot be written: " + temp.string());
      fs::remove(temp, ec);
      return false;
    }
  }
  // The stream was closed at the end of the block above, as some platforms refuse to rename an
  // open file. Until this step an existing target is untouched, so a failed write leaves the old
  // document in place.
  fs::rename(temp, target, ec);
  if (ec) {
    // The message is built before the remove below, which overwrites `ec`.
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
  // Points into `document`, so it is valid only while the document lives unchanged.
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
  detail::PrefabNodePlan plan;
  PrefabBuilder::Plan(node, plan);
  PrefabBuilder::Activations activations;
  GameObject* go = PrefabBuilder::Build(plan, parent, scene, nullptr, true, &activations);
  // Runs after Build has returned, so component code started here finds the whole tree in place.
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
  // Checks all roots before the first one is built; the first bad node ends the loop and leaves
  // its reason in `error`.
  if (ok)
    for (const auto& node : *roots)
      if (!(ok = ValidateTree(node, 1, &error))) break;
  if (ok && (!scene || !scene->isLoaded())) ok = Fail(&error, "the scene is not loaded");
  if (!ok) {
    Debug::LogError("Scene " + (scene ? scene->name() : std::string()) + ": " + error);
    return false;
  }
  // One queue for the whole scene: activation waits until the last root is built, so a component
  // waking in the first root can already find objects of the others. Each plan can go at the end
  // of its turn, because the queue holds only objects and flags.
  PrefabBuilder::Activations activations;
  for (const auto& node : *roots) {
    detail::PrefabNodePlan plan;
    PrefabBuilder::Plan(node, plan);
    PrefabBuilder::Build(plan, nullptr, scene, nullptr, true, &activations);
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
