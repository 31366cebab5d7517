#include "ui/events/UIContext.h"

namespace Vorkelgame {

UIContext* UIContext::Take(engine::GameObject* go) {
  if (!go) return nullptr;
  if (auto* c = go->GetComponent<UIContext>()) return c;
  return go->AddComponent<UIContext>();
}

void UIContext::Attach(engine::GameObject* go, std::any value) {
  if (UIContext* c = Take(go)) c->context = std::move(value);
}

void UIContext::Attach(engine::GameObject* go, const std::string& name, std::any value) {
  UIContext* c = Take(go);
  if (!c) return;
  if (!c->pairs) c->pairs.emplace();
  (*c->pairs)[name] = std::move(value);
}

void UIContext::Dettach(engine::GameObject* go) {
  if (UIContext* c = go ? go->GetComponent<UIContext>() : nullptr) engine::Object::DestroyImmediate(c);
}

std::any UIContext::Get(engine::GameObject* go) {
  UIContext* c = go ? go->GetComponent<UIContext>() : nullptr;
  return c ? c->context : std::any();
}

}  // namespace Vorkelgame
