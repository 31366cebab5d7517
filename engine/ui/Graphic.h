#pragma once
// A drawn UI element: its colour, material, whether it receives ray casts, and its mesh, built through
// a VertexHelper by OnPopulateMesh and then changed by the object's mesh modifiers.
#include <functional>
#include <optional>
#include <utility>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/scene/Component.h"
#include "engine/ui/VertexHelper.h"

namespace engine {
class Camera;
class Canvas;
class Material;
class RectTransform;
class Texture;
class Texture2D;
}  // namespace engine

namespace engine::ui {

// Changes the mesh of the graphic on the same object (effects such as outlines and gradients).
class IMeshModifier {
 public:
  virtual ~IMeshModifier() = default;
  virtual void ModifyMesh(VertexHelper& vh) = 0;
  // A modifier whose graphic relies on it (a material that needs its vertices) runs also while its
  // behaviour is disabled; others are skipped then.
  virtual bool ModifiesWhileDisabled() const { return false; }
};

// A part of a graphic's mesh drawn with a texture of its own (a picture inside a text), after the main
// mesh, with the graphic's material, tint and clipping.
struct UISubMesh {
  Ref<Texture> texture;
  std::vector<UIVertex> vertices;
  std::vector<int> indices;
};

// Lets a component on a graphic's object or above it refuse a ray cast at a point.
class ICanvasRaycastFilter {
 public:
  virtual ~ICanvasRaycastFilter() = default;
  virtual bool IsRaycastLocationValid(Vector2 screenPoint, Camera* eventCamera) = 0;
};

class Graphic : public Behaviour {
  ENGINE_TYPE("engine.UI.Graphic")
 public:
  Graphic();

  Color color() const { return color_; }
  void set_color(Color c);
  bool raycastTarget() const { return raycastTarget_; }
  void set_raycastTarget(bool on) { raycastTarget_ = on; }
  // The material set, or the shared default UI material.
  Material* material() const;
  void set_material(Material* m);
  Material* materialForRendering() const { return material(); }
  static Material* defaultGraphicMaterial();
  // The texture the mesh samples (white when the graphic has none).
  virtual Texture* mainTexture() const;
  static Texture2D* whiteTexture();

  RectTransform* rectTransform() const;
  // The nearest enabled canvas at or above this object.
  Canvas* canvas() const;
  // Position in its canvas's draw order, -1 when not drawn.
  int depth() const;
  Rect GetPixelAdjustedRect() const;

  void SetAllDirty();
  void SetVerticesDirty();
  // Called after every SetVerticesDirty (a text field follows its label this way); returns an id.
  int RegisterDirtyVerticesCallback(std::function<void()> fn);
  void UnregisterDirtyVerticesCallback(int id);
  void SetMaterialDirty() {}
  void SetLayoutDirty();
  // Rebuilds the mesh when dirty or when the rectangle changed since the last build.
  void UpdateMesh();
  // The mesh in the graphic's local space (rebuilt first when needed).
  const std::vector<UIVertex>& meshVertices();
  const std::vector<int>& meshIndices();
  // The meshes drawn after the main one, each with its texture (rebuilt with the main mesh; mesh
  // modifiers change only the main mesh).
  const std::vector<UISubMesh>& subMeshes();

  // Tint applied on top of the vertex colours (the selectable transitions use it); applied at once.
  void CrossFadeColor(Color target, float duration, bool ignoreTimeScale, bool useAlpha, bool useRGB = true);
  void CrossFadeAlpha(float alpha, float duration, bool ignoreTimeScale);
  Color tintColor() const { return tint_; }

  // True when the point is accepted by every ray-cast filter above the graphic.
  virtual bool Raycast(Vector2 screenPoint, Camera* eventCamera);
  virtual void SetNativeSize() {}

  void Fields(FieldArchive& a) override;

 protected:
  void OnAttached() override;
  virtual void OnPopulateMesh(VertexHelper& vh);
  // Fills `out` (given empty) with the sub-meshes; a graphic has none unless it says so.
  virtual void OnPopulateSubMeshes(std::vector<UISubMesh>& out) { (void)out; }
  // True when the mesh must be built again although nothing was marked dirty (a font atlas grew).
  virtual bool MeshOutdated() const { return false; }
  void OnEnable() override;
  void OnDisable() override;

  Color color_ = Color::white();
  bool raycastTarget_ = true;

 private:
  Ref<Material> material_;
  Color tint_ = Color::white();
  bool dirty_ = true;
  Rect builtRect_;
  std::vector<std::pair<int, std::function<void()>>> dirtyCallbacks_;
  int nextCallbackId_ = 0;
  std::vector<UIVertex> verts_;
  std::vector<int> indices_;
  std::vector<UISubMesh> subMeshes_;
};

// A graphic that masks clip.
class MaskableGraphic : public Graphic {
  ENGINE_TYPE("engine.UI.MaskableGraphic")
 public:
  bool maskable() const { return maskable_; }
  void set_maskable(bool on) { maskable_ = on; }
  void Fields(FieldArchive& a) override;

  // Clipping a clipping parent hands down, rectangles in the root canvas's space. Cull: the graphic is
  // not drawn nor hit when the rectangle is not valid or misses the graphic's own rectangle.
  // SetClipRect: drawing is limited to a valid rectangle, or no longer limited.
  virtual void Cull(Rect clipRect, bool validRect);
  virtual void SetClipRect(Rect clipRect, bool validRect);
  bool culled() const { return culled_; }
  const std::optional<Rect>& clipRect() const { return clipRect_; }
  // The material drawn with: masks clip by rectangle here, so it is the material given.
  virtual Material* GetModifiedMaterial(Material* baseMaterial) { return baseMaterial; }
  // The masks and clipping above are looked up as the graphic is drawn; these mark it for a redraw.
  virtual void RecalculateClipping() { SetVerticesDirty(); }
  virtual void RecalculateMasking() { SetMaterialDirty(); }

 private:
  bool maskable_ = true;
  bool culled_ = false;
  std::optional<Rect> clipRect_;
};

// Base of mesh effects: a behaviour that changes the mesh of the graphic on its object.
class BaseMeshEffect : public Behaviour, public IMeshModifier {
  ENGINE_ABSTRACT_TYPE("engine.UI.BaseMeshEffect")
 public:
  Graphic* graphic() const;

 protected:
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace engine::ui
