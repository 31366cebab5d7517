#pragma once
// A small software rasterizer: filled triangles with vertex colours, nearest texture sampling, an
// optional clip rectangle and alpha blending, into a texture's pixels. Cameras use it when they render
// (Camera::Render) and the screen is drawn with it on request, so reading pixels gives a real image.
#include <functional>
#include <optional>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Color32.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/render/Shader.h"
#include "engine/math/Vector4.h"

namespace engine {

class Camera;
class Material;
class MaterialPropertyBlock;
struct Matrix4x4;
class Mesh;
class Texture;
class Texture2D;

struct RasterVertex {
  Vector2 position;  // pixels, origin at the lower left of the target
  Color color = Color::white();
  Vector2 uv;
  Vector4 tangent;  // interpolated for fragment programs
  float z = 0.0f;     // normalized device depth (-1 near .. 1 far), for the depth buffer
  float invW = 1.0f;  // 1 / clip w, for perspective-correct depth
  float depth = 0.0f; // view depth
  Vector3 world;      // world position and normal, interpolated (perspective-correct) for fragment programs
  Vector3 normal;
};

// Triangle winding: front faces wind clockwise on the target (y up); invertCulling reverses that.
class GL {
 public:
  static bool invertCulling();
  static void set_invertCulling(bool on);
};

// What a fragment program sees of one covered pixel: the interpolated vertex values.
struct RasterFragment {
  Color color;
  Vector2 uv;
  Vector4 tangent;
  Vector2 pixel;  // pixel centre in target pixels
  Vector3 world;
  Vector3 normal;  // interpolated, not normalized
};
// Gives the colour of a covered pixel (blended over the target afterwards when asked).
using FragmentProgram = std::function<Color(const RasterFragment&)>;

class SoftwareRasterizer {
 public:
  // Draws into the texture's pixels (a render texture is created first).
  explicit SoftwareRasterizer(Texture* target);

  int width() const { return width_; }
  int height() const { return height_; }
  void Clear(const Color& c);
  // Pixels outside the rectangle (target pixels) are not touched; nullopt removes the clip.
  void SetClip(std::optional<Rect> clip) { clip_ = clip; }
  const std::optional<Rect>& clip() const { return clip_; }
  // What triangles write: their colour, one flat colour, or their view depth divided by `depthRange`
  // (linear: the same byte in r, g and b; packed: PackDepth's four bytes). Depth is written unblended.
  enum class Output { Color, Flat, LinearDepth, PackedDepth };
  void SetOutput(Output output, Color flat = Color::white(), float depthRange = 1.0f);
  Output output() const { return output_; }
  // A depth buffer of one device depth per target pixel: a triangle draws where it is nearer or equal,
  // and writes its depth when `write`. Null removes it.
  void SetDepthBuffer(std::vector<float>* depth, bool write = true);
  // Culled faces are skipped (by screen winding, see GL).
  void SetCull(CullMode cull) { cull_ = cull; }
  // Triangles given by index triples into `vertices`; `texture` null draws vertex colours only.
  // With `blend` the result is alpha-blended over the target (source-over), else written.
  void DrawTriangles(const std::vector<RasterVertex>& vertices, const std::vector<int>& indices,
                     const Texture* texture, bool blend = true);
  void DrawTriangle(const RasterVertex& a, const RasterVertex& b, const RasterVertex& c, const Texture* texture,
                    bool blend = true);
  // The same with every covered pixel coloured by `program` (texture sampling is the program's).
  void DrawTrianglesShaded(const std::vector<RasterVertex>& vertices, const std::vector<int>& indices,
                           const FragmentProgram& program, bool blend = true);
  // Copies `source` over the whole target, scaling with nearest sampling.
  void Blit(const Texture* source);

  // The screen's back buffer, sized like the screen; holds what the last RenderScreen drew.
  static Texture2D* ScreenTexture();
  // Draws every enabled camera that renders to the screen (in depth order), then the overlay canvases.
  static void RenderScreen();
  // Draws one camera into its target texture (or the screen buffer): Camera::Render.
  static void RenderCamera(Camera* camera);
  // Draws a mesh (one sub-mesh, or all with -1) at `world` as `camera` sees it, unlit: vertex colours
  // times the material's tint ("_Color", or "_TintColor" when it has no "_Color") and main texture;
  // blended when the material's queue is above 2500.
  // Triangles are clipped in clip space against the near and far planes of the camera's projection (an
  // oblique projection clips at its plane) and culled by the shader's cull mode. The pass's pixel program
  // chooses the output: mask writes "_Color", the depth programs the view depth over the far plane.
  // A property block's tint and "_MainTex" win over the material's. "lit" and "reflection" passes
  // (PixelProgram.h) light the mesh by the lights of `layer` (-1: every light) or show the reflection.
  static void DrawMesh(SoftwareRasterizer& target, Camera* camera, const Mesh* mesh, const Matrix4x4& world,
                       const Material* material, int submesh = -1, const MaterialPropertyBlock* block = nullptr,
                       int pass = -1, int layer = -1);
  // Places and clips the mesh's triangles as DrawMesh does (the same device depths), colouring every
  // covered pixel with `program`, which reads the fragment's world position. Faces culled by `cull`.
  static void DrawMeshWorld(SoftwareRasterizer& target, Camera* camera, const Mesh* mesh, const Matrix4x4& world,
                            const FragmentProgram& program, CullMode cull = CullMode::Off, bool blend = true);
  // Runs every drawer for the camera (null: the screen overlays) with the clip reset before each.
  static void RunDrawers(SoftwareRasterizer& target, Camera* camera, std::optional<Rect> clip);

  // Drawers add what the engine's subsystems render: called for each camera (camera given), and once with
  // a null camera for screen overlays. The UI registers its canvases here.
  using Drawer = std::function<void(SoftwareRasterizer& target, Camera* camera)>;
  static int AddDrawer(Drawer drawer);
  static void RemoveDrawer(int id);

 private:
  void Raster(const RasterVertex& a, const RasterVertex& b, const RasterVertex& c, const Texture* texture,
              const FragmentProgram* program, bool blend);
  std::vector<Color32>* pixels_;
  int width_;
  int height_;
  std::optional<Rect> clip_;
  Output output_ = Output::Color;
  Color flat_ = Color::white();
  float depthRange_ = 1.0f;
  std::vector<float>* depth_ = nullptr;
  bool depthWrite_ = true;
  CullMode cull_ = CullMode::Off;
};

}  // namespace engine
