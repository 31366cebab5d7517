#pragma once
// Outline and vertical gradient of a text: widens every glyph quad by the outline width, extends its
// texture coordinates to match, stores the glyph's own texture rectangle in the vertex tangent for
// the outline shader, and optionally recolours the glyph with two or three colours.
#include <vector>

#include "engine/math/Color.h"
#include "engine/render/Material.h"
#include "engine/ui/Graphic.h"

namespace engine {
class Material;
class Shader;
}  // namespace engine

namespace Vorkelgame {

enum class GradientType { None = 0, TwoColor = 1, ThreeColor = 2 };
enum class ShadowType { None = 0, Shadow = 1, OutLine = 2 };

class OutlineEx : public engine::ui::BaseMeshEffect {
  ENGINE_TYPE("Vorkelgame.OutlineEx")
 public:
  GradientType gradientType = GradientType::None;
  float control0 = 0.333f;
  float control1 = 0.666f;
  engine::Color top{0, 0, 0, 1};
  engine::Color center{0, 0, 0, 1};
  engine::Color bottom{0, 0, 0, 1};
  ShadowType shadowType = ShadowType::None;
  engine::Color OutlineColor{1, 1, 1, 1};
  int OutlineWidth = 0;

  engine::Material* material() const { return mMaterial.get(); }
  void ModifyMesh(engine::ui::VertexHelper& vh) override;
  // The outline material stays on the text when the component is disabled, so the rebuild does not
  // look at whether it is enabled.
  bool ModifiesWhileDisabled() const override { return true; }
  void _Refresh();
  void Fields(engine::FieldArchive& a) override;

  // Class-wide scratch list (capacity 2048 from the start).
  static std::vector<engine::ui::UIVertex>& VertexList();

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  void ExpandVertex();
  engine::ui::UIVertex _SetNewPosAndUV(engine::ui::UIVertex pVertex, int pOutLineWidth, engine::Vector2 pPosCenter,
                                        engine::Vector2 pTriangleX, engine::Vector2 pTriangleY, engine::Vector2 pUVX,
                                        engine::Vector2 pUVY, engine::Vector4 pUVOrigin);
  void SetTextGradient(engine::ui::VertexHelper& vh, std::vector<engine::ui::UIVertex>& list);
  void SetTextGradient2(engine::ui::VertexHelper& vh, std::vector<engine::ui::UIVertex>& list);
  void SetTextGradient3(engine::ui::VertexHelper& vh, std::vector<engine::ui::UIVertex>& list);
  int width() const { return shadowType == ShadowType::OutLine ? OutlineWidth : 0; }

  engine::Ref<engine::Material> mMaterial;
};

}  // namespace Vorkelgame
