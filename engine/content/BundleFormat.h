#pragma once
// The content bundle container: a ZIP file holding "bundle.json" (the index) and one entry per asset.
//
// bundle.json: {"format": 1, "name": <bundle name>, "assets": [
//   {"path": <lower-cased full path>, "name": <asset name>, "kind": <kind>, "entry": <ZIP entry>,
//    "size": <bytes>, "meta": {...}}, ...]}
// The manifest bundle "AssetBundles" holds one asset "AssetBundleManifest" of kind "manifest":
//   {"format": 1, "bundles": [{"name": ..., "hash": ..., "dependencies": [direct, ...]}, ...]}
namespace engine::bundle {

inline constexpr int kFormatVersion = 1;
inline constexpr const char* kIndexEntry = "bundle.json";
inline constexpr const char* kManifestBundleName = "AssetBundles";
inline constexpr const char* kManifestAssetName = "AssetBundleManifest";

// Asset kinds. Kinds without a registered factory load as engine::RawAsset.
namespace kind {
inline constexpr const char* Text = "text";          // .lua.bytes .json .txt .bytes: engine::TextAsset
inline constexpr const char* Data = "data";          // .asset typed JSON: engine::DataAsset
inline constexpr const char* Manifest = "manifest";  // engine::AssetBundleManifest
inline constexpr const char* Texture = "texture";    // PNG
inline constexpr const char* Sprite = "sprite";      // PNG plus sprite metadata
inline constexpr const char* Prefab = "prefab";
inline constexpr const char* Scene = "scene";
inline constexpr const char* Material = "material";
inline constexpr const char* Shader = "shader";
inline constexpr const char* Mesh = "mesh";
inline constexpr const char* Audio = "audio";  // WAV
inline constexpr const char* Font = "font";    // TTF / OTF
inline constexpr const char* Animation = "animation";
inline constexpr const char* Raw = "raw";  // anything else
}  // namespace kind

}  // namespace engine::bundle
