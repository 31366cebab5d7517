/*
 * Gives each helper test a Lua state of its own that knows the engine types and a few formatting
 * functions. SetUp brings up the engine first, then the state, then the classes, then the Lua
 * functions; a derived fixture calls it before registering the helpers it tests. A test then
 * publishes its objects with SetGlobal and compares results as text. TearDown undoes this in
 * reverse, state before engine.
 */
#pragma once
// Script state for the LuaUtil helper tests: the engine classes the helpers take and return are
// registered under "engine" (the real list belongs to the application object's registration),
// plus Lua helpers: fmt(...) formats numbers with three decimals, err(f, ...) returns the error of a call.
#include <gtest/gtest.h>

#include <string>

#include "support/LuaTestSupport.h"
#include "engine/core/Object.h"
#include "engine/render/Camera.h"
#include "engine/render/DeviceProfile.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Renderer.h"
#include "engine/render/Shader.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "lua/LuaBind.h"
#include "lua/LuaState.h"
#include "support/EngineFixture.h"

namespace luatest {

// A base class is registered before the classes that name it as their base, for example Object,
// Component, Renderer, then MeshRenderer. Keep to that order when adding a class, and add it once
// per state.
inline void RegisterTestEngineClasses(lua::LuaState& s) {
  lua::Module m(s, "engine");
  m.Class<engine::Object>("Object").Property("name", [](engine::Object& o) { return o.name(); });
  m.Class<engine::GameObject, engine::Object>("GameObject")
      .Property("layer", [](engine::GameObject& g) { return g.layer(); })
      .Property("transform", [](engine::GameObject& g) { return g.transform(); });
  m.Class<engine::Component, engine::Object>("Component")
      .Property("gameObject", [](engine::Component& c) { return c.gameObject(); });
  m.Class<engine::Transform, engine::Component>("Transform");
  m.Class<engine::RectTransform, engine::Transform>("RectTransform");
  m.Class<engine::Camera, engine::Component>("Camera");
  m.Class<engine::Renderer, engine::Component>("Renderer");
  m.Class<engine::MeshFilter, engine::Component>("MeshFilter");
  m.Class<engine::MeshRenderer, engine::Renderer>("MeshRenderer");
  m.Class<engine::SkinnedMeshRenderer, engine::Renderer>("SkinnedMeshRenderer");
  m.Class<engine::Mesh, engine::Object>("Mesh").Property("vertexCount", &engine::Mesh::vertexCount);
  m.Class<engine::Material, engine::Object>("Material");
  m.Class<engine::Shader, engine::Object>("Shader");
  m.Class<engine::Texture, engine::Object>("Texture");
  m.Class<engine::Texture2D, engine::Texture>("Texture2D");
  m.Class<engine::RenderTexture, engine::Texture>("RenderTexture")
      .Property("width", [](engine::RenderTexture& t) { return t.width(); });
  m.Class<engine::Sprite, engine::Object>("Sprite");
  m.Class<engine::ui::Image, engine::Component>("Image");
  m.Class<engine::ui::Text, engine::Component>("Text");
  m.Class<engine::ui::Button, engine::Component>("Button");
  m.Class<engine::ui::VerticalLayoutGroup, engine::Component>("VerticalLayoutGroup");
  m.Class<engine::ui::HorizontalLayoutGroup, engine::Component>("HorizontalLayoutGroup");
  // These are plain values without a base class; scripts read their fields directly, such as v.x.
  m.ValueType<engine::Vector2>().ValueType<engine::Vector3>().ValueType<engine::Color>();
}

class LuaUtilTest : public testsupport::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    engine::DeviceProfile::Reset();  // the default device's screen
    lua_ = std::make_unique<lua::LuaState>();
    RegisterTestEngineClasses(*lua_);
    // In fmt, select('#', ...) also counts nil arguments, so a nil result shows up as "nil"
    // instead of shortening the text. A tiny negative such as -0.0001 would print as "-0.000"; it
    // is turned into "0.000" so that rounding noise does not decide a comparison.
    ASSERT_TRUE(lua_->DoString(R"(
      function fmt(...)
        local t = {}
        for i = 1, select('#', ...) do
          local v = select(i, ...)
          if type(v) == 'number' then
            local s = string.format('%.3f', v)
            if s == '-0.000' then s = '0.000' end
            t[#t + 1] = s
          else
            t[#t + 1] = tostring(v)
          end
        end
        return table.concat(t, ' ')
      end
      function err(f, ...)
        local ok, e = pcall(f, ...)
        if ok then return 'no error' end
        return tostring(e)
      end
    )"));
  }
  void TearDown() override {
    // The state goes first, while the engine objects its globals refer to still have a running
    // engine behind them.
    lua_.reset();
    EngineTest::TearDown();
  }
  // T follows from the pointer's declared type at the call, so an engine::Mesh* is handed over as
  // a Mesh. The name is written into _G and replaces an earlier value of the same name.
  template <class T>
  void SetGlobal(const std::string& name, T* value) {
    lua_->GetTable("_G").Set(name, value);
  }
  // Runs `setup`, then returns tostring(expr).
  std::string Run(const std::string& setup, const std::string& expr) {
    // A failing setup comes back as text under a prefix and expr is not evaluated, so the caller's
    // comparison fails with the real cause in its message.
    if (!setup.empty()) {
      const std::string e = RunError(*lua_, setup);
      if (!e.empty()) return "SETUP ERROR: " + e;
    }
    return Eval(*lua_, expr);
  }

  // Set between SetUp and TearDown only; derived fixtures may use it once the base SetUp has
  // returned.
  std::unique_ptr<lua::LuaState> lua_;
};

}  // namespace luatest
