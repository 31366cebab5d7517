#pragma once
// FakeImage draws a texture through an arbitrary mesh outline scaled into its rectangle, sizes itself
// from its sprite as a layout element and can ignore hits on transparent pixels. ImageLoading drives
// a progress value on the FakeImage's material.
#include "engine/math/Vector4.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/CanvasRenderer.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutInterfaces.h"

namespace engine {
class Material;
class Mesh;
class Sprite;
class Texture2D;
namespace ui {
class CanvasRenderer;
}
}  // namespace engine

namespace Vorkelgame {

class FakeImage : public engine::ui::MaskableGraphic,
                  public engine::ui::ILayoutElement,
                  public engine::ui::ICanvasRaycastFilter {
  ENGINE_TYPE("Vorkelgame.FakeImage")
 public:
  static constexpr const char* kMeshNullError = "fatal error !!! ---  mesh is null";

  engine::Sprite* sprite() const { return m_Sprite.get(); }
  void set_sprite(engine::Sprite* s);
  engine::Sprite* overrideSprite() const;
  void set_overrideSprite(engine::Sprite* s);
  bool preserveAspect() const { return m_PreserveAspect; }
  void set_preserveAspect(bool on);
  float eventAlphaThreshold() const { return m_EventAlphaThreshold; }
  void set_eventAlphaThreshold(float v) { m_EventAlphaThreshold = v; }
  engine::Ref<engine::Mesh> m_mesh;
  bool m_PreserveAspect = false;

  engine::Texture* mainTexture() const override;
  static engine::Texture2D* m_defaultTex();
  float pixelsPerUnit() const;
  void SetNativeSize() override;
  // (smallest x, smallest y, largest x, largest y) of the mesh; logged zero without one.
  engine::Vector4 GetMeshDimensions() const;
  bool IsRaycastLocationValid(engine::Vector2 screenPoint, engine::Camera* eventCamera) override;
  // Passed to the maskable base only for a valid rectangle: an invalid one neither culls nor
  // unclips the image.
  void Cull(engine::Rect clipRect, bool validRect) override;
  void SetClipRect(engine::Rect clipRect, bool validRect) override;

  float minWidth() const override { return 0; }
  float minHeight() const override { return 0; }
  float preferredWidth() const override;
  float preferredHeight() const override;
  float flexibleWidth() const override { return -1; }
  float flexibleHeight() const override { return -1; }
  int layoutPriority() const override { return 0; }
  void Fields(engine::FieldArchive& a) override;

 protected:
  void OnPopulateMesh(engine::ui::VertexHelper& vh) override;

 private:
  void GenerateMeshSprite(engine::ui::VertexHelper& vh, bool preserveAspect);
  engine::Vector2 MapCoordinate(engine::Vector2 local, const engine::Rect& rect) const;

  engine::Ref<engine::Sprite> m_Sprite;
  engine::Ref<engine::Sprite> m_OverrideSprite;
  float m_EventAlphaThreshold = 1.0f;
  engine::Ref<engine::ui::CanvasRenderer> m_canvasRenderer;
};

class ImageLoading : public engine::Behaviour {
  ENGINE_TYPE("Vorkelgame.ImageLoading")
 public:
  float progress() const { return m_progress; }
  void set_progress(float v);
  engine::Material* material() const { return curMaterial.get(); }
  void Fields(engine::FieldArchive& a) override;

 protected:
  void Awake() override;

 private:
  float m_progress = 1.0f;
  engine::Ref<engine::Material> curMaterial;
};

}  // namespace Vorkelgame
