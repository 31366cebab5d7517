/*
 * Tests guide components, per-object user data and the camera manager against a running engine and
 * Lua state. The fixture subscribes Lua closures to three notification names, so what a component
 * posts on waking, on a click or on destruction ends up as text in the Lua table posts. Posts()
 * returns that text and empties the table, so each expectation sees just what was posted since the
 * previous call.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/NotificationCenter.h"
#include "foundation/NotificationCenterLua.h"
#include "support/LuaTestSupport.h"
#include "lua/LuaBind.h"
#include "support/EngineFixture.h"
#include "world/CameraManager.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "world/NoviceGuideComponent.h"
#include "world/UserData.h"

using Vorkelgame::NoviceGuide::NoviceGuideComponent;

namespace {

class NoviceGuideTest : public testsupport::EngineTest {
 protected:
  // The closures read go.name, so GameObject needs that property bound before a component
  // announces itself. RunError gives an empty string when the chunk ran cleanly; otherwise the
  // ASSERT ends the test here.
  void SetUp() override {
    EngineTest::SetUp();
    lua::Module(state, "engine").Class<engine::GameObject>("GameObject").Property("name", [](engine::GameObject& g) {
      return g.name();
    });
    Vorkelgame::RegisterNotificationCenterLua(state);
    ASSERT_EQ(luatest::RunError(state, R"(
      posts = {}
      local NC = require("Vorkelgame.NotificationCenter").Instance
      local o = {}
      for _, n in ipairs({"addGuideGameObject", "startNextGuide", "removeGuideGameObject"}) do
        NC:RegisterObserver(n, function(self, id, go)
          posts[#posts + 1] = n .. " " .. tostring(id) .. (go and (" " .. go.name) or "")
        end, o)
      end
    )"),
              "");
  }
  // The center is destroyed while the Lua state is still open, because its observers are closures
  // of that state.
  void TearDown() override {
    Vorkelgame::NotificationCenter::Destroy();
    state.Close();
    EngineTest::TearDown();
  }
  // Adds a guide component with these fields (set while the object is inactive, so Awake sees them).
  NoviceGuideComponent* Make(int id, bool onEnable = false) {
    auto* go = engine::GameObject::Create("Guide" + std::to_string(id));
    go->SetActive(false);
    auto* g = go->AddComponent<NoviceGuideComponent>();
    g->componentId = id;
    g->isOnEnable = onEnable;
    go->SetActive(true);
    return g;
  }
  // Several posts are joined with "; ", so an unexpected second announcement fails the comparison
  // as well.
  std::string Posts() {
    std::string s = luatest::Eval(state, "table.concat(posts, '; ')");
    luatest::RunError(state, "posts = {}");
    return s;
  }
  lua::LuaState state;
};

}  // namespace

TEST_F(NoviceGuideTest, GuideElementsAnnounceThemselvesClicksAndRemoval) {
  NoviceGuideComponent* g5 = Make(5);
  EXPECT_EQ(Posts(), "addGuideGameObject 5 Guide5");
  g5->OnPointerClick();
  EXPECT_EQ(Posts(), "startNextGuide 5");
  g5->gameObject()->SetActive(false);
  g5->gameObject()->SetActive(true);  // not announced again without isOnEnable
  EXPECT_EQ(Posts(), "");
  engine::Object::DestroyImmediate(g5->gameObject());
  EXPECT_EQ(Posts(), "removeGuideGameObject 5");

  // Id -1 without isOnEnable posts nothing on waking or on a click; the one empty Posts() covers
  // both. Its removal is still announced.
  NoviceGuideComponent* gm = Make(-1);
  gm->OnPointerClick();
  EXPECT_EQ(Posts(), "");
  engine::Object::DestroyImmediate(gm->gameObject());
  EXPECT_EQ(Posts(), "removeGuideGameObject -1");

  // With isOnEnable the same id is announced once on creation, not twice, and once more after
  // being switched off and on.
  NoviceGuideComponent* ge = Make(-1, true);
  EXPECT_EQ(Posts(), "addGuideGameObject -1 Guide-1");
  ge->gameObject()->SetActive(false);
  ge->gameObject()->SetActive(true);
  EXPECT_EQ(Posts(), "addGuideGameObject -1 Guide-1");
  // Clearing this flag before the destruction suppresses the removal post.
  ge->isRemoveGuideObj = false;
  engine::Object::DestroyImmediate(ge->gameObject());
  EXPECT_EQ(Posts(), "");

  // Id 0 stays silent even with isOnEnable and a direct AddGuideGameObject call, yet its
  // destruction is posted.
  NoviceGuideComponent* g0 = Make(0, true);
  g0->OnPointerClick();
  g0->AddGuideGameObject();
  EXPECT_EQ(Posts(), "");
  engine::Object::DestroyImmediate(g0->gameObject());
  EXPECT_EQ(Posts(), "removeGuideGameObject 0");
  EXPECT_FALSE(NoviceGuideComponent::isInForceGuide);
  EXPECT_EQ(NoviceGuideComponent::curComponentId, -1);
}

TEST_F(NoviceGuideTest, UserDataKeepsTheLastValuePerKey) {
  auto* d = engine::GameObject::Create("Fx")->AddComponent<Vorkelgame::UserData>();
  EXPECT_FALSE(d->ContainsKey("sortingOrder"));
  d->SetUserData("sortingOrder", "3");
  d->SetUserData("sortingOrder", "12");
  EXPECT_TRUE(d->ContainsKey("sortingOrder"));
  EXPECT_EQ(d->GetUserData("sortingOrder"), "12");
  // A missing key throws instead of giving an empty string, so callers that are unsure ask
  // ContainsKey first.
  EXPECT_THROW(d->GetUserData("missing"), std::out_of_range);
}

TEST_F(NoviceGuideTest, CameraManagerFallsBackToTheEngineMainCamera) {
  auto& cm = Vorkelgame::CameraManager::Instance();
  EXPECT_EQ(cm.Main(), nullptr);
  EXPECT_TRUE(cm.GetMainCameraFrustumPlanes().empty());
  auto* go = engine::GameObject::Create("Main Camera");
  go->set_tag("MainCamera");
  auto* cam = go->AddComponent<engine::Camera>();
  EXPECT_EQ(cm.Main(), cam);
  // Bound by reference, so the address comparison below shows that both calls return the same
  // container.
  const auto& planes = cm.GetMainCameraFrustumPlanes(true);
  EXPECT_EQ(planes.size(), 6u);
  EXPECT_EQ(&cm.GetMainCameraFrustumPlanes(), &planes);
  auto* other = engine::GameObject::Create("Other")->AddComponent<engine::Camera>();
  // A camera registered under 0 takes precedence over the tagged one.
  cm.Register(0, other);
  EXPECT_EQ(cm.Main(), other);
  engine::Object::DestroyImmediate(other->gameObject());
  EXPECT_EQ(cm.Main(), cam);  // the destroyed entry is dropped
}
