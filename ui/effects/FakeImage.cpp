/*
 * Draws a mesh asset as a UI graphic, stretched to the rectangle, and hit-tests it by the alpha of
 * its sprite. The texture comes from the sprite, else from the material, else from a shared
 * one-pixel default. Mesh bounds drive both the native size and the scale of the generated
 * vertices. ImageLoading sits on the same object and feeds a progress value into the material that
 * the FakeImage uses.
 */
#include "ui/effects/FakeImage.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "content/ShaderHelper.h"
#include "engine/core/Debug.h"
#include "engine/render/AssetRef.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/Shader.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/FieldArchive.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasRenderer.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "foundation/SingletonRegistry.h"
#include "ui/effects/EffectShaders.h"

namespace Vorkelgame {
namespace {

// "UI/Custom", looked up once (a missing shader is logged once).
engine::Shader* CustomShader() {
  // Kept apart from the reference so that a failed lookup, which leaves it null, is not repeated
  // on each call.
  static bool looked = false;
  static engine::Ref<engine::Shader> shader;
  static bool armed = false;
  if (!armed) {
    armed = true;
    // The registered function also clears armed, so the next call registers it again and looks the
    // shader up afresh.
    SingletonRegistry::Add([] {
      looked = false;
      shader.reset();
      armed = false;
    });
  }
  if (!looked) {
    looked = true;
    shader = engine::Ref<engine::Shader>(ShaderHelper::Find(kUICustomShader));
  }
  return shader.get();
}

// Shrinks opposite borders in proportion when together they exceed the rectangle: left 30 and
// right 10 in a width of 20 become 15 and 5.
engine::Vector4 AdjustedBorders(engine::Vector4 b, const engine::Rect& rect) {
  const float sx = b.x + b.z, sy = b.y + b.w;
  if (sx != 0 && sx > rect.width) {
    const float f = rect.width / sx;
    b.x *= f, b.z *= f;
  }
  if (sy != 0 && sy > rect.height) {
    const float f = rect.height / sy;
    b.y *= f, b.w *= f;
  }
  return b;
}
}  // namespace

engine::Texture2D* FakeImage::m_defaultTex() {
  // Created on first use and shared by all callers through this reference.
  static engine::Ref<engine::Texture2D> tex;
  if (!tex) {
    engine::Texture2D* t = engine::Texture2D::Create(1, 1, engine::TextureFormat::RGBA32, false);
    t->set_name("FakeImageDefault");
    t->SetPixel(0, 0, engine::Color(0.039215688f, 0.105882354f, 0.21568628f, 1));
    t->Apply();
    tex = engine::Ref<engine::Texture2D>(t);
  }
  return tex.get();
}

void FakeImage::set_sprite(engine::Sprite* s) {
  if (s == m_Sprite.get()) return;
  m_Sprite = engine::Ref<engine::Sprite>(s);
  SetAllDirty();
}

engine::Sprite* FakeImage::overrideSprite() const {
  return m_OverrideSprite ? m_OverrideSprite.get() : m_Sprite.get();
}

void FakeImage::set_overrideSprite(engine::Sprite* s) {
  if (s == m_OverrideSprite.get()) return;
  m_OverrideSprite = engine::Ref<engine::Sprite>(s);
  SetAllDirty();
}

void FakeImage::set_preserveAspect(bool on) {
  if (on == m_PreserveAspect) return;
  m_PreserveAspect = on;
  // The aspect setting affects only vertex positions, so layout and material need no rebuild.
  SetVerticesDirty();
}

engine::Texture* FakeImage::mainTexture() const {
  if (engine::Sprite* s = overrideSprite())
    if (s->texture()) return s->texture();
  engine::Material* m = material();
  // The default graphic material counts as having no texture of its own, so its shader is never
  // switched below.
  if (!m || m == defaultGraphicMaterial() || !m->mainTexture()) return m_defaultTex();
  // This getter can change the material: a material with a texture but another shader is moved to
  // "UI/Custom". The programs are registered first, and "_Color" is set to white so that it adds
  // no tint. Once the shader's name matches, later calls skip the block.
  if (!m->shader() || m->shader()->name() != kUICustomShader) {
    if (engine::Shader* sh = CustomShader()) {
      EnsureEffectShaders();
      m->set_shader(sh);
      m->SetColor("_Color", engine::Color::white());
    }
  }
  return m->mainTexture();
}

float FakeImage::pixelsPerUnit() const {
  const float sp = m_Sprite ? m_Sprite->pixelsPerUnit() : 100.0f;
  engine::Canvas* c = canvas();
  const float ref = c ? c->referencePixelsPerUnit() : 100.0f;
  return ref != 0 ? sp / ref : sp / 100.0f;
}

float FakeImage::preferredWidth() const {
  engine::Sprite* s = overrideSprite();
  return s ? s->rect().width / pixelsPerUnit() : 0.0f;
}

float FakeImage::preferredHeight() const {
  engine::Sprite* s = overrideSprite();
  return s ? s->rect().height / pixelsPerUnit() : 0.0f;
}

// Returns the bounds as (min x, min y, max x, max y). A mesh without vertices leaves the
// infinities in place, so its width comes out negative and GenerateMeshSprite draws nothing.
engine::Vector4 FakeImage::GetMeshDimensions() const {
  engine::Mesh* mesh = m_mesh.get();
  if (!mesh) {
    engine::Debug::LogError(kMeshNullError);
    return engine::Vector4(0, 0, 0, 0);
  }
  float x0 = std::numeric_limits<float>::infinity(), y0 = x0, x1 = -x0, y1 = -x0;
  for (const engine::Vector3& v : mesh->vertices()) {
    x0 = std::min(x0, v.x), x1 = std::max(x1, v.x);
    y0 = std::min(y0, v.y), y1 = std::max(y1, v.y);
  }
  return engine::Vector4(x0, y0, x1, y1);
}

void FakeImage::SetNativeSize() {
  if (overrideSprite() && m_mesh) {
    const engine::Vector4 d = GetMeshDimensions();
    if (engine::RectTransform* r = rectTransform()) {
      // With both anchors on one point, sizeDelta is the size itself rather than a difference from
      // the parent's size.
      r->set_anchorMax(r->anchorMin());
      r->set_sizeDelta(engine::Vector2(d.z - d.x, d.w - d.y));
    }
  }
  SetAllDirty();
}

void FakeImage::OnPopulateMesh(engine::ui::VertexHelper& vh) { GenerateMeshSprite(vh, m_PreserveAspect); }

void FakeImage::GenerateMeshSprite(engine::ui::VertexHelper& vh, bool preserveAspect) {
  engine::Mesh* mesh = m_mesh.get();
  if (!mesh) {
    // Without a mesh the base class draws its own shape. This comes before GetMeshDimensions,
    // which would log an error.
    MaskableGraphic::OnPopulateMesh(vh);
    return;
  }
  const engine::Rect r = GetPixelAdjustedRect();
  const engine::Color32 col(color_);
  vh.Clear();
  m_canvasRenderer = engine::Ref<engine::ui::CanvasRenderer>(GetComponent<engine::ui::CanvasRenderer>());
  if (engine::ui::CanvasRenderer* cr = m_canvasRenderer.get()) cr->Clear();
  const engine::Vector4 d = GetMeshDimensions();
  const float mw = d.z - d.x, mh = d.w - d.y;
  // A mesh without width or height has no scale: nothing is drawn.
  if (!(mw > 0) || !(mh > 0)) {
    SetLayoutDirty();
    return;
  }
  float w = r.width, h = r.height;
  if (preserveAspect && r.height != 0) {
    const float a = mw / mh;
    // Fits the mesh inside the rectangle. In 100 by 100, a 2:1 mesh keeps width 100 and gets
    // height 50; a 1:2 mesh gets width 50.
    if (a > r.width / r.height) h = r.width * (1 / a);
    else w = a * r.height;
  }
  const auto& verts = mesh->vertices();
  const auto& uv = mesh->uv();
  for (size_t i = 0; i < verts.size(); ++i) {
    // Vertices beyond the end of the UV list get (0, 0).
    const engine::Vector2 t = i < uv.size() ? uv[i] : engine::Vector2(0, 0);
    // Scales about the mesh's own origin without recentring, so that origin stays at local (0, 0).
    // A mesh from -1 to 1 at width 100 spans -50 to 50.
    vh.AddVert(engine::Vector3(w / mw * verts[i].x, h / mh * verts[i].y, verts[i].z), col, t);
  }
  const int n = static_cast<int>(verts.size());
  for (int sm = 0; sm < mesh->subMeshCount(); ++sm) {
    const auto& tri = mesh->GetTriangles(sm);
    // All submeshes go into one triangle list; triangles with an index at or past the vertex count
    // are dropped.
    for (size_t i = 0; i + 2 < tri.size(); i += 3)
      if (tri[i] < n && tri[i + 1] < n && tri[i + 2] < n) vh.AddTriangle(tri[i], tri[i + 1], tri[i + 2]);
  }
  SetLayoutDirty();
}

// Turns a point measured from the rectangle's lower left corner into sprite pixels, treating the
// middle as tiled. Needs a shown sprite, which the caller checks. Take a 30 pixel sprite with
// borders of 10 in a width of 100, at one pixel per unit: 4 stays 4, 95 becomes 95 - 70 = 25, and
// 45 is 35 past the border, wraps to 5 and becomes 15.
engine::Vector2 FakeImage::MapCoordinate(engine::Vector2 local, const engine::Rect& rect) const {
  // The base sprite's rectangle and border; with only an override sprite, that sprite's.
  engine::Sprite* s = m_Sprite ? m_Sprite.get() : overrideSprite();
  const engine::Vector2 S(s->rect().width, s->rect().height);
  const engine::Vector4 B = s->border();
  const float ppu = pixelsPerUnit();
  const engine::Vector4 A = AdjustedBorders(engine::Vector4(B.x / ppu, B.y / ppu, B.z / ppu, B.w / ppu), rect);
  float l[2] = {local.x, local.y};
  const float size[2] = {rect.width, rect.height};
  const float Sz[2] = {S.x, S.y};
  const float Alo[2] = {A.x, A.y}, Ahi[2] = {A.z, A.w};
  const float Blo[2] = {B.x, B.y}, Bhi[2] = {B.z, B.w};
  for (int i = 0; i < 2; ++i) {
    if (l[i] <= Alo[i]) continue;
    if (size[i] - l[i] <= Ahi[i]) {
      l[i] -= size[i] - Sz[i];
      continue;
    }
    const float span = Sz[i] - Blo[i] - Bhi[i];
    float v = l[i] - Alo[i];
    // Borders that use up the whole sprite leave no span, and fmod by zero would give NaN.
    if (span > 0) v = std::fmod(std::fmod(v, span) + span, span);
    l[i] = v + Blo[i];
  }
  return engine::Vector2(l[0], l[1]);
}

bool FakeImage::IsRaycastLocationValid(engine::Vector2 screenPoint, engine::Camera* eventCamera) {
  engine::Sprite* shown = overrideSprite();
  // A threshold of 1 or more switches the alpha test off, as does having no sprite.
  if (m_EventAlphaThreshold >= 1 || !shown) return true;
  engine::RectTransform* rt = rectTransform();
  if (!rt) return true;
  engine::Vector2 local;
  if (!engine::ui::RectTransformUtility::ScreenPointToLocalPointInRectangle(rt, screenPoint, eventCamera, local))
    return false;
  const engine::Rect rect = GetPixelAdjustedRect();
  // Moves the origin from the pivot to the lower left corner: x -20 with pivot 0.5 and width 100
  // becomes 30.
  local.x += rt->pivot().x * rect.width;
  local.y += rt->pivot().y * rect.height;
  local = MapCoordinate(local, rect);
  // Normalised by the texture rectangle (the trimmed pixels of an atlas sprite), then placed in it.
  const engine::Rect tr = shown->textureRect();
  const float nx = tr.width != 0 ? local.x / tr.width : 0, ny = tr.height != 0 ? local.y / tr.height : 0;
  const float px = tr.x + tr.width * std::clamp(nx, 0.0f, 1.0f);
  const float py = tr.y + tr.height * std::clamp(ny, 0.0f, 1.0f);
  engine::Texture2D* tex = shown->texture();
  if (!tex) return true;
  try {
    // Dividing by the texture size turns pixels into UV. An alpha equal to the threshold still
    // hits.
    return tex->ReadPixelBilinear(px / tex->width(), py / tex->height()).a >= m_EventAlphaThreshold;
  } catch (const engine::UnreadableTextureException& e) {
    engine::Debug::LogError(std::string("Using clickAlphaThreshold lower than 1 on Image whose sprite texture cannot be read. ") +
                            e.what() + " Also make sure to disable sprite packing for this sprite.");
    // A texture that cannot be read accepts the point, so the graphic stays clickable.
    return true;
  }
}

void FakeImage::Cull(engine::Rect clipRect, bool validRect) {
  // Calls with an invalid rectangle are dropped, so the state set by the last valid call remains.
  if (validRect) MaskableGraphic::Cull(clipRect, true);
}

void FakeImage::SetClipRect(engine::Rect clipRect, bool validRect) {
  // As in Cull, an invalid rectangle does not reach the base class, so it does not switch clipping
  // off there.
  if (validRect) MaskableGraphic::SetClipRect(clipRect, true);
}

void FakeImage::Fields(engine::FieldArchive& a) {
  MaskableGraphic::Fields(a);
  engine::AssetField(a, "m_Sprite", m_Sprite);
  engine::AssetField(a, "m_OverrideSprite", m_OverrideSprite);
  a("m_PreserveAspect", m_PreserveAspect);
  a("m_EventAlphaThreshold", m_EventAlphaThreshold);
  engine::AssetField(a, "m_mesh", m_mesh);
}

// ---- ImageLoading -----------------------------------------------------------------------------------

void ImageLoading::Awake() {
  // The material is fetched once, here. Without a FakeImage on the object nothing is assigned and
  // progress is merely stored.
  if (auto* img = GetComponent<FakeImage>()) curMaterial = engine::Ref<engine::Material>(img->material());
  if (engine::Material* m = curMaterial.get()) m->SetFloat("_Progress", m_progress);
}

void ImageLoading::set_progress(float v) {
  // Clamped before use, so 1.4 is stored as 1. A value set before Awake is kept and sent to the
  // material there.
  m_progress = std::clamp(v, 0.0f, 1.0f);
  if (engine::Material* m = curMaterial.get()) m->SetFloat("_Progress", m_progress);
}

void ImageLoading::Fields(engine::FieldArchive& a) {
  // Only exchanges the number; Awake and set_progress are what pass it to the material.
  a("m_progress", m_progress);
}

}  // namespace Vorkelgame
