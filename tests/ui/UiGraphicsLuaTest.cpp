// Scripts reach the UI graphics, screen and video classes through their bindings.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "../content/LanguageTestLoader.h"
#include "content/ShaderHelper.h"
#include "engine/anim/PlayableDirector.h"
#include "engine/render/DeviceProfile.h"
#include "engine/render/Shader.h"
#include "engine/render/SoftwareRasterizer.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Prefab.h"
#include "engine/storage/Application.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/UIObject.h"
#include "engine/video/VideoPlayer.h"
#include "lua/LuaBind.h"
#include "lua/LuaRef.h"
#include "lua/LuaState.h"
#include "scripting/EngineLua.h"
#include "scripting/LuaHelper.h"
#include "scripting/LuaHelperLua.h"
#include "support/EngineFixture.h"
#include "support/LuaTestSupport.h"
#include "ui/effects/EffectShaders.h"
#include "ui/effects/UIGraphicsLua.h"
#include "ui/input/VideoCG.h"
#include "ui/screen/UI3DRoot.h"

using namespace engine;

namespace {

// Registers just the engine, graphics and helper bindings, not the whole module list. The panel
// sits under a canvas and is visible to scripts as a global.
class UiGraphicsLua : public testsupport::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // ShaderHelper is shared by the whole process, so it is emptied before use and again in
    // TearDown. The gray shader has to be in place before a script adds an ImageGray, and here it
    // is a plain description with only a name.
    Vorkelgame::ShaderHelper::Clear();
    Shader::Description d;
    d.name = Vorkelgame::kImageGrayShader;
    Vorkelgame::ShaderHelper::AddShader(Shader::Create(d));
    Vorkelgame::RegisterEngineLua(s_);
    Vorkelgame::RegisterUIGraphicsLua(s_);
    Vorkelgame::RegisterLuaHelperLua(s_);
    GameObject* root = ui::CreateUIObject("Canvas");
    root->AddComponent<Canvas>();
    panel_ = ui::CreateUIObject("Panel", root->transform());
    lua::LuaValue<GameObject*>::Push(s_.L(), panel_);
    lua_setglobal(s_.L(), "panel");
  }
  void TearDown() override {
    Vorkelgame::ShaderHelper::Clear();
    EngineTest::TearDown();
  }
  // Gives the value of a Lua expression as text, so the checks compare strings such as "0.5" or
  // "true".
  std::string Eval(const std::string& e) { return luatest::Eval(s_, e); }
  // Not closed in TearDown. It lives until the fixture is destroyed, so objects removed by the
  // engine teardown can still release their handles.
  lua::LuaState s_;
  GameObject* panel_ = nullptr;
};

// The script leaves its objects in globals because each Eval is a separate chunk and could not see
// its locals. Values are written through the properties and read back, which also shows the
// limits: a light amount of 15 comes back as 10 and a progress of 2 as 1, while a gray amount of
// 0.5 stays as written.
TEST_F(UiGraphicsLua, ScriptsDriveTheGraphicsThroughTheirClasses) {
  ASSERT_TRUE(s_.DoString(R"(
    ImageGray = require 'Vorkelgame.ImageGray'
    CircleImage = require 'Vorkelgame.CircleImage'
    FakeImage = require 'Vorkelgame.FakeImage'
    ImageLoading = require 'Vorkelgame.ImageLoading'
    UIRayCast = require 'Vorkelgame.UIRayCast'
    Guide = require 'engine.UI.GuideHighlightMask'
    Line = require 'ImageDrawLine'
    local img = panel:AddComponent('engine.UI.Image')
    gray = panel:AddComponent('Vorkelgame.ImageGray')
    gray.grayScaleAmount = 0.5
    gray.lightScaleAmount = 15
    local c = engine.GameObject('Circle'):AddComponent('Vorkelgame.CircleImage')
    c.segements = 10
    c.fill = false
    circle = c
    fake = engine.GameObject('Fake'):AddComponent('Vorkelgame.FakeImage')
    fake.preserveAspect = true
    loading = fake.gameObject:AddComponent('Vorkelgame.ImageLoading')
    loading.progress = 2
    ray = engine.GameObject('Ray'):AddComponent('Vorkelgame.UIRayCast')
    guide = engine.GameObject('Guide'):AddComponent('engine.UI.GuideHighlightMask')
    guide.lightType = 0
    line = engine.GameObject('Line'):AddComponent('ImageDrawLine')
    line.lineWidth = 4
    line:DrawLine(engine.Vector2.New(0, 0), engine.Vector2.New(0, 10))
  )")) << log_->Dump();
  EXPECT_EQ(Eval("gray.grayScaleAmount"), "0.5");
  EXPECT_EQ(Eval("gray.lightScaleAmount"), "10");
  EXPECT_EQ(Eval("circle.segements"), "10");
  EXPECT_EQ(Eval("circle.fill"), "false");
  EXPECT_EQ(Eval("fake.preserveAspect"), "true");
  // The script never sets this texture, so the component has to supply one itself.
  EXPECT_EQ(Eval("fake.m_defaultTex ~= nil"), "true");
  EXPECT_EQ(Eval("loading.progress"), "1");
  EXPECT_EQ(Eval("ray ~= nil"), "true");
  EXPECT_EQ(Eval("guide.lightType"), "0");
  // Nil is accepted in place of a camera.
  EXPECT_EQ(Eval("guide:IsRaycastLocationValid(engine.Vector2.New(1, 1), nil)"), "true");
  EXPECT_EQ(Eval("line.lineWidth"), "4");
  EXPECT_EQ(Eval("Guide ~= nil and Line ~= nil and UIRayCast ~= nil"), "true");
}

TEST_F(UiGraphicsLua, VideoCallbacksReceiveTheirTableAndPrizeDrawAndHudRootAnswer) {
  // StartPlay('Cg') is given only a bare name, so the clip's JSON file has to lie in the Resources
  // folder under the streaming assets before the script runs.
  const auto dir = std::filesystem::path(Application::streamingAssetsPath()) / "Resources";
  std::filesystem::create_directories(dir);
  std::ofstream(dir / "Cg.json") << R"({"videoClip": {"length": 0.2, "width": 8, "height": 8}})";
  GameObject* go = GameObject::Create("Video");
  go->AddComponent<ui::RawImage>();
  go->AddComponent<VideoPlayer>();
  auto* cg = go->AddComponent<Vorkelgame::VideoCG>();
  auto* prize = go->AddComponent<Vorkelgame::PrizeDraw>();
  auto* d = GameObject::Create("HighOrder")->AddComponent<PlayableDirector>();
  d->set_playableAsset(TimelineAsset::Create("high", 3.0));
  prize->HighOrder.set(d);
  lua::LuaValue<Vorkelgame::VideoCG*>::Push(s_.L(), cg);
  lua_setglobal(s_.L(), "cg");
  lua::LuaValue<Vorkelgame::PrizeDraw*>::Push(s_.L(), prize);
  lua_setglobal(s_.L(), "prize");
  // Taken after both globals are set, so the later difference counts only what the two Add calls
  // keep.
  const long before = lua::LuaRef::LiveCount();
  ASSERT_TRUE(s_.DoString(R"(
    events = {}
    local owner = {name = 'panel'}
    cg:AddVideoPrepareCompleted(function(self) events[#events + 1] = 'prepared:' .. self.name end, owner)
    cg:AddVideoEndReached(function(self) events[#events + 1] = 'end:' .. self.name end, owner)
    cg:StartPlay('Cg')
  )")) << log_->Dump();
  Tick(1, 0.1f);
  EXPECT_EQ(Eval("cg.isPlaying"), "true");
  // Brings the total to 0.4 seconds, past the 0.2 second clip, so the end callback has had time to
  // run.
  Tick(3, 0.1f);
  EXPECT_EQ(Eval("table.concat(events, ',')"), "prepared:panel,end:panel");
  // Two functions and one table: both Add calls pass the same owner, and the component keeps a
  // single handle for it.
  EXPECT_EQ(lua::LuaRef::LiveCount() - before, 3);
  // The second call must find nothing left to release. Were a handle freed twice, the count would
  // fall below the starting value.
  ASSERT_TRUE(s_.DoString("cg:DisposeAll() cg:DisposeAll()"));
  EXPECT_EQ(lua::LuaRef::LiveCount(), before);
  EXPECT_EQ(Eval("prize:GetHighOrderDuration()"), "3");
  // LowOnce was never given a director. Its duration is then 0, and playing it in the next step
  // must pass without an error.
  EXPECT_EQ(Eval("prize:GetLowOnceDuration()"), "0");
  ASSERT_TRUE(s_.DoString("prize:PlayHighOrder() prize:PlayLowOnce()"));
  EXPECT_EQ(d->state(), PlayState::Playing);

  // The HUD root: loaded once by LuaHelper.InitUI3DRoot, then reached through Instance.
  auto* loader = testsupport::FixtureLoader::Create();
  // Supplies the root object from code under the path that InitUI3DRoot asks for, so no asset file
  // is needed.
  loader->builders[Vorkelgame::LuaHelper::UI3DRootPath] = [] {
    GameObject* r = GameObject::Create("UI3DRoot");
    r->AddComponent<Vorkelgame::Core::Runtime::UI3DRoot>();
    return r;
  };
  ASSERT_TRUE(s_.DoString("Vorkelgame.LuaHelper.InitUI3DRoot() Vorkelgame.LuaHelper.InitUI3DRoot()")) << log_->Dump();
  // Gives the new root a frame to start before scripts reach it through Instance.
  Tick();
  // Layer 2 is hidden before the plate is put on it, and the plate must still end up under that
  // layer's object. The parent's name goes into a global so that the next check can read it.
  ASSERT_TRUE(s_.DoString(R"(
    local hud = Vorkelgame.Core.Runtime.UI3DRoot.Instance
    hud:ShowLayer(2, false)
    local plate = engine.GameObject('Plate')
    hud:Set3DUI(plate, 2)
    hud:SetUIPosition(plate, 1, 2, 3)
    plateParent = plate.transform.parent.name
  )")) << log_->Dump();
  EXPECT_EQ(Eval("plateParent"), "Layer2");
}

}  // namespace

namespace {

// A nil argument leaves what was set before. The second call replaces the end function, the third
// passes no function and so only changes the table to b, and the fourth adds the prepare function
// and keeps b. At the end the component holds the second function with table b, hence "second:b".
TEST_F(UiGraphicsLua, VideoCallbackReplacementAndDestructionReleaseEachHandleOnce) {
  GameObject* go = GameObject::Create("Video");
  go->AddComponent<ui::RawImage>();
  auto* player = go->AddComponent<VideoPlayer>();
  auto* cg = go->AddComponent<Vorkelgame::VideoCG>();
  player->set_clip(VideoClip::Create("clip", 0.1, 4, 4));
  lua::LuaValue<Vorkelgame::VideoCG*>::Push(s_.L(), cg);
  lua_setglobal(s_.L(), "cg");
  const long before = lua::LuaRef::LiveCount();
  ASSERT_TRUE(s_.DoString(R"(
    calls = {}
    cg:AddVideoEndReached(function(self) calls[#calls + 1] = 'first' end, {name = 'a'})
    cg:AddVideoEndReached(function(self) calls[#calls + 1] = 'second:' .. self.name end, nil)
    cg:AddVideoEndReached(nil, {name = 'b'})
    cg:AddVideoPrepareCompleted(function(self) calls[#calls + 1] = 'prepared' end, nil)
  )")) << log_->Dump();
  EXPECT_EQ(lua::LuaRef::LiveCount() - before, 3);  // end, prepare, table: the replaced ones released
  player->Play();  // already playing when prepared: only the callback runs
  Tick(1, 0.05f);
  EXPECT_TRUE(player->isPlaying());
  // Reaches 0.15 seconds in all, past the end of the 0.1 second clip.
  Tick(2, 0.05f);
  EXPECT_EQ(luatest::Eval(s_, "table.concat(calls, ',')"), "prepared,second:b");
  // Destroying the object must release all three handles by itself, since DisposeAll is not called
  // here.
  Object::DestroyImmediate(go);
  EXPECT_EQ(lua::LuaRef::LiveCount(), before);
}

// On a 200 x 200 screen the centred 100 x 100 image covers 50 to 150 on both axes. Each step
// changes the clip or cull state from Lua and then looks at one pixel in the left half and one in
// the right.
TEST_F(UiGraphicsLua, ScriptsCullAndClipTheMeshShapedImage) {
  DeviceProfile p;
  p.screenWidth = 200;
  p.screenHeight = 200;
  DeviceProfile::Set(p);
  ASSERT_TRUE(s_.DoString(R"(
    require 'Vorkelgame.FakeImage'
    fake = panel:AddComponent('Vorkelgame.FakeImage')   -- 100 x 100 at the screen's centre
    panel.transform.sizeDelta = engine.Vector2.New(100, 100)
  )")) << log_->Dump();
  // The tick applies pending changes before the screen is drawn and read. The pair tells whether x
  // 75 and x 125 show the image, taking a blue value above 40 as drawn.
  auto shot = [&] {
    Tick();
    SoftwareRasterizer::RenderScreen();
    Texture2D* t = SoftwareRasterizer::ScreenTexture();
    return std::pair(Color32(t->GetPixel(75, 100)).b > 40, Color32(t->GetPixel(125, 100)).b > 40);
  };
  EXPECT_EQ(shot(), std::pair(true, true));
  // Clip rectangles are in the root canvas's space, whose origin is the screen's centre.
  ASSERT_TRUE(s_.DoString("fake:SetClipRect(engine.Rect.New(-50, -50, 50, 100), true)"));
  // The clip spans x -50 to 0 around the centre, which is 50 to 100 on screen. The pixel at 75
  // stays and the one at 125 goes.
  EXPECT_EQ(shot(), std::pair(true, false));
  ASSERT_TRUE(s_.DoString("fake:SetClipRect(engine.Rect.New(0, 0, 0, 0), false)"));  // not valid: nothing changes
  EXPECT_EQ(shot(), std::pair(true, false));
  ASSERT_TRUE(s_.DoString("fake:Cull(engine.Rect.New(500, 500, 10, 10), true)"));  // misses the image
  EXPECT_EQ(shot(), std::pair(false, false));
  ASSERT_TRUE(s_.DoString("fake:Cull(engine.Rect.New(0, 0, 1, 1), false)"));  // not valid: stays culled
  EXPECT_EQ(shot(), std::pair(false, false));
  ASSERT_TRUE(s_.DoString(R"(
    fake:Cull(engine.Rect.New(-10, -10, 20, 20), true)
    assert(fake:GetModifiedMaterial(nil) == nil)
    fake:RecalculateClipping()
    fake:RecalculateMasking()
  )")) << log_->Dump();
  // The new cull rectangle overlaps the image, so it is drawn again, but the earlier clip still
  // holds and only the left half returns. Culling and clipping are kept apart, and neither
  // recalculate call drops the clip.
  EXPECT_EQ(shot(), std::pair(true, false));
  // The fixture sets no screen size of its own, so the test that changed it puts the default back.
  DeviceProfile::Reset();
}

}  // namespace
