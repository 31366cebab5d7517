#pragma once
// A list of rendering commands attached to a camera at a camera event. The commands are recorded; when
// the camera renders (Camera::Render) the software device carries out the copies and global values.
#include <map>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/math/Color.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Vector4.h"
#include "engine/render/TextureFormat.h"

namespace engine {

class Camera;
class Material;
class Mesh;
class RenderTexture;
class Texture;

enum class CameraEvent {
  BeforeDepthTexture = 0, AfterDepthTexture = 1, BeforeDepthNormalsTexture = 2, AfterDepthNormalsTexture = 3,
  BeforeGBuffer = 4, AfterGBuffer = 5, BeforeLighting = 6, AfterLighting = 7, BeforeFinalPass = 8,
  AfterFinalPass = 9, BeforeForwardOpaque = 10, AfterForwardOpaque = 11, BeforeImageEffectsOpaque = 12,
  AfterImageEffectsOpaque = 13, BeforeSkybox = 14, AfterSkybox = 15, BeforeForwardAlpha = 16,
  AfterForwardAlpha = 17, BeforeImageEffects = 18, AfterImageEffects = 19, AfterEverything = 20,
  BeforeReflections = 21, AfterReflections = 22, BeforeHaloAndLensFlares = 23, AfterHaloAndLensFlares = 24,
};

enum class BuiltinRenderTextureType { None = 0, CurrentActive = 1, CameraTarget = 2 };

// A render target named by a built-in type, a temporary target's property id, or a texture.
struct RenderTargetIdentifier {
  enum class Kind { Builtin, PropertyId, Texture } kind = Kind::Builtin;
  BuiltinRenderTextureType builtin = BuiltinRenderTextureType::None;
  int nameID = 0;
  Ref<Texture> texture;

  RenderTargetIdentifier() = default;
  RenderTargetIdentifier(BuiltinRenderTextureType t) : kind(Kind::Builtin), builtin(t) {}
  RenderTargetIdentifier(int id) : kind(Kind::PropertyId), nameID(id) {}
  RenderTargetIdentifier(const std::string& name);
  RenderTargetIdentifier(Texture* t);
};

// What the command buffers of one camera share while it renders: the camera, its image and pixel
// size, and the temporary targets acquired so far. Each temporary is the global texture of its name
// until it is released; ReleaseTemporaries (at the end of the camera) releases the rest.
struct CameraRenderContext {
  Camera* camera = nullptr;
  Texture* target = nullptr;
  int pixelWidth = 0;
  int pixelHeight = 0;
  std::map<int, RenderTexture*> temporaries;
  Texture* current = nullptr;

  RenderTexture* Acquire(int nameID, int width, int height, int depth, RenderTextureFormat format);
  void Release(int nameID);
  void ReleaseTemporaries();
};

class CommandBuffer : public Object {
 public:
  const char* TypeName() const override { return "engine.CommandBuffer"; }
  static const char* StaticTypeName() { return "engine.CommandBuffer"; }

  enum class Op {
    Blit, GetTemporaryRT, ReleaseTemporaryRT, SetRenderTarget, ClearRenderTarget, SetGlobalFloat, SetGlobalInt,
    SetGlobalVector, SetGlobalColor, SetGlobalTexture, EnableShaderKeyword, DisableShaderKeyword, DrawMesh,
  };
  struct Command {
    Op op;
    RenderTargetIdentifier source;
    RenderTargetIdentifier dest;
    Ref<Material> material;
    int pass = -1;
    int nameID = 0;
    int width = 0;
    int height = 0;
    int depth = 0;
    FilterMode filter = FilterMode::Point;
    RenderTextureFormat format = RenderTextureFormat::Default;
    float value = 0.0f;
    Vector4 vector;
    Color color;
    bool clearDepth = false;
    bool clearColor = false;
    std::string keyword;
    Ref<Mesh> mesh;
    Matrix4x4 matrix;
    int submesh = 0;
  };

  static CommandBuffer* Create(const std::string& name = {});
  const std::vector<Command>& commands() const { return commands_; }
  int sizeInBytes() const { return static_cast<int>(commands_.size() * sizeof(Command)); }
  void Clear() { commands_.clear(); }
  // Frees the buffer (destroys the object).
  void Release();

  void Blit(const RenderTargetIdentifier& source, const RenderTargetIdentifier& dest, Material* mat = nullptr,
            int pass = -1);
  // Width or height -1 means the camera's pixel size (-2: half of it, -3: a quarter, ...).
  void GetTemporaryRT(int nameID, int width, int height, int depthBuffer = 0, FilterMode filter = FilterMode::Point,
                      RenderTextureFormat format = RenderTextureFormat::Default);
  void ReleaseTemporaryRT(int nameID);
  void SetRenderTarget(const RenderTargetIdentifier& target);
  void ClearRenderTarget(bool clearDepth, bool clearColor, Color backgroundColor);
  void SetGlobalFloat(int nameID, float v);
  void SetGlobalInt(int nameID, int v);
  void SetGlobalVector(int nameID, Vector4 v);
  void SetGlobalColor(int nameID, Color c);
  void SetGlobalTexture(int nameID, const RenderTargetIdentifier& t);
  void EnableShaderKeyword(const std::string& k);
  void DisableShaderKeyword(const std::string& k);
  // Draws the sub-mesh with the material's pass (-1: all passes) at `matrix`, as the camera sees it,
  // into the current target.
  void DrawMesh(Mesh* mesh, const Matrix4x4& matrix, Material* material, int submeshIndex = 0, int shaderPass = -1);

  // Carries the commands out for the camera of `context` (done while the camera renders). The
  // buffer starts on the camera's image.
  void Execute(CameraRenderContext& context) const;
  // The same for a camera of its own: temporaries are released at the end of the call.
  void Execute(Texture* cameraTarget, int cameraPixelWidth, int cameraPixelHeight) const;

 private:
  std::vector<Command> commands_;
};

}  // namespace engine
