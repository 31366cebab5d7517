#pragma once
// Clip records baked by the content tools, the bounds and attach data assets built from them, and
// the per-identity clip manifest shared by every model of one kind.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/core/Object.h"
#include "engine/math/Bounds.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "foundation/Countor.h"

namespace engine {
class Mesh;
class Texture;
}  // namespace engine

namespace Vorkelgame {

// A map that keeps the order of insertion (the order lookups by "dictionary order" walk).
template <class V>
class OrderedDict {
 public:
  explicit OrderedDict(size_t capacity = 0) {
    items_.reserve(capacity);
    index_.reserve(capacity);
  }
  // Adds unless the key is present; false when it was.
  bool TryAdd(const std::string& key, V value) {
    if (index_.count(key)) return false;
    index_.emplace(key, items_.size());
    items_.emplace_back(key, std::move(value));
    return true;
  }
  const V* Find(const std::string& key) const {
    auto it = index_.find(key);
    return it == index_.end() ? nullptr : &items_[it->second].second;
  }
  bool Contains(const std::string& key) const { return index_.count(key) != 0; }
  size_t size() const { return items_.size(); }
  const std::vector<std::pair<std::string, V>>& items() const { return items_; }

 private:
  std::vector<std::pair<std::string, V>> items_;
  std::unordered_map<std::string, size_t> index_;
};

struct Alias {
  std::string AliasName;  // the name scripts use
  std::string Name;       // the clip name, or the bone name of an attach point
};

struct AnimationMetadataBase {
  virtual ~AnimationMetadataBase() = default;
  std::string AnimationName;
  bool Loop = true;
  int32_t TotalFrame = 30;
  int32_t FrameRate = 30;
  float Length = 1.0f;
  float FrameStep = 0.033333f;
};

struct MeshAnimationMeshMetadata {
  std::string NodeName;
  std::vector<engine::Ref<engine::Mesh>> BakedMeshs;  // one per frame
};

struct MeshAnimationMetadata : AnimationMetadataBase {
  std::vector<MeshAnimationMeshMetadata> BakedMeshs;
};

struct GPUSkinnedAnimationMetadata : AnimationMetadataBase {
  int32_t StartIndex = 0;  // frame slot of the clip's first frame in the animation texture
};

struct GPUSkinnedAnimationMetadatas {
  engine::Ref<engine::Texture> AnimationTexture;
  int32_t BoneCount = 0;
  std::vector<std::shared_ptr<GPUSkinnedAnimationMetadata>> Metadatas;
};

struct AnimationBoundsMetadata {
  std::string AnimationName;
  engine::Bounds ModelBounds{engine::Vector3::zero(), engine::Vector3::zero()};
};

// An attach point's local pose per frame; an empty list counts as missing.
struct AttachAnimationMetadata {
  std::string AnimationName;
  std::vector<engine::Vector3> Positions;
  std::vector<engine::Quaternion> Rotations;
};

struct AttachMetadata {
  Alias AttachAlias;
  std::optional<std::vector<AttachAnimationMetadata>> AnimationMetadatas;
  // Built by Init: clip name -> track (pointing into AnimationMetadatas).
  std::optional<OrderedDict<const AttachAnimationMetadata*>> AnimationMetadatDict;
  void Init();
};

// Bounds of a model's clips (data asset).
struct AnimationBoundsManifest {
  std::optional<std::vector<AnimationBoundsMetadata>> AnimationBoundsMetadatas;
  std::optional<OrderedDict<const AnimationBoundsMetadata*>> AnimationBoundsMetadataDict;
  // Builds the dictionary once (the first entry of a name wins).
  void Init();
};

// Attach point tracks of a model (data asset).
struct AttachManifest {
  std::optional<std::vector<std::shared_ptr<AttachMetadata>>> AttachMetadatas;
  std::optional<OrderedDict<AttachMetadata*>> AttachMetadataDict;
  void Init();
};

using AnimationMetadataDict = OrderedDict<std::shared_ptr<AnimationMetadataBase>>;

// The clip dictionary of one identity, counted by the renderers that hold it.
class AnimationManifest : public Countor {
 public:
  AnimationManifest(std::string identity, std::optional<AnimationMetadataDict> metadatas)
      : Identity_(std::move(identity)), AnimationMetadatas_(std::move(metadatas)) {}
  const std::string& Identity() const { return Identity_; }
  // Null when the back end had no records.
  const AnimationMetadataDict* AnimationMetadatas() const {
    return AnimationMetadatas_ ? &*AnimationMetadatas_ : nullptr;
  }

 private:
  std::string Identity_;
  std::optional<AnimationMetadataDict> AnimationMetadatas_;
};

// The clip dictionary of a back end's records: array order, the first record of a name wins.
template <class Record>
AnimationMetadataDict BuildMetadataDict(const std::vector<std::shared_ptr<Record>>& records, size_t capacity) {
  AnimationMetadataDict dict(capacity);
  for (const auto& r : records)
    if (r) dict.TryAdd(r->AnimationName, r);
  return dict;
}

}  // namespace Vorkelgame
