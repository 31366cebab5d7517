/*
 * Checks the script host from the outside: what a fresh Lua state holds, what Bind adds to it, and
 * what is left once Destroy has run. Most tests build a LuaMain of their own, take the state from
 * State() and look at it from the Lua side. luatest::Eval gives the value of an expression as
 * text, and luatest::RunError gives the error text of a chunk, empty when it ran through. Settings
 * and LuaConst values are shared beyond one LuaMain, so a test that depends on them sets them
 * before it constructs the host.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "support/LuaTestSupport.h"
#include "engine/storage/Application.h"
#include "foundation/PathHelper.h"
#include "scripting/ApiDoc.h"
#include "scripting/LuaConst.h"
#include "scripting/LuaMain.h"
#include "scripting/ScriptModules.h"
#include "lua/LuaApi.h"
#include "lua/LuaBind.h"
#include "support/EngineFixture.h"

using namespace Vorkelgame;

namespace {

class LuaMainTest : public testsupport::EngineTest {
 protected:
  // Edits a copy of the current settings so that the other values of the fixture's setup stay as
  // they were. Call it before constructing the LuaMain whose behaviour should depend on the flag.
  void SetDebugBuild(bool debug) {
    engine::Application::Settings s = engine::Application::Current();
    s.isDebugBuild = debug;
    engine::Application::Configure(s);
  }
};

TEST_F(LuaMainTest, StateStartsWithTheNativeLibrariesAndAnEmptyStack) {
  LuaMain main;
  lua::LuaState& s = *main.State();
  EXPECT_EQ(lua_gettop(s.L()), 0);
  // 12 is 1100 and 10 is 1010 in binary; they share only the bit worth 8.
  EXPECT_EQ(luatest::Eval(s, "bit.band(12, 10)"), "8");
  // Both JSON libraries are in package.loaded already: require needs no search.
  EXPECT_EQ(luatest::Eval(s, "type(package.loaded['cjson'])"), "table");
  EXPECT_EQ(luatest::Eval(s, "type(package.loaded['cjson.safe'])"), "table");
  // With the loaders gone, a require that missed package.loaded would raise an error instead of
  // quietly finding a file on disk. The calls below can therefore succeed only through the
  // preloaded entries.
  ASSERT_EQ(luatest::RunError(s, "package.path = '' package.cpath = '' package.loaders = nil"), "");
  EXPECT_EQ(luatest::Eval(s, "require('cjson').encode({1, 2})"), "[1,2]");
  EXPECT_EQ(luatest::Eval(s, "require('cjson').decode('{\"a\":3}').a"), "3");
  // The safe variant returns nil plus a message where plain cjson raises an error; the comparison
  // keeps only the first result.
  EXPECT_EQ(luatest::Eval(s, "require('cjson.safe').decode('{bad') == nil"), "true");
  EXPECT_EQ(luatest::Eval(s, "require('cjson') ~= require('cjson.safe')"), "true");
}

TEST_F(LuaMainTest, SearchPathHoldsTheLuaProjectFolder) {
  LuaMain main;
  const std::string path = luatest::Eval(*main.State(), "package.path");
  EXPECT_NE(path.find(PathHelper::LuaDirPath() + "/?.lua"), std::string::npos) << path;
  // The folder is joined as text: the ".." stays in the path and is not resolved.
  EXPECT_EQ(PathHelper::LuaDirPath(), install_.string() + "/../LuaProj/LuaScripts");
}

TEST_F(LuaMainTest, SocketCoreOnlyInDebugBuilds) {
  for (bool debug : {true, false}) {
    SCOPED_TRACE(debug ? "debug" : "release");
    SetDebugBuild(debug);
    // The flag outlives a single host. Without this reset the true left by the debug pass would
    // still be there in the release pass and fail its last check.
    LuaConst::Get().openLuaSocket = false;
    LuaMain main;
    lua::LuaState& s = *main.State();
    const std::string err = luatest::RunError(s, "socketCore = require('socket.core')");
    if (debug) {
      EXPECT_EQ(err, "");
      EXPECT_EQ(luatest::Eval(s, "type(socketCore.gettime)"), "function");
      EXPECT_TRUE(LuaConst::Get().openLuaSocket);
    } else {
      // Not even the system's own socket/core.so answers.
      EXPECT_NE(err.find("module 'socket.core' not found"), std::string::npos) << err;
      EXPECT_FALSE(LuaConst::Get().openLuaSocket);
    }
  }
}

TEST_F(LuaMainTest, ConstantsAreFixedAtFirstUse) {
  const LuaConst::Values& c = LuaConst::Get();
  EXPECT_EQ(c.osDir, "Android");
  EXPECT_EQ(c.luaResDir, persistent_.string() + "/Android/Lua");
  EXPECT_TRUE(c.openLuaSocket);
  EXPECT_FALSE(c.openLuaDebugger);
  EXPECT_EQ(c.ExtName, ".bytes");
}

TEST_F(LuaMainTest, BindRegistersTheFixedListOncePerState) {
  LuaMain main;
  lua::LuaState& s = *main.State();
  std::vector<std::string> infos;
  // The handler writes into the local infos by reference, so it must be removed by its tag, 4713,
  // before the test returns.
  Logman::LogFormat.Add([&](const std::string& f, const LogArgs& a) { infos.push_back(FormatOrText(f, a)); }, 4713);
  luatest::ErrorLog errors;
  main.Bind(nullptr);
  main.Bind(nullptr);  // the second call does nothing (a second registration would throw)
  Logman::LogFormat.RemoveTag(4713);
  EXPECT_TRUE(errors.lines.empty());
  int timings = 0;
  // rfind with position 0 is a prefix test, and the bool adds 0 or 1 to the count. One timing line
  // after two Bind calls shows that the list ran once.
  for (const auto& l : infos) timings += l.rfind("Register lua type cost time: ", 0) == 0;
  EXPECT_EQ(timings, 1);

  EXPECT_EQ(luatest::Eval(s, "type(TezDelegateUtil.OnLuaCallback)"), "function");
  EXPECT_EQ(luatest::Eval(s, "type(Vorkelgame.CoroutineUtil)"), "table");
  EXPECT_EQ(luatest::Eval(s, "type(Vorkelgame.Core.Runtime.FrameCollector)"), "table");
  for (const char* m : {"Vorkelgame.Net", "Vorkelgame.NoviceGuide", "Vorkelgame.Tween", "Vorkelgame.Logic"})
    EXPECT_EQ(luatest::Eval(s, std::string("type(") + m + ")"), "table") << m;
  // These classes are fetched by their full dotted name through require, unlike the tables above,
  // which are reached as globals.
  for (const char* key : {"Vorkelgame.Net.SocketConnection", "Vorkelgame.HttpManager", "Vorkelgame.LocalDataUtil"})
    EXPECT_EQ(luatest::Eval(s, std::string("type(require('") + key + "'))"), "table") << key;
}

TEST_F(LuaMainTest, ApiReferenceCoversEveryModuleOfTheList) {
  const std::string doc = DescribeScriptApi();
  EXPECT_EQ(doc.rfind("# Lua API", 0), 0u);
  for (const char* needle : {"TezDelegateUtil", "StringDelegate", "Vorkelgame.CoroutineUtil", "FrameCollector",
                             "require(\"Vorkelgame.Net.SocketConnection\")", "require(\"Vorkelgame.HttpManager\")",
                             "require(\"Vorkelgame.LocalDataUtil\")"})
    EXPECT_NE(doc.find(needle), std::string::npos) << needle;
  // A lower bound, so adding a module to the list does not break the test.
  EXPECT_GE(ScriptModuleList().size(), 6u);
  {
    // A failing registration is logged and does not stop the others.
    lua::LuaState s;
    // The log spans both registrations. It has to be empty after the first, so that what is found
    // later comes from the second one.
    luatest::ErrorLog errors;
    EXPECT_TRUE(RegisterScriptModules(s));
    EXPECT_TRUE(errors.lines.empty());
    EXPECT_FALSE(RegisterScriptModules(s));  // its classes are registered already
    ASSERT_FALSE(errors.lines.empty());
    // Every module after the first failure was still tried.
    bool httpTried = false;
    for (const auto& l : errors.lines) httpTried |= l.find("cannot register the script module HttpManager") != std::string::npos;
    EXPECT_TRUE(httpTried) << errors.lines.back();
  }

  const std::string file = (temp_->path() / "lua-api.md").string();
  std::string error;
  ASSERT_TRUE(WriteScriptApi(file, &error)) << error;
  std::ifstream in(file);
  // Stream buffer iterators keep blanks and line ends, which the exact comparison needs. The
  // parentheses around the first argument stop the line from being read as a function declaration.
  std::string written((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_EQ(written, doc);
  // The parent folders do not exist, and the writer is expected to report that through its result
  // and the error text rather than create them.
  EXPECT_FALSE(WriteScriptApi((temp_->path() / "no" / "such" / "dir.md").string(), &error));
  EXPECT_FALSE(error.empty());
}

TEST_F(LuaMainTest, DestroyCallsTheGlobalOnceAndEndsTheState) {
  LuaMain main;
  lua::LuaState* s = main.State();
  int hits = 0;
  // The empty module name puts Hit among the globals, where the script calls it without a prefix.
  lua::Module(*s, "").Function("Hit", [&hits] { ++hits; });
  ASSERT_TRUE(s->DoString("function Destroy() Hit() end function Update() end"));
  main.Start();
  // The script defines two functions, Destroy and Update, and two references are held after Start.
  // The same count must be back at 0 after Destroy.
  EXPECT_EQ(s->RefCount(), 2);
  // The shared pointer keeps this record readable once the state has ended; asking through s after
  // Destroy would mean using a state that no longer exists.
  const std::shared_ptr<lua::StateLife> life = s->life();
  main.Destroy();
  EXPECT_EQ(main.State(), nullptr);
  EXPECT_EQ(life->L, nullptr);
  EXPECT_EQ(life->refs, 0);
  main.Update();  // no handles, no state: nothing happens
  // A second Destroy finds no state, so the global is not called again and hits stays at 1.
  main.Destroy();
  EXPECT_EQ(hits, 1);
  EXPECT_FALSE(main.RunMainScript());
}

}  // namespace
