/*
 * Writes a content folder for a test and hands it to the packer. Asset files go to disk at once,
 * while metadata and rules are collected in memory until Pack writes the sidecar files and runs
 * the packer on the whole folder. The setters return the builder so that calls can be chained.
 */
#include "support/BundleBuilder.h"

#include <gtest/gtest.h>

#include <fstream>

namespace testsupport {
namespace {

// Truncates an existing file, so writing the same path again replaces its content.
void WriteFile(const std::filesystem::path& file, const std::string& bytes) {
  std::filesystem::create_directories(file.parent_path());
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  if (!out) ADD_FAILURE() << "cannot write " << file;
}

}  // namespace

BundleBuilder::BundleBuilder(std::filesystem::path contentDir) {
  options_.contentDir = std::move(contentDir);
  std::filesystem::create_directories(options_.contentDir);
}

BundleBuilder& BundleBuilder::Asset(const std::string& relPath, const std::string& bytes) {
  WriteFile(options_.contentDir / relPath, bytes);
  return *this;
}

BundleBuilder& BundleBuilder::Meta(const std::string& relPath, const nlohmann::ordered_json& meta) {
  auto& m = metas_[relPath];
  // A new map entry starts as JSON null and has to become an object before keys are set. Keys
  // given again overwrite the old value.
  if (!m.is_object()) m = nlohmann::ordered_json::object();
  for (auto it = meta.begin(); it != meta.end(); ++it) m[it.key()] = it.value();
  return *this;
}

BundleBuilder& BundleBuilder::Depends(const std::string& relPath, const std::vector<std::string>& assetPaths) {
  // The list is stored under one key, so a second call for the same asset replaces the first list
  // and does not extend it.
  return Meta(relPath, {{"dependencies", assetPaths}});
}

BundleBuilder& BundleBuilder::Rule(const std::string& folder, const std::vector<std::string>& kinds, bool inPackage) {
  options_.rules.push_back(valcorpack::KindRule{folder, kinds, inPackage});
  return *this;
}

BundleBuilder& BundleBuilder::Version(const std::string& version) {
  options_.version = version;
  return *this;
}

valcorpack::PackResult BundleBuilder::Pack(const std::filesystem::path& outDir, bool expectOk) {
  // The extension is added to the full name, so Panel.prefab keeps its .prefab in the sidecar's
  // name.
  for (const auto& [rel, meta] : metas_) WriteFile(options_.contentDir / (rel + valcorpack::kMetaExtension), meta.dump());
  options_.outputDir = outDir;
  valcorpack::PackResult result = valcorpack::Pack(options_);
  if (expectOk && !result.ok) ADD_FAILURE() << "valcor-pack failed: " << result.error;
  return result;
}

std::filesystem::path BundleBuilder::BundleFile(const std::filesystem::path& outDir, const std::string& bundleName) {
  return outDir / "AssetBundles" / bundleName;
}

}  // namespace testsupport
