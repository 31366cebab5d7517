#include "content/VersionInfosReader.h"

#include <limits>

#include <nlohmann/json.hpp>
#include <simdjson.h>

#include "foundation/Logman.h"

namespace Vorkelgame {

static_assert(kCatalogueReadPadding >= simdjson::SIMDJSON_PADDING);

namespace {

constexpr std::string_view kBom = "\xEF\xBB\xBF";

void LogUnsafe(const std::string& path) { Logman::Error("Catalogue record refused, unsafe bundle path: {0}", path); }
void LogUnsafeMain(const std::string& path) {
  Logman::Error("Catalogue main record refused, unsafe bundle path: {0}", path);
}

bool FitsFlags(int64_t f) {
  return f >= std::numeric_limits<int32_t>::min() && f <= std::numeric_limits<int32_t>::max();
}

// ---- simdjson (DOM): a key's value is its last occurrence; absent keys stay null ----

namespace dom = simdjson::dom;
using Elem = const dom::element*;

bool IsNull(Elem e) { return !e || e->type() == dom::element_type::NULL_VALUE; }

bool FastText(Elem e, std::string& out) {
  if (IsNull(e)) return true;
  if (e->type() != dom::element_type::STRING) return false;
  std::string_view v;
  if (e->get(v)) return false;
  out = v;
  return true;
}

// A signed 64-bit integer (simdjson gives UINT64 only above the signed range).
bool FastInt64(Elem e, int64_t& out) {
  if (IsNull(e)) return true;
  if (e->type() != dom::element_type::INT64) return false;
  return !e->get(out);
}

ABRecordPtr FastRecord(const dom::element& e, bool& ok) {
  ok = false;
  dom::object object;
  if (e.type() != dom::element_type::OBJECT || e.get(object)) return nullptr;
  dom::element fields[6];
  Elem found[6] = {};
  for (dom::key_value_pair kv : object) {
    const std::string_view k = kv.key;
    int slot = k == "m_ABPath"       ? 0
               : k == "m_Hash"       ? 1
               : k == "m_MD5"        ? 2
               : k == "m_AssetKinds" ? 3
               : k == "m_BundleSize" ? 4
               : k == "m_InPackage"  ? 5
                                     : -1;
    if (slot < 0) continue;
    fields[slot] = kv.value;
    found[slot] = &fields[slot];
  }
  std::string path, hash, md5;
  std::vector<std::string> kinds;
  int64_t size = 0;
  int64_t flags = static_cast<int64_t>(ABInPackageState::None);
  if (!FastText(found[0], path) || !FastText(found[1], hash) || !FastText(found[2], md5)) return nullptr;
  if (!IsNull(found[3])) {
    dom::array list;
    if (found[3]->type() != dom::element_type::ARRAY || found[3]->get(list)) return nullptr;
    kinds.reserve(list.size());
    for (dom::element k : list) {
      std::string_view kind;
      if (k.type() != dom::element_type::STRING || k.get(kind)) return nullptr;
      kinds.emplace_back(kind);
    }
  }
  if (!FastInt64(found[4], size) || !FastInt64(found[5], flags) || !FitsFlags(flags)) return nullptr;
  ok = true;
  return std::make_shared<ABRecord>(std::move(path), std::move(hash), std::move(md5), std::move(kinds), size,
                                    static_cast<ABInPackageState>(static_cast<int32_t>(flags)));
}

// ---- nlohmann (tree) ----

bool TreeText(const nlohmann::json& obj, const char* key, std::string& out) {
  auto it = obj.find(key);
  if (it == obj.end() || it->is_null()) return true;
  if (!it->is_string()) return false;
  out = it->get_ref<const std::string&>();
  return true;
}

bool TreeInt64(const nlohmann::json& obj, const char* key, int64_t& out) {
  auto it = obj.find(key);
  if (it == obj.end() || it->is_null()) return true;
  if (it->is_number_unsigned()) {
    uint64_t v = it->get<uint64_t>();
    if (v > static_cast<uint64_t>(std::numeric_limits<int64_t>::max())) return false;
    out = static_cast<int64_t>(v);
    return true;
  }
  if (!it->is_number_integer()) return false;
  out = it->get<int64_t>();
  return true;
}

ABRecordPtr TreeRecord(const nlohmann::json& j, bool& ok) {
  ok = false;
  if (!j.is_object()) return nullptr;
  std::string path, hash, md5;
  std::vector<std::string> kinds;
  int64_t size = 0;
  int64_t flags = static_cast<int64_t>(ABInPackageState::None);
  if (!TreeText(j, "m_ABPath", path) || !TreeText(j, "m_Hash", hash) || !TreeText(j, "m_MD5", md5)) return nullptr;
  if (auto it = j.find("m_AssetKinds"); it != j.end() && !it->is_null()) {
    if (!it->is_array()) return nullptr;
    kinds.reserve(it->size());
    for (const auto& k : *it) {
      if (!k.is_string()) return nullptr;
      kinds.push_back(k.get<std::string>());
    }
  }
  if (!TreeInt64(j, "m_BundleSize", size) || !TreeInt64(j, "m_InPackage", flags) || !FitsFlags(flags)) return nullptr;
  ok = true;
  return std::make_shared<ABRecord>(std::move(path), std::move(hash), std::move(md5), std::move(kinds), size,
                                    static_cast<ABInPackageState>(static_cast<int32_t>(flags)));
}

// The main record: kept unless its path is unsafe (a blank path is a catalogue without one).
void SetMain(ABRecordPtr r, CatalogueText& out) {
  if (!r->ABPath().empty() && !ABRecord::IsSafePath(r->ABPath())) {
    LogUnsafeMain(r->ABPath());
    return;
  }
  out.main = std::move(r);
}

}  // namespace

CatalogueRead ReadCatalogueFast(std::string_view text, CatalogueText& out, bool padded) {
  if (text.substr(0, kBom.size()) == kBom) text.remove_prefix(kBom.size());
  // A NUL byte ends the text for the tree reader wherever a token may start (and is an error anywhere
  // else, as the cut text then is).
  if (size_t nul = text.find('\0'); nul != std::string_view::npos) text = text.substr(0, nul);
  // One parser per read: a catalogue is read a few times a session, and the parser's buffers grow with
  // the text (several times its size), so they are not kept.
  dom::parser parser;
  dom::element doc;
  const simdjson::error_code err = parser.parse(text.data(), text.size(), !padded).get(doc);
  if (err == simdjson::NUMBER_ERROR || err == simdjson::NUMBER_OUT_OF_RANGE || err == simdjson::DEPTH_ERROR)
    return CatalogueRead::Unsupported;  // perhaps valid JSON all the same: the tree reader decides
  dom::object top;
  if (err || doc.type() != dom::element_type::OBJECT || doc.get(top)) return CatalogueRead::Invalid;

  dom::element fields[4];
  Elem found[4] = {};
  for (dom::key_value_pair kv : top) {
    const std::string_view k = kv.key;
    int slot = k == "m_Version" ? 0 : k == "m_Platform" ? 1 : k == "m_ABRecords" ? 2 : k == "m_MainAssetBundle" ? 3 : -1;
    if (slot < 0) continue;
    fields[slot] = kv.value;
    found[slot] = &fields[slot];
  }
  if (!FastText(found[0], out.version) || !FastText(found[1], out.platform)) return CatalogueRead::Invalid;
  if (!IsNull(found[2])) {
    dom::array list;
    if (found[2]->type() != dom::element_type::ARRAY || found[2]->get(list)) return CatalogueRead::Invalid;
    out.records.reserve(list.size());
    for (dom::element item : list) {
      if (item.type() == dom::element_type::NULL_VALUE) continue;  // an empty slot holds no record
      bool ok = false;
      ABRecordPtr r = FastRecord(item, ok);
      if (!ok) return CatalogueRead::Invalid;
      if (!ABRecord::IsSafePath(r->ABPath())) {
        LogUnsafe(r->ABPath());
        continue;
      }
      out.records.push_back(std::move(r));
    }
  }
  if (!IsNull(found[3])) {
    bool ok = false;
    ABRecordPtr r = FastRecord(*found[3], ok);
    if (!ok) return CatalogueRead::Invalid;
    SetMain(std::move(r), out);
  }
  return CatalogueRead::Ok;
}

bool ReadCatalogueTree(std::string_view text, CatalogueText& out) {
  nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
  if (doc.is_discarded() || !doc.is_object()) return false;
  if (!TreeText(doc, "m_Version", out.version) || !TreeText(doc, "m_Platform", out.platform)) return false;
  if (auto it = doc.find("m_ABRecords"); it != doc.end() && !it->is_null()) {
    if (!it->is_array()) return false;
    out.records.reserve(it->size());
    for (const auto& item : *it) {
      if (item.is_null()) continue;
      bool ok = false;
      ABRecordPtr r = TreeRecord(item, ok);
      if (!ok) return false;
      if (!ABRecord::IsSafePath(r->ABPath())) {
        LogUnsafe(r->ABPath());
        continue;
      }
      out.records.push_back(std::move(r));
    }
  }
  if (auto it = doc.find("m_MainAssetBundle"); it != doc.end() && !it->is_null()) {
    bool ok = false;
    ABRecordPtr r = TreeRecord(*it, ok);
    if (!ok) return false;
    SetMain(std::move(r), out);
  }
  return true;
}

}  // namespace Vorkelgame
