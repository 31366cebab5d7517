/*
 * Records rendering commands and later plays them back on the software rasterizer. The recording
 * methods append a Command to commands_ and touch no render state; Execute walks that list in
 * order. Targets are stored as identifiers and looked up during playback, so a command that names
 * a temporary must come after the GetTemporaryRT that acquires it. CameraRenderContext carries the
 * temporaries and the current target through playback; the caller of the context overload must
 * release what is left in it.
 */
#include "engine/render/CommandBuffer.h"

#include <algorithm>
#include <map>

#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/PixelProgram.h"
#include "engine/render/Mesh.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Shader.h"
#include "engine/render/SoftwareRasterizer.h"
#include "engine/render/Texture.h"

namespace engine {

// The name becomes a property id here, so a target named by string and one named by the matching
// integer id find the same temporary.
RenderTargetIdentifier::RenderTargetIdentifier(const std::string& name)
    : kind(Kind::PropertyId), nameID(Shader::PropertyToID(name)) {}
RenderTargetIdentifier::RenderTargetIdentifier(Texture* t) : kind(Kind::Texture), texture(t) {}

CommandBuffer* CommandBuffer::Create(const std::string& name) {
  CommandBuffer* cb = ObjectStore::New<CommandBuffer>();
  cb->set_name(name);
  return cb;
}

// The object destroys itself, so the pointer must not be used after this call.
void CommandBuffer::Release() { Object::DestroyImmediate(this); }

// A null material selects the plain copy during playback; otherwise the material's pass computes
// the pixels.
void CommandBuffer::Blit(const RenderTargetIdentifier& s, const RenderTargetIdentifier& d, Material* mat, int pass) {
  Command c{Op::Blit};
  c.source = s;
  c.dest = d;
  c.material = Ref<Material>(mat);
  c.pass = pass;
  commands_.push_back(std::move(c));
}

// Negative sizes are stored as they are, because the camera's pixel size is known only when the
// buffer is executed.
void CommandBuffer::GetTemporaryRT(int nameID, int width, int height, int depthBuffer, FilterMode filter,
                                   RenderTextureFormat format) {
  Command c{Op::GetTemporaryRT};
  c.nameID = nameID;
  c.width = width;
  c.height = height;
  c.depth = depthBuffer;
  c.filter = filter;
  c.format = format;
  commands_.push_back(std::move(c));
}

void CommandBuffer::ReleaseTemporaryRT(int nameID) {
  Command c{Op::ReleaseTemporaryRT};
  c.nameID = nameID;
  commands_.push_back(std::move(c));
}

void CommandBuffer::SetRenderTarget(const RenderTargetIdentifier& t) {
  Command c{Op::SetRenderTarget};
  c.dest = t;
  commands_.push_back(std::move(c));
}

void CommandBuffer::ClearRenderTarget(bool clearDepth, bool clearColor, Color bg) {
  Command c{Op::ClearRenderTarget};
  c.clearDepth = clearDepth;
  c.clearColor = clearColor;
  c.color = bg;
  commands_.push_back(std::move(c));
}

void CommandBuffer::SetGlobalFloat(int id, float v) {
  Command c{Op::SetGlobalFloat};
  c.nameID = id;
  c.value = v;
  commands_.push_back(std::move(c));
}
void CommandBuffer::SetGlobalInt(int id, int v) {
  Command c{Op::SetGlobalInt};
  c.nameID = id;
  c.value = static_cast<float>(v);
  commands_.push_back(std::move(c));
}
void CommandBuffer::SetGlobalVector(int id, Vector4 v) {
  Command c{Op::SetGlobalVector};
  c.nameID = id;
  c.vector = v;
  commands_.push_back(std::move(c));
}
void CommandBuffer::SetGlobalColor(int id, Color col) {
  Command c{Op::SetGlobalColor};
  c.nameID = id;
  c.color = col;
  commands_.push_back(std::move(c));
}
// The texture travels in the source field, which Execute resolves at this command's turn; a
// temporary acquired earlier in the list can therefore be bound.
void CommandBuffer::SetGlobalTexture(int id, const RenderTargetIdentifier& t) {
  Command c{Op::SetGlobalTexture};
  c.nameID = id;
  c.source = t;
  commands_.push_back(std::move(c));
}
void CommandBuffer::EnableShaderKeyword(const std::string& k) {
  Command c{Op::EnableShaderKeyword};
  c.keyword = k;
  commands_.push_back(std::move(c));
}
void CommandBuffer::DisableShaderKeyword(const std::string& k) {
  Command c{Op::DisableShaderKeyword};
  c.keyword = k;
  commands_.push_back(std::move(c));
}

// A pass of -1 is kept in the command and interpreted by Execute.
void CommandBuffer::DrawMesh(Mesh* mesh, const Matrix4x4& matrix, Material* material, int submesh, int pass) {
  Command c{Op::DrawMesh};
  c.mesh = Ref<Mesh>(mesh);
  c.matrix = matrix;
  c.material = Ref<Material>(material);
  c.submesh = submesh;
  c.pass = pass;
  commands_.push_back(std::move(c));
}

// ---- CameraRenderContext -------------------------------------------------------------------------

RenderTexture* CameraRenderContext::Acquire(int nameID, int width, int height, int depth,
                                            RenderTextureFormat format) {
  // Acquiring a name again gives back the old target first; overwriting the map entry would
  // otherwise lose the last pointer to it here and it would not be released.
  if (auto it = temporaries.find(nameID); it != temporaries.end()) RenderTexture::ReleaseTemporary(it->second);
  RenderTexture* rt = RenderTexture::GetTemporary(width, height, depth, format);
  temporaries[nameID] = rt;
  Shader::SetGlobalTexture(nameID, rt);
  return rt;
}

// Unknown ids are ignored, so releasing a name twice does no harm.
void CameraRenderContext::Release(int nameID) {
  auto it = temporaries.find(nameID);
  if (it == temporaries.end()) return;
  // The global is cleared only while it still holds this temporary; a texture that a later
  // SetGlobalTexture bound to the name stays.
  if (Shader::GetGlobalTexture(nameID) == it->second) Shader::SetGlobalTexture(nameID, nullptr);
  RenderTexture::ReleaseTemporary(it->second);
  temporaries.erase(it);
}

// Release erases the entry it is given, so the loop takes the first one afresh each time instead
// of keeping an iterator.
void CameraRenderContext::ReleaseTemporaries() {
  while (!temporaries.empty()) Release(temporaries.begin()->first);
}

// ---- Execute -----------------------------------------------------------------------------------

void CommandBuffer::Execute(Texture* cameraTarget, int pixelWidth, int pixelHeight) const {
  // No camera is set in this context, so DrawMesh commands are skipped in this overload.
  CameraRenderContext context;
  context.target = cameraTarget;
  context.pixelWidth = pixelWidth;
  context.pixelHeight = pixelHeight;
  Execute(context);
  context.ReleaseTemporaries();
}

void CommandBuffer::Execute(CameraRenderContext& ctx) const {
  Texture* cameraTarget = ctx.target;
  // Each buffer starts on the camera's image, whatever target the previous buffer left;
  // temporaries in the context do carry over.
  ctx.current = cameraTarget;
  // Gives null for a temporary that is not held or an unsupported built-in type, and each command
  // below copes with that itself. CameraTarget stays fixed for the whole run, while CurrentActive
  // follows ctx.current.
  auto resolve = [&](const RenderTargetIdentifier& id) -> Texture* {
    switch (id.kind) {
      case RenderTargetIdentifier::Kind::Texture: return id.texture.get();
      case RenderTargetIdentifier::Kind::PropertyId: {
        auto it = ctx.temporaries.find(id.nameID);
        return it == ctx.temporaries.end() ? nullptr : it->second;
      }
      case RenderTargetIdentifier::Kind::Builtin:
        if (id.builtin == BuiltinRenderTextureType::CameraTarget) return cameraTarget;
        if (id.builtin == BuiltinRenderTextureType::CurrentActive) return ctx.current;
        return nullptr;
    }
    return nullptr;
  };
  // Zero and positive sizes pass through; a negative one divides the camera's size. With 1080
  // pixels, -1 gives 1080 and -2 gives 540. The floor of 1 keeps a tiny camera from yielding an
  // empty target: 1 / 2 is 0, raised to 1.
  auto size = [](int v, int pixels) { return v >= 0 ? v : std::max(1, pixels / -v); };
  for (const Command& c : commands_) {
    switch (c.op) {
      case Op::Blit: {
        Texture* src = resolve(c.source);
        Texture* dst = resolve(c.dest);
        // A skipped blit also leaves the current target unchanged.
        if (!src || !dst || src == dst) break;
        if (auto* rt = dynamic_cast<RenderTexture*>(src)) rt->EnsureCreated();
        if (c.material) {
          if (auto* rt = dynamic_cast<RenderTexture*>(dst)) rt->EnsureCreated();
          RunBlitProgram(src, dst, c.material.get(), c.pass);
        } else {
          SoftwareRasterizer(dst).Blit(src);
        }
        // The destination becomes the current target, so a following ClearRenderTarget or DrawMesh
        // works on it without a SetRenderTarget.
        ctx.current = dst;
        break;
      }
      case Op::GetTemporaryRT:
        ctx.Acquire(c.nameID, size(c.width, ctx.pixelWidth), size(c.height, ctx.pixelHeight), c.depth, c.format)
            ->set_filterMode(c.filter);
        break;
      case Op::ReleaseTemporaryRT: ctx.Release(c.nameID); break;
      case Op::SetRenderTarget:
        // A target that can't be resolved leaves the previous one current.
        if (Texture* t = resolve(c.dest)) ctx.current = t;
        break;
      case Op::ClearRenderTarget:
        if (c.clearColor && ctx.current) SoftwareRasterizer(ctx.current).Clear(c.color);
        break;
      case Op::SetGlobalFloat: Shader::SetGlobalFloat(c.nameID, c.value); break;
      case Op::SetGlobalInt: Shader::SetGlobalInt(c.nameID, static_cast<int>(c.value)); break;
      case Op::SetGlobalVector: Shader::SetGlobalVector(c.nameID, c.vector); break;
      case Op::SetGlobalColor: Shader::SetGlobalColor(c.nameID, c.color); break;
      case Op::SetGlobalTexture: Shader::SetGlobalTexture(c.nameID, resolve(c.source)); break;
      case Op::EnableShaderKeyword: Shader::EnableKeyword(c.keyword); break;
      case Op::DisableShaderKeyword: Shader::DisableKeyword(c.keyword); break;
      case Op::DrawMesh: {
        if (!ctx.current || !ctx.camera || !c.mesh) break;
        SoftwareRasterizer r(ctx.current);
        // The camera's viewport rectangle is in pixels of its own image, so it limits drawing only
        // there; other targets are drawn without this clip.
        if (ctx.current == cameraTarget) r.SetClip(ctx.camera->pixelRect());
        SoftwareRasterizer::DrawMesh(r, ctx.camera, c.mesh.get(), c.matrix, c.material.get(), c.submesh, nullptr, c.pass);
        // SetPass gets one concrete pass, so -1 (all passes) becomes 0.
        if (Material* m = c.material.get()) m->SetPass(c.pass < 0 ? 0 : c.pass);
        break;
      }
    }
  }
}

}  // namespace engine
