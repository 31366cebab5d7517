/*
 * Connects a panel's widgets to script functions and lends out pooled clones of its templates.
 * Each Add call passes through Bind, which decides whether the widget's delegate is kept, refilled
 * or created; only in the last two cases is a listener installed. The binding map and the listener
 * share ownership of the delegate, so removal must dispose it rather than merely drop the map
 * entry. Pools are built in Awake from the resolved template list, and objects taken from them are
 * remembered until ReleaseGos. The click time and interval are static and therefore common to all
 * instances.
 */
#include "scripting/LuaBehaviour.h"

#include <cmath>

#include "engine/core/Time.h"
#include "engine/scene/FieldArchive.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/HyperText.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "foundation/Logman.h"
#include "foundation/NotificationCenter.h"
#include "ui/BtnAudioComponent.h"
#include "ui/input/FixAndroidInput.h"
#include "ui/screen/UISafeScreen.h"
#include "ui/input/VkInputField.h"
#include "world/camera/NoviceGuideComponent.h"

namespace Vorkelgame {

float LuaBehaviour::clickTime = 0.0f;
float LuaBehaviour::clickDeltaTime = 0.1f;
engine::Color LuaBehaviour::DEFAULT_COLOR{0.784f, 0.784f, 0.784f, 1.0f};
engine::Color LuaBehaviour::DEFAULT_PRESS_COLOR{0.8f, 0.8f, 0.6f, 1.0f};

namespace {

using NoviceGuide::NoviceGuideComponent;

bool Near(const engine::Color& a, const engine::Color& b) {
  // Compares with a tolerance because colour channels are floats: 0.7843 matches 0.784, but 0.79
  // does not.
  return std::fabs(a.r - b.r) < 0.001f && std::fabs(a.g - b.g) < 0.001f && std::fabs(a.b - b.b) < 0.001f &&
         std::fabs(a.a - b.a) < 0.001f;
}

// Two table handles name the same table, or are both absent.
bool SameTable(const lua::LuaTable& a, const lua::LuaTable& b) {
  if (!a && !b) return true;
  return a.SameValue(b);
}

void ReadList(const nlohmann::json& j, LuaObjFeildList& list) {
  // Anything other than an array leaves the present list untouched; an empty array empties it.
  if (!j.is_array()) return;
  list.clear();
  for (const auto& e : j) {
    LuaObjFeild f;
    f.Read(e);
    list.push_back(std::move(f));
  }
}

nlohmann::json WriteList(const engine::Component* owner, const LuaObjFeildList& list) {
  nlohmann::json a = nlohmann::json::array();
  for (const auto& f : list) a.push_back(f.Write(owner));
  return a;
}

}  // namespace

// ---- set-up and pools -----------------------------------------------------------------------

void LuaBehaviour::Fields(engine::FieldArchive& a) {
  if (a.reading()) {
    // A key missing from the data keeps the list as it is.
    if (auto it = a.json().find("aObjs"); it != a.json().end()) ReadList(*it, aObjs);
    if (auto it = a.json().find("cloneGos"); it != a.json().end()) ReadList(*it, cloneGos);
  } else {
    nlohmann::json objs = WriteList(this, aObjs);
    nlohmann::json clones = WriteList(this, cloneGos);
    a("aObjs", objs);
    a("cloneGos", clones);
  }
  a("poolType", poolType);
}

void LuaBehaviour::ResolveObjects() {
  for (auto& f : aObjs) f.Resolve(this);
  for (auto& f : cloneGos) f.Resolve(this);
}

void LuaBehaviour::Awake() {
  // CreatePools casts the resolved object of each entry, so resolving has to come first.
  ResolveObjects();
  CreatePools();
  AddInputFixes();
}

void LuaBehaviour::AddInputFixes() {
  for (auto* input : gameObject()->GetComponentsInChildren<engine::ui::InputField>(true)) {
    // The check keeps an input that already carries the component from getting a second one.
    if (!input->GetComponent<::FixAndroidInput>()) input->gameObject()->AddComponent<::FixAndroidInput>();
  }
}

void LuaBehaviour::CreatePools() {
  if (cloneGos.empty()) return;
  for (const auto& f : cloneGos) {
    auto* go = dynamic_cast<engine::GameObject*>(f.obj.get());
    if (!go) {
      Logman::LogError("LuaBehaviour cloneGos entry \"" + f.name + "\" is not a scene object; no pool is made");
      continue;
    }
    ObjectPool::Action show, hide;
    // Scale mode never changes the active flag. In both modes hiding also moves the object from
    // its parent to that parent's own parent, or to no parent when there is none above.
    if (poolType == 1) {
      show = [](engine::GameObject* o) { o->transform()->set_localScale(engine::Vector3::one()); };
      hide = [](engine::GameObject* o) {
        o->transform()->set_localScale(engine::Vector3::zero());
        engine::Transform* p = o->transform()->parent();
        o->transform()->SetParent(p ? p->parent() : nullptr);
      };
    } else {
      show = [](engine::GameObject* o) { o->SetActive(true); };
      hide = [](engine::GameObject* o) {
        o->SetActive(false);
        engine::Transform* p = o->transform()->parent();
        o->transform()->SetParent(p ? p->parent() : nullptr);
      };
    }
    // The key is the name of the template object, not of the list entry: an entry "Row" that holds
    // an object "RowItem" is fetched with GetGoByName("RowItem"). If two templates share a name,
    // the later pool replaces the earlier one.
    const std::string key = go->name();
    pools[key] = std::make_unique<ObjectPool>(go, std::move(show), std::move(hide));
    usedObjs[key].clear();
  }
}

void LuaBehaviour::OnSafeScreen() {
  ResolveObjects();
  engine::RectTransform* safeArea = nullptr;
  engine::RectTransform* safeBg = nullptr;
  // A missing name or an object of another type leaves the pointer null, and that null is passed
  // on. With repeated names the last entry decides.
  for (const auto& f : aObjs) {
    if (f.name == "SafeArea") safeArea = dynamic_cast<engine::RectTransform*>(f.obj.get());
    else if (f.name == "SafeBG") safeBg = dynamic_cast<engine::RectTransform*>(f.obj.get());
  }
  UISafeScreen::SetSafeScreen(gameObject(), safeArea, safeBg);
}

void LuaBehaviour::RegisterTable(lua::LuaTable table) {
  // Runs first because it also resolves aObjs, whose pointers are exported in the next step.
  OnSafeScreen();
  for (const auto& f : aObjs) table.Set(f.name, f.obj.get());
  // Gives up this handle to the table once the names are set. If a name occurs twice, the later
  // object overwrites the earlier one.
  table.Dispose();
}

engine::GameObject* LuaBehaviour::GetGoByName(const std::string& name) {
  auto it = pools.find(name);
  if (it == pools.end()) return nullptr;
  engine::GameObject* go = it->second->Get();
  // Records the loan so that ReleaseGos can hand the object back. The pool may return null, which
  // is not recorded.
  if (go) usedObjs[name].emplace_back(go);
  return go;
}

void LuaBehaviour::ReleaseGos() {
  for (auto& [name, used] : usedObjs) {
    auto pool = pools.find(name);
    // Objects that no longer exist are skipped, but the list is emptied in any case, so nothing is
    // released twice.
    for (auto& r : used)
      if (pool != pools.end() && r) pool->second->Release(r.get());
    used.clear();
  }
}

size_t LuaBehaviour::UsedCount(const std::string& name) const {
  auto it = usedObjs.find(name);
  // Counts the loans since the last ReleaseGos, including objects that have since been destroyed;
  // an unknown name gives 0.
  return it == usedObjs.end() ? 0 : it->second.size();
}

// ---- bindings -------------------------------------------------------------------------------

std::shared_ptr<LuaDelegate> LuaBehaviour::Bind(BindingMap& map, engine::Object* widget, lua::LuaFunction& func,
                                                lua::LuaTable& self, const char* nullMessage, bool sameFunctionToo,
                                                bool* created) {
  if (created) *created = false;
  // From here on `func` and `self` are used up on every path, either disposed or moved into the
  // delegate, so callers must not touch them after Bind.
  if (!widget || widget->IsDestroyed() || !func) {
    Logman::LogError(nullMessage);
    self.Dispose();
    func.Dispose();
    return nullptr;
  }
  auto it = map.find(widget->GetInstanceID());
  // An entry whose widget is gone does not count as a binding; the code below replaces it.
  if (it != map.end() && it->second.widget) {
    LuaDelegate& d = *it->second.delegate;
    // Without sameFunctionToo the table alone decides: binding a slider again with the same table
    // and another function keeps the first function. AddClick passes true, so there a different
    // function is taken over.
    if (SameTable(d.self, self) && (!sameFunctionToo || d.func.SameValue(func))) {
      self.Dispose();
      func.Dispose();
      return nullptr;
    }
    // The delegate is refilled in place because listeners installed earlier hold this same object;
    // the old handles are released before the new ones move in.
    d.Dispose();
    d.func = std::move(func);
    d.self = std::move(self);
    return it->second.delegate;
  }
  auto d = std::make_shared<LuaDelegate>(std::move(func), std::move(self));
  map[widget->GetInstanceID()] = Binding{engine::Ref<engine::Object>(widget), d};
  if (created) *created = true;
  return d;
}

void LuaBehaviour::AddClick(engine::ui::Button* button, lua::LuaFunction func, lua::LuaTable self) {
  bool created = false;
  auto d = Bind(interactives, button, func, self, "AddClick slider is null or luafunc is null", true, &created);
  if (!d) return;
  // Colours are adjusted only when the binding is first made, so a pressed colour set later
  // survives a rebind. Only a button whose pressed colour is still close to DEFAULT_COLOR is
  // changed.
  if (created) {
    engine::ui::ColorBlock colors = button->colors();
    if (Near(colors.pressedColor, DEFAULT_COLOR)) {
      colors = engine::ui::ColorBlock::defaultColorBlock();
      colors.pressedColor = DEFAULT_PRESS_COLOR;
      button->set_colors(colors);
    }
  }
  auto* audio = button->GetComponent<BtnAudioComponent>();
  // Read once while binding and captured by value, so a later change to audioID has no effect
  // until a listener is installed again.
  const int audioId = audio ? audio->audioID : -1;
  // Without this, a refilled binding would have two listeners and call the script twice for one
  // click.
  button->onClick().RemoveAllListeners();
  // The button is captured as a reference that can read as null, not as a raw pointer, since the
  // listener may run when the button is gone.
  button->onClick().AddListener([d, audioId, target = engine::Ref<engine::ui::Button>(button)] {
    if (!d->func) return;  // removed or released: the listener stays and does nothing
    const float now = static_cast<float>(engine::Time::time());
    // With an interval of 0.1, a click accepted at 5.00 blocks one at 5.05. One at 5.12 passes,
    // because a rejected click does not move clickTime.
    if (now - clickTime < clickDeltaTime) return;
    // Set before the guide is consulted, so a click that the guide refuses still plays its sound
    // and starts a new interval.
    clickTime = now;
    NotificationCenter::Instance().Dispatcher("PlayClickAudio", audioId);
    engine::ui::Button* b = target.get();
    // Fetched before the script runs and held as a reference, because the script may destroy the
    // button; the last step tests it again.
    engine::Ref<NoviceGuideComponent> guide(b ? b->GetComponent<NoviceGuideComponent>() : nullptr);
    // If a forced guide is at component 12, buttons with id 12 or -1 reach the script. A button
    // with id 7 or without the component does not, though the one with id 7 still gets
    // OnPointerClick.
    const bool allowed = !NoviceGuideComponent::isInForceGuide ||
                         (guide && (guide->componentId == -1 ||
                                    guide->componentId == NoviceGuideComponent::curComponentId));
    if (allowed) d->Call(d->self, b);
    if (guide) guide->OnPointerClick();
  });
}

void LuaBehaviour::AddTextClick(engine::ui::Text* text, lua::LuaFunction func, lua::LuaTable self) {
  if (!text || text->IsDestroyed() || !func) {
    // Passing a null widget makes Bind log the message and dispose both handles without creating
    // an entry.
    Bind(interactives, nullptr, func, self, "AddTextClick text is null or luafunc is null", false);
    return;
  }
  auto* button = text->GetComponent<engine::ui::Button>();
  // Clicks need a button, so one is added when the text has none. The binding is stored under that
  // button's id, which makes it the object to pass to RemoveClick.
  if (!button) button = text->gameObject()->AddComponent<engine::ui::Button>();
  auto d = Bind(interactives, button, func, self, "AddTextClick text is null or luafunc is null", false);
  if (!d) return;
  button->onClick().RemoveAllListeners();
  // Unlike AddClick, this listener has no minimum interval, click sound or guide check.
  button->onClick().AddListener(
      [d, target = engine::Ref<engine::ui::Button>(button)] { d->Call(d->self, target.get()); });
}

void LuaBehaviour::AddSliderValueChangeEvent(engine::ui::Slider* slider, lua::LuaFunction func, lua::LuaTable self) {
  // Shares the map with clicks, scroll rects and scrollbars. Keys are instance ids of different
  // widgets, so the entries stay apart, but ClearClick removes them all.
  auto d = Bind(interactives, slider, func, self, "AddSliderValueChangeEvent slider is null or luafunc is null", false);
  if (!d) return;
  slider->onValueChanged().RemoveAllListeners();
  slider->onValueChanged().AddListener(
      [d, target = engine::Ref<engine::ui::Slider>(slider)](float v) { d->Call(d->self, target.get(), v); });
}

void LuaBehaviour::AddScrollRectValueChangeEvent(engine::ui::ScrollRect* scroll, lua::LuaFunction func,
                                                 lua::LuaTable self) {
  auto d = Bind(interactives, scroll, func, self, "AddScrollRectValueChangeEvent ScrollRect is null or luafunc is null",
                false);
  if (!d) return;
  scroll->onValueChanged().RemoveAllListeners();
  scroll->onValueChanged().AddListener([d, target = engine::Ref<engine::ui::ScrollRect>(scroll)](engine::Vector2 pos) {
    d->Call(d->self, target.get(), pos);
  });
}

void LuaBehaviour::AddScrollBarValueChangeEvent(engine::ui::Scrollbar* scroll, lua::LuaFunction func,
                                                lua::LuaTable self) {
  auto d = Bind(interactives, scroll, func, self, "AddScrollBarValueChangeEvent scroll is null or luafunc is null",
                false);
  if (!d) return;
  scroll->onValueChanged().RemoveAllListeners();
  scroll->onValueChanged().AddListener(
      [d, target = engine::Ref<engine::ui::Scrollbar>(scroll)](float v) { d->Call(d->self, target.get(), v); });
}

void LuaBehaviour::AddToggleValueChanged(engine::ui::Toggle* toggle, lua::LuaFunction func, lua::LuaTable self) {
  auto d = Bind(toggleOnValueChanges, toggle, func, self, "AddToggleValueChanged input is null or luafunc is null",
                false);
  if (!d) return;
  toggle->onValueChanged().RemoveAllListeners();
  // The script receives the new state before the toggle; sliders and scrollbars pass the widget
  // first and then the value.
  toggle->onValueChanged().AddListener(
      [d, target = engine::Ref<engine::ui::Toggle>(toggle)](bool on) { d->Call(d->self, on, target.get()); });
}

void LuaBehaviour::AddInputFieldEndEdit(engine::ui::InputField* input, lua::LuaFunction func, lua::LuaTable self) {
  // End-edit and value-changed bindings live in separate maps, so one input field can have both at
  // once.
  auto d = Bind(inputOnEditEnds, input, func, self, "AddInputFieldEndEdit input is null or luafunc is null", false);
  if (!d) return;
  input->onEndEdit().RemoveAllListeners();
  input->onEndEdit().AddListener([d, target = engine::Ref<engine::ui::InputField>(input)](std::string text) {
    d->Call(d->self, text, target.get());
  });
}

void LuaBehaviour::AddInputFieldValueChanged(engine::ui::InputField* input, lua::LuaFunction func,
                                             lua::LuaTable self) {
  auto d = Bind(inputOnValueChanges, input, func, self, "AddInputFieldValueChanged input is null or luafunc is null",
                false);
  if (!d) return;
  input->onValueChanged().RemoveAllListeners();
  input->onValueChanged().AddListener([d, target = engine::Ref<engine::ui::InputField>(input)](std::string text) {
    d->Call(d->self, text, target.get());
  });
}

void LuaBehaviour::AddVkInputFieldEndEdit(VkInputField* input, lua::LuaFunction func, lua::LuaTable self) {
  auto d = Bind(vkinputOnEditEnds, input, func, self, "AddInputFieldEndEdit input is null or luafunc is null", false);
  if (!d) return;
  input->onEndEdit().RemoveAllListeners();
  // The widget is not passed on here; the script gets its table, the text and the isFinish flag.
  input->onEndEdit().AddListener([d](std::string text, bool isFinish) { d->Call(d->self, text, isFinish); });
}

void LuaBehaviour::AddDropdownValueChanged(engine::ui::Dropdown* dropdown, lua::LuaFunction func, lua::LuaTable self) {
  auto d = Bind(dropdownOnValueChanges, dropdown, func, self,
                "AddDropdownValueChanged dropdown is null or luafunc is null", false);
  if (!d) return;
  dropdown->onValueChanged().RemoveAllListeners();
  // The script receives only its table and the selected index, not the dropdown.
  dropdown->onValueChanged().AddListener([d](int index) { d->Call(d->self, index); });
}

void LuaBehaviour::AddHyperTextCallback(engine::ui::HyperText* label, lua::LuaFunction func, lua::LuaTable self) {
  auto d = Bind(hyperTextCallBacks, label, func, self, "AddHyperTextCallback input is null or luafunc is null", false);
  if (!d) return;
  label->onLinkClick().RemoveAllListeners();
  label->onLinkClick().AddListener([d, target = engine::Ref<engine::ui::HyperText>(label)](std::string href) {
    d->Call(d->self, target.get(), href);
  });
}

// ---- removal --------------------------------------------------------------------------------

void LuaBehaviour::Remove(BindingMap& map, engine::Object* widget) {
  if (!widget) return;
  auto it = map.find(widget->GetInstanceID());
  if (it == map.end()) return;
  // The installed listener still owns a share of the delegate, so erasing the entry alone would
  // leave the script function callable.
  it->second.delegate->Dispose();
  map.erase(it);
}

void LuaBehaviour::Clear(BindingMap& map) {
  // Moving the entries out first means the member map is already empty while the delegates are
  // disposed. The explicit clear is needed because a moved-from map has no guaranteed content.
  BindingMap all = std::move(map);
  map.clear();
  for (auto& [id, b] : all) b.delegate->Dispose();
}

void LuaBehaviour::RemoveClick(engine::ui::Button* button) { Remove(interactives, button); }
void LuaBehaviour::RemoveSliderValueChangeEvent(engine::ui::Slider* slider) { Remove(interactives, slider); }
void LuaBehaviour::RemoveValueChanged(engine::ui::Toggle* toggle) { Remove(toggleOnValueChanges, toggle); }
void LuaBehaviour::RemoveEndEdit(engine::ui::InputField* input) { Remove(inputOnEditEnds, input); }
void LuaBehaviour::RemoveVkEndEdit(VkInputField* input) { Remove(vkinputOnEditEnds, input); }
void LuaBehaviour::RemoveValueChanged(engine::ui::InputField* input) { Remove(inputOnValueChanges, input); }
void LuaBehaviour::RemoveHyperTextCallBack(engine::ui::HyperText* label) { Remove(hyperTextCallBacks, label); }

// Also drops the slider, scroll rect, scrollbar and text-click bindings, which are kept in the
// same map.
void LuaBehaviour::ClearClick() { Clear(interactives); }
void LuaBehaviour::ClearHyperTextCallbacks() { Clear(hyperTextCallBacks); }
void LuaBehaviour::ClearEndEdit() { Clear(inputOnEditEnds); }
void LuaBehaviour::ClearVkEndEdit() { Clear(vkinputOnEditEnds); }
void LuaBehaviour::ClearInputValueChanged() { Clear(inputOnValueChanges); }
void LuaBehaviour::ClearToggleValueChanged() { Clear(toggleOnValueChanges); }
void LuaBehaviour::ClearDropdownValueChanged() { Clear(dropdownOnValueChanges); }

// Must cover every binding map, since OnDestroy relies on it alone to release the script handles;
// a new map has to be added here and in BindingCount.
void LuaBehaviour::ClearAll() {
  ClearClick();
  ClearHyperTextCallbacks();
  ClearEndEdit();
  ClearVkEndEdit();
  ClearInputValueChanged();
  ClearToggleValueChanged();
  ClearDropdownValueChanged();
}

size_t LuaBehaviour::BindingCount() const {
  // Entries whose widget has been destroyed still count until they are removed or replaced.
  return interactives.size() + inputOnEditEnds.size() + inputOnValueChanges.size() + vkinputOnEditEnds.size() +
         toggleOnValueChanges.size() + dropdownOnValueChanges.size() + hyperTextCallBacks.size();
}

// Releases the bindings even if a widget or its listener outlives the panel, so a late event finds
// a disposed delegate.
void LuaBehaviour::OnDestroy() { ClearAll(); }

}  // namespace Vorkelgame
