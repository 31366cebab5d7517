#pragma once
// Registry from a string key (ordinal) to a script callback: the platform bridges route the
// answers of the platform SDKs to scripts through it. Each owner (the platform relay, each SDK
// bridge, the platform glue) holds a registry of its own and destroys it with itself; a registry
// disposes every handle it replaces, removes or still holds when it is destroyed, each exactly
// once. Main thread only; answers of other threads arrive through the main-thread dispatcher first.
//
// A call is protected: a script error is logged with its traceback and the registry stays usable.
#include <cstdint>
#include <optional>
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

  LuaObjectTool() = default;
  ~LuaObjectTool() { Destroy(); }
  LuaObjectTool(const LuaObjectTool&) = delete;
  LuaObjectTool& operator=(const LuaObjectTool&) = delete;

  // Replaces (disposing) any record of the key.
  void AddCall(const std::string& key, lua::LuaTable table, lua::LuaFunction callback);
  // Calls the key's function with (table, param), or with (table) alone when param is none; the
  // record stays. Unknown keys do nothing.
  void Call(const std::string& key, const std::optional<std::string>& param);
  void Call(const std::string& key, const char* param) {  // null: none
    Call(key, param ? std::optional<std::string>(param) : std::nullopt);
  }
  // The same call, then the record is disposed and removed (a one-shot answer). A call that
  // raises keeps the record.
  void LuaCall(const std::string& key, const std::optional<std::string>& param);
  void LuaCall(const std::string& key, const char* param) {  // null: none
    LuaCall(key, param ? std::optional<std::string>(param) : std::nullopt);
  }
  // Disposes and removes the key's record.
  void Remove(const std::string& key);
  // Disposes every record and empties the registry.
  void Destroy();

  bool Contains(const std::string& key) const;
  size_t Count() const;

 private:
  // False when the key is unknown or the call raised.
  bool Invoke(const std::string& key, const std::optional<std::string>& param, uint64_t* serial);

  std::unordered_map<std::string, Record> dict_;
  uint64_t nextSerial_ = 0;
};

}  // namespace Vorkelgame
