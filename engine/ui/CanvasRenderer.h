#pragma once
// Holds a mesh that a UI component builds by itself (outside Graphic), with its material and
// texture: the input field's caret and selection are drawn through one.
#include <vector>

#include "engine/core/Object.h"
#include "engine/render/Material.h"
#include "engine/render/Texture.h"
#include "engine/scene/Component.h"
#include "engine/ui/VertexHelper.h"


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
  // How many times a mesh was set (tests).
  int meshVersion() const { return meshVersion_; }

 private:
  std::vector<UIVertex> vertices_;
  std::vector<int> indices_;
  Ref<Material> material_;
  Ref<Texture> texture_;
  int meshVersion_ = 0;
};

}  // namespace engine::ui
