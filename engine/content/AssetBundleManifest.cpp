/*
 * Turns manifest text into an object holding the bundle list, plus an index from name to position
 * in that list. Parse checks the whole document before it creates the object, so a malformed entry
 * yields null rather than a partly filled manifest. The queries by name go through Find and return
 * copies; an unknown name gives an empty result.
 */
#include "engine/content/AssetBundleManifest.h"

#include <functional>
#include <unordered_set>

#include <nlohmann/json.hpp>

#include "engine/content/BundleFormat.h"
#include "engine/core/Debug.h"

namespace engine {

AssetBundleManifest::AssetBundleManifest(std::vector<BundleInfo> bundles) : bundles_(std::move(bundles)) {
  // emplace keeps the first position for a repeated name, so a later duplicate is still listed by
  // GetAllAssetBundles but cannot be found by name.
  for (size_t i = 0; i < bundles_.size(); ++i) index_.emplace(bundles_[i].name, i);
}

AssetBundleManifest* AssetBundleManifest::Parse(std::string_view json) {
  auto fail = [](const char* why) -> AssetBundleManifest* {
    Debug::LogError(std::string("AssetBundleManifest is malformed: ") + why);
    return nullptr;
  };
  // With exceptions turned off, bad text comes back as a discarded value, which the next check
  // rejects.
  nlohmann::json doc = nlohmann::json::parse(json, nullptr, false);
  if (doc.is_discarded() || !doc.is_object()) return fail("not a JSON object");
  auto format = doc.find("format");
  if (format == doc.end() || !format->is_number_integer() || format->get<int>() != bundle::kFormatVersion)
    return fail("unsupported format");
  auto list = doc.find("bundles");
  if (list == doc.end() || !list->is_array()) return fail("no bundle list");
  std::vector<BundleInfo> bundles;
  for (const auto& b : *list) {
    if (!b.is_object() || !b.contains("name") || !b["name"].is_string()) return fail("bundle without a name");
    BundleInfo info;
    info.name = b["name"].get<std::string>();
    // A missing or non-string hash is tolerated and stays empty, unlike a bad name or dependency,
    // which fails the parse.
    if (b.contains("hash") && b["hash"].is_string()) info.hash = b["hash"].get<std::string>();
    if (b.contains("dependencies")) {
      if (!b["dependencies"].is_array()) return fail("dependencies are not a list");
      for (const auto& d : b["dependencies"]) {
        if (!d.is_string()) return fail("dependency is not a name");
        info.dependencies.push_back(d.get<std::string>());
      }
    }
    bundles.push_back(std::move(info));
  }
  return ObjectStore::New<AssetBundleManifest>(std::move(bundles));
}

const AssetBundleManifest::BundleInfo* AssetBundleManifest::Find(std::string_view bundle) const {
  auto it = index_.find(std::string(bundle));
  // The pointer refers into bundles_, so it must not outlive the manifest.
  return it == index_.end() ? nullptr : &bundles_[it->second];
}

std::vector<std::string> AssetBundleManifest::GetAllAssetBundles() const {
  std::vector<std::string> out;
  out.reserve(bundles_.size());
  for (const auto& b : bundles_) out.push_back(b.name);
  return out;
}

std::vector<std::string> AssetBundleManifest::GetDirectDependencies(std::string_view bundle) const {
  const BundleInfo* b = Find(bundle);
  return b ? b->dependencies : std::vector<std::string>{};
}

std::vector<std::string> AssetBundleManifest::GetAllDependencies(std::string_view bundle) const {
  std::vector<std::string> out;
  const BundleInfo* root = Find(bundle);
  if (!root) return out;
  // Seeding with the bundle itself keeps it out of its own result even in a cycle: with a -> b and
  // b -> a, asking for a gives only b.
  std::unordered_set<std::string> seen{root->name};
  std::function<void(const BundleInfo&)> visit = [&](const BundleInfo& b) {
    for (const auto& d : b.dependencies) {
      // A name is marked before its own dependencies are visited, which ends cycles and keeps
      // shared dependencies from repeating.
      if (!seen.insert(d).second) continue;
      // A dependency without an entry of its own is still reported; it just adds nothing further.
      if (const BundleInfo* child = Find(d)) visit(*child);
      out.push_back(d);
    }
  };
  visit(*root);
  return out;
}

std::string AssetBundleManifest::GetAssetBundleHash(std::string_view bundle) const {
  const BundleInfo* b = Find(bundle);
  return b ? b->hash : std::string();
}

}  // namespace engine
