/*
 * Splits the text in one pass, gathering characters into a key up to '=' and into a value up to
 * ',', then stores the pair in a map that is not cleared between calls.
 */
#include "mapeditor/data/SharpluaTable.h"

#include <stdexcept>

namespace LuaTableToCsSharp {

std::map<std::string, std::string>& SharpluaTable::Parse(const std::string& s) {
  luatable = s;
  if (s.empty() || s.front() != '{') throw std::invalid_argument("Parse failure\xEF\xBC\x8C format error(Must begin with {)");
  if (s.back() != '}') throw std::invalid_argument("Parse failure\xEF\xBC\x8C format error(Must end with})");
  std::string key, value;
  bool readingKey = true;
  const size_t last = s.size() - 1;
  for (size_t i = 1; i < s.size(); ++i) {
    const char c = s[i];
    // The closing brace ends the last pair, since no comma follows it; "{}" therefore stores an
    // empty key with an empty value.
    if (i == last) {
      dic[key] = value;
      break;
    }
    if (c == ',') {
      dic[key] = value;
      key.clear();
      value.clear();
      readingKey = true;
    } else if (c == '=') {
      readingKey = false;
    } else if (c == '{') {
      // The nested literal up to its matching brace (or the end of the text).
      size_t j = i;
      // In "{a=1,b={2,3}}" depth returns to 0 at index 11, so b gets "{2,3}" and the inner comma
      // splits nothing.
      int depth = 0;
      for (; j < s.size(); ++j) {
        if (s[j] == '{') ++depth;
        else if (s[j] == '}' && --depth == 0) break;
      }
      if (j >= s.size()) j = s.size() - 1;
      value.append(s, i, j - i + 1);
      i = j;
    } else {
      (readingKey ? key : value) += c;
    }
  }
  return dic;
}

}  // namespace LuaTableToCsSharp
