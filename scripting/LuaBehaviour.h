#pragma once
// The component on the root of every panel built for scripts. The panel's author lists the objects
// the script needs by name (aObjs) and the templates it clones (cloneGos). RegisterTable exports the
// named objects into the script's table and fits the panel to the safe area; the Add... operations
// bind script functions to the panel's widgets, one LuaDelegate per widget and event kind, called
// with the script table first. Clicks bound with AddClick share one debounce over all panels, post
// the click sound and respect the tutorial's forced guide. Destruction releases every binding.
// Main thread only.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/math/Color.h"
#include "engine/scene/Component.h"
#include "foundation/ObjectPool.h"
#include "scripting/LuaDelegate.h"
#include "scripting/LuaObjFeild.h"

namespace engine::ui {
class Button;
class Dropdown;
class HyperText;
class InputField;
class ScrollRect;
class Scrollbar;
class Slider;
class Text;
class Toggle;
}  // namespace engine::ui

namespace Vorkelgame {

class VkInputField;

class LuaBehaviour : public engine::Behaviour {
  ENGINE_TYPE("Vorkelgame.LuaBehaviour")
 public:
  // Shared by all panels (scripts read and write them).
  static float clickTime;       // game time of the last accepted click
  static float clickDeltaTime;  // minimum time between two accepted clicks
  static engine::Color DEFAULT_COLOR;
  static engine::Color DEFAULT_PRESS_COLOR;

  LuaObjFeildList aObjs;
  LuaObjFeildList cloneGos;
  int poolType = 1;  // 1: pooled objects are shown by scale, else by activation

  // Set-up and pools.
  void RegisterTable(lua::LuaTable table);
  void OnSafeScreen();
  engine::GameObject* GetGoByName(const std::string& name);
  void ReleaseGos();

  // Bindings: widget, function, table.
  void AddClick(engine::ui::Button* button, lua::LuaFunction func, lua::LuaTable self);
  void AddTextClick(engine::ui::Text* text, lua::LuaFunction func, lua::LuaTable self);
  void AddSliderValueChangeEvent(engine::ui::Slider* slider, lua::LuaFunction func, lua::LuaTable self);
  void AddScrollRectValueChangeEvent(engine::ui::ScrollRect* scroll, lua::LuaFunction func, lua::LuaTable self);
  void AddScrollBarValueChangeEvent(engine::ui::Scrollbar* scroll, lua::LuaFunction func, lua::LuaTable self);
  void AddToggleValueChanged(engine::ui::Toggle* toggle, lua::LuaFunction func, lua::LuaTable self);
  void AddInputFieldEndEdit(engine::ui::InputField* input, lua::LuaFunction func, lua::LuaTable self);
  void AddInputFieldValueChanged(engine::ui::InputField* input, lua::LuaFunction func, lua::LuaTable self);
  void AddVkInputFieldEndEdit(VkInputField* input, lua::LuaFunction func, lua::LuaTable self);
  void AddDropdownValueChanged(engine::ui::Dropdown* dropdown, lua::LuaFunction func, lua::LuaTable self);
  // The script gets (self, label, link target).
  void AddHyperTextCallback(engine::ui::HyperText* label, lua::LuaFunction func, lua::LuaTable self);

  // Removal: the widget's delegate is disposed and its entry removed; the widget keeps its listener,
  // which does nothing from then on.
  void RemoveClick(engine::ui::Button* button);
  void RemoveSliderValueChangeEvent(engine::ui::Slider* slider);
  void RemoveValueChanged(engine::ui::Toggle* toggle);
  void RemoveEndEdit(engine::ui::InputField* input);
  void RemoveVkEndEdit(VkInputField* input);
  void RemoveValueChanged(engine::ui::InputField* input);
  void RemoveHyperTextCallBack(engine::ui::HyperText* label);

  void ClearClick();
  void ClearHyperTextCallbacks();
  void ClearEndEdit();
  void ClearVkEndEdit();
  void ClearInputValueChanged();
  void ClearToggleValueChanged();
  void ClearDropdownValueChanged();
  void ClearAll();

  // Inspection.
  size_t BindingCount() const;
  size_t UsedCount(const std::string& name) const;
  bool HasPool(const std::string& name) const { return pools.count(name) != 0; }

  void Awake() override;
  void OnDestroy() override;
  void Fields(engine::FieldArchive& a) override;

 private:
  struct Binding {
    engine::Ref<engine::Object> widget;
    std::shared_ptr<LuaDelegate> delegate;
  };
  // By the widget's instance id.
  using BindingMap = std::map<int, Binding>;

  // The common steps of every Add...: null checks, an existing binding kept or refilled, a new
  // delegate made. Returns the delegate whose listener must be (re)installed, or null when nothing
  // more is to be done.
  std::shared_ptr<LuaDelegate> Bind(BindingMap& map, engine::Object* widget, lua::LuaFunction& func,
                                    lua::LuaTable& self, const char* nullMessage, bool sameFunctionToo,
                                    bool* created = nullptr);
  static void Remove(BindingMap& map, engine::Object* widget);
  static void Clear(BindingMap& map);
  void ResolveObjects();
  void CreatePools();
  void AddInputFixes();

  std::map<std::string, std::unique_ptr<ObjectPool>> pools;
  std::map<std::string, std::vector<engine::Ref<engine::GameObject>>> usedObjs;

  BindingMap interactives;
  BindingMap inputOnEditEnds;
  BindingMap inputOnValueChanges;
  BindingMap vkinputOnEditEnds;
  BindingMap toggleOnValueChanges;
  BindingMap dropdownOnValueChanges;
  BindingMap hyperTextCallBacks;
};

}  // namespace Vorkelgame
