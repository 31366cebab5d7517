#pragma once
// A mesh modifier beside a text: recolours every glyph quad (top-left, top-right, bottom-right,
// bottom-left) with a vertical three-colour gradient by cutting it into three stacked bands at two
// fractions of its height. Every rebuild triples the vertex count; leftover vertices are dropped.
#include <vector>

#include "engine/math/Color.h"
#include "engine/ui/Graphic.h"

namespace Vorkelgame {

class TextGradient : public engine::ui::BaseMeshEffect {
  ENGINE_TYPE("TextGradient")
 public:
  float control0 = 0.333f;
  float control1 = 0.666f;
  engine::Color top{0, 0, 0, 1};
  engine::Color center{0, 0, 0, 1};
  engine::Color bottom{0, 0, 0, 1};

  void ModifyMesh(engine::ui::VertexHelper& vh) override;
  void Fields(engine::FieldArchive& a) override;

 private:
  // Scratch shared by every instance.
  static engine::ui::UIVertex q1[4];
  static std::vector<engine::ui::UIVertex>& list();
};

}  // namespace Vorkelgame
