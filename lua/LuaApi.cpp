/*
 * Renders the registration records of one state as Markdown text. The first pass over items and
 * classes gathers the module names in order of appearance; the second writes each module's
 * classes, then its items, with functions held back for one closing table. Classes that have a
 * preload key are skipped there and follow under their own heading. Signature text is not stored:
 * it is produced on the spot by calling the callbacks kept in the function entries.
 */
#include "lua/LuaApi.h"

#include <algorithm>

#include "lua/LuaInternal.h"

namespace lua {
namespace {

using detail::ApiItem;
using detail::ClassInfo;
using detail::FunctionEntry;

std::string Sig(lua_State* L, const FunctionEntry* e) { return e && e->signature ? e->signature(L) : "(...)"; }

// Result type of a getter signature "() -> T".
std::string PropertyType(lua_State* L, const FunctionEntry* getter) {
  const std::string s = Sig(L, getter);
  // "() -> number" has its arrow at index 2, so the text from index 6 on, "number", is the type. A
  // raw getter reports "(...)", which has no arrow and becomes "any".
  const size_t arrow = s.find(" -> ");
  return arrow == std::string::npos ? "any" : s.substr(arrow + 4);
}

void Row(std::string& out, const std::string& member, const char* kind, const std::string& detail) {
  out += "| `" + member + "` | " + kind + " | `" + detail + "` |\n";
}

// One row per form of an overload set, else one row.
void Rows(lua_State* L, std::string& out, const FunctionEntry* e, const char* kind) {
  if (e->forms.empty()) {
    Row(out, e->name, kind, Sig(L, e));
    return;
  }
  for (auto form : e->forms) Row(out, e->name, kind, form(L));
}

void DescribeClass(lua_State* L, const ClassInfo& c, std::string& out) {
  out += "### Class `" + c.fullName + "`\n\n";
  if (!c.preloadKey.empty()) out += "Loaded with `require(\"" + c.preloadKey + "\")`.\n\n";
  if (c.base) out += "Base class: `" + c.base->fullName + "`\n\n";
  // Inherited members do not count: a class that adds nothing to its base gets the "No members."
  // line.
  const bool any = c.constructor || !c.statics.empty() || !c.methods.empty() || !c.properties.empty();
  if (!any) {
    out += "No members.\n\n";
    return;
  }
  out += "| Member | Kind | Signature |\n|---|---|---|\n";
  if (c.constructor) Row(out, "New", "constructor", Sig(L, c.constructor));
  for (const FunctionEntry* e : c.statics) Rows(L, out, e, "static function");
  for (const FunctionEntry* e : c.methods) Rows(L, out, e, "method");
  for (const auto& p : c.properties) {
    const std::string type = PropertyType(L, p.getter) + (p.setter ? "" : " (read-only)");
    Row(out, p.name, p.isStatic ? "static property" : "property", type);
  }
  out += "\n";
}

std::string ModuleTitle(const std::string& m) { return m.empty() ? "Global table" : "Module `" + m + "`"; }

}  // namespace

std::string DescribeApi(LuaState& state) {
  lua_State* L = state.L();
  detail::StateData& d = state.data();
  std::vector<std::string> modules;
  // The linear search keeps first-seen order, which a sorted set would lose.
  auto note = [&](const std::string& m) {
    if (std::find(modules.begin(), modules.end(), m) == modules.end()) modules.push_back(m);
  };
  // Opening a module records an item too, so a module with nothing in it still gets its heading.
  for (const ApiItem& i : d.items) note(i.module);
  for (const auto& c : d.classes)
    if (c->preloadKey.empty()) note(c->module);

  std::string out = "# Lua API\n\n";
  for (const std::string& m : modules) {
    out += "## " + ModuleTitle(m) + "\n\n";
    for (const auto& c : d.classes)
      if (c->preloadKey.empty() && c->module == m) DescribeClass(L, *c, out);
    // Collected apart because functions may be registered between enums and delegates, whose
    // sections would otherwise split the table.
    std::string functions;
    for (const ApiItem& i : d.items) {
      if (i.module != m) continue;
      switch (i.kind) {
        case ApiItem::kEnum:
          out += "### Enum `" + (m.empty() ? i.name : m + "." + i.name) + "`\n\n| Name | Value |\n|---|---|\n";
          for (const auto& [n, v] : i.values) out += "| `" + n + "` | " + std::to_string(v) + " |\n";
          out += "\n";
          break;
        case ApiItem::kValueType: {
          out += "### Value type `" + (m.empty() ? i.name : m + "." + i.name) + "`\n\nTable with fields";
          // The index only selects the separator: fields x, y and z of Vector3 give "`x`, `y`,
          // `z`", and the loop below gives "Vector3.New(x, y, z)".
          for (size_t k = 0; k < i.fields.size(); ++k) out += (k ? ", `" : " `") + i.fields[k] + "`";
          out += "; `" + i.name + ".New(";
          for (size_t k = 0; k < i.fields.size(); ++k) out += (k ? ", " : "") + i.fields[k];
          out += ")` makes one.\n\n";
          break;
        }
        // The signature shown is that of the callback, not of the constructor, since
        // Module::Delegate replaces the entry's signature.
        case ApiItem::kDelegate:
          out += "### Delegate `" + (m.empty() ? i.name : m + "." + i.name) + "`\n\n`" + i.name +
                 "(func[, self])` makes a native callback `" + Sig(L, i.function) +
                 "` that calls `func` (with `self` first when given).\n\n";
          break;
        case ApiItem::kFunction:
          if (i.function && !i.function->forms.empty()) {
            for (auto form : i.function->forms) functions += "| `" + i.name + "` | `" + form(L) + "` |\n";
          } else {
            functions += "| `" + i.name + "` | `" + Sig(L, i.function) + "` |\n";
          }
          break;
        case ApiItem::kModule:
          break;
      }
    }
    if (!functions.empty()) out += "### Functions\n\n| Function | Signature |\n|---|---|\n" + functions + "\n";
  }
  // Delays the heading until a preloaded class turns up, so a state without one gets no empty
  // section.
  bool header = false;
  for (const auto& c : d.classes) {
    if (c->preloadKey.empty()) continue;
    if (!header) out += "## Preloaded classes\n\n";
    header = true;
    DescribeClass(L, *c, out);
  }
  return out;
}

}  // namespace lua
