// Script binding of LuaBehaviour and LuaObjFeild.
#include "scripting/LuaBehaviourLua.h"

#include <memory>
#include <vector>

#include "engine/ui/Button.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/HyperText.h"
#include "engine/ui/InputField.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "scripting/LuaBehaviour.h"
#include "lua/LuaBind.h"
#include "ui/input/VkInputField.h"

namespace Vorkelgame {
namespace {

using Feilds = std::vector<std::shared_ptr<LuaObjFeild>>;

// Gives the script its own objects: each element is copied into a new shared_ptr, so what a script
// holds outlives the component's list and renaming a copy does not write back to that list. An
// empty list gives an empty vector.
Feilds Copy(const LuaObjFeildList& list) {
  Feilds out;
  // Order is kept, so position i of the result matches position i of the list. A list of three
  // elements makes three new objects on each call, and two calls never return the same objects.
  for (const auto& f : list) out.push_back(std::make_shared<LuaObjFeild>(f));
  return out;
}

}  // namespace

// Publishes the component class first and its element class second, each through its own module
// path. The Add bindings take the widget, a function and a table, the matching Remove bindings
// take the widget alone, and the Clear bindings take no argument. The lambdas fix the widget class
// a script has to pass; the work itself stays in LuaBehaviour.
void RegisterLuaBehaviourLua(lua::LuaState& state) {
  using B = LuaBehaviour;
  using lua::LuaFunction;
  using lua::LuaTable;
  // Kept in a named variable, although one class is added to it; the element class further down
  // uses a temporary module of its own.
  lua::Module m(state, "Vorkelgame");
  // `aObjs` and `cloneGos` go through a getter that runs Copy on each read, so a script that loops
  // over one should read it once into a local. Assigning to the fields of an element it got this
  // way changes just that copy. The four click and colour entries are static and belong to the
  // class, not to one component.
  m.Class<B>("LuaBehaviour")
      .StaticProperty("clickTime", &B::clickTime)
      .StaticProperty("clickDeltaTime", &B::clickDeltaTime)
      .StaticProperty("DEFAULT_COLOR", &B::DEFAULT_COLOR)
      .StaticProperty("DEFAULT_PRESS_COLOR", &B::DEFAULT_PRESS_COLOR)
      .Property("aObjs", [](B& b) { return Copy(b.aObjs); })
      .Property("cloneGos", [](B& b) { return Copy(b.cloneGos); })
      .Property("poolType", &B::poolType)
      .Method("RegisterTable", [](B& b, LuaTable t) { b.RegisterTable(std::move(t)); })
      .Method("OnSafeScreen", &B::OnSafeScreen)
      .Method("GetGoByName", &B::GetGoByName)
      .Method("ReleaseGos", &B::ReleaseGos)
      .Method("AddClick", [](B& b, engine::ui::Button* w, LuaFunction f, LuaTable t) {
        // The handles arrive by value, so moving them passes on the reference the lambda already
        // owns. This layer adds no checks: the widget pointer and both handles reach AddClick
        // exactly as the binding converted them. The other Add bindings follow the same pattern.
        b.AddClick(w, std::move(f), std::move(t));
      })
      .Method("AddTextClick", [](B& b, engine::ui::Text* w, LuaFunction f, LuaTable t) {
        b.AddTextClick(w, std::move(f), std::move(t));
      })
      .Method("AddSliderValueChangeEvent", [](B& b, engine::ui::Slider* w, LuaFunction f, LuaTable t) {
        b.AddSliderValueChangeEvent(w, std::move(f), std::move(t));
      })
      .Method("AddScrollRectValueChangeEvent", [](B& b, engine::ui::ScrollRect* w, LuaFunction f, LuaTable t) {
        b.AddScrollRectValueChangeEvent(w, std::move(f), std::move(t));
      })
      .Method("AddScrollBarValueChangeEvent", [](B& b, engine::ui::Scrollbar* w, LuaFunction f, LuaTable t) {
        b.AddScrollBarValueChangeEvent(w, std::move(f), std::move(t));
      })
      .Method("AddToggleValueChanged", [](B& b, engine::ui::Toggle* w, LuaFunction f, LuaTable t) {
        b.AddToggleValueChanged(w, std::move(f), std::move(t));
      })
      .Method("AddInputFieldEndEdit", [](B& b, engine::ui::InputField* w, LuaFunction f, LuaTable t) {
        b.AddInputFieldEndEdit(w, std::move(f), std::move(t));
      })
      .Method("AddInputFieldValueChanged", [](B& b, engine::ui::InputField* w, LuaFunction f, LuaTable t) {
        b.AddInputFieldValueChanged(w, std::move(f), std::move(t));
      })
      .Method("AddVkInputFieldEndEdit", [](B& b, VkInputField* w, LuaFunction f, LuaTable t) {
        // VkInputField has separate Add, Remove and Clear names from the engine's InputField, so a
        // script must use the set that matches the widget's class.
        b.AddVkInputFieldEndEdit(w, std::move(f), std::move(t));
      })
      .Method("AddDropdownValueChanged", [](B& b, engine::ui::Dropdown* w, LuaFunction f, LuaTable t) {
        b.AddDropdownValueChanged(w, std::move(f), std::move(t));
      })
      .Method("AddHyperTextCallback", [](B& b, engine::ui::HyperText* w, LuaFunction f, LuaTable t) {
        b.AddHyperTextCallback(w, std::move(f), std::move(t));
      })
      .Method("RemoveHyperTextCallBack", [](B& b, engine::ui::HyperText* w) { b.RemoveHyperTextCallBack(w); })
      .Method("RemoveEndEdit", [](B& b, engine::ui::InputField* w) { b.RemoveEndEdit(w); })
      .Method("RemoveVkEndEdit", [](B& b, VkInputField* w) { b.RemoveVkEndEdit(w); })
      .Method("RemoveClick", [](B& b, engine::ui::Button* w) { b.RemoveClick(w); })
      .Method("RemoveSliderValueChangeEvent", [](B& b, engine::ui::Slider* w) { b.RemoveSliderValueChangeEvent(w); })
      // One name for the toggle and the input-field forms: the argument's class decides.
      .Method("RemoveValueChanged",
              lua::Overload([](B& b, engine::ui::Toggle* t) { b.RemoveValueChanged(t); },
                            [](B& b, engine::ui::InputField* i) { b.RemoveValueChanged(i); }))
      .Method("ClearClick", &B::ClearClick)
      .Method("ClearHyperTextCallbacks", &B::ClearHyperTextCallbacks)
      .Method("ClearEndEdit", &B::ClearEndEdit)
      .Method("ClearVkEndEdit", &B::ClearVkEndEdit)
      .Method("ClearInputValueChanged", &B::ClearInputValueChanged)
      .Method("ClearToggleValueChanged", &B::ClearToggleValueChanged)
      .Method("ClearDropdownValueChanged", &B::ClearDropdownValueChanged)
      .Method("ClearAll", &B::ClearAll);

  // The element class is nested under the name of the component class. A script can construct an
  // empty one; `name` is bound to the field itself, while `obj` unwraps the holder with get(), so
  // the script receives the object and not the holder.
  lua::Module(state, "Vorkelgame.LuaBehaviour")
      .Class<LuaObjFeild>("LuaObjFeild")
      .Constructor<>()
      .Property("name", &LuaObjFeild::name)
      .Property("obj", [](LuaObjFeild& f) { return f.obj.get(); });
}

}  // namespace Vorkelgame
