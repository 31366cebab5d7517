/*
 * Keeps one UTF-16 string and two indices into it, the caret and the far end of the selection, and
 * lets keys, pointer events, focus changes and scripts act on them. Input arrives through the
 * event-system handlers, ProcessEvent or the public setters; results leave through two event
 * objects and, on screen, through the label and a caret mesh. The indices are stored without the
 * input method's composition text and read with its length added, so stored and read values differ
 * while a composition is open. Listeners set in the panel template are held apart from the
 * replaceable event objects, as persistent calls.
 */
#pragma once
// The system's text entry control: single- or multi-line, validated and limited in UTF-16 units,
// edited with hardware keys or the platform's touch-screen keyboard, drawing its own caret and
// selection on a caret object behind its label. Its end-of-edit event tells whether the edit was
// confirmed (`isFinish`); editing ends whenever the application regains focus. Main thread only.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Routine.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/ui/CanvasUpdateRegistry.h"
#include "engine/scene/ComponentRef.h"
#include "engine/ui/Event.h"
#include "engine/ui/PersistentCalls.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/TextGenerator.h"
#include "engine/ui/VertexHelper.h"

namespace engine {
class RectTransform;
// This type appears below only inside a shared_ptr, so a forward declaration is enough here; code
// that calls into the keyboard needs the full type.
class TouchScreenKeyboard;
struct KeyEvent;
}  // namespace engine
namespace engine::ui {
class CanvasRenderer;
class Graphic;
class Text;
}  // namespace engine::ui

namespace Vorkelgame {

// The unique_ptr members make the class non-copyable. The end-of-edit and value-changed events are
// held by shared_ptr instead, because scripts may keep them or store the same one in several
// fields.
class VkInputField : public engine::ui::Selectable,
                     public engine::ui::IUpdateSelectedHandler,
                     public engine::ui::IBeginDragHandler,
                     public engine::ui::IDragHandler,
                     public engine::ui::IEndDragHandler,
                     public engine::ui::IPointerClickHandler,
                     public engine::ui::ISubmitHandler,
                     public engine::ui::ICanvasElement {
  // The script binding registers the class under this same string, so the two should be changed
  // together.
  ENGINE_TYPE("Vorkelgame.VkInputField")
 public:
  // The numbers are part of the script interface: the binding casts plain integers to and from
  // these enums, so a script that writes 7 selects Password. Renumbering or inserting a value in
  // the middle changes what existing scripts ask for. The same goes for InputType,
  // CharacterValidation and LineType.
  enum class ContentType { Standard = 0, Autocorrected = 1, IntegerNumber = 2, DecimalNumber = 3, Alphanumeric = 4,
                           Name = 5, EmailAddress = 6, Password = 7, Pin = 8, Custom = 9 };
  enum class InputType { Standard = 0, AutoCorrect = 1, Password = 2 };
  enum class CharacterValidation { None = 0, Integer = 1, Decimal = 2, Alphanumeric = 3, Name = 4, EmailAddress = 5 };
  enum class LineType { SingleLine = 0, MultiLineSubmit = 1, MultiLineNewline = 2 };
  // The result of KeyPressed for a single key. ProcessEvent returns nothing, so a caller that
  // needs to know whether a key ended the edit has to call KeyPressed itself.
  enum class EditState { Continue = 0, Finish = 1 };

  using SubmitEvent = engine::ui::Event<std::string, bool>;  // text, isFinish
  using OnChangeEvent = engine::ui::Event<std::string>;
  // (text, charIndex, addedChar) -> the character to insert, or 0 to reject it.
  using OnValidateInput = std::function<char16_t(const std::u16string& text, int charIndex, char16_t addedChar)>;

  // A plain array with no terminating zero: walk it by its size, not as a C string.
  static constexpr char16_t kSeparators[] = {u' ', u'.', u',', u'\t', u'\r', u'\n'};
  static const std::u16string& kEmailSpecialCharacters();
  static constexpr float kHScrollSpeed = 0.05f;
  static constexpr float kVScrollSpeed = 0.1f;

  VkInputField();

  // --- value
  const std::u16string& text() const { return m_Text; }
  // Caret and selection positions count UTF-16 units and do not index this string. An emoji
  // outside the basic plane is 2 units in text() but 4 bytes here.
  std::string textUtf8() const;
  void set_text(std::u16string value);
  void set_text(std::string_view utf8);

  // Reports whether the field is accepting input, which is separate state from being the event
  // system's selected object.
  bool isFocused() const { return m_AllowInput; }
  bool wasCanceled() const { return m_WasCanceled; }
  // True for MultiLineSubmit as well as MultiLineNewline; code that depends on what the Enter key
  // does must look at lineType() instead.
  bool multiLine() const { return m_LineType != LineType::SingleLine; }
  bool shouldHideMobileInput() const;
  void set_shouldHideMobileInput(bool on) { m_HideMobileInput = on; }

  // --- settings
  float caretBlinkRate() const { return m_CaretBlinkRate; }
  void set_caretBlinkRate(float v);
  int caretWidth() const { return m_CaretWidth; }
  void set_caretWidth(int v);
  engine::ui::Text* textComponent() const;
  void set_textComponent(engine::ui::Text* t);
  engine::ui::Graphic* placeholder() const;
  void set_placeholder(engine::ui::Graphic* g);
  engine::Color caretColor() const;
  void set_caretColor(engine::Color c);
  bool customCaretColor() const { return m_CustomCaretColor; }
  void set_customCaretColor(bool on);
  engine::Color selectionColor() const { return m_SelectionColor; }
  void set_selectionColor(engine::Color c);
  // The events are objects of their own: scripts may read one and store another (or none, which
  // sends nothing). The reference forms give a fresh empty event when none is stored.
  SubmitEvent& onEndEdit();
  // Do not keep the reference across set_onValueChanged: the replaced event is destroyed if the
  // field held its last shared_ptr.
  OnChangeEvent& onValueChanged();
  // The const covers the pointer, not the event, so listeners can still be added through it. Copy
  // the shared_ptr to keep the event alive after another one is stored.
  const std::shared_ptr<SubmitEvent>& onEndEditEvent() const { return m_OnEndEdit; }
  // The field and the caller share the object afterwards, so listeners added later through either
  // side are seen by both. A newly made event holds only its own listeners, unlike the one
  // MakeEvents supplies.
  void set_onEndEdit(std::shared_ptr<SubmitEvent> e) { m_OnEndEdit = std::move(e); }
  const std::shared_ptr<OnChangeEvent>& onValueChangedEvent() const { return m_OnValueChanged; }
  void set_onValueChanged(std::shared_ptr<OnChangeEvent> e) { m_OnValueChanged = std::move(e); }
  // May be empty, and calling an empty std::function throws std::bad_function_call, so test it
  // first.
  const OnValidateInput& onValidateInput() const { return m_OnValidateInput; }
  // A validator set here replaces the template's (its persistent form is dropped).
  void set_onValidateInput(OnValidateInput fn);
  // The listeners and the validator the panel template sets, called through the script binding.
  const engine::ui::PersistentCalls& endEditCalls() const { return m_OnEndEditCalls; }
  const engine::ui::PersistentCalls& valueChangedCalls() const { return m_OnValueChangedCalls; }
  const engine::ui::PersistentCalls& validateInputCalls() const { return m_OnValidateInputCalls; }
  int characterLimit() const { return m_CharacterLimit; }
  void set_characterLimit(int v);
  ContentType contentType() const { return m_ContentType; }
  void set_contentType(ContentType t);
  LineType lineType() const { return m_LineType; }
  void set_lineType(LineType t);
  InputType inputType() const { return m_InputType; }
  void set_inputType(InputType t);
  int keyboardType() const { return m_KeyboardType; }
  void set_keyboardType(int t);
  CharacterValidation characterValidation() const { return m_CharacterValidation; }
  void set_characterValidation(CharacterValidation v);
  bool readOnly() const { return m_ReadOnly; }
  // Stores the flag and nothing else: it neither refreshes the label nor ends an edit in progress.
  void set_readOnly(bool on) { m_ReadOnly = on; }
  char16_t asteriskChar() const { return m_AsteriskChar; }
  void set_asteriskChar(char16_t c);

  // --- positions (with the length of the input method's composition text)
  int caretPosition() const { return selectionFocusPosition(); }
  // Reading the caret position gives the selection's focus, the end that moves; the anchor is the
  // end that stays. With the anchor at 2 and the focus at 5, caretPosition() is 5.
  void set_caretPosition(int pos);
  int selectionAnchorPosition() const;
  void set_selectionAnchorPosition(int pos);
  int selectionFocusPosition() const;
  void set_selectionFocusPosition(int pos);

  // --- validation and events
  char16_t Validate(const std::u16string& text, int pos, char16_t ch) const;
  void SendOnValueChanged();
  void SendOnSubmit(bool isFinish);
  void SendOnValueChangedAndUpdateLabel();

  // --- editing (see the key map in KeyPressed)
  void MoveTextStart(bool shift);
  void MoveTextEnd(bool shift);
  void SelectAll();
  void ProcessEvent(const engine::KeyEvent& e);
  EditState KeyPressed(const engine::KeyEvent& e);
  void Append(const std::u16string& input);
  void Append(char16_t input);
  std::u16string GetSelectedString() const;

  // --- focus
  void ActivateInputField();
  // The default argument counts as an unconfirmed end, so a caller that ends the edit because the
  // user accepted it must pass true.
  void DeactivateInputField(bool isFinish = false);

  // --- display
  void UpdateLabel();
  void ForceLabelUpdate() { UpdateLabel(); }
  void MarkGeometryAsDirty();
  void SetCaretVisible();
  void SetCaretActive();
  bool caretVisible() const { return m_CaretVisible; }
  int drawStart() const { return m_DrawStart; }
  int drawEnd() const { return m_DrawEnd; }
  // The caret object's renderer (none until the first geometry update).
  engine::ui::CanvasRenderer* caretRenderer() const;

  // --- event system and canvas entry points
  void OnSelect(engine::ui::BaseEventData& e) override;
  void OnDeselect(engine::ui::BaseEventData& e) override;
  void OnSubmit(engine::ui::BaseEventData& e) override;
  void OnPointerClick(engine::ui::PointerEventData& e) override;
  void OnPointerDown(engine::ui::PointerEventData& e) override;
  void OnBeginDrag(engine::ui::PointerEventData& e) override;
  void OnDrag(engine::ui::PointerEventData& e) override;
  void OnEndDrag(engine::ui::PointerEventData& e) override;
  void OnUpdateSelected(engine::ui::BaseEventData& e) override;
  void Rebuild(engine::ui::CanvasUpdate update) override;
  // Both completion callbacks are deliberately empty; the field's part in a canvas update is
  // Rebuild.
  void LayoutComplete() override {}
  void GraphicUpdateComplete() override {}

  void Fields(engine::FieldArchive& a) override;

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void LateUpdate() override;
  void OnApplicationFocus(bool focus) override;
  void DoStateTransition(SelectionState state, bool instant) override;

 private:
  // Editing internals.
  bool hasSelection() const { return caretPositionInternal() != caretSelectPositionInternal(); }
  // Added to both indices by the internal getters. With a stored caret of 3 and a composition of 2
  // units, caretPositionInternal() gives 5. hasSelection() is unaffected, since both sides of its
  // comparison grow by the same length.
  int compositionLength() const;
  int caretPositionInternal() const { return m_CaretPosition + compositionLength(); }
  // Not the mirror of the getter: the value is stored without taking the composition length off.
  // Writing back a value just read during a 2-unit composition therefore moves a stored 3 to 5, if
  // Clamp lets it.
  void set_caretPositionInternal(int v) { m_CaretPosition = Clamp(v); }
  int caretSelectPositionInternal() const { return m_CaretSelectPosition + compositionLength(); }
  void set_caretSelectPositionInternal(int v) { m_CaretSelectPosition = Clamp(v); }
  // Both internal setters store through this, so an index they write is bounded first. Assigning
  // m_CaretPosition or m_CaretSelectPosition directly skips that step.
  int Clamp(int pos) const;
  bool HasValidator() const;
  char16_t RunValidator(const std::u16string& text, int pos, char16_t ch) const;
  void Delete();
  void Backspace();
  void ForwardSpace();
  void Insert(char16_t c);
  // A code point above U+FFFF needs two UTF-16 units, for example U+1F600 as D83D and DE00. Taking
  // both halves in one call lets them be handled as one character, which the single-unit Insert
  // cannot do.
  void AppendPair(char16_t high, char16_t low);
  void MoveLeft(bool shift, bool ctrl);
  void MoveRight(bool shift, bool ctrl);
  void MoveUp(bool shift);
  void MoveDown(bool shift);
  int FindPrevWordBegin() const;
  int FindNextWordBegin() const;
  int LineUpCharacterPosition(int originalPos, bool goToFirstChar);
  int LineDownCharacterPosition(int originalPos, bool goToLastChar);
  void ApplyContentType();
  void EnforceContentType();
  // The events a new field starts with: each calls the template's listeners first.
  void MakeEvents();
  // The validator that calls the template's persistent validator.
  OnValidateInput TemplateValidator();

  // Focus internals.
  void ActivateInputFieldInternal();
  void UpdateTouchKeyboard();
  void DeselectField();
  bool InPlaceEditing() const;
  bool MayDrag(const engine::ui::PointerEventData& e) const;
  int GetCharacterIndexFromPosition(engine::Vector2 pos) const;
  engine::Vector2 ScreenToLocal(const engine::ui::PointerEventData& e, bool& inside) const;
  // Runs as a routine over several frames, so it works from the drag state kept in members rather
  // than from a handler's argument.
  engine::Routine MouseDragOutsideRect();

  // Display internals.
  void SetDrawRangeToContainCaretPosition(int caretPos);
  void CreateCaretObject();
  void AlignCaretWithLabel();
  void UpdateGeometry();
  void FillCaretMesh(std::vector<engine::ui::UIVertex>& verts, std::vector<int>& indices);
  void GenerateCaret(std::vector<engine::ui::UIVertex>& verts, engine::Vector2 offset);
  void GenerateHighlight(std::vector<engine::ui::UIVertex>& verts, std::vector<int>& indices, engine::Vector2 offset);
  engine::Routine CaretBlink();
  engine::ui::TextGenerator& inputTextCache();
  void LabelDirty();

  // Serialized fields.
  engine::ComponentRef<engine::ui::Text> m_TextComponent;
  engine::ComponentRef<engine::ui::Graphic> m_Placeholder;
  ContentType m_ContentType = ContentType::Standard;
  InputType m_InputType = InputType::Standard;
  char16_t m_AsteriskChar = u'*';
  int m_KeyboardType = 0;
  LineType m_LineType = LineType::SingleLine;
  bool m_HideMobileInput = false;
  CharacterValidation m_CharacterValidation = CharacterValidation::None;
  // Counted in UTF-16 units, so an emoji outside the basic plane uses up two.
  int m_CharacterLimit = 0;
  // This pointer and the next may be null after a script stores nothing, so they must be tested
  // before use.
  std::shared_ptr<SubmitEvent> m_OnEndEdit;
  std::shared_ptr<OnChangeEvent> m_OnValueChanged;
  OnValidateInput m_OnValidateInput;
  // Kept beside the events rather than inside them, so storing a different event object leaves
  // these lists as they are.
  engine::ui::PersistentCalls m_OnEndEditCalls;
  engine::ui::PersistentCalls m_OnValueChangedCalls;
  engine::ui::PersistentCalls m_OnValidateInputCalls;
  engine::Color m_CaretColor{50.0f / 255.0f, 50.0f / 255.0f, 50.0f / 255.0f, 1.0f};
  bool m_CustomCaretColor = false;
  // The alpha of 192/255, about 0.75, keeps the highlight translucent.
  engine::Color m_SelectionColor{168.0f / 255.0f, 206.0f / 255.0f, 1.0f, 192.0f / 255.0f};
  std::u16string m_Text;
  float m_CaretBlinkRate = 0.85f;
  int m_CaretWidth = 1;
  bool m_ReadOnly = false;

  // Run-time state.
  std::shared_ptr<engine::TouchScreenKeyboard> m_Keyboard;
  int m_CaretPosition = 0;
  int m_CaretSelectPosition = 0;
  bool m_AllowInput = false;
  bool m_ShouldActivateNextUpdate = false;
  bool m_WasCanceled = false;
  std::u16string m_OriginalText;
  bool m_HasDoneFocusTransition = false;
  bool m_UpdateDrag = false;
  bool m_DragPositionOutOfBounds = false;
  int m_DragCoroutine = 0;
  // Owned by the field because the drag handlers receive their data by reference, which need not
  // outlive the call, while the drag routine reads it in later frames.
  std::unique_ptr<engine::ui::PointerEventData> m_DragEventData;  // the latest drag event's pointer
  bool m_CaretVisible = false;
  int m_BlinkCoroutine = 0;
  // A double keeps fine steps in long sessions: near 100000 seconds a float can only move in steps
  // of about 0.008.
  double m_BlinkStartTime = 0.0;
  // Start and end of the part of the text the label shows, exposed through drawStart() and
  // drawEnd(); indices into the whole text must be offset by the start before they match the
  // label's characters.
  int m_DrawStart = 0;
  int m_DrawEnd = 0;
  bool m_PreventFontCallback = false;
  std::unique_ptr<engine::ui::TextGenerator> m_InputTextCache;
  engine::Ref<engine::RectTransform> caretRectTrans;
  engine::Ref<engine::ui::CanvasRenderer> m_CachedInputRenderer;
  int m_LabelCallback = 0;
};

}  // namespace Vorkelgame
