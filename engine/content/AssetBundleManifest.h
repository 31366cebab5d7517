#pragma once
// Bundle hashes and dependencies of one content build (the asset "AssetBundleManifest").
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/Object.h"

namespace engine {

class AssetBundleManifest : public Object {
 public:
  struct BundleInfo {
    std::string name;
    std::string hash;
    std::vector<std::string> dependencies;  // direct, as listed
  };

  explicit AssetBundleManifest(std::vector<BundleInfo> bundles);
  // Parses the manifest text; null (logged) when it is malformed.
  static AssetBundleManifest* Parse(std::string_view json);

  const char* TypeName() const override { return "engine.AssetBundleManifest"; }

  // Every bundle name, in manifest order.
  std::vector<std::string> GetAllAssetBundles() const;
  // Direct dependencies as listed; empty for an unknown bundle.
  std::vector<std::string> GetDirectDependencies(std::string_view bundle) const;
  // Every transitive dependency, each once, never the bundle itself. Order: depth first, a bundle after
  // all of its own dependencies, siblings in listed order (for a -> b, c; b -> d; c -> d: d, b, c).
  std::vector<std::string> GetAllDependencies(std::string_view bundle) const;
  // Content hash as 32 hexadecimal digits; "" for an unknown bundle.
  std::string GetAssetBundleHash(std::string_view bundle) const;

 private:
  const BundleInfo* Find(std::string_view bundle) const;
  std::vector<BundleInfo> bundles_;
  std::unordered_map<std::string, size_t> index_;
};

}  // namespace engine
