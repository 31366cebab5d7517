#pragma once
// Reader of every Lua source the script state runs or requires. Sources come from content bundles
// only: the source "ui/main.lua" is the text asset "Assets/Lua/ui/main.lua.bytes" ("Assets/Lua64/..."
// on 64-bit Android) inside the bundle of its lower-cased folder, "lua/ui.gamepak.bytes". Bundles are
// opened through the bundle registry (AssetBundleManager), so a bundle serving several sources opens
// once and stays loaded. Main thread only; every read is synchronous.
#include <optional>
#include <string>
#include <string_view>

namespace engine {
class AssetBundle;
}
namespace lua {
class LuaState;
}

namespace Vorkelgame {

class LuaLoader {
 public:
  // Prefix of asset names inside bundles.
  static constexpr const char* LuaPathFormat = "Assets/";

  // Switches the reader to bundle mode.
  LuaLoader();

  // Makes this loader the state's file reader (DoFile and require read through ReadFile). The
  // loader must outlive the state.
  void Install(lua::LuaState& state);

  // Bytes of a source, or nullopt (logged). A name without the ".lua" ending gets it appended.
  std::optional<std::string> ReadFile(const std::string& fileName);
  // Bytes of a source from its bundle, or nullopt (logged). The text asset is unloaded right
  // after the read; its bundle stays loaded.
  std::optional<std::string> ReadZipFile(const std::string& fileName);

  // Asset path of a source below the Lua root: "Lua/ui/main.lua.bytes" (or "Lua64/...").
  static std::string AssetPathOf(std::string_view fileName);
  // Bundle file name of a source: "lua/ui.gamepak.bytes".
  static std::string BundleNameOf(std::string_view fileName);

  // Bundle mode: reads go to the bundles. Sources never come from loose files, so with bundle
  // mode off nothing can be read.
  bool beZip = false;

 private:
  // The loaded bundle of that name, or null.
  static engine::AssetBundle* OpenBundle(const std::string& bundleName);
};

}  // namespace Vorkelgame
