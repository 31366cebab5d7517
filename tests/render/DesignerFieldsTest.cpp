// Designer fields of the render components as a packed prefab carries them: object references resolve
// to each copy's own objects, asset references to the bundle's assets, and the components use them.
#include <gtest/gtest.h>

#include <string>

#include "engine/anim/Animator.h"
#include "engine/content/AssetBundle.h"
#include "engine/content/Assets.h"
#include "engine/content/PrefabAssetKind.h"
#include "engine/core/TypeRegistry.h"
#include "engine/render/AssetRef.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderTypes.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Renderer.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture2D.h"
#include "engine/render/Texture2DArray.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Prefab.h"
#include "engine/scene/Scene.h"
#include "render/Catwalk.h"
#include "render/TPainter.h"
#include "render/effects/BloomAndRim.h"
#include "render/effects/EffectTiming.h"
#include "render/effects/FadeInOut.h"
#include "render/effects/MaterialAnimators.h"
#include "render/effects/MotionEffects.h"
#include "render/features/LSettings.h"
#include "render/quality/ProjectionShadow.h"
#include "render/quality/Water.h"
#include "support/BundleBuilder.h"
#include "support/EngineFixture.h"

using engine::GameObject;
using engine::Vector3;

namespace {

// A one-pixel PNG of a colour.
std::string Png(engine::Color32 c, int w = 1, int h = 1) {
  engine::Texture2D* t = engine::Texture2D::Create(w, h);
  // One colour is supplied for each pixel; the cast widens the product before the multiplication.
  t->SetPixels32(std::vector<engine::Color32>(static_cast<size_t>(w) * h, c));
  t->Apply();
  std::string png = t->EncodeToPNG();
  // Only the encoded bytes leave the function, so the temporary texture can go at once.
  engine::Object::DestroyImmediate(t);
  return png;
}

class DesignerFieldsTest : public testsupport::EngineTest {
 protected:
  // Asset kinds, component types and the resolver must all be in place before a test loads a
  // bundle, because loading a prefab turns the type names and asset references in its text into
  // objects.
  void SetUp() override {
    EngineTest::SetUp();
    engine::RegisterRenderAssetKinds();
    engine::PrefabAssetKind::Register();
    // Prefabs name their components by string, and these registrations let such names find their
    // C++ types. A new component type used in the JSON below needs to be known to the registry as
    // well.
    engine::TypeRegistry::Register<engine::Light>();
    engine::TypeRegistry::Register<engine::Animator>();
    engine::TypeRegistry::Register<Catwalk>();
    engine::TypeRegistry::Register<Vorkelgame::FxSetVelocity>();
    engine::TypeRegistry::Register<Vorkelgame::LightSystem::Runtime::LDynamicGroup>();
    engine::TypeRegistry::Register<Vorkelgame::Quality::Runtime::Water>();
    engine::TypeRegistry::Register<Vorkelgame::Quality::Runtime::ProjectionShadow>();
    engine::TypeRegistry::Register<AdditiveAlphaController>();
    engine::TypeRegistry::Register<Script_FadeInOut_new_Material>();
    engine::TypeRegistry::Register<FX_Light>();
    engine::TypeRegistry::Register<ChainLightning>();
    engine::TypeRegistry::Register<FPSController>();
    engine::TypeRegistry::Register<TPainter::Runtime::TPainterController>();
    // References to assets resolve against the loaded bundles, as the content loader installs it.
    engine::AssetRefs::SetResolver([](const nlohmann::json& ref) -> engine::Object* {
      auto it = ref.find("asset");
      // A reference without a textual asset path resolves to null instead of throwing.
      if (it == ref.end() || !it->is_string()) return nullptr;
      // Bundles are searched in the order the engine lists them, and the first that contains the
      // path supplies the asset. A path found in none of them gives null.
      for (engine::AssetBundle* b : engine::AssetBundle::GetAllLoadedAssetBundles())
        if (b->Contains(it->get<std::string>())) return b->LoadAsset(it->get<std::string>());
      return nullptr;
    });
  }
  void TearDown() override {
    // The resolver is static, so it is removed here and does not serve later tests.
    engine::AssetRefs::SetResolver(nullptr);
    EngineTest::TearDown();
  }

  // Pack writes a small content folder, packs it and loads the resulting bundle. The assets live
  // in the folder Fx, while the bundle file and the references in the JSON use lower case, as in
  // fx.gamepak.bytes and assets/fx/glow.mat.
  engine::AssetBundle* Pack(const std::string& prefab) {
    testsupport::BundleBuilder b(temp_->path() / "content");
    b.Asset("Fx/Rim.shader", R"({"name": "effect/TransparentRim", "properties": [{"name": "_Color", "type": "Color"}]})")
        .Asset("Fx/Glow.mat", R"({"shader": "effect/TransparentRim", "colors": {"_Color": {"r": 1, "g": 1, "b": 1, "a": 1}}})")
        .Asset("Fx/Fade.mat", R"({"shader": "effect/TransparentRim", "colors": {"_Color": {"r": 1, "g": 0, "b": 0, "a": 1}}})")
        .Asset("Fx/Effect.prefab", prefab);
    // A failed pack is recorded but does not stop the function, as gtest's fatal assertions cannot
    // be used where a value is returned. Callers therefore check the returned bundle before using
    // it.
    EXPECT_TRUE(b.Pack(temp_->path() / "out").ok);
    return engine::AssetBundle::LoadFromFile(
        testsupport::BundleBuilder::BundleFile(temp_->path() / "out", "fx.gamepak.bytes").string());
  }
};

// Object references hold a path relative to the prefab's root and a component type; an empty type
// means the transform, and engine.GameObject the object itself. Asset references hold a path in
// the bundle. The null in particleList is deliberate and must survive as an empty slot. The
// animation curves hold one constant value each, so results do not depend on the moment at which
// they are sampled.
const char* kEffect = R"({"format": 1, "root": {"name": "Effect", "components": [
  {"type": "Catwalk", "fields": {"Camera": {"path": "Cam", "type": "engine.Camera"},
     "ModelRoot": {"path": "Stage", "type": ""}, "Independent": true,
     "CameraPosList": [{"path": "Spots/Near", "type": ""}, {"path": "Spots/Far", "type": ""}]}},
  {"type": "Vorkelgame.FxSetVelocity", "fields": {
     "particleList": [{"path": "Sparks", "type": "engine.ParticleSystem"}, null],
     "animatorList": [{"path": "Stage", "type": "engine.Animator"}]}},
  {"type": "Vorkelgame.LightSystem.Runtime.LDynamicGroup", "fields": {"Elements": [
     {"Renderer": {"path": "Stage/Body", "type": "engine.MeshRenderer"}, "LightmapIndex": 4,
      "LightmapScaleOffset": {"x": 0.5, "y": 0.5, "z": 0.25, "w": 0}}]}},
  {"type": "Vorkelgame.Quality.Runtime.Water", "fields": {"Light": {"path": "Sun", "type": "engine.Light"}, "ClipPlaneOffset": 0.5}},
  {"type": "Vorkelgame.Quality.Runtime.ProjectionShadow", "fields": {"MainLight": {"path": "Sun", "type": "engine.Light"}}},
  {"type": "AdditiveAlphaController", "fields": {"m_Objects": [{"path": "Stage/Body", "type": "engine.MeshRenderer"}],
     "m_AlphaCurve": [{"time": 0, "value": 0.25}, {"time": 1, "value": 0.25}],
     "m_RedCurve": [{"time": 0, "value": 0.5}], "m_GreenCurve": [{"time": 0, "value": 0.5}], "m_BlueCurve": [{"time": 0, "value": 0.5}]}},
  {"type": "Script_FadeInOut_new_Material", "fields": {"ShareMaterial": {"asset": "assets/fx/fade.mat"}, "FadeInStartAt": 1}},
  {"type": "FX_Light", "fields": {"lightObj": {"path": "Stage/Skin", "type": "engine.GameObject"},
     "materialLight": {"asset": "assets/fx/glow.mat"}, "isLoop": true,
     "AllPower": [{"time": 0, "value": 1}, {"time": 1, "value": 1}]}},
  {"type": "ChainLightning", "fields": {"StartPosition": {"path": "Spots/Near", "type": ""},
     "EndPostion": {"path": "Spots/Far", "type": ""}, "displacement": 0.5}},
  {"type": "FPSController", "fields": {"CamAnimator": {"path": "Cam", "type": "engine.Animator"},
     "WeaponAnimator": {"path": "Stage", "type": "engine.Animator"}, "moveSpeed": 2}}],
  "children": [
    {"name": "Cam", "components": [{"type": "engine.Camera"}, {"type": "engine.Animator"}]},
    {"name": "Stage", "components": [{"type": "engine.Animator"}], "children": [
      {"name": "Body", "components": [{"type": "engine.MeshRenderer"}]},
      {"name": "Skin", "components": [{"type": "engine.SkinnedMeshRenderer"}]}]},
    {"name": "Spots", "children": [
      {"name": "Near", "transform": {"localPosition": {"x": 1, "y": 0, "z": 0}}},
      {"name": "Far", "transform": {"localPosition": {"x": 5, "y": 0, "z": 0}}}]},
    {"name": "Sparks", "components": [{"type": "engine.ParticleSystem"}]},
    {"name": "Sun", "components": [{"type": "engine.Light"}]}]}})";

// Every copy of the packed prefab (and a copy of a copy) points into itself and at the bundle's assets.
TEST_F(DesignerFieldsTest, PrefabReferencesReachEachCopyAndTheBundlesAssets) {
  engine::AssetBundle* bundle = Pack(kEffect);
  // The log dump is added to the failure message, since loading reports its reasons there.
  ASSERT_NE(bundle, nullptr) << log_->Dump();
  auto* prefab = bundle->LoadAsset<engine::Prefab>("Effect");
  ASSERT_NE(prefab, nullptr) << log_->Dump();
  // These two serve as the expected identities: each copy must point at these very objects and not
  // at duplicates of them.
  auto* glow = bundle->LoadAsset<engine::Material>("Glow");
  auto* fade = bundle->LoadAsset<engine::Material>("Fade");
  ASSERT_TRUE(glow && fade);

  GameObject* first = prefab->Instantiate();
  GameObject* second = prefab->Instantiate();
  // The third copy is cloned from a living object and not from the prefab, so its references have
  // to be redirected from the second copy's children to its own.
  GameObject* third = GameObject::Instantiate(second);
  for (GameObject* copy : {first, second, third}) {
    SCOPED_TRACE(copy->name());
    // The helper looks a path up below the current copy only, which is what proves that a
    // reference stays inside it. It uses the result of Find directly, so the path must name an
    // existing child.
    auto child = [&](const char* path) { return copy->transform()->Find(path)->gameObject(); };

    auto* cw = copy->GetComponent<Catwalk>();
    EXPECT_EQ(cw->Camera.get(), child("Cam")->GetComponent<engine::Camera>());
    // The empty type in the JSON yields the transform of Stage, and a ModelRoot given by the
    // prefab is kept instead of being replaced by the showcase's own transform.
    EXPECT_EQ(cw->ModelRoot.get(), child("Stage")->transform());
    // The size is asserted first because the next line reads index 1.
    ASSERT_EQ(cw->CameraPosList.size(), 2u);
    EXPECT_EQ(cw->CameraPosList.get(1), child("Spots/Far")->transform());
    EXPECT_TRUE(cw->Independent);

    auto* vel = copy->GetComponent<Vorkelgame::FxSetVelocity>();
    // The null entry still takes up a slot, so the list has two elements and positions match those
    // in the JSON.
    ASSERT_EQ(vel->particleList.size(), 2u);
    EXPECT_EQ(vel->particleList.get(0), child("Sparks")->GetComponent<engine::ParticleSystem>());
    EXPECT_EQ(vel->particleList.get(1), nullptr);
    EXPECT_EQ(vel->animatorList.get(0), child("Stage")->GetComponent<engine::Animator>());

    auto* group = copy->GetComponent<Vorkelgame::LightSystem::Runtime::LDynamicGroup>();
    ASSERT_EQ(group->Elements.size(), 1u);
    // The reference sits inside an element of a list of structures, so this covers resolving at a
    // deeper level than a plain field.
    EXPECT_EQ(group->Elements[0].GetRender(), child("Stage/Body")->GetComponent<engine::MeshRenderer>());

    auto* sun = child("Sun")->GetComponent<engine::Light>();
    // Two components name the same light by the same path, and both must end up with the one Light
    // of this copy.
    EXPECT_EQ(copy->GetComponent<Vorkelgame::Quality::Runtime::Water>()->Light.get(), sun);
    EXPECT_FLOAT_EQ(copy->GetComponent<Vorkelgame::Quality::Runtime::Water>()->ClipPlaneOffset, 0.5f);
    EXPECT_EQ(copy->GetComponent<Vorkelgame::Quality::Runtime::ProjectionShadow>()->MainLight.get(), sun);

    auto* additive = copy->GetComponent<AdditiveAlphaController>();
    EXPECT_EQ(additive->m_Objects.get(0), child("Stage/Body")->GetComponent<engine::MeshRenderer>());
    // Unlike object references, an asset reference gives the same material in all three copies.
    EXPECT_EQ(copy->GetComponent<Script_FadeInOut_new_Material>()->ShareMaterial.get(), fade);

    auto* rim = copy->GetComponent<FX_Light>();
    // This field refers to a whole game object, so it is compared with the child itself and not
    // with a component on it.
    EXPECT_EQ(rim->lightObj.get(), child("Stage/Skin"));
    EXPECT_EQ(rim->materialLight.get(), glow);

    auto* bolt = copy->GetComponent<ChainLightning>();
    EXPECT_EQ(bolt->StartPosition.get(), child("Spots/Near")->transform());
    EXPECT_EQ(bolt->EndPostion.get(), child("Spots/Far")->transform());

    auto* walker = copy->GetComponent<FPSController>();
    EXPECT_EQ(walker->CamAnimator.get(), child("Cam")->GetComponent<engine::Animator>());
    EXPECT_EQ(walker->WeaponAnimator.get(), child("Stage")->GetComponent<engine::Animator>());
  }
  // Two copies must not share a camera; this would catch references that all led to one instance.
  EXPECT_NE(first->GetComponent<Catwalk>()->Camera.get(), second->GetComponent<Catwalk>()->Camera.get());
}

// The components act on what the prefab gave them.
TEST_F(DesignerFieldsTest, ComponentsUseTheirPrefabFields) {
  engine::AssetBundle* bundle = Pack(kEffect);
  ASSERT_NE(bundle, nullptr) << log_->Dump();
  GameObject* copy = bundle->LoadAsset<engine::Prefab>("Effect")->Instantiate();
  auto child = [&](const char* path) { return copy->transform()->Find(path)->gameObject(); };
  // Two frames let the components wake, start and update, so the checks below see what they did
  // with their fields and not merely the fields themselves.
  Tick(2);

  // The showcase camera stands at the first preset position; the bolt runs between its two ends.
  auto* cw = copy->GetComponent<Catwalk>();
  // World positions are compared with the spot itself, not with fixed numbers, because a waking
  // showcase moves its root and carries the spots along.
  EXPECT_EQ(cw->Camera->transform()->position(), child("Spots/Near")->transform()->position());
  cw->SetCameraPositonIndex(1);
  EXPECT_EQ(cw->Camera->transform()->position(), child("Spots/Far")->transform()->position());

  // The lightmap placement reaches the prefab's renderer; the curves colour its own material.
  auto* body = child("Stage/Body")->GetComponent<engine::MeshRenderer>();
  // The index 4 comes from the prefab's Elements entry; the MeshRenderer's own entry in the JSON
  // sets no lightmap values, so they can only have arrived through LDynamicGroup.
  EXPECT_EQ(body->lightmapIndex(), 4);
  EXPECT_EQ(body->lightmapScaleOffset(), engine::Vector4(0.5f, 0.5f, 0.25f, 0));

  // The rim pass is the bundle's material, appended to the skinned renderer named by lightObj.
  auto* skin = child("Stage/Skin")->GetComponent<engine::SkinnedMeshRenderer>();
  // Stopping here on an empty list matters, as calling back() on it would be undefined.
  ASSERT_FALSE(skin->sharedMaterials().empty());
  // The comparison is by identity: the renderer holds the bundle's material and not an instance
  // made from it.
  EXPECT_EQ(skin->sharedMaterials().back(), bundle->LoadAsset<engine::Material>("Glow"));

  // The shared fade material starts at alpha 0 (its fade-in begins later than 0).
  EXPECT_FLOAT_EQ(bundle->LoadAsset<engine::Material>("Fade")->color().a, 0.0f);

  // SetScale drives the prefab's particle system and animator.
  auto* vel = copy->GetComponent<Vorkelgame::FxSetVelocity>();
  child("Sparks")->GetComponent<engine::ParticleSystem>()->main().startDelay = 0.0f;
  // The list behind this call still has its null second particle entry, so SetScale has to get
  // past an empty slot before the animator can be checked.
  vel->SetScale(2);
  EXPECT_FLOAT_EQ(child("Stage")->GetComponent<engine::Animator>()->speed(), 2.0f);
}

// A painting and its atlas are data assets of the content; terrains sharing a painting share it.
TEST_F(DesignerFieldsTest, PaintingsAndAtlasesComeFromContent) {
  testsupport::BundleBuilder b(temp_->path() / "content");
  // The ground textures are 4 by 4 to match TextonSize, while Odd is 2 by 2 so that the specular
  // list mixes sizes. TilingOffset names only two entries although LayerCount is 3. The references
  // form a chain, from prefab to painting to atlas to textures, and loading the prefab has to
  // follow it to the end.
  b.Asset("Terrain/Splat.shader", R"({"name": "TPainter/Terrain"})")
      .Asset("Terrain/Index.png", Png({10, 0, 0, 255}, 2, 2))
      .Asset("Terrain/Blend.png", Png({0, 20, 0, 255}, 2, 2))
      .Asset("Terrain/Grass.png", Png({0, 200, 0, 255}, 4, 4))
      .Asset("Terrain/Sand.png", Png({200, 200, 0, 255}, 4, 4))
      .Asset("Terrain/Rock.png", Png({90, 90, 90, 255}, 4, 4))
      .Asset("Terrain/Odd.png", Png({90, 90, 90, 255}, 2, 2))
      .Asset("Terrain/Atlas.asset", R"({"type": "TPainter.Runtime.TPainterAtlas", "value": {
         "TextonSize": 4, "DataGUID": "b7f2",
         "AlbedoMapsArray": [{"asset": "assets/terrain/grass.png"}, {"asset": "assets/terrain/sand.png"}],
         "NormalMapsArray": [{"asset": "assets/terrain/rock.png"}],
         "SpecularMapsArray": [{"asset": "assets/terrain/rock.png"}, {"asset": "assets/terrain/odd.png"}]}})")
      .Asset("Terrain/Painting.asset", R"({"type": "TPainter.Runtime.TPainterData", "value": {
         "IndexMap": {"asset": "assets/terrain/index.png"}, "BlendMap": {"asset": "assets/terrain/blend.png"},
         "TilingOffset": [{"x": 1, "y": 1, "z": 0, "w": 0}, {"x": 4, "y": 4, "z": 0.5, "w": 0.25}],
         "EnableNormalMap": true, "EnableSpecular": true, "EnableHeightBasedBlend": true,
         "Atlas": {"asset": "assets/terrain/atlas.asset"}, "LayerCount": 3,
         "PaintShader": {"asset": "assets/terrain/splat.shader"},
         "BumpScale": 0.5, "Metallic": 0.25, "Smoothness": 0.75,
         "SpecualrColor": {"r": 1, "g": 0.5, "b": 0, "a": 1}, "HeightBlendWeight": 0.4}})")
      .Asset("Terrain/Ground.prefab", R"({"format": 1, "root": {"name": "Ground", "components": [
         {"type": "TPainter.Runtime.TPainterController", "fields": {"PainterData": {"asset": "assets/terrain/painting.asset"}}}]}})");
  ASSERT_TRUE(b.Pack(temp_->path() / "out").ok);
  engine::AssetBundle* bundle = engine::AssetBundle::LoadFromFile(
      testsupport::BundleBuilder::BundleFile(temp_->path() / "out", "terrain.gamepak.bytes").string());
  ASSERT_NE(bundle, nullptr) << log_->Dump();
  auto* prefab = bundle->LoadAsset<engine::Prefab>("Ground");
  // Two separate copies of the terrain are needed to show that they end up with one painting
  // between them.
  GameObject* a = prefab->Instantiate();
  GameObject* c = prefab->Instantiate();
  // The controllers run in this frame and fill the painter material that is checked further down.
  Tick();

  using TPainter::Runtime::TPainterController;
  TPainter::Runtime::TPainterData* d = a->GetComponent<TPainterController>()->PainterData.get();
  ASSERT_NE(d, nullptr) << log_->Dump();
  // The painting is compared by identity. Since both terrains use one object, a change made to it
  // through either of them affects both.
  EXPECT_EQ(c->GetComponent<TPainterController>()->PainterData.get(), d);
  EXPECT_EQ(d->IndexMap.get(), bundle->LoadAsset("Index"));
  EXPECT_EQ(d->BlendMap.get(), bundle->LoadAsset("Blend"));
  EXPECT_EQ(d->TilingOffset[1], engine::Vector4(4, 4, 0.5f, 0.25f));
  // The JSON gives two entries, so the third exists and keeps its zero value instead of being out
  // of range.
  EXPECT_EQ(d->TilingOffset[2], engine::Vector4());
  EXPECT_TRUE(d->EnableNormalMap && d->EnableSpecular && d->EnableHeightBasedBlend);
  EXPECT_EQ(d->LayerCount, 3);
  EXPECT_EQ(d->PaintShader.get(), bundle->LoadAsset("Splat"));
  EXPECT_FLOAT_EQ(d->BumpScale, 0.5f);
  EXPECT_FLOAT_EQ(d->Metallic, 0.25f);
  EXPECT_FLOAT_EQ(d->Smoothness, 0.75f);
  EXPECT_EQ(d->SpecualrColor, engine::Color(1, 0.5f, 0, 1));
  EXPECT_FLOAT_EQ(d->HeightBlendWeight, 0.4f);

  TPainter::Runtime::TPainterAtlas* atlas = d->Atlas.get();
  ASSERT_NE(atlas, nullptr);
  // TextonSize and DataGUID are plain values and must arrive unchanged beside the texture arrays,
  // which are built from lists of references.
  EXPECT_EQ(atlas->TextonSize, 4);
  EXPECT_EQ(atlas->DataGUID, "b7f2");
  ASSERT_NE(atlas->AlbedoMapsArray.get(), nullptr);
  // Two listed textures become one array with two slices, in the order of the list.
  EXPECT_EQ(atlas->AlbedoMapsArray->depth(), 2);
  // Slice 1 is the second entry, Sand, so its first pixel has that texture's colour (200, 200, 0,
  // 255).
  EXPECT_EQ(atlas->AlbedoMapsArray->GetPixels32(1)[0], engine::Color32(200, 200, 0, 255));
  // A list with a single texture still makes an array, here with Rock as its one slice.
  ASSERT_NE(atlas->NormalMapsArray.get(), nullptr);
  // Slices of a texture array must share one size. Rock is 4 by 4 and Odd 2 by 2, so no array is
  // made and the field stays null.
  EXPECT_EQ(atlas->SpecularMapsArray.get(), nullptr);  // slices of two sizes
  // The message counts slices from zero, so slice 1 is Odd, the second entry.
  EXPECT_TRUE(log_->Contains("SpecularMapsArray slice 1 differs in size"));

  // The controller filled the painter material from the content once.
  ASSERT_TRUE(d->mSync);
  engine::Material* m = d->PainterMaterial.get();
  ASSERT_NE(m, nullptr);
  EXPECT_EQ(m->GetTexture("_AlbedoMapsArray"), atlas->AlbedoMapsArray.get());
  EXPECT_EQ(m->GetTexture("_NormalMapsArray"), atlas->NormalMapsArray.get());
  EXPECT_TRUE(m->IsKeywordEnabled("_ENABLE_NORMALMAP"));
  // The painting asks for specular, but its array could not be built, so the keyword stays off.
  // The normal map keyword above is on because both its switch and its array are present.
  EXPECT_FALSE(m->IsKeywordEnabled("_ENABLE_SPECULAR"));
  // LayerCount 3 selects this keyword, so the shader variant follows the number of layers in the
  // data.
  EXPECT_TRUE(m->IsKeywordEnabled("_ENABLE_THREELAYER"));
  EXPECT_FLOAT_EQ(m->GetFloat("_Metallic"), 0.25f);
}

// An authored scene points its projected shadows at the light of another root object.
TEST_F(DesignerFieldsTest, AnAuthoredSceneNamesItsMainLight) {
  // The scene is created empty and made active before it is read, so the authored roots are placed
  // into a scene that already exists.
  engine::Scene* scene = engine::SceneManager::CreateScene("World");
  engine::SceneManager::SetActiveScene(scene);
  // The leading slash starts the path at the roots of the scene. Without it the path would be
  // looked up below the object that holds the component, and the light, being a separate root,
  // could not be reached.
  const auto doc = nlohmann::json::parse(R"({"format": 1, "roots": [
    {"name": "Directional Light", "components": [{"type": "engine.Light"}]},
    {"name": "Shadows", "components": [{"type": "Vorkelgame.Quality.Runtime.ProjectionShadow", "fields": {
       "MainLight": {"path": "/Directional Light", "type": "engine.Light"}, "ProjectionLayer": 256}}]}]})");
  ASSERT_TRUE(engine::PrefabFormat::ReadScene(doc, scene)) << log_->Dump();
  // The indexes below rely on the roots keeping the order of the document: the light is 0 and the
  // shadows are 1.
  auto roots = scene->GetRootGameObjects();
  auto* shadow = roots[1]->GetComponent<Vorkelgame::Quality::Runtime::ProjectionShadow>();
  ASSERT_NE(shadow, nullptr);
  // The reference must lead to the light created by this reading of the scene, so it is compared
  // with the component found on the first root.
  EXPECT_EQ(shadow->MainLight.get(), roots[0]->GetComponent<engine::Light>());
  EXPECT_EQ(shadow->ProjectionLayer, 256);
}

}  // namespace
