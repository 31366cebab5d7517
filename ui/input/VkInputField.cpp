/*
 * Edits a UTF-16 text from key events or from the touch keyboard, and draws its own caret and
 * selection. Keys go from OnUpdateSelected through KeyPressed and the validator into m_Text; with
 * a touch keyboard LateUpdate takes over the keyboard's text instead. UpdateLabel then lays out
 * the whole text and gives the label only the window from m_DrawStart to m_DrawEnd. Caret
 * positions refer to the whole text, so code working on the label's glyphs subtracts m_DrawStart.
 * Editing lasts while m_AllowInput is set, from ActivateInputFieldInternal to
 * DeactivateInputField.
 */
#include "ui/input/VkInputField.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Debug.h"
#include "engine/core/Time.h"
#include "engine/input/Clipboard.h"
#include "engine/input/Input.h"
#include "engine/input/TouchScreenKeyboard.h"
#include "engine/render/Screen.h"
#include "engine/scene/FieldArchive.h"
#include "engine/scene/GameObject.h"
#include "engine/storage/Application.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasRenderer.h"
#include "engine/ui/CharClass.h"
#include "engine/ui/EventData.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIObject.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Utf16.h"
#include "ui/input/SetPropertyUtility.h"

namespace Vorkelgame {

using engine::KeyCode;
using engine::Vector2;
using engine::ui::Text;
using engine::ui::UIVertex;

namespace {

// Used by the word jumps; a word begins right after a separator.
bool IsSeparator(char16_t c) {
  for (char16_t s : VkInputField::kSeparators)
    if (s == c) return true;
  return false;
}

bool IsHighSurrogate(char16_t c) { return c >= 0xD800 && c <= 0xDBFF; }
bool IsLowSurrogate(char16_t c) { return c >= 0xDC00 && c <= 0xDFFF; }

// A cut at `n` units that never leaves half a surrogate pair.
size_t SafeCut(const std::u16string& s, size_t n) {
  // For "a" followed by a surrogate pair, three units in all, a cut at 2 would split the pair and
  // becomes 1, while a cut at 3 keeps everything. The result is never larger than n, so a
  // character limit still holds.
  if (n >= s.size()) return s.size();
  if (n > 0 && IsHighSurrogate(s[n - 1]) && IsLowSurrogate(s[n])) return n - 1;
  return n;
}

// Pivot of a text alignment: (0, 1) for upper left, (0.5, 0.5) for the centre.
Vector2 AlignmentPivot(engine::ui::TextAnchor a) {
  // Relies on the enum counting row by row from the top, three columns to a row: value 5 gives 5 %
  // 3 = 2 and 5 / 3 = 1, hence (1, 0.5), the middle of the right edge.
  const int i = static_cast<int>(a);
  return {static_cast<float>(i % 3) * 0.5f, 1.0f - static_cast<float>(i / 3) * 0.5f};
}

// The same modifier serves the editing shortcuts and the word jumps of the arrow keys, since
// KeyPressed passes it on to MoveLeft and MoveRight.
bool ModifierCtrl(const engine::KeyEvent& e) {
  return engine::Application::platform() == engine::RuntimePlatform::OSXPlayer ? e.command() : e.control();
}

}  // namespace

const std::u16string& VkInputField::kEmailSpecialCharacters() {
  static const std::u16string chars = u"!#$%&'*+-/=?^_`{|}~";
  return chars;
}

VkInputField::VkInputField() { MakeEvents(); }

void VkInputField::MakeEvents() {
  // The listeners look up the template's calls at the moment of the event. That matters because
  // the events are made in the constructor, before Fields has read those calls. The Ref covers an
  // event object that is kept alive longer than the field.
  const engine::Ref<VkInputField> self(this);
  m_OnEndEdit = std::make_shared<SubmitEvent>();
  m_OnEndEdit->AddTemplateListener([self](std::string text, bool isFinish) {
    if (VkInputField* f = self.get(); f && !f->m_OnEndEditCalls.empty())
      f->m_OnEndEditCalls.Invoke(f, {std::move(text), isFinish});
  });
  m_OnValueChanged = std::make_shared<OnChangeEvent>();
  m_OnValueChanged->AddTemplateListener([self](std::string text) {
    if (VkInputField* f = self.get(); f && !f->m_OnValueChangedCalls.empty())
      f->m_OnValueChangedCalls.Invoke(f, {std::move(text)});
  });
}

VkInputField::SubmitEvent& VkInputField::onEndEdit() {
  if (!m_OnEndEdit) m_OnEndEdit = std::make_shared<SubmitEvent>();
  return *m_OnEndEdit;
}

VkInputField::OnChangeEvent& VkInputField::onValueChanged() {
  if (!m_OnValueChanged) m_OnValueChanged = std::make_shared<OnChangeEvent>();
  return *m_OnValueChanged;
}

void VkInputField::set_onValidateInput(OnValidateInput fn) {
  m_OnValidateInput = std::move(fn);
  // A validator set from code replaces the template's, so the template's calls are dropped and
  // will not be written out by Fields either.
  m_OnValidateInputCalls.Clear();
}

// The template's validator answers with a character code; anything else rejects the character.
VkInputField::OnValidateInput VkInputField::TemplateValidator() {
  const engine::Ref<VkInputField> self(this);
  return [self](const std::u16string& text, int index, char16_t added) -> char16_t {
    VkInputField* f = self.get();
    if (!f) return 0;
    const auto r = f->m_OnValidateInputCalls.Invoke(
        f, {engine::ui::Utf16ToUtf8(text), static_cast<double>(index), static_cast<double>(added)});
    const double* code = r ? std::get_if<double>(&*r) : nullptr;
    // The range is tested before the cast because converting a double outside the range of int is
    // undefined. NaN fails the first comparison. So 65 passes as "A", while 65.5, -1 and 70000 are
    // rejected.
    if (!code || !(*code >= 0.0 && *code <= 65535.0) || *code != static_cast<double>(static_cast<int>(*code))) {
      engine::Debug::LogError("the template validator of " + f->gameObject()->name() +
                              " gave no character code; the character is rejected");
      return 0;
    }
    return static_cast<char16_t>(static_cast<int>(*code));
  };
}

// ---- value -----------------------------------------------------------------------------------

std::string VkInputField::textUtf8() const { return engine::ui::Utf16ToUtf8(m_Text); }

void VkInputField::set_text(std::string_view utf8) { set_text(engine::ui::Utf8ToUtf16(utf8)); }

void VkInputField::set_text(std::u16string value) {
  // Setting the same text raises no event, which also ends the loop when a change listener writes
  // back the text it was given.
  if (value == m_Text) return;
  if (HasValidator()) {
    // The text is rebuilt one character at a time so that the validator sees what has been
    // accepted so far. With integer validation "1a2" becomes "12".
    m_Text.clear();
    // The carets are moved first because Validate accepts a minus sign when either selection end
    // is at 0. With carets left at 0, "1-2" would keep its minus in the middle.
    m_CaretPosition = m_CaretSelectPosition = static_cast<int>(value.size());
    size_t n = value.size();
    // The limit is applied to the incoming text before validation, so rejected characters use up
    // room too: with a limit of 3, "1a23" is cut to "1a2" and gives "12".
    if (m_CharacterLimit > 0) n = SafeCut(value, std::min<size_t>(static_cast<size_t>(m_CharacterLimit), n));
    for (size_t i = 0; i < n; ++i) {
      const char16_t c = RunValidator(m_Text, static_cast<int>(m_Text.size()), value[i]);
      if (c != 0) m_Text.push_back(c);
    }
  } else {
    if (m_CharacterLimit > 0 && value.size() > static_cast<size_t>(m_CharacterLimit))
      value.resize(SafeCut(value, static_cast<size_t>(m_CharacterLimit)));
    m_Text = std::move(value);
  }
  // Keeps the touch keyboard in step; otherwise UpdateTouchKeyboard would find a difference on the
  // next frame and put the keyboard's older text back.
  if (m_Keyboard) m_Keyboard->set_text(m_Text);
  const int len = static_cast<int>(m_Text.size());
  // The carets must not point past the end of a shortened text. If the anchor does, the selection
  // collapses; if only the moving end does, that end alone is pulled back.
  if (m_CaretPosition > len) m_CaretPosition = m_CaretSelectPosition = len;
  else if (m_CaretSelectPosition > len) m_CaretSelectPosition = len;
  SendOnValueChangedAndUpdateLabel();
}

// Off mobile this is true whatever the setting says, and UpdateGeometry depends on it to draw the
// caret there.
bool VkInputField::shouldHideMobileInput() const { return engine::Application::isMobilePlatform() ? m_HideMobileInput : true; }

// ---- settings --------------------------------------------------------------------------------

void VkInputField::set_caretBlinkRate(float v) {
  // SetStruct stands first so that the new rate is stored even when the field is not being edited;
  // the blink routine is only started during an edit.
  if (SetPropertyUtility::SetStruct(m_CaretBlinkRate, v) && m_AllowInput) SetCaretActive();
}

void VkInputField::set_caretWidth(int v) {
  if (SetPropertyUtility::SetStruct(m_CaretWidth, v)) MarkGeometryAsDirty();
}

Text* VkInputField::textComponent() const { return m_TextComponent.get(this); }
void VkInputField::set_textComponent(Text* t) { m_TextComponent.set(t); }
engine::ui::Graphic* VkInputField::placeholder() const { return m_Placeholder.get(this); }
void VkInputField::set_placeholder(engine::ui::Graphic* g) { m_Placeholder.set(g); }

engine::Color VkInputField::caretColor() const {
  // Without a custom colour the caret follows the label's colour, read afresh at each redraw;
  // m_CaretColor is then only the fallback for a missing label.
  if (m_CustomCaretColor) return m_CaretColor;
  Text* label = textComponent();
  return label ? label->color() : m_CaretColor;
}

void VkInputField::set_caretColor(engine::Color c) {
  if (SetPropertyUtility::SetColor(m_CaretColor, c)) MarkGeometryAsDirty();
}

void VkInputField::set_customCaretColor(bool on) {
  if (SetPropertyUtility::SetStruct(m_CustomCaretColor, on)) MarkGeometryAsDirty();
}

void VkInputField::set_selectionColor(engine::Color c) {
  if (SetPropertyUtility::SetColor(m_SelectionColor, c)) MarkGeometryAsDirty();
}

void VkInputField::set_characterLimit(int v) {
  // Negative limits become 0, which means no limit. Text that is already longer is not cut here;
  // the new limit counts from the next edit or set_text.
  if (SetPropertyUtility::SetStruct(m_CharacterLimit, std::max(0, v))) UpdateLabel();
}

void VkInputField::set_contentType(ContentType t) {
  if (SetPropertyUtility::SetStruct(m_ContentType, t)) EnforceContentType();
}

void VkInputField::set_lineType(LineType t) {
  if (!SetPropertyUtility::SetStruct(m_LineType, t)) return;
  // Standard and Autocorrected leave the line type open, so they survive a change of it. The other
  // presets force a single line in EnforceContentType, and a field that departs from that can only
  // be Custom.
  if (m_ContentType != ContentType::Standard && m_ContentType != ContentType::Autocorrected)
    m_ContentType = ContentType::Custom;
}

void VkInputField::set_inputType(InputType t) {
  if (SetPropertyUtility::SetStruct(m_InputType, t)) ApplyContentType();
}

void VkInputField::set_keyboardType(int t) {
  if (SetPropertyUtility::SetStruct(m_KeyboardType, t)) ApplyContentType();
}

void VkInputField::set_characterValidation(CharacterValidation v) {
  if (SetPropertyUtility::SetStruct(m_CharacterValidation, v)) ApplyContentType();
}

void VkInputField::set_asteriskChar(char16_t c) {
  if (SetPropertyUtility::SetStruct(m_AsteriskChar, c)) UpdateLabel();
}

// The settings were changed one by one: the field no longer follows a preset.
void VkInputField::ApplyContentType() {
  // Called by setters of single settings. EnforceContentType writes the members directly, because
  // going through those setters would turn the preset it is applying into Custom.
  if (m_ContentType != ContentType::Custom) m_ContentType = ContentType::Custom;
}

void VkInputField::EnforceContentType() {
  using K = engine::TouchScreenKeyboardType;
  // The last argument tells whether the preset insists on a single line; with false the current
  // line type is kept.
  auto set = [this](InputType in, K keyboard, CharacterValidation v, bool single) {
    if (single) m_LineType = LineType::SingleLine;
    m_InputType = in;
    m_KeyboardType = static_cast<int>(keyboard);
    m_CharacterValidation = v;
  };
  switch (m_ContentType) {
    case ContentType::Standard: set(InputType::Standard, K::Default, CharacterValidation::None, false); break;
    case ContentType::Autocorrected: set(InputType::AutoCorrect, K::Default, CharacterValidation::None, false); break;
    case ContentType::IntegerNumber: set(InputType::Standard, K::NumberPad, CharacterValidation::Integer, true); break;
    case ContentType::DecimalNumber:
      set(InputType::Standard, K::NumbersAndPunctuation, CharacterValidation::Decimal, true);
      break;
    case ContentType::Alphanumeric:
      set(InputType::Standard, K::ASCIICapable, CharacterValidation::Alphanumeric, true);
      break;
    case ContentType::Name: set(InputType::Standard, K::Default, CharacterValidation::Name, true); break;
    case ContentType::EmailAddress:
      set(InputType::Standard, K::EmailAddress, CharacterValidation::EmailAddress, true);
      break;
    case ContentType::Password: set(InputType::Password, K::Default, CharacterValidation::None, true); break;
    case ContentType::Pin: set(InputType::Password, K::NumberPad, CharacterValidation::Integer, true); break;
    // Custom keeps the separate settings as they are.
    case ContentType::Custom: break;
  }
}

// ---- positions -------------------------------------------------------------------------------

int VkInputField::compositionLength() const { return static_cast<int>(engine::Input::compositionString().size()); }

// The text length itself is a valid position: it means the caret stands behind the last unit.
int VkInputField::Clamp(int pos) const { return std::clamp(pos, 0, static_cast<int>(m_Text.size())); }

int VkInputField::selectionAnchorPosition() const { return caretPositionInternal(); }
int VkInputField::selectionFocusPosition() const { return caretSelectPositionInternal(); }

void VkInputField::set_selectionAnchorPosition(int pos) {
  // While an input method has an unfinished composition the request is ignored, as moving the
  // caret would move the place where the composition is shown and later inserted.
  if (compositionLength() != 0) return;
  m_CaretPosition = Clamp(pos);
}

void VkInputField::set_selectionFocusPosition(int pos) {
  if (compositionLength() != 0) return;
  m_CaretSelectPosition = Clamp(pos);
}

void VkInputField::set_caretPosition(int pos) {
  set_selectionAnchorPosition(pos);
  set_selectionFocusPosition(pos);
}

// ---- validation and events -------------------------------------------------------------------

bool VkInputField::HasValidator() const {
  // Must agree with RunValidator: set_text takes the unvalidated route when this is false.
  return static_cast<bool>(m_OnValidateInput) || m_CharacterValidation != CharacterValidation::None;
}

char16_t VkInputField::RunValidator(const std::u16string& text, int pos, char16_t ch) const {
  // A validator function replaces the built-in validation completely; the two are not chained. A
  // result of 0 means that the character is refused, and callers test for it.
  if (m_OnValidateInput) return m_OnValidateInput(text, pos, ch);
  if (m_CharacterValidation != CharacterValidation::None) return Validate(text, pos, ch);
  return ch;
}

char16_t VkInputField::Validate(const std::u16string& text, int pos, char16_t ch) const {
  // A disabled component validates nothing and lets each character through unchanged.
  if (m_CharacterValidation == CharacterValidation::None || !enabled()) return ch;
  const int len = static_cast<int>(text.size());
  // Indexes beyond the text give its last character, and only an empty text gives the substitute.
  // For "Al" both at(2) and at(3) are "l", so when typing at the end the two neighbours looked at
  // below are the same character.
  auto at = [&](int i, char16_t empty) { return len == 0 ? empty : text[static_cast<size_t>(std::clamp(i, 0, len - 1))]; };
  switch (m_CharacterValidation) {
    case CharacterValidation::Integer:
    case CharacterValidation::Decimal: {
      // Nothing may be put in front of a leading minus sign.
      if (pos == 0 && len > 0 && text[0] == u'-') return 0;
      if (ch >= u'0' && ch <= u'9') return ch;
      // The minus is also taken when a selection end is at 0, because the selection is removed
      // before the insertion and the minus then lands at the front.
      if (ch == u'-' && (pos == 0 || selectionAnchorPosition() == 0 || selectionFocusPosition() == 0)) return ch;
      // A decimal takes one point in the whole text, wherever it stands.
      if (ch == u'.' && m_CharacterValidation == CharacterValidation::Decimal && text.find(u'.') == std::u16string::npos)
        return ch;
      return 0;
    }
    case CharacterValidation::Alphanumeric:
      if ((ch >= u'0' && ch <= u'9') || (ch >= u'A' && ch <= u'Z') || (ch >= u'a' && ch <= u'z')) return ch;
      return 0;
    // Typed at the end, "a" into an empty text becomes "A" since the substitute is a space, "B"
    // after "Al" becomes "b", and "b" after "Al " becomes "B". After an apostrophe the case is
    // left as typed.
    case CharacterValidation::Name: {
      const char16_t last = at(pos, u' ');
      const char16_t next = at(pos + 1, u'\n');
      if (engine::ui::IsLetter(ch)) {
        if (engine::ui::IsLower(ch) && last == u' ') return engine::ui::ToUpper(ch);
        if (engine::ui::IsUpper(ch) && last != u' ' && last != u'\'') return engine::ui::ToLower(ch);
        return ch;
      }
      if (ch == u'\'') {
        // One apostrophe is allowed in the whole text, and not after a space or at the very start,
        // where an empty text counts as a space.
        if (last != u' ' && last != u'\'' && next != u'\'' && text.find(u'\'') == std::u16string::npos) return ch;
        return 0;
      }
      // Keeps words one space apart: a second space after "Al " is refused, as is a space next to
      // an apostrophe.
      if (ch == u' ' && last != u' ' && last != u'\'' && next != u' ' && next != u'\'') return ch;
      return 0;
    }
    case CharacterValidation::EmailAddress: {
      if ((ch >= u'A' && ch <= u'Z') || (ch >= u'a' && ch <= u'z') || (ch >= u'0' && ch <= u'9')) return ch;
      // Only single characters are judged here, so the result need not be a complete address; a
      // second "@" and two neighbouring dots are refused.
      if (ch == u'@' && text.find(u'@') == std::u16string::npos) return ch;
      if (kEmailSpecialCharacters().find(ch) != std::u16string::npos) return ch;
      if (ch == u'.') {
        const char16_t last = at(pos, u' ');
        const char16_t next = at(pos + 1, u'\n');
        if (last != u'.' && next != u'.') return ch;
      }
      return 0;
    }
    default: return 0;
  }
}

void VkInputField::SendOnValueChanged() {
  // The local shared pointer keeps the event alive during the call, even if a listener replaces or
  // releases the field's own pointer.
  if (const std::shared_ptr<OnChangeEvent> e = m_OnValueChanged) e->Invoke(textUtf8());
}

void VkInputField::SendOnSubmit(bool isFinish) {
  if (const std::shared_ptr<SubmitEvent> e = m_OnEndEdit) e->Invoke(textUtf8(), isFinish);
}

void VkInputField::SendOnValueChangedAndUpdateLabel() {
  // Listeners run before the label is refreshed, so a text that a listener sets is the one that
  // gets drawn.
  SendOnValueChanged();
  UpdateLabel();
}

// ---- editing ---------------------------------------------------------------------------------

void VkInputField::MoveTextStart(bool shift) {
  // With shift only the moving end goes, and m_CaretPosition stays behind as the anchor of the
  // selection.
  if (shift) set_caretSelectPositionInternal(0);
  else {
    set_caretPositionInternal(0);
    set_caretSelectPositionInternal(0);
  }
  UpdateLabel();
}

void VkInputField::MoveTextEnd(bool shift) {
  const int len = static_cast<int>(m_Text.size());
  if (shift) set_caretSelectPositionInternal(len);
  else {
    set_caretPositionInternal(len);
    set_caretSelectPositionInternal(len);
  }
  UpdateLabel();
}

void VkInputField::SelectAll() {
  // The anchor goes to the end and the moving end to the start. UpdateLabel keeps the moving end
  // in view, so a long text shows its beginning after this.
  set_caretPositionInternal(static_cast<int>(m_Text.size()));
  set_caretSelectPositionInternal(0);
}

std::u16string VkInputField::GetSelectedString() const {
  if (!hasSelection()) return {};
  // The ends may come in either order, depending on the direction of the selection, and are sorted
  // after clamping so that the length below cannot be negative.
  int a = std::clamp(caretPositionInternal(), 0, static_cast<int>(m_Text.size()));
  int b = std::clamp(caretSelectPositionInternal(), 0, static_cast<int>(m_Text.size()));
  if (a > b) std::swap(a, b);
  return m_Text.substr(static_cast<size_t>(a), static_cast<size_t>(b - a));
}

void VkInputField::Delete() {
  // Does nothing without a selection, so Insert can call it unconditionally. It raises no event
  // and does not refresh the label; that is up to the caller.
  if (m_ReadOnly || !hasSelection()) return;
  int a = m_CaretPosition, b = m_CaretSelectPosition;
  if (a > b) std::swap(a, b);
  a = Clamp(a);
  b = Clamp(b);
  // Never leave half a surrogate pair at either end of the removed range.
  if (a > 0 && IsLowSurrogate(m_Text[static_cast<size_t>(a)]) && IsHighSurrogate(m_Text[static_cast<size_t>(a - 1)])) --a;
  // For "a" followed by a pair, a selection from 0 to 2 ends between the two halves; the end moves
  // to 3 and the whole pair goes.
  if (b < static_cast<int>(m_Text.size()) && b > 0 && IsLowSurrogate(m_Text[static_cast<size_t>(b)]) &&
      IsHighSurrogate(m_Text[static_cast<size_t>(b - 1)]))
    ++b;
  m_Text.erase(static_cast<size_t>(a), static_cast<size_t>(b - a));
  m_CaretPosition = m_CaretSelectPosition = a;
}

void VkInputField::Backspace() {
  if (m_ReadOnly) return;
  if (hasSelection()) {
    Delete();
    SendOnValueChangedAndUpdateLabel();
    return;
  }
  const int pos = Clamp(m_CaretPosition);
  if (pos <= 0) return;
  int n = 1;
  // With the caret at 3 behind "a" and a pair, units 1 and 2 go together and the caret lands at 1.
  if (pos >= 2 && IsLowSurrogate(m_Text[static_cast<size_t>(pos - 1)]) && IsHighSurrogate(m_Text[static_cast<size_t>(pos - 2)]))
    n = 2;
  m_Text.erase(static_cast<size_t>(pos - n), static_cast<size_t>(n));
  m_CaretPosition = m_CaretSelectPosition = pos - n;
  SendOnValueChangedAndUpdateLabel();
}

void VkInputField::ForwardSpace() {
  if (m_ReadOnly) return;
  if (hasSelection()) {
    Delete();
    SendOnValueChangedAndUpdateLabel();
    return;
  }
  const int pos = Clamp(m_CaretPosition);
  if (pos >= static_cast<int>(m_Text.size())) return;
  size_t n = 1;
  // The caret stays where it is, since only text behind it is removed; a pair counts as one
  // character here too.
  if (IsHighSurrogate(m_Text[static_cast<size_t>(pos)]) && static_cast<size_t>(pos) + 1 < m_Text.size() &&
      IsLowSurrogate(m_Text[static_cast<size_t>(pos) + 1]))
    n = 2;
  m_Text.erase(static_cast<size_t>(pos), n);
  SendOnValueChangedAndUpdateLabel();
}

void VkInputField::Insert(char16_t c) {
  if (m_ReadOnly) return;
  // The selection goes first so that the limit is measured on what remains: with a limit of 5, a
  // full "hello" with two letters selected still has room for the new one.
  Delete();
  if (m_CharacterLimit > 0 && static_cast<int>(m_Text.size()) >= m_CharacterLimit) return;
  const int at = Clamp(m_CaretPosition);
  m_Text.insert(static_cast<size_t>(at), 1, c);
  m_CaretPosition = m_CaretSelectPosition = at + 1;
  // The label is not refreshed here. OnUpdateSelected does that once after all waiting keys have
  // been handled.
  SendOnValueChanged();
}

bool VkInputField::InPlaceEditing() const { return !engine::TouchScreenKeyboard::isSupported(); }

void VkInputField::Append(char16_t input) {
  // With a touch keyboard the text comes through UpdateTouchKeyboard instead, and insertion by
  // this path is switched off.
  if (m_ReadOnly || !InPlaceEditing()) return;
  const char16_t c = RunValidator(m_Text, caretPositionInternal(), input);
  if (c == 0) return;
  Insert(c);
}

void VkInputField::Append(const std::u16string& input) {
  if (m_ReadOnly || !InPlaceEditing()) return;
  // Each accepted character is inserted on its own, so a pasted text raises one change event per
  // character and is validated as if typed. Control characters other than tab and the line breaks
  // are skipped.
  for (size_t i = 0; i < input.size(); ++i) {
    const char16_t c = input[i];
    if (i + 1 < input.size() && IsHighSurrogate(c) && IsLowSurrogate(input[i + 1])) {
      AppendPair(c, input[i + 1]);
      ++i;
    } else if (c >= u' ' || c == u'\t' || c == u'\r' || c == u'\n') {
      Append(c);
    }
  }
}

// Both halves of a surrogate pair go in, or neither: a character limit with room for one unit only
// leaves the pair out.
void VkInputField::AppendPair(char16_t high, char16_t low) {
  const int pos = caretPositionInternal();
  // Both halves are judged against the same text and position before anything is changed, so a
  // refusal of either leaves the text and the selection untouched.
  const char16_t a = RunValidator(m_Text, pos, high);
  const char16_t b = RunValidator(m_Text, pos, low);
  if (a == 0 || b == 0) return;
  Delete();
  // With a limit of 5 and four units present, 4 + 2 = 6 exceeds it and the pair stays out, though
  // a single unit would fit.
  if (m_CharacterLimit > 0 && static_cast<int>(m_Text.size()) + 2 > m_CharacterLimit) return;
  const int at = Clamp(m_CaretPosition);
  m_Text.insert(static_cast<size_t>(at), std::u16string{a, b});
  m_CaretPosition = m_CaretSelectPosition = at + 2;
  SendOnValueChanged();
}

int VkInputField::FindPrevWordBegin() const {
  const int focus = caretSelectPositionInternal();
  // The search starts two units back so that a separator right before the caret is passed over. If
  // the space is a separator, the caret at 7 in "foo bar" goes to 4, and from 4 it goes to 0.
  if (focus - 2 < 0) return 0;
  for (int i = std::min(focus - 2, static_cast<int>(m_Text.size()) - 1); i >= 0; --i)
    if (IsSeparator(m_Text[static_cast<size_t>(i)])) return i + 1;
  return 0;
}

int VkInputField::FindNextWordBegin() const {
  const int len = static_cast<int>(m_Text.size());
  const int focus = caretSelectPositionInternal();
  if (focus + 1 >= len) return len;
  // Starts one unit after the caret and lands behind the separator: with the space as a separator,
  // "foo bar" leads from 0 to 4 and from there to the end, 7.
  for (int i = focus + 1; i < len; ++i)
    if (IsSeparator(m_Text[static_cast<size_t>(i)])) return i + 1;
  return len;
}

void VkInputField::MoveLeft(bool shift, bool ctrl) {
  // Without shift the first press only collapses the selection to its left edge and moves no
  // further.
  if (hasSelection() && !shift) {
    const int start = std::min(caretPositionInternal(), caretSelectPositionInternal());
    set_caretPositionInternal(start);
    set_caretSelectPositionInternal(start);
    return;
  }
  int target = ctrl ? FindPrevWordBegin() : caretSelectPositionInternal() - 1;
  // A pair counts as one character.
  if (!ctrl && target > 0 && target < static_cast<int>(m_Text.size()) &&
      IsLowSurrogate(m_Text[static_cast<size_t>(target)]) && IsHighSurrogate(m_Text[static_cast<size_t>(target - 1)]))
    --target;
  set_caretSelectPositionInternal(target);
  // Without shift the anchor follows the moving end, which leaves no selection.
  if (!shift) set_caretPositionInternal(caretSelectPositionInternal());
}

void VkInputField::MoveRight(bool shift, bool ctrl) {
  if (hasSelection() && !shift) {
    const int end = std::max(caretPositionInternal(), caretSelectPositionInternal());
    set_caretPositionInternal(end);
    set_caretSelectPositionInternal(end);
    return;
  }
  int target = ctrl ? FindNextWordBegin() : caretSelectPositionInternal() + 1;
  // From position 1 in front of a pair the target 2 would be its low half, so the caret goes on to
  // 3.
  if (!ctrl && target > 0 && target < static_cast<int>(m_Text.size()) &&
      IsLowSurrogate(m_Text[static_cast<size_t>(target)]) && IsHighSurrogate(m_Text[static_cast<size_t>(target - 1)]))
    ++target;
  set_caretSelectPositionInternal(target);
  if (!shift) set_caretPositionInternal(caretSelectPositionInternal());
}

// Cursor x of a text index in a generator: the character's own, or the end of the last one.
static float CursorX(const engine::ui::TextGenerator& gen, int index) {
  const auto& chars = gen.characters();
  if (chars.empty()) return 0.0f;
  // Negative indexes use the first character, and indexes past the end use the right edge of the
  // last one.
  if (index < static_cast<int>(chars.size())) return chars[static_cast<size_t>(std::max(0, index))].cursorPos.x;
  return chars.back().cursorPos.x + chars.back().charWidth;
}

static int LineOf(const engine::ui::TextGenerator& gen, int index) {
  const auto& lines = gen.lines();
  int line = 0;
  for (int i = 0; i < static_cast<int>(lines.size()); ++i)
    if (lines[static_cast<size_t>(i)].startCharIdx <= index) line = i;
    else break;
  return line;
}

static int LineEnd(const engine::ui::TextGenerator& gen, int line, int visible) {
  const auto& lines = gen.lines();
  // For an inner line this is the index of its last character, for example 4 when the next line
  // starts at 5. For the last line it is the given count, one past the last character.
  return line + 1 < static_cast<int>(lines.size()) ? lines[static_cast<size_t>(line + 1)].startCharIdx - 1 : visible;
}

int VkInputField::LineUpCharacterPosition(int originalPos, bool goToFirstChar) {
  // This generator holds the layout of the whole text from the latest UpdateLabel, so its indexes
  // are text positions and need no m_DrawStart.
  engine::ui::TextGenerator& gen = inputTextCache();
  if (originalPos >= gen.characterCount()) return 0;
  const int line = LineOf(gen, originalPos);
  if (line <= 0) return goToFirstChar ? 0 : originalPos;
  // The column is kept by horizontal position, not by character count: the first character of the
  // line above at or right of x is taken, and a shorter line gives its end.
  const float x = CursorX(gen, originalPos);
  const int start = gen.lines()[static_cast<size_t>(line - 1)].startCharIdx;
  const int end = gen.lines()[static_cast<size_t>(line)].startCharIdx - 1;
  for (int i = start; i < end; ++i)
    if (CursorX(gen, i) >= x) return i;
  return end;
}

int VkInputField::LineDownCharacterPosition(int originalPos, bool goToLastChar) {
  engine::ui::TextGenerator& gen = inputTextCache();
  const int len = static_cast<int>(m_Text.size());
  if (originalPos >= gen.characterCount()) return len;
  const int line = LineOf(gen, originalPos);
  // On the last line there is nowhere to go down to, so the caret goes to the end of the text or
  // stays, as the caller asks.
  if (line + 1 >= gen.lineCount()) return goToLastChar ? len : originalPos;
  const float x = CursorX(gen, originalPos);
  const int start = gen.lines()[static_cast<size_t>(line + 1)].startCharIdx;
  const int end = LineEnd(gen, line + 1, gen.characterCount());
  for (int i = start; i < end; ++i)
    if (CursorX(gen, i) >= x) return i;
  return end;
}

void VkInputField::MoveUp(bool shift) {
  // Unlike MoveLeft this does not return after collapsing the selection; the caret then moves a
  // line up from the left edge.
  if (hasSelection() && !shift) {
    const int start = std::min(caretPositionInternal(), caretSelectPositionInternal());
    set_caretPositionInternal(start);
    set_caretSelectPositionInternal(start);
  }
  // In a single-line field up means the start of the text, as down means its end in MoveDown.
  const int target = multiLine() ? LineUpCharacterPosition(caretSelectPositionInternal(), true) : 0;
  set_caretSelectPositionInternal(target);
  if (!shift) set_caretPositionInternal(caretSelectPositionInternal());
}

void VkInputField::MoveDown(bool shift) {
  if (hasSelection() && !shift) {
    const int end = std::max(caretPositionInternal(), caretSelectPositionInternal());
    set_caretPositionInternal(end);
    set_caretSelectPositionInternal(end);
  }
  const int target = multiLine() ? LineDownCharacterPosition(caretSelectPositionInternal(), true)
                                 : static_cast<int>(m_Text.size());
  set_caretSelectPositionInternal(target);
  if (!shift) set_caretPositionInternal(caretSelectPositionInternal());
}

VkInputField::EditState VkInputField::KeyPressed(const engine::KeyEvent& e) {
  const bool ctrl = ModifierCtrl(e);
  const bool shift = e.shift();
  // Alt is excluded because many keyboard layouts report AltGr as Control with Alt, and those
  // combinations type ordinary characters.
  const bool ctrlOnly = ctrl && !e.alt() && !shift;
  switch (e.keyCode) {
    case KeyCode::Backspace: Backspace(); return EditState::Continue;
    case KeyCode::Delete: ForwardSpace(); return EditState::Continue;
    case KeyCode::Home: MoveTextStart(shift); return EditState::Continue;
    case KeyCode::End: MoveTextEnd(shift); return EditState::Continue;
    case KeyCode::LeftArrow: MoveLeft(shift, ctrl); return EditState::Continue;
    case KeyCode::RightArrow: MoveRight(shift, ctrl); return EditState::Continue;
    case KeyCode::UpArrow: MoveUp(shift); return EditState::Continue;
    case KeyCode::DownArrow: MoveDown(shift); return EditState::Continue;
    case KeyCode::A:
      if (ctrlOnly) {
        SelectAll();
        return EditState::Continue;
      }
      break;
    case KeyCode::C:
      if (ctrlOnly) {
        // For a password an empty text goes to the clipboard instead of the selection.
        engine::Clipboard::set_text(m_InputType != InputType::Password ? GetSelectedString() : std::u16string());
        return EditState::Continue;
      }
      break;
    case KeyCode::X:
      if (ctrlOnly) {
        engine::Clipboard::set_text(m_InputType != InputType::Password ? GetSelectedString() : std::u16string());
        Delete();
        SendOnValueChangedAndUpdateLabel();
        return EditState::Continue;
      }
      break;
    case KeyCode::V:
      if (ctrlOnly) {
        Append(engine::Clipboard::text());
        return EditState::Continue;
      }
      break;
    case KeyCode::Return:
    case KeyCode::KeypadEnter:
      // A single-line or submit field ends the edit on Return; a newline field leaves the switch
      // and handles the key as a character below.
      if (m_LineType != LineType::MultiLineNewline) return EditState::Finish;
      break;
    // Return and Escape both end the edit; this flag makes DeactivateInputField put back the text
    // from before it.
    case KeyCode::Escape: m_WasCanceled = true; return EditState::Finish;
    default: break;
  }
  char16_t c = e.character;
  // Tabs and line breaks are swallowed in a single-line field: the key counts as handled but
  // enters nothing.
  if (!multiLine() && (c == u'\t' || c == u'\r' || c == u'\n')) return EditState::Continue;
  if (!multiLine() && c == 3) c = u'\n';
  if (multiLine() && (c == u'\r' || c == 3)) c = u'\n';
  bool acceptable = false;
  if (c == 127) acceptable = false;
  else if (c == u'\t' || c == u'\n') acceptable = true;
  else if (c != 0) {
    Text* label = textComponent();
    engine::ui::Font* font = label ? label->font() : nullptr;
    // Typed characters need a glyph in the label's font, so without a label or font nothing but
    // tabs and line breaks can be typed. Pasted text goes straight to Append and skips this test.
    acceptable = font && font->HasCharacter(c);
  }
  if (acceptable) Append(c);
  // A key that yields no character may have changed the input method's composition, which
  // UpdateLabel shows inside the text.
  if (c == 0 && compositionLength() > 0) UpdateLabel();
  return EditState::Continue;
}

void VkInputField::ProcessEvent(const engine::KeyEvent& e) { KeyPressed(e); }

// ---- focus -----------------------------------------------------------------------------------

void VkInputField::ActivateInputField() {
  Text* label = textComponent();
  if (!label || !label->font() || !isActiveAndEnabled() || !IsInteractable()) return;
  // A click during an edit whose touch keyboard was closed brings the same keyboard back with the
  // current text.
  if (m_AllowInput && m_Keyboard && !m_Keyboard->active()) {
    m_Keyboard->set_active(true);
    m_Keyboard->set_text(m_Text);
  }
  // The edit itself starts in LateUpdate, so several requests within one frame, such as a
  // selection and a click, start it once.
  m_ShouldActivateNextUpdate = true;
}

void VkInputField::ActivateInputFieldInternal() {
  engine::ui::EventSystem* es = engine::ui::EventSystem::current();
  if (!es) return;
  if (es->currentSelectedGameObject() != gameObject()) es->SetSelectedGameObject(gameObject());
  if (engine::TouchScreenKeyboard::isSupported()) {
    if (engine::Input::touchSupported()) engine::TouchScreenKeyboard::set_hideInput(shouldHideMobileInput());
    // A password is opened as secure input and without autocorrection.
    const bool secure = m_InputType == InputType::Password;
    m_Keyboard = engine::TouchScreenKeyboard::Open(m_Text, static_cast<engine::TouchScreenKeyboardType>(m_KeyboardType),
                                                   m_InputType == InputType::AutoCorrect && !secure,
                                                   m_LineType != LineType::SingleLine, secure);
    MoveTextEnd(false);
  } else {
    engine::Input::set_imeCompositionMode(engine::IMECompositionMode::On);
    // In-place editing starts with everything selected, so the first typed character replaces the
    // old text. The touch branch puts the caret at the end instead.
    SelectAll();
  }
  // Must be set before SetCaretVisible, which does nothing outside an edit. The text saved on the
  // next line is what a cancelled edit returns to.
  m_AllowInput = true;
  m_OriginalText = m_Text;
  m_WasCanceled = false;
  SetCaretVisible();
  UpdateLabel();
}

void VkInputField::DeactivateInputField(bool isFinish) {
  // A second call for the same edit ends here, so the end-of-edit event is sent at most once per
  // edit.
  if (!m_AllowInput) return;
  m_HasDoneFocusTransition = false;
  // Cleared before any listener runs, so a listener that ends the edit again, or a deselection
  // that leads back here, stops at the check above.
  m_AllowInput = false;
  if (engine::ui::Graphic* ph = placeholder()) ph->set_enabled(m_Text.empty());
  if (textComponent() && IsInteractable()) {
    // The old text is put back before the end event, so its listeners receive the restored text.
    if (m_WasCanceled) set_text(m_OriginalText);
    if (m_Keyboard) {
      // With a touch keyboard its status decides whether the edit counts as finished, whatever the
      // caller passed.
      isFinish = m_Keyboard->status() == engine::TouchScreenKeyboard::Status::Done;
      engine::Debug::Log(std::string("m_Keyboard: ") + (isFinish ? "True" : "False"));
      m_Keyboard->set_active(false);
      m_Keyboard.reset();
    }
    m_CaretPosition = m_CaretSelectPosition = 0;
    engine::Debug::Log(std::string("isFinish: ") + (isFinish ? "True" : "False"));
    SendOnSubmit(isFinish);
    engine::Input::set_imeCompositionMode(engine::IMECompositionMode::Auto);
  }
  MarkGeometryAsDirty();
}

void VkInputField::DeselectField() {
  engine::ui::EventSystem* es = engine::ui::EventSystem::current();
  if (es && es->currentSelectedGameObject() == gameObject()) {
    es->SetSelectedGameObject(nullptr);  // calls OnDeselect
    // Normally OnDeselect has already ended the edit by now. If it has not, the call below does.
    if (!m_AllowInput) return;
  }
  DeactivateInputField(false);
}

void VkInputField::LateUpdate() {
  if (m_ShouldActivateNextUpdate) {
    m_ShouldActivateNextUpdate = false;
    // Selecting the object during activation can raise the request flag once more; the edit is
    // then already running and the flag is simply cleared.
    if (!m_AllowInput) {
      ActivateInputFieldInternal();
      return;
    }
  }
  if (!m_AllowInput || InPlaceEditing()) return;
  UpdateTouchKeyboard();
}

void VkInputField::UpdateTouchKeyboard() {
  AlignCaretWithLabel();
  if (!m_Keyboard || !m_Keyboard->active()) {
    if (m_Keyboard) {
      // The keyboard has been closed, so its final text is taken over before the edit ends.
      if (!m_ReadOnly) set_text(m_Keyboard->text());
      if (m_Keyboard->wasCanceled()) m_WasCanceled = true;
    }
    DeselectField();
    return;
  }
  const std::u16string keyboardText = m_Keyboard->text();
  if (keyboardText != m_Text) {
    if (m_ReadOnly) {
      // A read-only field overwrites whatever was typed on the keyboard with its own text.
      m_Keyboard->set_text(m_Text);
    } else {
      std::u16string built;
      for (char16_t c : keyboardText) {
        if (c == u'\r' || c == 3) c = u'\n';
        // Each character is validated against the text accepted so far, as in set_text, with its
        // length as the position.
        c = RunValidator(built, static_cast<int>(built.size()), c);
        if (m_LineType == LineType::MultiLineSubmit && c == u'\n') {
          m_Keyboard->set_text(built);
          DeselectField();
          return;
        }
        if (c != 0) built.push_back(c);
      }
      if (m_CharacterLimit > 0 && built.size() > static_cast<size_t>(m_CharacterLimit))
        built.resize(SafeCut(built, static_cast<size_t>(m_CharacterLimit)));
      m_Text = built;
      m_CaretPosition = m_CaretSelectPosition = static_cast<int>(m_Text.size());
      // If validation or the limit altered the text, the keyboard gets the result back; otherwise
      // the two would differ again on each following frame.
      if (m_Text != keyboardText) m_Keyboard->set_text(m_Text);
      SendOnValueChangedAndUpdateLabel();
    }
  }
  // The pointer is tested again because a change listener may have ended the edit, which releases
  // the keyboard.
  if (m_Keyboard && m_Keyboard->done()) {
    if (m_Keyboard->wasCanceled()) m_WasCanceled = true;
    DeselectField();
  } else if (m_Keyboard && m_Keyboard->wasCanceled()) {
    m_WasCanceled = true;
    DeselectField();
  }
}

void VkInputField::OnUpdateSelected(engine::ui::BaseEventData& e) {
  if (!m_AllowInput) return;
  bool consumed = false;
  engine::KeyEvent ev;
  // Takes all key events that have gathered since the last call. When one of them ends the edit
  // the rest stay in the queue.
  while (engine::Input::PopKeyEvent(ev)) {
    if (ev.type == engine::KeyEventType::KeyDown) {
      consumed = true;
      if (KeyPressed(ev) == EditState::Finish) {
        DeactivateInputField(true);
        break;
      }
    } else if (ev.commandName == "SelectAll") {
      SelectAll();
      consumed = true;
    }
  }
  // One refresh covers the whole batch, which is why Insert and the caret moves need not do it
  // themselves.
  if (consumed) UpdateLabel();
  e.Use();
}

void VkInputField::OnSelect(engine::ui::BaseEventData& e) {
  Selectable::OnSelect(e);
  // On tvOS moving the selection onto the field does not start an edit; there it takes OnSubmit.
  if (engine::Application::platform() != engine::RuntimePlatform::tvOS) ActivateInputField();
}

void VkInputField::OnDeselect(engine::ui::BaseEventData& e) {
  DeactivateInputField(false);
  Selectable::OnDeselect(e);
}

void VkInputField::OnSubmit(engine::ui::BaseEventData&) {
  if (isActiveAndEnabled() && IsInteractable() && !m_AllowInput) m_ShouldActivateNextUpdate = true;
}

void VkInputField::OnPointerClick(engine::ui::PointerEventData& e) {
  if (e.button != engine::ui::PointerEventData::InputButton::Left) return;
  ActivateInputField();
}

bool VkInputField::MayDrag(const engine::ui::PointerEventData& e) const {
  // An open touch keyboard rules dragging out, and OnPointerDown, which asks here too, then leaves
  // the caret alone.
  return isActiveAndEnabled() && IsInteractable() && e.button == engine::ui::PointerEventData::InputButton::Left &&
         textComponent() && !m_Keyboard;
}

Vector2 VkInputField::ScreenToLocal(const engine::ui::PointerEventData& e, bool& inside) const {
  Text* label = textComponent();
  Vector2 local;
  // The label is used without a test, so callers make sure that it exists: MayDrag does for the
  // pointer handlers, and the drag routine checks by itself.
  engine::ui::RectTransformUtility::ScreenPointToLocalPointInRectangle(label->rectTransform(), e.position,
                                                                      e.pressEventCamera(), local);
  inside = label->rectTransform()->rect().Contains(local);
  return local;
}

int VkInputField::GetCharacterIndexFromPosition(Vector2 pos) const {
  Text* label = textComponent();
  if (!label) return 0;
  engine::ui::TextGenerator& gen = label->cachedTextGenerator();
  if (gen.lineCount() == 0 || gen.characterCount() == 0) return 0;
  const auto& lines = gen.lines();
  int line = 0;
  if (multiLine()) {
    // Heights grow upwards, so a point above the first line's top gives the start of the visible
    // text; a point below the last line gives its end.
    if (pos.y > lines[0].topY) return 0;
    line = static_cast<int>(lines.size()) - 1;
    bool found = false;
    for (int i = 0; i < static_cast<int>(lines.size()); ++i) {
      const float top = lines[static_cast<size_t>(i)].topY;
      const float bottom = top - static_cast<float>(lines[static_cast<size_t>(i)].height);
      if (pos.y > top) {
        // Above this line's top: the previous line when above the middle of the gap.
        const float prevBottom =
            i > 0 ? lines[static_cast<size_t>(i - 1)].topY - static_cast<float>(lines[static_cast<size_t>(i - 1)].height) : top;
        // With the previous line's bottom at 10 and this line's top at 8, the middle is 9: a point
        // at 9.5 belongs to the previous line and one at 8.5 to this one.
        line = (i > 0 && pos.y > (prevBottom + top) * 0.5f) ? i - 1 : i;
        found = true;
        break;
      }
      if (pos.y > bottom) {
        line = i;
        found = true;
        break;
      }
    }
    if (!found) return gen.characterCount();
  }
  const int start = lines[static_cast<size_t>(line)].startCharIdx;
  const int end = LineEnd(gen, line, gen.characterCount());
  for (int i = start; i < end; ++i) {
    const auto& ch = gen.characters()[static_cast<size_t>(i)];
    const float left = ch.cursorPos.x, right = left + ch.charWidth;
    // The caret goes to the nearer side of a character: with edges at 10 and 18, x = 13 stands
    // before it and x = 15 goes on to the next one. The index counts within the label's text, so
    // callers add m_DrawStart.
    if (std::fabs(pos.x - left) < std::fabs(pos.x - right)) return i;
  }
  return end;
}

void VkInputField::OnPointerDown(engine::ui::PointerEventData& e) {
  if (!MayDrag(e)) return;
  if (engine::ui::EventSystem* es = engine::ui::EventSystem::current()) es->SetSelectedGameObject(gameObject(), &e);
  // Remembered before the base class handles the press. Only a press during a running edit places
  // the caret; the one that starts an edit leaves it to the activation.
  const bool hadFocus = m_AllowInput;
  Selectable::OnPointerDown(e);
  if (!InPlaceEditing() && (!m_Keyboard || !m_Keyboard->active())) {
    OnSelect(e);
    return;
  }
  if (hadFocus) {
    bool inside = false;
    const Vector2 local = ScreenToLocal(e, inside);
    const int index = GetCharacterIndexFromPosition(local) + m_DrawStart;
    set_caretPositionInternal(index);
    set_caretSelectPositionInternal(index);
  }
  UpdateLabel();
  e.Use();
}

void VkInputField::OnBeginDrag(engine::ui::PointerEventData& e) {
  if (MayDrag(e)) m_UpdateDrag = true;
}

void VkInputField::OnEndDrag(engine::ui::PointerEventData& e) {
  if (MayDrag(e)) m_UpdateDrag = false;
}

void VkInputField::OnDrag(engine::ui::PointerEventData& e) {
  if (!MayDrag(e)) return;
  bool inside = false;
  const Vector2 local = ScreenToLocal(e, inside);
  // Only the moving end follows the pointer, and the anchor stays where the press put it.
  set_caretSelectPositionInternal(GetCharacterIndexFromPosition(local) + m_DrawStart);
  MarkGeometryAsDirty();
  m_DragPositionOutOfBounds = !inside;
  // The routine reads the pointer of the latest drag event at each step.
  if (!m_DragEventData) m_DragEventData = std::make_unique<engine::ui::PointerEventData>(e);
  else *m_DragEventData = e;
  // Drag events stop arriving when the pointer rests outside, so a routine goes on scrolling. The
  // id makes sure that only one runs at a time.
  if (m_DragPositionOutOfBounds && m_DragCoroutine == 0) m_DragCoroutine = StartRoutine(MouseDragOutsideRect());
  e.Use();
}

engine::Routine VkInputField::MouseDragOutsideRect() {
  // Ends when the button is released or a later drag event finds the pointer inside again.
  while (m_UpdateDrag && m_DragPositionOutOfBounds && m_DragEventData) {
    Text* label = textComponent();
    if (!label) break;
    bool inside = false;
    const Vector2 local = ScreenToLocal(*m_DragEventData, inside);
    const engine::Rect r = label->rectTransform()->rect();
    if (multiLine()) {
      // Shift is passed as true so that each step extends the selection; UpdateLabel then scrolls
      // to keep the moving end in view.
      if (local.y > r.yMax()) MoveUp(true);
      else if (local.y < r.yMin()) MoveDown(true);
    } else {
      if (local.x < r.xMin()) MoveLeft(true, false);
      else if (local.x > r.xMax()) MoveRight(true, false);
    }
    UpdateLabel();
    co_await engine::Seconds{multiLine() ? kVScrollSpeed : kHScrollSpeed};
  }
  // Lets the next drag outside start a new routine.
  m_DragCoroutine = 0;
}

void VkInputField::OnApplicationFocus(bool focus) {
  if (!focus || !m_AllowInput) return;
  DeselectField();
}

void VkInputField::DoStateTransition(SelectionState state, bool instant) {
  // The first press of an edit shows the pressed look; later ones show the highlighted look until
  // DeactivateInputField clears the flag.
  if (m_HasDoneFocusTransition) {
    if (state == SelectionState::Pressed) state = SelectionState::Highlighted;
  } else if (state == SelectionState::Pressed) {
    m_HasDoneFocusTransition = true;
  }
  Selectable::DoStateTransition(state, instant);
}

// ---- display ---------------------------------------------------------------------------------

engine::ui::TextGenerator& VkInputField::inputTextCache() {
  if (!m_InputTextCache) m_InputTextCache = std::make_unique<engine::ui::TextGenerator>();
  return *m_InputTextCache;
}

void VkInputField::UpdateLabel() {
  Text* label = textComponent();
  // Changing the label's text marks its vertices dirty, which calls LabelDirty and so this method
  // again; the flag stops that recursion.
  if (!label || !label->font() || m_PreventFontCallback) return;
  m_PreventFontCallback = true;
  const std::u16string composition = engine::Input::compositionString();
  std::u16string full = m_Text;
  // The composition is shown at the caret but is not part of m_Text.
  if (!composition.empty()) full.insert(static_cast<size_t>(Clamp(m_CaretPosition)), composition);
  // One mask character per unit keeps all indexes the same as in the real text.
  std::u16string processed = m_InputType == InputType::Password ? std::u16string(full.size(), m_AsteriskChar) : full;
  if (engine::ui::Graphic* ph = placeholder()) ph->set_enabled(full.empty());
  if (!m_AllowInput) {
    m_DrawStart = 0;
    m_DrawEnd = static_cast<int>(m_Text.size());
  }
  if (!full.empty()) {
    const engine::Rect r = label->rectTransform()->rect();
    engine::ui::TextGenerationSettings settings = label->GetGenerationSettings({r.width, r.height});
    // The whole text has to be laid out, including what does not fit, since the visible window is
    // chosen from this layout. Rich text is off so that tags count as ordinary characters and the
    // indexes match.
    settings.generateOutOfBounds = true;
    settings.richText = false;
    if (!multiLine()) settings.horizontalOverflow = engine::ui::HorizontalWrapMode::Overflow;
    inputTextCache().Populate(processed, settings);
    SetDrawRangeToContainCaretPosition(caretSelectPositionInternal());
    const int end = std::min(m_DrawEnd, static_cast<int>(processed.size()));
    // The start is held at or below the already clamped end, so the length passed to substr cannot
    // be negative.
    const int start = std::min(m_DrawStart, end);
    processed = processed.substr(static_cast<size_t>(start), static_cast<size_t>(end - start));
    SetCaretVisible();
  }
  label->set_text(processed);
  MarkGeometryAsDirty();
  m_PreventFontCallback = false;
}

void VkInputField::SetDrawRangeToContainCaretPosition(int caretPos) {
  engine::ui::TextGenerator& gen = inputTextCache();
  if (gen.lineCount() <= 0) return;
  const engine::Rect extents = gen.rectExtents();
  const float W = extents.width, H = extents.height;
  const int visible = gen.characterCount();
  const auto& chars = gen.characters();
  auto width = [&](int i) { return chars[static_cast<size_t>(i)].charWidth; };
  if (!multiLine()) {
    if (m_DrawEnd > visible) m_DrawEnd = visible;
    float used = 0.0f;
    // With width 30, characters of 10 each, six of them and a window of 0 to 3, a caret at 5 sets
    // the end to 5 and walks back over three characters, giving 2 to 5. A caret on the end of a
    // scrolled window is recomputed as well.
    if (caretPos > m_DrawEnd || (caretPos == m_DrawEnd && m_DrawStart > 0)) {
      m_DrawEnd = std::min(caretPos, visible);
      m_DrawStart = m_DrawEnd;
      for (int i = m_DrawEnd - 1; i >= 0; --i) {
        if (used + width(i) > W) break;
        used += width(i);
        m_DrawStart = i;
      }
    } else {
      // A caret left of the window becomes its new start, and the loop below refills it to the
      // right: from 2 to 5 with the caret at 1 the same text gives 1 to 4.
      if (caretPos < m_DrawStart) m_DrawStart = caretPos;
      m_DrawEnd = m_DrawStart;
    }
    while (m_DrawEnd < visible) {
      used += width(m_DrawEnd);
      if (used > W) break;
      ++m_DrawEnd;
    }
    return;
  }
  const auto& lines = gen.lines();
  const int count = static_cast<int>(lines.size());
  auto top = [&](int l) { return lines[static_cast<size_t>(l)].topY; };
  auto bottom = [&](int l) { return top(l) - static_cast<float>(lines[static_cast<size_t>(l)].height); };
  const int caretLine = LineOf(gen, caretPos);
  int topLine = 0;
  if (caretPos > m_DrawEnd) {
    m_DrawEnd = LineEnd(gen, caretLine, visible);
    const float bottomY = bottom(caretLine);
    topLine = caretLine;
    while (topLine > 0 && top(topLine - 1) - bottomY <= H) --topLine;
  } else {
    if (caretPos < m_DrawStart) m_DrawStart = lines[static_cast<size_t>(caretLine)].startCharIdx;
    const int first = LineOf(gen, m_DrawStart);
    int last = first;
    const float topY = top(first);
    while (last + 1 < count && topY - bottom(last + 1) <= H) ++last;
    m_DrawEnd = LineEnd(gen, last, visible);
    // Earlier lines are drawn in at the top only when the last line of the text is already visible
    // and leaves space. Otherwise the next line, which did not fit, is measured too and the loop
    // does not move.
    const float limitBottom = last + 1 < count ? bottom(last + 1) : bottom(last);
    topLine = first;
    while (topLine > 0 && top(topLine - 1) - limitBottom <= H) --topLine;
  }
  m_DrawStart = lines[static_cast<size_t>(topLine)].startCharIdx;
}

void VkInputField::MarkGeometryAsDirty() { engine::ui::CanvasUpdateRegistry::RegisterCanvasElementForGraphicRebuild(this); }

void VkInputField::Rebuild(engine::ui::CanvasUpdate update) {
  // The mesh is built once in the late canvas stage, however often the geometry was marked dirty
  // before it.
  if (update == engine::ui::CanvasUpdate::LatePreRender) UpdateGeometry();
}

engine::ui::CanvasRenderer* VkInputField::caretRenderer() const { return m_CachedInputRenderer.get(); }

void VkInputField::CreateCaretObject() {
  Text* label = textComponent();
  if (!label || m_CachedInputRenderer) return;
  engine::Transform* parent = label->transform()->parent();
  engine::GameObject* go = engine::ui::CreateUIObject(gameObject()->name() + " Input Caret", parent);
  go->set_hideFlags(engine::HideFlags::DontSave);
  // Siblings are drawn in order, so as the first one the highlight lies behind the label's text.
  go->transform()->SetAsFirstSibling();
  go->set_layer(gameObject()->layer());
  caretRectTrans = engine::ui::GetOrAddRectTransform(go);
  auto* renderer = go->AddComponent<engine::ui::CanvasRenderer>();
  renderer->SetMaterial(engine::ui::Graphic::defaultGraphicMaterial(), engine::ui::Graphic::whiteTexture());
  m_CachedInputRenderer = renderer;
  // Keeps a layout group on the shared parent from reserving a place for the caret object.
  go->AddComponent<engine::ui::LayoutElement>()->set_ignoreLayout(true);
  AlignCaretWithLabel();
}

void VkInputField::AlignCaretWithLabel() {
  Text* label = textComponent();
  engine::RectTransform* caret = caretRectTrans.get();
  if (!label || !caret) return;
  engine::RectTransform* lr = label->rectTransform();
  // The caret object shares the label's parent, so local values can be copied directly. Each is
  // compared first because this runs every frame with a touch keyboard, and needless writes would
  // mark the layout as changed.
  if (caret->localPosition() != lr->localPosition()) caret->set_localPosition(lr->localPosition());
  if (caret->localRotation() != lr->localRotation()) caret->set_localRotation(lr->localRotation());
  if (caret->localScale() != lr->localScale()) caret->set_localScale(lr->localScale());
  if (caret->anchorMin() != lr->anchorMin()) caret->set_anchorMin(lr->anchorMin());
  if (caret->anchorMax() != lr->anchorMax()) caret->set_anchorMax(lr->anchorMax());
  if (caret->anchoredPosition() != lr->anchoredPosition()) caret->set_anchoredPosition(lr->anchoredPosition());
  if (caret->sizeDelta() != lr->sizeDelta()) caret->set_sizeDelta(lr->sizeDelta());
  if (caret->pivot() != lr->pivot()) caret->set_pivot(lr->pivot());
}

void VkInputField::UpdateGeometry() {
  // When the device shows its own input box, the field draws no caret or selection.
  if (!shouldHideMobileInput()) return;
  if (!m_CachedInputRenderer && textComponent()) CreateCaretObject();
  engine::ui::CanvasRenderer* renderer = m_CachedInputRenderer.get();
  if (!renderer) return;
  std::vector<UIVertex> verts;
  std::vector<int> indices;
  FillCaretMesh(verts, indices);
  // Outside an edit FillCaretMesh adds nothing, and setting the empty mesh is what removes the old
  // caret.
  renderer->SetMesh(std::move(verts), std::move(indices));
}

void VkInputField::FillCaretMesh(std::vector<UIVertex>& verts, std::vector<int>& indices) {
  Text* label = textComponent();
  if (!label || !m_AllowInput) return;
  const engine::Rect r = label->rectTransform()->rect();
  const Vector2 pivot = AlignmentPivot(label->alignment());
  const Vector2 p(r.xMin() + (r.xMax() - r.xMin()) * pivot.x, r.yMin() + (r.yMax() - r.yMin()) * pivot.y);
  // Labels are not pixel-snapped here (no pixel-perfect canvas), so the snapped point is the point.
  Vector2 offset(r.width * pivot.x, r.height * pivot.y);
  // Leaves the distance to the nearest whole number, negated to shift the mesh onto it: a width of
  // 101 with pivot 0.5 gives 50.5 - 51 = -0.5, a width of 100 gives 0.
  offset.x -= std::floor(offset.x + 0.5f);
  offset.y -= std::floor(offset.y + 0.5f);
  (void)p;
  if (!hasSelection()) GenerateCaret(verts, offset);
  else GenerateHighlight(verts, indices, offset);
  if (!hasSelection()) {
    const int n = static_cast<int>(verts.size());
    // Two triangles per four corners; GenerateHighlight adds the indexes of its own quads.
    for (int q = 0; q + 3 < n; q += 4) indices.insert(indices.end(), {q, q + 1, q + 2, q + 2, q + 3, q});
  }
}

void VkInputField::GenerateCaret(std::vector<UIVertex>& verts, Vector2 offset) {
  if (!m_CaretVisible) return;
  Text* label = textComponent();
  engine::ui::TextGenerator& gen = label->cachedTextGenerator();
  if (gen.lineCount() == 0) return;
  const engine::Rect r = label->rectTransform()->rect();
  // Turns the text position into an index within the label's visible part.
  const int index = std::max(0, caretSelectPositionInternal() - m_DrawStart);
  const int line = LineOf(gen, index);
  float x = index < gen.characterCount() ? gen.characters()[static_cast<size_t>(index)].cursorPos.x
                                         : (gen.characterCount() > 0 ? CursorX(gen, index) : 0.0f);
  if (index >= gen.characterCount() && gen.characterCount() == 0) x = 0.0f;
  // Past a trailing line break the caret's line is empty: it stands where that line starts.
  if (index >= gen.characterCount() && gen.lines()[static_cast<size_t>(line)].startCharIdx >= gen.characterCount() &&
      line > 0)
    x = r.xMin() + r.width * AlignmentPivot(label->alignment()).x;
  // Keeps the caret at the right edge when the character before it reaches beyond the label.
  if (x > r.xMax()) x = r.xMax();
  const float top = gen.lines()[static_cast<size_t>(line)].topY;
  const float bottom = top - static_cast<float>(gen.lines()[static_cast<size_t>(line)].height);
  const engine::Color32 c(caretColor());
  const float w = static_cast<float>(m_CaretWidth);
  for (const Vector2 v : {Vector2(x, bottom), Vector2(x + w, bottom), Vector2(x + w, top), Vector2(x, top)}) {
    UIVertex vert = UIVertex::simpleVert();
    vert.position = engine::Vector3(v.x + offset.x, v.y + offset.y, 0.0f);
    vert.color = c;
    verts.push_back(vert);
  }
  engine::Input::set_compositionCursorPos({x, static_cast<float>(engine::Screen::height()) - top});
}

void VkInputField::GenerateHighlight(std::vector<UIVertex>& verts, std::vector<int>& indices, Vector2 offset) {
  Text* label = textComponent();
  engine::ui::TextGenerator& gen = label->cachedTextGenerator();
  if (gen.lineCount() == 0) return;
  const engine::Rect r = label->rectTransform()->rect();
  // Parts of the selection to the left of the window are cut to 0; when all of it lies there, both
  // ends are 0 and nothing is drawn.
  int start = std::max(0, std::min(caretPositionInternal(), caretSelectPositionInternal()) - m_DrawStart);
  int end = std::max(0, std::max(caretPositionInternal(), caretSelectPositionInternal()) - m_DrawStart);
  if (end <= start) return;
  const int last = end - 1;
  const engine::Color32 c(m_SelectionColor);
  int line = LineOf(gen, start);
  int lineEnd = LineEnd(gen, line, gen.characterCount());
  int runStart = start;
  for (int i = start; i < gen.characterCount() && i <= last; ++i) {
    // One quad per line: with lines starting at 0 and 5 and a selection from 3 to 7, the first
    // covers characters 3 and 4 and the second 5 and 6.
    if (i == last || i == lineEnd) {
      const auto& first = gen.characters()[static_cast<size_t>(runStart)];
      const auto& cur = gen.characters()[static_cast<size_t>(i)];
      float right = cur.cursorPos.x + cur.charWidth;
      // A character that ends outside the label, as in a line wider than it, makes the quad stop
      // at the right edge.
      if (right > r.xMax() || right < r.xMin()) right = r.xMax();
      const float top = gen.lines()[static_cast<size_t>(line)].topY;
      const float bottom = top - static_cast<float>(gen.lines()[static_cast<size_t>(line)].height);
      const int base = static_cast<int>(verts.size());
      for (const Vector2 v : {Vector2(first.cursorPos.x, bottom), Vector2(right, bottom), Vector2(right, top),
                              Vector2(first.cursorPos.x, top)}) {
        UIVertex vert = UIVertex::simpleVert();
        vert.position = engine::Vector3(v.x + offset.x, v.y + offset.y, 0.0f);
        vert.color = c;
        verts.push_back(vert);
      }
      indices.insert(indices.end(), {base, base + 1, base + 2, base + 2, base + 3, base});
      runStart = i + 1;
      ++line;
      if (line >= gen.lineCount()) break;
      lineEnd = LineEnd(gen, line, gen.characterCount());
    }
  }
}

void VkInputField::SetCaretVisible() {
  if (!m_AllowInput) return;
  m_CaretVisible = true;
  // Restarting the phase keeps the caret solid right after a change, since the blink begins with
  // its visible half.
  m_BlinkStartTime = engine::Time::unscaledTime();
  SetCaretActive();
}

void VkInputField::SetCaretActive() {
  if (!m_AllowInput) return;
  if (m_CaretBlinkRate > 0.0f) {
    // A running routine is not started twice; it reads the rate on every frame and so picks up a
    // new value by itself.
    if (m_BlinkCoroutine == 0) m_BlinkCoroutine = StartRoutine(CaretBlink());
  } else {
    m_CaretVisible = true;
  }
}

engine::Routine VkInputField::CaretBlink() {
  m_CaretVisible = true;
  co_await engine::NextFrame{};
  while (m_AllowInput && m_CaretBlinkRate > 0.0f) {
    const double period = 1.0 / m_CaretBlinkRate;
    // A rate of 2 gives a period of 0.5 seconds, visible for the first 0.25. Unscaled time keeps
    // the blink going when the game's time is slowed or stopped.
    const bool on = std::fmod(engine::Time::unscaledTime() - m_BlinkStartTime, period) < period / 2.0;
    if (m_CaretVisible != on) {
      m_CaretVisible = on;
      // With a selection the highlight is drawn instead of the caret, so the blink needs no
      // redraw.
      if (!hasSelection()) MarkGeometryAsDirty();
    }
    co_await engine::NextFrame{};
  }
  m_BlinkCoroutine = 0;
}

void VkInputField::LabelDirty() {
  MarkGeometryAsDirty();
  UpdateLabel();
}

// ---- lifecycle -------------------------------------------------------------------------------

void VkInputField::OnEnable() {
  Selectable::OnEnable();
  m_DrawStart = 0;
  m_DrawEnd = static_cast<int>(m_Text.size());
  if (engine::ui::CanvasRenderer* r = m_CachedInputRenderer.get())
    r->SetMaterial(engine::ui::Graphic::defaultGraphicMaterial(), engine::ui::Graphic::whiteTexture());
  if (Text* label = textComponent()) {
    // Changes to the label from outside, such as its font or size, thus refresh the visible
    // window; the id is kept for OnDisable.
    m_LabelCallback = label->RegisterDirtyVerticesCallback([this] { LabelDirty(); });
    UpdateLabel();
  }
}

void VkInputField::OnDisable() {
  m_BlinkCoroutine = 0;
  DeactivateInputField(false);
  if (Text* label = textComponent(); label && m_LabelCallback) label->UnregisterDirtyVerticesCallback(m_LabelCallback);
  m_LabelCallback = 0;
  // Comes after DeactivateInputField, which marks the geometry dirty and so registers the field
  // for another rebuild.
  engine::ui::CanvasUpdateRegistry::UnRegisterCanvasElementForRebuild(this);
  if (engine::ui::CanvasRenderer* r = m_CachedInputRenderer.get()) r->Clear();
  Selectable::OnDisable();
}

void VkInputField::Fields(engine::FieldArchive& a) {
  Selectable::Fields(a);
  m_TextComponent.Field(a, "m_TextComponent", this);
  m_Placeholder.Field(a, "m_Placeholder", this);
  a("m_ContentType", m_ContentType);
  a("m_InputType", m_InputType);
  // The mask character is stored as a number, so it passes through an int and is converted back
  // when reading.
  int asterisk = m_AsteriskChar;
  a("m_AsteriskChar", asterisk);
  if (a.reading()) m_AsteriskChar = static_cast<char16_t>(asterisk);
  a("m_KeyboardType", m_KeyboardType);
  a("m_LineType", m_LineType);
  a("m_HideMobileInput", m_HideMobileInput);
  a("m_CharacterValidation", m_CharacterValidation);
  a("m_CharacterLimit", m_CharacterLimit);
  if (a.reading()) m_CharacterLimit = std::max(0, m_CharacterLimit);
  m_OnEndEditCalls.Field(a, "m_OnEndEdit", this);
  m_OnValueChangedCalls.Field(a, "m_OnValueChanged", this);
  m_OnValidateInputCalls.Field(a, "m_OnValidateInput", this);
  // A template that has the entry decides about the validator, and an empty list removes it.
  // Without the entry, one set from code stays in place.
  if (a.reading() && a.json().contains("m_OnValidateInput"))
    m_OnValidateInput = m_OnValidateInputCalls.empty() ? OnValidateInput() : TemplateValidator();
  a("m_CaretColor", m_CaretColor);
  a("m_CustomCaretColor", m_CustomCaretColor);
  a("m_SelectionColor", m_SelectionColor);
  std::string text = textUtf8();
  a("m_Text", text);
  // Loading assigns the text directly, without validation, limit or change event; OnEnable draws
  // it later.
  if (a.reading()) m_Text = engine::ui::Utf8ToUtf16(text);
  a("m_CaretBlinkRate", m_CaretBlinkRate);
  a("m_CaretWidth", m_CaretWidth);
  a("m_ReadOnly", m_ReadOnly);
}

}  // namespace Vorkelgame
