#pragma once
// Turns every maskable graphic under its object grey and/or brighter by switching their material:
// the default UI material for the plain look, one shared grey material for full grey, and an own
// copy for in-between values.
#include "engine/render/Material.h"
#include "engine/render/Shader.h"
#include "engine/scene/Component.h"

namespace engine {
class Material;
class Shader;
}  // namespace engine

namespace Vorkelgame {

class ImageGray : public engine::Behaviour {
  ENGINE_TYPE("Vorkelgame.ImageGray")
 public:
  float grayScaleAmount() const { return m_grayScale; }
  void set_grayScaleAmount(float v);
  float lightScaleAmount() const { return m_lightScale; }
  void set_lightScaleAmount(float v);

  engine::Material* currentMaterial() const { return mCurrentMaterial.get(); }
  engine::Material* selfMaterial() const { return mSelfMaterial.get(); }
  // The shared grey material (created on first need); null without the grey shader.
  static engine::Material* getGrayMaterial();
  static engine::Shader* getShader();

  void Fields(engine::FieldArchive& a) override;

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  bool syncCurrentMaterial(bool gray);
  void setMaterials(engine::Material* m);
  void dropSelfMaterial();

  engine::Ref<engine::Material> mCurrentMaterial;
  engine::Ref<engine::Material> mSelfMaterial;
  float m_grayScale = 1.0f;
  float m_lightScale = 1.0f;
};

}  // namespace Vorkelgame
