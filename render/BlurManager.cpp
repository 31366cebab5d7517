#include "render/BlurManager.h"

#include <algorithm>
#include <string>

#include "content/ShaderHelper.h"
#include "engine/core/Debug.h"
#include "engine/render/Camera.h"
#include "engine/render/CommandBuffer.h"
#include "engine/render/Material.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Shader.h"
#include "world/camera/CameraManager.h"
#include "world/camera/CameraUnit.h"

namespace Vorkelgame {
namespace {
constexpr engine::CameraEvent kStage = engine::CameraEvent::AfterForwardAlpha;
const int kBlurTempTexId = engine::Shader::PropertyToID("_BlurTempTex");
}  // namespace

engine::Material* BlurManager::material() {
  if (auto* m = mMaterial.get()) return m;
  engine::Shader* shader = ShaderHelper::Find(mShaderName);
  if (!shader) return nullptr;
  auto* m = engine::Material::Create(shader);
  mMaterial = engine::Ref<engine::Material>(m);
  return m;
}

void BlurManager::CancelPending() {
  engine::CommandBuffer* cb = mBuffer.get();
  engine::Camera* camera = mCamera.get();
  if (cb && camera)
    if (auto* unit = camera->GetComponent<CameraUnit>()) unit->RemoveCommandBuffer(kStage, cb);
  mBuffer.reset();
  mCamera.reset();
  ++mRequest;
}

engine::RenderTexture* BlurManager::Blur(int downSample, int applyCount, bool includeUI, Callback callback) {
  if (mBuffer.get() && mCallback) engine::Debug::LogWarning("BlurManager: a pending blur was replaced; its callback is dropped");
  Release();

  CameraManager& cameras = CameraManager::Instance();
  engine::Camera* camera = includeUI ? cameras.UI() : cameras.Main();
  if (!camera) {
    engine::Debug::LogError(includeUI ? "BlurManager: no UI camera" : "BlurManager: no main camera");
    return nullptr;
  }
  auto* unit = camera->GetComponent<CameraUnit>();
  if (!unit) {
    engine::Debug::LogError("BlurManager: camera " + camera->name() + " has no camera unit");
    return nullptr;
  }
  engine::Material* mat = material();
  if (!mat) {
    engine::Debug::LogError(std::string("BlurManager: shader not found ") + mShaderName);
    return nullptr;
  }

  const int shift = std::clamp(downSample, 0, 30);
  const int width = std::max(1, camera->pixelWidth() >> shift);
  const int height = std::max(1, camera->pixelHeight() >> shift);
  engine::RenderTexture* rt =
      engine::RenderTexture::GetTemporary(width, height, 16, engine::RenderTextureFormat::ARGB32);
  rt->set_name("Blur RT " + std::to_string(rt->GetInstanceID()));
  mat->SetVector("_MainTex_TexelSize", engine::Vector4(1.0f / width, 1.0f / height, 0, 0));

  engine::CommandBuffer* cb = engine::CommandBuffer::Create("Blur");
  cb->GetTemporaryRT(kBlurTempTexId, width, height, 0, engine::FilterMode::Bilinear, engine::RenderTextureFormat::ARGB32);
  cb->Blit(engine::BuiltinRenderTextureType::CameraTarget, rt, mat, static_cast<int>(PassSettings::Copy));
  for (int i = 0; i < applyCount; ++i) {
    cb->Blit(rt, kBlurTempTexId, mat, static_cast<int>(PassSettings::Blur));
    cb->Blit(kBlurTempTexId, rt, mat, static_cast<int>(PassSettings::Blur));
  }
  cb->ReleaseTemporaryRT(kBlurTempTexId);

  const unsigned request = mRequest;
  if (!unit->AddCommandBuffer(kStage, cb, 0, [this, request] {
        if (request == mRequest) OnFinish();
      })) {
    engine::Debug::LogError("BlurManager: camera " + camera->name() + " refused the blur buffer");
    cb->Release();
    engine::RenderTexture::ReleaseTemporary(rt);
    return nullptr;
  }

  mScreenShot = engine::Ref<engine::RenderTexture>(rt);
  mBuffer = engine::Ref<engine::CommandBuffer>(cb);
  mCamera = engine::Ref<engine::Camera>(camera);
  mCallback = std::move(callback);
  return rt;
}

void BlurManager::OnFinish() {
  mBuffer.reset();
  mCamera.reset();
  Callback done = std::move(mCallback);
  mCallback = nullptr;
  if (done) done();
}

void BlurManager::Release() {
  CancelPending();
  mCallback = nullptr;
  if (engine::RenderTexture* rt = mScreenShot.get()) engine::RenderTexture::ReleaseTemporary(rt);
  mScreenShot.reset();
}

void BlurManager::onDestroy() { Release(); }

}  // namespace Vorkelgame
