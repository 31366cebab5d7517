#include "render/TPainter.h"

#include <vector>

#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture2DArray.h"
#include "engine/scene/GameObject.h"
#include "foundation/Logman.h"

namespace TPainter::Runtime {
namespace {

void Keyword(engine::Material* m, const char* k, bool on) {
  if (on) m->EnableKeyword(k);
  else m->DisableKeyword(k);
}
}  // namespace

TPainterAtlas* TPainterAtlas::Create() { return engine::ObjectStore::New<TPainterAtlas>(); }
TPainterData* TPainterData::Create() { return engine::ObjectStore::New<TPainterData>(); }

bool TPainterData::SyncMaterialData() {
  if (mSync) return true;
  if (!PaintShader) {
    ::Logman::Error("TPainter {0} Shader is null!!", name());
    return false;
  }
  if (!PainterMaterial) PainterMaterial = engine::Material::Create(PaintShader.get());
  else if (PainterMaterial->shader() != PaintShader.get()) PainterMaterial->set_shader(PaintShader.get());
  engine::Material* m = PainterMaterial.get();
  m->SetTexture("_IndexMap", IndexMap.get());
  m->SetTexture("_BlendMap", BlendMap.get());
  m->SetVectorArray("_TextonTillingOffsets", std::vector<engine::Vector4>(TilingOffset.begin(), TilingOffset.end()));
  TPainterAtlas* atlas = Atlas.get();
  engine::Texture2DArray* albedo = atlas ? atlas->AlbedoMapsArray.get() : nullptr;
  engine::Texture2DArray* normal = atlas && EnableNormalMap ? atlas->NormalMapsArray.get() : nullptr;
  engine::Texture2DArray* specular = atlas && EnableSpecular ? atlas->SpecularMapsArray.get() : nullptr;
  m->SetTexture("_AlbedoMapsArray", albedo);
  m->SetTexture("_NormalMapsArray", normal);
  m->SetTexture("_SpecularMapsArray", specular);
  Keyword(m, "_ENABLE_NORMALMAP", EnableNormalMap && normal);
  Keyword(m, "_ENABLE_SPECULAR", EnableSpecular && specular);
  m->SetFloat("_BumpScale", BumpScale);
  m->SetFloat("_HeightBlendWeight", HeightBlendWeight);
  m->SetFloat("_Metallic", Metallic);
  m->SetFloat("_Smoothness", Smoothness);
  m->SetColor("_SpecualrColor", SpecualrColor);
  Keyword(m, "_ENABLE_HEIGHT_BASED_BLEND", EnableHeightBasedBlend);
  Keyword(m, "_ENABLE_THREELAYER", LayerCount > 2);
  mSync = true;
  return true;
}

void TPainterController::set_QualityLevel(int level) {
  QualityFeatureUnitBase::set_QualityLevel(level);
  lod();
}

engine::MeshRenderer* TPainterController::TPainterRenderer() {
  if (!m_Renderer) {
    m_Renderer = GetComponent<engine::MeshRenderer>();
    if (!m_Renderer) m_Renderer = gameObject()->AddComponent<engine::MeshRenderer>();
  }
  return m_Renderer.get();
}

void TPainterController::SetData() {
  if (PainterData) PainterData->SyncMaterialData();
}

void TPainterController::lod() {
  if (!PainterData || !PainterData->PaintShader) return;
  const int level = QualityLevel();
  PainterData->PaintShader->set_maximumLOD(level == 1 ? 300 : level == 2 ? 500 : 200);
}

}  // namespace TPainter::Runtime
