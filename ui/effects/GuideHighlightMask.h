#pragma once
// The tutorial overlay: covers at least its canvas in the graphic colour except for a hole around a
// target widget (circular with a soft edge, or rectangular with a framed edge). Hits on the target
// fall through to it; the mask takes every other point.
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/render/Sprite.h"
#include "engine/scene/ComponentRef.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace engine {
class Sprite;
}

namespace engine::ui {

class GuideHighlightMask : public MaskableGraphic, public ICanvasRaycastFilter {
  ENGINE_TYPE("engine.UI.GuideHighlightMask")
 public:
  Ref<Sprite> image;
  ComponentRef<RectTransform> arrow;
  Vector2 center{0, 0};
  Vector2 size{100, 100};
  Color maskColor = Color::white();
  int segements = 4;
  Vector2 resolution;
  Vector2 topLeft, topRight, bottomLeft, bottomRight;
  Vector3 scale{1, 1, 1};
  int number = 4;
  int angleIndex = 0;
  int lightType = 1;
  Vector2 lightSize{0, 0};
  float curRadius = 0;

  void SetArrow(GameObject* target);
  void DoUpdate();
  // The target's centre in the UI root's space.
  Vector2 GetPos() const;
  bool IsRaycastLocationValid(Vector2 screenPoint, Camera* eventCamera) override;
  // The designer's fields: image, arrow, maskColor, lightType and lightSize.
  void Fields(FieldArchive& a) override;

 protected:
  void Start() override;
  void Update() override { DoUpdate(); }
  void OnPopulateMesh(VertexHelper& vh) override;

 private:
  Vector2 TargetSize() const;
  void SetFrame();
  void drawMesh(VertexHelper& vh, int start);
};

}  // namespace engine::ui
