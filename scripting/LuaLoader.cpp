/*
 * Supplies the Lua state with script source taken from asset bundles. Install registers a reader
 * that calls ReadFile, which completes the name and passes it to ReadZipFile. There the name
 * becomes an asset path, the path gives the bundle, and the text asset's bytes are returned.
 * Failures are logged and come back as an empty optional, not as exceptions.
 */
#include "scripting/LuaLoader.h"

#include "content/AssetBundleManager.h"
#include "engine/content/AssetBundle.h"
#include "engine/content/Assets.h"
#include "engine/core/Debug.h"
#include "engine/storage/Application.h"
#include "foundation/PathHelper.h"
#include "foundation/StringExpansion.h"
#include "lua/LuaState.h"

namespace Vorkelgame {
namespace {

constexpr const char* kEmptyName = "Lua文件名为空";
// Used as a prefix: the file name is appended to it.
constexpr const char* kCannotLoad = "无法加载";

// The name with the extension of its last segment replaced by (or, without one, followed by) ext.
std::string ChangeExtension(std::string_view name, std::string_view ext) {
  const size_t slash = name.find_last_of("/\\");
  const size_t segment = slash == std::string_view::npos ? 0 : slash + 1;
  const size_t dot = name.rfind('.');
  // The dot counts only inside the last segment: "ui/Main.lua" is cut to "ui/Main", while
  // "v1.2/Main" is kept whole because its dot belongs to a folder.
  std::string out(dot != std::string_view::npos && dot >= segment ? name.substr(0, dot) : name);
  out += ext;
  return out;
}

bool UsesLua64() {
  // Only 64-bit Android reads from the Lua64 folder; other platforms, 64-bit ones included, use
  // Lua.
  return engine::Application::platform() == engine::RuntimePlatform::Android && engine::Application::is64Bit();
}

}  // namespace

LuaLoader::LuaLoader() { beZip = true; }

void LuaLoader::Install(lua::LuaState& state) {
  // The reader captures this loader by pointer, so the loader must outlive the state's use of it.
  state.SetFileReader([this](const std::string& fileName) { return ReadFile(fileName); });
}

std::optional<std::string> LuaLoader::ReadFile(const std::string& fileName) {
  if (fileName.empty()) {
    engine::Debug::LogError(kEmptyName);
    return std::nullopt;
  }
  std::string name = fileName;
  // The extension is needed before the path is built, because ChangeExtension replaces whatever
  // follows the last dot. "cfg.item" becomes "cfg.item.lua" and then "cfg.item.lua.bytes"; without
  // this step it would end up as "cfg.lua.bytes".
  if (!StringExpansion::BetterEndsWith(name, ".lua")) name += ".lua";
  if (!beZip) {
    engine::Debug::LogError(kCannotLoad + name);
    return std::nullopt;
  }
  return ReadZipFile(name);
}

std::string LuaLoader::AssetPathOf(std::string_view fileName) {
  return (UsesLua64() ? "Lua64/" : "Lua/") + ChangeExtension(fileName, ".lua.bytes");
}

std::string LuaLoader::BundleNameOf(std::string_view fileName) {
  return PathHelper::GetBundleNameByAssetPath(AssetPathOf(fileName), true);
}

engine::AssetBundle* LuaLoader::OpenBundle(const std::string& bundleName) {
  AssetBundleUnit* unit = AssetBundleManager::Instance().GetABUnitByBundleName(bundleName, true);
  return unit ? unit->Bundle() : nullptr;
}

std::optional<std::string> LuaLoader::ReadZipFile(const std::string& fileName) {
  if (fileName.empty()) {
    engine::Debug::LogError(kEmptyName);
    return std::nullopt;
  }
  const std::string assetPath = AssetPathOf(fileName);
  engine::AssetBundle* bundle = OpenBundle(PathHelper::GetBundleNameByAssetPath(assetPath, true));
  // The asset is requested by its path with the LuaPathFormat prefix, while the bundle name is
  // derived from the path without it.
  engine::TextAsset* asset =
      bundle ? bundle->LoadAsset<engine::TextAsset>(std::string(LuaPathFormat) + assetPath) : nullptr;
  if (!asset) {
    engine::Debug::LogError(kCannotLoad + fileName);
    return std::nullopt;
  }
  // The bytes are copied out first, because the asset is destroyed on the next line.
  std::string bytes = asset->bytes();
  engine::Object::DestroyImmediate(asset);
  return bytes;
}

}  // namespace Vorkelgame
