#include <gtest/gtest.h>

#include <vector>

#include "engine/scene/FieldArchive.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Dropdown.h"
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
  EXPECT_EQ(seen, (std::vector<int>{2, 0}));
  EXPECT_EQ(dd->value(), 1);
  EXPECT_EQ(caption->textUtf8(), "mid");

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
  EXPECT_EQ(seen.size(), 2u);
}

}  // namespace
