/*
 * Fills triangles into a texture's pixel array on the CPU, with optional depth test, culling, clip
 * rectangle and alpha blending. DrawMesh and DrawMeshWorld transform vertices to clip space,
 * ClipToFan cuts a triangle at the near and far planes and maps it to pixels, and Raster, where
 * the triangle paths end, tests and writes the pixels. Output mode, culling, clip and depth buffer
 * are state on the rasterizer; the mesh calls restore what they change. RenderScreen clears the
 * shared screen texture, renders the cameras that have no target texture and then runs the
 * registered drawers on top.
 */
#include "engine/render/SoftwareRasterizer.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "engine/render/Camera.h"
#include "engine/render/Lighting.h"
#include "engine/render/Material.h"
#include "engine/render/MaterialPropertyBlock.h"
#include "engine/render/Shader.h"
#include "engine/render/Mesh.h"
#include "engine/render/PixelProgram.h"
#include "engine/render/PlayerHooks.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Screen.h"
#include "engine/render/Texture2D.h"

namespace engine {
namespace {

std::map<int, SoftwareRasterizer::Drawer>& Drawers() {
  static std::map<int, SoftwareRasterizer::Drawer> d;
  return d;
}

// Twice the signed area of a, b and the point: positive when the point lies left of the line from
// a to b, with y up. For a = (0, 0), b = (4, 0) and point (1, 2) it is 8.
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

namespace {

struct ClipVertex {
  Vector4 clip;
  Color color;
  Vector2 uv;
  float depth;
  // Lit passes: world position and normal, and the sum of the per-vertex lights.
  Vector3 world;
  Vector3 normal;
  Color vertexLight;
};

// Linear blending is exact here because it happens in clip space, before the divide by w, so a new
// corner lies on the original edge with matching attributes.
ClipVertex LerpVertex(const ClipVertex& a, const ClipVertex& b, float t) {
  ClipVertex o;
  o.clip = Vector4(a.clip.x + (b.clip.x - a.clip.x) * t, a.clip.y + (b.clip.y - a.clip.y) * t,
                   a.clip.z + (b.clip.z - a.clip.z) * t, a.clip.w + (b.clip.w - a.clip.w) * t);
  o.color = Color(a.color.r + (b.color.r - a.color.r) * t, a.color.g + (b.color.g - a.color.g) * t,
                  a.color.b + (b.color.b - a.color.b) * t, a.color.a + (b.color.a - a.color.a) * t);
  o.uv = Vector2(a.uv.x + (b.uv.x - a.uv.x) * t, a.uv.y + (b.uv.y - a.uv.y) * t);
  o.depth = a.depth + (b.depth - a.depth) * t;
  o.world = a.world + (b.world - a.world) * t;
  o.normal = a.normal + (b.normal - a.normal) * t;
  o.vertexLight = Color(a.vertexLight.r + (b.vertexLight.r - a.vertexLight.r) * t,
                        a.vertexLight.g + (b.vertexLight.g - a.vertexLight.g) * t,
                        a.vertexLight.b + (b.vertexLight.b - a.vertexLight.b) * t, 0.0f);
  return o;
}

// Keeps the part of the polygon where dist >= 0 (Sutherland-Hodgman).
template <class Dist>
void ClipPolygon(std::vector<ClipVertex>& poly, std::vector<ClipVertex>& scratch, Dist dist) {
  scratch.clear();
  const size_t n = poly.size();
  for (size_t i = 0; i < n; ++i) {
    const ClipVertex& a = poly[i];
    const ClipVertex& b = poly[(i + 1) % n];
    const float da = dist(a.clip), db = dist(b.clip);
    if (da >= 0.0f) scratch.push_back(a);
    // The sides differ here, so da - db cannot be zero. With da = 1 and db = -3, t is 0.25, a
    // quarter of the way from a to b. Corners are emitted in their old order, which preserves the
    // winding that culling depends on.
    if ((da >= 0.0f) != (db >= 0.0f)) scratch.push_back(LerpVertex(a, b, da / (da - db)));
  }
  poly.swap(scratch);
}

// Clips the triangle against the near and far planes and maps what is left to pixels of `r` as a
// fan; false when nothing is left to draw.
bool ClipToFan(std::vector<ClipVertex>& poly, std::vector<ClipVertex>& scratch, std::vector<RasterVertex>& fan,
               const Rect& r) {
  // Inside means -w <= z <= w. Cutting one corner off a triangle leaves four points. The side
  // planes are not cut here; Raster limits the pixel box to the target and the clip instead.
  ClipPolygon(poly, scratch, [](const Vector4& c) { return c.z + c.w; });  // near
  if (poly.size() >= 3) ClipPolygon(poly, scratch, [](const Vector4& c) { return c.w - c.z; });  // far
  if (poly.size() < 3) return false;
  fan.resize(poly.size());
  for (size_t i = 0; i < poly.size(); ++i) {
    const Vector4& c = poly[i].clip;
    // Passing both planes already implies w >= 0, so this catches w = 0 and rounding before the
    // divide. The whole polygon is dropped.
    if (c.w <= 0.0f) return false;
    const float iw = 1.0f / c.w;
    fan[i].position = Vector2(r.x + (c.x * iw + 1.0f) * 0.5f * r.width, r.y + (c.y * iw + 1.0f) * 0.5f * r.height);
    fan[i].color = poly[i].color;
    fan[i].uv = poly[i].uv;
    fan[i].z = c.z * iw;
    fan[i].invW = iw;
    fan[i].depth = poly[i].depth;
    fan[i].world = poly[i].world;
    fan[i].normal = poly[i].normal;
    const Color& vl = poly[i].vertexLight;
    // The summed vertex lights travel in the tangent slot; DrawMesh's lit program reads them back
    // from f.tangent.
    fan[i].tangent = Vector4(vl.r, vl.g, vl.b, 0.0f);
  }
  return true;
}

}  // namespace

void SoftwareRasterizer::DrawMesh(SoftwareRasterizer& target, Camera* camera, const Mesh* mesh,
                                  const Matrix4x4& world, const Material* material, int submesh,
                                  const MaterialPropertyBlock* block, int pass, int layer) {
  if (!camera || !mesh || mesh->vertexCount() == 0) return;
  static const int kColor = Shader::PropertyToID("_Color");
  static const int kTintColor = Shader::PropertyToID("_TintColor");
  static const int kMainTex = Shader::PropertyToID("_MainTex");
  // The tint: "_Color", or "_TintColor" for shaders that tint through it instead.
  Color tint = Color::white();
  if (material && material->HasProperty(kColor)) tint = material->GetColor(kColor);
  else if (material && material->HasProperty(kTintColor)) tint = material->GetColor(kTintColor);
  // Block values win over the material's, and within each source _Color wins over _TintColor. A
  // block that sets just _TintColor therefore replaces the material's _Color.
  if (block && block->HasVector(kColor)) tint = block->GetColor(kColor);
  else if (block && block->HasVector(kTintColor)) tint = block->GetColor(kTintColor);
  const Texture* tex = material ? material->mainTexture() : nullptr;
  if (block && block->HasTexture(kMainTex)) tex = block->GetTexture(kMainTex);
  const Vector2 tiling = material ? material->mainTextureScale() : Vector2::one();
  const Vector2 offset = material ? material->mainTextureOffset() : Vector2::zero();
  const auto& verts = mesh->vertices();
  const auto& uvs = mesh->uv();
  const auto& colors = mesh->colors();
  const Matrix4x4 view = camera->worldToCameraMatrix() * world;
  const Matrix4x4 proj = camera->projectionMatrix();
  const PixelProgram program = PixelProgramOf(material, pass);
  const bool lit = program == PixelProgram::Lit;
  ObjectLights lights;
  const auto& normals = mesh->normals();
  Matrix4x4 normalMatrix;
  if (lit) {
    // The inverse transpose keeps normals perpendicular under uneven scale: with scale (2, 1, 1),
    // normal (1, 1, 0) becomes (0.5, 1, 0) before normalising.
    normalMatrix = world.inverse().transpose();
    // Lights are chosen once for the whole object, from the centre of its bounds. The `vertex`
    // lights are summed per vertex below and the `pixel` lights per fragment.
    lights = ObjectLights::Gather(camera, layer, world.MultiplyPoint3x4(mesh->bounds().center));
  }
  std::vector<ClipVertex> cv(verts.size());
  for (size_t i = 0; i < verts.size(); ++i) {
    if (lit) {
      cv[i].world = world.MultiplyPoint3x4(verts[i]);
      cv[i].normal = normals.size() == verts.size() ? normalMatrix.MultiplyVector(normals[i]).normalized() : Vector3::up();
      cv[i].vertexLight = ObjectLights::Sum(lights.vertex, cv[i].world, cv[i].normal);
    }
    const Vector3 v = view.MultiplyPoint3x4(verts[i]);
    cv[i].clip = proj * Vector4(v.x, v.y, v.z, 1.0f);
    cv[i].depth = -v.z;
    Color c = colors.size() == verts.size() ? colors[i] : Color::white();
    cv[i].color = Color(c.r * tint.r, c.g * tint.g, c.b * tint.b, c.a * tint.a);
    const Vector2 uv = uvs.size() == verts.size() ? uvs[i] : Vector2::zero();
    cv[i].uv = Vector2(uv.x * tiling.x + offset.x, uv.y * tiling.y + offset.y);
  }
  // Queues above 2500 blend, the rest overwrite; a draw without a material counts as 2000 and is
  // opaque.
  const bool blend = (material ? material->renderQueue() : 2000) > 2500;
  // Saved because the material's settings apply to this draw alone, and put back after the loop. A
  // return added in between would have to restore them too.
  const Output previousOutput = target.output_;
  const Color previousFlat = target.flat_;
  const float previousRange = target.depthRange_;
  const CullMode previousCull = target.cull_;
  if (program == PixelProgram::Mask) target.SetOutput(Output::Flat, tint);
  else if (program == PixelProgram::LinearDepth) target.SetOutput(Output::LinearDepth, Color::white(), camera->farClipPlane());
  else if (program == PixelProgram::PackedDepth) target.SetOutput(Output::PackedDepth, Color::white(), camera->farClipPlane());
  if (material && material->shader()) target.cull_ = material->shader()->cull();
  const Rect r = camera->pixelRect();
  // Lit and reflection passes colour each pixel themselves.
  FragmentProgram shade;
  auto textured = [tex](const RasterFragment& f) {
    if (!tex) return f.color;
    const Color32 t = tex->Sample(f.uv.x, f.uv.y);
    return Color(f.color.r * t.r / 255.0f, f.color.g * t.g / 255.0f, f.color.b * t.b / 255.0f, f.color.a * t.a / 255.0f);
  };
  if (lit) {
    shade = [&lights, textured](const RasterFragment& f) {
      const Color albedo = textured(f);
      // Interpolation shortens normals between vertices, hence the renormalising. The vertex
      // lights in f.tangent are added to the pixel lights before the sum scales the albedo.
      const Color p = ObjectLights::Sum(lights.pixel, f.world, f.normal.normalized());
      return Color(albedo.r * (f.tangent.x + p.r), albedo.g * (f.tangent.y + p.g), albedo.b * (f.tangent.z + p.b), albedo.a);
    };
  } else if (program == PixelProgram::Reflection) {
    const Texture* reflection = material->GetTexture(ReflectionTextureOf(material, pass));
    // If the reflection is missing or has no pixels, `shade` stays empty and the triangles go
    // through DrawTriangle with the main texture.
    if (reflection && !reflection->pixels().empty())
      shade = [reflection, r](const RasterFragment& f) {
        // Sampled by position in the camera's rectangle, not by mesh uv: pixel centre 150.5 in a
        // rectangle at 100 with width 200 gives u = 0.2525.
        const float u = r.width > 0 ? (f.pixel.x - r.x) / r.width : 0.0f;
        const float v = r.height > 0 ? (f.pixel.y - r.y) / r.height : 0.0f;
        const Color32 s = reflection->Sample(u, v);
        return Color(f.color.r * s.r / 255.0f, f.color.g * s.g / 255.0f, f.color.b * s.b / 255.0f, f.color.a * s.a / 255.0f);
      };
  }
  std::vector<ClipVertex> poly, scratch;
  std::vector<RasterVertex> fan;
  const int first = submesh < 0 ? 0 : submesh;
  // A negative submesh draws them all. An index past the end makes `last` smaller than `first`, so
  // nothing is drawn.
  const int last = submesh < 0 ? mesh->subMeshCount() - 1 : std::min(submesh, mesh->subMeshCount() - 1);
  for (int sm = first; sm <= last; ++sm) {
    const auto& idx = mesh->GetTriangles(sm);
    for (size_t t = 0; t + 2 < idx.size(); t += 3) {
      poly.assign({cv[static_cast<size_t>(idx[t])], cv[static_cast<size_t>(idx[t + 1])], cv[static_cast<size_t>(idx[t + 2])]});
      if (!ClipToFan(poly, scratch, fan, r)) continue;
      // The clipped polygon is convex, so triangles sharing corner 0 cover it: four corners give
      // (0, 1, 2) and (0, 2, 3).
      for (size_t i = 1; i + 1 < fan.size(); ++i) {
        if (shade) target.Raster(fan[0], fan[i], fan[i + 1], nullptr, &shade, blend);
        else target.DrawTriangle(fan[0], fan[i], fan[i + 1], tex, blend);
      }
    }
  }
  target.output_ = previousOutput;
  target.flat_ = previousFlat;
  target.depthRange_ = previousRange;
  target.cull_ = previousCull;
}

// Colour is white, and uv, normals and lights are not filled from the mesh, so `program` has to
// work from the fragment's world position and pixel. The output mode stays as the caller set it;
// Flat and the depth modes bypass the program.
void SoftwareRasterizer::DrawMeshWorld(SoftwareRasterizer& target, Camera* camera, const Mesh* mesh,
                                       const Matrix4x4& world, const FragmentProgram& program, CullMode cull,
                                       bool blend) {
  if (!camera || !mesh || mesh->vertexCount() == 0 || !program) return;
  const auto& verts = mesh->vertices();
  // The same transform as DrawMesh, so the depths equal those in the camera's depth buffer.
  const Matrix4x4 view = camera->worldToCameraMatrix() * world;
  const Matrix4x4 proj = camera->projectionMatrix();
  std::vector<ClipVertex> cv(verts.size());
  for (size_t i = 0; i < verts.size(); ++i) {
    const Vector3 v = view.MultiplyPoint3x4(verts[i]);
    cv[i].clip = proj * Vector4(v.x, v.y, v.z, 1.0f);
    cv[i].depth = -v.z;
    cv[i].color = Color::white();
    cv[i].world = world.MultiplyPoint3x4(verts[i]);
  }
  const CullMode previousCull = target.cull_;
  target.cull_ = cull;
  const Rect r = camera->pixelRect();
  std::vector<ClipVertex> poly, scratch;
  std::vector<RasterVertex> fan;
  for (int sm = 0; sm < mesh->subMeshCount(); ++sm) {
    const auto& idx = mesh->GetTriangles(sm);
    for (size_t t = 0; t + 2 < idx.size(); t += 3) {
      poly.assign({cv[static_cast<size_t>(idx[t])], cv[static_cast<size_t>(idx[t + 1])], cv[static_cast<size_t>(idx[t + 2])]});
      if (!ClipToFan(poly, scratch, fan, r)) continue;
      for (size_t i = 1; i + 1 < fan.size(); ++i) target.Raster(fan[0], fan[i], fan[i + 1], nullptr, &program, blend);
    }
  }
  target.cull_ = previousCull;
}

void SoftwareRasterizer::RunDrawers(SoftwareRasterizer& target, Camera* camera, std::optional<Rect> clip) {
  // Works on a copy so that a drawer may add or remove drawers while running; such changes take
  // effect at the next run. The clip is set anew for each drawer because the previous one may have
  // changed it.
  std::vector<Drawer> drawers;
  for (auto& [id, d] : Drawers()) drawers.push_back(d);
  for (auto& d : drawers) {
    target.SetClip(clip);
    d(target, camera);
  }
}

// Keeps a pointer into the texture without owning it, so the texture must outlive the rasterizer.
// With a null target the size is 0, and Clear, Raster and Blit do nothing.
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
  // A pixel belongs to the clip when its centre does, left edge included and right edge excluded:
  // a clip from 10.5 to 20.5 covers pixels 10 to 19. Raster uses the same rule, so cleared and
  // drawn areas match.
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
  if (cull_ != CullMode::Off) {
    // Clockwise on screen (negative area) is the front, unless GL::invertCulling flips it. This
    // must be decided before the swap below, which makes the winding counter-clockwise and loses
    // the original.
    const bool front = (area < 0.0f) != GL::invertCulling();
    if ((cull_ == CullMode::Back && !front) || (cull_ == CullMode::Front && front)) return;
  }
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
      // The box can include a centre lying exactly on the clip's right or top edge. This test
      // drops it, so two clips that touch do not both draw it.
      if (clip_ && (px < clip_->xMin() || px >= clip_->xMax() || py < clip_->yMin() || py >= clip_->yMax())) continue;
      // Each value is measured from the edge opposite its corner, so w0 belongs to A. The three
      // add up to `area`, which makes l0 + l1 + l2 equal 1.
      const float w0 = Edge(B, C, px, py), w1 = Edge(C, A, px, py), w2 = Edge(A, B, px, py);
      if (w0 < 0 || w1 < 0 || w2 < 0) continue;
      // A centre exactly on an edge shared by two triangles is drawn by one of them. Without this,
      // blended meshes would show a doubled line along the edge.
      if ((w0 == 0 && !own0) || (w1 == 0 && !own1) || (w2 == 0 && !own2)) continue;
      const float l0 = w0 * inv, l1 = w1 * inv, l2 = w2 * inv;
      const size_t at = static_cast<size_t>(y) * width_ + x;
      if (depth_) {
        const float z = pa->z * l0 + pb->z * l1 + pc->z * l2;
        // Smaller z is nearer. Equal z passes, so a later pass over the same surface still draws.
        if (z > (*depth_)[at]) continue;
        if (depthWrite_) (*depth_)[at] = z;
      }
      if (output_ == Output::LinearDepth || output_ == Output::PackedDepth) {
        const float iw = pa->invW * l0 + pb->invW * l1 + pc->invW * l2;
        // On screen, depth * invW and invW are linear but depth is not. Halfway between depths 1
        // and 3, with invW 1 and 1/3, this gives 1 / 0.667 = 1.5, not 2. The result is stored as a
        // fraction of depthRange_, without blending.
        const float d = (pa->depth * pa->invW * l0 + pb->depth * pb->invW * l1 + pc->depth * pc->invW * l2) / iw;
        const float v01 = depthRange_ > 0.0f ? d / depthRange_ : 0.0f;
        (*pixels_)[at] = output_ == Output::PackedDepth ? PackDepth(v01) : LinearDepthColor(v01);
        continue;
      }
      if (output_ == Output::Flat) {
        (*pixels_)[at] = Color32(flat_);
        continue;
      }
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
        // World position and normal, perspective-correct.
        const float q0 = l0 * pa->invW, q1 = l1 * pb->invW, q2 = l2 * pc->invW;
        const float qs = q0 + q1 + q2;
        const float k = qs != 0.0f ? 1.0f / qs : 0.0f;
        f.world = (pa->world * q0 + pb->world * q1 + pc->world * q2) * k;
        f.normal = (pa->normal * q0 + pb->normal * q1 + pc->normal * q2) * k;
        col = (*program)(f);
      } else if (texture) {
        const float u = pa->uv.x * l0 + pb->uv.x * l1 + pc->uv.x * l2;
        const float v = pa->uv.y * l0 + pb->uv.y * l1 + pc->uv.y * l2;
        const Color32 t = texture->Sample(u, v);
        col = Color(col.r * t.r / 255.0f, col.g * t.g / 255.0f, col.b * t.b / 255.0f, col.a * t.a / 255.0f);
      }
      Color32& dst = (*pixels_)[at];
      if (!blend) {
        dst = Color32(ToByte(col.r), ToByte(col.g), ToByte(col.b), ToByte(col.a));
        continue;
      }
      // Colour is not premultiplied. Red 1 at alpha 0.25 over red 0 gives 63.75, stored as 64.
      // Target alpha becomes a + old * (1 - a), so an opaque target stays opaque, and zero alpha
      // leaves the pixel untouched.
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
      // Takes the nearest source pixel by centre: from a source 2 wide to a target 4 wide, columns
      // 0 and 1 read 0, columns 2 and 3 read 1. Clip, depth and blending do not apply.
      const int sx = std::min(sw - 1, static_cast<int>((x + 0.5f) * sw / width_));
      (*pixels_)[static_cast<size_t>(y) * width_ + x] = sp[static_cast<size_t>(sy) * sw + sx];
    }
  }
}

// The texture is created on first use and resized in place, so the object stays the same. A size
// change resets it to opaque black. Rasterizers copy the size when built, so build them after this
// call.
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
  // Higher depth renders later and lands on top; the stable sort leaves cameras of equal depth in
  // the order allCameras() gave.
  std::stable_sort(cams.begin(), cams.end(), [](Camera* a, Camera* b) { return a->depth() < b->depth(); });
  for (Camera* c : cams) c->Render();
  SoftwareRasterizer r(screen);
  // Drawers run last, over the cameras' picture. They get a null camera and no clip here, so a
  // drawer has to cope with both.
  RunDrawers(r, nullptr, std::nullopt);
}

// Stays in force until the next call. `flat` is used by Flat, and `depthRange` is the distance
// that maps to 1 in the depth modes; a range of 0 or less maps to 0.
void SoftwareRasterizer::SetOutput(Output output, Color flat, float depthRange) {
  output_ = output;
  flat_ = flat;
  depthRange_ = depthRange;
}

void SoftwareRasterizer::SetDepthBuffer(std::vector<float>* depth, bool write) {
  // The buffer needs one float per pixel; null or another size turns the depth test off. It is
  // borrowed and its size is checked here alone, so the caller must keep it alive, filled and
  // unresized while drawing.
  depth_ = depth && depth->size() == static_cast<size_t>(width_) * height_ ? depth : nullptr;
  depthWrite_ = write;
}

namespace {
struct GlState {
  bool invertCulling = false;
};
}  // namespace

bool GL::invertCulling() { return RunState<GlState>().invertCulling; }
void GL::set_invertCulling(bool on) { RunState<GlState>().invertCulling = on; }

int SoftwareRasterizer::AddDrawer(Drawer drawer) {
  static int next = 1;
  // Ids count up and are not reused after RemoveDrawer, so an old id cannot remove a newer drawer.
  // Removing an unknown id does nothing.
  int id = next++;
  Drawers()[id] = std::move(drawer);
  return id;
}

void SoftwareRasterizer::RemoveDrawer(int id) { Drawers().erase(id); }

}  // namespace engine
