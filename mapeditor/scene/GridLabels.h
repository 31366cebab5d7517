#pragma once
// The cell views' site and value labels, drawn for every camera that sees the cells: each label
// lies flat on its cell (site above the centre, value below), in one look shared by all cells.
namespace com::vorkelgame::tools {

class GridLabels {
 public:
  // Registers the drawer once per run of the engine.
  static void Ensure();
  // Glyph height in world units and the labels' offset from the cell centre along z.
  static constexpr float kHeight = 0.2f;
  static constexpr float kOffset = 0.13f;
};

}  // namespace com::vorkelgame::tools
