#include "scripting/LuaObjectTool.h"

namespace Vorkelgame {

void LuaObjectTool::AddCall(const std::string& key, lua::LuaTable table, lua::LuaFunction callback) {
  if (auto it = dict_.find(key); it != dict_.end()) {
    it->second.Dispose();
    dict_.erase(it);
  }
  dict_.emplace(key, Record{std::move(callback), std::move(table), ++nextSerial_});
}

// The handles are copied for the call: the script may replace or remove the record meanwhile.
bool LuaObjectTool::Invoke(const std::string& key, const std::optional<std::string>& param, uint64_t* serial) {
  auto it = dict_.find(key);
  if (it == dict_.end()) return false;
  const lua::LuaFunction func = it->second.func.Clone();
  const lua::LuaTable self = it->second.self.Clone();
  *serial = it->second.serial;
  return param ? func.Call(self, *param) : func.Call(self);
}

void LuaObjectTool::Call(const std::string& key, const std::optional<std::string>& param) {
  uint64_t serial = 0;
  Invoke(key, param, &serial);
}

void LuaObjectTool::LuaCall(const std::string& key, const std::optional<std::string>& param) {
  uint64_t serial = 0;
  if (!Invoke(key, param, &serial)) return;
  if (auto it = dict_.find(key); it != dict_.end() && it->second.serial == serial) {
    it->second.Dispose();
    dict_.erase(it);
  }
}

void LuaObjectTool::Remove(const std::string& key) {
  if (auto it = dict_.find(key); it != dict_.end()) {
    it->second.Dispose();
    dict_.erase(it);
  }
}

void LuaObjectTool::Destroy() {
  // Moved out first: disposing may run script code (__gc) that reaches the registry again.
  std::unordered_map<std::string, Record> records = std::move(dict_);
  dict_.clear();
  for (auto& [key, record] : records) record.Dispose();
}

bool LuaObjectTool::Contains(const std::string& key) const { return dict_.count(key) != 0; }
size_t LuaObjectTool::Count() const { return dict_.size(); }

}  // namespace Vorkelgame
