/*
 * Edits a line of UTF-16 text from the frame's input and reports it through two events.
 * ProcessTyping does the editing and can be reached several times a frame, from the event system's
 * update and submit events and from LateUpdate; processedFrame_ lets the first call do the work.
 * Edits pass through Changed, assignments through SetText, and both refresh the label before
 * listeners run. Activation sets focused_ and EndEdit clears it, sending onEndEdit once per edit.
 */
#include "engine/ui/InputField.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/scene/FieldArchive.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Text.h"
#include "engine/ui/Utf16.h"

namespace engine::ui {
namespace {

bool IsHigh(char16_t c) { return c >= 0xD800 && c <= 0xDBFF; }
bool IsLow(char16_t c) { return c >= 0xDC00 && c <= 0xDFFF; }

}  // namespace

std::string InputField::textUtf8() const { return Utf16ToUtf8(text_); }

void InputField::set_text(std::string_view utf8) { SetText(Utf8ToUtf16(utf8), true); }

Text* InputField::textComponent() const { return textComponent_.get(this); }

void InputField::set_textComponent(Text* t) {
  textComponent_.set(t);
  UpdateLabel();
}

std::u16string InputField::Clamp(std::u16string t) const {
  // With limit 3, two letters and an emoji of two units are cut to three units, and the stranded
  // high half is then dropped, leaving the two letters.
  if (characterLimit_ > 0 && t.size() > static_cast<size_t>(characterLimit_)) {
    t.resize(static_cast<size_t>(characterLimit_));
    if (!t.empty() && IsHigh(t.back())) t.pop_back();
  }
  return t;
}

void InputField::set_characterLimit(int limit) {
  characterLimit_ = std::max(0, limit);
  SetText(text_, true);
}

void InputField::set_caretPosition(int pos) {
  caret_ = std::clamp(pos, 0, static_cast<int>(text_.size()));
  // An index between the halves of a pair moves back to its start.
  if (caret_ > 0 && caret_ < static_cast<int>(text_.size()) && IsLow(text_[caret_]) && IsHigh(text_[caret_ - 1]))
    --caret_;
}

void InputField::SetText(std::u16string t, bool sendCallback) {
  t = Clamp(std::move(t));
  if (t == text_) {
    UpdateLabel();
    return;
  }
  text_ = std::move(t);
  // Applied again because the caret may now lie past the end or inside a pair of the new text;
  // this must precede the callback, whose listeners can read it.
  set_caretPosition(caret_);
  UpdateLabel();
  if (sendCallback) onValueChanged_.Invoke(textUtf8());
}

void InputField::UpdateLabel() {
  if (Text* label = textComponent()) label->set_text(text_);
}

void InputField::Changed() {
  UpdateLabel();
  onValueChanged_.Invoke(textUtf8());
}

void InputField::Insert(std::u16string_view units) {
  // All or nothing: a pair that needs two units with one left is not inserted.
  if (characterLimit_ > 0 && text_.size() + units.size() > static_cast<size_t>(characterLimit_)) return;
  text_.insert(static_cast<size_t>(caret_), units);
  caret_ += static_cast<int>(units.size());
  Changed();
}

void InputField::ActivateInputField() {
  if (focused_ || activating_ || !isActiveAndEnabled() || !IsInteractable()) return;
  focused_ = true;
  caret_ = static_cast<int>(text_.size());
  // Typing of the frame that focused the field is not taken.
  processedFrame_ = Time::frameCount();
  EventSystem* es = EventSystem::current();
  if (es && es->currentSelectedGameObject() != gameObject() && !es->alreadySelecting()) {
    // Focus is set before selecting, because selection can call OnSelect and so come back here,
    // where the guards stop it.
    activating_ = true;
    es->SetSelectedGameObject(gameObject());
    activating_ = false;
  }
}

void InputField::EndEdit(bool confirmed) {
  if (!focused_) return;
  // Cleared first, so a listener that deactivates the field cannot send a second end.
  focused_ = false;
  SendOnEndEdit(confirmed);
}

void InputField::SendOnEndEdit(bool) { onEndEdit_.Invoke(textUtf8()); }

bool InputField::ProcessTyping() {
  if (!focused_) return false;
  const int frame = Time::frameCount();
  if (processedFrame_ == frame) return true;
  processedFrame_ = frame;

  const std::u16string typed = Utf8ToUtf16(Input::inputString());
  // A listener called by an edit may end the focus; the rest of the typing is then dropped.
  for (size_t i = 0; i < typed.size() && focused_;) {
    const char16_t c = typed[i];
    if (c == u'\b') {
      if (caret_ > 0) {
        int n = 1;
        if (caret_ >= 2 && IsLow(text_[caret_ - 1]) && IsHigh(text_[caret_ - 2])) n = 2;
        text_.erase(static_cast<size_t>(caret_ - n), static_cast<size_t>(n));
        caret_ -= n;
        Changed();
      }
      ++i;
    } else if (c == u'\n' || c == u'\r') {
      EndEdit(true);
      return false;
    } else if (c < 0x20 || c == 0x7F) {
      ++i;
    } else if (IsHigh(c) && i + 1 < typed.size() && IsLow(typed[i + 1])) {
      Insert(std::u16string_view(typed).substr(i, 2));
      i += 2;
    } else {
      Insert(std::u16string_view(typed).substr(i, 1));
      ++i;
    }
  }
  if (!focused_) return false;
  if (Input::GetKeyDown(KeyCode::Return) || Input::GetKeyDown(KeyCode::KeypadEnter)) {
    EndEdit(true);
    return false;
  }

  const int len = static_cast<int>(text_.size());
  if (Input::GetKeyDown(KeyCode::Delete) && caret_ < len) {
    int n = (caret_ + 1 < len && IsHigh(text_[caret_]) && IsLow(text_[caret_ + 1])) ? 2 : 1;
    text_.erase(static_cast<size_t>(caret_), static_cast<size_t>(n));
    Changed();
  }
  if (Input::GetKeyDown(KeyCode::LeftArrow) && caret_ > 0) {
    --caret_;
    if (caret_ > 0 && IsLow(text_[caret_]) && IsHigh(text_[caret_ - 1])) --caret_;
  }
  if (Input::GetKeyDown(KeyCode::RightArrow) && caret_ < static_cast<int>(text_.size())) {
    ++caret_;
    set_caretPosition(caret_);
    if (caret_ < static_cast<int>(text_.size()) && IsLow(text_[caret_])) ++caret_;
  }
  if (Input::GetKeyDown(KeyCode::Home)) caret_ = 0;
  if (Input::GetKeyDown(KeyCode::End)) caret_ = static_cast<int>(text_.size());
  return true;
}

void InputField::OnSelect(BaseEventData& e) {
  Selectable::OnSelect(e);
  ActivateInputField();
}

void InputField::OnDeselect(BaseEventData& e) {
  DeactivateInputField();
  Selectable::OnDeselect(e);
}

void InputField::OnDeselect() {
  BaseEventData none;
  OnDeselect(none);
}

void InputField::OnUpdateSelected(BaseEventData& e) {
  if (!focused_) return;
  ProcessTyping();
  // Marking the event used makes the standalone input module skip navigation this frame: arrows
  // stay in the text, and the Return that ended an edit does not focus the field again through
  // submit.
  e.Use();
}

void InputField::OnSubmit(BaseEventData&) {
  if (!isActiveAndEnabled() || !IsInteractable()) return;
  if (focused_) {
    // Typing of this frame is taken in before the edit ends; false means the edit is already over.
    if (ProcessTyping()) EndEdit(true);
    return;
  }
  ActivateInputField();
}

void InputField::OnPointerClick(PointerEventData& e) {
  if (e.button != PointerEventData::InputButton::Left) return;
  ActivateInputField();
}

void InputField::LateUpdate() { ProcessTyping(); }

void InputField::OnDisable() {
  DeactivateInputField();
  Selectable::OnDisable();
}

void InputField::Fields(FieldArchive& a) {
  Selectable::Fields(a);
  textComponent_.Field(a, "textComponent", this);
  std::string utf8 = a.reading() ? std::string() : textUtf8();
  a("text", utf8);
  // An archive without the key keeps the current text.
  if (a.reading() && a.json().contains("text")) text_ = Utf8ToUtf16(utf8);
  a("characterLimit", characterLimit_);
  a("contentType", contentType_);
  // Cut only here, as the limit is read after the text.
  if (a.reading()) text_ = Clamp(std::move(text_));
}

}  // namespace engine::ui
