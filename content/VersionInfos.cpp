/*
 * Reads a bundle catalogue from disk or JSON text, indexes its records by path and by asset kind,
 * compares it with another catalogue, merges that one into itself and writes the result back.
 * Analysis builds the object from text; Init then fills the maps from m_ABRecords, and records
 * read from text cannot be looked up before it has run. Edits go to the maps and set m_Dirty, so
 * m_ABRecords lags behind until ToJson rebuilds it. Records are shared pointers: a merge places
 * the server catalogue's own record objects in this one.
 */
#include "content/VersionInfos.h"

#include "foundation/DurableFile.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <limits>

#include <fcntl.h>
#include <unistd.h>

#include <nlohmann/json.hpp>

#include "content/VersionInfosReader.h"

#include "engine/storage/Application.h"
#include "foundation/Logman.h"
#include "net/EncryptUtil.h"

namespace fs = std::filesystem;

namespace Vorkelgame {

namespace {

const char* const kServerEmpty = "服务器版本信息为空！";
const char* const kParseFailed = "解析VersionInfos失败 ";

std::string JoinPath(const std::string& folder, const std::string& name) {
  if (folder.empty()) return name;
  if (folder.back() == '/') return folder + name;
  return folder + "/" + name;
}

// <folder>/<relative> for a catalogue path, or "" when the path would leave the folder.
std::string BundleFile(const std::string& folder, const std::string& relative) {
  if (!ABRecord::IsSafePath(relative)) return {};
  return JoinPath(folder, relative);
}

std::string PersistentBundleFolder() {
  return JoinPath(engine::Application::persistentDataPath(), VersionInfos::AssetBundleFolder);
}

bool FileExists(const std::string& path) {
  std::error_code ec;
  // An empty path counts as missing, which is how a path refused by BundleFile ends up as "no
  // file".
  return !path.empty() && fs::is_regular_file(path, ec);
}

// Whole file as bytes, with room for the reader's padding past the end; false with a failure text.
// A read error ends the text where it happened.
bool ReadWholeFile(const std::string& path, std::string& out, std::string& error) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    error = std::strerror(errno);
    return false;
  }
  std::error_code ec;
  const uintmax_t hint = fs::file_size(path, ec);
  std::string data;
  // Lets an ordinary file arrive in one read: for 100 bytes the buffer holds at least 100 plus the
  // padding, sgetn fills 100 and the next sgetc sees the end. When the size is unknown, the buffer
  // starts with the padding alone and the loop grows it.
  data.reserve((ec ? 0 : static_cast<size_t>(hint)) + kCatalogueReadPadding);
  std::streambuf* buf = in.rdbuf();
  try {
    // Grows only when the file holds more than its size said (the end is peeked at, not read into room).
    while (buf->sgetc() != std::char_traits<char>::eof()) {
      const size_t have = data.size();
      if (data.capacity() - have <= kCatalogueReadPadding) data.reserve(data.capacity() * 2 + 4096);
      // The string is stretched over all its room except the padding, filled, then cut back to
      // what arrived, so the padding stays free behind the text.
      data.resize(data.capacity() - kCatalogueReadPadding);
      const std::streamsize n = buf->sgetn(data.data() + have, static_cast<std::streamsize>(data.size() - have));
      data.resize(have + static_cast<size_t>(n > 0 ? n : 0));
      if (n <= 0) break;
    }
  } catch (const std::exception&) {
  }
  out = std::move(data);
  return true;
}

nlohmann::ordered_json RecordJson(const ABRecord& r) {
  nlohmann::ordered_json j = nlohmann::ordered_json::object();
  j["m_ABPath"] = r.PathView();
  j["m_Hash"] = r.HashView();
  j["m_MD5"] = r.MD5View();
  // Made an array up front so that a record without kinds is written as [] and not as null.
  j["m_AssetKinds"] = nlohmann::ordered_json::array();
  for (const auto& k : r.AssetKinds()) j["m_AssetKinds"].push_back(k);
  j["m_BundleSize"] = r.BundleSize();
  j["m_InPackage"] = static_cast<int32_t>(r.InPackage());
  return j;
}

// MD5 of a file as 32 lower-case hex digits; "" when it cannot be read.
std::string FileMD5(const std::string& path) {
  try {
    return Vorkelgame::EncryptUtil::CalculateMD5(path).value_or(std::string());
  } catch (const std::exception&) {
    return {};
  }
}

bool KindsAre(const std::vector<std::string>& kinds, const char* single) {
  return kinds.size() == 1 && kinds[0] == single;
}

bool SharesKind(const std::vector<std::string>& kinds, const VersionInfos::KindList& wanted) {
  for (const auto& k : kinds)
    for (const auto& w : wanted)
      if (k == w) return true;
  return false;
}

bool StartsWith(std::string_view s, std::string_view prefix) {
  // substr clamps to the length of s, so a text shorter than the prefix compares unequal instead
  // of throwing.
  return s.substr(0, prefix.size()) == prefix;
}

}  // namespace

VersionInfos::VersionInfos() : m_MainAssetBundle(std::make_shared<ABRecord>()) {}

VersionInfos::VersionInfos(std::string version, std::string platform)
    : m_Version(std::move(version)), m_Platform(std::move(platform)), m_MainAssetBundle(std::make_shared<ABRecord>()) {}

// ---- readers ----

VersionInfos::Ptr VersionInfos::GetVersionInfosFromStreamingAssets(bool init) {
  std::string path = JoinPath(engine::Application::streamingAssetsPath(), VersionInfosPath);
  std::string text, error;
  // There is no existence test here: a missing packaged catalogue is an error and is logged with
  // the system's reason.
  if (!ReadWholeFile(path, text, error)) {
    Logman::LogError(std::string("加载VersionInfos失败 ") + error);
    return nullptr;
  }
  // The spare room is measured rather than assumed, since moving a short string may copy it into a
  // buffer with less capacity.
  Ptr infos = Analysis(text, init, text.capacity() - text.size() >= kCatalogueReadPadding);
  if (!infos) Logman::LogError(kParseFailed + path);
  return infos;
}

VersionInfos::Ptr VersionInfos::GetVersionInfosFromPersistentData(bool init) {
  std::string path = JoinPath(engine::Application::persistentDataPath(), VersionInfosPath);
  // An absent file is a normal case here and gives null quietly; GetVersionInfos would log it as
  // an error.
  if (!FileExists(path)) return nullptr;
  return GetVersionInfos(path, init);
}

VersionInfos::Ptr VersionInfos::GetHotfixVersionInfosFromPersistentData(bool init) {
  std::string path = JoinPath(engine::Application::persistentDataPath(), HotfixVersionInfosPath);
  if (!FileExists(path)) return nullptr;
  return GetVersionInfos(path, init);
}

VersionInfos::Ptr VersionInfos::GetVersionInfos(const std::string& path, bool init) {
  if (!FileExists(path)) {
    Logman::Error("{0} 文件不存在！", path);
    return nullptr;
  }
  std::string text, error;
  if (!ReadWholeFile(path, text, error)) {
    Logman::Error("{0} {1}!", path, error);
    return nullptr;
  }
  Ptr infos = Analysis(text, init, text.capacity() - text.size() >= kCatalogueReadPadding);
  if (!infos) Logman::LogError(kParseFailed + path);
  return infos;
}

VersionInfos::Ptr VersionInfos::AnalysisVersionInfos(std::string_view json, bool init) {
  // A view tells nothing about the memory behind its end, so the reader is told there is no
  // padding.
  return Analysis(json, init, false);
}

VersionInfos::Ptr VersionInfos::AnalysisVersionInfos(const std::string& json, bool init) {
  return Analysis(json, init, json.capacity() - json.size() >= kCatalogueReadPadding);
}

VersionInfos::Ptr VersionInfos::Analysis(std::string_view json, bool init, bool padded) {
  if (json.empty()) {
    Logman::LogError("Json为空!");
    return nullptr;
  }
  CatalogueText read;
  // The fast reader goes first; only Unsupported falls back to the tree reader, while text it
  // finds invalid fails at once.
  CatalogueRead result = ReadCatalogueFast(json, read, padded);
  if (result == CatalogueRead::Unsupported) result = ReadCatalogueTree(json, read) ? CatalogueRead::Ok : CatalogueRead::Invalid;
  if (result != CatalogueRead::Ok) {
    Logman::LogError("转换失败!");
    return nullptr;
  }
  auto infos = std::make_unique<VersionInfos>();
  infos->m_Version = std::move(read.version);
  infos->m_Platform = std::move(read.platform);
  infos->m_ABRecords = std::move(read.records);
  // Without a main record in the text, the blank one made by the constructor stays, so the pointer
  // is not null.
  if (read.main) infos->m_MainAssetBundle = std::move(read.main);
  if (init) infos->Init();
  return infos;
}

// ---- maps ----

ABRecordPtr VersionInfos::FindRecord(std::string_view path) const {
  const size_t slot = pathIndex_.find(path);
  return slot == RecordPathIndex::npos ? nullptr : slots_[slot].record;
}

VersionInfos::RecordList VersionInfos::PathMapRecords() const {
  RecordList out;
  out.reserve(pathIndex_.size());
  // Slots vacated by MapErase hold null and are skipped; the rest come out in slot order.
  for (const auto& s : slots_)
    if (s.record) out.push_back(s.record);
  return out;
}

// The returned pointer leads into kindMap_, so it must not be kept across an edit of the
// catalogue. Records without any kind are found under "".
const VersionInfos::RecordList* VersionInfos::KindRecords(const std::string& kind) const {
  EnsureKinds();
  auto it = kindMap_.find(kind);
  return it == kindMap_.end() ? nullptr : &it->second;
}

void VersionInfos::ClearMaps() {
  slots_.clear();
  freeSlots_.clear();
  pathIndex_.clear();
  kindMap_.clear();
  // An empty kind map is correct for empty slots, so nothing is left to build.
  kindsMade_ = true;
}

void VersionInfos::EnsureKinds() const {
  if (kindsMade_) return;
  kindsMade_ = true;
  // Until the path map first changes, its slots hold the records in the order they were indexed.
  for (const auto& s : slots_)
    if (s.record) KindInsert(s.record);
}

void VersionInfos::MapInsert(const ABRecordPtr& record) {
  // Must come before the slots change: a later build would find the new record in its slot and
  // list it, and KindInsert would then list it a second time.
  EnsureKinds();
  size_t slot;
  if (!freeSlots_.empty()) {
    // The slot freed last is reused first, so a record replaced by AddABRecord gets its
    // predecessor's slot and keeps its place in the written file. In the kind lists it moves to
    // the end.
    slot = freeSlots_.back();
    freeSlots_.pop_back();
    slots_[slot].record = record;
  } else {
    slot = slots_.size();
    slots_.push_back(Slot{record});
  }
  pathIndex_.insert(record->PathView(), slot);
  KindInsert(record);
}

void VersionInfos::KindInsert(const ABRecordPtr& record) const {
  if (record->AssetKinds().empty()) {
    kindMap_[""].push_back(record);
  } else {
    for (const auto& k : record->AssetKinds()) kindMap_[k].push_back(record);
  }
}

void VersionInfos::KindRemove(const ABRecordPtr& record) {
  auto removeFrom = [&](const std::string& kind) {
    auto it = kindMap_.find(kind);
    if (it == kindMap_.end()) return;
    auto& list = it->second;
    for (auto r = list.begin(); r != list.end(); ++r) {
      // Matches the record object, not its path, and removes one entry per call. A kind named
      // twice in a record was listed twice and is removed twice by the loop below.
      if (*r == record) {
        list.erase(r);
        break;
      }
    }
  };
  if (record->AssetKinds().empty()) {
    removeFrom("");
  } else {
    for (const auto& k : record->AssetKinds()) removeFrom(k);
  }
}

void VersionInfos::MapErase(std::string_view path) {
  const size_t slot = pathIndex_.find(path);
  if (slot == RecordPathIndex::npos) return;
  EnsureKinds();
  // The local pointer keeps the record alive to the end: the index key is a view of its path, and
  // the path argument may be one too, so neither may dangle while the index is searched.
  ABRecordPtr record = std::move(slots_[slot].record);
  pathIndex_.erase(record->PathView());
  freeSlots_.push_back(slot);
  KindRemove(record);
}

void VersionInfos::Init() {
  ClearMaps();
  m_Dirty = false;
  slots_.reserve(m_ABRecords.size());
  pathIndex_.reserve(m_ABRecords.size());
  // Keys are hashed a few records ahead, and their places in the index fetched meanwhile.
  constexpr size_t kAhead = 8;
  // A ring of eight hashes: at record 3 the hash in place 3 is read, then replaced by that of
  // record 11. Null records leave their place untouched, and the loop skips them before using a
  // hash.
  uint32_t hashes[kAhead];
  const size_t count = m_ABRecords.size();
  auto hashAhead = [&](size_t i) {
    if (i < count && m_ABRecords[i]) {
      hashes[i % kAhead] = RecordPathIndex::Hash(m_ABRecords[i]->PathView());
      pathIndex_.prefetch(hashes[i % kAhead]);
    }
  };
  for (size_t i = 0; i < kAhead; ++i) hashAhead(i);
  for (size_t i = 0; i < count; ++i) {
    const ABRecordPtr& r = m_ABRecords[i];
    const uint32_t hash = r ? hashes[i % kAhead] : 0;  // read before the next hash takes its place
    hashAhead(i + kAhead);
    if (!r) continue;
    // The first record of a path wins. The duplicate takes no slot but stays in m_ABRecords, so it
    // is still written until an edit makes ToJson rebuild the list.
    if (!pathIndex_.insert(r->PathView(), slots_.size(), hash)) {
      Logman::Error("存在相同路径的AB包！{0}", r->ABPath());
      continue;
    }
    slots_.push_back(Slot{r});
  }
  // The kind lists are left to EnsureKinds on first need, so a catalogue used only by path does
  // not pay for them.
  kindsMade_ = slots_.empty();
}

void VersionInfos::AddABRecord(ABRecordPtr record, bool force, bool mainAssetBundle) {
  if (!record) {
    Logman::LogError("ABRecord 为空!");
    return;
  }
  // The main record may be blank (a catalogue without one); every other path must stay in its folder.
  if (!ABRecord::IsSafePath(record->PathView()) && !(mainAssetBundle && record->PathView().empty())) {
    Logman::Error("Catalogue record refused, unsafe bundle path: {0}", record->ABPath());
    return;
  }
  // The main record stays outside the maps and does not set m_Dirty, as ToJson writes it straight
  // from its own member.
  if (mainAssetBundle) {
    m_MainAssetBundle = std::move(record);
    return;
  }
  if (pathIndex_.contains(record->PathView())) {
    if (!force) {
      Logman::Log("存在相同路径的AB包！");
      return;
    }
    // The old record has to leave first, because the index refuses a path it already holds.
    MapErase(record->PathView());
  }
  MapInsert(record);
  // From here until the next ToJson the maps are right and m_ABRecords is out of date; code that
  // walks that list still sees the old records.
  m_Dirty = true;
}

void VersionInfos::DeleteABRecord(const std::string& path) {
  if (!pathIndex_.contains(path)) return;
  MapErase(path);
  m_Dirty = true;
}

// ---- merge and comparisons ----

void VersionInfos::UpdateVersionInfos(const VersionInfos* server) {
  if (!server) {
    Logman::Log(kServerEmpty);
    return;
  }
  m_Version = server->m_Version;
  AddABRecord(server->m_MainAssetBundle, false, true);
  for (const auto& s : server->m_ABRecords) {
    if (!s) continue;
    ABRecordPtr local = FindRecord(s->PathView());
    // A size below 1 marks a bundle the server has withdrawn. Its record is still merged, flagged
    // Delete, rather than removed from the maps.
    bool withdrawn = s->BundleSize() < 1;
    if (local) {
      // The local flags are kept and one is added, so a bundle marked InPackage stays so after a
      // change. The flag is set on the server's own record object, which both catalogues then
      // share.
      s->SetInPackage(local->InPackage() | (withdrawn ? ABInPackageState::Delete : ABInPackageState::Change));
    } else {
      s->SetInPackage(withdrawn ? ABInPackageState::Delete : ABInPackageState::Add);
    }
    AddABRecord(s, true, false);
  }
}

// Shared body of Compare and HotCompare: returns the server records that differ from this
// catalogue. Null means there was no server catalogue, while an empty list means nothing differs.
std::optional<VersionInfos::RecordList> VersionInfos::CompareWith(const VersionInfos* server, const KindList* kinds,
                                                                  bool hot) const {
  if (!server) {
    Logman::Log(kServerEmpty);
    return std::nullopt;
  }
  // Only a hot comparison on 64-bit Android leaves out bundles whose path starts with "lua/" or
  // "lua.gamepak".
  bool skipLua32 = hot && engine::Application::platform() == engine::RuntimePlatform::Android &&
                   engine::Application::is64Bit();
  std::string persistentFolder = hot ? PersistentBundleFolder() : std::string();
  RecordList out;
  for (const auto& s : server->m_ABRecords) {
    if (!s) continue;
    if (skipLua32 && (StartsWith(s->PathView(), "lua/") || StartsWith(s->PathView(), "lua.gamepak"))) continue;
    if (kinds) {
      if (!SharesKind(s->AssetKinds(), *kinds)) continue;
    } else if (KindsAre(s->AssetKinds(), AssetKindDefind::Static)) {
      continue;
    }
    ABRecordPtr local = FindRecord(s->PathView());
    // Withdrawn records (size 0 or less) are reported even when the hashes agree, so the caller's
    // list may hold entries with nothing to download.
    if (!local || s->BundleSize() <= 0 || local->HashView() != s->HashView()) {
      out.push_back(s);
      continue;
    }
    // Only records without the InPackage flag are looked for in the persistent folder; for the
    // others equal hashes are enough.
    if (hot && !HasFlag(local->InPackage(), ABInPackageState::InPackage)) {
      // A downloaded copy that went missing is fetched again; an unsafe path has no file to look at.
      std::string file = BundleFile(persistentFolder, s->ABPath());
      if (!FileExists(file)) out.push_back(s);
    }
  }
  return out;
}

std::optional<VersionInfos::RecordList> VersionInfos::Compare(const VersionInfos* server, const KindList* kinds) const {
  return CompareWith(server, kinds, false);
}

std::optional<VersionInfos::RecordList> VersionInfos::HotCompare(const VersionInfos* server,
                                                                 const KindList* kinds) const {
  return CompareWith(server, kinds, true);
}

std::optional<VersionInfos::RecordList> VersionInfos::GetAddAssets(const VersionInfos* server) const {
  if (!server) {
    Logman::Log(kServerEmpty);
    return std::nullopt;
  }
  RecordList out;
  for (const auto& s : server->m_ABRecords)
    if (s && !FindRecord(s->PathView())) out.push_back(s);
  return out;
}

std::optional<VersionInfos::RecordList> VersionInfos::ObsoleteAssetCompare(const VersionInfos* p_versionInfos,
                                                                           const VersionInfos* s_versionInfos) {
  // Without the packaged catalogue nothing can be judged obsolete: deleting on a guess would lose content.
  if (!p_versionInfos || !s_versionInfos) {
    Logman::Log(kServerEmpty);
    return std::nullopt;
  }
  RecordList out;
  for (const auto& p : p_versionInfos->m_ABRecords) {
    if (!p) continue;
    ABRecordPtr s = s_versionInfos->FindRecord(p->PathView());
    // Reports a record of the first catalogue when the second lacks it, marks it InPackage or has
    // another hash for it. It is kept off the list only when the second has the same hash without
    // that flag.
    if (!s || HasFlag(s->InPackage(), ABInPackageState::InPackage) || s->HashView() != p->HashView()) out.push_back(p);
  }
  return out;
}

// ---- writing ----

std::string VersionInfos::ToJson() {
  // Rebuilds the list from the maps only after an edit; otherwise the records are written in the
  // order they were read, whether or not Init has run.
  if (m_Dirty) {
    m_ABRecords = PathMapRecords();
    m_Dirty = false;
  }
  nlohmann::ordered_json doc = nlohmann::ordered_json::object();
  doc["m_Version"] = m_Version;
  doc["m_Platform"] = m_Platform;
  doc["m_ABRecords"] = nlohmann::ordered_json::array();
  auto& records = doc["m_ABRecords"];
  for (const auto& r : m_ABRecords)
    if (r) records.push_back(RecordJson(*r));
  doc["m_MainAssetBundle"] = RecordJson(m_MainAssetBundle ? *m_MainAssetBundle : ABRecord());
  // Compact output with non-ASCII text as it is; invalid UTF-8 is replaced, where the default
  // handler would throw.
  return doc.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

bool VersionInfos::OutputVersionInfos(const std::string& path) {
  std::string text = ToJson();
  std::string error;
  if (!WriteFileReplacing(path, text, error)) {
    Logman::Error("输出版本信息文件{0}失败，{1}!", path, error);
    return false;
  }
  return true;
}

// ---- tool helpers ----

std::optional<VersionInfos::RecordList> VersionInfos::GetMissingAssetsByKind(const std::string& kind,
                                                                             const BundleResolver& resolve) const {
  const RecordList* list = KindRecords(kind);
  if (!list) {
    Logman::Error("No bundle of kind {0} in the catalogue", kind);
    return std::nullopt;
  }
  RecordList missing;
  // Without a resolver every record of the kind counts as missing.
  for (const auto& r : *list)
    if (!resolve || resolve(r->ABPath()).empty()) missing.push_back(r);
  // Null therefore stands both for an unknown kind, which is logged, and for nothing missing,
  // which is not.
  if (missing.empty()) return std::nullopt;
  return missing;
}

std::optional<VersionInfos::RecordList> VersionInfos::GetMissingAssetsByKinds(const KindList& kinds,
                                                                              const BundleResolver& resolve) const {
  if (kinds.empty()) {
    Logman::LogError("资源种类为空！");
    return std::nullopt;
  }
  RecordList missing;
  // Walks the slots instead of the kind lists, so a record that has two of the wanted kinds is
  // reported once.
  for (const auto& s : slots_) {
    if (!s.record || !SharesKind(s.record->AssetKinds(), kinds)) continue;
    if (!resolve || resolve(s.record->ABPath()).empty()) missing.push_back(s.record);
  }
  if (missing.empty()) return std::nullopt;
  return missing;
}

bool VersionInfos::VerifyBaseVersionAB(const std::string& versionPath, const std::string& bundlePath,
                                       bool verifyMD5) const {
  if (bundlePath.empty()) {
    Logman::LogError("AB包路径为空");
    return false;
  }
  std::error_code ec;
  if (!fs::is_directory(bundlePath, ec)) {
    Logman::Error("基础版本AB包目录 {0} 不存在，本次打包将会构建完整包！", bundlePath);
    return false;
  }
  // Tests one record against the folder and logs the first problem. A path that leaves the folder
  // becomes an empty file name and is reported as missing.
  auto check = [&](const ABRecord& r) {
    std::string file = BundleFile(bundlePath, r.ABPath());
    if (!FileExists(file)) {
      Logman::Error("Base version {0}: bundle file {1} is missing", versionPath, r.ABPath());
      return false;
    }
    if (verifyMD5) {
      std::string md5 = FileMD5(file);
      if (md5 != r.MD5()) {
        Logman::Error("Base version {0}: MD5 of {1} does not match", versionPath, r.ABPath());
        return false;
      }
    }
    return true;
  };
  // The main record is not in the slots, so it needs its own check; the first failure ends the
  // run, and later records are not examined.
  if (m_MainAssetBundle && !check(*m_MainAssetBundle)) return false;
  for (const auto& s : slots_)
    if (s.record && !check(*s.record)) return false;
  return true;
}

}  // namespace Vorkelgame
