/*
 * Changes layout, size fitting, image and text settings of engine UI objects, and builds a drag
 * bar under a panel. Each function works directly on the objects passed in and keeps no state
 * between calls. Setters and AddDragComponent check their target through Need, NeedFitter or an
 * inline test and throw std::invalid_argument, while the layout group getters, the text alignment
 * calls and ShowReqCost quietly return. A missing LayoutElement is tolerated, but a missing
 * ContentSizeFitter is an error when one of its directions is set.
 */
#include "scripting/LuaUtilWidgets.h"

#include <stdexcept>
#include <string>

#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "foundation/Logman.h"
#include "scripting/LuaDragComponent.h"
#include "scripting/LuaHelper.h"
#include "ui/input/LInputField.h"
#include "ui/effects/UIRayCast.h"

namespace Vorkelgame::LuaUtil {
namespace {

using engine::GameObject;
using engine::ui::ContentSizeFitter;
using engine::ui::LayoutElement;

// Returns the same pointer so that callers can chain the component lookup onto it. The operation
// name goes into the message, since the exception text is what tells a script author which call
// failed.
GameObject* Need(GameObject* obj, const char* op) {
  if (!obj || obj->IsDestroyed()) throw std::invalid_argument(std::string(op) + ": the object is null or destroyed");
  return obj;
}

// Runs Need first, so a null or destroyed object is reported as such and obj->name() in the second
// message is read from a live object.
ContentSizeFitter* NeedFitter(GameObject* obj, const char* op) {
  auto* f = Need(obj, op)->GetComponent<ContentSizeFitter>();
  if (!f) throw std::invalid_argument(std::string(op) + ": the object '" + obj->name() + "' has no ContentSizeFitter");
  return f;
}

ContentSizeFitter::FitMode Fit(bool enable) {
  return enable ? ContentSizeFitter::FitMode::PreferredSize : ContentSizeFitter::FitMode::Unconstrained;
}

}  // namespace

void SetLayoutElementPHeight(GameObject* obj, float height) {
  if (auto* e = Need(obj, "SetLayoutElementPHeight")->GetComponent<LayoutElement>()) e->set_preferredHeight(height);
}

// A result of 0 can mean either a preferred height of 0 or no LayoutElement; a null or destroyed
// object throws instead.
float GetLayoutElementPHeight(GameObject* obj) {
  auto* e = Need(obj, "GetLayoutElementPHeight")->GetComponent<LayoutElement>();
  return e ? e->preferredHeight() : 0.0f;
}

void SetLayoutElementMinWidth(GameObject* obj, float value) {
  if (auto* e = Need(obj, "SetLayoutElementMinWidth")->GetComponent<LayoutElement>()) e->set_minWidth(value);
}

void SetLayoutElementMinHeight(GameObject* obj, float value) {
  if (auto* e = Need(obj, "SetLayoutElementMinHeight")->GetComponent<LayoutElement>()) e->set_minHeight(value);
}

engine::ui::VerticalLayoutGroup* GetVerticalLayoutGroup(GameObject* obj) {
  return obj && !obj->IsDestroyed() ? obj->GetComponent<engine::ui::VerticalLayoutGroup>() : nullptr;
}

engine::ui::HorizontalLayoutGroup* GetHorizontalLayoutGroup(GameObject* obj) {
  return obj && !obj->IsDestroyed() ? obj->GetComponent<engine::ui::HorizontalLayoutGroup>() : nullptr;
}

void AddContentSizeFitter(GameObject* obj) {
  // A fitter that is already there keeps its modes, even if they are unconstrained, so calling
  // this twice never resets a direction set in between.
  if (Need(obj, "AddContentSizeFitter")->GetComponent<ContentSizeFitter>()) return;
  auto* f = obj->AddComponent<ContentSizeFitter>();
  f->set_horizontalFit(ContentSizeFitter::FitMode::PreferredSize);
  f->set_verticalFit(ContentSizeFitter::FitMode::PreferredSize);
}

void SetContentSizeFitterHorizontal(GameObject* obj, bool enable) {
  // The log line is written before the checks, so a call that then throws still leaves its name in
  // the log.
  Logman::Log("SetContentSizeFitterHorizontal");
  NeedFitter(obj, "SetContentSizeFitterHorizontal")->set_horizontalFit(Fit(enable));
}

void SetContentSizeFitterVertical(GameObject* obj, bool enable) {
  Logman::Log("SetContentSizeFitterVertical");
  NeedFitter(obj, "SetContentSizeFitterVertical")->set_verticalFit(Fit(enable));
}

void SetImageType(engine::ui::Image* image, int t) {
  using Type = engine::ui::Image::Type;
  if (!image || image->IsDestroyed()) throw std::invalid_argument("SetImageType: the image is null or destroyed");
  switch (t) {
    case 1: image->set_type(Type::Sliced); break;
    case 2: image->set_type(Type::Tiled); break;
    case 3:
      // The fill method is set just for this type; switching to another type later leaves it as it
      // was.
      image->set_type(Type::Filled);
      image->set_fillMethod(engine::ui::Image::FillMethod::Horizontal);
      break;
    default: image->set_type(Type::Simple); break;
  }
}

void SetTextLowerCenter(engine::ui::Text* text) {
  if (text && !text->IsDestroyed()) text->set_alignment(engine::ui::TextAnchor::LowerCenter);
}

void SetTextMiddleCenter(engine::ui::Text* text) {
  if (text && !text->IsDestroyed()) text->set_alignment(engine::ui::TextAnchor::MiddleCenter);
}

// Changes nothing unless the group has both children and the second holds a Text. The visible
// state of the cost line doubles as the record of which label size is in force.
void ShowReqCost(engine::ui::Button* button, bool show) {
  if (!button || button->IsDestroyed() || !button->gameObject()) return;
  auto* group = button->gameObject()->GetComponentInChildren<engine::ui::VerticalLayoutGroup>();
  if (!group || group->transform()->childCount() < 2) return;
  GameObject* cost = group->transform()->GetChild(0)->gameObject();
  auto* label = group->transform()->GetChild(1)->gameObject()->GetComponentInChildren<engine::ui::Text>(true);
  // Leaving when the state already matches keeps the size from shifting twice: a label at 26 goes
  // to 22 on the first show, and a second pass would take it on to 20.
  if (!label || cost->activeSelf() == show) return;
  int size = label->fontSize();
  cost->SetActive(show);
  if (show) size = size == 22 ? 20 : size == 26 ? 22 : size;
  else size = size == 20 ? 22 : size == 22 ? 26 : size;
  label->set_fontSize(size);
  // The best-fit maximum follows the font size, so that automatic sizing has the same upper limit.
  label->set_resizeTextMaxSize(size);
}

void SetVkInputFieldCharLimit(LInputField* field, int count) {
  if (!field || field->IsDestroyed())
    throw std::invalid_argument("SetVkInputFieldCharLimit: the input field is null or destroyed");
  field->SetCharLimit(count);
}

LuaDragComponent* AddDragComponent(GameObject* obj) {
  constexpr const char* kBar = "dragBarXXXX";
  engine::Transform* ui = nullptr;
  for (engine::Transform* c : Need(obj, "AddDragComponent")->transform()->children())
    if (c->gameObject()->name() == "UI") {
      ui = c;
      break;
    }
  if (!ui) return nullptr;
  // An existing bar makes a repeated call return null rather than stack a second bar on the first.
  for (engine::Transform* c : ui->children())
    if (c->gameObject()->name() == kBar) return nullptr;
  GameObject* root = LuaHelper::UIRoot();
  auto* scaler = root ? root->GetComponent<engine::ui::CanvasScaler>() : nullptr;
  // Checked before the bar is created, so that this failure leaves no half-built object under the
  // panel.
  if (!scaler) throw std::invalid_argument("AddDragComponent: the UI root has no CanvasScaler");
  const float height = scaler->referenceResolution().y;

  GameObject* bar = GameObject::Create(kBar);
  bar->set_layer(obj->layer());
  bar->transform()->SetParent(ui, true);
  auto* rt = bar->AddComponent<engine::RectTransform>();
  rt->set_pivot({0, 1});
  rt->set_anchorMin({0, 1});
  rt->set_anchorMax({0, 1});
  rt->set_localScale(engine::Vector3::one());
  // Both anchors sit at the parent's top left corner, so the offsets are measured from there. With
  // a reference height of 720 the strip spans y from -110 to -720, which makes it 610 units tall
  // and 20 wide.
  rt->set_offsetMax({20, -110});
  rt->set_offsetMin({0, -height});
  bar->AddComponent<UIRayCast>();
  return bar->AddComponent<LuaDragComponent>();
}

}  // namespace Vorkelgame::LuaUtil
