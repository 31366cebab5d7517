/*
 * Exercises materials and shaders through their public calls: a shader supplies declared defaults,
 * a material lays its own values, keywords, queue and tags over them, and a renderer hands out a
 * private copy of its shared material. MakeShader builds the shader that the first two tests start
 * from. Another test sets shader globals, which belong to no material, and the last advances time
 * with Tick to see when particle systems stop playing. The engine fixture is the base of all four
 * tests.
 */
#include <gtest/gtest.h>

#include "engine/render/Material.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/GameObject.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

class RenderMaterialTest : public testsupport::EngineTest {
 protected:
  Shader* MakeShader() {
    Shader::Description d;
    d.name = "vorkelgame/PBR/Standard";
    // A scalar default sits in the first component of the vector, so "_Cutoff" reads back as 0.5
    // before the material sets anything.
    d.properties = {{"_Color", ShaderPropertyType::Color, Vector4(1, 1, 1, 1)},
                    {"_Cutoff", ShaderPropertyType::Range, Vector4(0.5f, 0, 0, 0)},
                    {"_MainTex", ShaderPropertyType::Texture}};
    d.keywords = {"_ALPHABLEND_ON"};
    d.renderQueue = 2000;
    d.passCount = 3;
    return Shader::Create(d);
  }
};

TEST_F(RenderMaterialTest, PropertiesKeywordsAndQueue) {
  Shader* shader = MakeShader();
  EXPECT_EQ(Shader::Find("vorkelgame/PBR/Standard"), shader);
  EXPECT_EQ(Shader::Find("No/Such/Shader"), nullptr);
  ASSERT_NE(Shader::Find("UI/Default"), nullptr);
  Material* m = Material::Create(shader);

  // Defaults come from the shader; values set are read back by name and by id.
  EXPECT_FLOAT_EQ(m->GetFloat("_Cutoff"), 0.5f);
  EXPECT_TRUE(m->HasProperty("_Cutoff"));
  EXPECT_FALSE(m->HasProperty("_SrcBlend"));
  struct Case {
    const char* name;
    float value;
  };
  // None of the three is declared by the shader: setting a value is what makes HasProperty true
  // for it. The write goes by name and the read by id, so both must reach the same slot.
  for (const Case& c : {Case{"_SrcBlend", 1}, Case{"_DstBlend", 10}, Case{"_ZWrite", 1}}) {
    m->SetInt(c.name, static_cast<int>(c.value));
    EXPECT_EQ(m->GetInt(Shader::PropertyToID(c.name)), static_cast<int>(c.value));
    EXPECT_TRUE(m->HasProperty(c.name));
  }
  m->SetColor("_Color", Color(0.2f, 0.4f, 0.6f, 1));
  EXPECT_EQ(m->color(), Color(0.2f, 0.4f, 0.6f, 1));
  Texture2D* tex = Texture2D::Create(4, 4);
  m->SetTexture("_MainTex", tex);
  m->SetTextureOffset("_MainTex", {0.25f, 0.5f});
  m->SetTextureScale("_MainTex", {0.5f, 0.25f});
  EXPECT_EQ(m->mainTexture(), tex);
  EXPECT_EQ(m->mainTextureOffset(), Vector2(0.25f, 0.5f));
  EXPECT_EQ(m->mainTextureScale(), Vector2(0.5f, 0.25f));

  m->EnableKeyword("_ALPHAPREMULTIPLY_ON");
  m->EnableKeyword("_ALPHABLEND_ON");
  m->DisableKeyword("_ALPHABLEND_ON");
  EXPECT_TRUE(m->IsKeywordEnabled("_ALPHAPREMULTIPLY_ON"));
  EXPECT_FALSE(m->IsKeywordEnabled("_ALPHABLEND_ON"));
  EXPECT_EQ(m->renderQueue(), 2000);  // from the shader
  m->set_renderQueue(3100);
  EXPECT_EQ(m->renderQueue(), 3100);
  m->SetOverrideTag("RenderType", "Transparent");
  EXPECT_EQ(m->GetTag("RenderType", false), "Transparent");
  EXPECT_EQ(m->passCount(), 3);

  // The copy carries values, keywords and texture offsets to a material of a different shader,
  // which keeps that shader. Building a material from another, further down, also takes over the
  // queue 3100 and the override tag.
  Material* copy = Material::Create(Shader::Find("Standard"));
  copy->CopyPropertiesFromMaterial(m);
  EXPECT_EQ(copy->GetInt("_DstBlend"), 10);
  EXPECT_TRUE(copy->IsKeywordEnabled("_ALPHAPREMULTIPLY_ON"));
  EXPECT_EQ(copy->GetTextureOffset("_MainTex"), Vector2(0.25f, 0.5f));
  EXPECT_EQ(copy->shader()->name(), "Standard");
  Material* clone = Material::Create(m);
  EXPECT_EQ(clone->renderQueue(), 3100);
  EXPECT_EQ(clone->GetTag("RenderType", false), "Transparent");
}

TEST_F(RenderMaterialTest, RendererMaterialsAreCopiedOnFirstAccess) {
  Material* shared = Material::Create(MakeShader());
  shared->set_name("Rock");
  GameObject* go = GameObject::Create("Rock");
  auto* r = go->AddComponent<MeshRenderer>();
  r->set_sharedMaterial(shared);
  // The first call swaps the renderer's shared material for the copy, so sharedMaterial() returns
  // the copy from then on and a colour set on it leaves the original white.
  Material* own = r->material();
  EXPECT_NE(own, shared);
  EXPECT_EQ(own->name(), "Rock (Instance)");
  EXPECT_EQ(r->material(), own);  // the copy is made once
  EXPECT_EQ(r->sharedMaterial(), own);
  own->SetColor("_Color", Color::red());
  EXPECT_EQ(shared->color(), Color::white());
  // The order is cut to the largest signed 16-bit value: 40000 becomes 32767.
  r->set_sortingOrder(40000);
  EXPECT_EQ(r->sortingOrder(), 32767);
}

TEST_F(RenderMaterialTest, GlobalShaderValuesAndKeywords) {
  Shader::SetGlobalFloat("_Directional_Lightmap", 1.0f);
  Shader::SetGlobalColor("_Fog", Color(0.5f, 0.5f, 0.5f, 1));
  Shader::EnableKeyword("FOG_ON");
  EXPECT_EQ(Shader::GetGlobalFloat(Shader::PropertyToID("_Directional_Lightmap")), 1.0f);
  EXPECT_EQ(Shader::GetGlobalColor("_Fog"), Color(0.5f, 0.5f, 0.5f, 1));
  EXPECT_TRUE(Shader::IsKeywordEnabled("FOG_ON"));
  Shader::DisableKeyword("FOG_ON");
  EXPECT_FALSE(Shader::IsKeywordEnabled("FOG_ON"));
  Shader::WarmupAllShaders();
  EXPECT_EQ(Shader::warmupCount(), 1);
}

TEST_F(RenderMaterialTest, ParticleSystemsPlayForTheirDuration) {
  struct Case {
    const char* name;
    bool loop;
    float duration, lifetime;
    int frames;  // at 0.1 s
    bool playing;
  };
  // With emission for 1.0 s and particles living 0.5 s, a one-shot system ends at about 1.5 s:
  // still playing after 8 frames (0.8 s) and 13 frames (1.3 s), done after 16 (1.6 s).
  const Case cases[] = {{"loop keeps playing", true, 1.0f, 1.0f, 50, true},
                        {"one shot still emitting", false, 1.0f, 0.5f, 8, true},
                        {"one shot with live particles", false, 1.0f, 0.5f, 13, true},
                        {"one shot done", false, 1.0f, 0.5f, 16, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GameObject* go = GameObject::Create("FX");
    // Kept inactive until its settings are in place, since activation starts playback.
    go->SetActive(false);
    auto* ps = go->AddComponent<ParticleSystem>();
    ps->main().loop = c.loop;
    ps->main().duration = c.duration;
    ps->main().startLifetime = c.lifetime;
    go->SetActive(true);  // plays on awake
    ASSERT_NE(ps->renderer(), nullptr);
    ps->renderer()->set_sortingOrder(7);
    EXPECT_TRUE(ps->isPlaying());
    Tick(c.frames, 0.1f);
    EXPECT_EQ(ps->isPlaying(), c.playing);
    ps->Stop();
    EXPECT_TRUE(ps->isStopped());
    ps->Play();
    // Activation counts as the first play and the explicit call above as the second.
    EXPECT_EQ(ps->playCount(), 2);
    EXPECT_EQ(ps->renderer()->sortingOrder(), 7);
    Object::DestroyImmediate(go);
  }
}

}  // namespace
