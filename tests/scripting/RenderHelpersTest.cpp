// Lights, depth, post effects, timelines, clips and sprite textures of the LuaUtil helpers.
#include <gtest/gtest.h>

#include "LuaUtilTestSupport.h"
#include "engine/anim/Animation.h"
#include "engine/anim/Animator.h"
#include "engine/anim/PlayableDirector.h"
#include "engine/render/Light.h"
#include "engine/render/PostProcess.h"
#include "render/DepthRenderer.h"
#include "scripting/LuaUtilMesh.h"
#include "scripting/LuaUtilMeshLua.h"

using namespace Vorkelgame;

namespace {

// Gives each test a Lua state with the render helpers bound. Eval is used when a result matters
// and Do when the point is whether an error was raised; either way a Lua error comes back as text
// that the test can search.
class RenderHelpersTest : public luatest::LuaUtilTest {
 protected:
  void SetUp() override {
    LuaUtilTest::SetUp();
    lua::Module m(*lua_, "engine");
    // Light, Animator and Animation objects cross into Lua in these tests. Naming Component as the
    // base is what lets a script read gameObject from the result of GetLight, as nothing is added
    // to Light itself here.
    m.Class<engine::Light, engine::Component>("Light");
    m.Class<engine::Animator, engine::Component>("Animator");
    m.Class<engine::Animation, engine::Component>("Animation");
    RegisterLuaUtilMesh(*lua_);
    ASSERT_TRUE(lua_->DoString("U = require('Vorkelgame.LuaUtil')"));
  }
  std::string Eval(const std::string& expr) { return luatest::Eval(*lua_, expr); }
  // Runs a statement; "" when it raised nothing, else the error.
  std::string Do(const std::string& code) { return luatest::RunError(*lua_, code); }
};

TEST_F(RenderHelpersTest, LightsAndDepth) {
  EXPECT_EQ(Do("U.GetLight()"), "");
  auto* point = engine::GameObject::Create("lamp")->AddComponent<engine::Light>();
  auto* hidden = engine::GameObject::Create("sunUI")->AddComponent<engine::Light>();
  hidden->set_type(engine::LightType::Directional);
  hidden->gameObject()->set_layer(5);  // not on "Default"
  // Neither light qualifies: the lamp was not made directional and sunUI is on layer 5. GetLight
  // must raise nothing when it finds no match.
  EXPECT_EQ(Do("U.GetLight()"), "");
  auto* sun = engine::GameObject::Create("sun")->AddComponent<engine::Light>();
  sun->set_type(engine::LightType::Directional);
  // Turning 90 degrees about x swings the forward vector from (0, 0, 1) to (0, -1, 0), the text
  // looked for in the log.
  sun->transform()->set_eulerAngles({90, 0, 0});
  log_->Clear();
  EXPECT_EQ(Eval("U.GetLight().gameObject.name"), "sun");
  EXPECT_TRUE(log_->Contains("(0.00, -1.00, 0.00)"));  // its forward vector

  SetGlobal("lamp", point->gameObject());
  ASSERT_EQ(Do("U.SetLightColor(lamp, 1, 0.5, 0.25, 0.5)"), "");
  EXPECT_EQ(point->color(), engine::Color(1, 0.5f, 0.25f, 0.5f));
  SetGlobal("plain", engine::GameObject::Create("plain"));
  EXPECT_EQ(Do("U.SetLightColor(plain, 1, 1, 1, 1)"), "");  // no light: nothing
  EXPECT_NE(Do("U.SetLightColor(nil, 1, 1, 1, 1)").find("the object is null or destroyed"), std::string::npos);

  auto* camObj = engine::GameObject::Create("cam");
  auto* cam = camObj->AddComponent<engine::Camera>();
  auto* depth = camObj->AddComponent<DepthRenderer>();
  // Adding the DepthRenderer has already switched the camera to a depth texture. Disabling it must
  // undo that, or the camera would go on producing depth for a renderer that is off.
  EXPECT_EQ(cam->depthTextureMode(), engine::DepthTextureMode::Depth);
  SetGlobal("camObj", camObj);
  ASSERT_EQ(Do("U.SetDepthRendererEnable(camObj, false)"), "");
  EXPECT_FALSE(depth->enabled());
  EXPECT_EQ(cam->depthTextureMode(), engine::DepthTextureMode::None);
  EXPECT_EQ(Do("U.SetDepthRendererEnable(plain, true)"), "");  // none: nothing
}

// The calls share stored settings: GetRUDPostProcessVolumeObj looks the effects up and keeps them,
// and SetRUDPostProcessingParam writes to what was kept. The order of the calls below is therefore
// part of what is tested.
TEST_F(RenderHelpersTest, PostProcessingLayerVolumeAndEffects) {
  EXPECT_EQ(Do("U.SetRUDCameraPostProcessLayerEnable(false)"), "");  // no main camera
  auto* camObj = engine::GameObject::Create("Main Camera");
  camObj->set_tag("MainCamera");
  camObj->AddComponent<engine::Camera>();
  EXPECT_EQ(Do("U.SetRUDCameraPostProcessLayerEnable(false)"), "");  // no layer on it
  auto* layer = camObj->AddComponent<engine::PostProcessLayer>();
  auto* volumeObj = engine::GameObject::Create("PostProcessingVolume");
  auto* volume = volumeObj->AddComponent<engine::PostProcessVolume>();
  auto* profile = engine::PostProcessProfile::Create("rud");
  auto* vignette = profile->AddSettings<engine::Vignette>();
  volume->set_sharedProfile(profile);

  ASSERT_EQ(Do("U.SetRUDCameraPostProcessLayerEnable(false)"), "");
  EXPECT_FALSE(layer->enabled());
  // One switch covers two things: the layer component on the main camera and the whole object of
  // the volume.
  EXPECT_FALSE(volumeObj->activeSelf());
  ASSERT_EQ(Do("U.SetRUDCameraPostProcessLayerEnable(true)"), "");
  EXPECT_TRUE(layer->enabled());
  EXPECT_TRUE(volumeObj->activeSelf());  // found again although it was inactive

  // The profile has a vignette but no chromatic aberration.
  ASSERT_EQ(Do("U.SetRUDPostProcessingParam(0.3, 0.7)"), "");  // nothing taken yet
  EXPECT_EQ(vignette->intensity.value, 0.0f);
  ASSERT_EQ(Do("U.GetRUDPostProcessVolumeObj(false)"), "");
  EXPECT_EQ(LuaUtil::RudPostVignette(), vignette);
  EXPECT_EQ(LuaUtil::RudPostChromaticAberration(), nullptr);
  EXPECT_FALSE(vignette->active);
  ASSERT_EQ(Do("U.SetRUDPostProcessingParam(0.3, 0.7)"), "");
  // The second argument goes to the vignette and the first to the chromatic aberration, whose
  // absence must not stop the write. The intensity is set even though the effect is switched off
  // at this point.
  EXPECT_FLOAT_EQ(vignette->intensity.value, 0.7f);
  auto* chroma = profile->AddSettings<engine::ChromaticAberration>();
  // The stored pointer to the chromatic aberration is still null, so the settings are looked up
  // again after the effect is added.
  ASSERT_EQ(Do("U.GetRUDPostProcessVolumeObj(true)"), "");
  EXPECT_TRUE(vignette->active && chroma->active);
  ASSERT_EQ(Do("U.SetRUDPostProcessingParam(0.3, 0.7)"), "");
  EXPECT_FLOAT_EQ(chroma->intensity.value, 0.3f);
  // Without the volume object the settings taken before stay in use.
  engine::Object::DestroyImmediate(volumeObj);
  ASSERT_EQ(Do("U.GetRUDPostProcessVolumeObj(false)"), "");
  EXPECT_FALSE(vignette->active || chroma->active);
}

// Without a director the calls differ: asking for the duration gives 0, while PlayTimeline raises
// an error. The director is then put on a child, so the calls given root have to search below it.
TEST_F(RenderHelpersTest, TimelinesOnTheFirstDirectorBelowTheObject) {
  auto* root = engine::GameObject::Create("scene");
  auto* child = engine::GameObject::Create("cutscene");
  child->transform()->SetParent(root->transform());
  SetGlobal("root", root);
  EXPECT_EQ(Eval("U.GetTimelineDuration(root)"), "0");
  EXPECT_NE(Do("U.PlayTimeline(root)").find("has no PlayableDirector"), std::string::npos);
  EXPECT_NE(Eval("U.GetTimelineDuration(nil)").find("the object is null or destroyed"), std::string::npos);

  auto* d = child->AddComponent<engine::PlayableDirector>();
  d->set_playOnAwake(false);
  d->set_playableAsset(engine::TimelineAsset::Create("intro", 2.5));
  EXPECT_EQ(Eval("U.GetTimelineDuration(root)"), "2.5");
  d->Play();
  // Five ticks of 0.1 let the playback run on, well short of its 2.5 length, so the time of 0.0
  // checked below shows a restart and not a continuation.
  Tick(5, 0.1f);
  log_->Clear();
  ASSERT_EQ(Do("U.PlayTimeline(root)"), "");  // from the start again
  EXPECT_TRUE(log_->Contains("cutscene (engine.PlayableDirector)"));
  EXPECT_EQ(d->state(), engine::PlayState::Playing);
  EXPECT_EQ(d->time(), 0.0);
  Tick(3, 0.1f);
  // The jump sets the time to exactly 1.5 and must leave the timeline playing.
  ASSERT_EQ(Do("U.SetTimelineInitialTime(root, 1.5)"), "");
  EXPECT_EQ(d->state(), engine::PlayState::Playing);
  EXPECT_DOUBLE_EQ(d->time(), 1.5);
  ASSERT_EQ(Do("U.StopTimeline(root)"), "");
  EXPECT_EQ(d->state(), engine::PlayState::Paused);
  child->SetActive(false);  // only active descendants count
  EXPECT_EQ(Eval("U.GetTimelineDuration(root)"), "0");
}

TEST_F(RenderHelpersTest, AnimationNamesAndClipLengths) {
  auto* ctrl = engine::RuntimeAnimatorController::Create("hero");
  // The order of AddState matters: the first state plays at the start, and clip indexes follow the
  // same order, so idle is 0, run 1 and die 2.
  ctrl->AddState("Idle", engine::AnimationClip::Create("idle", 1.5f, true));
  ctrl->AddState("Run", engine::AnimationClip::Create("run", 0.75f));
  ctrl->AddState("Die", engine::AnimationClip::Create("die", 2.25f));
  auto* animator = engine::GameObject::Create("hero")->AddComponent<engine::Animator>();
  SetGlobal("animator", animator);
  EXPECT_EQ(Eval("U.GetAnimName(animator)"), "");  // no controller
  EXPECT_EQ(Eval("U.GetAnimationClipLength(animator, 1)"), "0");
  animator->set_runtimeAnimatorController(ctrl);
  // The name returned is that of the clip, idle, and not that of the state, Idle.
  EXPECT_EQ(Eval("U.GetAnimName(animator)"), "idle");
  animator->Play("Run");
  EXPECT_EQ(Eval("U.GetAnimName(animator)"), "run");
  EXPECT_EQ(Eval("U.GetAnimName(nil)"), "");
  // An Animator is asked by index, an Animation by clip name. Index 1 gives run's 0.75 and index 3
  // lies past die. An unknown name, the wrong kind of key, nil or a value that is no component
  // gives 0 and not an error. The expressions are plain text here, so legacy may be created
  // afterwards.
  const std::pair<const char*, const char*> cases[] = {
      {"U.GetAnimationClipLength(animator, 0)", "0"},  // index 0 yields 0 even with clips
      {"U.GetAnimationClipLength(animator, 1)", "0.75"},
      {"U.GetAnimationClipLength(animator, 2)", "2.25"},
      {"U.GetAnimationClipLength(animator, 3)", "0"},
      {"U.GetAnimationClipLength(animator, -1)", "0"},
      {"U.GetAnimationClipLength(nil, 1)", "0"},
      {"U.GetAnimationClipLength(legacy, 'jump')", "0.5"},
      {"U.GetAnimationClipLength(legacy, 'fly')", "0"},
      {"U.GetAnimationClipLength(legacy, 1)", "0"},
      {"U.GetAnimationClipLength('x', 1)", "0"},
  };
  auto* legacy = engine::GameObject::Create("legacy")->AddComponent<engine::Animation>();
  legacy->AddClip(engine::AnimationClip::Create("jump", 0.5f), "jump");
  SetGlobal("legacy", legacy);
  for (const auto& [expr, expected] : cases) EXPECT_EQ(Eval(expr), expected) << expr;
  // The Lua global still refers to the animator after this, so the helper has to notice the
  // destruction and not just a plain nil.
  engine::Object::DestroyImmediate(animator->gameObject());
  EXPECT_EQ(Eval("U.GetAnimName(animator)"), "");  // destroyed reads as null
}

TEST_F(RenderHelpersTest, SpriteTexturesWithTheirAtlasArea) {
  auto* atlas = engine::Texture2D::Create(256, 128);
  engine::Sprite::Data data;
  // rect and textureRect differ, so the checks can tell which one is used. Scale and offset follow
  // rect: 40 / 256 = 0.15625 and 64 / 256 = 0.25, where the trimmed area would give 36 / 256 and
  // 66 / 256.
  data.rect = engine::Rect(64, 32, 40, 20);
  data.textureRect = engine::Rect(66, 33, 36, 18);  // trimmed: 2 left, 1 bottom
  data.textureRectOffset = engine::Vector2(2, 1);
  auto* sprite = engine::Sprite::Create(atlas, data);
  ASSERT_NE(sprite, nullptr);
  auto* root = engine::GameObject::Create("tile");
  auto* child = engine::GameObject::Create("mesh");
  // The renderer sits on a child, so SetTexture has to look below the object it is given.
  child->transform()->SetParent(root->transform());
  auto* renderer = child->AddComponent<engine::MeshRenderer>();
  engine::Shader* shader = engine::Shader::Create(engine::Shader::Description{"Unlit/Texture"});
  auto* shared = engine::Material::Create(shader);
  renderer->set_sharedMaterial(shared);
  SetGlobal("root", root);
  SetGlobal("sprite", sprite);
  ASSERT_EQ(Do("U.SetTexture(root, '_MainTex', sprite)"), "");
  engine::Material* own = renderer->material();
  EXPECT_NE(own, shared);  // the renderer's own copy
  EXPECT_EQ(own->GetTexture("_MainTex"), atlas);
  EXPECT_EQ(shared->GetTexture("_MainTex"), nullptr);
  const engine::Vector2 scale = own->GetTextureScale("_MainTex"), offset = own->GetTextureOffset("_MainTex");
  EXPECT_FLOAT_EQ(scale.x, 40.0f / 256.0f);
  EXPECT_FLOAT_EQ(scale.y, 20.0f / 128.0f);
  EXPECT_FLOAT_EQ(offset.x, 64.0f / 256.0f);
  EXPECT_FLOAT_EQ(offset.y, 32.0f / 128.0f);
  EXPECT_EQ(Do("U.SetTexture(nil, '_MainTex', sprite)"), "");
  // A null object is ignored, but a null sprite for an existing object is an error.
  EXPECT_NE(Do("U.SetTexture(root, '_MainTex', nil)").find("the sprite is null or destroyed"), std::string::npos);
}

}  // namespace
