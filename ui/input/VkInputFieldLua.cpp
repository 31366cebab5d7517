/*
 * Exposes the two text field classes and the input module to Lua. RegisterInputFieldsLua does all
 * the registration: event data first, then the field's event classes and validator delegate, then
 * the three component classes. Values are converted at this boundary: text crosses as UTF-8,
 * positions stay in UTF-16 units, enums become integers, and validators are wrapped by FromScript
 * on the way in and ToScript on the way out. Most bindings just forward to the C++ object, so the
 * rules on values live mainly in the few lambdas with a body.
 */
#include "ui/input/VkInputFieldLua.h"

#include <functional>
#include <string>

#include "engine/core/Debug.h"
#include "engine/input/Input.h"
#include "engine/ui/EventData.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "engine/ui/Utf16.h"
#include "lua/LuaBind.h"
#include "scripting/EngineLua.h"
#include "ui/input/LInputField.h"
#include "ui/input/OptimizedStandaloneInputModule.h"
#include "ui/input/VkInputField.h"

namespace Vorkelgame {
namespace {

using F = VkInputField;
// A script validator: (text, charIndex, addedChar) -> the character code to insert, 0 to reject.
using ScriptValidator = std::function<double(const std::string&, int, int)>;
using BaseData = std::shared_ptr<engine::ui::BaseEventData>;
using PointerData = std::shared_ptr<engine::ui::PointerEventData>;

// Wraps a script validator: an error or a result outside 0..65535 rejects the character (logged).
F::OnValidateInput FromScript(ScriptValidator fn) {
  // An empty function must stay empty. Wrapped in the lambda it would look like a set validator
  // and throw std::bad_function_call at the first character.
  if (!fn) return {};
  // The script gets the text as UTF-8 but the index in UTF-16 units, so the index is not a byte
  // offset: after a single "é" the index is 1 while the Lua string is 2 bytes long.
  return [fn = std::move(fn)](const std::u16string& text, int index, char16_t added) -> char16_t {
    const double r = fn(engine::ui::Utf16ToUtf8(text), index, static_cast<int>(added));
    // The range test is written as a negation so that NaN, which fails both comparisons, is caught
    // too. It has to come before the cast, because converting a double that does not fit an int is
    // undefined. The second test refuses fractions: 65.5 casts to 65, which differs, so it is
    // rejected.
    if (!(r >= 0.0 && r <= 65535.0) || r != static_cast<double>(static_cast<int>(r))) {
      engine::Debug::LogError("onValidateInput returned " + std::to_string(r) + ", not a character code; the character is rejected");
      return 0;
    }
    // Reached only with a whole number in range, so 65 becomes "A". A script's own 0 also arrives
    // here and rejects the character without a log entry.
    return static_cast<char16_t>(static_cast<int>(r));
  };
}

// The field's validator as scripts call it: (text, charIndex, addedChar) -> character code.
ScriptValidator ToScript(F::OnValidateInput v) {
  // Keeps "no validator" recognisable as empty, for the same reason as in FromScript.
  if (!v) return {};
  // Holds its own copy of the validator, so a function a script has read keeps calling the old one
  // after the field is given another. Reading the property and storing it back adds one more pair
  // of wrappers, with a text conversion in each.
  return [v = std::move(v)](const std::string& text, int index, int added) -> double {
    return static_cast<double>(v(engine::ui::Utf8ToUtf16(text), index, static_cast<char16_t>(added)));
  };
}

// Scoped enums do not convert to integers by themselves; this gives scripts the declared number,
// for example 8 for ContentType::Pin.
template <class E>
int I(E e) {
  return static_cast<int>(e);
}

// An event class for scripts: New(), AddListener(func[, self]), RemoveListener(func),
// RemoveAllListeners() and Invoke(...). A listener is called with the table first when one was
// given; removing it by its function removes every listener added with that function.
template <class E, class... A>
void BindEvent(lua::Module& m, const char* name) {
  // The argument types cannot be deduced from the event and must repeat its parameter list, as
  // SubmitEvent does with std::string and bool. They shape both the listener call and Invoke.
  m.Class<E>(name)
      .Constructor([] { return std::make_shared<E>(); })
      .Method("AddListener",
              [](E& e, lua_State* L, lua::LuaFunction fn, lua::LuaTable self) {
                // Checked before anything is added, so a bad call leaves the event's listeners
                // unchanged.
                if (!fn) throw lua::Error("AddListener takes a function");
                // Stack index 2 is the function, since the event itself is at 1. The pointer
                // serves only as an identity for RemoveListener, which reads the same index. A
                // script must therefore pass the same function value again; a second closure with
                // the same body is generally a different object and matches nothing.
                const void* tag = lua_topointer(L, 2);
                // The function and its table sit behind one shared_ptr, so copying the listener
                // copies a pointer and not the Lua references; these are released with the last
                // copy.
                auto h = std::make_shared<std::pair<lua::LuaFunction, lua::LuaTable>>(std::move(fn), std::move(self));
                e.AddListener([h](A... a) { h->first.CallSelf(h->second, a...); }, tag);
              })
      .Method("RemoveListener", [](E& e, lua_State* L, lua::LuaFunction) { e.RemoveTaggedListeners(lua_topointer(L, 2)); })
      .Method("RemoveAllListeners", [](E& e) { e.RemoveAllListeners(); })
      .Method("Invoke", [](E& e, A... a) { e.Invoke(a...); });
}

}  // namespace

void RegisterInputFieldsLua(lua::LuaState& state) {
  // Comes first because the handler methods below take event data objects, which scripts have to
  // be able to create.
  EnsureEventDataLua(state);
  {
    // The braces end the module object's life before the class is registered under the same name
    // below.
    lua::Module m(state, "Vorkelgame.VkInputField");
    // Listeners receive the text as UTF-8 and then the isFinish flag, after their table if they
    // gave one.
    BindEvent<F::SubmitEvent, std::string, bool>(m, "SubmitEvent");
    BindEvent<F::OnChangeEvent, std::string>(m, "OnChangeEvent");
    // OnValidateInput(func[, self]): a validator for onValidateInput.
    m.Delegate<double(const std::string&, int, int)>("OnValidateInput");
  }
  // Enum setters cast the number as given, so scripts must stay within the declared values: 0 to 9
  // for contentType, 0 to 2 for lineType and inputType, 0 to 5 for characterValidation. Positions
  // count UTF-16 units, so they match Lua's string length only for ASCII text. The event
  // properties hand out the field's own event object, not a copy. DeactivateInputField passes
  // false, so an edit ended by a script through it is reported as not confirmed.
  lua::Preload<F, engine::Behaviour>(state, "Vorkelgame.VkInputField")
      .Property("text", [](F& f) { return f.textUtf8(); }, [](F& f, const std::string& s) { f.set_text(std::string_view(s)); })
      .Property("isFocused", [](F& f) { return f.isFocused(); })
      .Property("wasCanceled", [](F& f) { return f.wasCanceled(); })
      .Property("multiLine", [](F& f) { return f.multiLine(); })
      .Property("shouldHideMobileInput", [](F& f) { return f.shouldHideMobileInput(); },
                [](F& f, bool v) { f.set_shouldHideMobileInput(v); })
      .Property("caretBlinkRate", [](F& f) { return f.caretBlinkRate(); }, [](F& f, float v) { f.set_caretBlinkRate(v); })
      .Property("caretWidth", [](F& f) { return f.caretWidth(); }, [](F& f, int v) { f.set_caretWidth(v); })
      .Property("textComponent", [](F& f) { return f.textComponent(); },
                [](F& f, engine::ui::Text* t) { f.set_textComponent(t); })
      .Property("placeholder", [](F& f) { return f.placeholder(); },
                [](F& f, engine::ui::Graphic* g) { f.set_placeholder(g); })
      .Property("caretColor", [](F& f) { return f.caretColor(); }, [](F& f, engine::Color c) { f.set_caretColor(c); })
      .Property("customCaretColor", [](F& f) { return f.customCaretColor(); },
                [](F& f, bool v) { f.set_customCaretColor(v); })
      .Property("selectionColor", [](F& f) { return f.selectionColor(); },
                [](F& f, engine::Color c) { f.set_selectionColor(c); })
      .Property("onEndEdit", [](F& f) { return f.onEndEditEvent(); },
                [](F& f, std::shared_ptr<F::SubmitEvent> e) { f.set_onEndEdit(std::move(e)); })
      .Property("onValueChanged", [](F& f) { return f.onValueChangedEvent(); },
                [](F& f, std::shared_ptr<F::OnChangeEvent> e) { f.set_onValueChanged(std::move(e)); })
      .Property("onValidateInput", [](F& f) { return ToScript(f.onValidateInput()); },
                [](F& f, ScriptValidator fn) { f.set_onValidateInput(FromScript(std::move(fn))); })
      .Property("characterLimit", [](F& f) { return f.characterLimit(); }, [](F& f, int v) { f.set_characterLimit(v); })
      .Property("contentType", [](F& f) { return I(f.contentType()); },
                [](F& f, int v) { f.set_contentType(static_cast<F::ContentType>(v)); })
      .Property("lineType", [](F& f) { return I(f.lineType()); },
                [](F& f, int v) { f.set_lineType(static_cast<F::LineType>(v)); })
      .Property("inputType", [](F& f) { return I(f.inputType()); },
                [](F& f, int v) { f.set_inputType(static_cast<F::InputType>(v)); })
      .Property("keyboardType", [](F& f) { return f.keyboardType(); }, [](F& f, int v) { f.set_keyboardType(v); })
      .Property("characterValidation", [](F& f) { return I(f.characterValidation()); },
                [](F& f, int v) { f.set_characterValidation(static_cast<F::CharacterValidation>(v)); })
      .Property("readOnly", [](F& f) { return f.readOnly(); }, [](F& f, bool v) { f.set_readOnly(v); })
      .Property("asteriskChar", [](F& f) { return static_cast<int>(f.asteriskChar()); },
                [](F& f, int c) { f.set_asteriskChar(static_cast<char16_t>(c)); })
      .Property("caretPosition", [](F& f) { return f.caretPosition(); }, [](F& f, int v) { f.set_caretPosition(v); })
      .Property("selectionAnchorPosition", [](F& f) { return f.selectionAnchorPosition(); },
                [](F& f, int v) { f.set_selectionAnchorPosition(v); })
      .Property("selectionFocusPosition", [](F& f) { return f.selectionFocusPosition(); },
                [](F& f, int v) { f.set_selectionFocusPosition(v); })
      .Method("ActivateInputField", [](F& f) { f.ActivateInputField(); })
      .Method("DeactivateInputField", [](F& f) { f.DeactivateInputField(false); })
      .Method("MoveTextStart", [](F& f, bool shift) { f.MoveTextStart(shift); })
      .Method("MoveTextEnd", [](F& f, bool shift) { f.MoveTextEnd(shift); })
      .Method("ForceLabelUpdate", [](F& f) { f.ForceLabelUpdate(); })
      .Method("ProcessEvent", [](F& f, int keyCode, int character, int modifiers) {
        // The event lives on this stack frame and is passed by reference, for the length of the
        // call only.
        engine::KeyEvent e;
        e.keyCode = static_cast<engine::KeyCode>(keyCode);
        // One event carries a single UTF-16 unit and the cast keeps the low 16 bits, so a code
        // point above U+FFFF does not fit: 0x1F600 would become 0xF600.
        e.character = static_cast<char16_t>(character);
        e.modifiers = modifiers;
        f.ProcessEvent(e);
      })
      .Method("SelectAll", [](F& f) { f.SelectAll(); })
      // The event system's and the canvas's entry points, with event data scripts make
      // (engine.EventSystems.PointerEventData.New()); nil data does nothing.
      .Method("OnSelect", [](F& f, BaseData d) { if (d) f.OnSelect(*d); })
      .Method("OnDeselect", [](F& f, BaseData d) { if (d) f.OnDeselect(*d); })
      .Method("OnSubmit", [](F& f, BaseData d) { if (d) f.OnSubmit(*d); })
      .Method("OnUpdateSelected", [](F& f, BaseData d) { if (d) f.OnUpdateSelected(*d); })
      .Method("OnPointerClick", [](F& f, PointerData d) { if (d) f.OnPointerClick(*d); })
      .Method("OnPointerDown", [](F& f, PointerData d) { if (d) f.OnPointerDown(*d); })
      .Method("OnBeginDrag", [](F& f, PointerData d) { if (d) f.OnBeginDrag(*d); })
      .Method("OnDrag", [](F& f, PointerData d) { if (d) f.OnDrag(*d); })
      .Method("OnEndDrag", [](F& f, PointerData d) { if (d) f.OnEndDrag(*d); })
      // The stage: 0 prelayout, 1 layout, 2 post-layout, 3 pre-render, 4 late pre-render.
      .Method("Rebuild", [](F& f, int stage) {
        // Checked before the cast so that a number without a matching stage never reaches Rebuild;
        // a script passing 5 gets the error "Rebuild stage 5 is not 0 to 4".
        if (stage < 0 || stage > 4) throw lua::Error("Rebuild stage " + std::to_string(stage) + " is not 0 to 4");
        f.Rebuild(static_cast<engine::ui::CanvasUpdate>(stage));
      })
      .Method("LayoutComplete", [](F& f) { f.LayoutComplete(); })
      .Method("GraphicUpdateComplete", [](F& f) { f.GraphicUpdateComplete(); });

  // Assigning charLimit writes the public member directly, while SetCharLimit runs the class's own
  // method, so the two are separate routes. The explicit string_view in the text setter selects
  // the UTF-8 overload; it views the argument string, which lives until the call returns.
  lua::Preload<LInputField, engine::Behaviour>(state, "Vorkelgame.LInputField")
      .Property("charLimit", [](LInputField& f) { return f.charLimit; }, [](LInputField& f, int v) { f.charLimit = v; })
      .Property("text", [](LInputField& f) { return f.textUtf8(); },
                [](LInputField& f, const std::string& s) { f.set_text(std::string_view(s)); })
      .Method("SetCharLimit", [](LInputField& f, int n) { f.SetCharLimit(n); })
      .Method("ValueChangeCheck", [](LInputField& f) { f.ValueChangeCheck(); })
      .Method("ActivateInputField", [](LInputField& f) { f.ActivateInputField(); });

  // The input module's template settings under their serialized names.
  using M = OptimizedStandaloneInputModule;
  // Registered without the Vorkelgame prefix the two field classes carry, so scripts must ask for
  // the bare name. Each property goes through the module's getter and setter, not its members,
  // despite the m_ names. The string setters take their argument by value and move it on, which
  // saves a second copy.
  lua::Preload<M, engine::Behaviour>(state, "OptimizedStandaloneInputModule")
      .Property("m_HorizontalAxis", [](M& m) { return m.horizontalAxis(); },
                [](M& m, std::string v) { m.set_horizontalAxis(std::move(v)); })
      .Property("m_VerticalAxis", [](M& m) { return m.verticalAxis(); },
                [](M& m, std::string v) { m.set_verticalAxis(std::move(v)); })
      .Property("m_SubmitButton", [](M& m) { return m.submitButton(); },
                [](M& m, std::string v) { m.set_submitButton(std::move(v)); })
      .Property("m_CancelButton", [](M& m) { return m.cancelButton(); },
                [](M& m, std::string v) { m.set_cancelButton(std::move(v)); })
      .Property("m_InputActionsPerSecond", [](M& m) { return m.inputActionsPerSecond(); },
                [](M& m, float v) { m.set_inputActionsPerSecond(v); })
      .Property("m_RepeatDelay", [](M& m) { return m.repeatDelay(); }, [](M& m, float v) { m.set_repeatDelay(v); })
      .Property("m_ForceModuleActive", [](M& m) { return m.forceModuleActive(); },
                [](M& m, bool v) { m.set_forceModuleActive(v); });
}

}  // namespace Vorkelgame
