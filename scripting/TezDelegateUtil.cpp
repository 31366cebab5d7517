/*
 * Wraps script handles in std::function closures. Each factory moves its handles into one shared
 * block, and the closure captures that block, so copying a delegate copies a pointer and not the
 * script references.
 */
#include "scripting/TezDelegateUtil.h"

#include <memory>

namespace Vorkelgame {
namespace {

// The handles of one delegate, shared by its copies.
struct Handles {
  lua::LuaFunction func;
  lua::LuaTable self;
};

std::shared_ptr<const Handles> Share(lua::LuaFunction func, lua::LuaTable self) {
  return std::make_shared<const Handles>(Handles{std::move(func), std::move(self)});
}

}  // namespace

TezDelegateUtil::StringDelegate TezDelegateUtil::OnLuaCallback(lua::LuaFunction func) {
  // The empty table is just a placeholder here, as this delegate passes the argument alone.
  auto h = Share(std::move(func), {});
  return [h](const std::string& arg) { h->func.Call(arg); };
}

TezDelegateUtil::StringDelegate TezDelegateUtil::OnLuaCallback2(lua::LuaFunction func, lua::LuaTable self) {
  auto h = Share(std::move(func), std::move(self));
  return [h](const std::string& arg) { h->func.Call(h->self, arg); };
}

TezDelegateUtil::VoidDelegate TezDelegateUtil::OnLuaVoidCallback(lua::LuaFunction func, lua::LuaTable self) {
  auto h = Share(std::move(func), std::move(self));
  return [h] { h->func.Call(h->self); };
}

}  // namespace Vorkelgame
