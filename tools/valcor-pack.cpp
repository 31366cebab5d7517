// valcor-pack --content DIR --out DIR [--config FILE] [--version V] [--platform P]
// Builds the content bundles, the manifest bundle and VersionInfos.vis of a content folder.
#include <cstdio>
#include <cstring>
#include <string>

#include "composition/Composition.h"
#include "engine/core/Debug.h"
#include "tools/pack/Packer.h"

namespace {

// Returns 2 for a wrong command line, so that scripts can tell it from the 1 of a failed
// configuration or pack.
int Usage() {
  std::fprintf(stderr,
               "usage: valcor-pack --content DIR --out DIR [--config FILE] [--version V] [--platform P]\n"
               "  DIR of --content holds what a project keeps under Assets/; --out receives AssetBundles/\n"
               "  and VersionInfos.vis. See docs/content-format.md.\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  valcor::Compose();
  engine::Debug::SetConsoleEcho(true);
  valcorpack::PackOptions options;
  // Held apart from `options` until the configuration file is loaded, so the command line wins
  // wherever --config stands among the arguments.
  std::string config, version, platform;
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i];
    // Takes the next argument and moves `i` past it. For an option at the very end it returns
    // false, the remaining comparisons fail too, and the chain ends in Usage.
    auto value = [&](std::string& out) {
      if (i + 1 >= argc) return false;
      out = argv[++i];
      return true;
    };
    std::string v;
    if (arg == "--content" && value(v)) options.contentDir = v;
    else if (arg == "--out" && value(v)) options.outputDir = v;
    else if (arg == "--config" && value(v)) config = v;
    else if (arg == "--version" && value(v)) version = v;
    else if (arg == "--platform" && value(v)) platform = v;
    else return Usage();
  }
  if (options.contentDir.empty() || options.outputDir.empty()) return Usage();
  if (!config.empty()) {
    std::string error;
    if (!valcorpack::LoadPackConfig(config, options, error)) {
      std::fprintf(stderr, "valcor-pack: %s\n", error.c_str());
      return 1;
    }
  }
  if (!version.empty()) options.version = version;
  if (!platform.empty()) options.platform = platform;

  valcorpack::PackResult result = valcorpack::Pack(options);
  // Printed before the result is checked, because a failed pack can carry warnings as well.
  for (const auto& w : result.warnings) std::fprintf(stderr, "valcor-pack: warning: %s\n", w.c_str());
  if (!result.ok) {
    std::fprintf(stderr, "valcor-pack: %s\n", result.error.c_str());
    return 1;
  }
  // Counts content bundles only; the manifest bundle is held separately and appears in neither
  // number.
  size_t assets = 0;
  for (const auto& b : result.bundles) assets += b.assets.size();
  std::printf("valcor-pack: %zu bundles, %zu assets, catalogue %s\n", result.bundles.size(), assets,
              result.catalogue.string().c_str());
  return 0;
}
