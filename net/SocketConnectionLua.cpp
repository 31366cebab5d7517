// Script binding of SocketConnection: SocketConnection(callback[, self]), Connect, SendData, Close,
// IsConnected. Collecting the script object closes the connection.
#include <memory>
#include <string>
#include <variant>

#include "engine/core/Dispatcher.h"
#include "net/SocketConnection.h"
#include "lua/LuaBind.h"

namespace {

// The script handles of one connection, released on the main thread only.
struct ScriptCallback {
  lua::LuaFunction func;
  lua::LuaTable self;
};

std::shared_ptr<ScriptCallback> MakeHandles(lua::LuaFunction func, lua::LuaTable self) {
  return std::shared_ptr<ScriptCallback>(new ScriptCallback{std::move(func), std::move(self)}, [](ScriptCallback* h) {
    auto& main = engine::Dispatcher::Main();
    if (main.IsMainThread()) delete h;
    else main.Post([h] { delete h; });
  });
}

std::shared_ptr<SocketConnection> Create(lua::LuaFunction func, lua::LuaTable self) {
  if (!func) throw lua::Error("SocketConnection needs a callback function");
  auto handles = MakeHandles(std::move(func), std::move(self));
  return std::make_shared<SocketConnection>([handles](const std::string& event, const SocketEventValue& value) {
    if (const int* code = std::get_if<int>(&value))
      handles->func.CallSelf(handles->self, event, *code);
    else
      handles->func.CallSelf(handles->self, event, std::get<std::string>(value));
  });
}

}  // namespace

void RegisterSocketConnectionLua(lua::LuaState& state) {
  lua::Preload<SocketConnection>(state, "Vorkelgame.Net.SocketConnection")
      .Constructor(&Create)
      .Method("Connect", &SocketConnection::Connect)
      .Method("SendData", [](SocketConnection& c, const std::string& msg) { c.SendData(msg); })
      .Method("Close", &SocketConnection::Close)
      .Property("IsConnected", &SocketConnection::IsConnected);
}
