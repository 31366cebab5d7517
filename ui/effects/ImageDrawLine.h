#pragma once
// Small UI graphics of the widget layer: a line drawn by stretching an image between two points, an
// image hit-tested through a 2D collider, and a renderer handing a 3D mesh to the canvas renderer.
#include "engine/math/Vector2.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/Texture.h"
#include "engine/ui/CanvasRenderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace engine {
class Material;
class Mesh;
class Texture;
namespace ui {
class CanvasRenderer;
}
}  // namespace engine

// Stretches and rotates its object's rectangle into a line between two points of the parent space.
class ImageDrawLine : public engine::Behaviour {
  ENGINE_TYPE("ImageDrawLine")
 public:
  float lineWidth = 1.0f;
  void DrawLine(engine::Vector2 start, engine::Vector2 end);
  void Fields(engine::FieldArchive& a) override;

 protected:
  void Awake() override;

 private:
  engine::Ref<engine::ui::Image> line;
  engine::Ref<engine::RectTransform> rect;
};

// An engine image whose hit test uses the object's 2D collider when it has one (the screen point is
// taken as a world point).
class Collider2DImage : public engine::ui::Image {
  ENGINE_TYPE("Collider2DImage")
 public:
  bool IsRaycastLocationValid(engine::Vector2 screenPoint, engine::Camera* eventCamera) override;
};

namespace Vorkelgame {

// Hands a mesh with a material and texture straight to the object's canvas renderer.
class UIMeshRenderer : public engine::Behaviour {
  ENGINE_TYPE("Vorkelgame.UIMeshRenderer")
 public:
  engine::Ref<engine::Mesh> mesh;
  engine::Ref<engine::Material> material;
  engine::Ref<engine::Texture> mainTexture;
  void SetMesh();
  engine::ui::CanvasRenderer* canvasRenderer() const { return canvasRenderer_.get(); }
  void Fields(engine::FieldArchive& a) override;

 protected:
  void Awake() override;
  void OnDisable() override;

 private:
  engine::Ref<engine::ui::CanvasRenderer> canvasRenderer_;
};

}  // namespace Vorkelgame
