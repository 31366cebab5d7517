// Script binding of HttpManager.
#include <memory>
#include <optional>
#include <string>

#include "engine/core/Dispatcher.h"
#include "net/HttpManager.h"
#include "lua/LuaBind.h"

namespace Vorkelgame {
namespace {

// The script handles of one request. They are released on the main thread only: should the
// last owner be elsewhere, the release is posted there (and never happens off it).
struct ScriptHandles {
  lua::LuaFunction func;
  lua::LuaTable table;
};

std::shared_ptr<ScriptHandles> MakeHandles(lua::LuaFunction func, lua::LuaTable table) {
  return std::shared_ptr<ScriptHandles>(new ScriptHandles{std::move(func), std::move(table)}, [](ScriptHandles* h) {
    auto& main = engine::Dispatcher::Main();
    if (main.IsMainThread()) delete h;
    else main.Post([h] { delete h; });
  });
}

void Request(HttpManager& manager, const std::string& url, std::optional<std::string> param, lua::LuaTable table,
             lua::LuaFunction func) {
  HttpManager::Callback callback;
  if (func || table) {
    auto handles = MakeHandles(std::move(func), std::move(table));
    callback = [handles](int state, const std::string& text, int statusCode) {
      if (handles->func) handles->func.CallSelf(handles->table, state, text, statusCode);
      handles->func.Dispose();
      handles->table.Dispose();
    };
  }
  manager.Request(url, param.value_or(std::string()), std::move(callback));
}

}  // namespace

void RegisterHttpManagerLua(lua::LuaState& state) {
  lua::Preload<HttpManager>(state, "Vorkelgame.HttpManager")
      .StaticProperty("Instance", [] { return HttpManager::Instance(); })
      .Method("Request", [](HttpManager& m, const std::string& url, std::optional<std::string> param,
                            lua::LuaTable table, lua::LuaFunction func) {
        Request(m, url, std::move(param), std::move(table), std::move(func));
      });
}

}  // namespace Vorkelgame
