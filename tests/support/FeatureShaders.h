#pragma once
// Test fixture: the render features' shaders packed as the shader bundle with the valcor-pack
// library and registered with the shader registry by the launcher's shader warm-up step, as at
// start-up. Feature tests take their shaders from here instead of creating them by hand.
//
//   testsupport::InstallFeatureShaders(temp_->path() / "shaders", persistent_);
#include <cstddef>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

namespace testsupport {

struct FeatureShaderSource {
  std::string name;  // the shader's name
  std::string json;  // its description (see engine/render/RenderAssetKinds.cpp)
};

// Blur, depth, projected shadow (replacement and projector) and water shaders.
const std::vector<FeatureShaderSource>& FeatureShaderSources();

// Packs every feature shader except those named in `without` into `outDir` (the content folder at
// `contentDir`), loads the bundle registry and runs the warm-up step. Returns the number of shaders
// the registry then holds.
size_t InstallFeatureShaders(const std::filesystem::path& contentDir, const std::filesystem::path& outDir,
                             const std::set<std::string>& without = {});

}  // namespace testsupport
