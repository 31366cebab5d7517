/*
 * Checks the arithmetic that turns anchors, pivot, anchored position and size delta into a
 * rectangle, and the way back from offsets, edge insets and direct moves. A table covers single
 * rectangles under a 400 x 300 parent; later tests change the parent, replace a plain transform,
 * and load a hierarchy from prefab JSON. Anchors are fractions of the parent's rectangle, so a
 * child's position and size are derived again whenever the parent's size changes.
 */
#include <gtest/gtest.h>

#include "engine/scene/GameObject.h"
#include "engine/scene/Prefab.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIObject.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

// One row of the table: the fields up to sizeDelta are inputs, the rest are expected results. The
// name labels a failing row in the test output.
struct RectCase {
  const char* name;
  Vector2 parentPivot;
  Vector2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
  // Measured from the child's own pivot, so a pivot of (0, 1) with height 40 gives y = -40.
  Rect rect;
  // localPosition runs from the parent's pivot to the child's pivot. The offsets run from the
  // anchor corners to the matching corners of the rectangle. In "stretched inset" the width is 400
  // - 20 = 380, offsetMin.x is 5 - (-20 * 0.5) = 15 and offsetMax.x is 5 + (-20 * 0.5) = -5.
  Vector2 localPosition, offsetMin, offsetMax;
};

// Parent: a 400 x 300 rectangle.
const RectCase kCases[] = {
    {"centred", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 50},
     {-50, -25, 100, 50}, {0, 0}, {-50, -25}, {50, 25}},
    {"stretched", {0.5f, 0.5f}, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0},
     {-200, -150, 400, 300}, {0, 0}, {0, 0}, {0, 0}},
    {"stretched inset", {0.5f, 0.5f}, {0, 0}, {1, 1}, {0.5f, 0.5f}, {5, 0}, {-20, -40},
     {-190, -130, 380, 260}, {5, 0}, {15, 20}, {-5, -20}},
    {"top left", {0.5f, 0.5f}, {0, 1}, {0, 1}, {0, 1}, {10, -20}, {100, 40},
     {0, -40, 100, 40}, {-190, 130}, {10, -60}, {110, -20}},
    {"bottom right", {0.5f, 0.5f}, {1, 0}, {1, 0}, {1, 0}, {-5, 5}, {50, 60},
     {-50, 0, 50, 60}, {195, -145}, {-55, 5}, {-5, 65}},
    {"horizontal band", {0.5f, 0.5f}, {0, 0.5f}, {1, 0.5f}, {0.5f, 0}, {0, 10}, {-100, 30},
     {-150, 0, 300, 30}, {0, 10}, {50, 10}, {-50, 40}},
    {"off-centre pivot", {0.5f, 0.5f}, {0.25f, 0.25f}, {0.75f, 0.75f}, {0.25f, 0.75f}, {0, 0}, {0, 0},
     {-50, -112.5f, 200, 150}, {-50, 37.5f}, {0, 0}, {0, 0}},
    {"parent pivot lower left", {0, 0}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 50},
     {-50, -25, 100, 50}, {200, 150}, {-50, -25}, {50, 25}},
    {"parent pivot lower left, stretched", {0, 0}, {0, 0}, {1, 1}, {0, 0}, {10, 20}, {-10, -20},
     {0, 0, 390, 280}, {10, 20}, {10, 20}, {0, 0}},
};

// The label names the compared quantity, since a failure here would otherwise point only at this
// helper.
void ExpectNear(Vector2 a, Vector2 b, const char* what) {
  EXPECT_NEAR(a.x, b.x, 1e-4f) << what;
  EXPECT_NEAR(a.y, b.y, 1e-4f) << what;
}

class UiRectTransformTest : public testsupport::EngineTest {};

TEST_F(UiRectTransformTest, RectFromAnchorsPivotAndOffsets) {
  for (const RectCase& c : kCases) {
    SCOPED_TRACE(c.name);
    GameObject* parentGo = ui::CreateUIObject("Parent");
    auto* parent = dynamic_cast<RectTransform*>(parentGo->transform());
    ASSERT_NE(parent, nullptr);
    parent->set_pivot(c.parentPivot);
    // This parent has no parent of its own to stretch with, so its size delta is its full size.
    parent->set_sizeDelta({400, 300});
    auto* rt = dynamic_cast<RectTransform*>(ui::CreateUIObject("Child", parent)->transform());
    rt->set_anchorMin(c.anchorMin);
    rt->set_anchorMax(c.anchorMax);
    rt->set_pivot(c.pivot);
    rt->set_anchoredPosition(c.anchoredPosition);
    rt->set_sizeDelta(c.sizeDelta);

    const Rect r = rt->rect();
    EXPECT_NEAR(r.x, c.rect.x, 1e-4f);
    EXPECT_NEAR(r.y, c.rect.y, 1e-4f);
    EXPECT_NEAR(r.width, c.rect.width, 1e-4f);
    EXPECT_NEAR(r.height, c.rect.height, 1e-4f);
    ExpectNear({rt->localPosition().x, rt->localPosition().y}, c.localPosition, "localPosition");
    ExpectNear(rt->offsetMin(), c.offsetMin, "offsetMin");
    ExpectNear(rt->offsetMax(), c.offsetMax, "offsetMax");

    // Setting the offsets back reproduces the same rectangle.
    const Vector2 omin = rt->offsetMin(), omax = rt->offsetMax();
    // Both offsets are moved inwards and then restored one at a time. Each setter has to keep the
    // opposite corner in place while changing position and size together; otherwise the final
    // values would drift from the inputs.
    rt->set_offsetMin(omin + Vector2(3, 4));
    rt->set_offsetMax(omax + Vector2(-3, -4));
    rt->set_offsetMin(omin);
    rt->set_offsetMax(omax);
    ExpectNear(rt->anchoredPosition(), c.anchoredPosition, "anchoredPosition after offsets");
    ExpectNear(rt->sizeDelta(), c.sizeDelta, "sizeDelta after offsets");
    // Destroying the parent takes the child with it, so each row starts with a fresh pair.
    Object::DestroyImmediate(parentGo);
  }
}

TEST_F(UiRectTransformTest, ChildFollowsParentResizeAndDirectMovesUpdateAnchoredPosition) {
  auto* parent = ui::GetOrAddRectTransform(ui::CreateUIObject("Parent"));
  parent->set_sizeDelta({400, 300});
  auto* corner = dynamic_cast<RectTransform*>(ui::CreateUIObject("Corner", parent)->transform());
  corner->set_anchorMin({1, 1});
  corner->set_anchorMax({1, 1});
  corner->set_anchoredPosition({-10, -10});
  auto* grandchild = dynamic_cast<RectTransform*>(ui::CreateUIObject("Fill", corner)->transform());
  grandchild->set_anchorMin({0, 0});
  grandchild->set_anchorMax({1, 1});
  grandchild->set_sizeDelta({0, 0});

  // The parent's pivot is central, so its top right corner moves to (300, 250). The anchored
  // position of (-10, -10) is kept, which puts the child at (290, 240).
  parent->set_sizeDelta({600, 500});
  EXPECT_NEAR(corner->localPosition().x, 290, 1e-4f);
  EXPECT_NEAR(corner->localPosition().y, 240, 1e-4f);
  EXPECT_EQ(corner->anchoredPosition(), Vector2(-10, -10));

  // The grandchild is stretched with a zero size delta, so it takes exactly its parent's new size.
  corner->set_sizeDelta({40, 20});
  EXPECT_NEAR(grandchild->rect().width, 40, 1e-4f);
  EXPECT_NEAR(grandchild->rect().height, 20, 1e-4f);

  // Writing the local position works backwards: the anchor point (300, 250) is subtracted, giving
  // an anchored position of (-200, -200). Depth has no anchor and passes through unchanged.
  corner->set_localPosition({100, 50, 7});
  EXPECT_NEAR(corner->anchoredPosition().x, 100 - 300, 1e-4f);
  EXPECT_NEAR(corner->anchoredPosition().y, 50 - 250, 1e-4f);
  EXPECT_NEAR(corner->anchoredPosition3D().z, 7, 1e-4f);
}

TEST_F(UiRectTransformTest, EdgeInsetsSizesAndCorners) {
  auto* parent = ui::GetOrAddRectTransform(ui::CreateUIObject("Parent"));
  parent->set_sizeDelta({400, 300});
  auto* rt = dynamic_cast<RectTransform*>(ui::CreateUIObject("Bar", parent)->transform());

  // Each call fixes one axis and must leave the other alone, since the checks below read both. The
  // parent's top edge is at 150, so an inset of 10 and a size of 50 give y from 90 to 140.
  rt->SetInsetAndSizeFromParentEdge(RectTransform::Edge::Top, 10, 50);
  rt->SetInsetAndSizeFromParentEdge(RectTransform::Edge::Left, 20, 100);
  Vector3 c[4];
  rt->GetLocalCorners(c);
  // In the parent's space the bar spans x -180..-80 and y 90..140.
  const Vector3 lower = rt->localPosition() + c[0], upper = rt->localPosition() + c[2];
  EXPECT_NEAR(lower.x, -180, 1e-4f);
  EXPECT_NEAR(upper.x, -80, 1e-4f);
  EXPECT_NEAR(upper.y, 140, 1e-4f);
  EXPECT_NEAR(lower.y, 90, 1e-4f);

  rt->set_anchorMin({0, 0});
  rt->set_anchorMax({1, 0});
  // The anchors now span the parent's width of 400, so a width of 250 is stored as a size delta of
  // 250 - 400 = -150.
  rt->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, 250);
  EXPECT_NEAR(rt->rect().width, 250, 1e-4f);
  EXPECT_NEAR(rt->sizeDelta().x, -150, 1e-4f);

  parent->set_localScale({2, 2, 1});
  parent->set_localPosition({1000, 500, 0});
  // Differences between corners cancel the parent's move and leave only its scale: 250 becomes
  // 500, and the height of 50 set earlier becomes 100.
  rt->GetWorldCorners(c);
  EXPECT_NEAR(c[2].x - c[0].x, 500, 1e-3f);
  EXPECT_NEAR(c[1].y - c[0].y, 100, 1e-3f);
}

TEST_F(UiRectTransformTest, AddingARectTransformReplacesThePlainTransform) {
  GameObject* root = GameObject::Create("Root");
  GameObject* go = GameObject::Create("Plain");
  GameObject* child = GameObject::Create("Child");
  go->transform()->SetParent(root->transform(), false);
  child->transform()->SetParent(go->transform(), false);
  go->transform()->set_localPosition({30, 40, 5});

  // The old transform is replaced by a new component, so pointers to it taken earlier must not be
  // used afterwards. The code below fetches the transform again and checks the links in both
  // directions, to the parent and to the child.
  RectTransform* rt = ui::GetOrAddRectTransform(go);
  ASSERT_NE(rt, nullptr);
  EXPECT_EQ(go->transform(), rt);
  EXPECT_EQ(rt->parent(), root->transform());
  ASSERT_EQ(rt->childCount(), 1);
  EXPECT_EQ(rt->GetChild(0), child->transform());
  EXPECT_EQ(child->transform()->parent(), rt);
  EXPECT_EQ(root->transform()->GetChild(0), rt);
  EXPECT_EQ(rt->localPosition(), Vector3(30, 40, 5));
  // The parent is a plain transform with no rectangle, so the anchors add nothing and the anchored
  // position equals the local x and y.
  EXPECT_EQ(rt->anchoredPosition(), Vector2(30, 40));
  // A RectTransform is itself a Transform, so a leftover plain one would make this count 2.
  EXPECT_EQ(go->GetComponents<Transform>().size(), 1u);
  EXPECT_EQ(ui::GetOrAddRectTransform(go), rt);
  Object::DestroyImmediate(root);
}

TEST_F(UiRectTransformTest, PrefabsCarryRectTransformsAndComponentReferences) {
  // The RectTransform comes after a component that requires one: its values still apply.
  const auto node = nlohmann::json::parse(R"({
    "name": "Panel",
    "components": [
      {"type": "engine.UI.Image", "fields": {"color": {"r": 1, "g": 0, "b": 0, "a": 1}}},
      {"type": "engine.UI.Button", "fields": {"targetGraphic": {"path": ".", "type": "engine.UI.Image"}}},
      {"type": "engine.UI.ScrollRect", "fields": {"content": {"path": "Viewport/Content", "type": "engine.RectTransform"},
                                                 "viewport": {"path": "Viewport", "type": "engine.RectTransform"},
                                                 "horizontal": false}},
      {"type": "engine.RectTransform", "fields": {"anchorMin": {"x": 0, "y": 0}, "anchorMax": {"x": 0, "y": 0},
                                                  "sizeDelta": {"x": 300, "y": 200}, "anchoredPosition": {"x": 150, "y": 100}}}
    ],
    "children": [
      {"name": "Viewport",
       "components": [{"type": "engine.RectTransform", "fields": {"anchorMin": {"x": 0, "y": 0}, "anchorMax": {"x": 1, "y": 1},
                                                                  "sizeDelta": {"x": -20, "y": -20}}}],
       "children": [{"name": "Content", "components": [{"type": "engine.RectTransform"}]}]}
    ]})");
  // Reference paths start at the node that holds the component, with "." meaning the node itself.
  // The scroll view names children that come later in the JSON, so its references can only be
  // resolved once those children exist.
  GameObject* go = PrefabFormat::Instantiate(node, nullptr, nullptr);
  ASSERT_NE(go, nullptr);
  Tick();
  auto* rt = dynamic_cast<RectTransform*>(go->transform());
  ASSERT_NE(rt, nullptr);
  EXPECT_EQ(go->GetComponents<Transform>().size(), 1u);
  EXPECT_EQ(rt->sizeDelta(), Vector2(300, 200));
  EXPECT_EQ(rt->anchoredPosition(), Vector2(150, 100));
  Transform* viewport = rt->Find("Viewport");
  ASSERT_NE(viewport, nullptr);
  // The viewport is stretched over a parent 300 wide with a size delta of -20, which leaves 280.
  EXPECT_EQ(dynamic_cast<RectTransform*>(viewport)->rect().width, 280);
  auto* button = go->GetComponent<ui::Button>();
  EXPECT_EQ(button->targetGraphic(), go->GetComponent<ui::Image>());
  auto* scroll = go->GetComponent<ui::ScrollRect>();
  EXPECT_EQ(scroll->viewport(), viewport);
  EXPECT_EQ(scroll->content(), viewport->Find("Content"));
  EXPECT_FALSE(scroll->horizontal());
}

}  // namespace
