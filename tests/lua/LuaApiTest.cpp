/*
 * Registers a small API in a Lua state and checks the Markdown that DescribeApi makes from it. The
 * native types below exist only to supply signatures, and their functions are not called here. The
 * expected fragments are searched one after the other, so the test fixes their order as well as
 * their text.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "engine/core/Object.h"
#include "lua/LuaApi.h"
#include "lua/LuaBind.h"

namespace {

class Widget : public engine::Object {
 public:
  int Resize(int w, float scale) { return static_cast<int>(w * scale); }
  std::string title;
};
// Adds no members, so its section is there to show the base class line.
class Button : public Widget {};
enum class EFrameState { None = 0, Running = 1 };
struct Notes {};

TEST(LuaApi, DescribesTheRegistrationsAsMarkdown) {
  lua::LuaState state;
  lua::Module(state, "Vorkelgame.Net");  // an empty module is listed too
  lua::Module m(state, "Vorkelgame.Core.Runtime");
  // The leading Widget& of a method is the receiver and is left out of the documented arguments.
  // Find is registered after the methods but listed before them: the document groups members by
  // kind, not by order of registration.
  m.Class<Widget>("Widget")
      .Constructor<>()
      .Method("Resize", &Widget::Resize)
      .Method("Place", lua::Overload([](Widget&, int) {}, [](Widget&, const std::string&, std::optional<float>) {}))
      .Property("title", &Widget::title)
      .Static("Find", [](const std::string&) -> Widget* { return nullptr; })
      .StaticProperty("Count", [] { return 3; });
  m.Class<Button, Widget>("Button");
  m.Enum<EFrameState>("EFrameState", {{"None", EFrameState::None}, {"Running", EFrameState::Running}});
  m.Delegate<void(const std::string&)>("LogDelegate");
  // A tuple stands for several results, here documented as boolean, string.
  m.Function("Split", [](const std::string&) { return std::make_tuple(true, std::string()); });
  lua::Module(state, "engine").ValueType<engine::Vector3>();
  // A preloaded class is listed under the last heading, with its require path, and not under a
  // module.
  lua::Preload<Notes>(state, "Vorkelgame.NotificationCenter").Static("Post", [](const std::string&, int) {});

  const std::string doc = lua::DescribeApi(state);
  const char* expected[] = {
      "# Lua API",
      "## Module `Vorkelgame.Net`",
      "## Module `Vorkelgame.Core.Runtime`",
      "### Class `Vorkelgame.Core.Runtime.Widget`",
      "| `New` | constructor | `() -> Vorkelgame.Core.Runtime.Widget` |",
      "| `Find` | static function | `(string) -> Vorkelgame.Core.Runtime.Widget` |",
      "| `Resize` | method | `(integer, number) -> integer` |",
      "| `Place` | method | `(integer)` |\n| `Place` | method | `(string, number?)` |",  // one row per form
      "| `title` | property | `string` |",
      "| `Count` | static property | `integer (read-only)` |",
      "### Class `Vorkelgame.Core.Runtime.Button`\n\nBase class: `Vorkelgame.Core.Runtime.Widget`",
      "### Enum `Vorkelgame.Core.Runtime.EFrameState`",
      "| `Running` | 1 |",
      "### Delegate `Vorkelgame.Core.Runtime.LogDelegate`",
      "native callback `(string)`",
      "| `Split` | `(string) -> boolean, string` |",
      "### Value type `engine.Vector3`",
      "`Vector3.New(x, y, z)`",
      "## Preloaded classes",
      "Loaded with `require(\"Vorkelgame.NotificationCenter\")`.",
      "| `Post` | static function | `(string, integer)` |",
  };
  size_t at = 0;
  for (const char* e : expected) {
    // The search resumes at the start of the previous match, not behind it, so a fragment may
    // overlap the one before but may not precede it.
    const size_t found = doc.find(e, at);
    ASSERT_NE(found, std::string::npos) << "missing or out of order: " << e << "\n" << doc;
    at = found;
  }
  engine::ObjectStore::Clear();
}

}  // namespace
