#pragma once
// Reads one flat Lua table literal ("{a=1,b={2,3}}") into pairs of texts, without unquoting or
// converting anything.
#include <map>
#include <string>

namespace LuaTableToCsSharp {

class SharpluaTable {
 public:
  std::string luatable;
  std::map<std::string, std::string> dic;  // pairs of every text parsed with this object

  // Throws std::invalid_argument "Parse failure， format error(Must begin with {)" or
  // "...(Must end with})". A key seen again takes the later value.
  std::map<std::string, std::string>& Parse(const std::string& luatable);
};

}  // namespace LuaTableToCsSharp
