#include "scripting/LuaMain.h"

#include <chrono>

#include <lua.hpp>

#include "engine/storage/Application.h"
#include "foundation/Logman.h"
#include "foundation/PathHelper.h"
#include "scripting/LuaConst.h"
#include "scripting/ScriptModules.h"

extern "C" {
int luaopen_cjson(lua_State* L);
int luaopen_cjson_safe(lua_State* L);
int luaopen_socket_core(lua_State* L);
}

namespace Vorkelgame {
namespace {

// Runs a library's opener as require would (its name as the argument) and leaves its one result
// on the stack; false (logged, nothing left) when it raises.
bool OpenLibrary(lua_State* L, lua_CFunction open, const char* name) {
  lua_pushcfunction(L, open);
  lua_pushstring(L, name);
  if (lua_pcall(L, 1, 1, 0) != 0) {
    Logman::LogError(std::string("cannot open the library ") + name + ": " +
                     (lua_isstring(L, -1) ? lua_tostring(L, -1) : "?"));
    lua_pop(L, 1);
    return false;
  }
  return true;
}

}  // namespace

LuaMain::LuaMain() {
  loader = std::make_unique<LuaLoader>();
  luaState = std::make_unique<lua::LuaState>();
  loader->Install(*luaState);
  luaState->AddSearchPath(PathHelper::LuaDirPath());
  OpenLibraries();
}

LuaMain::~LuaMain() {
  Reset();
  luaState.reset();
}

void LuaMain::OpenLibraries() {
  lua_State* L = luaState->L();
  // Native modules never come from loose files either: without this the system's own
  // socket/core.so would answer require("socket.core") in release builds.
  lua_getglobal(L, "package");
  lua_pushliteral(L, "");
  lua_setfield(L, -2, "cpath");
  lua_pop(L, 1);

  if (OpenLibrary(L, luaopen_bit, "bit")) lua_pop(L, 1);

  if (engine::Application::isDebugBuild()) {
    if (OpenLibrary(L, luaopen_socket_core, "socket.core")) lua_pop(L, 1);
    LuaConst::Get().openLuaSocket = true;
    lua_getglobal(L, "package");
    lua_getfield(L, -1, "preload");
    lua_pushcfunction(L, luaopen_socket_core);
    lua_setfield(L, -2, "socket.core");
    lua_pop(L, 2);
  }

  lua_getfield(L, LUA_REGISTRYINDEX, "_LOADED");
  if (OpenLibrary(L, luaopen_cjson, "cjson")) lua_setfield(L, -2, "cjson");
  if (OpenLibrary(L, luaopen_cjson_safe, "cjson.safe")) lua_setfield(L, -2, "cjson.safe");
  lua_settop(L, 0);
}

void LuaMain::Bind(GameApp*) {
  if (bound_ || !luaState || !luaState->IsAlive()) return;
  bound_ = true;
  const auto begin = std::chrono::steady_clock::now();
  RegisterScriptModules(*luaState);
  const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - begin);
  Logman::Info("Register lua type cost time: {0}", std::to_string(ms.count()) + "ms");
}

bool LuaMain::RunMainScript() {
  if (!luaState || !luaState->IsAlive()) {
    Logman::LogError(std::string("no script state to run ") + MainScript);
    return false;
  }
  return luaState->DoFile(MainScript);
}

void LuaMain::Start() {
  if (!luaState) return;
  reStartFuncation = luaState->GetFunction("ReStart");
  updateFuncation = luaState->GetFunction("Update");
  lateUpdateFuncation = luaState->GetFunction("LateUpdate");
  fixedUpdateFuncation = luaState->GetFunction("FixedUpdate");
  lowMemoryFuncation = luaState->GetFunction("LowMemory");
  destroyFuncation = luaState->GetFunction("Destroy");
  onApplicationPause = luaState->GetFunction("OnApplicationPause");
  updateCall_ = lua::LuaFrameCall(updateFuncation);
  lateUpdateCall_ = lua::LuaFrameCall(lateUpdateFuncation);
  fixedUpdateCall_ = lua::LuaFrameCall(fixedUpdateFuncation);
  if (lowMemoryFuncation) lowMemorySubscribed_ = true;
}

void LuaMain::ReStart() {
  if (reStartFuncation) reStartFuncation.Call();
}

void LuaMain::LowMemory() {
  if (lowMemoryFuncation) lowMemoryFuncation.Call();
}

void LuaMain::OnApplicationPause(bool pauseStatus) {
  if (onApplicationPause) onApplicationPause.Call(pauseStatus);
}

void LuaMain::OnLowMemoryEvent() {
  if (lowMemorySubscribed_) LowMemory();
}

void LuaMain::Reset() {
  lowMemorySubscribed_ = false;
  for (lua::LuaFrameCall* c : {&updateCall_, &lateUpdateCall_, &fixedUpdateCall_}) c->Dispose();
  for (lua::LuaFunction* f : {&reStartFuncation, &updateFuncation, &lateUpdateFuncation, &fixedUpdateFuncation,
                              &lowMemoryFuncation, &destroyFuncation, &onApplicationPause})
    f->Dispose();
}

void LuaMain::Destroy() {
  if (!luaState) return;
  if (destroyFuncation) destroyFuncation.Call();
  Reset();
  luaState->Close();
  luaState.reset();
}

}  // namespace Vorkelgame
