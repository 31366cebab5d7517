#pragma once
// One hex cell of the editor's layers: a scene object tinted by its state, with site and value
// labels, hit by pointer rays and brush volumes.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/TypeRegistry.h"
#include "engine/math/Color32.h"
#include "engine/render/Material.h"
#include "engine/scene/Component.h"
#include "engine/ui/Text.h"

namespace com::vorkelgame::tools {

class MapNode;

enum class MapGridState : int { Default = 0, Road = 1, Node = 2, Object = 3, Edge = 4, Trigger = 5 };

class MapGrid : public engine::Behaviour {
  ENGINE_TYPE("com.vorkelgame.tools.MapGrid")
 public:
  static constexpr const char* kTintProperty = "_TintColor";
  static const std::array<engine::Color32, 6> kStateColors;
  // The shader of cells whose template renderer has no material: tinted through "_TintColor",
  // drawn in the transparent queue so the map shows through.
  static constexpr const char* kCellShader = "Hidden/AdventureMapEditor/GridCell";

  int row = 0, col = 0;
  int key = 0;  // col + row * 10000
  int areaId = -1;
  MapGridState state = MapGridState::Default;
  // The material the cell shows: shared by every cell of the same template material and tint
  // (TintedMaterial), so a cell view holds no material of its own.
  engine::Ref<engine::Material> material;
  // The 3D texts under "Site" and "Value" when the cell has them (copies of the whole template);
  // the layers' cells keep their labels as values instead and the grid's label drawer shows them.
  engine::Ref<engine::ui::Text> site, value;
  MapNode* node = nullptr;

  // Takes the renderer's material and the labels under "Site" and "Value".
  void Awake() override;
  void OnDestroy() override;

  void ChangeState(MapGridState s);
  static engine::Color32 GetColorByState(MapGridState s);
  // The tint without changing the state; nothing when the cell has no material.
  void SetColor(engine::Color32 color);
  void SetColor(std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a) { SetColor(engine::Color32(r, g, b, a)); }
  // The material's tint (transparent black without a material).
  engine::Color32 GetColor() const;
  // Site label "col,row" and the key.
  void SetSite(int row, int col);
  void SetValue(int v);
  void SetMapNode(MapNode* n) { node = n; }
  // Hides the site label and empties the value label (trigger cells and node shapes).
  void QuietLabels();
  bool siteShown() const;

  const std::string& cellName() const;
  void set_cellName(const std::string& n);
  std::string siteText() const;
  std::string valueText() const;

  bool Equal(const MapGrid* b) const { return b && b->row == row && b->col == col; }
  // A fresh cell with this state value (untinted), site, parent and local pose.
  MapGrid* Clone() const;

  // The copy of `source` (null: the cell shader's material) tinted `tint`, shared by every cell
  // asking for the same pair.
  static engine::Material* TintedMaterial(engine::Material* source, engine::Color32 tint);
  // Every live cell view (the label drawer walks them).
  static const std::vector<engine::Ref<MapGrid>>& All();

 private:
  engine::Ref<engine::Material> base_;  // the template's material the tints are made from
  int valueNumber_ = 0;
  bool hasValue_ = false;
  bool siteShown_ = true;
  int index_ = -1;  // in All()
};
}  // namespace com::vorkelgame::tools
