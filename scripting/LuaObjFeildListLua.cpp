// The list of LuaObjFeild for scripts: a 0-based list of shared records with the list operations
// scripts use (Add, Count, indexing, Insert, Remove, Find and ForEach with a predicate or an action,
// Sort with a comparison), and the three delegate types those take. Out-of-range indexes are script
// errors.
#include "scripting/LuaObjFeildListLua.h"

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "lua/LuaBind.h"
#include "scripting/LuaObjFeild.h"

namespace Vorkelgame {
namespace {

using Feild = std::shared_ptr<LuaObjFeild>;
using Predicate = std::function<bool(Feild)>;
using Action = std::function<void(Feild)>;
using Comparison = std::function<int(Feild, Feild)>;

struct FeildList {
  std::vector<Feild> items;

  size_t Index(int i, bool end = false) const {
    if (i < 0 || static_cast<size_t>(i) > items.size() || (!end && static_cast<size_t>(i) == items.size()))
      throw lua::Error("index " + std::to_string(i) + " is out of range (count " + std::to_string(items.size()) + ")");
    return static_cast<size_t>(i);
  }
  int IndexOf(const Feild& f) const {
    auto it = std::find(items.begin(), items.end(), f);
    return it == items.end() ? -1 : static_cast<int>(it - items.begin());
  }
  int FindIndex(const Predicate& match) const {
    if (!match) throw lua::Error("a predicate is required");
    for (size_t i = 0; i < items.size(); ++i)
      if (match(items[i])) return static_cast<int>(i);
    return -1;
  }
};

constexpr const char* kArgument = "Vorkelgame_LuaBehaviour_LuaObjFeild";

}  // namespace

void RegisterLuaObjFeildListLua(lua::LuaState& state) {
  using L = FeildList;
  lua::Module(state, "System.Collections.Generic")
      .Class<FeildList>(std::string("List_") + kArgument)
      .Constructor<>()
      .Property("Count", [](L& l) { return static_cast<int>(l.items.size()); })
      .Method("Add", [](L& l, Feild f) { l.items.push_back(std::move(f)); })
      .Method("get_Item", [](L& l, int i) { return l.items[l.Index(i)]; })
      .Method("set_Item", [](L& l, int i, Feild f) { l.items[l.Index(i)] = std::move(f); })
      .Method("Insert", [](L& l, int i, Feild f) { l.items.insert(l.items.begin() + l.Index(i, true), std::move(f)); })
      .Method("RemoveAt", [](L& l, int i) { l.items.erase(l.items.begin() + l.Index(i)); })
      .Method("Remove",
              [](L& l, Feild f) {
                const int i = l.IndexOf(f);
                if (i >= 0) l.items.erase(l.items.begin() + i);
                return i >= 0;
              })
      .Method("Contains", [](L& l, Feild f) { return l.IndexOf(f) >= 0; })
      .Method("IndexOf", [](L& l, Feild f) { return l.IndexOf(f); })
      .Method("Clear", [](L& l) { l.items.clear(); })
      .Method("Find",
              [](L& l, Predicate match) {
                const int i = l.FindIndex(match);
                return i >= 0 ? l.items[static_cast<size_t>(i)] : Feild();
              })
      .Method("FindIndex", [](L& l, Predicate match) { return l.FindIndex(match); })
      .Method("Exists", [](L& l, Predicate match) { return l.FindIndex(match) >= 0; })
      .Method("ForEach",
              [](L& l, Action action) {
                if (!action) throw lua::Error("an action is required");
                const std::vector<Feild> copy = l.items;  // the action may change the list
                for (const Feild& f : copy) action(f);
              })
      .Method("Sort",
              [](L& l, Comparison compare) {
                if (!compare) throw lua::Error("a comparison is required");
                std::stable_sort(l.items.begin(), l.items.end(),
                                 [&](const Feild& a, const Feild& b) { return compare(a, b) < 0; });
              })
      .Method("ToArray", [](L& l) { return l.items; });
  lua::Module(state, "System")
      .Delegate<bool(Feild)>(std::string("Predicate_") + kArgument)
      .Delegate<void(Feild)>(std::string("Action_") + kArgument)
      .Delegate<int(Feild, Feild)>(std::string("Comparison_") + kArgument);
}

}  // namespace Vorkelgame
