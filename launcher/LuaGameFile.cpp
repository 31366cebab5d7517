/*
 * Builds script tables from the content catalogues and moves downloaded files on a background
 * thread. Catalogue calls load a VersionInfos, pick its records of one kind and write one table
 * per record into the table the caller passed, whose Lua state also supplies the new tables. The
 * content version and server list come from callbacks held in one static, and until these are
 * installed the version comparison answers false. A batch move shares one MoveingClass between a
 * thread that works through the files and a routine that polls its counters and calls back.
 */
#include "launcher/LuaGameFile.h"

#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <map>
#include <memory>
#include <stdexcept>
#include <thread>

#include "content/VersionInfos.h"
#include "engine/core/BackgroundThreads.h"
#include "engine/core/Routine.h"
#include "engine/storage/Application.h"
#include "foundation/CommTools.h"
#include "foundation/CoroutineUtil.h"
#include "foundation/DurableFile.h"
#include "foundation/Logman.h"
#include "foundation/PathHelper.h"
#include "lua/LuaState.h"

namespace fs = std::filesystem;

namespace Vorkelgame {
namespace {

// Function-level static, built on first use, so it exists whenever another unit installs or reads
// the source. It has no lock, which is why it belongs to the main thread.
LuaGameFile::HotUpdateSource& Source() {
  static LuaGameFile::HotUpdateSource source;
  return source;
}

// An uninstalled source gives "", which NewVersionGTLocalVersion takes as no update.
std::string NewVersion() { return Source().newVersion ? Source().newVersion() : std::string(); }

// A table can only be nested in tables of its own Lua state, so the state is taken from one the
// caller already holds. Without a state the result is an empty handle.
lua::LuaTable NewTable(const lua::LuaTable& near) {
  lua::LuaState* state = lua::LuaState::From(near.state());
  return state ? state->NewTable() : lua::LuaTable();
}

// fromHotfix only selects the version folder in realUrl: a record "ui/a.ab" from the hot update at
// version 1.3.0 gets "android/1.3.0/AssetBundles/ui/a.ab", while a local one gets the app's base
// version there.
lua::LuaTable RecordTable(const lua::LuaTable& near, const ABRecord& r, bool fromHotfix) {
  lua::LuaTable t = NewTable(near);
  t.Set("hash", r.Hash());
  t.Set("md5", r.MD5());
  t.Set("inPackage", static_cast<int32_t>(r.InPackage()));
  t.Set("abPath", r.ABPath());
  t.Set("bundleSize", r.BundleSize());
  const std::string version = fromHotfix ? NewVersion() : CommTools::AppBaseVersion();
  t.Set("realUrl", "android/" + version + "/AssetBundles/" + r.ABPath());
  // Kinds are stored as keys with the value true, so a script tests for one by lookup instead of
  // searching a list.
  lua::LuaTable kinds = NewTable(near);
  for (const std::string& k : r.AssetKinds()) kinds.Set(k, true);
  t.Set("kinds", kinds);
  return t;
}

// The catalogue's records of a kind (all for ""), or null when it does not know the kind.
const VersionInfos::RecordList* RecordsOf(const VersionInfos& v, const std::string& kind) {
  return kind.empty() ? &v.ABRecords() : v.KindRecords(kind);
}

// Used for the log line about an unknown kind. Lists each kind once, in order of first appearance,
// and only if KindRecords finds it too.
std::string KnownKinds(const VersionInfos& v) {
  std::vector<std::string> kinds;
  for (const ABRecordPtr& r : v.ABRecords()) {
    if (!r) continue;
    for (const std::string& k : r->AssetKinds())
      if (std::find(kinds.begin(), kinds.end(), k) == kinds.end() && v.KindRecords(k)) kinds.push_back(k);
  }
  std::string line;
  for (const std::string& k : kinds) line += k + " ";
  return line;
}

// With an unknown kind the version, platform and an empty list are still set, so a script can walk
// out.list without checking it for nil.
void CatalogueView(const VersionInfos& v, const std::string& kind, const lua::LuaTable& out, bool fromHotfix) {
  out.Set("version", v.Version());
  out.Set("platform", v.Platform());
  lua::LuaTable list = NewTable(out);
  out.Set("list", list);
  const VersionInfos::RecordList* records = RecordsOf(v, kind);
  if (!records) {
    Logman::Log("[Dyndownload] " + kind + " not in KindMap");
    return;
  }
  // n rises only for records that exist, so null ones leave no gap. The keys are text, "1", "2"
  // and so on, so Lua's length operator does not count them.
  int n = 0;
  for (const ABRecordPtr& r : *records)
    if (r) list.Set(std::to_string(++n), RecordTable(out, *r, fromHotfix));
}

// The persistent data copy wins over the one shipped in the streaming assets. The result is null
// when neither loads.
VersionInfos::Ptr LocalCatalogue() {
  VersionInfos::Ptr v = VersionInfos::GetVersionInfosFromPersistentData(true);
  if (!v) v = VersionInfos::GetVersionInfosFromStreamingAssets(true);
  return v;
}

// A version part as int.Parse reads it: optional blanks and sign around decimal digits.
int ParsePart(const std::string& text) {
  // For " 12 " b is 1 and e is 2, so the view covers "12". A blank text has to throw before e - b
  // + 1 is used.
  size_t b = text.find_first_not_of(" \t"), e = text.find_last_not_of(" \t");
  if (b == std::string::npos) throw std::invalid_argument("Input string was not in a correct format.");
  std::string_view s(text.data() + b, e - b + 1);
  // from_chars takes a minus sign but no plus sign, so the plus is dropped here.
  if (!s.empty() && s[0] == '+') s.remove_prefix(1);
  int value = 0;
  auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
  if (ec == std::errc::result_out_of_range) throw std::overflow_error("Value was either too large or too small for an Int32.");
  // Parsing has to end exactly at the end of the text: "12a" stops at the "a" and is refused, not
  // read as 12.
  if (ec != std::errc() || p != s.data() + s.size() || s.empty()) {
    throw std::invalid_argument("Input string was not in a correct format.");
  }
  return value;
}

// Keeps empty parts: "1..2" gives "1", "" and "2", and an empty text gives one empty part.
// ParsePart refuses those, so a malformed version fails instead of losing a part.
std::vector<std::string> Split(const std::string& text, char sep) {
  std::vector<std::string> parts;
  size_t start = 0;
  for (;;) {
    size_t end = text.find(sep, start);
    parts.push_back(text.substr(start, end == std::string::npos ? std::string::npos : end - start));
    if (end == std::string::npos) return parts;
    start = end + 1;
  }
}

// ---- batch moves ----------------------------------------------------------------------------

// True when `path` lies inside `root` once both are made absolute and normal.
bool Inside(const fs::path& path, const fs::path& root) {
  std::error_code ec;
  // Resolves ".." and symbolic links in the part of the path that exists, so neither can make an
  // outside path look like an inside one. The path itself need not exist yet, as for a
  // destination.
  const fs::path p = fs::weakly_canonical(fs::absolute(path), ec);
  if (ec) return false;
  const fs::path r = fs::weakly_canonical(fs::absolute(root), ec);
  if (ec || r.empty()) return false;
  // Compares whole path elements, not characters, so "/data/files2/x" does not count as inside
  // "/data/files".
  auto pi = p.begin();
  for (auto ri = r.begin(); ri != r.end(); ++ri, ++pi) {
    if (ri->empty()) continue;  // a trailing separator
    if (pi == p.end() || *pi != *ri) return false;
  }
  // Something must be left after the root's elements: the root folder itself is not inside.
  return pi != p.end();
}

void CheckPath(const std::string& path) {
  const std::string& data = engine::Application::persistentDataPath();
  const std::string& cache = engine::Application::temporaryCachePath();
  // An empty folder path is skipped, because fs::absolute would turn it into the working directory
  // and accept what lies there.
  if ((!data.empty() && Inside(path, data)) || (!cache.empty() && Inside(path, cache))) return;
  throw std::runtime_error("path outside the data folders: " + path);
}

[[noreturn]] void Fail(const std::string& what, const std::string& path, int err) {
  throw std::runtime_error(what + " " + path + ": " + std::strerror(err));
}

// Copies src into a new file beside dst, flushed to the device, then renames it over dst.
void CopyOver(const std::string& src, const std::string& dst) {
  // The temporary file sits in dst's own folder, hence normally on the same file system, which the
  // final rename needs. Process and thread in the name keep parallel movers apart.
  const std::string temp = dst + ".move" + std::to_string(::getpid()) + "-" +
                           std::to_string(std::hash<std::thread::id>()(std::this_thread::get_id()));
  FILE* in = std::fopen(src.c_str(), "rb");
  if (!in) Fail("cannot open", src, errno);
  FILE* out = std::fopen(temp.c_str(), "wb");
  if (!out) {
    // errno is saved first because fclose may change it.
    const int err = errno;
    std::fclose(in);
    Fail("cannot create", temp, err);
  }
  char buffer[64 * 1024];
  bool ok = true;
  size_t n;
  while (ok && (n = std::fread(buffer, 1, sizeof buffer, in)) > 0) ok = std::fwrite(buffer, 1, n, out) == n;
  ok = ok && !std::ferror(in);
  ok = std::fflush(out) == 0 && ok;
  // The data must reach the device before the rename, or a power loss could leave the final name
  // on incomplete content.
  ok = FlushDescriptor(::fileno(out)) && ok;
  const int err = errno;
  std::fclose(in);
  ok = std::fclose(out) == 0 && ok;
  if (!ok) {
    std::remove(temp.c_str());
    Fail("cannot copy to", temp, err);
  }
  if (std::rename(temp.c_str(), dst.c_str()) != 0) {
    const int e = errno;
    std::remove(temp.c_str());
    Fail("cannot replace", dst, e);
  }
  // The source is deleted last, so any earlier failure leaves it intact. If only this delete
  // fails, the call still throws although dst already holds the new content.
  if (std::remove(src.c_str()) != 0) Fail("cannot delete", src, errno);
}

// A routine stopped before the moves end leaves the thread to finish them (each move is whole);
// shutdown waits for it (engine::BackgroundThreads).
engine::Routine PollMove(std::shared_ptr<MoveingClass> moving, LuaGameFile::MoveCallback callback) {
  for (;;) {
    const int state = moving->isSuccess.load();
    if (state != 0) {
      if (callback) callback(true, state > 0 ? 1 : 0);
      // Releases whatever the callback captured now, without waiting for the routine's frame to be
      // destroyed.
      callback = nullptr;
      co_return;
    }
    if (callback) callback(false, moving->moveCount.load());
    co_await engine::Seconds{0.1f};
  }
}

}  // namespace

void LuaGameFile::SetHotUpdateSource(HotUpdateSource source) { Source() = std::move(source); }

void LuaGameFile::GetDownloadCDNList(const lua::LuaTable& out) {
  std::optional<std::vector<std::string>> list;
  if (Source().cdnList) list = Source().cdnList();
  // A missing list is logged and leaves out untouched. An empty list also adds nothing, but
  // without a log line.
  if (!list) {
    Logman::Log("[Dyndownload] m_CDNList == null");
    return;
  }
  for (size_t i = 0; i < list->size(); ++i) {
    std::string address = (*list)[i];
    // "host/a" becomes "host/a/", so callers can append a relative path directly. An empty entry
    // becomes "/".
    if (address.empty() || address.back() != '/') address += "/";
    out.Set(static_cast<int>(i + 1), address);
    Logman::Log("[Dyndownload] m_CDNList[" + std::to_string(i) + "] = " + address);
  }
}

void LuaGameFile::GetLocalVersionInfo(const std::string& kindName, const lua::LuaTable& out) {
  VersionInfos::Ptr v = LocalCatalogue();
  if (!v) return;  // both readers have logged why
  CatalogueView(*v, kindName, out, false);
}

// On false, out has not been touched.
bool LuaGameFile::GetHotfixVersionInfo(const std::string& kindName, const lua::LuaTable& out) {
  VersionInfos::Ptr v = VersionInfos::GetHotfixVersionInfosFromPersistentData(true);
  if (!v) return false;
  CatalogueView(*v, kindName, out, true);
  return true;
}

// Merges two catalogues by bundle path: local records not in the package go in first, then those
// of a newer hot update overwrite the same paths. With local a and b, and hot update a and c, the
// result is a (hot update), b (local), c (hot update), numbered "1" to "3" in the map's path
// order.
void LuaGameFile::GetUpdateAbRecordList(const std::string& kindName, const lua::LuaTable& out) {
  const auto started = std::chrono::steady_clock::now();
  VersionInfos::Ptr hotfix = VersionInfos::GetHotfixVersionInfosFromPersistentData(true);
  VersionInfos::Ptr local = LocalCatalogue();
  std::map<std::string, std::pair<ABRecordPtr, bool>> byPath;  // path -> record, from the hot update
  if (local) {
    if (const VersionInfos::RecordList* records = RecordsOf(*local, kindName)) {
      for (const ABRecordPtr& r : *records)
        if (r && !HasFlag(r->InPackage(), ABInPackageState::InPackage)) byPath[r->ABPath()] = {r, false};
    } else {
      Logman::Log("[Dyndownload] " + kindName + " not in KindMap");
      if (Logman::LogEnable) Logman::Log(KnownKinds(*local));
    }
  }
  // The hot update catalogue counts only while its version is above the base version, so one left
  // over from an earlier update cannot replace local records.
  if (hotfix && NewVersionGTLocalVersion()) {
    if (const VersionInfos::RecordList* records = RecordsOf(*hotfix, kindName)) {
      for (const ABRecordPtr& r : *records)
        if (r && r->BundleSize() >= 0) byPath[r->ABPath()] = {r, true};
    } else {
      Logman::Log("[DynGetABList] Not Kind HotFix " + kindName);
    }
  }
  int n = 0;
  for (const auto& [path, entry] : byPath) out.Set(std::to_string(++n), RecordTable(out, *entry.first, entry.second));
  if (Logman::LogEnable) {
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - started);
    Logman::Log("[DynSpeed] GetUpdateAbRecordList " + std::to_string(ms.count()) + "ms");
  }
}

std::string LuaGameFile::PAssetBundlePath() { return PathHelper::P_AssetBundlePath(); }

// Compares part by part as numbers, and the first difference decides: 1.10.0 beats 1.9.5 because
// 10 > 9, where a text comparison would say the opposite. Equal versions, unreadable parts and
// different part counts (1.2 against 1.2.0) all give false.
bool LuaGameFile::NewVersionGTLocalVersion() {
  const std::string newVersion = NewVersion();
  if (newVersion.empty()) return false;
  const std::string baseVersion = CommTools::AppBaseVersion();
  std::vector<int> newParts, baseParts;
  try {
    for (const std::string& p : Split(newVersion, '.')) newParts.push_back(ParsePart(p));
    for (const std::string& p : Split(baseVersion, '.')) baseParts.push_back(ParsePart(p));
  } catch (const std::exception& e) {
    Logman::LogError(newVersion);
    Logman::LogError(CommTools::Version());
    Logman::LogError(e.what());
    return false;
  }
  if (newParts.size() != baseParts.size()) {
    Logman::LogError(newVersion);
    Logman::LogError(CommTools::Version());
    return false;
  }
  for (size_t i = 0; i < newParts.size(); ++i) {
    Logman::LogError(std::to_string(newParts[i]));
    Logman::LogError(std::to_string(baseParts[i]));
    if (newParts[i] != baseParts[i]) return newParts[i] > baseParts[i];
  }
  return false;
}

void LuaGameFile::MoveFile(const MoveFileInfo& file) {
  // Both paths are checked before anything on disk changes.
  CheckPath(file.srcPath);
  CheckPath(file.dstPath);
  std::error_code ec;
  // Tested before the folders are made, so a missing source leaves no empty folders behind.
  if (!fs::is_regular_file(file.srcPath, ec)) throw std::runtime_error("no file to move: " + file.srcPath);
  const fs::path folder = fs::path(file.dstPath).parent_path();
  if (!folder.empty()) {
    fs::create_directories(folder, ec);
    if (ec) throw std::runtime_error("cannot create " + folder.string() + ": " + ec.message());
  }
  // rename replaces an existing destination in one step.
  if (std::rename(file.srcPath.c_str(), file.dstPath.c_str()) == 0) return;
  const int err = errno;
  // EXDEV means the two paths are on different file systems, where rename cannot work. Only that
  // case is worth a copy; other errors are reported as they are.
  if (err != EXDEV) Fail("cannot move " + file.srcPath + " to", file.dstPath, err);
  CopyOver(file.srcPath, file.dstPath);
}

void LuaGameFile::FileBatchMove(std::vector<MoveFileInfo> files, MoveCallback callback) {
  // An empty batch reports success at once, inside this call, without a thread or a routine.
  if (files.empty()) {
    if (callback) callback(true, 1);
    return;
  }
  // Owned jointly by the routine and the thread, so it lasts until the later of the two is done.
  // The file list is not changed once the thread runs, so it needs no lock.
  auto moving = std::make_shared<MoveingClass>();
  moving->moveFiles = std::move(files);
  // The poll routine starts first: its first step runs at once, before the mover exists, so it
  // always sees the batch still moving.
  CoroutineUtil::Run(PollMove(moving, std::move(callback)));
  try {
    engine::BackgroundThreads::Start([moving] {
      ::setpriority(PRIO_PROCESS, static_cast<id_t>(::syscall(SYS_gettid)), 19);
      try {
        for (const MoveFileInfo& f : moving->moveFiles) {
          MoveFile(f);
          moving->moveCount.fetch_add(1);
        }
        // Raised only after the last file, so a poll that sees 1 knows every move is complete.
        moving->isSuccess.fetch_add(1);
      } catch (const std::exception&) {
        // The exception must end here, since one leaving a thread terminates the process. Files
        // moved before the failure stay moved.
        moving->isSuccess.fetch_sub(1);
      }
    });
  } catch (const std::system_error& e) {
    Logman::LogError(std::string("FileBatchMove cannot start its thread: ") + e.what());
    // The routine is already polling, so marking the batch failed makes its next poll deliver
    // (true, 0) and end.
    moving->isSuccess.fetch_sub(1);
  }
}

}  // namespace Vorkelgame
