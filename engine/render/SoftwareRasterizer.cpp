#include "engine/render/SoftwareRasterizer.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MaterialPropertyBlock.h"
#include "engine/render/Shader.h"
#include "engine/render/Mesh.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Screen.h"
#include "engine/render/Texture2D.h"

namespace engine {
namespace {

std::map<int, SoftwareRasterizer::Drawer>& Drawers() {
  static std::map<int, SoftwareRasterizer::Drawer> d;
  return d;
}

inline float Edge(const Vector2& a, const Vector2& b, float px, float py) {
  return (b.x - a.x) * (py - a.y) - (b.y - a.y) * (px - a.x);
}

// Edges on the top or left of a counter-clockwise triangle (y up) own the pixels exactly on them.
inline bool OwnsEdge(const Vector2& a, const Vector2& b) {
  const float dx = b.x - a.x, dy = b.y - a.y;
  return dy < 0.0f || (dy == 0.0f && dx < 0.0f);
}

inline std::uint8_t ToByte(float v) {
  v = v < 0.0f ? 0.0f : v > 1.0f ? 1.0f : v;
  return static_cast<std::uint8_t>(std::lround(v * 255.0f));
}

Ref<Texture2D>& ScreenRef() {
  static Ref<Texture2D> screen;
  return screen;
}

}  // namespace

void SoftwareRasterizer::DrawMesh(SoftwareRasterizer& target, Camera* camera, const Mesh* mesh,
                                  const Matrix4x4& world, const Material* material, int submesh,
                                  const MaterialPropertyBlock* block) {
  if (!camera || !mesh || mesh->vertexCount() == 0) return;
  static const int kColor = Shader::PropertyToID("_Color");
  static const int kMainTex = Shader::PropertyToID("_MainTex");
  Color tint = material && material->HasProperty("_Color") ? material->color() : Color::white();
  if (block && block->HasVector(kColor)) tint = block->GetColor(kColor);
  const Texture* tex = material ? material->mainTexture() : nullptr;
  if (block && block->HasTexture(kMainTex)) tex = block->GetTexture(kMainTex);
  const Vector2 tiling = material ? material->mainTextureScale() : Vector2::one();
  const Vector2 offset = material ? material->mainTextureOffset() : Vector2::zero();
  const auto& verts = mesh->vertices();
  const auto& uvs = mesh->uv();
  const auto& colors = mesh->colors();
  std::vector<RasterVertex> rv(verts.size());
  std::vector<bool> visible(verts.size());
  for (size_t i = 0; i < verts.size(); ++i) {
    const Vector3 s = camera->WorldToScreenPoint(world.MultiplyPoint3x4(verts[i]));
    visible[i] = s.z >= camera->nearClipPlane() && s.z <= camera->farClipPlane();
    rv[i].position = Vector2(s.x, s.y);
    Color c = colors.size() == verts.size() ? colors[i] : Color::white();
    rv[i].color = Color(c.r * tint.r, c.g * tint.g, c.b * tint.b, c.a * tint.a);
    const Vector2 uv = uvs.size() == verts.size() ? uvs[i] : Vector2::zero();
    rv[i].uv = Vector2(uv.x * tiling.x + offset.x, uv.y * tiling.y + offset.y);
  }
  const bool blend = (material ? material->renderQueue() : 2000) > 2500;
  const int first = submesh < 0 ? 0 : submesh;
  const int last = submesh < 0 ? mesh->subMeshCount() - 1 : std::min(submesh, mesh->subMeshCount() - 1);
  for (int sm = first; sm <= last; ++sm) {
    const auto& idx = mesh->GetTriangles(sm);
    for (size_t t = 0; t + 2 < idx.size(); t += 3) {
      const int a = idx[t], b = idx[t + 1], c = idx[t + 2];
      if (!visible[a] || !visible[b] || !visible[c]) continue;
      target.DrawTriangle(rv[a], rv[b], rv[c], tex, blend);
    }
  }
}

void SoftwareRasterizer::RunDrawers(SoftwareRasterizer& target, Camera* camera, std::optional<Rect> clip) {
  std::vector<Drawer> drawers;
  for (auto& [id, d] : Drawers()) drawers.push_back(d);
  for (auto& d : drawers) {
    target.SetClip(clip);
    d(target, camera);
  }
}

SoftwareRasterizer::SoftwareRasterizer(Texture* target) : pixels_(nullptr), width_(0), height_(0) {
  if (auto* rt = dynamic_cast<RenderTexture*>(target)) rt->EnsureCreated();
  if (target) {
    pixels_ = &target->mutablePixels();
    width_ = target->width();
    height_ = target->height();
  }
}

void SoftwareRasterizer::Clear(const Color& c) {
  if (!pixels_) return;
  const Color32 v(c);
  if (!clip_) {
    std::fill(pixels_->begin(), pixels_->end(), v);
    return;
  }
  const int x0 = std::max(0, static_cast<int>(std::ceil(clip_->xMin() - 0.5f)));
  const int x1 = std::min(width_, static_cast<int>(std::ceil(clip_->xMax() - 0.5f)));
  const int y0 = std::max(0, static_cast<int>(std::ceil(clip_->yMin() - 0.5f)));
  const int y1 = std::min(height_, static_cast<int>(std::ceil(clip_->yMax() - 0.5f)));
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x) (*pixels_)[static_cast<size_t>(y) * width_ + x] = v;
}

void SoftwareRasterizer::DrawTriangles(const std::vector<RasterVertex>& vertices, const std::vector<int>& indices,
                                       const Texture* texture, bool blend) {
  for (size_t i = 0; i + 2 < indices.size(); i += 3) {
    const int a = indices[i], b = indices[i + 1], c = indices[i + 2];
    const int n = static_cast<int>(vertices.size());
    if (a < 0 || b < 0 || c < 0 || a >= n || b >= n || c >= n) continue;
    DrawTriangle(vertices[a], vertices[b], vertices[c], texture, blend);
  }
}

void SoftwareRasterizer::DrawTrianglesShaded(const std::vector<RasterVertex>& vertices,
                                             const std::vector<int>& indices, const FragmentProgram& program,
                                             bool blend) {
  const int n = static_cast<int>(vertices.size());
  for (size_t i = 0; i + 2 < indices.size(); i += 3) {
    const int a = indices[i], b = indices[i + 1], c = indices[i + 2];
    if (a < 0 || b < 0 || c < 0 || a >= n || b >= n || c >= n) continue;
    Raster(vertices[a], vertices[b], vertices[c], nullptr, program ? &program : nullptr, blend);
  }
}

void SoftwareRasterizer::DrawTriangle(const RasterVertex& va, const RasterVertex& vb0, const RasterVertex& vc0,
                                      const Texture* texture, bool blend) {
  Raster(va, vb0, vc0, texture, nullptr, blend);
}

void SoftwareRasterizer::Raster(const RasterVertex& va, const RasterVertex& vb0, const RasterVertex& vc0,
                                const Texture* texture, const FragmentProgram* program, bool blend) {
  if (!pixels_ || width_ <= 0 || height_ <= 0) return;
  const RasterVertex* pa = &va;
  const RasterVertex* pb = &vb0;
  const RasterVertex* pc = &vc0;
  float area = Edge(pa->position, pb->position, pc->position.x, pc->position.y);
  if (area == 0.0f || !std::isfinite(area)) return;
  if (area < 0.0f) {
    std::swap(pb, pc);
    area = -area;
  }
  const Vector2 A = pa->position, B = pb->position, C = pc->position;
  float minX = std::min({A.x, B.x, C.x}), maxX = std::max({A.x, B.x, C.x});
  float minY = std::min({A.y, B.y, C.y}), maxY = std::max({A.y, B.y, C.y});
  if (clip_) {
    minX = std::max(minX, clip_->xMin());
    maxX = std::min(maxX, clip_->xMax());
    minY = std::max(minY, clip_->yMin());
    maxY = std::min(maxY, clip_->yMax());
  }
  // Pixels whose centre (x + 0.5, y + 0.5) lies in the box.
  const int x0 = std::max(0, static_cast<int>(std::ceil(minX - 0.5f)));
  const int x1 = std::min(width_ - 1, static_cast<int>(std::floor(maxX - 0.5f)));
  const int y0 = std::max(0, static_cast<int>(std::ceil(minY - 0.5f)));
  const int y1 = std::min(height_ - 1, static_cast<int>(std::floor(maxY - 0.5f)));
  if (x0 > x1 || y0 > y1) return;
  const bool own0 = OwnsEdge(B, C), own1 = OwnsEdge(C, A), own2 = OwnsEdge(A, B);
  const float inv = 1.0f / area;
  for (int y = y0; y <= y1; ++y) {
    const float py = static_cast<float>(y) + 0.5f;
    for (int x = x0; x <= x1; ++x) {
      const float px = static_cast<float>(x) + 0.5f;
      if (clip_ && (px < clip_->xMin() || px >= clip_->xMax() || py < clip_->yMin() || py >= clip_->yMax())) continue;
      const float w0 = Edge(B, C, px, py), w1 = Edge(C, A, px, py), w2 = Edge(A, B, px, py);
      if (w0 < 0 || w1 < 0 || w2 < 0) continue;
      if ((w0 == 0 && !own0) || (w1 == 0 && !own1) || (w2 == 0 && !own2)) continue;
      const float l0 = w0 * inv, l1 = w1 * inv, l2 = w2 * inv;
      Color col(pa->color.r * l0 + pb->color.r * l1 + pc->color.r * l2,
                pa->color.g * l0 + pb->color.g * l1 + pc->color.g * l2,
                pa->color.b * l0 + pb->color.b * l1 + pc->color.b * l2,
                pa->color.a * l0 + pb->color.a * l1 + pc->color.a * l2);
      if (program) {
        RasterFragment f;
        f.color = col;
        f.uv = Vector2(pa->uv.x * l0 + pb->uv.x * l1 + pc->uv.x * l2, pa->uv.y * l0 + pb->uv.y * l1 + pc->uv.y * l2);
        const Vector4 &ta = pa->tangent, &tb = pb->tangent, &tc = pc->tangent;
        f.tangent = Vector4(ta.x * l0 + tb.x * l1 + tc.x * l2, ta.y * l0 + tb.y * l1 + tc.y * l2,
                            ta.z * l0 + tb.z * l1 + tc.z * l2, ta.w * l0 + tb.w * l1 + tc.w * l2);
        f.pixel = Vector2(px, py);
        col = (*program)(f);
      } else if (texture) {
        const float u = pa->uv.x * l0 + pb->uv.x * l1 + pc->uv.x * l2;
        const float v = pa->uv.y * l0 + pb->uv.y * l1 + pc->uv.y * l2;
        const Color32 t = texture->Sample(u, v);
        col = Color(col.r * t.r / 255.0f, col.g * t.g / 255.0f, col.b * t.b / 255.0f, col.a * t.a / 255.0f);
      }
      Color32& dst = (*pixels_)[static_cast<size_t>(y) * width_ + x];
      if (!blend) {
        dst = Color32(ToByte(col.r), ToByte(col.g), ToByte(col.b), ToByte(col.a));
        continue;
      }
      const float a = std::clamp(col.a, 0.0f, 1.0f);
      if (a <= 0.0f) continue;
      const float ia = 1.0f - a;
      dst = Color32(ToByte(col.r * a + dst.r / 255.0f * ia), ToByte(col.g * a + dst.g / 255.0f * ia),
                    ToByte(col.b * a + dst.b / 255.0f * ia), ToByte(a + dst.a / 255.0f * ia));
    }
  }
}

void SoftwareRasterizer::Blit(const Texture* source) {
  if (!pixels_ || !source || source->pixels().empty()) return;
  const int sw = source->width(), sh = source->height();
  const auto& sp = source->pixels();
  for (int y = 0; y < height_; ++y) {
    const int sy = std::min(sh - 1, static_cast<int>((y + 0.5f) * sh / height_));
    for (int x = 0; x < width_; ++x) {
      const int sx = std::min(sw - 1, static_cast<int>((x + 0.5f) * sw / width_));
      (*pixels_)[static_cast<size_t>(y) * width_ + x] = sp[static_cast<size_t>(sy) * sw + sx];
    }
  }
}

Texture2D* SoftwareRasterizer::ScreenTexture() {
  Ref<Texture2D>& ref = ScreenRef();
  const int w = Screen::width(), h = Screen::height();
  if (!ref) {
    Texture2D* t = Texture2D::Create(w, h, TextureFormat::RGBA32, false);
    t->set_name("Screen");
    t->mutablePixels().assign(t->pixels().size(), Color32(0, 0, 0, 255));
    ref = Ref<Texture2D>(t);
  } else if (ref->width() != w || ref->height() != h) {
    ref->Reinitialize(w, h, TextureFormat::RGBA32, false);
    ref->mutablePixels().assign(ref->pixels().size(), Color32(0, 0, 0, 255));
  }
  return ref.get();
}

void SoftwareRasterizer::RenderCamera(Camera* camera) {
  if (camera) camera->Render();
}

void SoftwareRasterizer::RenderScreen() {
  Texture2D* screen = ScreenTexture();
  SoftwareRasterizer(screen).Clear(Color(0, 0, 0, 1));
  std::vector<Camera*> cams;
  for (Camera* c : Camera::allCameras())
    if (!c->targetTexture()) cams.push_back(c);
  std::stable_sort(cams.begin(), cams.end(), [](Camera* a, Camera* b) { return a->depth() < b->depth(); });
  for (Camera* c : cams) c->Render();
  SoftwareRasterizer r(screen);
  RunDrawers(r, nullptr, std::nullopt);
}

int SoftwareRasterizer::AddDrawer(Drawer drawer) {
  static int next = 1;
  int id = next++;
  Drawers()[id] = std::move(drawer);
  return id;
}

void SoftwareRasterizer::RemoveDrawer(int id) { Drawers().erase(id); }

}  // namespace engine
