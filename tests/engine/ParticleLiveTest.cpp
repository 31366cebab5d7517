// Live particles: emission, reading and writing, ageing, clearing and billboards.
#include <gtest/gtest.h>

#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Renderer.h"
#include "engine/render/Shader.h"
#include "engine/scene/GameObject.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

class ParticleLiveTest : public testsupport::EngineTest {
 protected:
  // Adds the component while the object is inactive, so playOnAwake is already off when the object
  // is activated. Otherwise the system could start playing before a test has configured it.
  ParticleSystem* MakeSystem() {
    GameObject* go = GameObject::Create("PS");
    go->SetActive(false);
    auto* ps = go->AddComponent<ParticleSystem>();
    ps->main().playOnAwake = false;
    go->SetActive(true);
    return ps;
  }
};

TEST_F(ParticleLiveTest, EmitReadWriteAndClear) {
  ParticleSystem* ps = MakeSystem();
  ps->main().maxParticles = 3;
  ps->main().startSize = 2;
  ps->main().startColor = Color(1, 0, 0, 1);
  ps->Emit(2);
  ASSERT_EQ(ps->particleCount(), 2);
  ParticleSystem::EmitParams p;
  p.position = Vector3(1, 2, 3);
  // Each overridden value is set together with its own apply flag; size is left to the main
  // settings.
  p.applyPosition = true;
  p.startColor = Color32(0, 255, 0, 255);
  p.applyStartColor = true;
  ps->Emit(p, 5);  // only one more fits
  ASSERT_EQ(ps->particleCount(), 3);
  std::vector<ParticleSystem::Particle> buf(8);
  // The buffer may be larger than the live count; the return value tells how many entries were
  // filled.
  ASSERT_EQ(ps->GetParticles(buf), 3);
  EXPECT_EQ(buf[0].startSize, 2.0f);
  EXPECT_EQ(buf[0].startColor, Color32(255, 0, 0, 255));
  EXPECT_EQ(buf[2].position, Vector3(1, 2, 3));
  EXPECT_EQ(buf[2].startColor, Color32(0, 255, 0, 255));
  // Here the explicit count, not the number of live particles, is the limit.
  EXPECT_EQ(ps->GetParticles(buf.data(), 1), 1);
  buf[0].position = Vector3(9, 9, 9);
  // Writing replaces the live set rather than adding to it, so the count drops from 3 to 2.
  ps->SetParticles(buf, 2);
  ASSERT_EQ(ps->particleCount(), 2);
  EXPECT_EQ(ps->particles()[0].position, Vector3(9, 9, 9));
  ps->SetParticles(buf, 8);  // bounded by maxParticles
  EXPECT_EQ(ps->particleCount(), 3);
  ps->Clear();
  EXPECT_EQ(ps->particleCount(), 0);
}

TEST_F(ParticleLiveTest, ParticlesMoveAgeAndDieWhileSimulated) {
  ParticleSystem* ps = MakeSystem();
  ps->main().startSpeed = 2;
  ps->main().startLifetime = 1.5f;
  ps->Emit(1);
  // One second at speed 2 moves the particle to z = 2 and leaves 1.5 - 1 = 0.5 s of life, so the
  // next one-second step removes it.
  ps->Simulate(1.0f, true, false);
  ASSERT_EQ(ps->particleCount(), 1);
  EXPECT_EQ(ps->particles()[0].position, Vector3(0, 0, 2));
  EXPECT_FLOAT_EQ(ps->particles()[0].remainingLifetime, 0.5f);
  ps->Simulate(1.0f, true, false);
  EXPECT_EQ(ps->particleCount(), 0);
  // Stopping with clear, and deactivation, drop the live particles.
  ps->Emit(2);
  ps->Stop(true, ParticleSystemStopBehavior::StopEmittingAndClear);
  EXPECT_EQ(ps->particleCount(), 0);
  ps->Emit(2);
  // Emitted again first, so that deactivation has particles of its own to drop.
  ps->gameObject()->SetActive(false);
  EXPECT_EQ(ps->particleCount(), 0);
}

TEST_F(ParticleLiveTest, BillboardsDrawAtTheirProjectedPositions) {
  GameObject* camGo = GameObject::Create("Cam");
  camGo->transform()->set_position(Vector3(0, 0, -10));
  auto* cam = camGo->AddComponent<Camera>();
  cam->set_orthographic(true);
  cam->set_orthographicSize(4);
  cam->set_clearFlags(CameraClearFlags::SolidColor);
  cam->set_backgroundColor(Color(0, 0, 0, 1));
  // The square target gives the orthographic view the same 8-unit extent across as it has in
  // height.
  cam->set_targetTexture(RenderTexture::Create(32, 32, 0));
  ParticleSystem* ps = MakeSystem();
  // Without speed the particles stay exactly where they are emitted, so the pixel positions can be
  // worked out by hand.
  ps->main().startSpeed = 0;
  Material* m = Material::Create(Shader::Find("Unlit/Transparent"));
  ps->renderer()->set_sharedMaterial(m);
  ParticleSystem::EmitParams p;
  p.applyPosition = true;
  p.applyStartColor = true;
  p.position = Vector3(-2, 2, 0);
  p.startColor = Color32(255, 0, 0, 255);
  ps->Emit(p, 1);
  p.position = Vector3(2, -2, 0);
  p.startColor = Color32(0, 0, 255, 255);
  ps->Emit(p, 1);
  p.position = Vector3(2, 2, 0);
  // Set only after the first two emissions, so those keep the default size.
  p.startSize = 0;  // invisible
  p.applyStartSize = true;
  ps->Emit(p, 1);
  cam->Render();
  Texture* t = cam->targetTexture();
  // Pixels are stored row by row, 32 to a row, and a larger y is higher in the view.
  auto at = [t](int x, int y) { return t->pixels()[static_cast<size_t>(y) * 32 + x]; };
  // 8 world units over 32 pixels: (-2, 2) is pixel (8, 24), (2, -2) pixel (24, 8); size 1 is 4 pixels.
  EXPECT_EQ(at(8, 24), Color32(255, 0, 0, 255));
  EXPECT_EQ(at(24, 8), Color32(0, 0, 255, 255));
  EXPECT_EQ(at(24, 24), Color32(0, 0, 0, 255));
  // A 4-pixel billboard centred on x = 8 reaches only to about x = 10, so column 11 must still
  // show the background. This catches billboards drawn too large.
  EXPECT_EQ(at(11, 24), Color32(0, 0, 0, 255));
  EXPECT_EQ(at(16, 16), Color32(0, 0, 0, 255));
}

}  // namespace

namespace {

TEST_F(ParticleLiveTest, DelayGravityStopAndWorldSpace) {
  // The start delay holds emission back; gravity bends the velocity by the modifier.
  ParticleSystem* ps = MakeSystem();
  // With looping off, a 0.5 s delay and a 1 s duration, emission runs from 0.5 s to 1.5 s.
  ps->main().loop = false;
  ps->main().duration = 1.0f;
  ps->main().startLifetime = 0.5f;
  ps->main().startDelay = 0.5f;
  ps->main().gravityModifier = 2.0f;
  ps->Play();
  EXPECT_FALSE(ps->isEmitting());
  Tick(3, 0.25f);  // 0.75 s
  EXPECT_TRUE(ps->isEmitting());
  ParticleSystem::EmitParams p;
  p.velocity = Vector3(1, 0, 0);
  p.applyVelocity = true;
  // Outlives the system's own 0.5 s lifetime: emitted at 0.75 s, this particle still has 2.75 s
  // left at the 3 s check.
  p.startLifetime = 5.0f;
  p.applyStartLifetime = true;
  ps->Emit(p, 1);
  Tick(1, 0.25f);  // 1 s
  // One 0.25 s tick of doubled gravity gives -9.81 * 2 * 0.25 = -4.905, while x keeps its emitted
  // value.
  EXPECT_NEAR(ps->particles()[0].velocity.y, -9.81f * 2.0f * 0.25f, 1e-4f);
  EXPECT_FLOAT_EQ(ps->particles()[0].velocity.x, 1.0f);
  // Emission ended at 1.5 s, the modelled lifetime at 2 s, but a particle still lives: playing.
  Tick(8, 0.25f);  // 3 s
  EXPECT_FALSE(ps->isEmitting());
  EXPECT_TRUE(ps->isPlaying());
  ps->Clear();
  // With the last particle cleared and emission over, a further tick lets the system settle into
  // the stopped state.
  Tick(1, 0.25f);
  EXPECT_TRUE(ps->isStopped());

  // World simulation space: particles start at the object's world position along its forward.
  ParticleSystem* w = MakeSystem();
  w->main().simulationSpace = ParticleSystemSimulationSpace::World;
  w->main().startSpeed = 2.0f;
  w->transform()->set_position(Vector3(3, 4, 5));
  // A yaw of 90 degrees turns forward from +z to +x, so the start speed of 2 must appear in x and
  // nothing in z.
  w->transform()->set_rotation(Quaternion::Euler(0, 90, 0));
  w->Emit(1);
  EXPECT_EQ(w->particles()[0].position, Vector3(3, 4, 5));
  EXPECT_NEAR(w->particles()[0].velocity.x, 2.0f, 1e-5f);
  EXPECT_NEAR(w->particles()[0].velocity.z, 0.0f, 1e-5f);
  ParticleSystem* l = MakeSystem();
  l->transform()->set_position(Vector3(3, 4, 5));
  l->Emit(1);
  // Without the world setting, positions are relative to the object, so a new particle sits at
  // zero although the object was moved.
  EXPECT_EQ(l->particles()[0].position, Vector3::zero());
}

}  // namespace
