// The render features' shaders come from the shader bundle through the warm-up step's registry.
#include <gtest/gtest.h>

#include "content/ShaderHelper.h"
#include "engine/render/Camera.h"
#include "engine/render/CommandBuffer.h"
#include "engine/render/Material.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Shader.h"
#include "render/BlurManager.h"
#include "render/DepthRenderer.h"
#include "render/quality/ProjectionShadow.h"
#include "support/EngineFixture.h"
#include "support/FeatureShaders.h"

using Vorkelgame::ShaderHelper;
using Vorkelgame::Quality::Runtime::ProjectionShadow;

namespace {

// Checks that the installed feature shaders can be found by name through ShaderHelper, with the
// passes, tags and properties the features need, and that BlurManager takes its shader from there.
// Each test calls InstallFeatureShaders() before it asks for a shader or a material, since the
// lookups depend on what that call registered.
class FeatureShadersTest : public testsupport::EngineTest {};

TEST_F(FeatureShadersTest, TheWarmUpRegistersEveryFeatureShaderWithItsPasses) {
  const size_t n = testsupport::InstallFeatureShaders(temp_->path() / "shaders", persistent_);
  // Equal counts mean that no source was dropped on the way into the registry.
  EXPECT_EQ(n, testsupport::FeatureShaderSources().size());
  struct Case {
    const char* name;
    int pass;
    const char* program;
  } cases[] = {
      {Vorkelgame::BlurManager::mShaderName, 0, "copy"},
      {Vorkelgame::BlurManager::mShaderName, 1, "blur"},
      {Vorkelgame::DepthRenderer::DepthShaderName, 0, "packeddepth"},
      {ProjectionShadow::ReplaceShaderName, 0, "mask"},
      {ProjectionShadow::ProjectorShaderName, 0, "projector"},
  };
  // The blur shader has two rows because its passes are picked by index: 0 copies and 1 blurs, so
  // swapping them would break the effect.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    engine::Shader* s = ShaderHelper::Find(c.name);
    ASSERT_TRUE(s);
    EXPECT_EQ(s->passProgram(c.pass), c.program);
  }
  // The replacement passes answer the tag the features render with.
  EXPECT_EQ(ShaderHelper::Find(ProjectionShadow::ReplaceShaderName)->FindPassByTag("RenderType", "Opaque"), 0);
  EXPECT_EQ(ShaderHelper::Find(Vorkelgame::DepthRenderer::DepthShaderName)->FindPassByTag("RenderType", "Opaque"), 0);
  // An index of zero or more means that the shader declares the property.
  EXPECT_GE(ShaderHelper::Find(ProjectionShadow::ProjectorShaderName)->FindPropertyIndex("_Color"), 0);
  ASSERT_TRUE(ShaderHelper::Find("vorkelgame/Water"));
  EXPECT_GE(ShaderHelper::Find("vorkelgame/Water")->FindPropertyIndex("_RuntimeReflectionTex"), 0);
}

TEST_F(FeatureShadersTest, FeaturesUseTheRegistryNotAShaderMadeOutsideIt) {
  // The last argument names the shader to leave out of the installation.
  testsupport::InstallFeatureShaders(temp_->path() / "shaders", persistent_, {Vorkelgame::BlurManager::mShaderName});
  engine::Shader::Description d;
  d.name = Vorkelgame::BlurManager::mShaderName;
  engine::Shader::Create(d);  // live, but never registered
  // A lookup among all live shaders would find the one created above and yield a material; null
  // shows that only the registry was asked.
  EXPECT_EQ(Vorkelgame::BlurManager::Instance()->material(), nullptr);
  EXPECT_TRUE(log_->Contains(Vorkelgame::BlurManager::mShaderName));
}

TEST_F(FeatureShadersTest, TheBlurMaterialIsMadeFromTheBundledShader) {
  testsupport::InstallFeatureShaders(temp_->path() / "shaders", persistent_);
  engine::Material* m = Vorkelgame::BlurManager::Instance()->material();
  ASSERT_TRUE(m);
  // Compares pointers, so a second shader with the same name would not pass.
  EXPECT_EQ(m->shader(), ShaderHelper::Find(Vorkelgame::BlurManager::mShaderName));
}

}  // namespace
