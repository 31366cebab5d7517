#pragma once
// A labelled grid cell: 3D text labels for its index, terrain and surface, and a material by index.
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/math/Color.h"
#include "engine/scene/Component.h"
#include "engine/scene/ComponentRef.h"

namespace engine {
class Material;
class TextMesh;
}  // namespace engine

class GridController : public engine::Behaviour {
  ENGINE_TYPE("GridController")
 public:
  engine::Ref<engine::TextMesh> terrainText, surfaceText, indexText;
  std::vector<engine::Ref<engine::Material>> materials;

  // The labels are references into the cell's template, the materials assets.
  void Fields(engine::FieldArchive& a) override;

  // Red for an obstacle, else green.
  void SetIndex(const std::string& text, bool isObstacle);
  void SetTerrain(const std::string& text, engine::Color color);
  void SetSurface(const std::string& text, engine::Color color);
  // The renderer takes the material at the index; an index outside the array changes nothing.
  void SetColor(int index);
  // Resolves the labels a template named.
  void ResolveLabels();

 private:
  std::optional<engine::ComponentRef<engine::TextMesh>> pendingTerrain_, pendingSurface_, pendingIndex_;
};
