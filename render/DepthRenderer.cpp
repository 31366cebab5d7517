#include "render/DepthRenderer.h"

#include <algorithm>
#include <limits>
#include <string>

#include "content/ShaderHelper.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Screen.h"
#include "engine/render/Shader.h"
#include "engine/scene/FieldArchive.h"
#include "engine/scene/GameObject.h"

namespace Vorkelgame {

int DepthRenderer::DepthMapPropertyId() {
  static const int id = engine::Shader::PropertyToID("_CustomDepthMap");
  return id;
}

int DepthRenderer::EditorPreviewDepthMapPropertyId() {
  static const int id = engine::Shader::PropertyToID("_CustomEditorPreviewDepthMap");
  return id;
}

engine::RenderTexture* DepthRenderer::depthTexture() const { return mDepthRenderTexture.get(); }

void DepthRenderer::Awake() {
  mCamera = GetComponent<engine::Camera>();
  engine::Shader::DisableKeyword(EditorPreviewKeyword);
  if (engine::SupportsRenderTextureFormat(engine::RenderTextureFormat::Depth)) {
    mFormat = engine::RenderTextureFormat::Depth;
    engine::Shader::DisableKeyword(PackedDepthMapKeyword);
  } else {
    mFormat = engine::RenderTextureFormat::ARGB32;
    engine::Shader::EnableKeyword(PackedDepthMapKeyword);
  }
  m_DepthShader = ShaderHelper::Find(DepthShaderName);
}

void DepthRenderer::OnEnable() { Apply(true); }

void DepthRenderer::OnDisable() {
  Apply(false);
  Release();
}

void DepthRenderer::OnDestroy() { Release(); }

void DepthRenderer::Apply(bool on) {
  engine::Camera* cam = GetComponent<engine::Camera>();
  if (!cam) return;
  const int mode = static_cast<int>(cam->depthTextureMode());
  const int depth = static_cast<int>(engine::DepthTextureMode::Depth);
  if (on) {
    mAddedDepth = (mode & depth) == 0;
    cam->set_depthTextureMode(static_cast<engine::DepthTextureMode>(mode | depth));
  } else if (mAddedDepth) {
    mAddedDepth = false;
    cam->set_depthTextureMode(static_cast<engine::DepthTextureMode>(mode & ~depth));
  }
}

void DepthRenderer::Release() {
  if (engine::Camera* cam = mCamera.get()) cam->set_targetTexture(nullptr);
  if (engine::RenderTexture* rt = mDepthRenderTexture.get()) engine::RenderTexture::ReleaseTemporary(rt);
  mDepthRenderTexture = nullptr;
}

void DepthRenderer::OnPreCull() {
  engine::Camera* cam = mCamera.get();
  if (!cam || !m_DepthShader || DepthLayer == 0 || m_Skip) return;
  const engine::Vector3 pos = cam->transform()->position();
  const bool placed = mLastPos.x != 0.0f || mLastPos.y != 0.0f || mLastPos.z != 0.0f;
  if (mDepthRenderTexture && placed && (pos - mLastPos).magnitude() <= std::numeric_limits<float>::denorm_min()) return;
  // The manual render below calls this again; the mark and the camera's settings come back on every exit.
  struct Scope {
    DepthRenderer* self;
    engine::Camera* cam;
    int mask;
    engine::Ref<engine::RenderTexture> target;
    ~Scope() {
      cam->set_targetTexture(target.get());
      cam->set_cullingMask(mask);
      self->m_Skip = false;
    }
  };
  m_Skip = true;
  mLastPos = pos;
  if (!mDepthRenderTexture) {
    const int w = std::max(1, engine::Screen::width() >> TextureOffset);
    const int h = std::max(1, engine::Screen::height() >> TextureOffset);
    engine::RenderTexture* rt = engine::RenderTexture::GetTemporary(w, h, 16, mFormat);
    rt->set_hideFlags(engine::HideFlags::HideAndDontSave);
    rt->set_useMipMap(false);
    rt->set_autoGenerateMips(false);
    rt->set_name(cam->name() + "_DepthMap");
    mDepthRenderTexture = rt;
    engine::Shader::SetGlobalTexture(DepthMapPropertyId(), rt);
  }
  Scope scope{this, cam, cam->cullingMask(), engine::Ref<engine::RenderTexture>(cam->targetTexture())};
  cam->set_cullingMask(DepthLayer);
  cam->set_targetTexture(mDepthRenderTexture.get());
  cam->RenderWithShader(m_DepthShader.get(), "RenderType");
}

void DepthRenderer::Fields(engine::FieldArchive& a) {
  a("DepthLayer", DepthLayer);
  a("TextureOffset", TextureOffset);
}

}  // namespace Vorkelgame
