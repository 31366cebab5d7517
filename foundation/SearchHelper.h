/*
 * Holds fixed strings as compile-time constants, so no instance is needed; LuaDir is computed at
 * run time because it depends on the data folder.
 */
#pragma once
// File names, folders, extensions and patterns the loaders and tools search with.
#include <string>

namespace Vorkelgame {

struct SearchHelper {
  // The extensions include their dot, so they append directly to a bare name.
  static constexpr const char* MetaFileExt = ".meta";
  static constexpr const char* ManifestExt = ".manifest";
  static constexpr const char* SceneFileExt = ".ostrel";
  static constexpr const char* ShaderBundleName = "shader";
  static constexpr const char* WildCard = "*.*";
  // {0} is the place for an extension: filled with LuaExt it gives "*.lua", the same text as
  // LuaFilePattern.
  static constexpr const char* WildPatternWhitExtFormat = "*{0}";
  static constexpr const char* AssetBundleFolder = "AssetBundles";
  static constexpr const char* VersionInfosPath = "VersionInfos.vis";
  static constexpr const char* HotfixVersionInfosPath = "HotfixVersionInfos.vis";
  static constexpr const char* FetchAssetTaskKey = "QPLN_FetchAssetTask";
  static constexpr const char* VersionFilePath = "android.v";
  static constexpr const char* AssetsRootPath = "Assets";
  // Ends in a slash, unlike AssetBundleFolder and AssetsRootPath, so a file name can follow
  // directly.
  static constexpr const char* ScenesFolder = "Scenes/";
  static constexpr const char* LuaExt = ".lua";
  static constexpr const char* LuaFilePattern = "*.lua";
  static constexpr const char* LuaFileExtInProject = ".lua.bytes";
  static constexpr const char* LuaDirInProject = "Assets/Lua";
  static constexpr const char* RuntimeReadTextLuaDir = "LuaText";

  // The installation data folder + "/../LuaProj/LuaScripts".
  static std::string LuaDir();
};

}  // namespace Vorkelgame
