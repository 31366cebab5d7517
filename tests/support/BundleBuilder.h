#pragma once
// Test fixture: writes a small content folder and packs it with the valcor-pack library.
//
//   testsupport::BundleBuilder b(temp / "content");
//   b.Asset("Lua/Main.lua.bytes", "print(1)").Asset("Res/UI/Panel.prefab", "{}")
//    .Depends("Res/UI/Panel.prefab", {"Lua/Main.lua.bytes"});
//   auto result = b.Pack(packageFolder);  // packageFolder/AssetBundles/..., packageFolder/VersionInfos.vis
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "tools/pack/Packer.h"

namespace testsupport {

class BundleBuilder {
 public:
  explicit BundleBuilder(std::filesystem::path contentDir);

  // A content file (path relative to the content folder, as under Assets/); bytes are written as given.
  BundleBuilder& Asset(const std::string& relPath, const std::string& bytes);
  // Merges keys into the asset's sidecar metadata ("kind", any metadata).
  BundleBuilder& Meta(const std::string& relPath, const nlohmann::ordered_json& meta);
  // Asset paths the asset uses; their bundles become dependencies of its bundle.
  BundleBuilder& Depends(const std::string& relPath, const std::vector<std::string>& assetPaths);
  // Catalogue kinds and package flag for a bundle folder.
  BundleBuilder& Rule(const std::string& folder, const std::vector<std::string>& kinds, bool inPackage = true);
  BundleBuilder& Version(const std::string& version);

  // Packs into `outDir`; a failure is reported to the running test unless `expectOk` is false.
  valcorpack::PackResult Pack(const std::filesystem::path& outDir, bool expectOk = true);

  const std::filesystem::path& contentDir() const { return options_.contentDir; }
  valcorpack::PackOptions& options() { return options_; }
  // Path of a bundle file in a packed folder.
  static std::filesystem::path BundleFile(const std::filesystem::path& outDir, const std::string& bundleName);

 private:
  valcorpack::PackOptions options_;
  std::map<std::string, nlohmann::ordered_json> metas_;
};

}  // namespace testsupport
