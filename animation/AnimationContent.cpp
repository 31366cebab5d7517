/*
 * Turns typed JSON data assets into clip records, bounds, attach tracks and float textures, and
 * moves the same data through serialized fields in both directions. The public readers check the
 * asset's type first, then hand its JSON to a reading function, whose writing counterpart produces
 * the same keys. Fields go through a cache keyed by asset instance id, so models naming one asset
 * share its records, and a field is saved as a reference again only while it still holds those
 * shared records. Entries whose asset is gone are dropped the next time one is added.
 */
#include "animation/AnimationContent.h"

#include <unordered_map>

#include <nlohmann/json.hpp>

#include "engine/content/Assets.h"
#include "engine/render/AssetRef.h"
#include "engine/render/Mesh.h"
#include "engine/render/PlayerHooks.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/FieldArchive.h"
#include "foundation/Logman.h"

namespace Vorkelgame::AnimationContent {
namespace {

using json = nlohmann::json;

// Gate for the readers below: gives the asset's JSON only when its type string matches exactly,
// and logs the reason otherwise. The pointer leads to the asset's own value, so use it only while
// the asset lives.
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

// A missing key, a non-object or a value that is not an array gives one shared empty array, so
// callers can loop without checks. The result otherwise refers into `j`, which has to outlive it.
const json& Array(const json& j, const char* key) {
  static const json empty = json::array();
  if (!j.is_object()) return empty;
  auto it = j.find(key);
  return it != j.end() && it->is_array() ? *it : empty;
}

float Num(const json& j, size_t i) {
  return j.is_array() && i < j.size() && j[i].is_number() ? j[i].get<float>() : 0.0f;
}

template <class T>
T Get(const json& j, const char* key, T def) {
  if (!j.is_object()) return def;
  auto it = j.find(key);
  if (it == j.end()) return def;
  T v = def;
  return engine::FieldArchive::Read(*it, v) ? v : def;
}

// Each field falls back on its own and nothing is derived from the others: data giving only
// TotalFrame 60 still gets Length 1 and FrameRate 30.
void ReadBase(const json& j, AnimationMetadataBase& m) {
  m.AnimationName = Get(j, "AnimationName", std::string());
  m.Loop = Get(j, "Loop", true);
  m.TotalFrame = Get(j, "TotalFrame", 30);
  m.FrameRate = Get(j, "FrameRate", 30);
  m.Length = Get(j, "Length", 1.0f);
  m.FrameStep = Get(j, "FrameStep", 0.033333f);
}

json WriteBase(const AnimationMetadataBase& m) {
  return {{"AnimationName", m.AnimationName}, {"Loop", m.Loop},     {"TotalFrame", m.TotalFrame},
          {"FrameRate", m.FrameRate},         {"Length", m.Length}, {"FrameStep", m.FrameStep}};
}

json Vec(const engine::Vector3& v) { return json::array({v.x, v.y, v.z}); }

// An object the data names: an asset path through `lookup`, or a reference written by a copy.
engine::Object* ObjectOf(const AssetLookup& lookup, const json& j) {
  if (j.is_string()) return lookup ? lookup(j.get<std::string>()) : nullptr;
  if (j.is_object()) return engine::AssetRefs::Read(j);
  return nullptr;
}

void LogMissing(const json& j) {
  Logman::LogError("animation data names a missing asset: " + (j.is_string() ? j.get<std::string>() : j.dump()));
}

// Null when the data names nothing or there is no lookup for a path, both without a log line. An
// object that is not found and one of another type than T look the same after the cast, and are
// logged.
template <class T>
T* Resolve(const AssetLookup& lookup, const json& j) {
  if (!j.is_string() && !j.is_object()) return nullptr;
  if (j.is_string() && !lookup) return nullptr;
  T* found = dynamic_cast<T*>(ObjectOf(lookup, j));
  if (!found) LogMissing(j);
  return found;
}

// Paths inside field data resolve against the bundles the content loader has loaded.
engine::Object* LoaderLookup(const std::string& path) { return engine::AssetRefs::Read(json{{"asset", path}}); }

// ---- data read once per asset ---------------------------------------------------------------------

struct Entry {
  engine::Ref<engine::DataAsset> asset;
  std::shared_ptr<const void> data;
  engine::Ref<engine::Texture2D> texture;
};
struct Cache {
  std::unordered_map<int, Entry> entries;
};

// The id alone is not enough: the entry must also still refer to this very asset, so a leftover
// entry under the same id is not used. `asset` must not be null.
Entry* Find(const engine::DataAsset* asset) {
  auto& entries = engine::RunState<Cache>().entries;
  auto it = entries.find(asset->GetInstanceID());
  return it != entries.end() && it->second.asset.get() == asset ? &it->second : nullptr;
}

// Starts a fresh entry for the asset, dropping what was stored under its id, so call it only after
// Find has given nothing to reuse.
Entry& Add(const engine::DataAsset* asset) {
  auto& entries = engine::RunState<Cache>().entries;
  // Data of unloaded assets goes with the next asset read; a texture made from one is destroyed.
  std::erase_if(entries, [](auto& kv) {
    if (kv.second.asset) return false;
    if (engine::Texture2D* t = kv.second.texture.get()) engine::Object::DestroyImmediate(t);
    return true;
  });
  Entry& e = entries[asset->GetInstanceID()];
  e = Entry{engine::Ref<engine::DataAsset>(const_cast<engine::DataAsset*>(asset)), nullptr, nullptr};
  return e;
}

// Returns the cached records, or makes and stores them. A null result is not stored, so a failed
// read is tried again on the next call.
template <class T, class Make>
std::shared_ptr<T> Shared(const engine::DataAsset* asset, Make make) {
  // The static cast is unchecked, so an asset must be asked for with the same T each time. The
  // const added for storage is removed again when T is not const.
  if (Entry* e = Find(asset); e && e->data) return std::const_pointer_cast<T>(std::static_pointer_cast<const T>(e->data));
  // Make before Add: reading GPU clips can add a texture asset's entry to the same cache, and Add
  // may erase entries, so no Entry is held across this call.
  std::shared_ptr<T> made = make();
  if (made) Add(asset).data = made;
  return made;
}

// Clips naming the same texture asset get one texture, which Add destroys once the asset is gone;
// callers must not destroy it.
engine::Texture2D* SharedTexture(const engine::DataAsset* asset) {
  if (Entry* e = Find(asset); e && e->texture) return e->texture.get();
  engine::Texture2D* t = Texture(asset);
  if (t) Add(asset).texture = engine::Ref<engine::Texture2D>(t);
  return t;
}

// A texture the data names: a texture asset, or an animation texture data asset.
engine::Texture* ResolveTexture(const AssetLookup& lookup, const json& j) {
  if (!j.is_string() && !j.is_object()) return nullptr;
  if (j.is_string() && !lookup) return nullptr;
  engine::Object* o = ObjectOf(lookup, j);
  if (auto* t = dynamic_cast<engine::Texture*>(o)) return t;
  // Animation texture data goes through the cache. If it cannot be made the result is null without
  // LogMissing, since Texture has logged the cause.
  if (auto* d = dynamic_cast<engine::DataAsset*>(o); d && d->dataType() == kTexture) return SharedTexture(d);
  LogMissing(j);
  return nullptr;
}

// ---- records from their JSON form -----------------------------------------------------------------

using MeshClipList = std::vector<std::shared_ptr<MeshAnimationMetadata>>;

MeshClipList ReadMeshClips(const json& v, const AssetLookup& lookup) {
  MeshClipList out;
  for (const json& c : Array(v, "AnimationMetadatas")) {
    auto m = std::make_shared<MeshAnimationMetadata>();
    ReadBase(c, *m);
    for (const json& node : Array(c, "BakedMeshs")) {
      MeshAnimationMeshMetadata n;
      n.NodeName = Get(node, "NodeName", std::string());
      // A mesh that does not resolve still takes its slot, so later meshes keep their index: with
      // the second of three missing, the third stays at index 2.
      for (const json& p : Array(node, "BakedMeshs")) n.BakedMeshs.emplace_back(Resolve<engine::Mesh>(lookup, p));
      m->BakedMeshs.push_back(std::move(n));
    }
    out.push_back(std::move(m));
  }
  return out;
}

std::shared_ptr<GPUSkinnedAnimationMetadatas> ReadGpu(const json& v, const AssetLookup& lookup) {
  auto out = std::make_shared<GPUSkinnedAnimationMetadatas>();
  if (v.is_object())
    if (auto it = v.find("AnimationTexture"); it != v.end())
      out->AnimationTexture = engine::Ref<engine::Texture>(ResolveTexture(lookup, *it));
  out->BoneCount = Get(v, "BoneCount", 0);
  for (const json& c : Array(v, "Metadatas")) {
    auto m = std::make_shared<GPUSkinnedAnimationMetadata>();
    ReadBase(c, *m);
    m->StartIndex = Get(c, "StartIndex", 0);
    out->Metadatas.push_back(std::move(m));
  }
  return out;
}

std::shared_ptr<AnimationBoundsManifest> ReadBounds(const json& v) {
  auto out = std::make_shared<AnimationBoundsManifest>();
  // Set even when the data has no list, so after a read an empty list stands for no bounds.
  out->AnimationBoundsMetadatas.emplace();
  for (const json& b : Array(v, "AnimationBoundsMetadatas")) {
    AnimationBoundsMetadata m;
    m.AnimationName = Get(b, "AnimationName", std::string());
    // The two branches have different value categories, so this makes a copy whose life the
    // reference extends to the end of the iteration; `c` and `s` below point into it.
    const json& box = b.is_object() && b.contains("ModelBounds") ? b["ModelBounds"] : json::object();
    const json& c = Array(box, "center");
    const json& s = Array(box, "size");
    m.ModelBounds = engine::Bounds({Num(c, 0), Num(c, 1), Num(c, 2)}, {Num(s, 0), Num(s, 1), Num(s, 2)});
    out->AnimationBoundsMetadatas->push_back(std::move(m));
  }
  return out;
}

std::shared_ptr<AttachManifest> ReadAttach(const json& v) {
  auto out = std::make_shared<AttachManifest>();
  out->AttachMetadatas.emplace();
  for (const json& a : Array(v, "AttachMetadatas")) {
    auto m = std::make_shared<AttachMetadata>();
    const json& alias = a.is_object() && a.contains("AttachAlias") ? a["AttachAlias"] : json::object();
    m->AttachAlias = {Get(alias, "AliasName", std::string()), Get(alias, "Name", std::string())};
    // An absent key leaves the optional unset while an empty array sets it to an empty list;
    // WriteAttach keeps the two apart.
    if (a.is_object() && a.contains("AnimationMetadatas")) {
      m->AnimationMetadatas.emplace();
      for (const json& t : Array(a, "AnimationMetadatas")) {
        AttachAnimationMetadata track;
        track.AnimationName = Get(t, "AnimationName", std::string());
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

// ---- records to their JSON form -------------------------------------------------------------------

json WriteMeshClips(const MeshClipList& clips) {
  json arr = json::array();
  for (const auto& m : clips) {
    if (!m) continue;
    json c = WriteBase(*m);
    json nodes = json::array();
    for (const MeshAnimationMeshMetadata& n : m->BakedMeshs) {
      json meshes = json::array();
      // Empty slots are written too, which keeps each mesh at its index when read back.
      for (const auto& mesh : n.BakedMeshs) meshes.push_back(engine::AssetRefs::Write(mesh.get()));
      nodes.push_back({{"NodeName", n.NodeName}, {"BakedMeshs", std::move(meshes)}});
    }
    c["BakedMeshs"] = std::move(nodes);
    arr.push_back(std::move(c));
  }
  return {{"AnimationMetadatas", std::move(arr)}};
}

json WriteGpu(const GPUSkinnedAnimationMetadatas& g) {
  json metas = json::array();
  for (const auto& m : g.Metadatas) {
    if (!m) continue;
    json c = WriteBase(*m);
    c["StartIndex"] = m->StartIndex;
    metas.push_back(std::move(c));
  }
  return {{"AnimationTexture", engine::AssetRefs::Write(g.AnimationTexture.get())},
          {"BoneCount", g.BoneCount},
          {"Metadatas", std::move(metas)}};
}

json WriteBounds(const AnimationBoundsManifest& b) {
  json arr = json::array();
  if (b.AnimationBoundsMetadatas)
    for (const AnimationBoundsMetadata& m : *b.AnimationBoundsMetadatas)
      arr.push_back({{"AnimationName", m.AnimationName},
                     {"ModelBounds", {{"center", Vec(m.ModelBounds.center)}, {"size", Vec(m.ModelBounds.size())}}}});
  return {{"AnimationBoundsMetadatas", std::move(arr)}};
}

json WriteAttach(const AttachManifest& manifest) {
  json arr = json::array();
  if (manifest.AttachMetadatas)
    for (const auto& m : *manifest.AttachMetadatas) {
      if (!m) continue;
      json a = {{"AttachAlias", {{"AliasName", m->AttachAlias.AliasName}, {"Name", m->AttachAlias.Name}}}};
      // Write the key only when the tracks are set: ReadAttach takes its mere presence as a set
      // list.
      if (m->AnimationMetadatas) {
        json tracks = json::array();
        for (const AttachAnimationMetadata& t : *m->AnimationMetadatas) {
          json pos = json::array(), rot = json::array();
          for (const auto& p : t.Positions) pos.push_back(Vec(p));
          for (const auto& r : t.Rotations) rot.push_back(json::array({r.x, r.y, r.z, r.w}));
          tracks.push_back({{"AnimationName", t.AnimationName}, {"Positions", std::move(pos)}, {"Rotations", std::move(rot)}});
        }
        a["AnimationMetadatas"] = std::move(tracks);
      }
      arr.push_back(std::move(a));
    }
  return {{"AttachMetadatas", std::move(arr)}};
}

// ---- fields -------------------------------------------------------------------------------------

bool IsReference(const json& j) { return j.is_object() && (j.contains("asset") || j.contains("instanceID")); }

// The data asset a reference names (logged when it is missing or of another type).
const engine::DataAsset* Referenced(const json& j, const char* type) {
  auto* d = dynamic_cast<engine::DataAsset*>(engine::AssetRefs::Read(j));
  if (!d) {
    Logman::LogError(std::string(type) + ": the data asset " + j.dump() + " is not loaded");
    return nullptr;
  }
  // Called for its type check and log line only; the JSON itself is read later by the caller's
  // `fromAsset`.
  return Value(d, type) ? d : nullptr;
}

// The list is const but its records are shared: a field copies the pointers, so changing a clip in
// one model changes it for the others using that asset.
std::shared_ptr<const MeshClipList> SharedMeshClips(const engine::DataAsset* d) {
  return Shared<const MeshClipList>(d, [d] { return std::make_shared<const MeshClipList>(MeshClips(d, LoaderLookup)); });
}

// Reads a field holding a reference or inline data: `fromAsset` for a data asset of `type`, `inline_`
// for the data itself, `none` for null. False when the field is absent.
template <class FromAsset, class Inline, class None>
bool ReadField(engine::FieldArchive& a, const char* name, const char* type, engine::Ref<engine::DataAsset>& source,
               FromAsset fromAsset, Inline inline_, None none) {
  // An absent field leaves both the value and its source as they were, unlike null, which clears
  // them.
  auto it = a.json().find(name);
  if (it == a.json().end()) return false;
  // Cleared up front, so that only a reference that loads leaves a source behind; inline data,
  // null and a failed reference end without one.
  source.reset();
  if (it->is_null()) {
    none();
  } else if (IsReference(*it)) {
    const engine::DataAsset* d = Referenced(*it, type);
    if (d) {
      source = engine::Ref<engine::DataAsset>(const_cast<engine::DataAsset*>(d));
      fromAsset(d);
    } else {
      none();
    }
  } else {
    // Reached by whatever is neither null nor an object with an "asset" or "instanceID" key, so
    // inline forms must not use those keys at their top level.
    inline_(*it);
  }
  return true;
}

template <class T>
void ManifestField(engine::FieldArchive& a, const char* name, const char* type, std::shared_ptr<T>& value,
                   engine::Ref<engine::DataAsset>& source, std::shared_ptr<T> (*read)(const json&),
                   json (*write)(const T&), std::shared_ptr<T> (*fromAsset)(const engine::DataAsset*)) {
  if (a.reading()) {
    ReadField(
        a, name, type, source, [&](const engine::DataAsset* d) { value = fromAsset(d); },
        [&](const json& j) { value = read(j); }, [&] { value.reset(); });
    return;
  }
  json j;
  // Null, reference or inline, in that order. The comparison is between pointers, not contents: a
  // record edited in place still counts as the source's and is written as the reference, while a
  // newly made one with the same contents is written inline.
  if (!value) j = nullptr;
  else if (const engine::DataAsset* d = source.get(); d && fromAsset(d) == value) j = engine::AssetRefs::Write(d);
  else j = write(*value);
  a(name, j);
}

std::shared_ptr<AnimationBoundsManifest> SharedBounds(const engine::DataAsset* d) {
  return Shared<AnimationBoundsManifest>(d, [d] { return Bounds(d); });
}
std::shared_ptr<AttachManifest> SharedAttach(const engine::DataAsset* d) {
  return Shared<AttachManifest>(d, [d] { return Attach(d); });
}
std::shared_ptr<GPUSkinnedAnimationMetadatas> SharedGpu(const engine::DataAsset* d) {
  return Shared<GPUSkinnedAnimationMetadatas>(d, [d] { return GpuClips(d, LoaderLookup); });
}
std::shared_ptr<GPUSkinnedAnimationMetadatas> ReadGpuInline(const json& j) { return ReadGpu(j, LoaderLookup); }

}  // namespace

std::vector<std::shared_ptr<MeshAnimationMetadata>> MeshClips(const engine::DataAsset* asset, const AssetLookup& lookup) {
  const json* v = Value(asset, kMeshClips);
  return v ? ReadMeshClips(*v, lookup) : MeshClipList{};
}

std::shared_ptr<GPUSkinnedAnimationMetadatas> GpuClips(const engine::DataAsset* asset, const AssetLookup& lookup) {
  const json* v = Value(asset, kGpuClips);
  return v ? ReadGpu(*v, lookup) : nullptr;
}

std::shared_ptr<AnimationBoundsManifest> Bounds(const engine::DataAsset* asset) {
  const json* v = Value(asset, kBounds);
  return v ? ReadBounds(*v) : nullptr;
}

std::shared_ptr<AttachManifest> Attach(const engine::DataAsset* asset) {
  const json* v = Value(asset, kAttach);
  return v ? ReadAttach(*v) : nullptr;
}

// Makes a new texture on each call; SharedTexture is the cached way in.
engine::Texture2D* Texture(const engine::DataAsset* asset) {
  const json* v = Value(asset, kTexture);
  if (!v) return nullptr;
  const int w = Get(*v, "width", 0), h = Get(*v, "height", 0);
  const json& px = Array(*v, "pixels");
  // Fewer pixels than the size allows are accepted, more are refused: 4 by 2 takes up to 8 and
  // fails at 9. Widening w to size_t keeps the product from overflowing int.
  if (w <= 0 || h <= 0 || px.size() > static_cast<size_t>(w) * h) {
    Logman::LogError(asset->name() + ": the animation texture size does not fit its pixels");
    return nullptr;
  }
  engine::Texture2D* t = engine::Texture2D::Create(w, h, engine::TextureFormat::RGBAFloat, false);
  t->set_name(asset->name());
  // Row by row: with a width of 4, pixel 5 lands at x = 1, y = 1. Pixels past the end of the data
  // are not set here.
  for (size_t i = 0; i < px.size(); ++i)
    t->SetPixel(static_cast<int>(i % w), static_cast<int>(i / w),
                engine::Color(Num(px[i], 0), Num(px[i], 1), Num(px[i], 2), Num(px[i], 3)));
  return t;
}

void MeshClipsField(engine::FieldArchive& a, const char* name, MeshClipList& value,
                    engine::Ref<engine::DataAsset>& source) {
  if (a.reading()) {
    ReadField(
        a, name, kMeshClips, source, [&](const engine::DataAsset* d) { value = *SharedMeshClips(d); },
        [&](const json& j) { value = ReadMeshClips(j, LoaderLookup); }, [&] { value.clear(); });
    return;
  }
  json j;
  // Lists are equal when they hold the same record pointers in the same order. Adding, removing,
  // replacing or reordering a clip therefore makes the field inline.
  if (const engine::DataAsset* d = source.get(); d && *SharedMeshClips(d) == value) j = engine::AssetRefs::Write(d);
  else j = WriteMeshClips(value);
  a(name, j);
}

void GpuClipsField(engine::FieldArchive& a, const char* name, std::shared_ptr<GPUSkinnedAnimationMetadatas>& value,
                   engine::Ref<engine::DataAsset>& source) {
  ManifestField<GPUSkinnedAnimationMetadatas>(a, name, kGpuClips, value, source, &ReadGpuInline, &WriteGpu, &SharedGpu);
}

void BoundsField(engine::FieldArchive& a, const char* name, std::shared_ptr<AnimationBoundsManifest>& value,
                 engine::Ref<engine::DataAsset>& source) {
  ManifestField<AnimationBoundsManifest>(a, name, kBounds, value, source, &ReadBounds, &WriteBounds, &SharedBounds);
}

void AttachField(engine::FieldArchive& a, const char* name, std::shared_ptr<AttachManifest>& value,
                 engine::Ref<engine::DataAsset>& source) {
  ManifestField<AttachManifest>(a, name, kAttach, value, source, &ReadAttach, &WriteAttach, &SharedAttach);
}

void ClipsField(engine::FieldArchive& a, const char* name, std::vector<std::shared_ptr<AnimationMetadataBase>>& value) {
  if (a.reading()) {
    auto it = a.json().find(name);
    if (it == a.json().end()) return;
    // Cleared before the array test, so null or a value of another type empties the list, while an
    // absent field leaves it alone.
    value.clear();
    if (!it->is_array()) return;
    for (const json& c : *it) {
      auto m = std::make_shared<AnimationMetadataBase>();
      ReadBase(c, *m);
      value.push_back(std::move(m));
    }
    return;
  }
  json arr = json::array();
  for (const auto& m : value)
    if (m) arr.push_back(WriteBase(*m));
  a(name, arr);
}

}  // namespace Vorkelgame::AnimationContent
