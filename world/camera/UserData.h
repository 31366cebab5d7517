#pragma once
// A per-object string map that scripts and script utilities keep data in (an effect's base sorting
// order under "sortingOrder").
#include <map>
#include <string>

#include "engine/scene/Component.h"

namespace Vorkelgame {

class UserData : public engine::Behaviour {
  ENGINE_TYPE("Vorkelgame.UserData")
 public:
  // Stores the value, replacing an earlier one.
  void SetUserData(const std::string& key, const std::string& value) { userDataList[key] = value; }
  // The stored value; the key must be present (callers test with ContainsKey): a missing key throws
  // std::out_of_range.
  const std::string& GetUserData(const std::string& key) const { return userDataList.at(key); }
  bool ContainsKey(const std::string& key) const { return userDataList.count(key) != 0; }

 private:
  std::map<std::string, std::string> userDataList;
};

}  // namespace Vorkelgame
