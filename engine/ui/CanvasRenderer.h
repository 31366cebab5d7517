#pragma once
// Holds a mesh that a UI component builds by itself (outside Graphic), with its material and
// texture: the input field's caret and selection are drawn through one. The canvas drawer draws it
// after the graphics of its object, in hierarchy order, unless it is culled.
#include <vector>

#include "engine/core/Object.h"
#include "engine/math/Rect.h"
#include "engine/render/Material.h"
#include "engine/render/Texture.h"
#include "engine/scene/Component.h"
#include "engine/ui/VertexHelper.h"


namespace engine {
class Mesh;
}

namespace engine::ui {

class CanvasRenderer : public Component {
  ENGINE_TYPE("engine.CanvasRenderer")
 public:
  // Quads of four vertices become two triangles each when no indices are given.
  void SetMesh(std::vector<UIVertex> vertices, std::vector<int> indices = {});
  const std::vector<UIVertex>& vertices() const { return vertices_; }
  const std::vector<int>& indices() const { return indices_; }
  void SetMaterial(Material* material, Texture* texture);
  Material* GetMaterial() const { return material_.get(); }
  void SetTexture(Texture* texture) { texture_ = texture; }
  Texture* texture() const { return texture_.get(); }
  void Clear();
  // The vertices, uv, colours, normals, tangents and triangles of an engine mesh (null clears).
  void SetMesh(const Mesh* mesh);
  // A culled renderer is not drawn.
  bool cull() const { return cull_; }
  void set_cull(bool on) { cull_ = on; }
  // Clips drawing to a rectangle in the canvas's space (the local space of the root canvas).
  void EnableRectClipping(const Rect& rect) {
    hasRectClipping_ = true;
    clipRect_ = rect;
  }
  void DisableRectClipping() { hasRectClipping_ = false; }
  bool hasRectClipping() const { return hasRectClipping_; }
  const Rect& clipRect() const { return clipRect_; }
  // How many times a mesh was set (tests).
  int meshVersion() const { return meshVersion_; }

 private:
  std::vector<UIVertex> vertices_;
  std::vector<int> indices_;
  Ref<Material> material_;
  Ref<Texture> texture_;
  int meshVersion_ = 0;
  bool cull_ = false;
  bool hasRectClipping_ = false;
  Rect clipRect_;
};

}  // namespace engine::ui
