#pragma once
// Fixed names of content bundle files.
namespace Vorkelgame {

struct AppConst {
  // Extension of every content bundle file.
  static constexpr const char* AssetBundleExtName = ".gamepak.bytes";
  static constexpr const char* ExtName = ".bytes";
  static constexpr const char* ShaderBundleName = "shader";
};

}  // namespace Vorkelgame
