/*
 * Declares the state and entry points that Slider and Scrollbar build on. Events arrive through
 * the handler interfaces, protected flags record pointer and selection status, and
 * DoStateTransition receives one SelectionState to show. Subclasses override a handler or
 * lifecycle method and call the base version for the shared part, as Slider does in OnPointerDown
 * and OnMove.
 */
#pragma once
// Base of the interactive widgets: interactable state, the visual transition between the normal,
// highlighted, pressed, selected and disabled states, and selection by pointer and navigation.
#include <vector>

#include "engine/math/Color.h"
#include "engine/scene/Component.h"
#include "engine/scene/ComponentRef.h"
#include "engine/ui/EventInterfaces.h"

namespace engine {
class Sprite;
}

namespace engine::ui {

class Graphic;
class Image;

// The defaults are white for normal and light greys for the rest. Only the disabled color is
// translucent too, at about half alpha.
struct ColorBlock {
  Color normalColor{1, 1, 1, 1};
  Color highlightedColor{0.9607843f, 0.9607843f, 0.9607843f, 1};
  Color pressedColor{0.7843137f, 0.7843137f, 0.7843137f, 1};
  Color selectedColor{0.9607843f, 0.9607843f, 0.9607843f, 1};
  Color disabledColor{0.7843137f, 0.7843137f, 0.7843137f, 0.5019608f};
  float colorMultiplier = 1.0f;
  float fadeDuration = 0.1f;
  static ColorBlock defaultColorBlock() { return ColorBlock{}; }
};

// Holds no sprite for the normal state, so code that maps a SelectionState to a sprite must handle
// Normal separately.
struct SpriteState {
  Ref<Sprite> highlightedSprite;
  Ref<Sprite> pressedSprite;
  Ref<Sprite> selectedSprite;
  Ref<Sprite> disabledSprite;
};

class Selectable;

struct Navigation {
  enum class Mode { None = 0, Horizontal = 1, Vertical = 2, Automatic = 3, Explicit = 4 };
  Mode mode = Mode::Automatic;
  Ref<Selectable> selectOnUp;
  Ref<Selectable> selectOnDown;
  Ref<Selectable> selectOnLeft;
  Ref<Selectable> selectOnRight;
};

class Selectable : public Behaviour,
                   public IMoveHandler,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerEnterHandler,
                   public IPointerExitHandler,
                   public ISelectHandler,
                   public IDeselectHandler {
  ENGINE_TYPE("engine.UI.Selectable")
 public:
  enum class Transition { None = 0, ColorTint = 1, SpriteSwap = 2, Animation = 3 };
  enum class SelectionState { Normal = 0, Highlighted = 1, Pressed = 2, Selected = 3, Disabled = 4 };

  static std::vector<Selectable*> allSelectables();

  // The widget's own flag alone. Slider and Scrollbar test IsInteractable() in their handlers, so
  // this getter can be true while input is refused.
  bool interactable() const { return interactable_; }
  void set_interactable(bool on);
  // Also false when a canvas group above refuses interaction.
  bool IsInteractable() const;
  Transition transition() const { return transition_; }
  void set_transition(Transition t);
  const ColorBlock& colors() const { return colors_; }
  void set_colors(const ColorBlock& c);
  const SpriteState& spriteState() const { return spriteState_; }
  void set_spriteState(const SpriteState& s);
  Graphic* targetGraphic() const;
  void set_targetGraphic(Graphic* g);
  // The target graphic when it is an image.
  Image* image() const;
  const Navigation& navigation() const { return navigation_; }
  // Only stores the value; unlike the out-of-line setters, it can have no further effect.
  void set_navigation(const Navigation& n) { navigation_ = n; }
  SelectionState currentSelectionState() const;

  Selectable* FindSelectableOnLeft();
  Selectable* FindSelectableOnRight();
  Selectable* FindSelectableOnUp();
  Selectable* FindSelectableOnDown();
  // Makes this the event system's selected object.
  void Select();

  void OnMove(AxisEventData& e) override;
  void OnPointerDown(PointerEventData& e) override;
  void OnPointerUp(PointerEventData& e) override;
  void OnPointerEnter(PointerEventData& e) override;
  void OnPointerExit(PointerEventData& e) override;
  void OnSelect(BaseEventData& e) override;
  void OnDeselect(BaseEventData& e) override;

  void Fields(FieldArchive& a) override;

 protected:
  void OnEnable() override;
  void OnDisable() override;
  // Virtual, so a subclass can replace or extend how a state is shown.
  virtual void DoStateTransition(SelectionState state, bool instant);
  void EvaluateAndTransition(bool instant = false);
  void InstantClearState();
  // Three separate flags, because they can hold at once (selected while hovered, for example),
  // whereas SelectionState names a single state.
  bool isPointerInside_ = false;
  bool isPointerDown_ = false;
  bool hasSelection_ = false;

 private:
  Selectable* FindSelectable(Vector3 worldDirection);
  void Navigate(AxisEventData& e, Selectable* target);

  bool interactable_ = true;
  Transition transition_ = Transition::ColorTint;
  ColorBlock colors_;
  SpriteState spriteState_;
  // Resolved relative to an owning component, so the getter is a function defined elsewhere and
  // not a plain inline return.
  ComponentRef<Graphic> targetGraphic_;
  Navigation navigation_;
};

}  // namespace engine::ui
