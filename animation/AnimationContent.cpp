#include "animation/AnimationContent.h"

#include <nlohmann/json.hpp>

#include "engine/content/Assets.h"
#include "engine/render/Mesh.h"
#include "engine/render/Texture2D.h"
#include "foundation/Logman.h"

namespace Vorkelgame::AnimationContent {
namespace {

using json = nlohmann::json;

const json* Value(const engine::DataAsset* asset, const char* type) {
  if (!asset) {
    Logman::LogError(std::string(type) + ": the data asset is missing");
    return nullptr;
  }
  if (asset->dataType() != type) {
    Logman::LogError(asset->name() + " is a " + asset->dataType() + ", not a " + type);
    return nullptr;
  }
  return &asset->value();
}

const json& Array(const json& j, const char* key) {
  static const json empty = json::array();
  auto it = j.find(key);
  return it != j.end() && it->is_array() ? *it : empty;
}

float Num(const json& j, size_t i) { return i < j.size() && j[i].is_number() ? j[i].get<float>() : 0.0f; }

void ReadBase(const json& j, AnimationMetadataBase& m) {
  m.AnimationName = j.value("AnimationName", std::string());
  m.Loop = j.value("Loop", true);
  m.TotalFrame = j.value("TotalFrame", 30);
  m.FrameRate = j.value("FrameRate", 30);
  m.Length = j.value("Length", 1.0f);
  m.FrameStep = j.value("FrameStep", 0.033333f);
}

template <class T>
T* Resolve(const AssetLookup& lookup, const json& path) {
  if (!path.is_string() || !lookup) return nullptr;
  T* found = dynamic_cast<T*>(lookup(path.get<std::string>()));
  if (!found) Logman::LogError("animation data names a missing asset: " + path.get<std::string>());
  return found;
}

}  // namespace

std::vector<std::shared_ptr<MeshAnimationMetadata>> MeshClips(const engine::DataAsset* asset, const AssetLookup& lookup) {
  std::vector<std::shared_ptr<MeshAnimationMetadata>> out;
  const json* v = Value(asset, kMeshClips);
  if (!v) return out;
  for (const json& c : Array(*v, "AnimationMetadatas")) {
    auto m = std::make_shared<MeshAnimationMetadata>();
    ReadBase(c, *m);
    for (const json& node : Array(c, "BakedMeshs")) {
      MeshAnimationMeshMetadata n;
      n.NodeName = node.value("NodeName", std::string());
      for (const json& p : Array(node, "BakedMeshs")) n.BakedMeshs.emplace_back(Resolve<engine::Mesh>(lookup, p));
      m->BakedMeshs.push_back(std::move(n));
    }
    out.push_back(std::move(m));
  }
  return out;
}

std::shared_ptr<GPUSkinnedAnimationMetadatas> GpuClips(const engine::DataAsset* asset, const AssetLookup& lookup) {
  const json* v = Value(asset, kGpuClips);
  if (!v) return nullptr;
  auto out = std::make_shared<GPUSkinnedAnimationMetadatas>();
  if (auto it = v->find("AnimationTexture"); it != v->end())
    out->AnimationTexture = engine::Ref<engine::Texture>(Resolve<engine::Texture>(lookup, *it));
  out->BoneCount = v->value("BoneCount", 0);
  for (const json& c : Array(*v, "Metadatas")) {
    auto m = std::make_shared<GPUSkinnedAnimationMetadata>();
    ReadBase(c, *m);
    m->StartIndex = c.value("StartIndex", 0);
    out->Metadatas.push_back(std::move(m));
  }
  return out;
}

std::shared_ptr<AnimationBoundsManifest> Bounds(const engine::DataAsset* asset) {
  const json* v = Value(asset, kBounds);
  if (!v) return nullptr;
  auto out = std::make_shared<AnimationBoundsManifest>();
  out->AnimationBoundsMetadatas.emplace();
  for (const json& b : Array(*v, "AnimationBoundsMetadatas")) {
    AnimationBoundsMetadata m;
    m.AnimationName = b.value("AnimationName", std::string());
    const json& box = b.contains("ModelBounds") ? b["ModelBounds"] : json::object();
    const json& c = Array(box, "center");
    const json& s = Array(box, "size");
    m.ModelBounds = engine::Bounds({Num(c, 0), Num(c, 1), Num(c, 2)}, {Num(s, 0), Num(s, 1), Num(s, 2)});
    out->AnimationBoundsMetadatas->push_back(std::move(m));
  }
  return out;
}

std::shared_ptr<AttachManifest> Attach(const engine::DataAsset* asset) {
  const json* v = Value(asset, kAttach);
  if (!v) return nullptr;
  auto out = std::make_shared<AttachManifest>();
  out->AttachMetadatas.emplace();
  for (const json& a : Array(*v, "AttachMetadatas")) {
    auto m = std::make_shared<AttachMetadata>();
    const json& alias = a.contains("AttachAlias") ? a["AttachAlias"] : json::object();
    m->AttachAlias = {alias.value("AliasName", std::string()), alias.value("Name", std::string())};
    if (a.contains("AnimationMetadatas")) {
      m->AnimationMetadatas.emplace();
      for (const json& t : Array(a, "AnimationMetadatas")) {
        AttachAnimationMetadata track;
        track.AnimationName = t.value("AnimationName", std::string());
        for (const json& p : Array(t, "Positions")) track.Positions.emplace_back(Num(p, 0), Num(p, 1), Num(p, 2));
        for (const json& r : Array(t, "Rotations"))
          track.Rotations.emplace_back(Num(r, 0), Num(r, 1), Num(r, 2), Num(r, 3));
        m->AnimationMetadatas->push_back(std::move(track));
      }
    }
    out->AttachMetadatas->push_back(std::move(m));
  }
  return out;
}

engine::Texture2D* Texture(const engine::DataAsset* asset) {
  const json* v = Value(asset, kTexture);
  if (!v) return nullptr;
  const int w = v->value("width", 0), h = v->value("height", 0);
  const json& px = Array(*v, "pixels");
  if (w <= 0 || h <= 0 || px.size() > static_cast<size_t>(w) * h) {
    Logman::LogError(asset->name() + ": the animation texture size does not fit its pixels");
    return nullptr;
  }
  engine::Texture2D* t = engine::Texture2D::Create(w, h, engine::TextureFormat::RGBAFloat, false);
  t->set_name(asset->name());
  for (size_t i = 0; i < px.size(); ++i)
    t->SetPixel(static_cast<int>(i % w), static_cast<int>(i / w),
                engine::Color(Num(px[i], 0), Num(px[i], 1), Num(px[i], 2), Num(px[i], 3)));
  return t;
}

}  // namespace Vorkelgame::AnimationContent
