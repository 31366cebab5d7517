/*
 * Exercises guide components, key-value storage and scene markers on real engine objects, and
 * reads the guide events through Lua. The fixture registers Lua observers that append each
 * notification to a `posts` table; a test then wakes, clicks, toggles or destroys an object and
 * compares the text that table has gathered. Reading the table also empties it, so the order of
 * the checks matters: each one covers what happened since the one before. The first guide test
 * tells the story step by step, and a later one runs the same rules over a table of settings.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/NotificationCenter.h"
#include "foundation/NotificationCenterLua.h"
#include "support/LuaTestSupport.h"
#include "lua/LuaBind.h"
#include "support/EngineFixture.h"
#include "world/camera/CameraManager.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "world/camera/NoviceGuideComponent.h"
#include "world/camera/UserData.h"
#include "world/camera/SceneMarkers.h"
#include "engine/storage/Application.h"

using Vorkelgame::NoviceGuide::NoviceGuideComponent;

namespace {

class NoviceGuideTest : public testsupport::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    lua::Module(state, "engine").Class<engine::GameObject>("GameObject").Property("name", [](engine::GameObject& g) {
      // The observer script reads go.name, so this property has to be bound before a guide event
      // carrying an object arrives.
      return g.name();
    });
    Vorkelgame::RegisterNotificationCenterLua(state);
    // One entry is stored per notification: the event, the id and, if an object came along, its
    // name, as in "addGuideGameObject 5 Guide5". Events without an object end after the id.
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
  void TearDown() override {
    // The observers are Lua functions of this state, so the notification center goes first and the
    // state closes after it.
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
  // Joins the entries with "; " and then clears the table. A second notification would therefore
  // show up as extra text and fail an exact comparison, and "" means that nothing was posted since
  // the last call.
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

  // Id -1 without isOnEnable posts neither on waking nor on a click; the single check after the
  // click covers both. Its removal is still posted.
  NoviceGuideComponent* gm = Make(-1);
  gm->OnPointerClick();
  EXPECT_EQ(Posts(), "");
  engine::Object::DestroyImmediate(gm->gameObject());
  EXPECT_EQ(Posts(), "removeGuideGameObject -1");

  // With isOnEnable, id -1 is announced, and just once for the first activation although that both
  // wakes and enables the component.
  NoviceGuideComponent* ge = Make(-1, true);
  EXPECT_EQ(Posts(), "addGuideGameObject -1 Guide-1");
  ge->gameObject()->SetActive(false);
  ge->gameObject()->SetActive(true);
  EXPECT_EQ(Posts(), "addGuideGameObject -1 Guide-1");
  ge->isRemoveGuideObj = false;
  engine::Object::DestroyImmediate(ge->gameObject());
  EXPECT_EQ(Posts(), "");

  // Id 0 stays silent even when AddGuideGameObject is called directly, yet its removal is posted.
  NoviceGuideComponent* g0 = Make(0, true);
  g0->OnPointerClick();
  g0->AddGuideGameObject();
  EXPECT_EQ(Posts(), "");
  engine::Object::DestroyImmediate(g0->gameObject());
  EXPECT_EQ(Posts(), "removeGuideGameObject 0");
  // These are static, so they are checked after all the clicks above: none of them started a
  // forced guide or changed the current id.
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
  // Reading an absent key throws instead of giving an empty string, so callers ask ContainsKey
  // first when a key may be missing.
  EXPECT_THROW(d->GetUserData("missing"), std::out_of_range);
}


// Twelve rows cross three ids with both flags. Id 5 posts on waking whatever the flags, -1 needs
// onEnable, and 0 never does. A later enabling posts for onEnable with an id other than 0, a click
// posts for id 5 alone, and destroying depends on removeObj alone.
TEST_F(NoviceGuideTest, GuideTableOverIdsEnablingAndRemoval) {
  struct Case {
    int id;
    bool onEnable, removeObj;
    const char* wake;     // waking (first enabling included)
    const char* enable;   // a later disable and enable
    const char* click;
    const char* destroy;
  };
  const Case cases[] = {
      {-1, false, false, "", "", "", ""},
      {-1, false, true, "", "", "", "removeGuideGameObject -1"},
      {-1, true, false, "addGuideGameObject -1 Guide-1", "addGuideGameObject -1 Guide-1", "", ""},
      {-1, true, true, "addGuideGameObject -1 Guide-1", "addGuideGameObject -1 Guide-1", "", "removeGuideGameObject -1"},
      {0, false, false, "", "", "", ""},
      {0, false, true, "", "", "", "removeGuideGameObject 0"},
      {0, true, false, "", "", "", ""},
      {0, true, true, "", "", "", "removeGuideGameObject 0"},
      {5, false, false, "addGuideGameObject 5 Guide5", "", "startNextGuide 5", ""},
      {5, false, true, "addGuideGameObject 5 Guide5", "", "startNextGuide 5", "removeGuideGameObject 5"},
      {5, true, false, "addGuideGameObject 5 Guide5", "addGuideGameObject 5 Guide5", "startNextGuide 5", ""},
      {5, true, true, "addGuideGameObject 5 Guide5", "addGuideGameObject 5 Guide5", "startNextGuide 5",
       "removeGuideGameObject 5"},
  };
  for (const Case& c : cases) {
    // Names the failing row, for example "-1 onEnable remove".
    SCOPED_TRACE(std::to_string(c.id) + (c.onEnable ? " onEnable" : "") + (c.removeObj ? " remove" : ""));
    auto* go = engine::GameObject::Create("Guide" + std::to_string(c.id));
    go->SetActive(false);
    auto* g = go->AddComponent<NoviceGuideComponent>();
    g->componentId = c.id;
    g->isOnEnable = c.onEnable;
    // Make() leaves this flag at its default, so the rows build their objects here, with all three
    // fields set before waking.
    g->isRemoveGuideObj = c.removeObj;
    go->SetActive(true);
    EXPECT_EQ(Posts(), c.wake);
    // Both switches share one reading, so a post caused by disabling would fail the row too.
    go->SetActive(false);
    go->SetActive(true);
    EXPECT_EQ(Posts(), c.enable);
    g->OnPointerClick();
    EXPECT_EQ(Posts(), c.click);
    engine::Object::DestroyImmediate(go);
    EXPECT_EQ(Posts(), c.destroy);
  }
  // isExecuteFunctionOnAwake off: waking posts nothing.
  auto* go = engine::GameObject::Create("Guide7");
  go->SetActive(false);
  auto* g = go->AddComponent<NoviceGuideComponent>();
  g->componentId = 7;
  // Id 5 is announced on waking in the table above with this flag left at its default, so the
  // silence here comes from the flag.
  g->isExecuteFunctionOnAwake = false;
  go->SetActive(true);
  EXPECT_EQ(Posts(), "");
}

TEST_F(NoviceGuideTest, MarkersCarryTheirFieldsAndLockFrameRateSetsTheRate) {
  auto* go = engine::GameObject::Create("Marker");
  auto* b = go->AddComponent<Vorkelgame::BuildInfo>();
  b->buildingIndex = 3;
  b->objType = 2;
  b->state = 1;
  auto* copy = engine::GameObject::Instantiate(go)->GetComponent<Vorkelgame::BuildInfo>();
  // Each field gets its own decimal digit, 3 * 100 + 2 * 10 + 1 = 321, so swapped fields are
  // caught as well as lost ones.
  EXPECT_EQ(copy->buildingIndex * 100 + copy->objType * 10 + copy->state, 321);
  // Starts from a rate other than 30, so that the later 30 can only come from the component.
  engine::Application::setTargetFrameRate(-1);
  auto* holder = engine::GameObject::Create("Rate");
  // Adding the component to an inactive object must leave the rate alone; activation is what
  // applies it.
  holder->SetActive(false);
  holder->AddComponent<LockFrameRate>();
  EXPECT_EQ(engine::Application::targetFrameRate(), -1);
  holder->SetActive(true);
  EXPECT_EQ(engine::Application::targetFrameRate(), 30);
  EXPECT_EQ(go->AddComponent<Vorkelgame::NpcInfo>()->NpcId, 0);
  EXPECT_EQ(go->AddComponent<Vorkelgame::AdventureStage>()->stageObj.get(), nullptr);
}
