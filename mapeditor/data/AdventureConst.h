#pragma once
// The editor's flat-topped hex geometry shared by the map file and the editor's layers.
namespace com::vorkelgame::tools {

struct AdventureConst {
  static constexpr float GridRadius = 0.42f;
  static constexpr float Factor = 1.7320508f;
  static constexpr float GapX = GridRadius * 1.5f;       // between neighbouring columns along x
  static constexpr float GapZ = GridRadius * Factor;     // between neighbouring rows along z
  static constexpr float HalfGapZ = GapZ * 0.5f;         // shift of odd columns
  static constexpr float GridSize = 0.7f;
  static constexpr int NodeRotateGap = 10;

  // Grid of a scene: ceil(size / gap) in 32-bit floats, raised to the next odd number.
  static int GridRows(int height);
  static int GridCols(int width);
};

}  // namespace com::vorkelgame::tools
