#pragma once
// Map nodes of the hex toolkit: the node record, the scene component carrying one, the node kinds
// (bit flags), the kind-pair conflict matrix and the footprint conflict test.
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/math/Color.h"
#include "engine/math/VectorInt.h"
#include "engine/scene/Component.h"
#include "mapeditor/hexmap/HexLayout.h"

namespace engine {
class GameObject;
}

namespace HexMapEditor {

enum class a_MapNodeType : int { None = 1, Road = 2, Fog = 4, Trigger = 8, Interaction = 16 };
constexpr a_MapNodeType operator|(a_MapNodeType a, a_MapNodeType b) {
  return static_cast<a_MapNodeType>(static_cast<int>(a) | static_cast<int>(b));
}

enum class a_MapNodeConflict : int { None = 0, ConflictByPos = 1, ConflictByNodeGroup = 2, ConflictAll = 3 };

// Editing actions; kept for the tools, read by no operation here.
enum class a_editorType : int { placement = 0, editor = 1, remove = 2 };

class a_IHasDefault {
 public:
  virtual ~a_IHasDefault() = default;
  virtual void SetDefaultValues() = 0;
};

using CubeList = std::vector<engine::Vector3Int>;

// One node: a thing placed on a cell. Both areas hold offsets relative to `pos`.
struct a_MapNode : a_IValid {
  int id = 0;
  engine::Color color;
  engine::Vector3Int pos;
  engine::Vector2Int oddqPos;
  // Before placement the model template (may be empty); after placement the node's own object.
  engine::Ref<engine::GameObject> go;
  float angle = 0.0f;
  float height = 0.0f;
  float scale = 1.0f;
  bool isHidden = false;
  std::string nodeName;
  std::string nodeDetails;
  a_MapNodeType type = a_MapNodeType::None;
  int TypeID = 0;
  int SubID = 0;
  int NodeGroupID = 0;
  std::optional<CubeList> objArea;
  std::optional<CubeList> triggerArea;
  int nodeScale = 0;

  // objArea present and a kind other than exactly None.
  bool IsValid() const override;
  // Adds tapPos - pos to the trigger area (as a set; an absent area starts empty).
  void AppendAddNodes(engine::Vector3Int tapPos);
  // Removes tapPos - pos from the trigger area; nothing when the area is absent.
  void RemoveAddNodes(engine::Vector3Int tapPos);
  // " <id> <name> (<col>_<row>)", built in the shared label builder.
  std::string ToString() const;
};

// The scene component of a placed node.
class MapNode : public engine::Behaviour {
  ENGINE_TYPE("HexMapEditor.MapNode")
 public:
  a_MapNode data;

  void Fields(engine::FieldArchive& a) override;
};

class a_EnumTools {
 public:
  // Row/column k stands for the flag 1 << (k + 1): Road, Fog, Trigger, Interaction.
  static const int ConflictMatrix[4][4];

  static a_MapNodeType Combain(a_MapNodeType t1, a_MapNodeType t2) { return t1 | t2; }
  static a_MapNodeType Remove(a_MapNodeType t1, a_MapNodeType t2) {
    return static_cast<a_MapNodeType>(static_cast<int>(t1) & ~static_cast<int>(t2));
  }
  static bool Contain(a_MapNodeType t1, a_MapNodeType t2) {
    return (static_cast<int>(t1) & static_cast<int>(t2)) == static_cast<int>(t2);
  }
  // The largest matrix entry over the kind pairs the two sets contain.
  static a_MapNodeConflict GetConflictType(a_MapNodeType t1, a_MapNodeType t2);
};

}  // namespace HexMapEditor
