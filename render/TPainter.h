#pragma once
// Terrain splat painting: the painting data asset that fills the painter material from its index and
// blend maps, per-layer tiling and the atlas's texture arrays, and the terrain component that fills it
// when it starts and follows the Terrain quality feature through the painter shader's level of detail.
#include <array>
#include <string>

#include "engine/core/Object.h"
#include "engine/math/Color.h"
#include "engine/math/Vector4.h"
#include "render/quality/QualityFeatureUnitBase.h"

namespace engine {
class DataAsset;
class Material;
class MeshRenderer;
class Shader;
class Texture;
class Texture2DArray;
}  // namespace engine

namespace TPainter::Runtime {

enum class TPainterTextonType { Albedo = 0, Normal = 1, Specular = 2 };

// The texture arrays of a painting, one slice per layer.
class TPainterAtlas : public engine::Object {
 public:
  const char* TypeName() const override { return "TPainter.Runtime.TPainterAtlas"; }
  static const char* StaticTypeName() { return "TPainter.Runtime.TPainterAtlas"; }
  static TPainterAtlas* Create();
  // The atlas a content data asset of this type describes (made once per asset and shared); null for
  // another asset. Its value: "TextonSize", "DataGUID" and, per array, the slices as texture
  // references ([{"asset": path}, ...]) of one size.
  static TPainterAtlas* FromAsset(const engine::DataAsset* asset);

  int TextonSize = 256;
  std::string DataGUID;
  engine::Ref<engine::Texture2DArray> AlbedoMapsArray;
  engine::Ref<engine::Texture2DArray> NormalMapsArray;
  engine::Ref<engine::Texture2DArray> SpecularMapsArray;
};

class TPainterData : public engine::Object {
 public:
  const char* TypeName() const override { return "TPainter.Runtime.TPainterData"; }
  static const char* StaticTypeName() { return "TPainter.Runtime.TPainterData"; }
  static TPainterData* Create();
  // The painting a content data asset of this type describes (made once per asset and shared, so
  // terrains using one asset fill one material); null for another asset. The value holds the fields
  // below by name: textures, material and shader as asset references, "Atlas" a reference to a
  // TPainterAtlas data asset, "TilingOffset" up to 16 vectors.
  static TPainterData* FromAsset(const engine::DataAsset* asset);
  // A reference read from a document: a TPainterData, or a data asset of that type.
  static TPainterData* FromObject(engine::Object* o);

  engine::Ref<engine::Texture> IndexMap;
  engine::Ref<engine::Texture> BlendMap;
  std::array<engine::Vector4, 16> TilingOffset{};
  bool EnableNormalMap = false;
  bool EnableSpecular = false;
  bool EnableHeightBasedBlend = false;
  engine::Ref<engine::Material> PainterMaterial;
  engine::Ref<TPainterAtlas> Atlas;
  int LayerCount = 2;
  engine::Ref<engine::Shader> PaintShader;
  float BumpScale = 1.0f;
  float Metallic = 1.0f;
  float Smoothness = 1.0f;
  engine::Color SpecualrColor = engine::Color::white();
  float HeightBlendWeight = 0.2f;
  // The material has been filled during this run.
  bool mSync = false;

  // Fills the material once per run; false (logged) without a painter shader.
  bool SyncMaterialData();
};

class TPainterController : public Vorkelgame::Quality::Runtime::QualityFeatureUnitBase {
  ENGINE_TYPE("TPainter.Runtime.TPainterController")
 public:
  engine::Ref<TPainterData> PainterData;

  Vorkelgame::Quality::Runtime::EQualityFeature Feature() const override {
    return Vorkelgame::Quality::Runtime::EQualityFeature::Terrain;
  }
  void set_QualityLevel(int level) override;
  // The renderer on the object, added when missing.
  engine::MeshRenderer* TPainterRenderer();
  void SetData();
  // The painter shader's level of detail for the stored level: 200, 300, 500 for 0, 1, 2, else 200.
  void lod();
  void Fields(engine::FieldArchive& a) override;

 protected:
  void Start() override { SetData(); }

 private:
  engine::Ref<engine::MeshRenderer> m_Renderer;
};

// Markers for the authoring tools.
class TPainterBrushPreview : public engine::Behaviour {
  ENGINE_TYPE("TPainter.Runtime.TPainterBrushPreview")
};
struct TPainterDontCopyAttribute {};

}  // namespace TPainter::Runtime
