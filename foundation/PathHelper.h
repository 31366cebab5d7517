#pragma once
// Storage roots and the resolution of a content bundle's file: the downloaded copy in the persistent
// data folder first, then the packaged one. Roots are fixed at first use for the whole run.
#include <functional>
#include <string>
#include <string_view>

namespace Vorkelgame {

class VersionInfos;

class PathHelper {
 public:
  static constexpr const char* Separator = "/";
  static constexpr const char* BackSlash = "\\";
  static constexpr const char* LuaRootDir = "Lua/";
  static constexpr const char* PlatformDir = "android";
  static constexpr const char* InternationalLuaDirPath = "config/data/language";
  static constexpr const char* LuaDirPathInProject = "Assets/Lua";

  // The persistent data folder ("/data/data/<identifier>/files" when the platform reports none).
  static std::string DataPath();
  // The packaged (streaming) data folder.
  static std::string StreamingPath();
  // StreamingPath + "/AssetBundles": bundles inside the package.
  static std::string S_AssetBundlePath();
  // DataPath + "/AssetBundles": downloaded bundles.
  static std::string P_AssetBundlePath();
  // The installation data folder + "/../LuaProj/LuaScripts".
  static std::string LuaDirPath();

  // The bundle file name of an asset path: the lower-cased path with its extension replaced by the
  // bundle extension, or with `byFolder` its lower-cased folder plus the extension ("" without a folder).
  static std::string GetBundleNameByAssetPath(std::string_view assetPath, bool byFolder);
  // The full path of the bundle file to load, or "". A name that would leave the bundle folders
  // ("..", absolute) is refused and logged.
  static std::string GetBundlePathByBundleName(std::string_view assetBundleName, bool errorLog);
  // Whether the current catalogue marks the bundle as packaged (the main bundle always is); false
  // without a catalogue.
  static bool IsInPackage(std::string_view assetBundleName, bool errorLog);

  // a + "/" + b with backslashes turned into slashes and one slash dropped at the joint.
  static std::string Combine(std::string_view a, std::string_view b);
  static std::string ReplaceBackSlash(std::string_view path);
  // Editor path conversion against the installation data folder.
  static std::string GetOstrelPath(std::string_view path, bool includeAssets);

  // The catalogue in force. The hot update holds it and installs its source here; until then (and
  // after SingletonRegistry::ResetAll) there is none.
  using CatalogueSource = std::function<const VersionInfos*()>;
  static void SetCurrentVersionInfosSource(CatalogueSource source);
  static const VersionInfos* CurrentVersionInfos();
};

}  // namespace Vorkelgame
