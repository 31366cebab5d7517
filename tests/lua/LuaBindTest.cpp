/*
 * Checks how native classes, functions, enums and delegates behave once bound into Lua. The
 * fixture registers Counter, SpecialCounter, Mode and Bag in a new state for each test; scripts
 * then run through Eval, which gives the result as text, or RunError, which gives the error
 * message. Several tests end by checking that the Lua stack is empty, since a binding that leaves
 * a value behind would disturb later calls. Engine objects belong to the ObjectStore and not to
 * the Lua state, so they can be destroyed while scripts still hold them, and they can outlive the
 * state.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <tuple>

#include "support/LuaTestSupport.h"
#include "engine/core/Object.h"
#include "lua/LuaBind.h"

namespace {

using luatest::Eval;
using luatest::RunError;

// The engine object most tests work on. Its members cover the forms a binding can take: plain and
// const methods, a getter and setter pair, statics, a field and two ways to fail.
class Counter : public engine::Object {
 public:
  Counter() = default;
  explicit Counter(int start) : value(start) {}
  const char* TypeName() const override { return "Test.Counter"; }

  int Add(int d) { return value += d; }
  int Get() const { return value; }
  const std::string& Label() const { return label; }
  void SetLabel(std::string l) { label = std::move(l); }
  // A standard exception reaches the script with a prefix that names the bound method: "exception
  // in 'Fail': counter broke".
  void Fail() { throw std::runtime_error("counter broke"); }
  // A lua::Error reaches the script with its own text and without that prefix.
  void Raise() { throw lua::Error("plain script error"); }

  // Shared by the whole process, so a test that changes it has to put it back.
  static int Created;
  static int Twice(int v) { return v * 2; }

  int value = 0;
  std::string label;
};
int Counter::Created = 0;

// Registered with Counter as its base, so scripts reach inherited methods, properties and statics
// through it.
class SpecialCounter : public Counter {
 public:
  const char* TypeName() const override { return "Test.SpecialCounter"; }
  int Double() { return value *= 2; }
};

// Auto is 7 and not 2, so a binding that used the position instead of the value would be noticed.
enum class Mode { Off = 0, On = 1, Auto = 7 };

// A plain (non-engine) class shared with scripts.
struct Bag {
  std::vector<std::string> items;
  size_t Count() const { return items.size(); }
};

// The tuple becomes three Lua results. For "42" stoi reads 2 characters, the whole text, which
// gives true and 42. For "4x" it reads 1 of 2, which gives false, 4 and an empty message. Text
// without a leading number, or a number too large for int, makes stoi throw and ends in the catch.
std::tuple<bool, int, std::string> TryParse(const std::string& text) {
  try {
    size_t used = 0;
    int v = std::stoi(text, &used);
    return {used == text.size(), v, ""};
  } catch (const std::exception&) {
    return {false, 0, "not a number"};
  }
}

// A raw Lua C function: it reads its own arguments from the stack, and the returned 1 is the
// number of results, not a value.
int RawSum(lua_State* L) {
  lua_pushnumber(L, luaL_checknumber(L, 1) + luaL_checknumber(L, 2));
  return 1;
}

class LuaBindTest : public ::testing::Test {
 protected:
  // Counter has to be registered before SpecialCounter, because registering a class whose base is
  // unknown throws. A lambda bound as a method or property takes the receiver as its first
  // parameter, and a property given only a getter is read-only.
  void SetUp() override {
    lua::Module m(state, "Vorkelgame.Core.Runtime");
    m.Class<Counter>("Counter")
        .Constructor<int>()
        .Method("Add", &Counter::Add)
        .Method("Get", &Counter::Get)
        .Method("AddTwice", [](Counter& c, int d) { c.Add(d); return c.Add(d); })
        .Method("Fail", &Counter::Fail)
        .Method("Raise", &Counter::Raise)
        .Static("Twice", &Counter::Twice)
        .Static("TryParse", &TryParse)
        .Static("Same", [](Counter* a, Counter* b) { return a == b; })
        .Static("IsNil", [](engine::Ref<Counter> c) { return !c; })
        .Static("Value", [](const Counter& c) { return c.value; })
        .Property("value", &Counter::value)
        .Property("label", &Counter::Label, &Counter::SetLabel)
        .Property("doubled", [](const Counter& c) { return c.value * 2; })
        .Method("Set", lua::Overload([](Counter& c, int v) { return c.value = v; },
                                     [](Counter& c, std::string text) { return c.value = static_cast<int>(text.size()); },
                                     [](Counter& c, int a, int b, std::optional<int> d) { return c.value = a + b + d.value_or(0); }))
        .Static("Pick", lua::Overload([](bool on) { return std::string(on ? "on" : "off"); },
                                      [](const Counter& c) { return "counter " + std::to_string(c.value); }))
        .StaticProperty("Created", &Counter::Created)
        .StaticProperty("Version", [] { return std::string("1.0"); });
    m.Class<SpecialCounter, Counter>("SpecialCounter").Constructor<>().Method("Double", &SpecialCounter::Double);
    m.Enum<Mode>("Mode", {{"Off", Mode::Off}, {"On", Mode::On}, {"Auto", Mode::Auto}});
    // Enum values travel as plain numbers: Mode.On comes back as 1, and the text 'On' is refused.
    m.Function("Echo", [](Mode mode) { return mode; });
    m.Function("RawSum", &RawSum);
    // It takes the lua_State like RawSum, but its size_t is the result itself and not a count of
    // results: 'abcd' gives 4.
    m.Function("CheckedLength", [](lua_State* L) -> size_t {
      size_t n = 0;
      luaL_checklstring(L, 1, &n);  // raises a Lua error on a wrong type
      return n;
    });
    // Bag is not an engine object. Make hands it to the script in a shared_ptr, so its lifetime
    // does not depend on the ObjectStore.
    lua::Preload<Bag>(state, "Vorkelgame.Bag")
        .Constructor<>()
        .Method("Count", &Bag::Count)
        .Method("Add", [](Bag& b, std::string s) { b.items.push_back(std::move(s)); })
        .Static("Make", [](std::vector<std::string> items) { return std::make_shared<Bag>(Bag{std::move(items)}); });
  }

  // The state is closed before the store is cleared, so no script value is left that could refer
  // to an object being removed.
  void TearDown() override {
    state.Close();
    engine::ObjectStore::Clear();
  }

  // The name is built from the starting value, so NewCounter(1) is "c1" and stays "c1" when the
  // value changes. tostring and the overload errors show this name.
  Counter* NewCounter(int v) {
    auto* c = engine::ObjectStore::New<Counter>(v);
    c->set_name("c" + std::to_string(v));
    return c;
  }
  // lua_setglobal pops the value that Push left, so the stack height is unchanged. The parameter
  // type is Counter*, also when the object is a SpecialCounter.
  void SetGlobal(const char* name, Counter* c) {
    lua::Push(state.L(), c);
    lua_setglobal(state.L(), name);
  }

  lua::LuaState state;
};

// The rows run in order in one state. AddTwice(3) on 2 gives 2 + 3 + 3 = 8. The label 'x\0y' has
// to keep its length of 3, so text must cross in both directions by length and not stop at the
// zero byte.
TEST_F(LuaBindTest, ModulesStaticsInstancesProperties) {
  struct Case {
    const char* expr;
    const char* expected;
  } cases[] = {
      {"type(Vorkelgame.Core.Runtime)", "table"},
      {"Vorkelgame.Core.Runtime.Counter.Twice(21)", "42"},
      {"C.New(5):Add(3)", "8"},
      {"C(5):Get()", "5"},
      {"C(2):AddTwice(3)", "8"},
      {"(function() local c = C(1); c.value = 10; return c.value end)()", "10"},
      {"(function() local c = C(1); c.label = 'x\\0y'; return #c.label end)()", "3"},
      {"C(4).doubled", "8"},
      {"C.Version", "1.0"},
      {"(function() C.Created = 3; return C.Created end)()", "3"},
      {"C.Same(C(1), nil)", "false"},
      {"C.IsNil(nil)", "true"},
      {"C.Value(C(9))", "9"},
      {"Vorkelgame.Core.Runtime.Mode.Auto", "7"},
      {"Vorkelgame.Core.Runtime.Echo(Vorkelgame.Core.Runtime.Mode.On)", "1"},
      {"Vorkelgame.Core.Runtime.RawSum(1, 2)", "3"},
      {"Vorkelgame.Core.Runtime.CheckedLength('abcd')", "4"},
      {"S():Add(2)", "2"},  // base class method through the derived instance
      {"(function() local s = S(); s:Add(3); return s:Double() end)()", "6"},
      {"S.Twice(4)", "8"},  // base class static through the derived class table
      {"(function() local s = S(); s.value = 5; return s.doubled end)()", "10"},
  };
  // Both names are globals, because a local would end with this chunk and the rows below run as
  // chunks of their own.
  ASSERT_TRUE(state.DoString("C = Vorkelgame.Core.Runtime.Counter; S = Vorkelgame.Core.Runtime.SpecialCounter"));
  for (const auto& c : cases) EXPECT_EQ(Eval(state, c.expr), c.expected) << c.expr;
  // The script's assignment reached the C++ static itself, which outlives this test and is
  // therefore set back to 0.
  EXPECT_EQ(Counter::Created, 3);
  Counter::Created = 0;
}

TEST_F(LuaBindTest, OutParametersAreExtraResults) {
  // C is local, but the results are globals so that the Eval calls below can read them from other
  // chunks.
  ASSERT_TRUE(state.DoString(R"(
    local C = Vorkelgame.Core.Runtime.Counter
    ok1, v1, e1 = C.TryParse("42")
    ok2, v2, e2 = C.TryParse("x")
  )"));
  EXPECT_EQ(Eval(state, "ok1"), "true");
  EXPECT_EQ(Eval(state, "v1"), "42");
  EXPECT_EQ(Eval(state, "ok2"), "false");
  EXPECT_EQ(Eval(state, "e2"), "not a number");
}

TEST_F(LuaBindTest, PreloadedClassComesFromRequire) {
  EXPECT_EQ(Eval(state, "Vorkelgame.Bag"), "nil");  // not published under its namespace
  EXPECT_EQ(Eval(state, "(function() local B = require('Vorkelgame.Bag'); local b = B.New(); b:Add('a'); "
                        "b:Add('b'); return b:Count() end)()"),
            "2");
  // require keeps what it loaded, so both calls give the same table.
  EXPECT_EQ(Eval(state, "require('Vorkelgame.Bag') == require('Vorkelgame.Bag')"), "true");
  EXPECT_EQ(Eval(state, "require('Vorkelgame.Bag').Make({'x', 'y', 'z'}):Count()"), "3");
}

TEST_F(LuaBindTest, SameObjectIsSameUserdata) {
  Counter* c = NewCounter(1);
  SetGlobal("a", c);
  SetGlobal("b", c);
  EXPECT_EQ(Eval(state, "a == b"), "true");
  // rawequal ignores any __eq metamethod, so this holds only if both globals are the very same
  // userdata.
  EXPECT_EQ(Eval(state, "rawequal(a, b)"), "true");
  EXPECT_EQ(Eval(state, "Vorkelgame.Core.Runtime.Counter.Same(a, b)"), "true");
  EXPECT_EQ(Eval(state, "tostring(a)"), "c1 (Vorkelgame.Core.Runtime.Counter)");
  // The dynamic type decides the class: a SpecialCounter pushed as Counter has Double.
  auto* s = engine::ObjectStore::New<SpecialCounter>();
  SetGlobal("s", s);
  // Add returns 4, which counts as true in Lua, so the expression goes on to Double and gives 8.
  EXPECT_EQ(Eval(state, "s:Add(4) and s:Double()"), "8");
  engine::Object::DestroyImmediate(c);
  engine::Object::DestroyImmediate(s);
}

// One name, several forms: the number of arguments chooses, then the kinds of the arguments (a
// number is not taken for a text, nor a text for a number); trailing optional parameters may be
// left out; any other number is an error that names the receiver.
TEST_F(LuaBindTest, OverloadsChooseTheirFormByCountThenKind) {
  // All rows work on this one object, so their order matters: Set(1, 2, 4) leaves 7, which is the
  // value Pick(c) then reports. The errors below still call it "c1", since its name was fixed when
  // it was made.
  SetGlobal("c", NewCounter(1));
  struct Case {
    const char* expr;
    const char* result;
  } cases[] = {
      {"c:Set(5)", "5"},
      {"c:Set('abc')", "3"},          // a text is not a number
      {"c:Set('12')", "2"},           // not even a numeric one
      {"c:Set(1, 2)", "3"},           // the optional third left out
      {"c:Set(1, 2, 4)", "7"},
      {"Vorkelgame.Core.Runtime.Counter.Pick(true)", "on"},
      {"Vorkelgame.Core.Runtime.Counter.Pick(c)", "counter 7"},
  };
  for (const auto& k : cases) EXPECT_EQ(Eval(state, k.expr), k.result) << k.expr;
  // With one argument two forms of Set remain, and a table fits neither, so the message speaks of
  // forms. With two arguments only the form with the optional parameter remains, so its own
  // argument check reports the wrong kind and the position.
  struct Bad {
    const char* code;
    const char* message;
  } bad[] = {
      {"c:Set()", "Counter \"c1\": Set does not take 0 arguments"},
      {"c:Set(1, 2, 3, 4)", "Counter \"c1\": Set does not take 4 arguments"},
      {"c:Set({})", "Counter \"c1\": Set has no form taking these arguments"},
      {"c:Set(1, 'x')", "bad argument #2 to 'Set' (number expected, got string)"},  // the one form of two
      {"Vorkelgame.Core.Runtime.Counter.Pick(1, 2)", "Vorkelgame.Core.Runtime.Counter: Pick does not take 2 arguments"},
  };
  for (const auto& b : bad) {
    const std::string err = RunError(state, b.code);
    EXPECT_NE(err.find(b.message), std::string::npos) << b.code << "\n  got: " << err;
  }
  EXPECT_EQ(lua_gettop(state.L()), 0);
}

TEST_F(LuaBindTest, ErrorsBecomeScriptErrorsAndTheHostGoesOn) {
  Counter* dead = NewCounter(3);
  SetGlobal("dead", dead);
  // Taken while the object is alive, so that there is a native reference to push after the
  // destruction.
  const engine::Ref<Counter> deadRef(dead);
  // The script's userdata stays in the global after this. The raw pointer must not be used from
  // here on.
  engine::Object::DestroyImmediate(dead);
  // Called with a dot, Counter.Add(5, 1) makes 5 the receiver, so the message speaks of a bad self
  // and not of a bad argument. For a destroyed object the message names its class and the member
  // used, be it a method, a property read or a property write.
  struct Case {
    const char* code;
    const char* message;
  } cases[] = {
      {"Vorkelgame.Core.Runtime.Counter.Twice('x')", "bad argument #1 to 'Twice' (number expected, got string)"},
      {"Vorkelgame.Core.Runtime.Counter.Twice()", "bad argument #1 to 'Twice' (number expected, got no value)"},
      {"Vorkelgame.Core.Runtime.Counter(1):Add({})", "bad argument #1 to 'Add' (number expected, got table)"},
      {"Vorkelgame.Core.Runtime.Counter.Add(5, 1)",
       "calling 'Add' on bad self (Vorkelgame.Core.Runtime.Counter expected, got number)"},
      {"require('Vorkelgame.Bag').New().Count(Vorkelgame.Core.Runtime.Counter(1))",
       "calling 'Count' on bad self (Vorkelgame.Bag expected, got Vorkelgame.Core.Runtime.Counter)"},
      {"Vorkelgame.Core.Runtime.Counter.Value(nil)",
       "bad argument #1 to 'Value' (Vorkelgame.Core.Runtime.Counter expected, got nil)"},
      {"Vorkelgame.Core.Runtime.Counter(1):Fail()", "exception in 'Fail': counter broke"},
      {"Vorkelgame.Core.Runtime.Counter(1):Raise()", "plain script error"},
      {"dead:Add(1)", "the Vorkelgame.Core.Runtime.Counter object was destroyed (calling 'Add')"},
      {"return dead.value", "the Vorkelgame.Core.Runtime.Counter object was destroyed (calling 'value')"},
      {"dead.label = 'x'", "the Vorkelgame.Core.Runtime.Counter object was destroyed (calling 'label')"},
      {"Vorkelgame.Core.Runtime.Counter.Value(dead)",
       "bad argument #1 to 'Value' (the Vorkelgame.Core.Runtime.Counter object was destroyed)"},
      {"local _ = Vorkelgame.Core.Runtime.Counter(1).nothing", "'nothing' is not a member of Vorkelgame.Core.Runtime.Counter"},
      {"Vorkelgame.Core.Runtime.Counter(1).doubled = 1",
       "property 'doubled' of Vorkelgame.Core.Runtime.Counter is read-only"},
      {"Vorkelgame.Core.Runtime.Counter.Version = '2'",
       "property 'Version' of Vorkelgame.Core.Runtime.Counter is read-only"},
      {"Vorkelgame.Core.Runtime.Echo('On')", "bad argument #1 to 'Echo' (number expected, got string)"},
      {"Vorkelgame.Core.Runtime.CheckedLength({})", "bad argument #1 to 'CheckedLength'"},  // raised by luaL_check*
  };
  for (const auto& c : cases) {
    const std::string err = RunError(state, c.code);
    EXPECT_NE(err.find(c.message), std::string::npos) << c.code << "\n  got: " << err;
    // rfind with position 0 can match only at the very start, so this tests for a prefix.
    EXPECT_EQ(err.rfind("test:1: ", 0), 0u) << "error carries the script position: " << err;
  }
  // The destroyed object reads as null everywhere else.
  EXPECT_EQ(Eval(state, "tostring(dead)"), "null");
  EXPECT_EQ(Eval(state, "Vorkelgame.Core.Runtime.Counter.IsNil(dead)"), "true");
  // A reference to a destroyed object is pushed as nil. It still takes a stack slot, which the pop
  // below frees for the final check.
  lua::Push(state.L(), deadRef);
  EXPECT_TRUE(lua_isnil(state.L(), -1));
  lua_pop(state.L(), 1);
  // The state keeps working.
  EXPECT_EQ(Eval(state, "Vorkelgame.Core.Runtime.Counter.Twice(2)"), "4");
  EXPECT_EQ(lua_gettop(state.L()), 0);
}

TEST_F(LuaBindTest, BoundFunctionsInsideCoroutines) {
  Counter* c = NewCounter(0);
  SetGlobal("c", c);
  // The value given to resume becomes the next step: 1, then 2, then 3, so the counter reads 1, 3
  // and 6. The fourth resume passes 4, but the loop has ended, so nothing is added and Fail runs.
  // The exception has to end as a failed resume and not leave the coroutine as a C++ exception.
  ASSERT_TRUE(state.DoString(R"(
    local co = coroutine.create(function(step)
      for i = 1, 3 do c:Add(step); step = coroutine.yield(c.value) end
      c:Fail()
    end)
    results = {}
    for i = 1, 4 do
      local ok, v = coroutine.resume(co, i)
      results[#results + 1] = tostring(ok) .. ":" .. tostring(v)
    end
  )"));
  // Only the first three entries are joined; the fourth holds an error message and is checked by
  // its parts.
  EXPECT_EQ(Eval(state, "table.concat(results, ' ', 1, 3)"), "true:1 true:3 true:6");
  const std::string last = Eval(state, "results[4]");
  EXPECT_EQ(last.rfind("false:", 0), 0u) << last;
  EXPECT_NE(last.find("exception in 'Fail': counter broke"), std::string::npos) << last;
  EXPECT_EQ(c->value, 6);
}

TEST_F(LuaBindTest, ExceptionInsideProtectedCallIsLoggedWithTraceback) {
  luatest::ErrorLog log;
  ASSERT_TRUE(state.DoString("function Boom() local c = Vorkelgame.Core.Runtime.Counter(1); c:Fail() end"));
  lua::LuaFunction f = state.GetFunction("Boom");
  // Call reports the failure by returning false; the error goes to the log and is not thrown at
  // the host.
  EXPECT_FALSE(f.Call());
  // Message and traceback are one log entry, so the checks below all look at the same line.
  ASSERT_EQ(log.lines.size(), 1u);
  EXPECT_NE(log.lines[0].find("exception in 'Fail': counter broke"), std::string::npos) << log.lines[0];
  EXPECT_NE(log.lines[0].find("stack traceback:"), std::string::npos) << log.lines[0];
  EXPECT_NE(log.lines[0].find("in function 'Fail'"), std::string::npos) << log.lines[0];
  EXPECT_NE(log.lines[0].find("chunk:1: in function"), std::string::npos) << log.lines[0];
}

TEST_F(LuaBindTest, DelegatesFromFunctionAndSelf) {
  lua::Module m(state, "System");
  m.Delegate<void(const std::string&)>("StringDelegate");
  m.Delegate<int(int, int)>("Combine");
  // The functions registered below capture these two locals by reference, so Hold and HoldCombine
  // may be called only while this test body runs.
  std::function<void(const std::string&)> held;
  std::function<int(int, int)> combine;
  m.Function("Hold", [&](std::function<void(const std::string&)> d) { held = std::move(d); });
  m.Function("HoldCombine", [&](std::function<int(int, int)> d) { combine = std::move(d); });
  m.Function("Apply", [](std::function<int(int, int)> d, int a, int b) { return d(a, b); });
  // The second argument of StringDelegate is passed as self to each call, which is how OnText
  // finds its prefix. HoldCombine gets a bare function instead of a delegate and accepts it too.
  ASSERT_TRUE(state.DoString(R"(
    got = {}
    local obj = { prefix = "obj:" }
    function obj.OnText(self, text) got[#got + 1] = self.prefix .. text end
    System.Hold(System.StringDelegate(obj.OnText, obj))
    System.HoldCombine(function(a, b) return a * 10 + b end)
    d = System.Combine(function(a, b) return a - b end)
  )"));
  ASSERT_TRUE(held);
  held("one");
  held("two");
  EXPECT_EQ(Eval(state, "table.concat(got, ',')"), "obj:one,obj:two");
  ASSERT_TRUE(combine);
  // The script computes 4 * 10 + 2, so swapped arguments would give 24.
  EXPECT_EQ(combine(4, 2), 42);
  EXPECT_EQ(Eval(state, "System.Apply(d, 9, 4)"), "5");
  EXPECT_EQ(Eval(state, "d(9, 4)"), "5");  // the delegate userdata is callable
  EXPECT_EQ(Eval(state, "System.Apply(function(a, b) return a + b end, 1, 2)"), "3");
  EXPECT_NE(RunError(state, "System.StringDelegate(nil)").find("bad argument #1 to 'StringDelegate'"),
            std::string::npos);
  {
    luatest::ErrorLog log;
    // This replaces the function held in combine; storing it does not run it, so the error appears
    // only at the call below.
    ASSERT_TRUE(state.DoString("System.HoldCombine(function() error('nope') end)"));
    EXPECT_EQ(combine(1, 2), 0);  // a failed script call gives the neutral value
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_NE(log.lines[0].find("nope"), std::string::npos);
  }
  // Drops the script functions while the state is still open; TearDown closes it later.
  held = nullptr;
  combine = nullptr;
}

TEST_F(LuaBindTest, ModulePathReusesExistingTablesAndRejectsOthers) {
  // The path ends at the table of an existing class. The enum is added to that table, and Twice,
  // checked below, is still there.
  lua::Module(state, "Vorkelgame.Core.Runtime.Counter").Enum("Kind", {{"A", 1}, {"B", 2}});
  EXPECT_EQ(Eval(state, "Vorkelgame.Core.Runtime.Counter.Kind.B"), "2");
  EXPECT_EQ(Eval(state, "Vorkelgame.Core.Runtime.Counter.Twice(1)"), "2");
  ASSERT_TRUE(state.DoString("NotATable = 5"));
  EXPECT_THROW(lua::Module(state, "NotATable.X"), lua::Error);
  // A type can be registered once per state, even under another module and name.
  EXPECT_THROW(lua::Module(state, "X").Class<Counter>("Again"), lua::Error);  // registered twice
  EXPECT_THROW(lua::Module(state, "Vorkelgame.Core.Runtime").Class<Bag>("Counter"), lua::Error);  // name taken
  struct Loose {};
  struct Tied : Loose {};
  // The extra parentheses keep the comma of the template arguments from splitting the macro's
  // arguments.
  EXPECT_THROW((lua::Module(state, "X").Class<Tied, Loose>("NoBase")), lua::Error);  // base not registered
  lua::Module(state, "").Function("GlobalFn", [] { return 1; });
  EXPECT_EQ(Eval(state, "GlobalFn()"), "1");
  // The registrations that threw must have cleaned up their stack values as well.
  EXPECT_EQ(lua_gettop(state.L()), 0);
}

TEST_F(LuaBindTest, ObjectsOutliveNeitherStateNorEngine) {
  // A box collected by the GC releases its handle; pushing again makes a new userdata.
  Counter* c = NewCounter(7);
  SetGlobal("x", c);
  // The global has to be cleared first, or the userdata would still be reachable. A userdata with
  // a finalizer is freed only in the cycle after the one that ran it, hence two collections.
  ASSERT_TRUE(state.DoString("x = nil; collectgarbage(); collectgarbage()"));
  SetGlobal("y", c);
  EXPECT_EQ(Eval(state, "y:Get()"), "7");
  // Closing the state with objects still held by scripts leaves the objects alone.
  state.Close();
  EXPECT_FALSE(c->IsDestroyed());
  EXPECT_EQ(c->Get(), 7);
  engine::Object::DestroyImmediate(c);
}

}  // namespace
