/*
 * Packs the assets of one bundle into a ZIP file with fixed entry times and attributes. The caller
 * builds the index text first, hashes it together with the entry bytes, then hands the same text
 * to the writer, which stores it ahead of the assets. libzip reads the buffers only when the
 * archive is closed, so text and entries must stay unchanged until then.
 */
#include "tools/pack/BundleWriter.h"

#include <zip.h>

#include <span>

#include "engine/content/BundleFormat.h"
#include "net/EncryptUtil.h"

namespace valcorpack {
namespace {

// 1980-01-01 00:00 as DOS date and time: entry times never depend on the clock or the time zone.
constexpr zip_uint16_t kDosDate = (0 << 9) | (1 << 5) | 1;
constexpr zip_uint16_t kDosTime = 0;

bool AddEntry(zip_t* z, const std::string& name, const std::string& bytes, std::string& error) {
  // The last argument 0 leaves the bytes uncopied and owned by the caller, so they must outlive
  // zip_close.
  zip_source_t* src = zip_source_buffer(z, bytes.data(), bytes.size(), 0);
  if (!src) {
    error = std::string("cannot add ") + name + ": " + zip_strerror(z);
    return false;
  }
  zip_int64_t index = zip_file_add(z, name.c_str(), src, ZIP_FL_ENC_UTF_8);
  if (index < 0) {
    // The archive takes over the source only when the add succeeds, so here it must still be
    // freed.
    zip_source_free(src);
    error = std::string("cannot add ") + name + ": " + zip_strerror(z);
    return false;
  }
  auto i = static_cast<zip_uint64_t>(index);
  // Level, time and Unix mode (regular file 0644, in the upper 16 bits) are constants, so nothing
  // of the packing machine reaches the entry.
  if (zip_set_file_compression(z, i, ZIP_CM_DEFLATE, 9) != 0 || zip_file_set_dostime(z, i, kDosTime, kDosDate, 0) != 0 ||
      zip_file_set_external_attributes(z, i, 0, ZIP_OPSYS_UNIX, 0100644u << 16) != 0) {
    error = std::string("cannot set up ") + name + ": " + zip_strerror(z);
    return false;
  }
  return true;
}

}  // namespace

std::string BundleIndexText(const std::string& bundleName, const std::vector<BundleEntry>& entries) {
  nlohmann::ordered_json doc = nlohmann::ordered_json::object();
  doc["format"] = engine::bundle::kFormatVersion;
  doc["name"] = bundleName;
  doc["assets"] = nlohmann::ordered_json::array();
  for (const auto& e : entries) {
    nlohmann::ordered_json a = nlohmann::ordered_json::object();
    a["path"] = e.path;
    a["name"] = e.name;
    a["kind"] = e.kind;
    a["entry"] = e.entry;
    a["size"] = e.bytes.size();
    a["meta"] = e.meta;
    doc["assets"].push_back(std::move(a));
  }
  // Invalid UTF-8 in a name is replaced instead of making dump throw.
  return doc.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

std::string BundleContentHash(const std::string& indexText, const std::vector<BundleEntry>& entries) {
  // The bytes are joined without separators; the sizes in the index tell splits apart: "ab" + "c"
  // lists 2 and 1, "a" + "bc" lists 1 and 2.
  std::string all = "valcor-bundle\n" + indexText;
  for (const auto& e : entries) all += e.bytes;
  return Vorkelgame::EncryptUtil::CalculateMD5(
      std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(all.data()), all.size()));
}

bool WriteBundle(const std::filesystem::path& file, const std::string& indexText,
                 const std::vector<BundleEntry>& entries, std::string& error) {
  std::error_code ec;
  std::filesystem::create_directories(file.parent_path(), ec);
  if (ec) {
    error = "cannot create " + file.parent_path().string() + ": " + ec.message();
    return false;
  }
  int err = 0;
  zip_t* z = zip_open(file.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &err);
  if (!z) {
    zip_error_t ze;
    zip_error_init_with_code(&ze, err);
    error = "cannot create " + file.string() + ": " + zip_error_strerror(&ze);
    zip_error_fini(&ze);
    return false;
  }
  bool ok = AddEntry(z, engine::bundle::kIndexEntry, indexText, error);
  for (size_t i = 0; ok && i < entries.size(); ++i) ok = AddEntry(z, entries[i].entry, entries[i].bytes, error);
  if (!ok) {
    zip_discard(z);
    return false;
  }
  // The data is compressed and written here. A failed close leaves the handle open, so its error
  // text is read before the discard frees it.
  if (zip_close(z) != 0) {
    error = "cannot write " + file.string() + ": " + zip_strerror(z);
    zip_discard(z);
    return false;
  }
  return true;
}

}  // namespace valcorpack
