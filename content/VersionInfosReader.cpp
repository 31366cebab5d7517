#include "content/VersionInfosReader.h"

#include <algorithm>
#include <cstring>
#include <deque>
#include <limits>
#include <new>
#include <unordered_map>

#include <nlohmann/json.hpp>
#include <simdjson.h>

#include "foundation/Logman.h"

namespace Vorkelgame {

static_assert(kCatalogueReadPadding >= simdjson::SIMDJSON_PADDING);

// The records of one fast read in one allocation: a read of 20,000 records makes a few blocks of memory
// instead of several per record. Every record of the read shares the block's ownership (an aliasing
// pointer), so the block lives while any of its records does.
struct CatalogueBlock {
  explicit CatalogueBlock(size_t capacity)
      : records_(std::allocator<ABRecord>().allocate(capacity)), capacity_(capacity) {}
  CatalogueBlock(const CatalogueBlock&) = delete;
  CatalogueBlock& operator=(const CatalogueBlock&) = delete;
  ~CatalogueBlock() {
    for (size_t i = 0; i < count_; ++i) records_[i].~ABRecord();
    std::allocator<ABRecord>().deallocate(records_, capacity_);
  }

  // The next record (at most `capacity` of them), its texts copied into the block.
  ABRecord* Add(std::string_view path, std::string_view hash, std::string_view md5,
                const std::vector<std::string_view>& kinds, int64_t size, ABInPackageState inPackage) {
    ABRecord* r = new (records_ + count_)
        ABRecord(Keep(path), Keep(hash), Keep(md5), Kinds(kinds), size, inPackage);
    ++count_;
    return r;
  }

 private:
  static constexpr size_t kChunk = 64 * 1024;
  static constexpr size_t kLinearLists = 16;

  std::string_view Keep(std::string_view s) {
    if (s.empty()) return {};
    if (s.size() > room_) {
      const size_t n = std::max(kChunk, s.size());
      chunks_.push_back(std::make_unique_for_overwrite<char[]>(n));
      next_ = chunks_.back().get();
      room_ = n;
    }
    std::memcpy(next_, s.data(), s.size());
    const std::string_view kept(next_, s.size());
    next_ += s.size();
    room_ -= s.size();
    return kept;
  }

  static bool Same(const std::vector<std::string>& list, const std::vector<std::string_view>& kinds) {
    if (list.size() != kinds.size()) return false;
    for (size_t i = 0; i < list.size(); ++i)
      if (list[i] != kinds[i]) return false;
    return true;
  }

  // One shared list per distinct kind list of the read (a catalogue has few).
  const std::vector<std::string>* Kinds(const std::vector<std::string_view>& kinds) {
    if (last_ && Same(*last_, kinds)) return last_;
    for (const std::vector<std::string>* list : first_)
      if (Same(*list, kinds)) return last_ = list;
    if (first_.size() < kLinearLists) {
      lists_.emplace_back(kinds.begin(), kinds.end());
      first_.push_back(&lists_.back());
      return last_ = &lists_.back();
    }
    key_.clear();
    for (std::string_view k : kinds) {
      key_ += std::to_string(k.size());
      key_ += ':';
      key_ += k;
    }
    auto [it, added] = byKey_.try_emplace(key_, nullptr);
    if (added) {
      lists_.emplace_back(kinds.begin(), kinds.end());
      it->second = &lists_.back();
    }
    return last_ = it->second;
  }

  ABRecord* records_;
  size_t capacity_;
  size_t count_ = 0;
  std::vector<std::unique_ptr<char[]>> chunks_;
  char* next_ = nullptr;
  size_t room_ = 0;
  std::deque<std::vector<std::string>> lists_;  // stable addresses
  std::vector<const std::vector<std::string>*> first_;  // the first lists, searched in turn
  const std::vector<std::string>* last_ = nullptr;
  std::unordered_map<std::string, const std::vector<std::string>*> byKey_;  // past the first lists
  std::string key_;
};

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

// A record's fields as read, viewing the parser's strings.
struct FastFields {
  std::string_view path, hash, md5;
  std::vector<std::string_view> kinds;
  int64_t size = 0;
  int64_t flags = static_cast<int64_t>(ABInPackageState::None);
};

bool FastView(const dom::element& e, std::string_view& out) {
  out = {};
  const dom::element_type t = e.type();
  if (t == dom::element_type::NULL_VALUE) return true;
  return t == dom::element_type::STRING && !e.get(out);
}

// A signed 64-bit integer (simdjson gives UINT64 only above the signed range); null leaves `absent`.
bool FastInt64(const dom::element& e, int64_t& out, int64_t absent) {
  out = absent;
  const dom::element_type t = e.type();
  if (t == dom::element_type::NULL_VALUE) return true;
  return t == dom::element_type::INT64 && !e.get(out);
}

bool FastKinds(const dom::element& e, std::vector<std::string_view>& out) {
  out.clear();
  const dom::element_type t = e.type();
  if (t == dom::element_type::NULL_VALUE) return true;
  dom::array list;
  if (t != dom::element_type::ARRAY || e.get(list)) return false;
  for (dom::element k : list) {
    std::string_view kind;
    if (k.type() != dom::element_type::STRING || k.get(kind)) return false;
    out.push_back(kind);
  }
  return true;
}

// False when the value is no record (a wrong type anywhere fails the whole text). Each value is read as
// its key comes; a repeated key's last value counts, wrong or not.
bool FastRecord(const dom::element& e, FastFields& r) {
  dom::object object;
  if (e.type() != dom::element_type::OBJECT || e.get(object)) return false;
  r.path = r.hash = r.md5 = {};
  r.kinds.clear();
  r.size = 0;
  r.flags = static_cast<int64_t>(ABInPackageState::None);
  unsigned wrong = 0;  // a bit per key whose last value has the wrong type
  for (dom::key_value_pair kv : object) {
    const std::string_view k = kv.key;
    bool ok;
    unsigned bit;
    switch (k.size()) {
      case 8:
        if (k != "m_ABPath") continue;
        bit = 1, ok = FastView(kv.value, r.path);
        break;
      case 6:
        if (k != "m_Hash") continue;
        bit = 2, ok = FastView(kv.value, r.hash);
        break;
      case 5:
        if (k != "m_MD5") continue;
        bit = 4, ok = FastView(kv.value, r.md5);
        break;
      case 12:
        if (k == "m_AssetKinds")
          bit = 8, ok = FastKinds(kv.value, r.kinds);
        else if (k == "m_BundleSize")
          bit = 16, ok = FastInt64(kv.value, r.size, 0);
        else
          continue;
        break;
      case 11:
        if (k != "m_InPackage") continue;
        bit = 32, ok = FastInt64(kv.value, r.flags, static_cast<int64_t>(ABInPackageState::None));
        break;
      default:
        continue;
    }
    wrong = ok ? wrong & ~bit : wrong | bit;
  }
  return wrong == 0 && FitsFlags(r.flags);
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
  // One parser per read: a catalogue is read a few times a session, and the parser's buffers grow with
  // the text (several times its size), so they are not kept.
  dom::parser parser;
  dom::element doc;
  simdjson::error_code err = parser.parse(text.data(), text.size(), !padded).get(doc);
  // A NUL byte ends the text for the tree reader wherever a token may start (and is an error anywhere
  // else, as the cut text then is). simdjson refuses every text holding one (an unescaped control
  // character in a string, no token anywhere else), so only a refused text is searched for it.
  if (err) {
    if (size_t nul = text.find('\0'); nul != std::string_view::npos) {
      text = text.substr(0, nul);
      err = parser.parse(text.data(), text.size(), !padded).get(doc);
    }
  }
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
  dom::array list;
  const bool hasList = !IsNull(found[2]);
  if (hasList && (found[2]->type() != dom::element_type::ARRAY || found[2]->get(list))) return CatalogueRead::Invalid;
  auto block = std::make_shared<CatalogueBlock>((hasList ? list.size() : 0) + 1);
  FastFields r;
  auto keep = [&](const FastFields& f) {
    return ABRecordPtr(block, block->Add(f.path, f.hash, f.md5, f.kinds, f.size,
                                         static_cast<ABInPackageState>(static_cast<int32_t>(f.flags))));
  };
  if (hasList) {
    out.records.reserve(list.size());
    for (dom::element item : list) {
      if (item.type() == dom::element_type::NULL_VALUE) continue;  // an empty slot holds no record
      if (!FastRecord(item, r)) return CatalogueRead::Invalid;
      if (!ABRecord::IsSafePath(r.path)) {
        LogUnsafe(std::string(r.path));
        continue;
      }
      out.records.push_back(keep(r));
    }
  }
  if (!IsNull(found[3])) {
    if (!FastRecord(*found[3], r)) return CatalogueRead::Invalid;
    if (!r.path.empty() && !ABRecord::IsSafePath(r.path))
      LogUnsafeMain(std::string(r.path));
    else
      out.main = keep(r);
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
