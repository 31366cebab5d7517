#pragma once
// Fixture of the platform tests: a fresh engine, a script state with note(...) recording what
// script callbacks receive, the object "VorkelGameSDK", the recording host and a configuration.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/host/HostActivity.h"
#include "engine/scene/GameObject.h"
#include "foundation/Config.h"
#include "lua/LuaState.h"
#include "support/EngineFixture.h"
#include "support/LuaTestSupport.h"

namespace platformtest {

// note(...) records its arguments, counted with select('#'), as one "a,b,c" entry of `calls`;
// obj prints as "obj". fail(...) notes and raises.
inline const char* const kPrelude = R"(
calls = {}
function note(...)
  local t = {}
  for i = 1, select('#', ...) do t[i] = tostring((select(i, ...))) end
  calls[#calls + 1] = table.concat(t, ',')
end
function fail(...) note(...) error('callback failed') end
obj = setmetatable({}, { __tostring = function() return 'obj' end })
)";

class PlatformTest : public testsupport::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    engine::HostActivity::Reset();
    state_ = std::make_unique<lua::LuaState>();
    ASSERT_TRUE(state_->DoString(kPrelude));
    base_ = state_->RefCount();
    sdk_ = engine::GameObject::Create("VorkelGameSDK");
  }
  void TearDown() override {
    if (engine::GameObject* sdk = sdk_.get()) engine::Object::DestroyImmediate(sdk);
    state_.reset();
    engine::HostActivity::Reset();
    Vorkelgame::Config::SetOverrideText(std::nullopt);
    Vorkelgame::Config::Destroy();
    EngineTest::TearDown();
  }
  void UseConfig(const std::string& json) {
    Vorkelgame::Config::SetOverrideText(json);
    Vorkelgame::Config::Destroy();
  }
  lua::LuaFunction Fn(const std::string& expr) {
    EXPECT_TRUE(state_->DoString("fn_ = " + expr));
    lua::LuaFunction f = state_->GetFunction("fn_");
    EXPECT_TRUE(state_->DoString("fn_ = nil"));
    return f;
  }
  // function(...) note(tag, ...) end
  lua::LuaFunction Note(const std::string& tag) { return Fn("function(...) note('" + tag + "', ...) end"); }
  lua::LuaTable Obj() { return state_->GetTable("obj"); }
  std::string Calls() { return luatest::Eval(*state_, "table.concat(calls, ';')"); }
  void ClearCalls() { ASSERT_TRUE(state_->DoString("calls = {}")); }
  long Refs() const { return state_->RefCount() - base_; }
  // The host calls since the last ClearHost, each as "Method(arg,arg)".
  std::vector<std::string> HostCalls() const {
    std::vector<std::string> out;
    for (const auto& c : engine::HostActivity::Current().calls()) {
      std::string s = c.method + "(";
      for (size_t i = 0; i < c.args.size(); ++i) s += (i ? "," : "") + engine::ToText(c.args[i]);
      out.push_back(s + ")");
    }
    return out;
  }
  void ClearHost() { engine::HostActivity::Current().ClearCalls(); }
  // Delivers a host message to "VorkelGameSDK" as the host does (through the dispatcher).
  void Send(const std::string& method, const std::string& text) {
    engine::HostActivity::Current().SendCallback("VorkelGameSDK", method, text);
    Tick();
  }

  std::unique_ptr<lua::LuaState> state_;
  long base_ = 0;
  engine::Ref<engine::GameObject> sdk_;
};

}  // namespace platformtest
