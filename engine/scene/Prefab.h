#pragma once
// Prefabs and scenes as JSON object trees (docs/prefab-format.md). One reader and one writer serve
// packaged resources, content bundles and the packing tool.
//
// Reading validates the whole document before it makes anything, so a malformed tree creates no
// object. A new hierarchy is built inactive and activated once complete: Awake and OnEnable run
// after every object and component of the tree exists, in hierarchy order.
#include <nlohmann/json.hpp>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Object.h"

namespace engine {

class GameObject;
class Scene;
class Transform;
namespace detail {
struct PrefabPlan;
}

// A prefab asset: the object tree of its document, instantiated on demand. The tree is read into
// a plan once (names, flags, poses, resolved component types, each component's fields), and every
// instance is built from the plan.
class Prefab : public Object {
 public:
  // `root` must be a node that ValidateNode accepts (Parse and LoadFromFile check it).
  explicit Prefab(nlohmann::json root);
  ~Prefab() override;
  const char* TypeName() const override { return "engine.Prefab"; }
  static const char* StaticTypeName() { return "engine.Prefab"; }

  const nlohmann::json& root() const { return root_; }

  // A new instance named after the root node plus "(Clone)", under `parent` (keeping its local pose),
  // else a root of the active scene.
  GameObject* Instantiate(Transform* parent = nullptr) const;

  // A prefab document's text; null (logged) when it is malformed. The asset takes `name`.
  static Prefab* Parse(std::string_view text, const std::string& name);
  static Prefab* LoadFromFile(const std::string& path);

 private:
  nlohmann::json root_;
  mutable std::unique_ptr<detail::PrefabPlan> plan_;  // made by the first Instantiate
};

class PrefabFormat {
 public:
  static constexpr int kFormatVersion = 1;
  // Nodes nested deeper than this are refused.
  static constexpr int kMaxDepth = 256;

  // The node of an object and its descendants. Components are written by registered type name with
  // their declared fields; the Transform is written as the node's local pose.
  static nlohmann::json WriteNode(const GameObject* go);
  // {"format": 1, "root": node}
  static nlohmann::json WritePrefab(const GameObject* go);
  // {"format": 1, "roots": [node, ...]}: every root of the scene in order.
  static nlohmann::json WriteScene(const Scene* scene);
  // Writes a document through a temporary file in the same folder; false (logged) on failure.
  static bool Save(const nlohmann::json& document, const std::string& path);

  // Checks a node tree; false with the reason in `error`.
  static bool ValidateNode(const nlohmann::json& node, std::string* error);
  // The root node of a prefab document, or null with the reason.
  static const nlohmann::json* PrefabRoot(const nlohmann::json& document, std::string* error);

  // Builds a node tree under `parent` (or as a root of `scene` when there is no parent; the active
  // scene when both are null). Null (logged) when the node is invalid.
  static GameObject* Instantiate(const nlohmann::json& node, Transform* parent, Scene* scene);
  // Builds every root of a scene document into `scene`; false (logged) when the document is invalid,
  // in which case nothing is made.
  static bool ReadScene(const nlohmann::json& document, Scene* scene);
  static bool ReadSceneText(std::string_view text, Scene* scene);
};

}  // namespace engine
