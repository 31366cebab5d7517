#include "launcher/HotUpdateInstaller.h"

#include "foundation/DurableFile.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <unordered_map>

#include <fcntl.h>
#include <unistd.h>

#include <nlohmann/json.hpp>

#include "content/VersionInfos.h"
#include "foundation/Logman.h"
#include "net/EncryptUtil.h"

namespace fs = std::filesystem;

namespace Vorkelgame::Package::Runtime {
namespace {

std::string Join(const std::string& folder, std::string_view name) {
  if (folder.empty()) return std::string(name);
  if (folder.back() == '/') return folder + std::string(name);
  return folder + "/" + std::string(name);
}

std::string ParentOf(const std::string& path) { return fs::path(path).parent_path().string(); }

bool Exists(const std::string& path) {
  std::error_code ec;
  return fs::exists(fs::symlink_status(path, ec));
}

bool IsFile(const std::string& path) {
  std::error_code ec;
  return fs::is_regular_file(path, ec);
}


bool MakeParent(const std::string& path, std::string& error) {
  std::error_code ec;
  fs::create_directories(fs::path(path).parent_path(), ec);
  if (ec) error = ec.message();
  return !ec;
}

bool Rename(const std::string& from, const std::string& to, std::string& error) {
  if (std::rename(from.c_str(), to.c_str()) == 0) return true;
  error = std::strerror(errno);
  return false;
}

// Copies `from` to `to` through a temporary file beside `to`, flushed before the rename.
bool CopyDurable(const std::string& from, const std::string& to, std::string& error) {
  const std::string tmp = to + ".copy";
  std::error_code ec;
  fs::copy_file(from, tmp, fs::copy_options::overwrite_existing, ec);
  if (ec) {
    error = ec.message();
    fs::remove(tmp, ec);
    return false;
  }
  if (!FlushFile(tmp) || !Rename(tmp, to, error)) {
    if (error.empty()) error = std::strerror(errno);
    fs::remove(tmp, ec);
    return false;
  }
  return true;
}

// Puts the staged file at `to`: a hard link (the staged copy stays for a roll-back), or a copy where
// the file system has no links.
bool Place(const std::string& staged, const std::string& to, std::string& error) {
  if (::link(staged.c_str(), to.c_str()) == 0) return true;
  const int e = errno;
  if (e == EXDEV || e == EPERM || e == EMLINK || e == ENOTSUP || e == EOPNOTSUPP || e == ENOSYS)
    return CopyDurable(staged, to, error);
  error = std::strerror(e);
  return false;
}

}  // namespace

HotUpdateInstaller::FaultHook& HotUpdateInstaller::Fault() {
  static FaultHook hook;
  return hook;
}

HotUpdateInstaller::HotUpdateInstaller(std::string bundleFolder, std::string tempFolder, std::string cataloguePath)
    : bundles_(std::move(bundleFolder)), temp_(std::move(tempFolder)), catalogue_(std::move(cataloguePath)) {
  work_ = Join(temp_, "install");
  journal_ = Join(work_, "journal.json");
  stagedCatalogue_ = Join(work_, "VersionInfos.vis");
  backups_ = Join(work_, "backup");
}

bool HotUpdateInstaller::IsSafeBundlePath(std::string_view path) {
  if (path.empty() || path.front() == '/') return false;
  if (path.find('\\') != std::string_view::npos || path.find('\0') != std::string_view::npos) return false;
  if (path.size() >= 2 && path[1] == ':') return false;
  size_t start = 0;
  for (;;) {
    const size_t end = path.find('/', start);
    const std::string_view segment = path.substr(start, end == std::string_view::npos ? end : end - start);
    if (segment.empty() || segment == "." || segment == "..") return false;
    if (end == std::string_view::npos) return true;
    start = end + 1;
  }
}

std::string HotUpdateInstaller::BundleFile(const std::string& folder, std::string_view path) {
  if (folder.empty() || !IsSafeBundlePath(path)) return {};
  const fs::path base = fs::path(folder).lexically_normal();
  const fs::path full = (base / fs::path(std::string(path))).lexically_normal();
  // Belt and braces: the joined path must still lie below the folder.
  auto b = base.begin(), f = full.begin();
  for (; b != base.end(); ++b, ++f) {
    if (b->empty() && std::next(b) == base.end()) break;  // trailing separator of the folder
    if (f == full.end() || *b != *f) return {};
  }
  if (f == full.end()) return {};
  return Join(folder, path);
}

bool HotUpdateInstaller::IsMD5Name(std::string_view name) {
  if (name.size() != 32) return false;
  for (char c : name)
    if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
  return true;
}

std::string HotUpdateInstaller::StagedFile(const std::string& md5) const {
  return IsMD5Name(md5) ? Join(temp_, md5) : std::string();
}

bool HotUpdateInstaller::VerifyStaged(const std::string& file, const std::string& md5, int64_t size) {
  std::error_code ec;
  if (!fs::is_regular_file(file, ec)) return false;
  const auto bytes = fs::file_size(file, ec);
  if (ec || (size >= 0 && bytes != static_cast<uintmax_t>(size))) return false;
  return EncryptUtil::CalculateMD5(file).value_or(std::string()) == md5;
}

bool HotUpdateInstaller::Stop(std::string_view point) const {
  const FaultHook& hook = Fault();
  if (hook && hook(point)) {
    Logman::LogError("Update install stopped at \"" + std::string(point) + "\" (simulated kill)");
    return true;
  }
  return false;
}

bool HotUpdateInstaller::HasPendingTransaction() const { return Exists(work_); }

void HotUpdateInstaller::ClearWork() {
  std::error_code ec;
  fs::remove_all(work_, ec);
  if (ec) Logman::LogError("Cannot clear " + work_ + ": " + ec.message());
}

bool HotUpdateInstaller::WriteJournal(const std::vector<Entry>& entries, bool catalogue, bool committed,
                                      std::string& error) {
  nlohmann::ordered_json j = nlohmann::ordered_json::object();
  j["format"] = 1;
  j["catalogue"] = catalogue;
  j["committed"] = committed;
  j["ops"] = nlohmann::ordered_json::array();
  for (const Entry& e : entries) j["ops"].push_back({{"path", e.path}, {"md5", e.md5}, {"existed", e.existed}});
  return WriteFileReplacing(journal_, j.dump(), error);
}

HotUpdateInstaller::Result HotUpdateInstaller::Install(const std::vector<Op>& ops, VersionInfos* catalogue,
                                                       std::vector<std::string>* problems) {
  Recover();

  // One entry per path, the last op winning, in the order of the winning ops.
  std::error_code ec;
  std::unordered_map<std::string, size_t> last;
  for (size_t i = 0; i < ops.size(); ++i) last[ops[i].path] = i;
  std::vector<Entry> entries;
  bool refused = false, missing = false;
  std::unordered_map<std::string, bool> verified;  // per staged digest
  for (size_t i = 0; i < ops.size(); ++i) {
    const Op& op = ops[i];
    if (last[op.path] != i) continue;
    const std::string dest = BundleFile(bundles_, op.path);
    if (dest.empty() || (!op.md5.empty() && !IsMD5Name(op.md5))) {
      Logman::LogError("Update install refused, unsafe bundle path or digest: " + op.path + " " + op.md5);
      if (problems) problems->push_back(op.path);
      refused = true;
      continue;
    }
    if (!op.md5.empty()) {
      auto [it, first] = verified.emplace(op.md5, false);
      if (first) {
        const std::string staged = StagedFile(op.md5);
        it->second = VerifyStaged(staged, op.md5, op.size);
        if (!it->second && Exists(staged)) {
          // Torn or tampered: it must be downloaded again.
          Logman::LogError("Staged file fails its size or digest check, removed: " + staged);
          fs::remove(staged, ec);
        }
      }
      if (!it->second) {
        if (problems) problems->push_back(op.path);
        missing = true;
        continue;
      }
    }
    entries.push_back(Entry{op.path, op.md5, Exists(dest)});
  }
  if (refused) return Result::Refused;
  if (missing) return Result::MissingStaged;

  fs::remove_all(work_, ec);
  fs::create_directories(work_, ec);
  if (ec) {
    Logman::LogError("Cannot create " + work_ + ": " + ec.message());
    return Result::Failed;
  }
  std::string error;
  if (catalogue && !catalogue->OutputVersionInfos(stagedCatalogue_)) {
    ClearWork();
    return Result::Failed;
  }
  // A staged file was flushed by the thread that wrote it before it took its digest name; one
  // flush of the staging folder makes the names of the whole batch durable before the journal
  // refers to them.
  FlushFolder(temp_);
  if (!WriteJournal(entries, catalogue != nullptr, false, error)) {
    Logman::LogError("Cannot write the update journal " + journal_ + ": " + error);
    ClearWork();
    return Result::Failed;
  }
  if (Stop("journal")) return Result::Interrupted;

  bool interrupted = false;
  if (!Apply(entries, interrupted)) {
    if (interrupted) return Result::Interrupted;
    RollBack(entries);
    ClearWork();
    return Result::Failed;
  }
  if (Stop("catalogue")) return Result::Interrupted;

  // The commit: the new catalogue goes live in one rename (or the journal says so).
  if (catalogue) {
    if (!Rename(stagedCatalogue_, catalogue_, error)) {
      Logman::LogError("Cannot put the catalogue " + catalogue_ + " in force: " + error);
      RollBack(entries);
      ClearWork();
      return Result::Failed;
    }
    FlushFolder(ParentOf(catalogue_));
  } else if (!WriteJournal(entries, false, true, error)) {
    Logman::LogError("Cannot write the update journal " + journal_ + ": " + error);
    RollBack(entries);
    ClearWork();
    return Result::Failed;
  }
  if (Stop("commit")) return Result::Interrupted;
  ClearWork();
  return Result::Installed;
}

bool HotUpdateInstaller::Apply(const std::vector<Entry>& entries, bool& interrupted) {
  std::set<std::string> folders;
  std::string error;
  for (const Entry& e : entries) {
    const std::string dest = BundleFile(bundles_, e.path);
    if (e.existed) {
      const std::string backup = BundleFile(backups_, e.path);
      if (!MakeParent(backup, error) || !Rename(dest, backup, error)) {
        Logman::LogError("Cannot move " + dest + " aside: " + error);
        return false;
      }
      folders.insert(ParentOf(backup));
      folders.insert(ParentOf(dest));
      if (Stop("backup")) {
        interrupted = true;
        return false;
      }
    }
    if (!e.md5.empty()) {
      if (!MakeParent(dest, error) || !Place(StagedFile(e.md5), dest, error)) {
        Logman::LogError("Cannot install " + dest + ": " + error);
        return false;
      }
      folders.insert(ParentOf(dest));
      if (Stop("move")) {
        interrupted = true;
        return false;
      }
    }
  }
  for (const std::string& f : folders) FlushFolder(f);
  return true;
}

void HotUpdateInstaller::RollBack(const std::vector<Entry>& entries) {
  std::string error;
  for (auto it = entries.rbegin(); it != entries.rend(); ++it) {
    const std::string dest = BundleFile(bundles_, it->path);
    const std::string backup = BundleFile(backups_, it->path);
    if (dest.empty() || backup.empty()) continue;
    std::error_code ec;
    if (Exists(backup)) {
      if (Exists(dest)) fs::remove(dest, ec);
      if (!MakeParent(dest, error) || !Rename(backup, dest, error))
        Logman::LogError("Cannot restore " + dest + ": " + error);
    } else if (!it->existed && Exists(dest)) {
      fs::remove(dest, ec);
      if (ec) Logman::LogError("Cannot remove " + dest + ": " + ec.message());
    }
  }
}

void HotUpdateInstaller::Recover() {
  if (!Exists(work_)) return;
  if (!IsFile(journal_)) {
    // Stopped before the journal was written: nothing live was touched yet.
    ClearWork();
    return;
  }
  std::ifstream in(journal_, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  const nlohmann::json j = nlohmann::json::parse(ss.str(), nullptr, false);
  if (!j.is_object() || !j.contains("ops") || !j["ops"].is_array()) {
    Logman::LogError("Unreadable update journal " + journal_ + "; removing it");
    ClearWork();
    return;
  }
  std::vector<Entry> entries;
  for (const auto& o : j["ops"]) {
    if (!o.is_object()) continue;
    Entry e;
    e.path = o.value("path", std::string());
    e.md5 = o.value("md5", std::string());
    e.existed = o.value("existed", false);
    if (!IsSafeBundlePath(e.path)) continue;
    entries.push_back(std::move(e));
  }
  const bool committed = j.value("committed", false) || (j.value("catalogue", false) && !IsFile(stagedCatalogue_));
  if (committed) {
    Logman::Log("Finishing an interrupted update install");
    std::error_code ec;
    for (const Entry& e : entries)
      if (!e.md5.empty()) fs::remove(StagedFile(e.md5), ec);  // installed; not needed for a resume
  } else {
    Logman::Log("Undoing an interrupted update install");
    RollBack(entries);
  }
  ClearWork();
}

}  // namespace Vorkelgame::Package::Runtime
