/*
 * Passes animation events on to Lua. OnMessage picks a handler by method name; OnEvent then looks
 * up a listener by its text, while the other two handlers each use one stored function and table.
 * The dispatcher owns these references until they are replaced, unregistered or released in
 * OnDestroy. Functions are called through clones, because a listener may change the stored ones
 * while it runs.
 */
#include "animation/AnimatorEventDispatcher.h"

#include <vector>

#include "foundation/Logman.h"
#include "scripting/LuaDelegate.h"

namespace Vorkelgame {

AnimatorEventDispatcher::AnimatorEventDispatcher() = default;
// Defined here, where LuaDelegate is a complete type: the header only declares it, and unique_ptr
// needs the full type to delete it.
AnimatorEventDispatcher::~AnimatorEventDispatcher() = default;

void AnimatorEventDispatcher::RegisterEventListener(const std::string& eventName, lua::LuaFunction function,
                                                    lua::LuaTable table) {
  if (interactives.count(eventName)) {
    Logman::LogError("AnimatorEventDispatcher can't add listener");
    return;
  }
  interactives.emplace(eventName, std::make_unique<LuaDelegate>(std::move(function), std::move(table)));
}

void AnimatorEventDispatcher::UnRegisterEventListener(const std::string& eventName) {
  auto it = interactives.find(eventName);
  if (it == interactives.end()) return;
  it->second->Dispose();
  interactives.erase(it);
}

void AnimatorEventDispatcher::OnEvent(const std::string& eventName) {
  auto it = interactives.find(eventName);
  if (it == interactives.end()) return;
  // The delegate stays alive through the call even when the listener unregisters itself.
  LuaDelegate* d = it->second.get();
  lua::LuaFunction func = d->func.Clone();
  // The listener takes one argument: an array of one element holding its table.
  std::vector<lua::LuaTable> args;
  // The table is cloned before the call as well, since unregistering inside the listener erases
  // the delegate d points to. Nothing reads d after Call.
  args.push_back(d->self.Clone());
  func.Call(args);
}

namespace {

template <class Ref>
void Replace(Ref& stored, Ref& given) {
  if (!given) return;
  stored.Dispose();
  stored = std::move(given);
}

}  // namespace

void AnimatorEventDispatcher::SetEventCallBackFunc(lua::LuaFunction function, lua::LuaTable table) {
  // Each half is replaced on its own: given only a table, the stored function stays and the next
  // OnCallBack passes it the new table.
  Replace(m_LuaSelf, table);
  Replace(m_CallBack, function);
}

void AnimatorEventDispatcher::OnCallBack() {
  if (m_CallBack && m_LuaSelf) m_CallBack.Clone().Call(m_LuaSelf);
}

void AnimatorEventDispatcher::SetAnimOpenCallBackFunc(lua::LuaFunction function, lua::LuaTable table) {
  Replace(animOpenLuaSelf, table);
  Replace(animOpenCallBack, function);
}

void AnimatorEventDispatcher::OnAnimOpenCallBack() {
  if (animOpenCallBack && animOpenLuaSelf) animOpenCallBack.Clone().Call(animOpenLuaSelf);
}

bool AnimatorEventDispatcher::OnMessage(const std::string& method, const std::string& text) {
  if (method == "OnEvent") OnEvent(text);
  else if (method == "OnCallBack") OnCallBack();
  else if (method == "OnAnimOpenCallBack") OnAnimOpenCallBack();
  else return false;
  // True means the method name was known, even if OnEvent found no listener for the text.
  return true;
}

// Both callback pairs are released here (the anim-open pair would otherwise stay referenced).
void AnimatorEventDispatcher::OnDestroy() {
  for (auto& [name, d] : interactives) d->Dispose();
  interactives.clear();
  m_CallBack.Dispose();
  m_LuaSelf.Dispose();
  animOpenCallBack.Dispose();
  animOpenLuaSelf.Dispose();
}

}  // namespace Vorkelgame
