// Per-frame cost of the script host: LuaMain's Update, LateUpate and FixedUpdate forwards to three
// empty script globals, alternated with three raw lua_pcall of the same functions in the same state
// ("ratio" = host frame / raw calls).
#include <benchmark/benchmark.h>

#include <lua.hpp>

#include <cstdlib>

#include "BenchSupport.h"
#include "scripting/LuaMain.h"

namespace {

struct Host {
  Vorkelgame::LuaMain main;

  Host() {
    if (!main.State()->DoString("function Update() end\nfunction LateUpdate() end\nfunction FixedUpdate() end\n"))
      std::abort();
    main.Start();
  }
};

void BM_HostFrame_vs_RawPcall(benchmark::State& st) {
  Host h;
  lua_State* L = h.main.State()->L();
  int refs[3];
  const char* names[] = {"Update", "LateUpdate", "FixedUpdate"};
  for (int i = 0; i < 3; ++i) {
    lua_getglobal(L, names[i]);
    refs[i] = luaL_ref(L, LUA_REGISTRYINDEX);
  }
  benchsupport::Alternate(
      st,
      [&] {
        h.main.Update();
        h.main.LateUpate();
        h.main.FixedUpdate();
        return true;
      },
      [&] {
        for (int r : refs) {
          lua_rawgeti(L, LUA_REGISTRYINDEX, r);
          if (lua_pcall(L, 0, 0, 0) != 0) lua_pop(L, 1);
        }
        return true;
      },
      "ns", 1000);
  for (int r : refs) luaL_unref(L, LUA_REGISTRYINDEX, r);
}

}  // namespace

BENCHMARK(BM_HostFrame_vs_RawPcall)->UseManualTime();

