/*
 * Checks a dropdown first through its setters and then through real mouse input. The first test
 * follows value, caption and change event, plus a round trip of its fields through JSON. The
 * second injects clicks at computed screen points to open the list, choose a row and close it
 * again, and counts events to show that only a choice reports a change.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/input/Input.h"
#include "engine/scene/FieldArchive.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputModule.h"
#include "engine/ui/Raycaster.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIObject.h"
#include "support/EngineFixture.h"

using namespace engine;
using namespace engine::ui;

namespace {

class UiDropdownTest : public testsupport::EngineTest {};

TEST_F(UiDropdownTest, ValueChangesNotifyClampAndShowTheCaption) {
  GameObject* go = CreateUIObject("Dropdown");
  auto* dd = go->AddComponent<Dropdown>();
  auto* caption = CreateUIObject("Label", go->transform())->AddComponent<Text>();
  dd->set_captionText(caption);
  std::vector<int> seen;
  dd->onValueChanged().AddListener([&](int v) { seen.push_back(v); });

  dd->AddOptions({"low", "mid", "high"});
  EXPECT_EQ(caption->textUtf8(), "low");
  dd->set_value(2);
  dd->set_value(2);   // unchanged: no event
  dd->set_value(9);   // clamped to the last option: unchanged
  dd->set_value(-3);  // clamped to 0
  dd->SetValueWithoutNotify(1);
  // Five assignments give two events: 2 is new, the repeated 2 and the 9 clamped to 2 change
  // nothing, -3 becomes 0, and the silent 1 is not reported. Value and caption still follow the
  // silent one.
  EXPECT_EQ(seen, (std::vector<int>{2, 0}));
  EXPECT_EQ(dd->value(), 1);
  EXPECT_EQ(caption->textUtf8(), "mid");

  // The same Fields method writes and reads, depending on the archive. The second dropdown gets
  // its options and value purely from the JSON text.
  FieldArchive w = FieldArchive::Writer();
  dd->Fields(w);
  auto* copy = CreateUIObject("Copy")->AddComponent<Dropdown>();
  FieldArchive r = FieldArchive::Reader(w.json());
  copy->Fields(r);
  ASSERT_EQ(copy->options().size(), 3u);
  EXPECT_EQ(copy->options()[2].text, "high");
  EXPECT_EQ(copy->value(), 1);

  dd->ClearOptions();
  EXPECT_EQ(dd->value(), 0);
  EXPECT_EQ(caption->textUtf8(), "");
  // Clearing took the value from 1 to 0, yet no third event was sent.
  EXPECT_EQ(seen.size(), 2u);
}

TEST_F(UiDropdownTest, AClickShowsTheOptionsAndAnOptionClickChoosesIt) {
  GameObject::Create("EventSystem")->AddComponent<EventSystem>()->gameObject()->AddComponent<StandaloneInputModule>();
  GameObject* cgo = CreateUIObject("Canvas");
  cgo->AddComponent<Canvas>();
  cgo->AddComponent<GraphicRaycaster>();
  Tick();
  // A 200 x 40 control centred at screen (300, 500).
  GameObject* go = CreateUIObject("Dropdown", cgo->transform());
  auto* rt = dynamic_cast<RectTransform*>(go->transform());
  rt->set_sizeDelta({200, 40});
  go->transform()->set_position({300, 500, 0});
  // Gives the raycaster a graphic that spans the whole control, so a click at its centre has
  // something to land on.
  go->AddComponent<Image>();
  auto* dd = go->AddComponent<Dropdown>();
  auto* caption = CreateUIObject("Label", go->transform())->AddComponent<Text>();
  dd->set_captionText(caption);
  dd->AddOptions({"low", "mid", "high"});
  std::vector<int> seen;
  dd->onValueChanged().AddListener([&](int v) { seen.push_back(v); });
  // A full click takes two frames, one for the press and one for the release, as the input module
  // works from the state it finds in each frame.
  auto click = [&](Vector2 p) {
    Input::InjectMouse(p, 0, true);
    Tick();
    Input::InjectMouse(p, 0, false);
    Tick();
  };

  click({300, 500});
  ASSERT_TRUE(dd->IsExpanded());
  GameObject* list = dd->list();
  ASSERT_EQ(list->transform()->childCount(), 3);
  EXPECT_EQ(list->transform()->GetChild(2)->gameObject()->GetComponentInChildren<Text>()->textUtf8(), "high");
  // Rows are 40 high and begin right below the control, so their centres lie at y = 460, 420 and
  // 380; the third is 500 - 120.
  click({300, 500 - 40 * 3});  // the third option, three rows below
  EXPECT_FALSE(dd->IsExpanded());
  EXPECT_EQ(dd->value(), 2);
  EXPECT_EQ(caption->textUtf8(), "high");
  EXPECT_EQ(seen, (std::vector<int>{2}));

  // A click beside the list closes it without a choice; a disabled control does not open.
  click({300, 500});
  ASSERT_TRUE(dd->IsExpanded());
  // Far from both the control and its rows, so it can only count as a click outside.
  click({800, 100});
  EXPECT_FALSE(dd->IsExpanded());
  EXPECT_EQ(dd->value(), 2);
  dd->set_interactable(false);
  click({300, 500});
  EXPECT_FALSE(dd->IsExpanded());
  dd->set_interactable(true);
  dd->Show();
  go->SetActive(false);
  // Deactivating the object closes the list at once, with no tick in between.
  EXPECT_FALSE(dd->IsExpanded());
  // Still the single event from choosing "high": opening and closing, by click or by code, report
  // nothing.
  EXPECT_EQ(seen.size(), 1u);
}

}  // namespace
