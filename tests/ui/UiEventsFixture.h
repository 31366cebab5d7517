/*
 * Turns a bare engine test into a small interactive screen that C++ and Lua drive together. A test
 * builds rectangles, hands them to Lua as globals, runs a script that hooks handlers onto them,
 * then moves time or the mouse forward frame by frame. The handlers append to one Lua table, and
 * reading it back as a single string checks both which callbacks ran and in what order. The Lua
 * state outlives the engine teardown, and the log sinks live only between SetUp and TearDown.
 */
#pragma once
// Shared by the UI behaviour tests: an event system with an input module, an overlay canvas that
// covers the screen from its lower left, images placed at screen rectangles, a Lua state with the
// engine classes and a journal the script functions write to.
#include <gtest/gtest.h>

#include <string>

#include "engine/input/Input.h"
#include "engine/render/DeviceProfile.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputModule.h"
#include "engine/ui/Raycaster.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIObject.h"
#include "foundation/Logman.h"
#include "foundation/NotificationCenter.h"
#include "lua/LuaBind.h"
#include "lua/LuaState.h"
#include "scripting/EngineLua.h"
#include "support/EngineFixture.h"

namespace uitest {

class UiEventsTest : public testsupport::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    engine::DeviceProfile p;
    p.screenWidth = 800;
    p.screenHeight = 600;
    engine::DeviceProfile::Set(p);
    auto* es = engine::GameObject::Create("EventSystem");
    eventSystem = es->AddComponent<engine::ui::EventSystem>();
    es->AddComponent<engine::ui::StandaloneInputModule>();
    engine::GameObject* cgo = engine::ui::CreateUIObject("Canvas");
    canvas = cgo->AddComponent<engine::Canvas>();
    cgo->AddComponent<engine::ui::GraphicRaycaster>();
    Tick();
    Vorkelgame::RegisterEngineLua(state);
    // J looks up the global journal on each call, so ClearJournal can swap in a new table without
    // redefining it.
    ASSERT_TRUE(state.DoString(R"(
      journal = {}
      function J(s) journal[#journal + 1] = tostring(s) end
      owner = { name = "owner" }
      other = { name = "other" }
    )"));
    // Both sinks capture this fixture, so TearDown has to remove them by the same tag before the
    // fixture goes away.
    Logman::Log.Add([this](const std::string& s) { info.push_back(s); }, kInfoTag);
    Logman::LogError.Add([this](const std::string& s) { errors.push_back(s); }, kInfoTag);
  }
  void TearDown() override {
    Logman::Log.RemoveTag(kInfoTag);
    Logman::LogError.RemoveTag(kInfoTag);
    Vorkelgame::NotificationCenter::Instance().ClearObservers();
    engine::DeviceProfile::Reset();
    EngineTest::TearDown();
    // Closed last, so whatever the engine teardown destroys can still give back its Lua handles to
    // an open state.
    state.Close();
  }

  // An image covering the screen rectangle (x, y, w, h), under `parent` (the canvas when null).
  engine::GameObject* MakeImage(const std::string& name, engine::Rect screen, engine::Transform* parent = nullptr) {
    if (!parent) parent = canvas->transform();
    engine::GameObject* go = engine::ui::CreateUIObject(name, parent);
    auto* rt = Rt(go);
    rt->set_anchorMin({0, 0});
    rt->set_anchorMax({0, 0});
    rt->set_pivot({0, 0});
    // With anchors and pivot at the lower left, the anchored position counts from the parent's
    // lower left corner. On an 800 x 600 canvas with a centred origin, screen x 100 becomes local
    // -300, and -300 - (-400) gives 100.
    const engine::Vector3 origin = parent->InverseTransformPoint(engine::Vector3(screen.x, screen.y, 0));
    const engine::Rect pr = dynamic_cast<engine::RectTransform*>(parent)->rect();
    rt->set_anchoredPosition({origin.x - pr.x, origin.y - pr.y});
    rt->set_sizeDelta({screen.width, screen.height});
    go->AddComponent<engine::ui::Image>();
    return go;
  }
  // A plain UI rectangle of the given size, centred pivot, under `parent`.
  engine::RectTransform* MakeRect(const std::string& name, engine::Transform* parent, float w, float h) {
    engine::GameObject* go = engine::ui::CreateUIObject(name, parent ? parent : canvas->transform());
    auto* rt = Rt(go);
    rt->set_sizeDelta({w, h});
    return rt;
  }
  static engine::RectTransform* Rt(engine::GameObject* go) { return dynamic_cast<engine::RectTransform*>(go->transform()); }

  // Press and release each get their own frame, so one click takes two ticks of dt.
  void Click(engine::Vector2 p, float dt = 1.0f / 30.0f) {
    engine::Input::InjectMouse(p, 0, true);
    Tick(1, dt);
    engine::Input::InjectMouse(p, 0, false);
    Tick(1, dt);
  }
  template <class T>
  void Publish(const char* name, T* object) {
    lua::LuaValue<T*>::Push(state.L(), object);
    lua_setglobal(state.L(), name);
  }
  // A failed assertion here returns from Run only, and the calling test goes on.
  void Run(const std::string& code) { ASSERT_TRUE(state.DoString(code)) << code; }
  // Joins the entries with single spaces. An empty journal gives an empty string, and an entry
  // that can't be read as a string shows as "?".
  std::string Journal() {
    std::string out;
    lua::LuaTable t = state.GetTable("journal");
    for (size_t i = 1; i <= t.Length(); ++i)
      out += (i > 1 ? " " : "") + t.Get<std::string>(static_cast<int>(i)).value_or("?");
    return out;
  }
  void ClearJournal() { Run("journal = {}"); }
  // Counts whole lines that equal the text, not lines that contain it.
  int InfoCount(const std::string& line) const {
    int n = 0;
    for (const auto& s : info) n += s == line;
    return n;
  }

  static constexpr int kInfoTag = 4712;
  engine::ui::EventSystem* eventSystem = nullptr;
  engine::Canvas* canvas = nullptr;
  lua::LuaState state;
  std::vector<std::string> info;
  std::vector<std::string> errors;
};

}  // namespace uitest
