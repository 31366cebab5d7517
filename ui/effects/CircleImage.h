#pragma once
// Shaped images: BaseImage draws its sprite's texture over the whole rectangle; CircleImage draws a
// filled disc or a ring (optionally part of a turn) hit-tested against its own outline;
// PolygonImage replaces a simple image's quad by the sprite's tight mesh.
#include <vector>

#include "engine/math/Vector3.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/LayoutInterfaces.h"

namespace engine {
class Sprite;
namespace ui {
class Image;
}
}  // namespace engine

namespace Vorkelgame {

class BaseImage : public engine::ui::MaskableGraphic,
                  public engine::ui::ILayoutElement,
                  public engine::ui::ICanvasRaycastFilter {
  ENGINE_TYPE("Vorkelgame.BaseImage")
 public:
  engine::Sprite* sprite() const { return m_Sprite.get(); }
  void set_sprite(engine::Sprite* s);
  engine::Sprite* overrideSprite() const;
  void set_overrideSprite(engine::Sprite* s);
  engine::Texture* mainTexture() const override;
  float pixelsPerUnit() const;

  float minWidth() const override { return 0; }
  float minHeight() const override { return 0; }
  float preferredWidth() const override;
  float preferredHeight() const override;
  float flexibleWidth() const override { return -1; }
  float flexibleHeight() const override { return -1; }
  int layoutPriority() const override { return 0; }
  bool IsRaycastLocationValid(engine::Vector2, engine::Camera*) override { return true; }
  void Fields(engine::FieldArchive& a) override;

 protected:
  void OnPopulateMesh(engine::ui::VertexHelper& vh) override;

 private:
  engine::Ref<engine::Sprite> m_Sprite;
  engine::Ref<engine::Sprite> m_OverrideSprite;
};

class CircleImage : public BaseImage {
  ENGINE_TYPE("Vorkelgame.CircleImage")
 public:
  float fillPercent = 1.0f;
  bool fill = true;
  float thickness = 5.0f;
  int segements = 20;
  std::vector<engine::Vector3> innerVertices;
  std::vector<engine::Vector3> outterVertices;

  bool IsRaycastLocationValid(engine::Vector2 screenPoint, engine::Camera* eventCamera) override;
  void Fields(engine::FieldArchive& a) override;

 protected:
  void Awake() override;
  void Update() override;
  void OnPopulateMesh(engine::ui::VertexHelper& vh) override;
};

}  // namespace Vorkelgame

namespace engine::ui {

class PolygonImage : public BaseMeshEffect {
  ENGINE_TYPE("engine.UI.PolygonImage")
 public:
  void ModifyMesh(VertexHelper& vh) override;

 private:
  Ref<RectTransform> rect_;
  Ref<Image> image_;
};

}  // namespace engine::ui
