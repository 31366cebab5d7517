#include "render/Catwalk.h"

#include <functional>

#include "engine/core/Layers.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MaterialPropertyBlock.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Renderer.h"
#include "engine/scene/FieldArchive.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "foundation/Logman.h"

int Catwalk::ShaderIds::AmbientColorId() {
  static const int id = engine::Shader::PropertyToID("_CatwalkAmbientColor");
  return id;
}

int Catwalk::ShaderIds::CatwalkId() {
  static const int id = engine::Shader::PropertyToID("_Catwalk");
  return id;
}

engine::MaterialPropertyBlock& Catwalk::PropertyBlock() {
  static engine::MaterialPropertyBlock block;
  return block;
}

void Catwalk::Awake() {
  if (ModelLayerMask == 0) ModelLayerMask = engine::LayerMask::GetMask({ModelLayerName});
  if (ModelLayer == -1) ModelLayer = engine::LayerMask::NameToLayer(ModelLayerName);
  if (!ModelRoot) ModelRoot = transform();
  SetCameraPositonIndex(0);
  transform()->set_position(engine::Vector3(100, 100, 100));
}

void Catwalk::SetCameraPositonIndex(int index) {
  if (!Camera || CameraPosList.empty()) return;
  if (index < 0 || index >= static_cast<int>(CameraPosList.size())) index = 0;
  engine::Transform* at = CameraPosList.get(static_cast<size_t>(index));
  if (at) Camera->transform()->set_position(at->position());
}

engine::RenderTexture* Catwalk::InitRenderTarget(int width, int height, int depth, int antiAliasing) {
  Release();
  engine::RenderTexture* rt = engine::RenderTexture::GetTemporary(
      width > 0 ? width : 1024, height > 0 ? height : 1024, depth, engine::RenderTextureFormat::ARGB32,
      engine::RenderTextureReadWrite::Default, antiAliasing);
  rt->set_name("Catwalk");
  mRenderTexture = rt;
  if (Camera) Camera->set_targetTexture(rt);
  return rt;
}

void Catwalk::AttachModel(engine::GameObject* model, engine::Transform* parent) {
  if (!model) {
    ::Logman::LogError("Model is null!");
    return;
  }
  engine::Transform* to = parent ? parent : ModelRoot ? ModelRoot.get() : transform();
  model->transform()->SetParent(to, true);
  std::function<void(engine::Transform*)> relayer = [&](engine::Transform* t) {
    for (int i = 0; i < t->childCount(); ++i) {
      engine::Transform* c = t->GetChild(i);
      c->gameObject()->set_layer(ModelLayer);
      relayer(c);
    }
  };
  if (ModelLayer >= 0) relayer(model->transform());  // an undefined layer leaves the layers alone
  if (!Independent) return;
  engine::MaterialPropertyBlock& block = PropertyBlock();
  for (engine::Renderer* r : model->GetComponentsInChildren<engine::Renderer>(false)) {
    if (!r->enabled()) continue;
    engine::Material* m = r->sharedMaterial();
    if (!m || !m->shader()) continue;
    r->GetPropertyBlock(block);
    block.SetFloat(ShaderIds::CatwalkId(), 1.0f);
    block.SetColor(ShaderIds::AmbientColorId(), AmbientColor);
    r->SetPropertyBlock(&block);
  }
}

void Catwalk::Release() {
  if (!mRenderTexture) return;
  if (Camera && Camera->targetTexture() == mRenderTexture.get()) Camera->set_targetTexture(nullptr);
  engine::RenderTexture::ReleaseTemporary(mRenderTexture.get());
  mRenderTexture = nullptr;
}

void Catwalk::OnDestroy() {
  if (Camera) Camera->set_targetTexture(nullptr);
  Release();
}

void Catwalk::Fields(engine::FieldArchive& a) {
  Camera.Field(a, "Camera");
  a("Independent", Independent);
  ModelRoot.Field(a, "ModelRoot");
  a("AmbientColor", AmbientColor);
  CameraPosList.Field(a, "CameraPosList");
}
