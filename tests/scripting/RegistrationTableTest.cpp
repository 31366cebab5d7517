// The registration list for the own classes of subsystems 1-5, row by row: every name is reached from
// a bound state the way its row publishes it, at once under its module path or through require.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/Logman.h"
#include "scripting/LuaMain.h"
#include "support/EngineFixture.h"
#include "support/LuaTestSupport.h"

using namespace Vorkelgame;

namespace {

// One line of the registration list. `what` serves only the failure trace, while `preload` decides
// whether the names are keys for require or paths read from the globals.
struct Row {
  const char* what;
  bool preload;
  // At once: full names below the globals. Preload: the keys.
  std::vector<std::string> names;
};

const std::vector<Row>& Rows() {
  // Built on the first call and shared afterwards. A generic type has one flat name with
  // underscores, such as List_Vorkelgame_LuaBehaviour_LuaObjFeild, since a dot would make Lua look
  // for another nested table.
  static const std::vector<Row> rows{
      {"Logman with its delegate types", false, {"Logman", "Logman.LogDelegate", "Logman.LogFormatDelegate"}},
      {"CoroutineUtil", false, {"Vorkelgame.CoroutineUtil"}},
      {"CommTools", false, {"Vorkelgame.Core.Runtime.CommTools"}},
      {"FrameCollector, EFrameState, GameObjectSingleton<FrameCollector>",
       false,
       {"Vorkelgame.Core.Runtime.FrameCollector", "Vorkelgame.Core.Runtime.EFrameState",
        "Vorkelgame.Core.Runtime.FrameCollector.getInstance", "Vorkelgame.Core.Runtime.FrameCollector.IsDestroy",
        "Vorkelgame.Core.Runtime.FrameCollector.OnDestroy"}},
      {"Singleton<AssetsLoaderManager>", false, {"Vorkelgame.Core.Runtime.Singleton_Vorkelgame_Asset_Runtime_AssetsLoaderManager.Instance"}},
      {"NotificationCenter", true, {"Vorkelgame.NotificationCenter"}},
      {"LuaHelper", false, {"Vorkelgame.LuaHelper"}},
      {"LuaBehaviour", false, {"Vorkelgame.LuaBehaviour"}},
      {"LuaObjFeild, a list of it, predicate, action and comparison delegate types over it",
       false,
       {"Vorkelgame.LuaBehaviour.LuaObjFeild", "System.Collections.Generic.List_Vorkelgame_LuaBehaviour_LuaObjFeild",
        "System.Predicate_Vorkelgame_LuaBehaviour_LuaObjFeild", "System.Action_Vorkelgame_LuaBehaviour_LuaObjFeild",
        "System.Comparison_Vorkelgame_LuaBehaviour_LuaObjFeild"}},
      {"TezDelegateUtil with StringDelegate", false, {"TezDelegateUtil", "TezDelegateUtil.StringDelegate"}},
      {"LuaUtil", true, {"Vorkelgame.LuaUtil"}},
      {"LuaButton, LuaPointerButton, LuaDragComponent",
       true,
       {"Vorkelgame.LuaButton", "Vorkelgame.LuaPointerButton", "Vorkelgame.LuaDragComponent"}},
      {"LocalDataUtil", true, {"Vorkelgame.LocalDataUtil"}},
      {"AssetsLoader, AssetsLoaderManager", false, {"Vorkelgame.Asset.Runtime.AssetsLoader", "Vorkelgame.Asset.Runtime.AssetsLoaderManager"}},
      {"GameLanguage, SpriteLanguageManager",
       true,
       {"Vorkelgame.Asset.Runtime.GameLanguage", "Vorkelgame.Asset.Runtime.SpriteLanguageManager"}},
      {"LoadIcon", true, {"Vorkelgame.LoadIcon"}},
      {"LuaDownloadQueue, LuaGameFile", false, {"LuaDownloadQueue", "LuaGameFile"}},
      {"SocketConnection", true, {"Vorkelgame.Net.SocketConnection"}},
      {"HttpManager, Base64ReportUtil", true, {"Vorkelgame.HttpManager", "Vorkelgame.Base64ReportUtil"}},
  };
  return rows;
}

class RegistrationTable : public testsupport::EngineTest {};

// Binds a new LuaMain, then evaluates two short Lua expressions for each name. The expectations
// inside the loop are non-fatal, so one missing name does not hide the others.
TEST_F(RegistrationTable, EveryRowIsReachedAsItsRowSays) {
  LuaMain main;
  // Created before Bind so that errors logged while binding end up in its lines.
  luatest::ErrorLog errors;
  main.Bind(nullptr);
  // The message is evaluated only when the assertion fails, so front() is not reached on an empty
  // list.
  ASSERT_TRUE(errors.lines.empty()) << errors.lines.front();
  lua::LuaState& s = *main.State();
  for (const Row& row : Rows()) {
    for (const std::string& name : row.names) {
      SCOPED_TRACE(std::string(row.what) + ": " + name);
      if (row.preload) {
        EXPECT_EQ(luatest::Eval(s, "type(require('" + name + "'))"), "table");
        // A second require must hand back the same table, or state set on it by one script would
        // be lost to another.
        EXPECT_EQ(luatest::Eval(s, "require('" + name + "') == require('" + name + "')"), "true");
      } else {
        // Each part of the path is looked up on its own, so a missing part names itself.
        EXPECT_NE(luatest::Eval(s, "type(" + name + ")"), "nil");
        // If an earlier part of the path is missing, the index raises an error before type() runs.
        // That text is not "nil" and would pass the check above, so this one looks for ERROR at
        // the start; position 0 limits rfind to a prefix test.
        EXPECT_EQ(luatest::Eval(s, "type(" + name + ")").rfind("ERROR", 0), std::string::npos);
      }
    }
  }
  // Registered once: no name of the list is registered twice.
  EXPECT_TRUE(errors.lines.empty()) << errors.lines.front();
}

TEST_F(RegistrationTable, LogmanAndTheSingletonAccessorWorkFromScripts) {
  LuaMain main;
  main.Bind(nullptr);
  lua::LuaState& s = *main.State();
  ASSERT_EQ(luatest::RunError(s, R"(
    Logman.Log = Logman.LogDelegate(function(m) seen = (seen or '') .. '[' .. m .. ']' end)
    Logman.InvokeLog('one')
    Logman.InvokeLog(2)
    Logman.LogFormat = Logman.LogFormatDelegate(function(f, a) seen = seen .. f .. #a end)
  )"), "");
  // The format and its arguments reach the script delegate unjoined: it appends {0}-{1} and then
  // #a, the argument count 2, to the [one][2] left by the InvokeLog calls.
  Logman::Info("{0}-{1}", 1, 2);
  EXPECT_EQ(luatest::Eval(s, "seen"), "[one][2]{0}-{1}2");
  EXPECT_EQ(luatest::Eval(s, "Logman.LogEnable"), "true");
  ASSERT_EQ(luatest::RunError(s, "Logman.Init({'l'})"), "");
  // The flag is read from both sides after a script call changed it, which shows that Lua reads
  // the live static and not a value copied at binding.
  EXPECT_FALSE(Logman::LogEnable);
  EXPECT_EQ(luatest::Eval(s, "Logman.LogEnable"), "false");
  EXPECT_EQ(luatest::Eval(s, "Vorkelgame.Core.Runtime.CommTools.CountSize(1024)"), "1.00 K");
  EXPECT_EQ(luatest::Eval(s, "Vorkelgame.Core.Runtime.CommTools.AppBaseVersionKey"), "AppBaseVersionKey");
  EXPECT_EQ(luatest::Eval(s, "Vorkelgame.Core.Runtime.Singleton_Vorkelgame_Asset_Runtime_AssetsLoaderManager.Instance == "
                             "Vorkelgame.Asset.Runtime.AssetsLoaderManager.Instance"),
            "true");
  EXPECT_EQ(luatest::Eval(s, "require('Vorkelgame.LuaButton').ButtonState.LONG_PRESS == "
                             "Vorkelgame.LuaButton.ButtonState.LONG_PRESS"),
            "true");
  // Log and LogFormat were given functions of this test's Lua state, and Logman's members are
  // static, so this call comes while `main` is still alive.
  Logman::InitNone();
}

TEST_F(RegistrationTable, TheLuaObjFeildListTakesItsDelegates) {
  LuaMain main;
  main.Bind(nullptr);
  lua::LuaState& s = *main.State();
  // list, names and found are globals because the checks below read them in separate Eval calls.
  // The comparison returns -1, 0 or 1, which sorts c, a, b to a, b, c.
  ASSERT_EQ(luatest::RunError(s, R"(
    local F = Vorkelgame.LuaBehaviour.LuaObjFeild
    local G = System.Collections.Generic.List_Vorkelgame_LuaBehaviour_LuaObjFeild
    list = G.New()
    for _, n in ipairs({"c", "a", "b"}) do local f = F.New() f.name = n list:Add(f) end
    list:Sort(System.Comparison_Vorkelgame_LuaBehaviour_LuaObjFeild(function(x, y)
      return x.name < y.name and -1 or (x.name > y.name and 1 or 0) end))
    names = ""
    list:ForEach(System.Action_Vorkelgame_LuaBehaviour_LuaObjFeild(function(f) names = names .. f.name end))
    found = list:Find(System.Predicate_Vorkelgame_LuaBehaviour_LuaObjFeild(function(f) return f.name == "b" end))
  )"), "");
  EXPECT_EQ(luatest::Eval(s, "names"), "abc");
  EXPECT_EQ(luatest::Eval(s, "found.name"), "b");
  // Positions count from 0: a Count of 3, b at index 1 and the name a at index 0 are joined to
  // 31a.
  EXPECT_EQ(luatest::Eval(s, "list.Count .. list:IndexOf(found) .. list:get_Item(0).name"), "31a");
  // With three items, 3 is the first index past the end.
  EXPECT_NE(luatest::Eval(s, "list:get_Item(3)").find("out of range"), std::string::npos);
}

}  // namespace
