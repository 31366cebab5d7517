/*
 * Exercises text input fields from single key events up to script bindings, on a canvas with an
 * event system and input module. Input arrives in three ways: key events handed straight to the
 * field, input injected and processed by the next Tick, and text set on the touch keyboard. The
 * fixture collects the field's change and end events as strings, so a test can check both the text
 * and what listeners were told. Positions count UTF-16 units throughout, which makes an emoji two.
 * The later tests build the field from a template or drive it from Lua, and there the script state
 * has to be running before listeners can be called.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/Player.h"
#include "engine/input/Clipboard.h"
#include "engine/input/Input.h"
#include "engine/input/TouchScreenKeyboard.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasRenderer.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Font.h"
#include "engine/ui/Image.h"
#include "engine/ui/Raycaster.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIObject.h"
#include "engine/ui/Utf16.h"
#include "lua/LuaRef.h"
#include "lua/LuaState.h"
#include "scripting/LuaBehaviour.h"
#include "scripting/ScriptModules.h"
#include "support/EngineFixture.h"
#include "support/LuaTestSupport.h"
#include "ui/input/FixAndroidInput.h"
#include "ui/input/LInputField.h"
#include "ui/input/OptimizedStandaloneInputModule.h"
#include "ui/input/VkInputField.h"

using namespace engine;
using namespace engine::ui;
using Vorkelgame::VkInputField;
using V = VkInputField::CharacterValidation;
using LT = VkInputField::LineType;

namespace {

// The tests need this font file on the machine. It is a fixed-width face, so how much text fits
// does not depend on which letters are used.
constexpr const char* kMono = "/usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf";

std::u16string U(const std::string& s) { return Utf8ToUtf16(s); }

// Key code and character are separate: typed text comes as KeyCode::None with a character, cursor
// keys as a code without one, and Return in the key table carries both.
KeyEvent Key(KeyCode k, int mods = 0, char16_t ch = 0) {
  KeyEvent e;
  e.keyCode = k;
  e.modifiers = mods;
  e.character = ch;
  return e;
}
// KeyEvent holds its modifiers as a plain int, hence the casts.
constexpr int kCtrl = static_cast<int>(EventModifiers::Control);
constexpr int kShift = static_cast<int>(EventModifiers::Shift);

// Fixture with one single-line field named Chat, 200 x 30 units, and a record of its events. The
// event system and its module are made first, since selection and pointer input go through them.
class VkInputFieldTest : public testsupport::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    GameObject* es = GameObject::Create("EventSystem");
    eventSystem = es->AddComponent<EventSystem>();
    es->AddComponent<Vorkelgame::OptimizedStandaloneInputModule>();
    GameObject* cgo = CreateUIObject("Canvas");
    canvas = cgo->AddComponent<Canvas>();
    cgo->AddComponent<GraphicRaycaster>();
    font = Font::CreateFromFile(kMono);
    field = MakeField("Chat", {200, 30});
    field->onValueChanged().AddListener([this](std::string t) { changes.push_back(t); });
    // End events are stored as the text, a space and the finish flag, as in "hi true". The list
    // grows through a whole test, so tests look at its last entry or its length.
    field->onEndEdit().AddListener([this](std::string t, bool f) { ends.push_back(t + (f ? " true" : " false")); });
    TouchScreenKeyboard::OverrideSupported(false);  // hardware keys unless a test says otherwise
    Tick();
  }

  // Builds the field as a template would: an image to take pointer hits, and a child label
  // stretched over the field. The label's anchors span the parent and its size delta is 0, so
  // label and field have the same width, which the caret positions rely on.
  VkInputField* MakeField(const std::string& name, Vector2 size) {
    GameObject* go = CreateUIObject(name, canvas->transform());
    GetOrAddRectTransform(go)->set_sizeDelta(size);
    go->AddComponent<Image>();
    GameObject* labelGo = CreateUIObject("Text", go->transform());
    RectTransform* lr = GetOrAddRectTransform(labelGo);
    lr->set_anchorMin({0, 0});
    lr->set_anchorMax({1, 1});
    lr->set_sizeDelta({0, 0});
    auto* label = labelGo->AddComponent<Text>();
    label->set_font(font);
    label->set_fontSize(20);
    // With rich text on, typed tags would be taken as markup and the shown characters would no
    // longer match the text positions.
    label->set_supportRichText(false);
    auto* f = go->AddComponent<VkInputField>();
    f->set_textComponent(label);
    f->set_shouldHideMobileInput(true);  // draw the field's own caret (the keyboard shows no preview)
    return f;
  }

  // Types characters as key events of a focused field (no frame passes).
  void Type(VkInputField* f, const std::u16string& chars) {
    // Goes straight to ProcessEvent, past the event system, so it also works on a field that has
    // no focus, as in the validation table.
    for (char16_t c : chars) f->ProcessEvent(Key(KeyCode::None, 0, c));
  }
  // What a tap on the field does: the activation runs in the next late update.
  void Focus(VkInputField* f) {
    // A failed ASSERT leaves this helper only; the calling test runs on. The tests that use Focus
    // therefore see their later checks fail as well.
    f->ActivateInputField();
    Tick();
    ASSERT_TRUE(f->isFocused());
  }

  EventSystem* eventSystem = nullptr;
  Canvas* canvas = nullptr;
  Font* font = nullptr;
  VkInputField* field = nullptr;
  std::vector<std::string> changes;
  std::vector<std::string> ends;
};

TEST_F(VkInputFieldTest, ValidationTable) {
  struct Case {
    V validation;
    std::string typed, want;
  } cases[] = {
      {V::Integer, "-12-3a", "-123"},        {V::Decimal, "1.2.3", "1.23"},
      {V::Alphanumeric, "a_b-9Z", "ab9Z"},    {V::Name, "o'neil mc", "O'neil Mc"},
      {V::Name, "ann''e  bo", "Ann'e Bo"},    {V::EmailAddress, "a@b@c..d", "a@bc.d"},
      {V::EmailAddress, "x!#$%&'*+-/=?^_`{|}~", "x!#$%&'*+-/=?^_`{|}~"},
  };
  for (const Case& c : cases) {
    // Emptied first, so that the new rule does not meet text left by the row before.
    field->set_text(u"");
    field->set_characterValidation(c.validation);
    Type(field, U(c.typed));
    EXPECT_EQ(field->textUtf8(), c.want) << static_cast<int>(c.validation) << " " << c.typed;
  }
  // Nothing goes before a leading minus.
  field->set_characterValidation(V::Integer);
  // With the caret at 0 both the minus and the 7 are refused: either one would end up before the
  // minus that is already there.
  field->set_text(u"-5");
  field->set_caretPosition(0);
  Type(field, u"-7");
  EXPECT_EQ(field->textUtf8(), "-5");
}

TEST_F(VkInputFieldTest, TextSetterLimitsValidatesAndKeepsControlCharacters) {
  // The setter runs the same validator and limit as typing. It keeps the first five digits and
  // leaves out the rest.
  field->set_characterLimit(5);
  field->set_characterValidation(V::Integer);
  field->set_text(u"1234567");
  EXPECT_EQ(field->textUtf8(), "12345");
  field->set_characterValidation(V::None);
  field->set_text(u"abcdefg");
  EXPECT_EQ(field->textUtf8(), "abcde");
  changes.clear();
  field->set_text(u"abcde");
  EXPECT_TRUE(changes.empty());  // the same value sends nothing

  // A negative limit is stored as 0, which means no limit, so the seven characters set next all
  // stay.
  field->set_characterLimit(-3);
  EXPECT_EQ(field->characterLimit(), 0);
  // The length is given because the string holds a NUL, at which a plain literal conversion would
  // stop. Tab and line break also stay, although typing a tab into a single-line field is refused.
  field->set_text(std::u16string(u"a\0b\tc\nd", 7));
  EXPECT_EQ(field->text(), std::u16string(u"a\0b\tc\nd", 7));
  field->set_caretPosition(6);
  field->set_text(u"xy");  // the anchor lay past the end: both to the new end
  EXPECT_EQ(field->selectionAnchorPosition(), 2);
  EXPECT_EQ(field->selectionFocusPosition(), 2);
  // Positions are clamped to the text length, here 2.
  field->set_caretPosition(99);
  EXPECT_EQ(field->caretPosition(), 2);

  // A limit never cuts a surrogate pair in half.
  field->set_characterLimit(3);
  // The text is four units long, two letters and a pair. Cutting at three would keep half of the
  // emoji, so the pair goes as a whole and two units remain.
  field->set_text(U("ab\xF0\x9F\x98\x80"));
  EXPECT_EQ(field->textUtf8(), "ab");

  // Presets and the switch to Custom.
  field->set_contentType(VkInputField::ContentType::Name);
  EXPECT_EQ(field->characterValidation(), V::Name);
  EXPECT_EQ(field->lineType(), LT::SingleLine);
  // A preset sets several properties at once. Changing one of them by hand makes the type Custom
  // but keeps the rest, so the validation is still Name.
  field->set_inputType(VkInputField::InputType::Password);
  EXPECT_EQ(field->contentType(), VkInputField::ContentType::Custom);
  EXPECT_EQ(field->characterValidation(), V::Name);
  field->set_contentType(VkInputField::ContentType::Pin);
  EXPECT_EQ(field->keyboardType(), 4);
  EXPECT_EQ(field->inputType(), VkInputField::InputType::Password);
}

TEST_F(VkInputFieldTest, CompositionOffsetsPositionsAndBlocksTheirSetters) {
  field->set_text(u"hello");
  field->set_caretPosition(2);
  // While an input method composes, the reported positions include the composed text: 2 + 2 units
  // = 4. The stored position stays 2 and shows again once the composition is empty, which is also
  // how the ignored setter call is proved.
  Input::InjectCompositionString(u"ni");
  EXPECT_EQ(field->caretPosition(), 4);
  EXPECT_EQ(field->selectionAnchorPosition(), 4);
  field->set_caretPosition(0);  // ignored while composing
  Input::InjectCompositionString(u"");
  EXPECT_EQ(field->caretPosition(), 2);
}

TEST_F(VkInputFieldTest, KeyMapTable) {
  // A row sets text and selection, sends one key and lists the wanted text, selection, edit state
  // and number of change events. Anchor and focus are separate, because Shift moves just the
  // focus, and Ctrl+A leaves the anchor at the end and the focus at 0. Moving without Shift
  // collapses a selection: 1 to 3 with Left gives 1.
  struct Case {
    std::string text;
    int anchor, focus;
    KeyEvent key;
    LT line;
    int limit;
    std::string wantText;
    int wantAnchor, wantFocus;
    VkInputField::EditState state;
    int events;
  } cases[] = {
      {"alpha beta", 9, 9, Key(KeyCode::LeftArrow, kCtrl), LT::SingleLine, 0, "alpha beta", 6, 6, VkInputField::EditState::Continue, 0},
      {"alpha beta", 0, 0, Key(KeyCode::RightArrow, kCtrl), LT::SingleLine, 0, "alpha beta", 6, 6, VkInputField::EditState::Continue, 0},
      {"abc", 0, 0, Key(KeyCode::Backspace), LT::SingleLine, 0, "abc", 0, 0, VkInputField::EditState::Continue, 0},
      {"abc", 3, 3, Key(KeyCode::Delete), LT::SingleLine, 0, "abc", 3, 3, VkInputField::EditState::Continue, 0},
      {"abc", 2, 2, Key(KeyCode::Backspace), LT::SingleLine, 0, "ac", 1, 1, VkInputField::EditState::Continue, 1},
      {"abc", 1, 3, Key(KeyCode::LeftArrow), LT::SingleLine, 0, "abc", 1, 1, VkInputField::EditState::Continue, 0},
      {"abc", 1, 1, Key(KeyCode::RightArrow, kShift), LT::SingleLine, 0, "abc", 1, 2, VkInputField::EditState::Continue, 0},
      {"abc", 1, 1, Key(KeyCode::Home, kShift), LT::SingleLine, 0, "abc", 1, 0, VkInputField::EditState::Continue, 0},
      {"abc", 0, 0, Key(KeyCode::A, kCtrl), LT::SingleLine, 0, "abc", 3, 0, VkInputField::EditState::Continue, 0},
      {"abc", 3, 3, Key(KeyCode::None, 0, u'd'), LT::SingleLine, 3, "abc", 3, 3, VkInputField::EditState::Continue, 0},
      {"abc", 3, 2, Key(KeyCode::None, 0, u'd'), LT::SingleLine, 3, "abd", 3, 3, VkInputField::EditState::Continue, 1},
      {"ab", 2, 2, Key(KeyCode::Return, 0, u'\n'), LT::SingleLine, 0, "ab", 2, 2, VkInputField::EditState::Finish, 0},
      {"ab", 2, 2, Key(KeyCode::Return, 0, u'\n'), LT::MultiLineSubmit, 0, "ab", 2, 2, VkInputField::EditState::Finish, 0},
      {"ab", 2, 2, Key(KeyCode::Return, 0, u'\n'), LT::MultiLineNewline, 0, "ab\n", 3, 3, VkInputField::EditState::Continue, 1},
      {"ab", 2, 2, Key(KeyCode::None, 0, u'\t'), LT::SingleLine, 0, "ab", 2, 2, VkInputField::EditState::Continue, 0},
      {"ab", 2, 2, Key(KeyCode::None, 0, 127), LT::SingleLine, 0, "ab", 2, 2, VkInputField::EditState::Continue, 0},
      // Surrogate pairs move and delete as one character.
      {"a\xF0\x9F\x98\x80" "b", 3, 3, Key(KeyCode::Backspace), LT::SingleLine, 0, "ab", 1, 1, VkInputField::EditState::Continue, 1},
      {"a\xF0\x9F\x98\x80" "b", 1, 1, Key(KeyCode::Delete), LT::SingleLine, 0, "ab", 1, 1, VkInputField::EditState::Continue, 1},
      {"a\xF0\x9F\x98\x80" "b", 3, 3, Key(KeyCode::LeftArrow), LT::SingleLine, 0, "a\xF0\x9F\x98\x80" "b", 1, 1, VkInputField::EditState::Continue, 0},
      {"a\xF0\x9F\x98\x80" "b", 1, 1, Key(KeyCode::RightArrow), LT::SingleLine, 0, "a\xF0\x9F\x98\x80" "b", 3, 3, VkInputField::EditState::Continue, 0},
  };
  for (const Case& c : cases) {
    // The order matters. The limit is lifted first so that the previous row's limit cannot cut
    // this text, and set once the text is in. The selection comes after the text, which moves it,
    // and the events are cleared last, as the setter has sent one.
    field->set_characterLimit(0);
    field->set_lineType(c.line);
    field->set_text(U(c.text));
    field->set_characterLimit(c.limit);
    field->set_selectionAnchorPosition(c.anchor);
    field->set_selectionFocusPosition(c.focus);
    changes.clear();
    // In the rows with limit 3, typing d into a full abc is refused without an event. With one
    // character selected the selection goes first, 3 - 1 + 1 = 3, so the text becomes abd.
    const auto state = field->KeyPressed(c.key);
    // Names the row in a failure message, as the loop would otherwise not show which key went
    // wrong.
    const std::string what = c.text + " key " + std::to_string(static_cast<int>(c.key.keyCode));
    EXPECT_EQ(field->textUtf8(), c.wantText) << what;
    EXPECT_EQ(field->selectionAnchorPosition(), c.wantAnchor) << what;
    EXPECT_EQ(field->selectionFocusPosition(), c.wantFocus) << what;
    EXPECT_EQ(state, c.state) << what;
    EXPECT_EQ(static_cast<int>(changes.size()), c.events) << what;
  }
}

TEST_F(VkInputFieldTest, ClipboardCutCopyPaste) {
  field->set_text(u"one two");
  // The selection covers units 0, 1 and 2; the focus position itself is not part of it. The cut
  // therefore takes "one" and leaves the space.
  field->set_selectionAnchorPosition(0);
  field->set_selectionFocusPosition(3);
  field->KeyPressed(Key(KeyCode::X, kCtrl));
  EXPECT_EQ(Clipboard::text(), u"one");
  EXPECT_EQ(field->textUtf8(), " two");
  field->set_caretPosition(4);
  Clipboard::set_text(u"!\nx");
  field->KeyPressed(Key(KeyCode::V, kCtrl));
  EXPECT_EQ(field->textUtf8(), " two!\nx");  // a single-line field keeps pasted line breaks
  // Copying from a password field puts an empty string on the clipboard in place of the hidden
  // text, and so also clears what was there before.
  field->set_inputType(VkInputField::InputType::Password);
  field->SelectAll();
  field->KeyPressed(Key(KeyCode::C, kCtrl));
  EXPECT_EQ(Clipboard::text(), u"");
}

TEST_F(VkInputFieldTest, APasteReachingTheLimitNeverLeavesHalfASurrogatePair) {
  // Two letters are in place before the paste. With limit 3 a pair would reach 2 + 2 = 4 and is
  // left out, but the c behind it fits. With limit 5, x and the first pair give 2 + 1 + 2 = 5, so
  // the second pair stays out.
  struct Case {
    std::u16string text, paste;
    int limit;
    std::u16string want;
  } cases[] = {
      {u"ab", u"\U0001F600", 3, u"ab"},                   // no room for both halves: neither goes in
      {u"ab", u"\U0001F600", 4, u"ab\U0001F600"},         // room for the pair
      {u"ab", u"\U0001F600c", 3, u"abc"},                  // the pair is left out, the next character fits
      {u"ab", u"x\U0001F600\U0001F600", 5, u"abx\U0001F600"},
  };
  for (const Case& c : cases) {
    // Lifted while the text is set, so that a limit left from the previous row has no effect on
    // it.
    field->set_characterLimit(0);
    field->set_text(c.text);
    field->set_characterLimit(c.limit);
    field->MoveTextEnd(false);
    Clipboard::set_text(c.paste);
    changes.clear();
    field->KeyPressed(Key(KeyCode::V, kCtrl));
    EXPECT_EQ(field->text(), c.want) << Utf16ToUtf8(c.paste) << " limit " << c.limit;
    // The wanted size counts UTF-16 units, as the caret does, so a pasted emoji moves the caret by
    // two.
    EXPECT_EQ(field->caretPosition(), static_cast<int>(c.want.size()));
  }
}

TEST_F(VkInputFieldTest, DragScrollingOfASingleLineFieldFollowsTheLivePointer) {
  field->set_text(u"0123456789abcdefghijklmnopqrstuvwxyz");
  Focus(field);
  // The caret starts in the middle of the 36 characters, so there is hidden text to scroll to on
  // both sides. ForceLabelUpdate rebuilds the visible window now instead of in the next frame.
  field->set_caretPosition(18);
  field->ForceLabelUpdate();
  Vector3 corners[4];
  field->textComponent()->rectTransform()->GetWorldCorners(corners);  // lower left, upper left, ...
  // Corner 0 is the lower left and corner 1 the upper left, so this is half the label's height.
  // The pointer leaves the label sideways only.
  const float midY = (corners[0].y + corners[1].y) / 2;
  PointerEventData data(eventSystem);
  data.button = PointerEventData::InputButton::Left;
  field->OnBeginDrag(data);
  data.position = {corners[0].x - 30, midY};  // out to the left: the focus scrolls left
  field->OnDrag(data);
  // Each frame lasts one scroll interval, so the focus can move on with each frame while the
  // pointer stays outside.
  Tick(3, VkInputField::kHScrollSpeed);
  const int left = field->selectionFocusPosition();
  EXPECT_LT(left, 18);
  // The same event object is changed in place, as the event system does during a drag. A scroll
  // that kept the first position would go on to the left.
  data.position = {corners[2].x + 30, midY};  // the same drag goes on out to the right
  field->OnDrag(data);
  // Read after OnDrag, because the drag may itself move the focus. What is gained from here on
  // comes from the timed scrolling.
  const int afterDrag = field->selectionFocusPosition();
  Tick(4, VkInputField::kHScrollSpeed);
  EXPECT_GT(field->selectionFocusPosition(), afterDrag);  // scrolling follows the pointer to the right
  field->OnEndDrag(data);
}

TEST_F(VkInputFieldTest, HardwareKeysEndTheEditWithIsFinish) {
  field->Select();
  Tick();
  ASSERT_TRUE(field->isFocused());
  EXPECT_EQ(field->selectionAnchorPosition(), 0);  // the first tap selects all
  // The line break finishes the edit of a single-line field and is not inserted, so the event
  // carries "hi" alone.
  Input::InjectText("hi\n");
  Tick();
  EXPECT_FALSE(field->isFocused());
  EXPECT_EQ(ends, std::vector<std::string>{"hi true"});

  // Escape restores the text and still reports true.
  Focus(field);
  // Focusing selects the whole text and typing would replace it. Moving to the end first makes the
  // two marks an addition.
  field->MoveTextEnd(false);
  Input::InjectText("!!");
  Tick();
  EXPECT_EQ(field->textUtf8(), "hi!!");
  // Cleared so that the list shows the restore alone: going from "hi!!" back to "hi" sends exactly
  // one change event.
  changes.clear();
  Input::InjectKey(KeyCode::Escape, true);
  Tick();
  EXPECT_EQ(field->textUtf8(), "hi");
  EXPECT_EQ(changes, std::vector<std::string>{"hi"});
  EXPECT_TRUE(field->wasCanceled());
  EXPECT_EQ(ends.back(), "hi true");

  // Losing the selection and regaining application focus report false.
  Focus(field);
  // Taking the selection away ends the edit within the call, so no Tick is needed before the
  // check.
  eventSystem->SetSelectedGameObject(nullptr);
  EXPECT_EQ(ends.back(), "hi false");
  Focus(field);
  // Going to the background leaves the edit open; it ends when the application comes back.
  Player::SendApplicationFocus(false);
  EXPECT_TRUE(field->isFocused());
  Player::SendApplicationFocus(true);
  EXPECT_FALSE(field->isFocused());
  EXPECT_EQ(ends.back(), "hi false");
  // One end event for each of the four edits: line break, Escape, lost selection and regained
  // application focus. None of them reported twice.
  EXPECT_EQ(ends.size(), 4u);
}

TEST_F(VkInputFieldTest, TouchKeyboardTable) {
  TouchScreenKeyboard::OverrideSupported(true);
  // What the keyboard does decides text and flag. Done keeps the typed text and reports true,
  // losing focus keeps it but reports false, and cancel brings back the text from before the edit
  // and reports false. Escape on hardware keys differs from this cancel: it reports true.
  struct Case {
    const char* what;
    void (*act)(TouchScreenKeyboard&);
    std::string want;
  } cases[] = {
      {"done", [](TouchScreenKeyboard& k) { k.set_text(u"ok"); k.Finish(); }, "ok true"},
      {"cancel", [](TouchScreenKeyboard& k) { k.set_text(u"zz"); k.Cancel(); }, "start false"},
      {"lost focus", [](TouchScreenKeyboard& k) { k.set_text(u"lf"); k.LoseFocus(); }, "lf false"},
  };
  for (const Case& c : cases) {
    field->set_text(u"start");
    Focus(field);
    EXPECT_EQ(field->caretPosition(), 5) << c.what;  // the caret goes to the end on phones
    // Focus has just opened a new keyboard, so last() must be fetched again in every round. The
    // count of three after the loop shows that one keyboard was opened per edit.
    auto k = TouchScreenKeyboard::last();
    ASSERT_NE(k, nullptr);
    c.act(*k);
    Tick();
    EXPECT_FALSE(field->isFocused()) << c.what;
    EXPECT_EQ(ends.back(), c.want) << c.what;
  }
  EXPECT_EQ(TouchScreenKeyboard::openCalls().size(), 3u);

  // The limit applies to keyboard text, which is written back.
  field->set_text(u"");
  field->set_characterLimit(4);
  Focus(field);
  // The field cuts the text to four characters and writes it back, so keyboard and field agree.
  // Otherwise the next poll would read the same six characters again.
  auto k = TouchScreenKeyboard::last();
  k->set_text(u"abcdef");
  Tick();
  EXPECT_EQ(field->textUtf8(), "abcd");
  EXPECT_EQ(k->text(), u"abcd");

  // A line feed typed into a MultiLineSubmit field ends the edit without being inserted.
  eventSystem->SetSelectedGameObject(nullptr);
  field->set_characterLimit(0);
  field->set_lineType(LT::MultiLineSubmit);
  field->set_text(u"x");
  Focus(field);
  EXPECT_TRUE(TouchScreenKeyboard::openCalls().back().multiline);
  TouchScreenKeyboard::last()->set_text(u"xy\nz");
  Tick();
  EXPECT_FALSE(field->isFocused());
  // The text set together with the line break is left out as a whole: the field keeps "x", not
  // "xy", and the edit is reported as not finished.
  EXPECT_EQ(field->textUtf8(), "x");
  EXPECT_EQ(ends.back(), "x false");
}

TEST_F(VkInputFieldTest, LabelWindowPasswordAndCaret) {
  field->set_text(u"0123456789abcdefghijklmnopqrstuvwxyz");
  Tick();
  Text* label = field->textComponent();
  // The label holds just the part that fits, while the field keeps the full 36 characters.
  // drawStart is the index in the full text at which that part begins.
  const std::u16string shown = label->text();
  ASSERT_LT(shown.size(), 36u);  // not all of it fits 200 units
  EXPECT_EQ(shown.substr(0, 3), u"012");  // unfocused: from the first character

  Focus(field);
  field->MoveTextEnd(false);
  Tick();
  EXPECT_EQ(label->text().back(), u'z');  // the caret's character at the right edge
  EXPECT_GT(field->drawStart(), 0);
  // The label follows within this call; no frame has to pass before the window is back at the
  // first character.
  field->MoveTextStart(false);
  EXPECT_EQ(label->text().substr(0, 3), u"012");

  // Caret quad while focused and visible.
  Tick();
  // The caret has an object of its own beside the label, named after the field. As first child it
  // is drawn before the text, so a selection lies behind the letters.
  CanvasRenderer* caret = field->caretRenderer();
  ASSERT_NE(caret, nullptr);
  EXPECT_EQ(caret->gameObject()->name(), "Chat Input Caret");
  EXPECT_EQ(caret->transform()->GetSiblingIndex(), 0);
  // Four vertices are a single quad, which means a caret; a selection has one quad per line.
  // Vertices 0 and 1 are its two sides, one unit apart.
  ASSERT_EQ(caret->vertices().size(), 4u);
  EXPECT_NEAR(caret->vertices()[1].position.x - caret->vertices()[0].position.x, 1.0f, 1e-4f);

  // Six characters of a password show six masks.
  field->set_inputType(VkInputField::InputType::Password);
  // Masking touches the label alone; the field still returns the real text.
  field->set_text(u"secret");
  EXPECT_EQ(label->text(), u"******");
  EXPECT_EQ(field->text(), u"secret");

  // Blink phases: visible for the first half of 1 / 0.85 s.
  field->set_caretPosition(2);
  // Restarts the blink, so the times below count from here: 0.3 s is in the visible half, 0.3 +
  // 0.35 = 0.65 s is not.
  field->SetCaretVisible();
  Tick(1, 0.3f);
  EXPECT_TRUE(field->caretVisible());
  Tick(1, 0.35f);  // 0.65 s: past half a period (0.588 s)
  EXPECT_FALSE(field->caretVisible());
  // A rate of 0 stops the blinking instead of dividing by zero. The 1.5 s that follow are longer
  // than a full period at the old rate.
  field->set_caretBlinkRate(0);
  field->SetCaretVisible();
  Tick(5, 0.3f);
  EXPECT_TRUE(field->caretVisible());
}

TEST_F(VkInputFieldTest, SelectionOverTwoLinesDrawsTwoQuads) {
  VkInputField* multi = MakeField("Notes", {300, 120});
  multi->set_lineType(LT::MultiLineNewline);
  // Lets the new field start up before its text is set.
  Tick();
  multi->set_text(u"first line\nsecond");
  Focus(multi);
  // The line break is at index 10. From 2 to 14 the selection covers the end of the first line and
  // the first three letters of the second, so two quads with four vertices and six indices each
  // are drawn.
  multi->set_selectionAnchorPosition(2);
  multi->set_selectionFocusPosition(14);
  multi->MarkGeometryAsDirty();
  Tick();
  CanvasRenderer* caret = multi->caretRenderer();
  ASSERT_NE(caret, nullptr);
  ASSERT_EQ(caret->vertices().size(), 8u);
  // Vertex 4 is the first one of the second quad.
  EXPECT_GT(caret->vertices()[0].position.y, caret->vertices()[4].position.y);  // second quad lower
  EXPECT_EQ(caret->indices().size(), 12u);
}

TEST_F(VkInputFieldTest, ACaretPastATrailingLineBreakStandsAtTheStartOfTheNewLine) {
  VkInputField* multi = MakeField("Notes", {300, 120});
  multi->set_lineType(LT::MultiLineNewline);
  Tick();
  multi->set_text(u"ab\n");
  Focus(multi);
  // Three units in, the caret stands behind the line break, where no character follows whose place
  // it could use.
  multi->MoveTextEnd(false);
  Tick();
  CanvasRenderer* caret = multi->caretRenderer();
  ASSERT_NE(caret, nullptr);
  ASSERT_EQ(caret->vertices().size(), 4u);
  // A reference to the label's cached layout, so it also shows the state after the later Tick.
  const TextGenerator& gen = multi->textComponent()->cachedTextGenerator();
  ASSERT_EQ(gen.lineCount(), 2);
  // The label is 300 wide around its centre, so its left edge is at -150.
  EXPECT_NEAR(caret->vertices()[0].position.x, -150.0f, 1e-3f);  // the label's left edge, not the end of "ab"
  EXPECT_NEAR(caret->vertices()[2].position.y, gen.lines()[1].topY, 1e-3f);  // on the new line
  // The caret object is never saved.
  EXPECT_EQ(static_cast<int>(caret->gameObject()->hideFlags()) & static_cast<int>(HideFlags::DontSave),
            static_cast<int>(HideFlags::DontSave));
  // Inside the text the caret keeps its character's place.
  multi->set_caretPosition(1);
  // Moving the caret is followed by an explicit request to redraw, then a Tick to carry it out,
  // before the vertices are read again.
  multi->MarkGeometryAsDirty();
  Tick();
  EXPECT_NEAR(caret->vertices()[0].position.x, gen.characters()[1].cursorPos.x, 1e-3f);
}

TEST_F(VkInputFieldTest, APhoneShowingItsOwnPreviewDrawsNoCaret) {
  TouchScreenKeyboard::OverrideSupported(true);
  // This undoes what MakeField set. The keyboard then shows its own preview of the text, and the
  // field does not even create a caret object.
  field->set_shouldHideMobileInput(false);
  field->set_text(u"abc");
  Focus(field);
  Tick();
  EXPECT_EQ(field->caretRenderer(), nullptr);
  field->set_shouldHideMobileInput(true);
  // The property alone does not redraw the caret; the object appears with the next geometry
  // rebuild.
  field->MarkGeometryAsDirty();
  Tick();
  EXPECT_NE(field->caretRenderer(), nullptr);
}

TEST_F(VkInputFieldTest, WeightedLimitField) {
  GameObject* go = CreateUIObject("Nick", canvas->transform());
  auto* l = go->AddComponent<Vorkelgame::LInputField>();
  l->set_textComponent(CreateUIObject("Text", go->transform())->AddComponent<Text>());
  // Set before the first Tick, because Start reads the limit when it adds the check.
  l->charLimit = 10;
  Tick();  // Start adds the check
  // The limit of 10 counts weight, not characters. ASCII letters weigh 1, so ten of eleven stay.
  // The three-byte characters weigh 2: six would make 12 and are cut to five, and two letters with
  // four of them make 2 + 8 = 10 and fit. Seven letters and a four-byte character make 7 + 4 = 11,
  // so that character goes.
  struct Case {
    std::string in, want;
  } cases[] = {
      {"abcdefghijk", "abcdefghij"},
      {"\xE4\xB8\x80\xE4\xBA\x8C\xE4\xB8\x89\xE5\x9B\x9B\xE4\xBA\x94\xE5\x85\xAD", "\xE4\xB8\x80\xE4\xBA\x8C\xE4\xB8\x89\xE5\x9B\x9B\xE4\xBA\x94"},
      {"ab\xE4\xB8\x80\xE4\xBA\x8C\xE4\xB8\x89\xE5\x9B\x9B", "ab\xE4\xB8\x80\xE4\xBA\x8C\xE4\xB8\x89\xE5\x9B\x9B"},
      {"abcdefg\xF0\x9F\x98\x80", "abcdefg"},  // a non-basic character weighs 4 and is kept or dropped whole
  };
  for (const Case& c : cases) {
    l->set_text(std::string_view(c.in));
    EXPECT_EQ(l->textUtf8(), c.want) << c.in;
  }
  // Changes the limit after Start; it holds from the next text on.
  l->SetCharLimit(3);
  l->set_text(std::string_view("abcdef"));
  EXPECT_EQ(l->textUtf8(), "abc");
  // A limit of 0 turns the check off, so all sixteen letters stay.
  l->SetCharLimit(0);
  l->set_text(std::string_view("abcdefghijklmnop"));
  EXPECT_EQ(l->textUtf8(), "abcdefghijklmnop");

  // FixAndroidInput ends an edit when the application comes back.
  auto* fix = go->AddComponent<FixAndroidInput>();
  (void)fix;
  int ended = 0;
  l->onEndEdit().AddListener([&](std::string) { ++ended; });
  // This field is focused within the call, without the late update that the other field waits for.
  l->Select();
  ASSERT_TRUE(l->isFocused());
  Player::SendApplicationFocus(true);
  EXPECT_FALSE(l->isFocused());
  EXPECT_EQ(ended, 1);
  CreateUIObject("Plain", canvas->transform())->AddComponent<FixAndroidInput>();
  Player::SendApplicationFocus(true);  // an object without a field: nothing
}

// Records the navigation and pointer events the input module sends it.
class NavRecorder : public Behaviour,
                    public IUpdateSelectedHandler,
                    public IMoveHandler,
                    public ISubmitHandler,
                    public IPointerDownHandler {
 public:
  // Names of the received events in order of arrival. Moves carry the direction's number, so that
  // the up arrow reads "move1".
  std::vector<std::string> seen;
  void OnUpdateSelected(BaseEventData&) override { seen.push_back("update"); }
  void OnMove(AxisEventData& e) override { seen.push_back("move" + std::to_string(static_cast<int>(e.moveDir))); }
  void OnSubmit(BaseEventData&) override { seen.push_back("submit"); }
  void OnPointerDown(PointerEventData&) override { seen.push_back("down"); }
};

TEST_F(VkInputFieldTest, DirectionKeysMoveAtOnceAndNavigationComesBeforeThePointer) {
  GameObject* go = CreateUIObject("Nav", canvas->transform());
  GetOrAddRectTransform(go)->set_sizeDelta({100, 100});
  // The image makes the object a target for the pointer press in the second half; without a
  // graphic the raycaster would have nothing to hit.
  go->AddComponent<Image>();
  auto* rec = go->AddComponent<NavRecorder>();
  eventSystem->SetSelectedGameObject(go);
  // Counts the entries that begin with "move", since the selected object also gets an "update" in
  // between.
  auto moves = [&] { return std::count_if(rec->seen.begin(), rec->seen.end(), [](const std::string& s) { return s.rfind("move", 0) == 0; }); };
  const float dt = 0.02f;
  Input::InjectKey(KeyCode::RightArrow, true);
  Tick(1, dt);
  EXPECT_EQ(moves(), 1);
  Input::InjectKey(KeyCode::RightArrow, false);
  Tick(1, dt);
  // A new press moves at once, even within the repeat interval; the waiting times apply to a key
  // that is held down.
  Input::InjectKey(KeyCode::RightArrow, true);  // pressed again 0.04 s after the first move
  Tick(1, dt);
  EXPECT_EQ(moves(), 2);
  // Held: the first repeat waits the repeat delay (0.5 s) after the previous move, then every 0.1 s.
  Tick(20, dt);  // 0.4 s
  EXPECT_EQ(moves(), 2);
  Tick(6, dt);  // 0.52 s
  EXPECT_EQ(moves(), 3);
  // Four more frames are 0.08 s, still short of the 0.1 s between repeats; the two after them pass
  // it.
  Tick(4, dt);
  EXPECT_EQ(moves(), 3);
  Tick(2, dt);  // 0.12 s after the repeat
  EXPECT_EQ(moves(), 4);
  Input::InjectKey(KeyCode::RightArrow, false);
  Tick(1, dt);

  // One frame with a direction key, the submit key and a press on the object: update-selected, move,
  // submit, then the pointer.
  rec->seen.clear();
  // A second without keys lets the repeat times run out, so the next arrow press counts as a fresh
  // one. The updates gathered meanwhile are then dropped.
  Tick(10, 0.1f);
  rec->seen.clear();
  Vector3 corners[4];
  GetOrAddRectTransform(go)->GetWorldCorners(corners);
  // Both keys and the mouse button go down before the one Tick, so their order in the list is the
  // module's own and not that of these lines.
  Input::InjectKey(KeyCode::UpArrow, true);
  Input::InjectKey(KeyCode::Return, true);
  Input::InjectMouse({(corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2}, 0, true);
  Tick(1, dt);
  // The size is asserted first, because the slice below would otherwise run past the end. Later
  // entries are not checked.
  ASSERT_GE(rec->seen.size(), 4u);
  EXPECT_EQ(std::vector<std::string>(rec->seen.begin(), rec->seen.begin() + 4),
            (std::vector<std::string>{"update", "move1", "submit", "down"}));
}

// Records the click count of every click it receives.
class ClickCounter : public Behaviour, public IPointerClickHandler {
 public:
  // One entry per click, holding the count that the module gave it.
  std::vector<int> counts;
  void OnPointerClick(PointerEventData& e) override { counts.push_back(e.clickCount); }
};

TEST_F(VkInputFieldTest, InputModuleCountsClicksWithinAThirdOfASecond) {
  auto* module = eventSystem->GetComponent<Vorkelgame::OptimizedStandaloneInputModule>();
  EXPECT_EQ(module->inputMode(), Vorkelgame::OptimizedStandaloneInputModule::InputMode::Mouse);
  // The two properties share one setting: allowing activation on mobile devices also reads back as
  // forceModuleActive.
  module->set_allowActivationOnMobileDevice(true);
  EXPECT_TRUE(module->forceModuleActive());

  GameObject* go = CreateUIObject("Target", canvas->transform());
  GetOrAddRectTransform(go)->set_sizeDelta({100, 100});
  go->AddComponent<Image>();
  auto* counter = go->AddComponent<ClickCounter>();
  Vector3 corners[4];
  GetOrAddRectTransform(go)->GetWorldCorners(corners);
  const Vector2 at((corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2);
  // One press and one release, each with its own frame. The time between two presses is the
  // earlier click's dtUp plus the next one's dtDown, for example 0.5 + 0.05 = 0.55 s before the
  // last click.
  auto click = [&](float dtDown, float dtUp) {
    Input::InjectMouse(at, 0, true);
    Tick(1, dtDown);
    Input::InjectMouse(at, 0, false);
    Tick(1, dtUp);
  };
  click(0.05f, 0.05f);
  click(0.05f, 0.05f);  // pressed 0.1 s after the first press: a second click
  click(0.05f, 0.5f);   // 0.1 s after the second: a third
  click(0.05f, 0.05f);  // 0.55 s after the third: the count starts again
  EXPECT_EQ(counter->counts, (std::vector<int>{1, 2, 3, 1}));
}

TEST_F(VkInputFieldTest, ScriptsEditValidateAndHearTheEnd) {
  lua::LuaState state;
  ASSERT_TRUE(Vorkelgame::RegisterScriptModules(state));
  state.GetTable("_G").Set("field", field);
  // RunError returns the error message, or an empty string when the script ran through, so a
  // failed assert in Lua shows its text here. In the validator, returning 0 rejects a character;
  // an error or a result that is not a number rejects it too, and the rest of the text still goes
  // through.
  ASSERT_EQ(luatest::RunError(state, R"(
    local F = require("Vorkelgame.VkInputField")
    assert(F ~= nil)
    field.text = "a\0b\240\159\152\128"    -- NUL and an emoji survive both ways
    assert(field.text == "a\0b\240\159\152\128", "round trip")
    field.caretPosition = 5                    -- units: the emoji is two
    assert(field.caretPosition == 5)
    field.characterValidation = 0
    field.onValidateInput = function(text, index, ch)
      if ch == string.byte("x") then return 0 end
      if ch == string.byte("q") then error("no q") end
      if ch == string.byte("z") then return "zed" end
      return ch
    end
    field.text = "xyzqw"
  )"),
            "");
  EXPECT_EQ(field->textUtf8(), "yw");  // x rejected, z and q rejected by the failing validator
  EXPECT_TRUE(log_->Contains("no q")) << log_->Dump();

  // The panel binding hears (self, text, isFinish) when Return ends the edit.
  auto* panel = field->gameObject()->AddComponent<Vorkelgame::LuaBehaviour>();
  // self is local to this chunk and would be out of reach from C++, so it is also stored as a
  // global for GetTable.
  ASSERT_EQ(luatest::RunError(state, R"(
    heard = ""
    local self = { name = "chat" }
    function onEnd(t, text, finished) heard = t.name .. ":" .. text .. ":" .. tostring(finished) end
    _G.selfTable = self
  )"),
            "");
  lua::LuaFunction fn = state.GetFunction("onEnd");
  lua::LuaTable self = state.GetTable("selfTable");
  // The function and the table are moved into the binding, so fn and self must not be used after
  // this.
  panel->AddVkInputFieldEndEdit(field, std::move(fn), std::move(self));
  // Removes the Lua validator set earlier, so that "ok" goes in unchecked.
  field->set_onValidateInput({});
  field->set_text(u"ok");
  Focus(field);
  Input::InjectKey(KeyCode::Return, true);
  Tick();
  EXPECT_EQ(luatest::Eval(state, "heard"), "chat:ok:true");
  // state is a local of this test and ends before the field does, so the binding to it is dropped
  // here.
  panel->RemoveVkEndEdit(field);
}

}  // namespace

// ---- template listeners and the script surface -------------------------------------------------------

#include "engine/core/TypeRegistry.h"
#include "engine/scene/FieldArchive.h"
#include "engine/scene/Prefab.h"
#include "lua/LuaBind.h"
#include "scripting/EngineLua.h"

namespace {

// A component whose script-visible methods the template's listeners name.
class EditSink : public engine::Behaviour {
  // This name has to match the "type" entries in the template text, since that is how the template
  // finds the class.
  ENGINE_TYPE("Tests.EditSink")
 public:
  std::vector<std::string> heard;
};

// Adds a script state and the sink's Lua binding to the field fixture. Template listeners name a
// target and a method, and the method is looked up through that binding, so the steps in SetUp
// have to be done before a panel is used.
class VkInputFieldTemplateTest : public VkInputFieldTest {
 protected:
  void SetUp() override {
    VkInputFieldTest::SetUp();
    // Has to come before Panel parses a template that names this type.
    TypeRegistry::Register<EditSink>();
    Vorkelgame::RegisterScriptModules(state);
    lua::Module(state, "Tests")
        .Class<EditSink, engine::Behaviour>("EditSink")
        .Method("Ended", [](EditSink& s, const std::string& t, bool f) { s.heard.push_back("end " + t + (f ? " true" : " false")); })
        .Method("Changed", [](EditSink& s, const std::string& t) { s.heard.push_back("change " + t); })
        // Upper-cases letters, rejects digits.
        .Method("Check", [](EditSink& s, const std::string& text, int index, int ch) {
          // Records the text accepted so far and the index of the new character, which lets a test
          // follow the validator step by step.
          s.heard.push_back("check " + text + " " + std::to_string(index));
          if (ch >= '0' && ch <= '9') return 0;
          // Lower and upper case are 32 apart in ASCII: a, 97, becomes A, 65. Other characters
          // pass unchanged.
          return ch >= 'a' && ch <= 'z' ? ch - 32 : ch;
        });
  }
  // A panel: the field "Name" with its label, beside the sink "Sink".
  GameObject* Panel(const std::string& validator) {
    // The path starts at the field's object, so ../Sink is its sibling. %M marks the place that
    // the lambda below fills with the method name.
    const std::string calls = R"({"m_PersistentCalls": [{"m_Target": {"path": "../Sink", "type": "Tests.EditSink"},
                                                          "m_MethodName": "%M"}]})";
    auto with = [&](const std::string& method) {
      std::string c = calls;
      c.replace(c.find("%M"), 2, method);
      return c;
    };
    // The validator argument is pasted in as a JSON value, so callers have to pass a complete
    // object and not just a method name.
    const std::string doc = R"({"format": 1, "root": {"name": "Panel", "components": [{"type": "engine.RectTransform"}],
      "children": [
        {"name": "Sink", "components": [{"type": "Tests.EditSink"}]},
        {"name": "Name", "components": [{"type": "engine.RectTransform", "fields": {"sizeDelta": {"x": 200, "y": 30}}},
          {"type": "Vorkelgame.VkInputField", "fields": {"m_TextComponent": {"path": "Text", "type": "engine.UI.Text"},
            "m_HideMobileInput": true,
            "m_OnEndEdit": )" + with("Ended") + R"(, "m_OnValueChanged": )" + with("Changed") +
                            R"(, "m_OnValidateInput": )" + validator + R"(}}],
          "children": [{"name": "Text", "components": [{"type": "engine.RectTransform"}, {"type": "engine.UI.Text"}]}]}
      ]}})";
    // A template that does not parse is recorded as a failure and gives null, so tests assert on
    // the result before they use it.
    Prefab* p = Prefab::Parse(doc, "Panel");
    EXPECT_NE(p, nullptr);
    return p ? p->Instantiate(canvas->transform()) : nullptr;
  }
  // A member and not a local, so the state stays alive through TearDown while listeners still
  // refer to it.
  lua::LuaState state;
};

TEST_F(VkInputFieldTemplateTest, TemplateListenersAndTheValidatorCallTheirMethodsThroughTheBinding) {
  const std::string check = R"({"m_PersistentCalls": [{"m_Target": {"path": "../Sink", "type": "Tests.EditSink"},
                                                       "m_MethodName": "Check"}]})";
  GameObject* panel = Panel(check);
  ASSERT_NE(panel, nullptr);
  // The copy's listeners must point at the sink in the copy. Were they still tied to the first
  // panel, the target check in the loop would fail in the second round.
  GameObject* copy = GameObject::Instantiate(panel, canvas->transform());  // a copy points into its own panel
  for (GameObject* p : {panel, copy}) {
    // Adds the panel's name to failures in the loop, as both rounds run the same lines.
    SCOPED_TRACE(p->name());
    auto* f = p->transform()->Find("Name")->gameObject()->GetComponent<VkInputField>();
    auto* sink = p->transform()->Find("Sink")->gameObject()->GetComponent<EditSink>();
    ASSERT_NE(f, nullptr);
    ASSERT_NE(sink, nullptr);
    ASSERT_EQ(f->endEditCalls().size(), 1u);
    EXPECT_EQ(f->endEditCalls().target(0, f), sink);
    // The template gives the label no font, so it is set here.
    f->textComponent()->set_font(font);
    Tick();
    f->set_text(u"ab1");  // through the template's validator: "AB"
    EXPECT_EQ(f->text(), u"AB");
    Focus(f);
    // Released again after the edit ends, so that the second panel sees a new press and not a key
    // that is still down.
    Input::InjectKey(KeyCode::Return, true);
    Tick();
    Input::InjectKey(KeyCode::Return, false);
    Tick();
    // The validator sees the text as it grows: a at index 0 becomes A, b at 1 becomes B, and 1 at
    // index 2 is rejected with the text still AB. Then one change event follows for the whole
    // assignment, and Return brings the end event.
    EXPECT_EQ(sink->heard, (std::vector<std::string>{"check  0", "check A 1", "check AB 2", "change AB", "end AB true"}));
    // A script's own listeners come after the template's; RemoveAllListeners leaves the template's.
    f->onEndEdit().AddListener([sink](std::string, bool) { sink->heard.push_back("code"); });
    sink->heard.clear();
    f->SendOnSubmit(false);
    EXPECT_EQ(sink->heard, (std::vector<std::string>{"end AB false", "code"}));
    // Removes what was added by code, so that only the template's entry is heard in the next
    // round.
    f->onEndEdit().RemoveAllListeners();
    sink->heard.clear();
    f->SendOnSubmit(false);
    EXPECT_EQ(sink->heard, (std::vector<std::string>{"end AB false"}));
  }
  // Written back in the form read; a validator set by code replaces the template's.
  auto* f = panel->transform()->Find("Name")->gameObject()->GetComponent<VkInputField>();
  // The same Fields function serves both directions; with a writer it puts the values into JSON
  // instead of reading them.
  engine::FieldArchive w = engine::FieldArchive::Writer();
  f->Fields(w);
  EXPECT_EQ(w.json()["m_OnEndEdit"]["m_PersistentCalls"][0]["m_MethodName"], "Ended");
  EXPECT_EQ(w.json()["m_OnEndEdit"]["m_PersistentCalls"][0]["m_Target"]["path"], "../Sink");
  EXPECT_EQ(w.json()["m_OnValidateInput"]["m_PersistentCalls"][0]["m_MethodName"], "Check");
  // An empty validator also clears the template's call, so the digit now stays and the letter
  // keeps its case.
  f->set_onValidateInput({});
  EXPECT_TRUE(f->validateInputCalls().empty());
  f->set_text(u"a1");
  EXPECT_EQ(f->text(), u"a1");
}

TEST_F(VkInputFieldTemplateTest, AMissingMethodOrTargetIsLoggedAndTheEditGoesOn) {
  const std::string bad = R"({"m_PersistentCalls": [{"m_Target": {"path": "../Sink", "type": "Tests.EditSink"},
                                                     "m_MethodName": "NoSuchMethod"}]})";
  GameObject* panel = Panel(bad);
  ASSERT_NE(panel, nullptr);
  auto* f = panel->transform()->Find("Name")->gameObject()->GetComponent<VkInputField>();
  // Rejecting is the result of a failure as well: a character that could not be checked does not
  // get in.
  f->set_text(u"xy");  // the validator fails: the characters are rejected, and logged
  EXPECT_EQ(f->text(), u"");
  EXPECT_TRUE(log_->Contains("NoSuchMethod")) << log_->Dump();
  // Destroyed at once, not at the end of the frame, so the end event right after it finds its
  // target gone.
  Object::DestroyImmediate(panel->transform()->Find("Sink")->gameObject());
  f->SendOnSubmit(true);
  EXPECT_TRUE(log_->Contains("The target of Ended is missing")) << log_->Dump();
  state.Close();  // no script state: logged, nothing called
  f->onValueChanged().Invoke("z");
}

TEST_F(VkInputFieldTemplateTest, ScriptsListenValidateWithATableAndCallTheEntryPoints) {
  // Makes the field a global, so the scripts below reach the same object that the C++ checks look
  // at.
  state.GetTable("_G").Set("field", field);
  // Covers the script side of the events: a listener with a table gets it as first argument, and
  // removing a function takes away both of its additions. The entry points are called with event
  // data made in Lua. Rebuild accepts 4 but raises an error for 9, which pcall turns into false.
  ASSERT_EQ(luatest::RunError(state, R"(
    local F = require("Vorkelgame.VkInputField")
    local ES = engine.EventSystems
    heard = {}
    local me = { name = "me" }
    local function onEnd(t, text, finished) heard[#heard + 1] = t.name .. ":" .. text .. ":" .. tostring(finished) end
    local function onChange(text) heard[#heard + 1] = "change:" .. text end
    field.onEndEdit:AddListener(onEnd, me)
    field.onValueChanged:AddListener(onChange)
    field.onValueChanged:AddListener(onChange)
    field.onValueChanged:RemoveListener(onChange)   -- both additions of the function go
    field.onValueChanged:AddListener(function(text) heard[#heard + 1] = "kept:" .. text end)
    -- A validator with its table; read back, it validates as the field does.
    field.onValidateInput = Vorkelgame.VkInputField.OnValidateInput(function(t, text, index, ch)
      if ch == string.byte("-") then return 0 end
      return ch
    end, me)
    local v = field.onValidateInput
    assert(v("ab", 2, string.byte("c")) == string.byte("c") and v("ab", 2, string.byte("-")) == 0, "read back")
    field.text = "a-b"
    -- The entry points with event data the script makes.
    local down = ES.PointerEventData.New()
    down.button = 0
    field:OnSelect(ES.BaseEventData.New())
    field:OnPointerClick(down)
    field:OnBeginDrag(down)
    field:OnDrag(down)
    field:OnEndDrag(down)
    field:OnPointerDown(down)
    field:OnSubmit(ES.BaseEventData.New())
    field:OnUpdateSelected(ES.BaseEventData.New())
    field:Rebuild(4)
    field:LayoutComplete()
    field:GraphicUpdateComplete()
    assert(not pcall(function() field:Rebuild(9) end))
  )"),
            "");
  EXPECT_EQ(field->textUtf8(), "ab");
  Tick();  // the select's activation runs in the next late update
  EXPECT_TRUE(field->isFocused());
  // The event object can be replaced as a whole: listeners of the old one are then no longer
  // called. Setting nil leaves the field without listeners, so the assignment of "c" adds nothing
  // to heard.
  ASSERT_EQ(luatest::RunError(state, R"(
    field:OnDeselect(engine.EventSystems.BaseEventData.New())
    -- Another event object replaces the field's; none sends nothing.
    local other = Vorkelgame.VkInputField.SubmitEvent.New()
    other:AddListener(function(text, finished) heard[#heard + 1] = "other:" .. text end)
    field.onEndEdit = other
    assert(field.onEndEdit == other)
    other:Invoke("direct", true)
    field.onValueChanged = nil
    field.text = "c"
    field.onValidateInput = nil
    assert(field.onValidateInput == nil)
  )"),
            "");
  field->SendOnSubmit(true);
  // The entries in order: the change to "ab" from the one listener left, the deselect with finish
  // false, the direct Invoke on the new object, and SendOnSubmit going to that same object.
  EXPECT_EQ(luatest::Eval(state, "table.concat(heard, ' ')"), "kept:ab me:ab:false other:direct other:c");
}

}  // namespace
