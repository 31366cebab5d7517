#pragma once
// A single-line text input field. Selecting it focuses it; while focused, the characters typed
// through Input (inputString) edit the text at the caret, and Backspace, Delete, the arrow keys,
// Home and End work on it. Return (typed or the key), Submit and losing the selection end the edit
// (onEndEdit); Submit on an unfocused field focuses it. Every change of the text calls
// onValueChanged. The text is UTF-16 inside; characterLimit (0: none) counts 16-bit units and never
// splits a surrogate pair. The text component shows the text.
#include <string>
#include <string_view>

#include "engine/scene/ComponentRef.h"
#include "engine/ui/Event.h"
#include "engine/ui/Selectable.h"

namespace engine::ui {

class Text;

class InputField : public Selectable,
                   public IUpdateSelectedHandler,
                   public ISubmitHandler,
                   public IPointerClickHandler {
  ENGINE_TYPE("engine.UI.InputField")
 public:
  enum class ContentType { Standard = 0 };
  using OnChangeEvent = Event<std::string>;
  using SubmitEvent = Event<std::string>;

  const std::u16string& text() const { return text_; }
  std::string textUtf8() const;
  void set_text(std::u16string t) { SetText(std::move(t), true); }
  void set_text(std::string_view utf8);
  void SetTextWithoutNotify(std::u16string t) { SetText(std::move(t), false); }

  Text* textComponent() const;
  void set_textComponent(Text* t);
  int characterLimit() const { return characterLimit_; }
  // Cuts the current text to the new limit.
  void set_characterLimit(int limit);
  ContentType contentType() const { return contentType_; }
  void set_contentType(ContentType t) { contentType_ = t; }
  bool isFocused() const { return focused_; }
  // Caret index in 16-bit units, 0..text length.
  int caretPosition() const { return caret_; }
  void set_caretPosition(int pos);

  OnChangeEvent& onValueChanged() { return onValueChanged_; }
  SubmitEvent& onEndEdit() { return onEndEdit_; }

  // Focuses the field (and selects it in the event system when there is one); the caret goes to the end.
  void ActivateInputField();
  // Ends the edit when focused: onEndEdit gets the text.
  void DeactivateInputField() { EndEdit(false); }

  void OnSelect(BaseEventData& e) override;
  void OnDeselect(BaseEventData& e) override;
  // The deselect handler without event data: ends the edit (with its end-of-edit event).
  void OnDeselect();
  void OnUpdateSelected(BaseEventData& e) override;
  void OnSubmit(BaseEventData& e) override;
  void OnPointerClick(PointerEventData& e) override;
  void Fields(FieldArchive& a) override;

 protected:
  void OnDisable() override;
  void LateUpdate() override;
  // Reports the end of an edit; `confirmed` when Return or Submit ended it. Invokes onEndEdit.
  virtual void SendOnEndEdit(bool confirmed);

 private:
  void SetText(std::u16string t, bool sendCallback);
  void EndEdit(bool confirmed);
  // Applies this frame's typing once per frame; false when the edit ended on a return.
  bool ProcessTyping();
  void Insert(std::u16string_view units);
  void Changed();
  void UpdateLabel();
  std::u16string Clamp(std::u16string t) const;

  ComponentRef<Text> textComponent_;
  std::u16string text_;
  int characterLimit_ = 0;
  ContentType contentType_ = ContentType::Standard;
  bool focused_ = false;
  bool activating_ = false;
  int caret_ = 0;
  int processedFrame_ = -1;
  OnChangeEvent onValueChanged_;
  SubmitEvent onEndEdit_;
};

}  // namespace engine::ui
