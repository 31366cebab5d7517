/*
 * Calls the Lua transform, layout, text and button helpers on real engine objects and compares
 * what they answer with fixed text. A test builds a small object tree in C++, publishes it to the
 * Lua state as globals and walks a table of rows or steps. What one row changes is what later rows
 * read, so the order within a table is part of the test. Some effects are then checked directly on
 * the C++ objects.
 */
#include <gtest/gtest.h>

#include "LuaUtilTestSupport.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIObject.h"
#include "scripting/LuaUtilTransform.h"
#include "scripting/LuaUtilTransformLua.h"

using namespace Vorkelgame;

namespace {

// setup holds Lua statements and may be empty, expr is a Lua expression, and expected is its
// result as text, so a boolean or a missing object shows up as 'true' or 'nil'.
struct Case {
  const char* setup;
  const char* expr;
  const char* expected;
};

class TransformHelpersTest : public luatest::LuaUtilTest {
 protected:
  void SetUp() override {
    // The base runs first because lua_ is used right after it, and the module is registered before
    // require looks for it. A failed assertion here keeps the test body from running without U.
    LuaUtilTest::SetUp();
    RegisterLuaUtilTransform(*lua_);
    ASSERT_TRUE(lua_->DoString("U = require('Vorkelgame.LuaUtil')"));
  }
  // The table runs on after a mismatch, but later rows may then fail only because they build on
  // the state of the failed one.
  void RunCases(const Case* cases, size_t n) {
    for (size_t i = 0; i < n; ++i) EXPECT_EQ(Run(cases[i].setup, cases[i].expr), cases[i].expected) << cases[i].expr;
  }
};

}  // namespace

// The 90 degree turn sends the root's x axis to world -z, so the child lands at (1, 2, 3) + 2 x
// (0, 0, -1) = (1, 2, 1). Turn, scale and offset all differ from their defaults, so mixing up
// local and world values shows in the numbers.
TEST_F(TransformHelpersTest, PlacementAndHierarchy) {
  // root at (1, 2, 3), turned 90 degrees about y, scale 2; child one unit along the root's x.
  auto* root = engine::GameObject::Create("root");
  root->transform()->set_position({1, 2, 3});
  root->transform()->set_eulerAngles({0, 90, 0});
  root->transform()->set_localScale({2, 2, 2});
  auto* child = engine::GameObject::Create("child");
  child->transform()->SetParent(root->transform(), false);
  child->transform()->set_localPosition({1, 0, 0});
  auto* grand = engine::GameObject::Create("grand");
  grand->transform()->SetParent(child->transform(), false);
  auto* other = engine::GameObject::Create("other");
  SetGlobal("root", root);
  SetGlobal("child", child);
  SetGlobal("grand", grand);
  SetGlobal("other", other);
  SetGlobal("rootT", root->transform());

  // The child's x goes 1, 5, 1 and its y 0, 2, 0, so both are back before other hangs below it.
  // The quaternion (0, 0.7071068, 0, 0.7071068) is a 90 degree turn about y, which adds to the
  // root's 90 for a world angle of 180. It is reset to zero before other is parented; without that
  // reset the expected (19, 18, -13) would be different.
  const Case cases[] = {
      {"", "fmt(U.GetPosition(child))", "1.000 2.000 1.000"},
      {"", "fmt(U.GetPositionX(root), U.GetPositionY(root), U.GetPositionZ(root))", "1.000 2.000 3.000"},
      {"", "fmt(U.GetLocalPosition(child))", "1.000 0.000 0.000"},
      {"", "fmt(U.GetLossyScale(child))", "2.000 2.000 2.000"},
      {"", "fmt(U.GetLocalScale(child))", "1.000 1.000 1.000"},
      {"", "fmt(U.GetEulerRotation(child))", "0.000 90.000 0.000"},
      {"", "fmt(U.GetForwardVector3(root))", "1.000 0.000 0.000"},
      {"", "fmt(U.GetRightVector3(root))", "0.000 0.000 -1.000"},
      {"", "fmt(U.GetUpVector3(root))", "0.000 1.000 0.000"},
      {"", "fmt(U.GetWorldRotation(root))", "0.000 0.707 0.000 0.707"},
      {"", "fmt(U.WorldToLocalPosition(root, U.LocalToWorldPosition(root, 3, -4, 5)))", "3.000 -4.000 5.000"},
      {"", "fmt(U.LocalToWorldPosition(root, 0, 1, 0))", "1.000 4.000 3.000"},
      {"", "fmt(U.LocalToWorldRotation(root, 0, 30, 0))", "0.000 120.000 0.000"},
      {"", "fmt(U.WorldToLocalRotation(root, 0, 120, 0))", "0.000 30.000 0.000"},
      {"", "(function() local v = U.GetRelativePos(rootT, 1, 0, 0) return fmt(v.x, v.y, v.z) end)()",
       "1.000 2.000 1.000"},
      {"U.SetLocalPositionX(child, 5)", "fmt(U.GetLocalPosition(child))", "5.000 0.000 0.000"},
      {"U.SetLocalPositionY(child, 2)", "fmt(U.GetLocalPositionX(child), U.GetLocalPositionY(child))", "5.000 2.000"},
      {"U.AddLocalPositionX(child, -4) U.AddLocalPositionY(child, -2)", "fmt(U.GetLocalPosition(child))",
       "1.000 0.000 0.000"},
      {"U.SetLocalRotation(child, 0, 0.7071068, 0, 0.7071068)", "fmt(U.GetLocalEulerRotation(child))",
       "0.000 90.000 0.000"},
      {"", "fmt(U.GetEulerRotation(child))", "0.000 180.000 0.000"},
      {"U.SetLocalEulerRotation(child, 0, 0, 0)", "fmt(U.GetLocalRotation(child))", "0.000 0.000 0.000 1.000"},
      {"U.SetWorldRotation(other, 0, 0, 0.7071068, 0.7071068)", "fmt(U.GetEulerRotation(other))",
       "0.000 0.000 90.000"},
      {"U.SetEulerRotation(other, 0, 0, 0) U.Transform_RotateByWorldSpace(other, 0, 45, 0)",
       "fmt(U.GetEulerRotation(other))", "0.000 45.000 0.000"},
      {"U.SetPosition(other, 7, 8, 9) U.SetLocalScale(other, 1, 2, 3)",
       "fmt(U.GetPosition(other)) .. ' / ' .. fmt(U.GetLocalScale(other))", "7.000 8.000 9.000 / 1.000 2.000 3.000"},
      {"", "U.GetParent(child) == root", "true"},
      {"", "U.GetParent(root)", "nil"},
      {"", "U.FindChildByName(root, 'root') == root", "true"},
      {"", "U.FindChildByName(root, 'grand') == grand", "true"},
      {"", "U.FindChildByName(root, 'gran')", "nil"},
      {"", "U.FindSelfChildByName(root, 'child/grand') == grand", "true"},
      {"", "U.FindSelfChildByName(root, 'grand')", "nil"},
      {"", "U.GetComponentByChildName(root, 'child', 'engine.Transform') == child.transform", "true"},
      {"", "U.IsActive(grand)", "true"},
      // Parenting: SetParent keeps local values, SetParentFix(..., true) keeps world values.
      {"U.SetParent(other, child)", "fmt(U.GetLocalPosition(other))", "7.000 8.000 9.000"},
      // (7, 8, 9) below child (1, 0, 0) below root: (8, 8, 9) x 2 turned about y, plus (1, 2, 3).
      {"U.SetParentFix(other, nil, true)", "U.GetParent(other) == nil and fmt(U.GetPosition(other))",
       "19.000 18.000 -13.000"},
      {"U.SetPosition(other, 0, 0, 0) U.SetParentFix(other, root, true)", "fmt(U.GetPosition(other))",
       "0.000 0.000 0.000"},
      {"U.SetParent(other, nil)", "U.GetParent(other)", "nil"},
      {"U.SetParentByTransform(other.transform, rootT, false)", "U.GetParent(other) == root", "true"},
  };
  RunCases(cases, std::size(cases));
}

TEST_F(TransformHelpersTest, InactiveObjectsLayersAndRemoval) {
  auto* root = engine::GameObject::Create("root");
  auto* a = engine::GameObject::Create("a");
  auto* hidden = engine::GameObject::Create("hidden");
  auto* below = engine::GameObject::Create("below");
  a->transform()->SetParent(root->transform());
  hidden->transform()->SetParent(root->transform());
  below->transform()->SetParent(hidden->transform());
  // The own flag of below is not touched, so the 'false' that IsActive gives for it comes from
  // this parent.
  hidden->SetActive(false);
  SetGlobal("root", root);
  SetGlobal("below", below);
  SetGlobal("a", a);
  // The layer row reaches root and its child a but leaves below, two levels down, at 0. The nil
  // row changes nothing: root still has the 5 from the row before.
  const Case cases[] = {
      {"", "U.FindChildByName(root, 'below') == below", "true"},  // inactive ones are searched too
      {"", "U.IsActive(below)", "false"},
      {"U.SetGameObjectLayer(root, 5)", "root.layer .. ' ' .. a.layer .. ' ' .. below.layer", "5 5 0"},
      {"U.SetGameObjectLayer(nil, 3)", "root.layer", "5"},
  };
  RunCases(cases, std::size(cases));
  // The two children counted next are a and hidden; below belongs to hidden. Counting before and
  // after Tick shows that a script still sees the children in the frame that removes them.
  ASSERT_TRUE(lua_->DoString("U.RemoveChilden(root)"));
  EXPECT_EQ(root->transform()->childCount(), 2);  // removed at the end of the frame
  Tick();
  EXPECT_EQ(root->transform()->childCount(), 0);
}

TEST_F(TransformHelpersTest, RectTransforms) {
  engine::GameObject* canvas = engine::ui::CreateUIObject("canvas");
  // The cast relies on CreateUIObject giving its objects a RectTransform as their transform;
  // static_cast itself does not check this.
  auto* crt = static_cast<engine::RectTransform*>(canvas->transform());
  crt->set_sizeDelta({400, 300});
  engine::GameObject* stretched = engine::ui::CreateUIObject("stretched", canvas->transform());
  auto* srt = static_cast<engine::RectTransform*>(stretched->transform());
  // Anchors at opposite corners make the rect follow its parent. Insets of 10 on each side give
  // 400 - 20 = 380 by 300 - 20 = 280, while the size delta is the difference from the anchor box,
  // -20 both ways.
  srt->set_anchorMin({0, 0});
  srt->set_anchorMax({1, 1});
  srt->set_offsetMin({10, 10});
  srt->set_offsetMax({-10, -10});
  engine::GameObject* box = engine::ui::CreateUIObject("box", canvas->transform());
  // Has no RectTransform at first and reads as 0 by 0; InitRectTransform later makes it fill the
  // canvas, so the zero row has to come before that one.
  auto* plain = engine::GameObject::Create("plain");
  plain->transform()->SetParent(canvas->transform(), false);
  SetGlobal("stretched", stretched);
  SetGlobal("box", box);
  SetGlobal("plain", plain);

  // The anchored position of box runs (3, 4), (10, 4 + 6) and back to (0, 0), which the corner
  // rows need: 100 x 100 around the anchor gives -50 -50 50 50. Offsets (-60, -40) and (60, 40)
  // make it 120 x 80, and a bottom of -10 leaves a height of 40 + 10 = 50. SetPivotMiddle must not
  // move these edges. stretched goes back to -20 before its height is set, so the width that is
  // kept is 380.
  const Case cases[] = {
      {"", "fmt(U.GetRectTransformRect(stretched))", "380.000 280.000"},
      {"", "fmt(U.GetSizeDeltaX(stretched), U.GetSizeDeltaY(stretched))", "-20.000 -20.000"},
      // The other component becomes the rect's current height, not the old size delta.
      {"U.SetSizeDeltaX(stretched, 50)", "fmt(U.GetSizeDeltaX(stretched), U.GetSizeDeltaY(stretched))",
       "50.000 280.000"},
      {"U.SetSizeDelta(stretched, -20, -20) U.SetSizeDeltaY(stretched, 40)",
       "(function() local v = U.GetSizeDelta(stretched) return fmt(v.x, v.y) end)()", "380.000 40.000"},
      {"", "fmt(U.GetRectTransformRect(box))", "100.000 100.000"},
      {"U.AddSizeDeltaX(box, 5) U.AddSizeDeltaY(box, -5)", "fmt(U.GetRectTransformRect(box))", "105.000 95.000"},
      {"U.SetSizeDelta(box, 100, 100) U.SetAnchoredPosition(box, 3, 4)", "fmt(U.GetAnchoredPosition(box))",
       "3.000 4.000"},
      {"U.SetAnchoredPositionX(box, 10) U.AddAnchoredPositionY(box, 6)",
       "fmt(U.GetAnchoredPositionX(box), U.GetAnchoredPositionY(box))", "10.000 10.000"},
      {"U.SetAnchoredPositionY(box, 0) U.AddAnchoredPositionX(box, -10)", "fmt(U.GetAnchoredPosition(box))",
       "0.000 0.000"},
      {"", "fmt(U.GetUIPosition(box))", "-50.000 -50.000 50.000 50.000"},
      {"U.SetOffsetMin(box, -60, -40) U.SetOffsetMax(box, 60, 40)", "fmt(U.GetRectTransformRect(box))",
       "120.000 80.000"},
      {"U.SetBottom(box, -10)", "fmt(U.GetBottom(box)) .. ' ' .. fmt(U.GetUIPosition(box))",
       "-10.000 -60.000 -10.000 60.000 40.000"},
      {"", "fmt(U.GetRectTransformRect(plain))", "0.000 0.000"},
      {"U.SetPivotMiddle(box)", "fmt(U.GetUIPosition(box))", "-60.000 -10.000 60.000 40.000"},
      {"U.InitRectTransform(plain)", "fmt(U.GetRectTransformRect(plain))", "400.000 300.000"},
      {"", "fmt(U.GetUIPosition(plain))", "0.000 0.000 0.000 0.000"},
  };
  RunCases(cases, std::size(cases));
}

// Separates helpers that raise a script error on a bad object from SetGameObjectLayer, which
// passes over a destroyed one.
TEST_F(TransformHelpersTest, NullDestroyedAndMissingComponentsAreScriptErrors) {
  auto* go = engine::GameObject::Create("go");
  auto* gone = engine::GameObject::Create("gone");
  SetGlobal("go", go);
  SetGlobal("gone", gone);
  // Destroyed only after it became a global, so Lua still holds a handle to it, which is a
  // different case from nil.
  engine::Object::DestroyImmediate(gone);
  // err gets the function and its arguments separately, so the failing call happens inside it and
  // comes back as text. In the last row the object is argument 1, which makes 'x' argument 2.
  const Case cases[] = {
      {"", "err(U.GetPosition, nil)", "exception in 'GetPosition': GetPosition: the object is null or destroyed"},
      {"", "err(U.SetLocalPositionX, gone, 1)",
       "exception in 'SetLocalPositionX': SetLocalPositionX: the object is null or destroyed"},
      {"", "err(U.GetSizeDelta, go)", "exception in 'GetSizeDelta': GetSizeDelta: the object 'go' has no RectTransform"},
      {"", "err(U.GetRelativePos, nil, 1, 2, 3)",
       "exception in 'GetRelativePos': GetRelativePos: the transform is null or destroyed"},
      {"", "err(U.GetComponentByChildName, go, 'missing', 'engine.Transform')",
       "exception in 'GetComponentByChildName': GetComponentByChildName: no child 'missing' below 'go'"},
      {"", "err(U.SetGameObjectLayer, gone, 2)", "no error"},
      {"", "err(U.SetPosition, go, 'x', 1, 2)", "bad argument #2 to 'SetPosition' (number expected, got string)"},
  };
  // Searches for a part of the text instead of using RunCases, so the message may carry more
  // around the expected words.
  for (const Case& c : cases) {
    const std::string got = Run(c.setup, c.expr);
    EXPECT_NE(got.find(c.expected), std::string::npos) << c.expr << " -> " << got;
  }
}

#include "engine/ui/Image.h"
#include "engine/ui/Layout.h"
#include "foundation/Logman.h"

// row carries the layout components and bare lacks them, which shows where a missing component is
// passed over and where it is an error.
TEST_F(TransformHelpersTest, LayoutElementsFittersAndImages) {
  engine::GameObject* row = engine::ui::CreateUIObject("row");
  auto* element = row->AddComponent<engine::ui::LayoutElement>();
  auto* vertical = row->AddComponent<engine::ui::VerticalLayoutGroup>();
  engine::GameObject* bare = engine::ui::CreateUIObject("bare");
  auto* image = bare->AddComponent<engine::ui::Image>();
  SetGlobal("row", row);
  SetGlobal("bare", bare);
  SetGlobal("image", image);
  std::vector<std::string> general;
  // The listener writes into general, a local of this test; the tag 7301 is what RemoveTag uses to
  // take it off again.
  Logman::Log.Add([&](const std::string& s) { general.push_back(s); }, 7301);
  // Setters on bare are skipped without an error, and its preferred height reads as 0. The minimum
  // sizes are not read back in Lua, so they are checked on the element afterwards.
  const Case cases[] = {
      {"U.SetLayoutElementPHeight(row, 42)", "fmt(U.GetLayoutElementPHeight(row))", "42.000"},
      {"U.SetLayoutElementPHeight(bare, 42)", "fmt(U.GetLayoutElementPHeight(bare))", "0.000"},
      {"U.SetLayoutElementMinWidth(row, 7) U.SetLayoutElementMinHeight(row, 8) U.SetLayoutElementMinWidth(bare, 1)",
       "'ok'", "ok"},
      {"", "U.GetVerticalLayoutGroup(row) ~= nil", "true"},
      {"", "U.GetHorizontalLayoutGroup(row)", "nil"},
      {"", "U.GetVerticalLayoutGroup(nil)", "nil"},
  };
  RunCases(cases, std::size(cases));
  EXPECT_FLOAT_EQ(element->minWidth(), 7);
  EXPECT_FLOAT_EQ(element->minHeight(), 8);
  EXPECT_NE(vertical, nullptr);

  // Unlike the layout element setters, this one insists on its component. The failing call still
  // logs its name, which the counts below include.
  EXPECT_NE(Run("", "err(U.SetContentSizeFitterVertical, bare, true)").find("has no ContentSizeFitter"), std::string::npos);
  ASSERT_EQ(luatest::RunError(*lua_, "U.AddContentSizeFitter(bare)"), "");
  auto* fitter = bare->GetComponent<engine::ui::ContentSizeFitter>();
  ASSERT_NE(fitter, nullptr);
  EXPECT_EQ(fitter->horizontalFit(), engine::ui::ContentSizeFitter::FitMode::PreferredSize);
  EXPECT_EQ(fitter->verticalFit(), engine::ui::ContentSizeFitter::FitMode::PreferredSize);
  // One mode is changed before the second add, so that a reset of the existing fitter would be
  // visible.
  ASSERT_EQ(luatest::RunError(*lua_, "U.SetContentSizeFitterHorizontal(bare, false) U.AddContentSizeFitter(bare)"), "");
  EXPECT_EQ(fitter->horizontalFit(), engine::ui::ContentSizeFitter::FitMode::Unconstrained);  // kept
  EXPECT_EQ(bare->GetComponents<engine::ui::ContentSizeFitter>().size(), 1u);
  ASSERT_EQ(luatest::RunError(*lua_, "U.SetContentSizeFitterVertical(bare, false)"), "");
  EXPECT_EQ(fitter->verticalFit(), engine::ui::ContentSizeFitter::FitMode::Unconstrained);
  // The vertical count is 2 because it includes the call that failed before the fitter existed as
  // well as the one that worked.
  EXPECT_EQ(std::count(general.begin(), general.end(), "SetContentSizeFitterHorizontal"), 1);
  EXPECT_EQ(std::count(general.begin(), general.end(), "SetContentSizeFitterVertical"), 2);
  Logman::Log.RemoveTag(7301);

  using T = engine::ui::Image::Type;
  // 0 follows 3 so that going back to Simple is a real change of type. The last entry, 9, has no
  // type of its own and ends as Simple.
  const std::pair<int, T> types[] = {{1, T::Sliced}, {2, T::Tiled}, {3, T::Filled}, {0, T::Simple}, {9, T::Simple}};
  for (auto [t, expected] : types) {
    ASSERT_EQ(luatest::RunError(*lua_, "U.SetImageType(image, " + std::to_string(t) + ")"), "");
    EXPECT_EQ(image->type(), expected) << t;
    if (t == 3) {
      EXPECT_EQ(image->fillMethod(), engine::ui::Image::FillMethod::Horizontal);
    }
  }
  EXPECT_NE(luatest::RunError(*lua_, "U.SetImageType(nil, 1)").find("the image is null"), std::string::npos);
}

#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

// Showing the cost line shrinks the label, from 26 to 22 or from 22 to 20, and hiding it turns 22
// back into 26. The helper gets only the button and has to find both objects below it.
TEST_F(TransformHelpersTest, CostLinesAndTextAlignment) {
  engine::GameObject* go = engine::ui::CreateUIObject("buy");
  auto* button = go->AddComponent<engine::ui::Button>();
  engine::GameObject* content = engine::ui::CreateUIObject("content", go->transform());
  content->AddComponent<engine::ui::VerticalLayoutGroup>();
  engine::GameObject* cost = engine::ui::CreateUIObject("cost", content->transform());
  engine::GameObject* labelObject = engine::ui::CreateUIObject("label", content->transform());
  auto* label = labelObject->AddComponent<engine::ui::Text>();
  label->set_fontSize(26);
  cost->SetActive(false);
  SetGlobal("button", button);
  SetGlobal("label", label);

  struct Step {
    const char* call;
    bool costActive;
    int size;
  };
  // A second show must do nothing: 22 itself shrinks to 20, so repeating the change would end at
  // 20. The nil button raises no error and leaves the state of the row before.
  const Step steps[] = {
      {"U.ShowReqCost(button, true)", true, 22},
      {"U.ShowReqCost(button, true)", true, 22},  // already shown: once only
      {"U.ShowReqCost(button, false)", false, 26},
      {"U.ShowReqCost(button, false)", false, 26},
      {"U.ShowReqCost(nil, true)", false, 26},
  };
  for (const Step& s : steps) {
    ASSERT_EQ(luatest::RunError(*lua_, s.call), "");
    EXPECT_EQ(cost->activeSelf(), s.costActive) << s.call;
    EXPECT_EQ(label->fontSize(), s.size) << s.call;
    // The upper limit for resized text has to move together with the font size.
    EXPECT_EQ(label->resizeTextMaxSize(), s.size) << s.call;
  }
  label->set_fontSize(22);
  ASSERT_EQ(luatest::RunError(*lua_, "U.ShowReqCost(button, true)"), "");
  EXPECT_EQ(label->fontSize(), 20);
  EXPECT_EQ(label->resizeTextMaxSize(), 20);
  // Set while the cost is showing. Hiding must still switch the cost off, but 30 is not the size
  // it turns back, so the font is left alone.
  label->set_fontSize(30);
  ASSERT_EQ(luatest::RunError(*lua_, "U.ShowReqCost(button, false)"), "");
  EXPECT_EQ(label->fontSize(), 30);  // other sizes stay
  EXPECT_FALSE(cost->activeSelf());

  ASSERT_EQ(luatest::RunError(*lua_, "U.SetTextLowerCenter(label)"), "");
  EXPECT_EQ(label->alignment(), engine::ui::TextAnchor::LowerCenter);
  ASSERT_EQ(luatest::RunError(*lua_, "U.SetTextMiddleCenter(label) U.SetTextLowerCenter(nil)"), "");
  EXPECT_EQ(label->alignment(), engine::ui::TextAnchor::MiddleCenter);
}
