#pragma once
// Launcher step 7: once per process, registers every shader of the shader bundle with ShaderHelper
// and keeps the shader and post-processing bundles loaded. Its warm-up phase for shader variant
// collections has nothing to warm: no collection is listed. Main thread only.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "launcher/LauncherStep.h"

namespace engine {
class Shader;
class ShaderVariantCollection;
}  // namespace engine

namespace Vorkelgame {
class AssetBundleUnit;
}

namespace Vorkelgame::Core::Launch::Runtime {

class WarmupShaders : public LauncherStep {
 public:
  static constexpr const char* PostProcessingBundle = "standard assets/3rd/postprocessing.gamepak.bytes";

  std::string StepName() override { return "预热着色器"; }
  std::string Tips() const override;
  int64_t Total() const override { return static_cast<int64_t>(mAllSVC.size()); }
  int64_t Current() const override { return mCurrentIndex < 0 ? 0 : mCurrentIndex; }
  LauncherOperation Init(bool first) override;
  LauncherOperation Update(int frameCount, float unscaledDeltaTime) override;
  void FinishStep() override;

  // The shaders registered by the run that found the shader bundle.
  size_t ShaderCount() const { return mAllShaders.size(); }

 protected:
  std::string FullTypeName() const override { return "Vorkelgame.Core.Launch.Runtime.WarmupShaders"; }

 private:
  mutable std::string mTip;  // looked up once
  int mCurrentIndex = -4;
  std::vector<engine::Ref<engine::Shader>> mAllShaders;
  std::vector<engine::Ref<engine::ShaderVariantCollection>> mAllSVC;
  bool m_First = false;
  // Held (one reference each) for the rest of the process; never read after Init.
  AssetBundleUnit* mShaderBundleUnit = nullptr;
  AssetBundleUnit* mPosyProcessresourcesUnit = nullptr;
  bool mInit = false;
};

}  // namespace Vorkelgame::Core::Launch::Runtime
