#include "render/BlurManager.h"

#include <algorithm>
#include <string>

#include "engine/core/Debug.h"
#include "engine/core/Layers.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/CommandBuffer.h"
#include "engine/render/Material.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Shader.h"
#include "world/camera/CameraManager.h"

namespace Vorkelgame {
namespace {
const bool kRegistered = (engine::TypeRegistry::Register<BlurManager>(), true);
constexpr engine::CameraEvent kStage = engine::CameraEvent::AfterForwardAlpha;
}  // namespace

engine::Camera* BlurManager::UICamera() {
  const int uiLayer = engine::LayerMask::NameToLayer("UI");
  if (uiLayer < 0) return nullptr;
  engine::Camera* main = CameraManager::Instance().Main();
  for (engine::Camera* c : engine::Camera::allCameras())
    if (c != main && (c->cullingMask() & (1 << uiLayer))) return c;
  return nullptr;
}

engine::Material* BlurManager::material() {
  if (auto* m = mMaterial.get()) return m;
  engine::Shader* shader = engine::Shader::Find(ShaderName);
  if (!shader) {
    engine::Debug::LogError(std::string("BlurManager: shader not found ") + ShaderName);
    engine::Shader::Description d;
    d.name = ShaderName;
    d.passCount = 2;
    shader = engine::Shader::Create(d);
  }
  auto* m = engine::Material::Create(shader);
  mMaterial = engine::Ref<engine::Material>(m);
  return m;
}

engine::RenderTexture* BlurManager::Blur(int downSample, int applyCount, bool includeUI, Callback callback) {
  engine::Camera* camera = includeUI ? UICamera() : CameraManager::Instance().Main();
  Release();
  if (!camera) {
    engine::Debug::LogError(includeUI ? "BlurManager: no UI camera" : "BlurManager: no main camera");
    return nullptr;
  }
  const int shift = downSample < 0 ? 0 : downSample;
  const int width = std::max(1, camera->pixelWidth() >> shift);
  const int height = std::max(1, camera->pixelHeight() >> shift);
  engine::RenderTexture* rt =
      engine::RenderTexture::GetTemporary(width, height, 16, engine::RenderTextureFormat::ARGB32);
  rt->set_name("Blur RT " + std::to_string(rt->GetInstanceID()));

  engine::Material* mat = material();
  mat->SetVector("_MainTex_TexelSize", engine::Vector4(1.0f / width, 1.0f / height, 0, 0));
  engine::CommandBuffer* cb = engine::CommandBuffer::Create("Blur");
  cb->Blit(engine::BuiltinRenderTextureType::CameraTarget, rt, mat, 0);
  const int temp = engine::Shader::PropertyToID("_BlurTempTex");
  for (int i = 0; i < applyCount; ++i) {
    cb->GetTemporaryRT(temp, width, height, 0, engine::FilterMode::Bilinear, engine::RenderTextureFormat::ARGB32);
    cb->Blit(rt, temp, mat, 1);
    cb->Blit(temp, rt, mat, 1);
    cb->ReleaseTemporaryRT(temp);
  }
  camera->AddCommandBuffer(kStage, cb);

  mTexture = engine::Ref<engine::RenderTexture>(rt);
  mBuffer = engine::Ref<engine::CommandBuffer>(cb);
  mCamera = engine::Ref<engine::Camera>(camera);
  mCallback = std::move(callback);
  mFrame = engine::Time::frameCount();
  return rt;
}

void BlurManager::LateUpdate() {
  if (!mBuffer || engine::Time::frameCount() <= mFrame) return;
  RemoveBuffer();
  Callback done = std::move(mCallback);
  mCallback = nullptr;
  if (done) done();
}

void BlurManager::RemoveBuffer() {
  if (engine::CommandBuffer* cb = mBuffer.get()) {
    if (engine::Camera* camera = mCamera.get()) camera->RemoveCommandBuffer(kStage, cb);
    cb->Release();
  }
  mBuffer.reset();
  mCamera.reset();
}

void BlurManager::Release() {
  RemoveBuffer();
  mCallback = nullptr;
  if (engine::RenderTexture* rt = mTexture.get()) engine::RenderTexture::ReleaseTemporary(rt);
  mTexture.reset();
}

void BlurManager::onDestroy() { Release(); }

}  // namespace Vorkelgame
