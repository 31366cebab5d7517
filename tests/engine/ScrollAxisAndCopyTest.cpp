/*
 * Checks that a scroll axis switched off loses its speed for good, and that cloning and
 * re-parenting can keep either the world or the local placement. The scroll case sets a velocity
 * directly and ticks frames; the placement case compares transforms without any tick.
 */
#include <gtest/gtest.h>

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/EventData.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/UIObject.h"
#include "support/EngineFixture.h"

using namespace engine;
using namespace engine::ui;

namespace {

class ScrollAxisAndCopyTest : public testsupport::EngineTest {};

TEST_F(ScrollAxisAndCopyTest, AnAxisSwitchedOffDuringADragStopsAtOnceAndDoesNotGlideLater) {
  GameObject* viewGo = CreateUIObject("View");
  auto* view = dynamic_cast<RectTransform*>(viewGo->transform());
  view->set_sizeDelta({100, 100});
  auto* scroll = viewGo->AddComponent<ScrollRect>();
  auto* content = dynamic_cast<RectTransform*>(CreateUIObject("Content", viewGo->transform())->transform());
  // Stretched across the view's width and pinned to its top edge, so the size below means a height
  // of 1000 and no extra width.
  content->set_anchorMin({0, 1});
  content->set_anchorMax({1, 1});
  content->set_pivot({0, 1});
  content->set_sizeDelta({0, 1000});
  scroll->set_content(content);
  scroll->set_horizontal(false);
  // Content of 1000 in a view of 100 can travel 900; at 200 it is well inside that range, so no
  // pull from an edge can blur the checks.
  content->set_anchoredPosition({0, 200});
  Tick();

  scroll->set_velocity({0, 900});
  scroll->set_vertical(false);  // e.g. a drag handed to another panel
  // The speed is dropped inside the setter, before any tick. If it were only ignored while the
  // axis is off, the glide would resume once the axis is on again.
  EXPECT_EQ(scroll->velocity().y, 0.0f);
  const float y = content->anchoredPosition().y;
  Tick(5);
  EXPECT_EQ(content->anchoredPosition().y, y);
  scroll->set_vertical(true);  // allowed again: nothing left over to glide with
  Tick(5);
  EXPECT_EQ(content->anchoredPosition().y, y);

  // With the axis on, the same speed glides.
  scroll->set_velocity({0, 900});
  Tick(2);
  EXPECT_GT(content->anchoredPosition().y, y);
}

TEST_F(ScrollAxisAndCopyTest, InstantiateAndSetParentCanKeepTheWorldPlacement) {
  GameObject* a = GameObject::Create("a");
  a->transform()->set_localPosition({10, 20, 0});
  a->transform()->set_localScale({2, 2, 2});
  GameObject* b = GameObject::Create("b");
  b->transform()->set_localPosition({-5, 7, 0});
  b->transform()->set_localScale({0.5f, 0.5f, 0.5f});
  GameObject* orig = GameObject::Create("orig");
  orig->transform()->SetParent(a->transform(), false);
  orig->transform()->set_localPosition({3, 4, 0});
  const Vector3 world = orig->transform()->position();
  // Parent a doubles (3,4) to (6,8) and adds (10,20), giving (16,28).
  ASSERT_NEAR((world - Vector3(16, 28, 0)).magnitude(), 0, 1e-4f);

  // Keeping the world placement under b, at (-5,7) with scale 0.5, needs a local position of
  // (42,42) and a local scale of 4, because 4 * 0.5 gives the original world scale of 2.
  GameObject* inWorld = GameObject::Instantiate(orig, b->transform(), true);
  EXPECT_EQ(inWorld->transform()->parent(), b->transform());
  EXPECT_NEAR((inWorld->transform()->position() - world).magnitude(), 0, 1e-4f);
  EXPECT_NEAR((inWorld->transform()->lossyScale() - Vector3(2, 2, 2)).magnitude(), 0, 1e-4f);

  // With false the local values are copied as they are, so this clone ends up elsewhere in the
  // world, at (-3.5, 9).
  GameObject* local = GameObject::Instantiate(orig, b->transform(), false);
  EXPECT_NEAR((local->transform()->localPosition() - Vector3(3, 4, 0)).magnitude(), 0, 1e-4f);

  // Moving under another parent keeps the world position by default.
  local->transform()->SetParent(a->transform());
  EXPECT_NEAR((local->transform()->position() - b->transform()->TransformPoint({3, 4, 0})).magnitude(), 0, 1e-4f);
}

}  // namespace
