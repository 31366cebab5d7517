#pragma once
// Writes one content bundle file (the container engine::AssetBundle reads) deterministically: the same
// entries give the same bytes.
#include <filesystem>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace valcorpack {

struct BundleEntry {
  std::string path;  // lower-cased full path
  std::string name;  // asset name
  std::string kind;
  std::string entry;  // ZIP entry name
  nlohmann::ordered_json meta = nlohmann::ordered_json::object();
  std::string bytes;
};

// The bundle.json text of a bundle.
std::string BundleIndexText(const std::string& bundleName, const std::vector<BundleEntry>& entries);
// Content hash (32 hexadecimal digits) over the index and every entry's bytes.
std::string BundleContentHash(const std::string& indexText, const std::vector<BundleEntry>& entries);
// Writes the ZIP file (through a temporary file beside it); false with a reason.
bool WriteBundle(const std::filesystem::path& file, const std::string& indexText,
                 const std::vector<BundleEntry>& entries, std::string& error);

}  // namespace valcorpack
