/*
 * Turns a table of JSON shader descriptions into a packed bundle and feeds it through the registry
 * and warm-up code. The table is the single source: an entry added there is packed for every
 * caller that does not exclude its name. Packing has to finish before the registry is initialised,
 * and the registry before the warm-up step runs.
 */
#include "support/FeatureShaders.h"

#include "content/AssetBundleManager.h"
#include "content/ShaderHelper.h"
#include "launcher/WarmupShaders.h"
#include "support/BundleBuilder.h"

namespace testsupport {

const std::vector<FeatureShaderSource>& FeatureShaderSources() {
  // Built on the first call and kept until the program ends, so callers may hold the reference.
  static const std::vector<FeatureShaderSource> sources = {
      {"Hidden/vorkelgame/ImageEffect/Blur",
       R"({"name": "Hidden/vorkelgame/ImageEffect/Blur", "passes": ["copy", "blur"],
           "properties": [{"name": "_MainTex", "type": "2D"}, {"name": "_MainTex_TexelSize", "type": "Vector"}]})"},
      {"Hidden/vorkelgame/CustomDepthRenderer",
       R"({"name": "Hidden/vorkelgame/CustomDepthRenderer",
           "passes": [{"program": "packeddepth", "tags": {"RenderType": "Opaque"}}]})"},
      {"Hidden/Custom/ShadowSystem/ShadowReplace",
       R"({"name": "Hidden/Custom/ShadowSystem/ShadowReplace",
           "passes": [{"program": "mask", "tags": {"RenderType": "Opaque"}}]})"},
      {"Hidden/Custom/Projector-Shadow",
       R"({"name": "Hidden/Custom/Projector-Shadow", "passes": ["projector"],
           "properties": [{"name": "_Color", "type": "Color", "default": {"r": 0, "g": 0, "b": 0, "a": 1}},
                          {"name": "_MainTex", "type": "2D"}]})"},
      // Planar water's materials use it by name.
      {"vorkelgame/Water",
       R"({"name": "vorkelgame/Water", "renderQueue": 2000, "tags": {"RenderType": "Opaque"},
           "properties": [{"name": "_LightDir", "type": "Vector"}, {"name": "_LightColor", "type": "Color"},
                          {"name": "_RuntimeReflectionEnable", "type": "Float"},
                          {"name": "_RuntimeReflectionTex", "type": "2D"},
                          {"name": "_StaticReflectionEnable", "type": "Float"},
                          {"name": "_RuntimeRefractionEnable", "type": "Float"}, {"name": "_MainTex", "type": "2D"}]})"},
  };
  return sources;
}

size_t InstallFeatureShaders(const std::filesystem::path& contentDir, const std::filesystem::path& outDir,
                             const std::set<std::string>& without) {
  BundleBuilder b(contentDir);
  // Counts only the shaders packed, so asset names have no gaps: leaving out the first entry makes
  // the second one Feature0.
  int n = 0;
  for (const auto& s : FeatureShaderSources())
    if (!without.count(s.name)) b.Asset("Shader/Feature" + std::to_string(n++) + ".shader", s.json);
  // With every shader excluded, one text asset still gives the bundle some content.
  if (n == 0) b.Asset("Other/Readme.txt", "no shaders");
  b.Pack(outDir);
  Vorkelgame::AssetBundleManager::Instance().Init();
  Vorkelgame::Core::Launch::Runtime::WarmupShaders step;
  step.Init(true);
  // This is the registry's own count, not n, so it reflects registration rather than packing.
  return Vorkelgame::ShaderHelper::Count();
}

}  // namespace testsupport
