/*
 * Sends C++ values into Lua and back and compares what returns with what went in. The fixture
 * defines a script function that hands its arguments straight back, so one comparison covers both
 * directions of a conversion. Other tests bind lambdas into the same state, then evaluate script
 * expressions and compare the result text, or run failing calls and search the error text.
 * GoogleTest builds a new fixture for each test, so functions bound in one test do not reach the
 * next.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "support/LuaTestSupport.h"
#include "lua/LuaBind.h"

namespace {

using lua::LuaState;

class LuaValueTest : public ::testing::Test {
 protected:
  // A fatal failure here makes GoogleTest skip the test body, which would otherwise call a
  // function that does not exist.
  void SetUp() override { ASSERT_TRUE(state.DoString("function Id(...) return ... end")); }

  // Native -> script -> native through a script identity function.
  template <class T>
  std::optional<T> RoundTrip(const T& v) {
    // An empty optional never equals a plain value, so comparing the result with v also checks
    // that the call delivered something.
    return state.GetFunction("Id").Call<T>(v);
  }

  LuaState state;
};

TEST_F(LuaValueTest, ScalarsAndStringsRoundTrip) {
  EXPECT_EQ(RoundTrip(true), true);
  EXPECT_EQ(RoundTrip(false), false);
  EXPECT_EQ(RoundTrip(-123), -123);
  // Lua numbers are doubles, exact for integers up to 2^53, so 2^52 must come back unchanged.
  EXPECT_EQ(RoundTrip<std::int64_t>(1LL << 52), 1LL << 52);
  // This value is above the largest 32-bit signed int, 2147483647, so a detour through int would
  // change it.
  EXPECT_EQ(RoundTrip<unsigned>(4000000000u), 4000000000u);
  EXPECT_EQ(RoundTrip(0.1), 0.1);
  EXPECT_EQ(RoundTrip(1.5f), 1.5f);
  const std::string bytes("a\0b\xff\xe4\xb8\xad", 6);  // embedded zero, a high byte, UTF-8 text
  EXPECT_EQ(RoundTrip(bytes), bytes);
  EXPECT_EQ(RoundTrip(std::string()), "");
  // Two optionals are nested here: the outer one says that the call worked, the inner one is the
  // nil that came back.
  EXPECT_EQ(RoundTrip<std::optional<int>>(std::nullopt), std::make_optional(std::optional<int>()));
  EXPECT_EQ(RoundTrip<std::optional<int>>(4), std::make_optional(std::optional<int>(4)));
  EXPECT_EQ(state.GetFunction("Id").Call<std::string>("literal"), "literal");
  const char* none = nullptr;
  EXPECT_EQ(state.GetFunction("Id").Call<lua::LuaRef>(none)->type(), LUA_TNIL);
}

TEST_F(LuaValueTest, NumbersConvertToIntegersSafely) {
  // With an empty module name the functions are called from scripts without a prefix.
  lua::Module m(state, "");
  m.Function("AsInt", [](int v) { return v; });
  m.Function("AsByte", [](std::uint8_t v) { return static_cast<int>(v); });
  struct Case {
    const char* arg;
    const char* result;
  } cases[] = {
      {"2.9", "2"}, {"-2.9", "-2"}, {"1e300", "2147483647"}, {"-1e300", "-2147483648"}, {"0/0", "0"},
  };
  // Fractions are cut toward zero, values out of range stop at the limits of int, and NaN (0/0)
  // becomes 0. A bare C++ cast is undefined for the last three cases.
  for (const auto& c : cases) EXPECT_EQ(luatest::Eval(state, std::string("AsInt(") + c.arg + ")"), c.result) << c.arg;
  // Narrow types clamp too: wrapping would give 44 for 300 and 255 for -1.
  EXPECT_EQ(luatest::Eval(state, "AsByte(300)"), "255");
  EXPECT_EQ(luatest::Eval(state, "AsByte(-1)"), "0");
}

TEST_F(LuaValueTest, ContainersRoundTrip) {
  const std::vector<int> ints = {3, 1, 2};
  EXPECT_EQ(RoundTrip(ints), ints);
  EXPECT_EQ(RoundTrip(std::vector<int>{}), std::vector<int>{});
  const std::vector<std::vector<std::string>> nested = {{"a"}, {}, {"b", "c"}};
  EXPECT_EQ(RoundTrip(nested), nested);
  const std::map<std::string, double> m = {{"x", 1.5}, {"y", -2}};
  EXPECT_EQ(RoundTrip(m), m);
  const std::map<std::string, std::vector<int>> mv = {{"k", {1, 2}}};
  EXPECT_EQ(RoundTrip(mv), mv);
  // Tables built by scripts.
  lua::Module mod(state, "");
  mod.Function("Sum", [](const std::vector<int>& v) {
    int s = 0;
    for (int i : v) s += i;
    return s;
  });
  mod.Function("Keys", [](const std::map<std::string, int>& v) {
    std::string s;
    // std::map iterates in key order, so the result is "ab" whatever order Lua walks the table in.
    for (const auto& [k, _] : v) s += k;
    return s;
  });
  EXPECT_EQ(luatest::Eval(state, "Sum({1, 2, 3, 4})"), "10");
  EXPECT_EQ(luatest::Eval(state, "Keys({b = 1, a = 2})"), "ab");
  struct Case {
    const char* code;
    const char* message;
  } bad[] = {
      {"Sum({1, 'x'})", "bad argument #1 to 'Sum' (number expected, got string at index 2)"},
      {"Sum(5)", "bad argument #1 to 'Sum' ({integer} expected, got number)"},
      {"Keys({1})", "bad argument #1 to 'Keys' (string key expected, got number)"},
      {"Keys({a = true})", "bad argument #1 to 'Keys' (number expected, got boolean at key 'a')"},
  };
  for (const auto& c : bad) {
    const std::string err = luatest::RunError(state, c.code);
    // Searching for the message instead of comparing the whole text leaves room for a position
    // prefix.
    EXPECT_NE(err.find(c.message), std::string::npos) << c.code << "\n  got: " << err;
  }
  // The calls above, failed ones included, must leave nothing on the Lua stack.
  EXPECT_EQ(lua_gettop(state.L()), 0);
}

TEST_F(LuaValueTest, MathValueTypesAreTablesWithASharedMetatable) {
  const engine::Vector2 v2{1, 2};
  const engine::Vector3 v3{1, 2.5f, -3};
  const engine::Vector4 v4{1, 2, 3, 4};
  const engine::Quaternion q{0, 0.5f, 0, 0.75f};
  const engine::Color c{0.25f, 0.5f, 0.75f, 1};
  const engine::Rect r{1, 2, 30, 40};
  // These round trips run before ValueType is called, so the conversion works without that
  // registration.
  EXPECT_EQ(RoundTrip(v2), v2);
  EXPECT_EQ(RoundTrip(v3), v3);
  EXPECT_EQ(RoundTrip(v4), v4);
  auto q2 = RoundTrip(q);
  ASSERT_TRUE(q2);
  EXPECT_EQ(q2->x, q.x);
  EXPECT_EQ(q2->y, q.y);
  EXPECT_EQ(q2->w, q.w);
  EXPECT_EQ(RoundTrip(c), c);
  EXPECT_EQ(RoundTrip(r), r);

  lua::Module m(state, "engine");
  m.ValueType<engine::Vector3>().ValueType<engine::Rect>();
  m.Function("Up", [] { return engine::Vector3(0, 1, 0); });
  m.Function("Length", [](engine::Vector3 v) { return v.magnitude(); });
  struct Case {
    const char* expr;
    const char* expected;
  } cases[] = {
      {"engine.Up().y", "1"},
      {"tostring(engine.Up())", "Vector3(0, 1, 0)"},
      {"getmetatable(engine.Up()) == getmetatable(engine.Up())", "true"},
      {"getmetatable(engine.Up()) == engine.Vector3", "true"},
      {"engine.Length({x = 3, y = 4, z = 0})", "5"},
      {"engine.Length(engine.Vector3.New(0, 3, 4))", "5"},
      {"engine.Vector3.New(1).z", "0"},
      {"tostring(engine.Rect.New(1, 2, 3, 4))", "Rect(1, 2, 3, 4)"},
      // Functions added to the shared metatable act as methods of every value.
      {"(function() function engine.Vector3.Sum(v) return v.x + v.y + v.z end; "
       "return engine.Up():Sum() end)()",
       "1"},
  };
  // A plain table with x, y and z is accepted as an argument, with no metatable needed: {3, 4, 0}
  // gives length 5.
  for (const auto& k : cases) EXPECT_EQ(luatest::Eval(state, k.expr), k.expected) << k.expr;
  // A missing field is an error in a converted table, whereas the constructor fills it in:
  // Vector3.New(1).z is 0.
  const std::string err = luatest::RunError(state, "engine.Length({x = 1, y = 2})");
  EXPECT_NE(err.find("bad argument #1 to 'Length' (Vector3 expected, got table (field 'z': number expected, got nil))"),
            std::string::npos)
      << err;
  EXPECT_NE(luatest::RunError(state, "engine.Length(5)").find("(Vector3 expected, got number)"),
            std::string::npos);
}

}  // namespace
