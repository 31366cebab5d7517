#pragma once
// Registry from a string key (ordinal) to a script callback: the platform bridges route the
// answers of the platform SDKs to scripts through it. Main thread only; answers of other threads
// arrive through the main-thread dispatcher first.
#include <cstdint>
#include <string>
#include <unordered_map>

#include "lua/LuaRef.h"

namespace Vorkelgame {

class LuaObjectTool {
 public:
  // One registered callback: called as func(self, param), self nil when there is no table.
  struct Record {
    lua::LuaFunction func;
    lua::LuaTable self;
    uint64_t serial = 0;  // tells a replaced record from the one a call started with
    void Dispose() {
      func.Dispose();
      self.Dispose();
    }
  };

  // Replaces (disposing) any record of the key.
  static void AddCall(const std::string& key, lua::LuaTable table, lua::LuaFunction callback);
  // Calls the key's function with (table, param); the record stays. Unknown keys do nothing.
  static void Call(const std::string& key, const std::string& param);
  // The same call, then the record is disposed and removed (a one-shot answer). A call that
  // raises keeps the record.
  static void LuaCall(const std::string& key, const std::string& param);
  // Disposes and removes the key's record.
  static void Remove(const std::string& key);
  // Disposes every record and empties the map.
  static void Destroy();

  static bool Contains(const std::string& key);
  static size_t Count();

 private:
  // False when the key is unknown or the call raised.
  static bool Invoke(const std::string& key, const std::string& param, uint64_t* serial);
  static std::unordered_map<std::string, Record>& LuaDict();
};

}  // namespace Vorkelgame
