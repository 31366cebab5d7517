// Script-driven objects drawn as the particles of one system per kind.
#include <gtest/gtest.h>

#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Renderer.h"
#include "engine/render/Shader.h"
#include "engine/scene/GameObject.h"
#include "lua/LuaBind.h"
#include "render/DynamicBatch.h"
#include "render/DynamicBatchLua.h"
#include "scripting/EngineLua.h"
#include "support/EngineFixture.h"
#include "support/LuaTestSupport.h"

using namespace Vorkelgame;
using engine::Color;
using engine::Color32;
using engine::Vector3;

namespace {

// Checks that calls made with a kind id and an object id on the DynamicBatch singleton reach the
// right particle of that kind's system. A test passes Template() to InitParticleSystem(), adds
// objects, changes them through the setters and reads the outcome through System(). Emission and
// removal show in particleCount() at once, while setter changes are read after Refresh() or a
// Tick(). Two tests take the same route from Lua, and one renders the particles and looks at
// pixels.
class DynamicBatchTest : public testsupport::EngineTest {
 protected:
  // The object is inactive while the system, its limit and its material are set, so it becomes
  // active only when fully configured. The default limit is far above what the tests emit; the
  // test of the limit passes its own.
  engine::GameObject* Template(int maxParticles = 1000) {
    engine::GameObject* go = engine::GameObject::Create("Marker");
    go->SetActive(false);
    auto* ps = go->AddComponent<engine::ParticleSystem>();
    ps->main().maxParticles = maxParticles;
    ps->renderer()->set_sharedMaterial(engine::Material::Create(engine::Shader::Find("Unlit/Transparent")));
    go->SetActive(true);
    return go;
  }
  // Returns null for a kind that is not registered, hence the ASSERT_TRUE before most uses. The
  // pointer is borrowed from the kind and goes stale when the kind's object is destroyed.
  static engine::ParticleSystem* System(int kind) {
    ParticleSystemObj* k = DynamicBatch::Instance()->Find(kind);
    return k ? k->m_ps.get() : nullptr;
  }
};

TEST_F(DynamicBatchTest, InstanceIsOnePersistentObject) {
  // Must be read before the first Instance() call, because that call creates the object and turns
  // the flag on.
  EXPECT_FALSE(DynamicBatch::b_init());
  DynamicBatch* b = DynamicBatch::Instance();
  EXPECT_EQ(DynamicBatch::Instance(), b);
  EXPECT_TRUE(DynamicBatch::b_init());
  EXPECT_EQ(DynamicBatch::instObj()->name(), "DynamicBatch");
}

TEST_F(DynamicBatchTest, OperationsDriveTheLiveParticles) {
  DynamicBatch* b = DynamicBatch::Instance();
  b->InitParticleSystem(Template(), 7);
  engine::ParticleSystem* ps = System(7);
  ASSERT_TRUE(ps);
  // Template() does not touch loop, start speed or playOnAwake. A start speed other than zero
  // would let the simulation carry a particle away from the position its object was given.
  EXPECT_FALSE(ps->main().loop);
  EXPECT_EQ(ps->main().startSpeed, 0.0f);
  EXPECT_FALSE(ps->main().playOnAwake);
  EXPECT_TRUE(ps->gameObject()->IsHidden());
  b->AddParticleObjs(7, {1, 2, 3});
  b->SetPositionRotationScale(7, 1, Vector3(1, 0, 0), Vector3(0, 0, 45), 2);
  // Object 2 is left out on purpose: it has neither position nor size when Refresh() runs.
  b->SetPositionRotationScale(7, 3, Vector3(3, 0, 0), Vector3(), 1);
  b->SetColor(7, 3, Color(1, 0, 0, 1));
  b->Refresh();
  // Particles follow the order in which objects were added, not their ids: index 0 is object 1,
  // index 1 is object 2 and index 2 is object 3.
  ASSERT_EQ(ps->particleCount(), 3);
  EXPECT_EQ(ps->particles()[0].rotation3D, Vector3(0, 0, 45));
  EXPECT_EQ(ps->particles()[1].startSize, 0.0f);  // no size yet: invisible
  // Removing the middle object closes the gap. Object 3 moves from index 2 to index 1, and its
  // position, colour and size must move with it.
  b->RemoveParticleObj(7, 2);
  b->Refresh();
  ASSERT_EQ(ps->particleCount(), 2);
  EXPECT_EQ(ps->particles()[0].position, Vector3(1, 0, 0));
  EXPECT_EQ(ps->particles()[1].position, Vector3(3, 0, 0));
  EXPECT_EQ(ps->particles()[1].startColor, Color32(255, 0, 0, 255));
  EXPECT_EQ(ps->particles()[1].startSize, 1.0f);
  b->SetPosition(7, 3, Vector3(5, 0, 0));
  b->SetPosition(7, 99, Vector3(9, 9, 9));  // unknown ids only store nothing
  // Kind 8 was never registered, so this call has to return without touching kind 7.
  b->SetColor(8, 3, Color(0, 1, 0, 1));
  b->Refresh();
  EXPECT_EQ(ps->particles()[1].position, Vector3(5, 0, 0));
}

TEST_F(DynamicBatchTest, MisuseIsLoggedAndStaysBounded) {
  DynamicBatch* b = DynamicBatch::Instance();
  // The limit of 2 is what makes the particle counts further down stop at 2.
  b->InitParticleSystem(Template(2), 1);
  engine::ParticleSystem* first = System(1);
  b->InitParticleSystem(Template(), 1);
  EXPECT_EQ(System(1), first);
  EXPECT_TRUE(log_->Contains("fatal error !!! InitParticleSystem id 1 already exist "));
  // An object without a ParticleSystem is refused before a kind is stored, so id 2 stays free.
  b->InitParticleSystem(engine::GameObject::Create("Plain"), 2);
  EXPECT_TRUE(log_->Contains("AddParticleSystem fatal error !!   can't find particle system"));
  EXPECT_FALSE(b->Find(2));
  b->AddParticleObj(5, 1);
  EXPECT_TRUE(log_->Contains("5----- not find  !!!"));
  b->AddParticleObjs(5, {});
  // The count is still 1 from the call before: an empty list logs nothing, even for an unknown
  // kind.
  EXPECT_EQ(log_->Count("not find"), 1);
  // A duplicate object emits a particle but keeps one object.
  b->AddParticleObj(1, 10);
  b->AddParticleObj(1, 10);
  EXPECT_TRUE(log_->Contains("fatal error !! AddParticleObj---idParticleSystem=1--idParticleObj already exist=10"));
  EXPECT_EQ(first->particleCount(), 2);
  EXPECT_EQ(b->Find(1)->objects.size(), 1u);
  // More objects than the system's limit: registered, not drawn.
  b->AddParticleObjs(1, {11, 12, 13});
  // The duplicate of 10 took the second and last particle, so 11, 12 and 13 get none, while the
  // object list grows from 1 to 4.
  EXPECT_EQ(first->particleCount(), 2);
  EXPECT_EQ(b->Find(1)->objects.size(), 4u);
  b->Refresh();
  // Taken after Refresh() so that it includes any growth made by that call.
  const size_t grown = b->bufferSize();
  // Four removals meet only two particles, so the count has to stop at zero.
  for (int id : {10, 11, 12, 13}) b->RemoveParticleObj(1, id);
  EXPECT_EQ(first->particleCount(), 0);
  EXPECT_EQ(b->bufferSize(), grown);  // never shrinks
  // Removing from an empty kind drops it; its object stays until the id is registered again.
  engine::Ref<engine::GameObject> orphan(first->gameObject());
  b->RemoveParticleObj(1, 10);
  EXPECT_FALSE(b->Find(1));
  // A frame passes so that a queued destruction would have taken effect; the object outliving it
  // shows that none was requested.
  Tick();
  EXPECT_TRUE(orphan);
  b->InitParticleSystem(Template(), 1);
  ASSERT_TRUE(b->Find(1));
  Tick();
  EXPECT_FALSE(orphan);
  // RemoveParticle destroys the kind's object.
  engine::Ref<engine::GameObject> current(System(1)->gameObject());
  b->RemoveParticle(1);
  EXPECT_FALSE(b->Find(1));
  Tick();
  EXPECT_FALSE(current);
}

TEST_F(DynamicBatchTest, TimeEncodingAndTextureAnimationObjects) {
  // 1234.5 splits into 1 thousand, a remainder of 234 and a fraction of 0.5. The first two are
  // divided by 1000, giving red 0.001 and green 0.234; blue holds the fraction and alpha is 1.
  EXPECT_EQ(DynamicBatch::EncodeTime(1234.5), Color32(Color(0.001f, 0.234f, 0.5f, 1.0f)));
  DynamicBatch* b = DynamicBatch::Instance();
  b->InitParticleSystem(Template(), 3);
  b->AddParticleObj_TextureAnimation(3, 1);
  engine::ParticleSystem* ps = System(3);
  ASSERT_EQ(ps->particleCount(), 1);
  // Only a bound is checked, not an exact place: a squared length of at most 1 means a distance
  // from the origin of at most 1.
  EXPECT_LE(ps->particles()[0].position.sqrMagnitude(), 1.0f);
  EXPECT_EQ(ps->particles()[0].startColor.a, 255);
  const Color32 c = ps->particles()[0].startColor;
  // The object keeps the particle's byte colour divided by 255, for example 51 becomes 0.2, so a
  // later Refresh() writes the same colour back.
  EXPECT_EQ(b->Find(3)->objects[0].color.r, c.r / 255.0f);
}

TEST_F(DynamicBatchTest, ObjectsShowAtTheirProjectedPositions) {
  auto* camGo = engine::GameObject::Create("Cam");
  camGo->transform()->set_position(Vector3(0, 0, -10));
  auto* cam = camGo->AddComponent<engine::Camera>();
  cam->set_orthographic(true);
  // Half the view height is 4 units, so 8 units cover 32 pixels, or 4 pixels per unit. The target
  // is square, so the same holds across.
  cam->set_orthographicSize(4);
  cam->set_clearFlags(engine::CameraClearFlags::SolidColor);
  cam->set_backgroundColor(Color(0, 0, 0, 1));
  cam->set_targetTexture(engine::RenderTexture::Create(32, 32, 0));
  DynamicBatch* b = DynamicBatch::Instance();
  b->InitParticleSystem(Template(), 1);
  b->AddParticleObjs(1, {1, 2});
  b->SetPositionRotationScale(1, 1, Vector3(-2, 2, 0), Vector3(), 1);
  b->SetColor(1, 1, Color(0, 1, 0, 1));
  b->SetPositionRotationScale(1, 2, Vector3(2, -2, 0), Vector3(), 1);
  Tick();  // the frame writes the particles
  cam->Render();
  const auto& px = cam->targetTexture()->pixels();
  // World (-2, 2) lands at column (-2 + 4) * 4 = 8 and row (2 + 4) * 4 = 24; rows count upwards
  // from the bottom.
  EXPECT_EQ(px[24 * 32 + 8], Color32(0, 255, 0, 255));
  // Object 2 was given no colour and is drawn white.
  EXPECT_EQ(px[8 * 32 + 24], Color32(255, 255, 255, 255));
  // The centre lies between both objects, each one unit wide, so the clear colour shows.
  EXPECT_EQ(px[16 * 32 + 16], Color32(0, 0, 0, 255));
}

TEST_F(DynamicBatchTest, ScriptsAddMoveAndRemoveObjects) {
  lua::LuaState state;
  RegisterEngineLua(state);
  RegisterDynamicBatchLua(state);
  engine::GameObject* tpl = Template();
  // The script looks the template up by this name, so it must be set before the script runs.
  tpl->set_name("MarkerTemplate");
  // RunError() returns an empty string when the script ran through. Vectors and colours are passed
  // as plain tables with named fields.
  ASSERT_EQ(luatest::RunError(state, R"(
    local B = require("Vorkelgame.DynamicBatch").Instance
    local GameObject = engine.GameObject
    B:InitParticleSystem(GameObject.Find("MarkerTemplate"), 4)
    B:AddParticleObjs(4, {1, 2})
    B:AddParticleObj(4, 3)
    B:SetPositionRotationScale(4, 1, {x = 1, y = 2, z = 3}, {x = 0, y = 0, z = 0}, 2)
    B:SetPosition(4, 3, {x = 7, y = 0, z = 0})
    B:SetColor(4, 3, {r = 0, g = 0, b = 1, a = 1})
    B:RemoveParticleObj(4, 2)
  )"), "");
  DynamicBatch::Instance()->Refresh();
  engine::ParticleSystem* ps = System(4);
  ASSERT_TRUE(ps);
  // Three objects were added and object 2 removed, which leaves object 3 at index 1.
  ASSERT_EQ(ps->particleCount(), 2);
  EXPECT_EQ(ps->particles()[0].position, Vector3(1, 2, 3));
  EXPECT_EQ(ps->particles()[0].startSize, 2.0f);
  EXPECT_EQ(ps->particles()[1].position, Vector3(7, 0, 0));
  EXPECT_EQ(ps->particles()[1].startColor, Color32(0, 0, 255, 255));
  ASSERT_EQ(luatest::RunError(state, "require('Vorkelgame.DynamicBatch').Instance:RemoveParticle(4)"), "");
  EXPECT_FALSE(DynamicBatch::Instance()->Find(4));
  state.Close();
}

TEST_F(DynamicBatchTest, ScriptsEmitWithParameters) {
  lua::LuaState state;
  RegisterEngineLua(state);
  RegisterDynamicBatchLua(state);
  Template()->set_name("MarkerTemplate");
  ASSERT_EQ(luatest::RunError(state, R"(
    local B = require("Vorkelgame.DynamicBatch").Instance
    B:InitParticleSystem(engine.GameObject.Find("MarkerTemplate"), 2)
    B:AddParticleObj(2, 1, {position = {x = 1, y = 2, z = 3}, velocity = {x = 0, y = 1, z = 0},
                            startLifetime = 9, startSize = 3, startColor = {r = 1, g = 0, b = 0, a = 1}})
    B:AddParticleObj(2, 2, {startSize = 4})
    B:AddParticleObj(2, 3, nil)
  )"), "");
  engine::ParticleSystem* ps = System(2);
  ASSERT_TRUE(ps);
  // Refresh() has not run yet, so the values below come from the emission itself.
  ASSERT_EQ(ps->particleCount(), 3);
  const auto& p = ps->particles();
  EXPECT_EQ(p[0].position, Vector3(1, 2, 3));
  EXPECT_EQ(p[0].velocity, Vector3(0, 1, 0));
  EXPECT_EQ(p[0].startLifetime, 9.0f);
  // No frame has passed since the emission, so the whole lifetime is left.
  EXPECT_EQ(p[0].remainingLifetime, 9.0f);
  EXPECT_EQ(p[0].startSize, 3.0f);
  EXPECT_EQ(p[0].startColor, Color32(255, 0, 0, 255));
  // Parameters not given keep the system's values; the object's colour is the start colour.
  EXPECT_EQ(p[1].startSize, 4.0f);
  EXPECT_EQ(p[1].velocity, Vector3(0, 0, 0));
  EXPECT_EQ(p[1].startColor, Color32(255, 255, 255, 255));
  // An explicit nil counts as no parameters.
  EXPECT_EQ(p[2].startSize, ps->main().startSize);
  ParticleSystemObj* k = DynamicBatch::Instance()->Find(2);
  // The start colour must also be stored in the object, because Refresh() writes the object's
  // colour over the particle's.
  EXPECT_EQ(k->objects[0].color, Color(1, 0, 0, 1));
  EXPECT_EQ(k->objects[1].color, Color::white());
  DynamicBatch::Instance()->Refresh();
  EXPECT_EQ(ps->particles()[0].startColor, Color32(255, 0, 0, 255));
  // A parameter of the wrong type is an error that names it; nothing is emitted.
  const std::string err = luatest::RunError(state, "require('Vorkelgame.DynamicBatch').Instance:AddParticleObj(2, 4, {startSize = 'big'})");
  EXPECT_NE(err.find("bad emission parameter 'startSize' (number expected)"), std::string::npos) << err;
  EXPECT_EQ(ps->particleCount(), 3);
  // The object is not registered either, so a failed call leaves the kind as it was and id 4 can
  // still be added.
  EXPECT_FALSE(k->Find(4));
  state.Close();
}

}  // namespace
