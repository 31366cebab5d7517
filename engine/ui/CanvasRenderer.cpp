#include "engine/ui/CanvasRenderer.h"

#include "engine/core/TypeRegistry.h"
#include "engine/render/Material.h"
#include "engine/render/Texture.h"

namespace engine::ui {
namespace {
const bool kRegistered = (TypeRegistry::Register<CanvasRenderer>(), true);
}

void CanvasRenderer::SetMesh(std::vector<UIVertex> vertices, std::vector<int> indices) {
  if (indices.empty())
    for (int q = 0; q + 3 < static_cast<int>(vertices.size()); q += 4)
      indices.insert(indices.end(), {q, q + 1, q + 2, q + 2, q + 3, q});
  vertices_ = std::move(vertices);
  indices_ = std::move(indices);
  ++meshVersion_;
}

void CanvasRenderer::SetMaterial(Material* material, Texture* texture) {
  material_ = material;
  texture_ = texture;
}

void CanvasRenderer::Clear() {
  vertices_.clear();
  indices_.clear();
  ++meshVersion_;
}

}  // namespace engine::ui
