#pragma once
// Draws a sprite: stretched (Simple), nine-sliced by the sprite border (Sliced), repeated (Tiled) or
// partly filled (Filled), in the graphic's colour.
#include "engine/math/Vector4.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutInterfaces.h"

namespace engine {
class Sprite;
}

namespace engine::ui {

class Image : public MaskableGraphic, public ILayoutElement, public ICanvasRaycastFilter {
  ENGINE_TYPE("engine.UI.Image")
 public:
  enum class Type { Simple = 0, Sliced = 1, Tiled = 2, Filled = 3 };
  enum class FillMethod { Horizontal = 0, Vertical = 1, Radial90 = 2, Radial180 = 3, Radial360 = 4 };
  // Fill origins: Horizontal Left 0 / Right 1; Vertical Bottom 0 / Top 1; Radial90 BottomLeft 0,
  // TopLeft 1, TopRight 2, BottomRight 3; Radial180 and Radial360 Bottom 0, Left/Right 1, Top 2, Right/Left 3.

  Sprite* sprite() const;
  void set_sprite(Sprite* s);
  Sprite* overrideSprite() const;
  void set_overrideSprite(Sprite* s);
  Type type() const { return type_; }
  void set_type(Type t);
  bool preserveAspect() const { return preserveAspect_; }
  void set_preserveAspect(bool on);
  bool fillCenter() const { return fillCenter_; }
  void set_fillCenter(bool on);
  FillMethod fillMethod() const { return fillMethod_; }
  void set_fillMethod(FillMethod m);
  float fillAmount() const { return fillAmount_; }
  void set_fillAmount(float v);
  bool fillClockwise() const { return fillClockwise_; }
  void set_fillClockwise(bool on);
  int fillOrigin() const { return fillOrigin_; }
  void set_fillOrigin(int o);
  float pixelsPerUnitMultiplier() const { return ppuMultiplier_; }
  void set_pixelsPerUnitMultiplier(float v);
  float alphaHitTestMinimumThreshold() const { return alphaHitThreshold_; }
  void set_alphaHitTestMinimumThreshold(float v) { alphaHitThreshold_ = v; }
  bool hasBorder() const;
  // Sprite pixels per canvas unit.
  float pixelsPerUnit() const;

  Texture* mainTexture() const override;
  // The sprite's size in canvas units; the anchors close to the lower-left anchor.
  void SetNativeSize() override;

  float minWidth() const override;
  float preferredWidth() const override;
  float flexibleWidth() const override { return -1.0f; }
  float minHeight() const override;
  float preferredHeight() const override;
  float flexibleHeight() const override { return -1.0f; }
  int layoutPriority() const override { return 0; }

  bool IsRaycastLocationValid(Vector2 screenPoint, Camera* eventCamera) override;

  void Fields(FieldArchive& a) override;

 protected:
  void OnPopulateMesh(VertexHelper& vh) override;

 private:
  Sprite* activeSprite() const;
  Vector4 GetDrawingDimensions(bool shouldPreserveAspect) const;
  void GenerateSimple(VertexHelper& vh, bool preserveAspect);
  void GenerateSliced(VertexHelper& vh);
  void GenerateTiled(VertexHelper& vh);
  void GenerateFilled(VertexHelper& vh);

  Ref<Sprite> sprite_;
  Ref<Sprite> overrideSprite_;
  Type type_ = Type::Simple;
  bool preserveAspect_ = false;
  bool fillCenter_ = true;
  FillMethod fillMethod_ = FillMethod::Radial360;
  float fillAmount_ = 1.0f;
  bool fillClockwise_ = true;
  int fillOrigin_ = 0;
  float ppuMultiplier_ = 1.0f;
  float alphaHitThreshold_ = 0.0f;
};

// Draws a texture (any texture, render textures included) with a chosen rectangle of its coordinates.
class RawImage : public MaskableGraphic {
  ENGINE_TYPE("engine.UI.RawImage")
 public:
  Texture* texture() const;
  void set_texture(Texture* t);
  Rect uvRect() const { return uvRect_; }
  void set_uvRect(const Rect& r);
  Texture* mainTexture() const override;
  void SetNativeSize() override;
  void Fields(FieldArchive& a) override;

 protected:
  void OnPopulateMesh(VertexHelper& vh) override;

 private:
  Ref<Texture> texture_;
  Rect uvRect_{0, 0, 1, 1};
};

}  // namespace engine::ui
