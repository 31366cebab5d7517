// Cost of the script binding layer against hand-written Lua C API code doing the same work, each
// alternated with its baseline inside one run ("ratio" is the figure):
//  - a cheap bound method (engine object, one integer argument, one result) called 100,000 times
//    from a script, against a hand-written lua_CFunction (lua_pushcfunction) on a hand-made userdata;
//  - the per-frame host overhead: three empty script globals called through LuaFunction::Call,
//    against three raw lua_pcall of the same functions.
#include <benchmark/benchmark.h>

#include <lua.hpp>

#include <cstdlib>
#include <string>

#include "BenchSupport.h"
#include "engine/core/Object.h"
#include "lua/LuaBind.h"

namespace {

constexpr int kCalls = 100000;

class Counter : public engine::Object {
 public:
  int Add(int d) { return value += d; }
  int value = 0;
};

// ---- the hand-written side: a userdata holding a Ref, a metatable with __index = methods ----

const char* const kHandMeta = "bench.HandCounter";

int HandAdd(lua_State* L) {
  auto* ref = static_cast<engine::Ref<Counter>*>(luaL_checkudata(L, 1, kHandMeta));
  Counter* c = ref->get();
  if (!c) return luaL_error(L, "the object was destroyed");
  const int d = static_cast<int>(luaL_checkinteger(L, 2));
  lua_pushinteger(L, c->Add(d));
  return 1;
}

int HandGc(lua_State* L) {
  static_cast<engine::Ref<Counter>*>(lua_touserdata(L, 1))->~Ref();
  return 0;
}

void PushHandCounter(lua_State* L, Counter* c) {
  new (lua_newuserdata(L, sizeof(engine::Ref<Counter>))) engine::Ref<Counter>(c);
  if (luaL_newmetatable(L, kHandMeta)) {
    lua_createtable(L, 0, 1);
    lua_pushcfunction(L, HandAdd);
    lua_setfield(L, -2, "Add");
    lua_setfield(L, -2, "__index");
    lua_pushcfunction(L, HandGc);
    lua_setfield(L, -2, "__gc");
  }
  lua_setmetatable(L, -2);
}

struct Fixture {
  lua::LuaState state;
  Counter* counter = engine::ObjectStore::New<Counter>();

  Fixture() {
    lua::Module(state, "Bench").Class<Counter>("Counter").Method("Add", &Counter::Add);
    lua_State* L = state.L();
    lua::Push(L, counter);
    lua_setglobal(L, "bound");
    PushHandCounter(L, counter);
    lua_setglobal(L, "hand");
    const std::string n = std::to_string(kCalls);
    const std::string code =
        "function ViaMethod(o) for i = 1, " + n + " do o:Add(1) end end\n"
        "function ViaLocal(o) local add = o.Add for i = 1, " + n + " do add(o, 1) end end\n"
        "function Update() end\nfunction LateUpdate() end\nfunction FixedUpdate() end\n";
    if (!state.DoString(code)) std::abort();
  }
  ~Fixture() {
    state.Close();
    engine::Object::DestroyImmediate(counter);
  }
};

// The same script loop over the bound object and over the hand-written one, alternated.
void Loops(benchmark::State& st, const char* loop) {
  Fixture f;
  lua::LuaFunction fn = f.state.GetFunction(loop);
  lua::LuaRef bound = f.state.GetTable("_G").Get<lua::LuaRef>("bound").value();
  lua::LuaRef hand = f.state.GetTable("_G").Get<lua::LuaRef>("hand").value();
  auto call = [&](const lua::LuaRef& obj) {
    if (fn.Call(obj)) return true;
    st.SkipWithError("script failed");
    return false;
  };
  benchsupport::Alternate(st, [&] { return call(bound); }, [&] { return call(hand); });
  st.SetItemsProcessed(st.iterations() * kCalls);
  benchmark::DoNotOptimize(f.counter->value);
}

void BM_BoundMethod_vs_PushCFunction(benchmark::State& st) { Loops(st, "ViaMethod"); }
void BM_BoundMethodLocal_vs_PushCFunction(benchmark::State& st) { Loops(st, "ViaLocal"); }

// ---- per-frame host overhead ------------------------------------------------------------------

void BM_FrameGlobalsLuaFunction_vs_RawPcall(benchmark::State& st) {
  Fixture f;
  lua::LuaFunction update = f.state.GetFunction("Update");
  lua::LuaFunction late = f.state.GetFunction("LateUpdate");
  lua::LuaFunction fixed = f.state.GetFunction("FixedUpdate");
  lua_State* L = f.state.L();
  int refs[3];
  const char* names[] = {"Update", "LateUpdate", "FixedUpdate"};
  for (int i = 0; i < 3; ++i) {
    lua_getglobal(L, names[i]);
    refs[i] = luaL_ref(L, LUA_REGISTRYINDEX);
  }
  benchsupport::Alternate(
      st,
      [&] {
        update.Call();
        late.Call();
        fixed.Call();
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

BENCHMARK(BM_BoundMethod_vs_PushCFunction)->Unit(benchmark::kMillisecond)->UseManualTime();
BENCHMARK(BM_BoundMethodLocal_vs_PushCFunction)->Unit(benchmark::kMillisecond)->UseManualTime();
BENCHMARK(BM_FrameGlobalsLuaFunction_vs_RawPcall)->UseManualTime();

