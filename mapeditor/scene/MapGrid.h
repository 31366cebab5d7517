#pragma once
// One hex cell of the editor's layers: a scene object tinted by its state, with site and value
// labels, hit by pointer rays and brush volumes.
#include <array>
#include <cstdint>
#include <string>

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

  int row = 0, col = 0;
  int key = 0;  // col + row * 10000
  int areaId = -1;
  MapGridState state = MapGridState::Default;
  engine::Ref<engine::Material> material;
  engine::Ref<engine::ui::Text> site, value;
  MapNode* node = nullptr;

  // Takes the renderer's own material copy and the labels under "Site" and "Value".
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

  const std::string& cellName() const;
  void set_cellName(const std::string& n);
  std::string siteText() const;
  std::string valueText() const;

  bool Equal(const MapGrid* b) const { return b && b->row == row && b->col == col; }
  // A fresh cell with this state value (untinted), site, parent and local pose.
  MapGrid* Clone() const;
};

}  // namespace com::vorkelgame::tools
