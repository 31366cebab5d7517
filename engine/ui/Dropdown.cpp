/*
 * Keeps a chosen index into a list of texts, mirrors the chosen text in the caption and builds a
 * popup of buttons on demand. A click toggles Show and Hide; choosing an item hides the popup and
 * goes through set_value, which clamps, updates the caption and then notifies. The popup's two
 * objects live under the root canvas rather than under the dropdown, so Hide has to destroy them
 * explicitly. Whether the dropdown is expanded is not stored separately: it follows from the list
 * object being alive.
 */
#include "engine/ui/Dropdown.h"

#include <algorithm>

#include "engine/scene/FieldArchive.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIObject.h"

namespace engine::ui {

int Dropdown::Clamp(int v) const {
  // Without options the value is 0, which is no valid index, so RefreshShownValue tests for an
  // empty list before indexing.
  if (options_.empty()) return 0;
  return std::clamp(v, 0, static_cast<int>(options_.size()) - 1);
}

void Dropdown::set_options(std::vector<OptionData> options) {
  options_ = std::move(options);
  // A shorter list can leave the old index outside it: 4 becomes 2 with three options.
  value_ = Clamp(value_);
  RefreshShownValue();
}

void Dropdown::AddOptions(const std::vector<std::string>& texts) {
  for (const auto& t : texts) options_.push_back(OptionData{t});
  RefreshShownValue();
}

void Dropdown::ClearOptions() {
  options_.clear();
  value_ = 0;
  RefreshShownValue();
}

Text* Dropdown::captionText() const { return captionText_.get(this); }

void Dropdown::set_captionText(Text* t) {
  captionText_.set(t);
  RefreshShownValue();
}

void Dropdown::Set(int v, bool sendCallback) {
  v = Clamp(v);
  // The comparison comes after clamping, so with three options and a value of 2, a request for 9
  // changes nothing and sends no event.
  if (v == value_) return;
  value_ = v;
  RefreshShownValue();
  // Listeners run last and see the new value and caption.
  if (sendCallback) onValueChanged_.Invoke(value_);
}

void Dropdown::RefreshShownValue() {
  Text* caption = captionText();
  if (!caption) return;
  if (options_.empty()) caption->set_text(std::string_view());
  else caption->set_text(std::string_view(options_[static_cast<size_t>(value_)].text));
}

void Dropdown::OnEnable() {
  Selectable::OnEnable();
  RefreshShownValue();
}

void Dropdown::OnDisable() {
  // The popup is not a child of this object, so it would stay on screen if it were not closed
  // here.
  Hide();
  Selectable::OnDisable();
}

void Dropdown::OnPointerClick(PointerEventData& e) {
  if (e.button != PointerEventData::InputButton::Left || !isActiveAndEnabled() || !IsInteractable()) return;
  if (IsExpanded()) Hide();
  else Show();
}

void Dropdown::Show() {
  if (IsExpanded() || !isActiveAndEnabled()) return;
  Canvas* canvas = nullptr;
  for (Transform* t = transform(); t && !canvas; t = t->parent()) canvas = t->gameObject()->GetComponent<Canvas>();
  // Using the root canvas lets the blocker cover the whole UI tree, not just the nested canvas the
  // dropdown sits in.
  if (canvas) canvas = canvas->rootCanvas();
  auto* own = dynamic_cast<RectTransform*>(transform());
  if (!canvas || !own) return;
  Transform* top = canvas->transform();
  const Vector2 size = own->rect().size();
  // The click listeners belong to other objects, so they capture a Ref and check it instead of
  // relying on `this` still existing.
  Ref<Dropdown> self(this);

  // The blocker covers the canvas behind the list; a click on it closes the list.
  GameObject* blocker = CreateUIObject("Blocker", top);
  RectTransform* b = GetOrAddRectTransform(blocker);
  b->set_anchorMin({0, 0});
  b->set_anchorMax({1, 1});
  b->set_sizeDelta({0, 0});
  b->set_anchoredPosition({0, 0});
  blocker->AddComponent<Image>()->set_color(Color(0, 0, 0, 0));
  blocker->AddComponent<Button>()->onClick().AddListener([self] {
    if (Dropdown* d = self.get()) d->Hide();
  });

  // Created after the blocker under the same parent, so that hierarchy order draws the list on top
  // of it.
  GameObject* list = CreateUIObject("Dropdown List", top);
  RectTransform* l = GetOrAddRectTransform(list);
  l->set_sizeDelta(size);
  list->transform()->set_position(own->position());
  Text* caption = captionText();
  for (size_t i = 0; i < options_.size(); ++i) {
    GameObject* item = CreateUIObject("Item " + std::to_string(i), list->transform());
    RectTransform* r = GetOrAddRectTransform(item);
    r->set_sizeDelta(size);
    // The first item is already one row down, which leaves the control visible: with a height of
    // 30 the offsets are -30, -60, -90.
    r->set_anchoredPosition({0, -size.y * static_cast<float>(i + 1)});
    auto* image = item->AddComponent<Image>();
    image->set_color(static_cast<int>(i) == value_ ? Color(0.8f, 0.9f, 1, 1) : Color(1, 1, 1, 1));
    auto* button = item->AddComponent<Button>();
    button->set_targetGraphic(image);
    const int index = static_cast<int>(i);
    button->onClick().AddListener([self, index] {
      Dropdown* d = self.get();
      if (!d) return;
      // Hiding first means IsExpanded is already false when the onValueChanged listeners run.
      d->Hide();
      d->set_value(index);
    });
    GameObject* label = CreateUIObject("Item Label", item->transform());
    RectTransform* lr = GetOrAddRectTransform(label);
    lr->set_sizeDelta({size.x - 10, size.y});
    auto* t = label->AddComponent<Text>();
    if (caption) {
      t->set_font(caption->font());
      t->set_fontSize(caption->fontSize());
      t->set_color(caption->color());
      t->set_alignment(caption->alignment());
    }
    // The label lies over the item, so it is kept out of raycasts and the pointer hits the item's
    // image.
    t->set_raycastTarget(false);
    t->set_text(std::string_view(options_[i].text));
  }
  blocker_ = Ref<GameObject>(blocker);
  list_ = Ref<GameObject>(list);
}

void Dropdown::Hide() {
  for (Ref<GameObject>* r : {&list_, &blocker_}) {
    if (GameObject* go = r->get()) Object::Destroy(go);
    // The reference is dropped even if its object is already gone, so IsExpanded turns false at
    // once and Hide can be called repeatedly.
    r->reset();
  }
}

void Dropdown::Fields(FieldArchive& a) {
  Selectable::Fields(a);
  captionText_.Field(a, "captionText", this);
  if (a.reading()) {
    if (auto it = a.json().find("options"); it != a.json().end() && it->is_array()) {
      options_.clear();
      // An entry that is not a string becomes an empty option instead of being dropped, so the
      // indices of later options do not shift.
      for (const auto& o : *it) options_.push_back(OptionData{o.is_string() ? o.get<std::string>() : std::string()});
    }
  } else {
    nlohmann::json list = nlohmann::json::array();
    for (const auto& o : options_) list.push_back(o.text);
    a("options", list);
  }
  a("value", value_);
  // The options are read before the value, so the clamp uses the new list; no event is sent.
  if (a.reading()) value_ = Clamp(value_);
}

}  // namespace engine::ui
