// Script binding of SocketConnection: SocketConnection(callback[, self]), Connect, SendData, Close,
// IsConnected. Collecting the script object closes the connection.
//
// The callback and its self live in the environment table of the connection's userdata, where the
// collector sees them: a callback that refers to its own connection (an upvalue, a field of self)
// does not keep an abandoned connection alive. Native code finds the userdata through a table with
// weak values, so events of a collected connection go nowhere.
#include <lua.hpp>

#include <atomic>
#include <memory>
#include <string>
#include <variant>

#include "engine/core/Dispatcher.h"
#include "net/SocketConnection.h"
#include "lua/LuaBind.h"

namespace {

// Registry key of the per-state table: id -> connection userdata, weak values.
char kLinksKey;

void PushLinks(lua_State* L) {
  lua_pushlightuserdata(L, &kLinksKey);
  lua_rawget(L, LUA_REGISTRYINDEX);
  if (lua_istable(L, -1)) return;
  lua_pop(L, 1);
  lua_newtable(L);
  lua_createtable(L, 0, 1);
  lua_pushliteral(L, "v");
  lua_setfield(L, -2, "__mode");
  lua_setmetatable(L, -2);
  lua_pushlightuserdata(L, &kLinksKey);
  lua_pushvalue(L, -2);
  lua_rawset(L, LUA_REGISTRYINDEX);
}

// How native events reach the script callback of one connection; released on the main thread only.
struct ScriptLink {
  lua::LuaTable links;  // the weak table (not the connection)
  int id = 0;

  void Deliver(const std::string& event, const SocketEventValue& value) const {
    lua_State* L = links.state();
    if (!L) return;
    const int top = lua_gettop(L);
    links.Push(L);
    lua_rawgeti(L, -1, id);
    if (!lua_isuserdata(L, -1)) {  // collected
      lua_settop(L, top);
      return;
    }
    lua_getfenv(L, -1);
    lua_rawgeti(L, -1, 1);
    lua::LuaFunction func = lua::LuaFunction::FromStack(L, -1);
    lua_rawgeti(L, -2, 2);
    lua::LuaTable self = lua_istable(L, -1) ? lua::LuaTable::FromStack(L, -1) : lua::LuaTable();
    lua_settop(L, top);
    if (const int* code = std::get_if<int>(&value))
      func.CallSelf(self, event, *code);
    else
      func.CallSelf(self, event, std::get<std::string>(value));
  }
};

std::shared_ptr<ScriptLink> MakeLink() {
  return std::shared_ptr<ScriptLink>(new ScriptLink, [](ScriptLink* h) {
    auto& main = engine::Dispatcher::Main();
    if (main.IsMainThread()) delete h;
    else main.Post([h] { delete h; });
  });
}

std::atomic<int> gNextId{0};

std::shared_ptr<SocketConnection> Create(lua_State* L, lua::LuaFunction func, lua::LuaTable self) {
  if (!func) throw lua::Error("SocketConnection needs a callback function");
  auto link = MakeLink();
  link->id = ++gNextId;
  auto connection = std::make_shared<SocketConnection>(
      [link](const std::string& event, const SocketEventValue& value) { link->Deliver(event, value); });
  // The userdata the constructor returns (pushing the object again yields this one); it stays on the
  // stack below the result until the call returns.
  lua::LuaValue<std::shared_ptr<SocketConnection>>::Push(L, connection);
  const int box = lua_gettop(L);
  lua_createtable(L, 2, 0);
  func.Push(L);
  lua_rawseti(L, -2, 1);
  if (self) {
    self.Push(L);
    lua_rawseti(L, -2, 2);
  }
  lua_setfenv(L, box);
  PushLinks(L);
  lua_pushvalue(L, box);
  lua_rawseti(L, -2, link->id);
  link->links = lua::LuaTable::FromStack(L, -1);
  lua_pop(L, 1);
  return connection;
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
