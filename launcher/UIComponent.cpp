/*
 * Looks up a panel's named objects, which SetObj copies from its script binding; unknown names
 * give null.
 */
#include "launcher/UIComponent.h"

#include "engine/scene/GameObject.h"
#include "scripting/LuaBehaviour.h"

engine::Object* UIComponent::MemberRaw(const std::string& name) const {
  auto it = member.find(name);
  return it == member.end() ? nullptr : it->second.get();
}

engine::GameObject* UIComponent::MemberObject(const std::string& name) const {
  return Member<engine::GameObject>(name);
}

void UIComponent::SetObj() {
  auto* binding = GetComponent<Vorkelgame::LuaBehaviour>();
  if (!binding) return;
  binding->OnSafeScreen();
  // Of two entries with the same name, the later one wins.
  for (const auto& f : binding->aObjs) member[f.name] = f.obj;
}
