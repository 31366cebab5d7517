#include "mapeditor/ui/UIWidgets.h"

#include "engine/math/Plane.h"
#include "engine/scene/FieldArchive.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/EventData.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "mapeditor/scene/MapNode.h"
#include "mapeditor/ui/UIManager.h"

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
  if (!isRecover) OnClickRecover();
  gameObject()->SetActive(false);
}

void UIRecover::Fields(engine::FieldArchive& a) { a("direction", direction); }

void DragWindow::Init(const std::any& obj) {
  node = engine::Ref<MapNode>(ObjectArg<MapNode>(obj));
  rect = engine::Ref<engine::RectTransform>(rectTransform());
}

void DragWindow::OnDrag(const engine::Vector3& screenPos) {
  if (engine::RectTransform* r = rect.get()) {
    const engine::Vector3 ui = ScreenToWindowRoot(screenPos);
    r->set_anchoredPosition({ui.x, ui.y});
  }
  engine::Vector3 world;
  if (MapNode* n = node.get(); n && ScreenToGround(screenPos, world)) n->OnMove(world);
}

void DragWindow::Dispose() { node.reset(); }

engine::Vector3 ScreenToWindowRoot(const engine::Vector3& screenPos) {
  engine::Vector2 local;
  engine::RectTransform* root = UIManager::I().uiRoot();
  if (!root || !engine::ui::RectTransformUtility::ScreenPointToLocalPointInRectangle(root, {screenPos.x, screenPos.y}, nullptr, local))
    return {screenPos.x, screenPos.y, 0};
  return {local.x, local.y, 0};
}

bool ScreenToGround(const engine::Vector3& screenPos, engine::Vector3& world) {
  engine::Camera* cam = engine::Camera::main();
  if (!cam) return false;
  const engine::Ray ray = cam->ScreenPointToRay(screenPos);
  float enter = 0;
  if (!engine::Plane(engine::Vector3(0, 1, 0), engine::Vector3(0, 0, 0)).Raycast(ray, enter)) return false;
  world = ray.GetPoint(enter);
  return true;
}

}  // namespace com::vorkelgame::tools
