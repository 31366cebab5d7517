/*
 * Works out the storage folders once and maps asset and bundle names to files below them. The
 * folders and the catalogue source share one mutex-guarded state, which is created on first use
 * and emptied by a callback in the singleton registry. Resolving a bundle checks its name, then
 * looks for a downloaded file, then asks the catalogue whether the bundle is packaged. The
 * remaining functions are plain text conversions of paths.
 */
#include "foundation/PathHelper.h"

#include <filesystem>
#include <mutex>
#include <optional>

#include "content/ABRecord.h"
#include "content/VersionInfos.h"
#include "engine/core/Debug.h"
#include "engine/storage/Application.h"
#include "foundation/AppConst.h"
#include "foundation/CommTools.h"
#include "foundation/SingletonRegistry.h"

namespace Vorkelgame {
namespace {

struct Roots {
  std::string dataPath, streamingPath, sBundles, pBundles, luaDir;
};

struct State {
  std::mutex mutex;
  // Empty until the first path is asked for, and again after a reset.
  std::optional<Roots> roots;
  PathHelper::CatalogueSource catalogue;
  bool registered = false;
};

State& S() {
  // A function-local static is built on the first call, so code running during static
  // initialisation can use it too.
  static State s;
  return s;
}

// Under the state lock: registers the reset with the singleton registry once per first use.
void RegisterReset(State& s) {
  if (s.registered) return;
  s.registered = true;
  // The callback locks the mutex itself, and callers of RegisterReset already hold it, so the
  // registry must not run it from inside Add. Clearing `registered` makes the next use register
  // again.
  SingletonRegistry::Add([] {
    std::lock_guard lock(S().mutex);
    S().roots.reset();
    S().catalogue = nullptr;
    S().registered = false;
  });
}

const Roots& GetRoots() {
  State& s = S();
  std::lock_guard lock(s.mutex);
  if (!s.roots) {
    RegisterReset(s);
    Roots r;
    r.dataPath = engine::Application::persistentDataPath();
    if (r.dataPath.empty()) r.dataPath = "/data/data/" + engine::Application::identifier() + "/files";
    r.streamingPath = engine::Application::streamingAssetsPath();
    r.sBundles = r.streamingPath + "/AssetBundles";
    r.pBundles = r.dataPath + "/AssetBundles";
    r.luaDir = engine::Application::dataPath() + "/../LuaProj/LuaScripts";
    s.roots = std::move(r);
  }
  return *s.roots;
}

std::string Lower(std::string_view s) {
  std::string out(s);
  for (char& c : out)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return out;
}

std::string ReplaceAll(std::string text, std::string_view from, std::string_view to) {
  // An empty pattern matches at every position, so the loop below would never end.
  if (from.empty()) return text;
  size_t pos = 0;
  while ((pos = text.find(from, pos)) != std::string::npos) {
    text.replace(pos, from.size(), to);
    // Continues after the inserted text, so a replacement that contains the pattern is not
    // replaced again.
    pos += to.size();
  }
  return text;
}

std::string Format1(std::string_view format, std::string_view value) {
  return ReplaceAll(std::string(format), "{0}", value);
}

}  // namespace

std::string PathHelper::DataPath() { return GetRoots().dataPath; }
std::string PathHelper::StreamingPath() { return GetRoots().streamingPath; }
std::string PathHelper::S_AssetBundlePath() { return GetRoots().sBundles; }
std::string PathHelper::P_AssetBundlePath() { return GetRoots().pBundles; }
std::string PathHelper::LuaDirPath() { return GetRoots().luaDir; }

std::string PathHelper::GetBundleNameByAssetPath(std::string_view assetPath, bool byFolder) {
  if (assetPath.empty()) return {};
  std::string path = Lower(assetPath);
  const size_t slash = path.rfind('/');
  if (byFolder) {
    // "UI/Icons/A.png" gives "ui/icons" plus the extension; a path whose only slash is the leading
    // one has no folder name to use.
    if (slash == std::string::npos || slash == 0) return {};
    return path.substr(0, slash) + AppConst::AssetBundleExtName;
  }
  const size_t segment = slash == std::string::npos ? 0 : slash + 1;
  const size_t dot = path.rfind('.');
  // A dot counts only in the last segment: "UI/Main.prefab" becomes "ui/main", while "v1.2/main"
  // keeps its folder whole.
  if (dot != std::string::npos && dot >= segment) path.resize(dot);
  return path + AppConst::AssetBundleExtName;
}

std::string PathHelper::GetBundlePathByBundleName(std::string_view assetBundleName, bool errorLog) {
  if (assetBundleName.empty()) return {};
  // Checked before the name is joined to a folder; a refusal is logged even when `errorLog` is
  // false.
  if (!ABRecord::IsSafePath(assetBundleName)) {
    engine::Debug::LogError("Refused bundle name outside the bundle folders: " + std::string(assetBundleName));
    return {};
  }
  const std::string name(assetBundleName);
  // On a cover install the downloaded copies are passed over and only the packaged bundle can be
  // returned.
  if (!CommTools::IsCoverInstall()) {
    const std::string downloaded = P_AssetBundlePath() + "/" + name;
    // With an error code, a missing or unreadable folder gives false where the other overload
    // would throw.
    std::error_code ec;
    if (std::filesystem::is_regular_file(downloaded, ec)) return downloaded;
  }
  // This rests on the catalogue alone; the packaged file itself is not looked up on disk.
  if (IsInPackage(name, errorLog)) return S_AssetBundlePath() + "/" + name;
  return {};
}

bool PathHelper::IsInPackage(std::string_view assetBundleName, bool errorLog) {
  const VersionInfos* current = CurrentVersionInfos();
  if (!current) {
    if (errorLog) engine::Debug::LogError("版本信息为空！");
    return false;
  }
  const std::string name(assetBundleName);
  // The main bundle is matched by its path before the records are searched, so it needs no
  // packaged flag.
  if (const auto& main = current->MainAssetBundle(); main && main->ABPath() == name) return true;
  const ABRecordPtr record = current->FindRecord(name);
  if (record) {
    const bool packaged = HasFlag(record->InPackage(), ABInPackageState::InPackage);
    if (!errorLog || packaged) return packaged;
    engine::Debug::LogError(Format1("包名为 {0} 的资源未包含在首包内！", name));
    return false;
  }
  if (errorLog) engine::Debug::LogError(Format1("未找到包名为 {0} 的记录！", name));
  return false;
}

std::string PathHelper::Combine(std::string_view a, std::string_view b) {
  // With one side empty, the other is returned untouched, its backslashes included.
  if (a.empty()) return std::string(b);
  if (b.empty()) return std::string(a);
  std::string left = ReplaceBackSlash(a), right = ReplaceBackSlash(b);
  // One slash goes from each side: "a/" and "/b" give "a/b", but "a//" and "b" give "a//b".
  if (!left.empty() && left.back() == '/') left.pop_back();
  if (!right.empty() && right.front() == '/') right.erase(0, 1);
  return left + "/" + right;
}

std::string PathHelper::ReplaceBackSlash(std::string_view path) { return ReplaceAll(std::string(path), "\\", "/"); }

std::string PathHelper::GetOstrelPath(std::string_view path, bool includeAssets) {
  const std::string text = ReplaceBackSlash(path);
  const std::string& dataFolder = engine::Application::dataPath();
  if (!dataFolder.empty() && text.find(dataFolder) != std::string::npos) {
    // With the data folder "/d", "/d/x.png" becomes "Assets/x.png" here and "x.png" on the next
    // line.
    if (includeAssets) return "Assets" + ReplaceAll(text, dataFolder, "");
    return ReplaceAll(text, dataFolder + "/", "");
  }
  if (includeAssets) return text;
  // Every "Assets" in the text is removed, and the slash after it stays: "Assets/x.png" gives
  // "/x.png".
  return ReplaceAll(text, "Assets", "");
}

void PathHelper::SetCurrentVersionInfosSource(CatalogueSource source) {
  State& s = S();
  std::lock_guard lock(s.mutex);
  // Registered here as well, so a reset drops the source even if no folder was ever asked for.
  RegisterReset(s);
  s.catalogue = std::move(source);
}

const VersionInfos* PathHelper::CurrentVersionInfos() {
  CatalogueSource source;
  {
    State& s = S();
    std::lock_guard lock(s.mutex);
    // The source is copied under the lock and called after it is released; a source that asks for
    // DataPath, for instance, would otherwise deadlock on the same mutex.
    source = s.catalogue;
  }
  return source ? source() : nullptr;
}

}  // namespace Vorkelgame
