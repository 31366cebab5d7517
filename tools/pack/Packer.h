#pragma once
// valcor-pack: builds content bundles, the manifest bundle "AssetBundles" and the catalogue
// "VersionInfos.vis" from a content folder. Deterministic: the same input gives the same bytes.
//
// The content folder holds what a project keeps under Assets/: "Lua/ValcorStart.lua.bytes" is the asset
// "assets/lua/valcorstart.lua.bytes" in the bundle "lua.gamepak.bytes" (lower-cased folder + bundle
// extension). A sidecar "<file>.meta" (JSON object) gives an asset its metadata; its "kind" overrides the
// kind found from the extension and its "dependencies" (asset paths) make bundle dependencies.
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace valcorpack {

inline constexpr const char* kBundleExtension = ".gamepak.bytes";
inline constexpr const char* kMetaExtension = ".meta";

// Catalogue kinds and package flag of the bundles of one folder (and its subfolders).
struct KindRule {
  std::string folder;  // lower-case bundle folder, e.g. "lua" or "prefabs/ui"
  std::vector<std::string> kinds;
  bool inPackage = true;
};

struct PackOptions {
  std::filesystem::path contentDir;
  std::filesystem::path outputDir;  // receives AssetBundles/ and VersionInfos.vis
  std::string version = "1.0.0";
  std::string platform = "android";
  std::vector<std::string> defaultKinds = {"Default"};
  bool defaultInPackage = true;
  std::vector<KindRule> rules;  // first match wins
};

// Reads a packer configuration file: {"version", "platform", "defaultKinds", "defaultInPackage",
// "rules": [{"folder", "kinds", "inPackage"}]}. Keys present override `options`.
bool LoadPackConfig(const std::filesystem::path& file, PackOptions& options, std::string& error);

struct PackedAsset {
  std::string path;
  std::string name;
  std::string kind;
  int64_t size = 0;
};

struct PackedBundle {
  std::string name;
  std::string hash;
  std::string md5;
  int64_t size = 0;
  std::vector<std::string> kinds;
  bool inPackage = true;
  std::vector<std::string> dependencies;
  std::vector<PackedAsset> assets;
};

struct PackResult {
  bool ok = false;
  std::string error;
  std::vector<std::string> warnings;
  std::vector<PackedBundle> bundles;  // by name
  PackedBundle manifest;
  std::filesystem::path catalogue;
};

PackResult Pack(const PackOptions& options);

// Engine asset kind of a file name (lower-cased), from its extension.
std::string KindOfFile(std::string_view lowerFileName);
// "Res/UI/Main.prefab" -> "res/ui.gamepak.bytes"; "" for a path without a folder.
std::string BundleNameOfAssetPath(std::string_view assetPath);
std::string ToLower(std::string_view s);

}  // namespace valcorpack
