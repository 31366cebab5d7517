/*
 * Implements pointer-driven widgets: hover actions, a hover container, a sliding bar and a node
 * drag handle. Drags travel from UIDrag::Relay to the target window's OnDrag, where DragWindow
 * moves itself and its node. The hover classes call their base handler first and then add their
 * own effect. UIRecover keeps its state in isRecover, true while the bar is away, and changes it
 * through OnClickRecover, which Show and Hide also use.
 */
#include "mapeditor/ui/UIWidgets.h"

#include "engine/scene/FieldArchive.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/EventData.h"
#include "engine/ui/RectTransform.h"
#include "mapeditor/scene/CameraManager.h"
#include "mapeditor/scene/MapNode.h"
#include "mapeditor/ui/UIEvent.h"

namespace com::vorkelgame::tools {

void UIDrag::Relay(engine::ui::PointerEventData& e) {
  if (UIBase* t = target()) t->OnDrag({e.position.x, e.position.y, 0});
}

void UIButton::OnPointerEnter(engine::ui::PointerEventData& e) {
  Button::OnPointerEnter(e);
  if (onPointerEnter) onPointerEnter();
}
void UIButton::OnPointerExit(engine::ui::PointerEventData& e) {
  Button::OnPointerExit(e);
  if (onPointerExit) onPointerExit();
}

engine::GameObject* UISelector::container() const {
  engine::Transform* t = container_.get(this);
  return t ? t->gameObject() : nullptr;
}
void UISelector::set_container(engine::GameObject* go) { container_.set(go ? go->transform() : nullptr); }
void UISelector::Start() {
  // Brings the container in line with isSelected, which Fields may have loaded as true; otherwise
  // the two could differ until the first hover.
  if (engine::GameObject* c = container()) c->SetActive(isSelected);
}
void UISelector::OnPointerEnter(engine::ui::PointerEventData& e) {
  Selectable::OnPointerEnter(e);
  if (isSelected) return;
  isSelected = true;
  if (engine::GameObject* c = container()) c->SetActive(true);
}
void UISelector::OnPointerExit(engine::ui::PointerEventData& e) {
  Selectable::OnPointerExit(e);
  if (!isSelected) return;
  isSelected = false;
  if (engine::GameObject* c = container()) c->SetActive(false);
}
void UISelector::Fields(engine::FieldArchive& a) {
  Selectable::Fields(a);
  container_.Field(a, "container", this);
  a("isSelected", isSelected);
}

void UIRecover::Awake() {
  rt = engine::Ref<engine::RectTransform>(dynamic_cast<engine::RectTransform*>(transform()));
  engine::Transform* b = transform()->Find("btnRecover");
  btnRecover = engine::Ref<engine::ui::Button>(b ? b->gameObject()->GetComponent<engine::ui::Button>() : nullptr);
  if (engine::ui::Button* btn = btnRecover.get()) {
    engine::Ref<UIRecover> self(this);
    clickListener_ = btn->onClick().AddListener([self] {
      if (UIRecover* r = self.get()) r->OnClickRecover();
    });
    // Taken once, before any mirroring. OnRefresh computes the button's scale from this value and
    // not from the current one, so the sign cannot build up over clicks.
    scale = btn->transform()->localScale();
  }
}

void UIRecover::OnClickRecover() {
  isRecover = !isRecover;
  OnRefresh();
}

void UIRecover::OnRefresh() {
  engine::RectTransform* r = rt.get();
  if (!r) return;
  // The slide is relative to the current position, so OnRefresh has to run exactly once per change
  // of isRecover. With direction Right, width 200 and x 100, the first click gives s = 1, x 300
  // and a button x scale of -1 for an original 1; the second gives s = -1, x 100 and scale 1.
  const float s = isRecover ? 1.0f : -1.0f;
  const engine::Rect size = r->rect();
  engine::Vector3 p = r->localPosition();
  const engine::Vector3 b = scale;
  engine::Vector3 bs = b;
  switch (direction) {
    case RecoverDirection::Left:
      p.x -= s * size.width;
      bs = {s * b.x, b.y, b.z};
      break;
    case RecoverDirection::Right:
      p.x += s * size.width;
      bs = {-s * b.x, b.y, b.z};
      break;
    case RecoverDirection::Up:
      p.y += s * size.height;
      bs = {b.x, s * b.y, b.z};
      break;
    case RecoverDirection::Down:
      p.y -= s * size.height;
      bs = {b.x, -s * b.y, b.z};
      break;
    default:
      // Any other direction value returns before the position or the button's scale is written.
      return;
  }
  r->set_localPosition(p);
  if (engine::ui::Button* btn = btnRecover.get()) btn->transform()->set_localScale(bs);
}

void UIRecover::Show() {
  if (!gameObject()->activeSelf()) gameObject()->SetActive(true);
  if (isRecover) OnClickRecover();
}

void UIRecover::Hide() {
  if (!gameObject()->activeSelf()) return;
  // Sliding away before deactivating leaves isRecover true, which is what makes the next Show
  // slide the bar back by the same distance.
  if (!isRecover) OnClickRecover();
  gameObject()->SetActive(false);
}

void UIRecover::Fields(engine::FieldArchive& a) { a("direction", direction); }

void DragWindow::Init(const std::any& obj) {
  node = engine::Ref<MapNode>(ObjectArg<MapNode>(obj));
  rect = engine::Ref<engine::RectTransform>(rectTransform());
}

void DragWindow::OnDrag(const engine::Vector3& screenPos) {
  CameraManager& cams = CameraManager::I();
  // The same pointer position is converted twice: to canvas coordinates for the handle and to
  // world coordinates for the node. Either half can run without the other, so a handle opened
  // without a node still follows the pointer.
  if (engine::RectTransform* r = rect.get()) {
    const engine::Vector3 ui = cams.ScreePos2UguiPos({screenPos.x, screenPos.y});
    r->set_anchoredPosition({ui.x, ui.y});
  }
  if (MapNode* n = node.get(); n && cams.cc) n->OnMove(cams.MousePos2WorldPos(screenPos));
}

// Lets go of the node but keeps rect, so later drags move just the handle until Init supplies a
// node again.
void DragWindow::Dispose() { node.reset(); }

}  // namespace com::vorkelgame::tools
