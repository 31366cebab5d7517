/*
 * Drives a text field with injected text and key events and records what it reports through its
 * change and end-of-edit events. Injected input takes effect on the next frame, while selecting a
 * field, setting its text or ending its edit acts within the call. The fixture holds two fields
 * under one canvas, so that focus can move between them. The recorded lists grow over a test, so
 * expected counts are running totals.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input/Input.h"
#include "engine/scene/FieldArchive.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/InputModule.h"
#include "engine/ui/Raycaster.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIObject.h"
#include "support/EngineFixture.h"

using namespace engine;
using namespace engine::ui;

namespace {

class UiInputFieldTest : public testsupport::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    GameObject* es = GameObject::Create("EventSystem");
    eventSystem = es->AddComponent<EventSystem>();
    es->AddComponent<StandaloneInputModule>();
    GameObject* cgo = CreateUIObject("Canvas");
    cgo->AddComponent<Canvas>();
    cgo->AddComponent<GraphicRaycaster>();
    field = MakeField("Name", cgo->transform());
    other = MakeField("Other", cgo->transform());
    // Only this field is recorded; edits in the other one never reach the two lists.
    field->onValueChanged().AddListener([this](std::string t) { changes.push_back(t); });
    field->onEndEdit().AddListener([this](std::string t) { ends.push_back(t); });
    Tick();
  }

  InputField* MakeField(const std::string& name, Transform* parent) {
    GameObject* go = CreateUIObject(name, parent);
    go->AddComponent<Image>();
    auto* f = go->AddComponent<InputField>();
    GameObject* label = CreateUIObject("Text", go->transform());
    f->set_textComponent(label->AddComponent<Text>());
    return f;
  }

  // The text is queued and then consumed by one frame, so a whole string, including control
  // characters such as backspace, arrives at once.
  void Type(const std::string& utf8) {
    Input::InjectText(utf8);
    Tick();
  }

  EventSystem* eventSystem = nullptr;
  InputField* field = nullptr;
  InputField* other = nullptr;
  std::vector<std::string> changes;
  std::vector<std::string> ends;
};

TEST_F(UiInputFieldTest, TypingEditsAtTheCaretAndShowsTheText) {
  Type("ab");
  EXPECT_EQ(field->textUtf8(), "");  // not focused: typing goes nowhere

  field->Select();
  EXPECT_TRUE(field->isFocused());
  EXPECT_EQ(eventSystem->currentSelectedGameObject(), field->gameObject());
  Type("h\xC3\xA9llo");  // "héllo"
  EXPECT_EQ(field->textUtf8(), "h\xC3\xA9llo");
  // The caret counts UTF-16 units, not bytes: the accented letter is two bytes in UTF-8 but one
  // unit, giving 5.
  EXPECT_EQ(field->caretPosition(), 5);
  EXPECT_EQ(field->textComponent()->textUtf8(), "h\xC3\xA9llo");
  EXPECT_EQ(changes.size(), 5u);  // one change per typed character
  EXPECT_EQ(changes.back(), "h\xC3\xA9llo");

  Type("\b\b");
  EXPECT_EQ(field->textUtf8(), "h\xC3\xA9l");
  Input::InjectKey(KeyCode::Home, true);
  Tick();
  // The release is only queued here; the frame inside the following Type call takes it along with
  // the text.
  Input::InjectKey(KeyCode::Home, false);
  Type(">");
  EXPECT_EQ(field->textUtf8(), ">h\xC3\xA9l");
  EXPECT_EQ(field->caretPosition(), 1);
  EXPECT_TRUE(ends.empty());
}

TEST_F(UiInputFieldTest, CharacterLimitCountsUtf16UnitsAndKeepsPairsWhole) {
  field->set_characterLimit(4);
  field->Select();
  // The literal is split because c and d are hex digits and would otherwise extend the last
  // escape. The pair fills units 3 and 4, so "cd" finds no room.
  Type("ab\xF0\x9F\x98\x80" "cd");  // a, b, U+1F600 (two units), c, d
  EXPECT_EQ(field->text().size(), 4u);
  EXPECT_EQ(field->textUtf8(), "ab\xF0\x9F\x98\x80");
  Type("\b");  // the whole pair goes
  EXPECT_EQ(field->textUtf8(), "ab");

  // Three letters plus a pair make 5 units against a limit of 4. Keeping 4 would leave half a
  // pair, so the result stops at 3.
  field->set_text(std::string_view("xyz\xF0\x9F\x98\x80"));  // the pair would be cut: dropped
  EXPECT_EQ(field->textUtf8(), "xyz");
  // Lowering the limit trims text already in the field and reports it as a change.
  field->set_characterLimit(2);
  EXPECT_EQ(field->textUtf8(), "xy");
  EXPECT_EQ(changes.back(), "xy");
}

TEST_F(UiInputFieldTest, ReturnSubmitAndDeselectEndTheEdit) {
  field->Select();
  Type("one\ntwo");  // return ends the edit; the rest is not taken
  EXPECT_FALSE(field->isFocused());
  EXPECT_EQ(field->textUtf8(), "one");
  ASSERT_EQ(ends.size(), 1u);
  EXPECT_EQ(ends[0], "one");

  // Submit (the return key) on an unfocused field focuses it; on a focused field it ends the edit.
  Input::InjectKey(KeyCode::Return, true);
  Tick();
  Input::InjectKey(KeyCode::Return, false);
  Tick();
  EXPECT_TRUE(field->isFocused());
  Input::InjectText("!");
  Input::InjectKey(KeyCode::Return, true);
  Tick();
  Input::InjectKey(KeyCode::Return, false);
  EXPECT_FALSE(field->isFocused());
  ASSERT_EQ(ends.size(), 2u);
  EXPECT_EQ(ends[1], "one!");  // the frame's typing is taken before the edit ends

  // Still selected after the edit ended: focus it again; selecting another object deselects it and
  // ends its edit.
  field->ActivateInputField();
  EXPECT_TRUE(field->isFocused());
  Type("?");
  // No frame runs before the checks: the old field's edit ends inside this call.
  other->Select();
  EXPECT_FALSE(field->isFocused());
  EXPECT_TRUE(other->isFocused());
  ASSERT_EQ(ends.size(), 3u);
  EXPECT_EQ(ends[2], "one!?");
  Type("z");
  EXPECT_EQ(field->textUtf8(), "one!?");
  EXPECT_EQ(other->textUtf8(), "z");

  // Deactivating an unfocused field reports nothing.
  field->DeactivateInputField();
  EXPECT_EQ(ends.size(), 3u);
}

TEST_F(UiInputFieldTest, SetTextNotifiesOnlyOnChangeAndFieldsRoundTrip) {
  field->set_text(std::string_view("abc"));
  field->set_text(std::string_view("abc"));
  // The silent setter still updates the visible label, but adds nothing to the recorded changes.
  field->SetTextWithoutNotify(u"quiet");
  EXPECT_EQ(changes, (std::vector<std::string>{"abc"}));
  EXPECT_EQ(field->textComponent()->textUtf8(), "quiet");

  field->set_characterLimit(8);
  FieldArchive w = FieldArchive::Writer();
  field->Fields(w);
  // The copy is added to the same object, so its restored text component must be the very same
  // one, not merely an equal one.
  auto* copy = field->gameObject()->AddComponent<InputField>();
  FieldArchive r = FieldArchive::Reader(w.json());
  copy->Fields(r);
  EXPECT_EQ(copy->textUtf8(), "quiet");
  EXPECT_EQ(copy->characterLimit(), 8);
  EXPECT_EQ(copy->textComponent(), field->textComponent());
}

}  // namespace
