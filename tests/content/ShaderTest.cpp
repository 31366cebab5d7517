// Shader registry: initialisation, adding (first of a name kept), lookups and their log lines.
#include <gtest/gtest.h>

#include "content/ShaderHelper.h"
#include "engine/render/Shader.h"
#include "support/EngineFixture.h"

using Vorkelgame::ShaderHelper;

namespace {

class ShaderRegistry : public testsupport::EngineTest {
 protected:
  static engine::Shader* Make(const std::string& name) {
    engine::Shader::Description d;
    d.name = name;
    return engine::Shader::Create(d);
  }
};

TEST_F(ShaderRegistry, FindBeforeInitIsRefused) {
  EXPECT_FALSE(ShaderHelper::Find("Unlit/Color"));
  EXPECT_TRUE(log_->Contains("查找shader失败，ShaderHelper未被初始化！"));
  EXPECT_FALSE(ShaderHelper::Find(""));
  EXPECT_TRUE(log_->Contains("查找shader失败，shader名为空！"));
}

TEST_F(ShaderRegistry, AddAndFindByName) {
  ShaderHelper::Init(2);
  ShaderHelper::Init(2);
  EXPECT_EQ(log_->Count("ShaderHelper 已经被初始化！"), 1);
  engine::Shader* blur = Make("Hidden/vorkelgame/ImageEffect/Blur");
  engine::Shader* other = Make("Hidden/vorkelgame/ImageEffect/Blur");
  ShaderHelper::AddShader(blur);
  ShaderHelper::AddShader(other);
  EXPECT_TRUE(log_->Contains("添加shader失败，已经包含名为 Hidden/vorkelgame/ImageEffect/Blur 的shader！"));
  ShaderHelper::AddShader(nullptr);
  EXPECT_TRUE(log_->Contains("添加shader失败，shader为空！"));
  EXPECT_EQ(ShaderHelper::Find("Hidden/vorkelgame/ImageEffect/Blur"), blur);
  EXPECT_EQ(ShaderHelper::Count(), 1u);
  EXPECT_FALSE(ShaderHelper::Find("Standard"));
  EXPECT_TRUE(log_->Contains("未找到名为 Standard 的shader"));

  // A destroyed shader is no longer found.
  engine::Object::DestroyImmediate(blur);
  EXPECT_FALSE(ShaderHelper::Find("Hidden/vorkelgame/ImageEffect/Blur"));
  ShaderHelper::Clear();
  EXPECT_EQ(ShaderHelper::Count(), 0u);
  ShaderHelper::Init(4);  // the map still exists after Clear
  EXPECT_EQ(log_->Count("ShaderHelper 已经被初始化！"), 2);
}

TEST_F(ShaderRegistry, AddCreatesTheMapWhenAbsent) {
  engine::Shader* s = Make("Custom/A");
  ShaderHelper::AddShader(s);
  EXPECT_EQ(ShaderHelper::Find("Custom/A"), s);
  EXPECT_EQ(log_->Count(engine::LogType::Error), 0) << log_->Dump();
}

}  // namespace
