#include "engine/render/CommandBuffer.h"

#include <algorithm>
#include <map>

#include "engine/render/Material.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Shader.h"
#include "engine/render/SoftwareRasterizer.h"
#include "engine/render/Texture.h"

namespace engine {

RenderTargetIdentifier::RenderTargetIdentifier(const std::string& name)
    : kind(Kind::PropertyId), nameID(Shader::PropertyToID(name)) {}
RenderTargetIdentifier::RenderTargetIdentifier(Texture* t) : kind(Kind::Texture), texture(t) {}

CommandBuffer* CommandBuffer::Create(const std::string& name) {
  CommandBuffer* cb = ObjectStore::New<CommandBuffer>();
  cb->set_name(name);
  return cb;
}

void CommandBuffer::Release() { Object::DestroyImmediate(this); }

void CommandBuffer::Blit(const RenderTargetIdentifier& s, const RenderTargetIdentifier& d, Material* mat, int pass) {
  Command c{Op::Blit};
  c.source = s;
  c.dest = d;
  c.material = Ref<Material>(mat);
  c.pass = pass;
  commands_.push_back(std::move(c));
}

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

void CommandBuffer::Execute(Texture* cameraTarget, int pixelWidth, int pixelHeight) const {
  std::map<int, RenderTexture*> temps;
  Texture* current = cameraTarget;
  auto resolve = [&](const RenderTargetIdentifier& id) -> Texture* {
    switch (id.kind) {
      case RenderTargetIdentifier::Kind::Texture: return id.texture.get();
      case RenderTargetIdentifier::Kind::PropertyId: {
        auto it = temps.find(id.nameID);
        return it == temps.end() ? nullptr : it->second;
      }
      case RenderTargetIdentifier::Kind::Builtin:
        if (id.builtin == BuiltinRenderTextureType::CameraTarget) return cameraTarget;
        if (id.builtin == BuiltinRenderTextureType::CurrentActive) return current;
        return nullptr;
    }
    return nullptr;
  };
  auto size = [](int v, int pixels) { return v >= 0 ? v : std::max(1, pixels / -v); };
  for (const Command& c : commands_) {
    switch (c.op) {
      case Op::Blit: {
        Texture* src = resolve(c.source);
        Texture* dst = resolve(c.dest);
        if (!src || !dst || src == dst) break;
        if (auto* rt = dynamic_cast<RenderTexture*>(src)) rt->EnsureCreated();
        SoftwareRasterizer(dst).Blit(src);
        current = dst;
        break;
      }
      case Op::GetTemporaryRT:
        if (auto it = temps.find(c.nameID); it != temps.end()) RenderTexture::ReleaseTemporary(it->second);
        temps[c.nameID] = RenderTexture::GetTemporary(size(c.width, pixelWidth), size(c.height, pixelHeight), c.depth,
                                                     c.format);
        temps[c.nameID]->set_filterMode(c.filter);
        break;
      case Op::ReleaseTemporaryRT:
        if (auto it = temps.find(c.nameID); it != temps.end()) {
          RenderTexture::ReleaseTemporary(it->second);
          temps.erase(it);
        }
        break;
      case Op::SetRenderTarget:
        if (Texture* t = resolve(c.dest)) current = t;
        break;
      case Op::ClearRenderTarget:
        if (c.clearColor && current) SoftwareRasterizer(current).Clear(c.color);
        break;
      case Op::SetGlobalFloat: Shader::SetGlobalFloat(c.nameID, c.value); break;
      case Op::SetGlobalInt: Shader::SetGlobalInt(c.nameID, static_cast<int>(c.value)); break;
      case Op::SetGlobalVector: Shader::SetGlobalVector(c.nameID, c.vector); break;
      case Op::SetGlobalColor: Shader::SetGlobalColor(c.nameID, c.color); break;
      case Op::SetGlobalTexture: Shader::SetGlobalTexture(c.nameID, resolve(c.source)); break;
      case Op::EnableShaderKeyword: Shader::EnableKeyword(c.keyword); break;
      case Op::DisableShaderKeyword: Shader::DisableKeyword(c.keyword); break;
    }
  }
  // Temporary targets the buffer did not release go back at the end of the camera, as on a device.
  for (auto& [id, rt] : temps) RenderTexture::ReleaseTemporary(rt);
}

}  // namespace engine
