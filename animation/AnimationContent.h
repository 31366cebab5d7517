#pragma once
// Baked animation data from typed data assets (docs/content-format.md): clip records of the
// baked-mesh and GPU-skinned back ends, bounds and attach manifests, and float animation textures.
// Meshes and textures are named by asset path and resolved through the caller's lookup.
//
// The same data reaches components as serialized fields: a field holds a reference to a data asset
// of its type (resolved through the content loader, as sprites are) or the data inline, in the
// asset's own form. An asset is read once and its records are shared by every model that names it.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "animation/AnimationMetadata.h"

namespace engine {
class DataAsset;
class FieldArchive;
class Object;
class Texture2D;
}  // namespace engine

namespace Vorkelgame {

// Finds an asset by path (for instance AssetBundle::LoadAsset); null when there is none.
using AssetLookup = std::function<engine::Object*(const std::string& path)>;

namespace AnimationContent {
inline constexpr const char* kMeshClips = "Vorkelgame.Animation.Runtime.MeshAnimation.MeshAnimationMetadatas";
inline constexpr const char* kGpuClips = "Vorkelgame.Animation.Runtime.SkinnedAnimation.GPU.GPUSkinnedAnimationMetadatas";
inline constexpr const char* kBounds = "Vorkelgame.Animation.Runtime.AnimationBoundsManifest";
inline constexpr const char* kAttach = "Vorkelgame.Animation.Runtime.AttachManifest";
inline constexpr const char* kTexture = "Vorkelgame.Animation.Runtime.AnimationTexture";

// Each returns nothing (logged) when the asset is missing or of another type; a mesh or texture
// path that does not resolve is logged and left empty.
std::vector<std::shared_ptr<MeshAnimationMetadata>> MeshClips(const engine::DataAsset* asset, const AssetLookup& lookup);
std::shared_ptr<GPUSkinnedAnimationMetadatas> GpuClips(const engine::DataAsset* asset, const AssetLookup& lookup);
std::shared_ptr<AnimationBoundsManifest> Bounds(const engine::DataAsset* asset);
std::shared_ptr<AttachManifest> Attach(const engine::DataAsset* asset);
// A float texture (RGBAFloat) of the given size and pixels, bottom row first.
engine::Texture2D* Texture(const engine::DataAsset* asset);

// Serialized fields. `source` is the data asset the value was read from (none for inline data or a
// value set in code); a value still equal to what its source gave is written as the reference again,
// anything else inline. Paths inside the data resolve through the content loader.
void MeshClipsField(engine::FieldArchive& a, const char* name,
                    std::vector<std::shared_ptr<MeshAnimationMetadata>>& value, engine::Ref<engine::DataAsset>& source);
void GpuClipsField(engine::FieldArchive& a, const char* name, std::shared_ptr<GPUSkinnedAnimationMetadatas>& value,
                   engine::Ref<engine::DataAsset>& source);
void BoundsField(engine::FieldArchive& a, const char* name, std::shared_ptr<AnimationBoundsManifest>& value,
                 engine::Ref<engine::DataAsset>& source);
void AttachField(engine::FieldArchive& a, const char* name, std::shared_ptr<AttachManifest>& value,
                 engine::Ref<engine::DataAsset>& source);
// Plain clip records (the native back end's), inline only.
void ClipsField(engine::FieldArchive& a, const char* name, std::vector<std::shared_ptr<AnimationMetadataBase>>& value);
}  // namespace AnimationContent

}  // namespace Vorkelgame
