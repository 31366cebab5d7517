/*
 * Gives a label markup with two links, then checks what parsing leaves: the plain text shown and a
 * list of character ranges with their targets. The same ranges are then tested by position, first
 * by asking for the link at a glyph's middle, then by mouse clicks sent through the input module
 * and raycaster. Both position tests depend on glyph boxes from the text generator.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input/Input.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/HyperText.h"
#include "engine/ui/InputModule.h"
#include "engine/ui/Raycaster.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIObject.h"
#include "support/EngineFixture.h"

using namespace engine;
using namespace engine::ui;

namespace {

class UiHyperTextTest : public testsupport::EngineTest {};

TEST_F(UiHyperTextTest, LinksAreTakenOutOfTheShownTextAndClicksOnTheirGlyphsReportTheTarget) {
  GameObject* es = GameObject::Create("EventSystem");
  es->AddComponent<EventSystem>();
  es->AddComponent<StandaloneInputModule>();
  GameObject* cgo = CreateUIObject("Canvas");
  cgo->AddComponent<Canvas>();
  cgo->AddComponent<GraphicRaycaster>();
  GameObject* go = CreateUIObject("Label", cgo->transform());
  auto* rt = dynamic_cast<RectTransform*>(go->transform());
  rt->set_sizeDelta({400, 60});
  auto* label = go->AddComponent<HyperText>();
  label->set_fontSize(20);
  // The first target is quoted and closed, the second unquoted and left open. Without tags, "here"
  // takes indices 3 to 6 and "there" 11 to 15, so end is exclusive.
  label->set_hyperText("go <a href=\"shop\">here</a> or <a href=help>there");
  EXPECT_EQ(label->textUtf8(), "go here or there");
  ASSERT_EQ(label->links().size(), 2u);
  EXPECT_EQ(label->links()[0].href, "shop");
  EXPECT_EQ(label->links()[0].start, 3);
  EXPECT_EQ(label->links()[0].end, 7);
  EXPECT_EQ(label->links()[1].href, "help");  // unclosed: runs to the end
  EXPECT_EQ(label->links()[1].end, 16);

  std::vector<std::string> clicked;
  label->onLinkClick().AddListener([&](std::string href) { clicked.push_back(href); });
  // A frame runs first so that the text is laid out before its glyph boxes are read.
  Tick();
  const auto& chars = label->cachedTextGenerator().characters();
  const auto& lines = label->cachedTextGenerator().lines();
  ASSERT_GE(chars.size(), 16u);
  ASSERT_FALSE(lines.empty());
  // The middle of a character's box, in the label's local space.
  auto mid = [&](int k) {
    return Vector2(chars[k].cursorPos.x + chars[k].charWidth / 2, chars[k].cursorPos.y - lines[0].height / 2.0f);
  };
  ASSERT_NE(label->LinkAt(mid(4)), nullptr);
  EXPECT_EQ(label->LinkAt(mid(4))->href, "shop");
  EXPECT_EQ(label->LinkAt(mid(0)), nullptr);
  EXPECT_EQ(label->LinkAt(mid(8)), nullptr);  // "or"

  // Index 5 is in "here", 1 in "go" and 13 in "there", so three clicks give two reports. Press and
  // release each get their own frame.
  for (int k : {5, 1, 13}) {
    const Vector3 world = rt->TransformPoint(Vector3(mid(k).x, mid(k).y, 0));
    const Vector2 screen(world.x, world.y);  // overlay canvas: world units are pixels
    Input::InjectMouse(screen, 0, true);
    Tick();
    Input::InjectMouse(screen, 0, false);
    Tick();
  }
  EXPECT_EQ(clicked, (std::vector<std::string>{"shop", "help"}));
}

}  // namespace
