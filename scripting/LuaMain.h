#pragma once
// Owner of the one script state: creates it (bundle reader, native libraries), registers the
// script API, runs the main script "ValcorStart.lua" and forwards the engine's events to a fixed
// set of script globals. Each forward calls its global without arguments (OnApplicationPause with
// the paused flag) when the global was defined at Start, else does nothing. A script error is
// logged with its traceback; the next event calls the global again. Main thread only.
#include <memory>

#include "scripting/LuaLoader.h"
#include "lua/LuaFrameCall.h"
#include "lua/LuaRef.h"
#include "lua/LuaState.h"

namespace Vorkelgame {

class GameApp;

class LuaMain {
 public:
  static constexpr const char* MainScript = "ValcorStart.lua";

  // Creates the reader and the state and opens the native libraries: bit, cjson and cjson.safe
  // (entered in package.loaded), and socket.core in debug builds only.
  LuaMain();
  // Drops the handles and closes the state (without calling "Destroy").
  ~LuaMain();
  LuaMain(const LuaMain&) = delete;
  LuaMain& operator=(const LuaMain&) = delete;

  // Registers the script API (ScriptModules); once per state, a second call does nothing.
  void Bind(GameApp* target);
  // Runs the main script; false (logged) when it is missing, does not compile or raises.
  bool RunMainScript();
  // Caches the seven globals; a missing one is logged and leaves its handle empty. A defined
  // "LowMemory" subscribes to the engine's low-memory event.
  void Start();

  void ReStart();
  void Update() {
    if (updateCall_) updateCall_.Call();
  }
  void LateUpate() {
    if (lateUpdateCall_) lateUpdateCall_.Call();
  }
  void FixedUpdate() {
    if (fixedUpdateCall_) fixedUpdateCall_.Call();
  }
  void LowMemory();
  void OnApplicationPause(bool pauseStatus);

  // The engine's low-memory event (delivered by GameApp): calls LowMemory while subscribed.
  void OnLowMemoryEvent();
  bool IsLowMemorySubscribed() const { return lowMemorySubscribed_; }

  // Disposes the seven handles (unsubscribing LowMemory first); the state stays.
  void Reset();
  // Ends the state for good: calls "Destroy" when defined, Reset, closes and forgets the state.
  void Destroy();
  // Scripts come from bundles read on demand: nothing to prepare.
  void InitLuaBundle() {}

  // The state, null after Destroy.
  lua::LuaState* State() const { return luaState.get(); }
  LuaLoader& Loader() const { return *loader; }

 private:
  void OpenLibraries();

  std::unique_ptr<LuaLoader> loader;  // declared first: outlives the state that reads through it
  std::unique_ptr<lua::LuaState> luaState;
  lua::LuaFunction reStartFuncation;
  lua::LuaFunction updateFuncation;
  lua::LuaFunction lateUpdateFuncation;
  lua::LuaFunction fixedUpdateFuncation;
  lua::LuaFunction lowMemoryFuncation;
  lua::LuaFunction destroyFuncation;
  lua::LuaFunction onApplicationPause;
  // The three per-frame globals are called through frame calls made from their handles at Start.
  lua::LuaFrameCall updateCall_;
  lua::LuaFrameCall lateUpdateCall_;
  lua::LuaFrameCall fixedUpdateCall_;
  bool lowMemorySubscribed_ = false;
  bool bound_ = false;
};

}  // namespace Vorkelgame
