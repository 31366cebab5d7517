// The canvas update rebuilds only the layouts that a change marked: after every kind of change and
// one frame, a full rebuild of the canvas (what every frame used to do) finds nothing left to
// change; layouts nothing touched are not rebuilt at all; only layouts a canvas update reaches are
// rebuilt.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/render/DeviceProfile.h"
#include "engine/render/Screen.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIObject.h"
#include "support/EngineFixture.h"

using namespace engine;
using namespace engine::ui;

namespace {

// A layout controller that counts the passes that reach it.
class CountingController : public Behaviour, public ILayoutSelfController {
 public:
  int passes = 0;
  void SetLayoutHorizontal() override { ++passes; }
  void SetLayoutVertical() override {}
};

RectTransform* Rt(GameObject* go) { return RectTransform::Of(go->transform()); }

struct Placement {
  std::string name;
  Vector2 anchorMin, anchorMax, anchoredPosition, sizeDelta;
  bool operator==(const Placement&) const = default;
};

void Collect(Transform* t, std::vector<Placement>& out) {
  if (RectTransform* rt = RectTransform::Of(t))
    out.push_back({rt->gameObject()->name(), rt->anchorMin(), rt->anchorMax(), rt->anchoredPosition(), rt->sizeDelta()});
  for (Transform* c : t->children()) Collect(c, out);
}

std::string Describe(const std::vector<Placement>& v) {
  std::string s;
  for (const Placement& p : v)
    s += p.name + " pos " + std::to_string(p.anchoredPosition.x) + "," + std::to_string(p.anchoredPosition.y) + " size " +
         std::to_string(p.sizeDelta.x) + "," + std::to_string(p.sizeDelta.y) + "\n";
  return s;
}

class UiLayoutMarkingTest : public testsupport::EngineTest {
 protected:
  // Canvas
  //  ├ List (vertical group, fitter)  ── rows: Row i (layout element, label child)
  //  ├ Other (vertical group)         ── two rows
  //  ├ Panel (no layout) ── Inner (stretched with Panel, vertical group) ── two rows
  //  └ Grid (grid group)              ── four cells
  void SetUp() override {
    EngineTest::SetUp();
    canvas_ = CreateUIObject("Canvas");
    canvas_->AddComponent<Canvas>();
    list_ = CreateUIObject("List", canvas_->transform());
    Rt(list_)->set_anchorMin({0, 1});
    Rt(list_)->set_anchorMax({0, 1});
    Rt(list_)->set_pivot({0, 1});
    group_ = list_->AddComponent<VerticalLayoutGroup>();
    group_->set_spacing(4);
    group_->set_childForceExpandHeight(false);
    auto* fitter = list_->AddComponent<ContentSizeFitter>();
    fitter->set_verticalFit(ContentSizeFitter::FitMode::PreferredSize);
    for (int i = 0; i < 4; ++i) rows_.push_back(Row(list_, "Row " + std::to_string(i), 20.0f + 10.0f * i));
    other_ = CreateUIObject("Other", canvas_->transform());
    other_->AddComponent<VerticalLayoutGroup>();
    otherRows_.push_back(Row(other_, "O0", 30));
    otherRows_.push_back(Row(other_, "O1", 30));
    panel_ = CreateUIObject("Panel", canvas_->transform());
    Rt(panel_)->set_sizeDelta({200, 100});
    inner_ = CreateUIObject("Inner", panel_->transform());
    Rt(inner_)->set_anchorMin({0, 0});
    Rt(inner_)->set_anchorMax({1, 1});
    Rt(inner_)->set_sizeDelta({0, 0});
    inner_->AddComponent<VerticalLayoutGroup>();
    Row(inner_, "I0", 10);
    Row(inner_, "I1", 10);
    grid_ = CreateUIObject("Grid", canvas_->transform());
    auto* grid = grid_->AddComponent<GridLayoutGroup>();
    grid->set_cellSize({30, 30});
    for (int i = 0; i < 4; ++i) CreateUIObject("Cell " + std::to_string(i), grid_->transform());
    Tick();
    Tick();
  }

  GameObject* Row(GameObject* parent, const std::string& name, float height) {
    GameObject* row = CreateUIObject(name, parent->transform());
    row->AddComponent<LayoutElement>()->set_preferredHeight(height);
    GameObject* label = CreateUIObject(name + " label", row->transform());
    label->AddComponent<Text>()->set_text(name);
    return row;
  }

  // What a full rebuild of the canvas would still change after the frame.
  void ExpectNothingLeft(const std::string& step) {
    std::vector<Placement> before, after;
    Collect(canvas_->transform(), before);
    LayoutRebuilder::ForceRebuildLayoutImmediate(Rt(canvas_));
    Collect(canvas_->transform(), after);
    EXPECT_EQ(before, after) << step << "\nafter the frame:\n" << Describe(before) << "full rebuild:\n" << Describe(after);
  }

  GameObject *canvas_ = nullptr, *list_ = nullptr, *other_ = nullptr, *panel_ = nullptr, *inner_ = nullptr,
             *grid_ = nullptr;
  VerticalLayoutGroup* group_ = nullptr;
  std::vector<GameObject*> rows_, otherRows_;
};

}  // namespace

TEST_F(UiLayoutMarkingTest, EveryKindOfChangeIsLaidOutOnItsFrame) {
  struct Step {
    std::string name;
    std::function<void()> change;
    int frames = 1;  // frames before the layout shows it (as it always did)
  };
  const std::vector<Step> steps = {
      {"preferred height", [&] { rows_[1]->GetComponent<LayoutElement>()->set_preferredHeight(55); }},
      {"group spacing", [&] { group_->set_spacing(9); }},
      {"group padding", [&] { group_->set_padding({3, 3, 7, 2}); }},
      {"child controls off", [&] { group_->set_childControlHeight(false); }},
      {"child size read by the group", [&] { Rt(rows_[2])->set_sizeDelta({80, 33}); }},
      {"row inactive", [&] { rows_[0]->SetActive(false); }},
      {"row active", [&] { rows_[0]->SetActive(true); }},
      {"row ignored", [&] { rows_[3]->GetComponent<LayoutElement>()->set_ignoreLayout(true); }},
      {"layout element disabled", [&] { rows_[3]->GetComponent<LayoutElement>()->set_enabled(false); }},
      {"row added", [&] { rows_.push_back(Row(list_, "Row new", 12)); }},
      {"row moved first", [&] { rows_.back()->transform()->SetAsFirstSibling(); }},
      {"row moved to the other list", [&] { rows_[1]->transform()->SetParent(other_->transform(), false); }},
      {"row moved directly", [&] { Rt(otherRows_[0])->set_anchoredPosition({50, 50}); }},
      {"row destroyed", [&] { Object::DestroyImmediate(rows_[2]); }},
      // Gone after the frame's layout: laid out without it on the next frame.
      {"row destroyed at the frame's end", [&] { Object::Destroy(rows_[0]); }, 2},
      {"group disabled", [&] { group_->set_enabled(false); }},
      {"group enabled", [&] { group_->set_enabled(true); }},
      {"child scale used", [&] {
         group_->set_childScaleHeight(true);
         group_->set_childControlHeight(true);
         rows_[3]->transform()->set_localScale({1, 2, 1});
       }},
      {"stretched inner group resized with its panel", [&] { Rt(panel_)->set_sizeDelta({260, 180}); }},
      {"label text in a controlled row", [&] {
         group_->set_childControlWidth(true);
         list_->GetComponent<ContentSizeFitter>()->set_horizontalFit(ContentSizeFitter::FitMode::PreferredSize);
         otherRows_[1]->transform()->SetParent(list_->transform(), false);
         GameObject* label = CreateUIObject("Wide label", list_->transform());
         label->AddComponent<Text>()->set_text("short");
       }},
      {"label text grows", [&] {
         list_->transform()->Find("Wide label")->gameObject()->GetComponent<Text>()->set_text("a much longer label text");
       }},
      {"label font size", [&] { list_->transform()->Find("Wide label")->gameObject()->GetComponent<Text>()->set_fontSize(30); }},
      {"canvas scale factor", [&] { canvas_->GetComponent<Canvas>()->set_scaleFactor(2.0f); }},
      {"grid cell size", [&] { grid_->GetComponent<GridLayoutGroup>()->set_cellSize({44, 22}); }},
      {"grid cell inactive", [&] { grid_->transform()->GetChild(1)->gameObject()->SetActive(false); }},
      {"screen size", [&] {
         DeviceProfile p = DeviceProfile::Current();
         p.screenWidth = 1000;
         p.screenHeight = 700;
         DeviceProfile::Set(p);
       }},
  };
  ExpectNothingLeft("set-up");
  for (const Step& step : steps) {
    step.change();
    Tick(step.frames);
    ExpectNothingLeft(step.name);
  }
}

TEST_F(UiLayoutMarkingTest, OnlyMarkedLayoutsAreRebuilt) {
  auto* inList = CreateUIObject("Counted", list_->transform())->AddComponent<CountingController>();
  auto* inOther = CreateUIObject("Counted", other_->transform())->AddComponent<CountingController>();
  Tick();
  Tick();
  inList->passes = inOther->passes = 0;
  Tick(5);
  EXPECT_EQ(inList->passes, 0);
  EXPECT_EQ(inOther->passes, 0);
  // A change in one list rebuilds that list (and checks it once more on the next frame), not the other.
  rows_[0]->GetComponent<LayoutElement>()->set_preferredHeight(70);
  Tick(5);
  EXPECT_GE(inList->passes, 1);
  EXPECT_LE(inList->passes, 2);
  EXPECT_EQ(inOther->passes, 0);
  // A colour change moves no layout's input that a full rebuild would see; it costs one pass at most.
  inList->passes = 0;
  rows_[0]->transform()->GetChild(0)->gameObject()->GetComponent<Text>()->set_color(Color(1, 0, 0, 1));
  Tick(5);
  EXPECT_LE(inList->passes, 1);
}

TEST_F(UiLayoutMarkingTest, OnlyLayoutsACanvasUpdateReachesAreRebuilt) {
  // Below a plain transform, or with no canvas above, the canvas update leaves a layout alone (as it
  // always did); one added under a canvas afterwards is laid out on that frame.
  GameObject* plain = GameObject::Create("Plain");
  plain->transform()->SetParent(canvas_->transform(), false);
  GameObject* below = CreateUIObject("Below plain", plain->transform());
  auto* belowCount = below->AddComponent<CountingController>();
  GameObject* loose = CreateUIObject("Loose");
  auto* looseCount = loose->AddComponent<CountingController>();
  Tick(3);
  EXPECT_EQ(belowCount->passes, 0);
  EXPECT_EQ(looseCount->passes, 0);
  loose->transform()->SetParent(canvas_->transform(), false);
  Tick();
  EXPECT_EQ(looseCount->passes, 1);
  // A canvas of its own makes the plain transform's layout reachable.
  below->AddComponent<Canvas>();
  Tick();
  EXPECT_EQ(belowCount->passes, 1);
}

TEST_F(UiLayoutMarkingTest, ForcedUpdatesSeeTheirChangesAtOnce) {
  rows_[0]->GetComponent<LayoutElement>()->set_preferredHeight(90);
  Canvas::ForceUpdateCanvases();
  EXPECT_NEAR(Rt(rows_[0])->rect().height, 90, 1e-4f);
  rows_[1]->GetComponent<LayoutElement>()->set_preferredHeight(91);
  LayoutRebuilder::ForceRebuildLayoutImmediate(Rt(list_));
  EXPECT_NEAR(Rt(rows_[1])->rect().height, 91, 1e-4f);
  ExpectNothingLeft("forced");
}

TEST_F(UiLayoutMarkingTest, TheRootRectangleFollowsTheScreenAndIsPutBack) {
  RectTransform* root = Rt(canvas_);
  auto* canvas = canvas_->GetComponent<Canvas>();
  auto expectScreen = [&](const std::string& step) {
    const float s = canvas->scaleFactor();
    EXPECT_EQ(root->sizeDelta(), Vector2(Screen::width() / s, Screen::height() / s)) << step;
    EXPECT_EQ(root->localScale(), Vector3(s, s, s)) << step;
    EXPECT_EQ(root->position(), Vector3(Screen::width() * 0.5f, Screen::height() * 0.5f, 0)) << step;
  };
  const std::vector<std::pair<std::string, std::function<void()>>> steps = {
      {"resized by hand", [&] { root->set_sizeDelta({5, 5}); }},
      {"anchored elsewhere", [&] { root->set_anchorMax({1, 1}); }},
      {"moved", [&] { root->set_position({1, 2, 3}); }},
      {"scaled", [&] { root->set_localScale({2, 2, 2}); }},
      {"resolution", [&] { Screen::SetResolution(800, 600, true); }},
      {"orientation", [&] {
         Screen::set_orientation(ScreenOrientation::LandscapeLeft);
         Screen::set_orientation(ScreenOrientation::Portrait);
       }},
      {"device profile", [&] {
         DeviceProfile p = DeviceProfile::Current();
         p.screenWidth = 1334;
         p.screenHeight = 750;
         DeviceProfile::Set(p);
       }},
      {"scale factor", [&] { canvas->set_scaleFactor(1.5f); }},
  };
  Tick();
  expectScreen("start");
  for (const auto& [name, step] : steps) {
    step();
    Tick();
    expectScreen(name);
  }
}
