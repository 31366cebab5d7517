#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Layers.h"
#include "engine/render/DeviceProfile.h"
#include "engine/render/Screen.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIObject.h"
#include "support/EngineFixture.h"

using namespace engine;
using namespace engine::ui;

namespace {

class UiTextLayoutTest : public testsupport::EngineTest {
 protected:
  Text* MakeText(const std::string& s, int size) {
    GameObject* go = CreateUIObject("Label", root_ ? root_->transform() : nullptr);
    auto* t = go->AddComponent<Text>();
    t->set_text(s);
    t->set_fontSize(size);
    return t;
  }
  GameObject* root_ = nullptr;
};

TEST_F(UiTextLayoutTest, PreferredWidthGrowsWithTextAndFontSize) {
  ASSERT_NE(Font::GetDefault(), nullptr) << "DejaVu Sans is needed for glyph metrics";
  struct Case {
    const char* text;
    int size;
  };
  const Case growing[] = {{"i", 14}, {"Hi", 14}, {"Hello", 14}, {"Hello world", 14}, {"Hello world", 20},
                          {"Hello world", 28}, {"Hello world, again", 28}};
  float last = 0.0f;
  for (const Case& c : growing) {
    SCOPED_TRACE(std::string(c.text) + " @" + std::to_string(c.size));
    const float w = MakeText(c.text, c.size)->preferredWidth();
    EXPECT_GT(w, last);
    last = w;
  }
  // Real metrics: width scales with the font size, spaces have width, tags have none.
  const float w14 = MakeText("Hello world", 14)->preferredWidth();
  const float w28 = MakeText("Hello world", 28)->preferredWidth();
  EXPECT_NEAR(w28 / w14, 2.0f, 0.15f);
  EXPECT_GT(MakeText("a b", 14)->preferredWidth(), MakeText("ab", 14)->preferredWidth());
  EXPECT_FLOAT_EQ(MakeText("<b></b>ab<color=#ff0000></color>", 14)->preferredWidth(), MakeText("ab", 14)->preferredWidth());
  Text* plain = MakeText("<b>ab</b>", 14);
  plain->set_supportRichText(false);
  EXPECT_GT(plain->preferredWidth(), MakeText("ab", 14)->preferredWidth());
}

TEST_F(UiTextLayoutTest, WrappingAddsLinesToThePreferredHeight) {
  Text* t = MakeText("one two three four five six seven eight", 20);
  auto* rt = dynamic_cast<RectTransform*>(t->transform());
  rt->set_sizeDelta({2000, 100});
  const float oneLine = t->preferredHeight();
  EXPECT_GT(oneLine, 15.0f);
  rt->set_sizeDelta({120, 100});
  EXPECT_GT(t->preferredHeight(), oneLine * 2.5f);
  t->set_text(std::string("line\nline"));
  rt->set_sizeDelta({2000, 100});
  EXPECT_NEAR(t->preferredHeight(), oneLine * 2, 1.0f);
  // Truncation keeps whole lines only; caret data counts UTF-16 units.
  t->set_text(std::string("\xE4\xBD\xA0\xE5\xA5\xBD \xF0\x9F\x98\x80"));  // "你好 😀"
  EXPECT_EQ(t->text().size(), 5u);
  EXPECT_EQ(t->cachedTextGenerator().characterCount(), 5);
  EXPECT_EQ(t->textUtf8(), "\xE4\xBD\xA0\xE5\xA5\xBD \xF0\x9F\x98\x80");
}

struct ScalerCase {
  const char* name;
  int screenW, screenH;
  CanvasScaler::ScreenMatchMode mode;
  float match;
  float factor;
};

TEST_F(UiTextLayoutTest, CanvasScalerSetsTheRootCanvasFactorAndSize) {
  const ScalerCase cases[] = {
      {"same aspect", 1920, 1080, CanvasScaler::ScreenMatchMode::MatchWidthOrHeight, 0.0f, 1.5f},
      {"match width", 2400, 1080, CanvasScaler::ScreenMatchMode::MatchWidthOrHeight, 0.0f, 1.875f},
      {"match height", 2400, 1080, CanvasScaler::ScreenMatchMode::MatchWidthOrHeight, 1.0f, 1.5f},
      {"halfway", 2400, 1080, CanvasScaler::ScreenMatchMode::MatchWidthOrHeight, 0.5f, std::sqrt(1.875f * 1.5f)},
      {"expand", 2400, 1080, CanvasScaler::ScreenMatchMode::Expand, 0.0f, 1.5f},
      {"shrink", 2400, 1080, CanvasScaler::ScreenMatchMode::Shrink, 0.0f, 1.875f},
  };
  for (const ScalerCase& c : cases) {
    SCOPED_TRACE(c.name);
    DeviceProfile p;
    p.screenWidth = c.screenW;
    p.screenHeight = c.screenH;
    DeviceProfile::Set(p);
    GameObject* go = CreateUIObject("UIRoot");
    auto* canvas = go->AddComponent<Canvas>();
    auto* scaler = go->AddComponent<CanvasScaler>();
    scaler->set_uiScaleMode(CanvasScaler::ScaleMode::ScaleWithScreenSize);
    scaler->set_referenceResolution({1280, 720});
    scaler->set_screenMatchMode(c.mode);
    scaler->set_matchWidthOrHeight(c.match);
    Tick();
    EXPECT_NEAR(canvas->scaleFactor(), c.factor, 1e-4f);
    const Rect r = canvas->rectTransform()->rect();
    EXPECT_NEAR(r.width, c.screenW / c.factor, 1e-2f);
    EXPECT_NEAR(r.height, c.screenH / c.factor, 1e-2f);
    EXPECT_NEAR(canvas->transform()->position().x, c.screenW * 0.5f, 1e-3f);
    EXPECT_NEAR(canvas->transform()->lossyScale().x, c.factor, 1e-4f);
    // A nested canvas reports its root's factor.
    auto* nested = CreateUIObject("Panel", go->transform())->AddComponent<Canvas>();
    EXPECT_NEAR(nested->scaleFactor(), c.factor, 1e-4f);
    EXPECT_EQ(nested->rootCanvas(), canvas);
    Object::DestroyImmediate(go);
  }
}

TEST_F(UiTextLayoutTest, LayoutGroupsPlaceChildrenByPreferredSize) {
  root_ = CreateUIObject("Root");
  root_->AddComponent<Canvas>();
  GameObject* list = CreateUIObject("List", root_->transform());
  auto* listRt = dynamic_cast<RectTransform*>(list->transform());
  listRt->set_anchorMin({0, 1});
  listRt->set_anchorMax({0, 1});
  listRt->set_pivot({0, 1});
  auto* v = list->AddComponent<VerticalLayoutGroup>();
  v->set_spacing(10);
  v->set_padding({5, 5, 20, 0});
  v->set_childForceExpandHeight(false);
  v->set_childForceExpandWidth(false);
  auto* fitter = list->AddComponent<ContentSizeFitter>();
  fitter->set_verticalFit(ContentSizeFitter::FitMode::PreferredSize);
  fitter->set_horizontalFit(ContentSizeFitter::FitMode::PreferredSize);
  const float heights[3] = {30, 50, 40};
  std::vector<RectTransform*> items;
  for (float h : heights) {
    GameObject* item = CreateUIObject("Item", list->transform());
    auto* le = item->AddComponent<LayoutElement>();
    le->set_preferredHeight(h);
    le->set_preferredWidth(h * 2);
    items.push_back(dynamic_cast<RectTransform*>(item->transform()));
  }
  Tick();
  // The list fits its content: 20 + 30 + 10 + 50 + 10 + 40 high, 5 + 100 + 5 wide.
  EXPECT_NEAR(listRt->rect().height, 160, 1e-3f);
  EXPECT_NEAR(listRt->rect().width, 110, 1e-3f);
  const float tops[3] = {-20, -60, -120};
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    Vector3 c[4];
    items[static_cast<size_t>(i)]->GetLocalCorners(c);
    const float top = items[static_cast<size_t>(i)]->localPosition().y + c[1].y;
    EXPECT_NEAR(top, tops[i], 1e-3f);
    EXPECT_NEAR(items[static_cast<size_t>(i)]->rect().height, heights[i], 1e-3f);
  }
  // An inactive child leaves the layout.
  items[1]->gameObject()->SetActive(false);
  LayoutRebuilder::ForceRebuildLayoutImmediate(listRt);
  EXPECT_NEAR(listRt->rect().height, 100, 1e-3f);

  // A grid of three fixed columns.
  GameObject* gridGo = CreateUIObject("Grid", root_->transform());
  auto* grid = gridGo->AddComponent<GridLayoutGroup>();
  grid->set_cellSize({40, 20});
  grid->set_spacing({5, 5});
  grid->set_constraint(GridLayoutGroup::Constraint::FixedColumnCount);
  grid->set_constraintCount(3);
  std::vector<RectTransform*> cells;
  for (int i = 0; i < 5; ++i) cells.push_back(dynamic_cast<RectTransform*>(CreateUIObject("Cell", gridGo->transform())->transform()));
  LayoutRebuilder::ForceRebuildLayoutImmediate(dynamic_cast<RectTransform*>(gridGo->transform()));
  EXPECT_NEAR(cells[1]->anchoredPosition().x - cells[0]->anchoredPosition().x, 45, 1e-3f);
  EXPECT_NEAR(cells[0]->anchoredPosition().y - cells[3]->anchoredPosition().y, 25, 1e-3f);
  EXPECT_NEAR(cells[4]->anchoredPosition().x, cells[1]->anchoredPosition().x, 1e-3f);
}

TEST_F(UiTextLayoutTest, LayersByName) {
  struct Case {
    const char* name;
    int layer;
  };
  const Case cases[] = {{"Default", 0}, {"TransparentFX", 1}, {"Ignore Raycast", 2}, {"Water", 4},
                        {"UI", 5},      {"UIHide", 8},       {"NoSuchLayer", -1}};
  for (const Case& c : cases) {
    EXPECT_EQ(LayerMask::NameToLayer(c.name), c.layer) << c.name;
    if (c.layer >= 0) EXPECT_EQ(LayerMask::LayerToName(c.layer), c.name);
  }
  EXPECT_EQ(LayerMask::GetMask({"UI", "UIHide", "Missing"}), (1 << 5) | (1 << 8));
  EXPECT_EQ(LayerMask::LayerToName(3), "");
  EXPECT_FALSE(LayerMask::SetLayerName(5, "Other"));
  EXPECT_TRUE(LayerMask::SetLayerName(9, "Map"));
  EXPECT_EQ(LayerMask::NameToLayer("Map"), 9);
  LayerMask::ResetLayerNames();
  EXPECT_EQ(LayerMask::NameToLayer("Map"), -1);
}

}  // namespace
