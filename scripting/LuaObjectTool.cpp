#include "scripting/LuaObjectTool.h"

#include "foundation/SingletonRegistry.h"

namespace Vorkelgame {
namespace {
uint64_t gNextSerial = 0;
}

std::unordered_map<std::string, LuaObjectTool::Record>& LuaObjectTool::LuaDict() {
  static std::unordered_map<std::string, Record> dict;
  static bool registered = false;
  if (!registered) {
    registered = true;
    SingletonRegistry::Add([] {
      Destroy();
      registered = false;
    });
  }
  return dict;
}

void LuaObjectTool::AddCall(const std::string& key, lua::LuaTable table, lua::LuaFunction callback) {
  auto& dict = LuaDict();
  if (auto it = dict.find(key); it != dict.end()) {
    it->second.Dispose();
    dict.erase(it);
  }
  dict.emplace(key, Record{std::move(callback), std::move(table), ++gNextSerial});
}

// The handles are copied for the call: the script may replace or remove the record meanwhile.
bool LuaObjectTool::Invoke(const std::string& key, const std::string& param, uint64_t* serial) {
  auto& dict = LuaDict();
  auto it = dict.find(key);
  if (it == dict.end()) return false;
  const lua::LuaFunction func = it->second.func.Clone();
  const lua::LuaTable self = it->second.self.Clone();
  *serial = it->second.serial;
  return func.Call(self, param);
}

void LuaObjectTool::Call(const std::string& key, const std::string& param) {
  uint64_t serial = 0;
  Invoke(key, param, &serial);
}

void LuaObjectTool::LuaCall(const std::string& key, const std::string& param) {
  uint64_t serial = 0;
  if (!Invoke(key, param, &serial)) return;
  auto& dict = LuaDict();
  if (auto it = dict.find(key); it != dict.end() && it->second.serial == serial) {
    it->second.Dispose();
    dict.erase(it);
  }
}

void LuaObjectTool::Remove(const std::string& key) {
  auto& dict = LuaDict();
  if (auto it = dict.find(key); it != dict.end()) {
    it->second.Dispose();
    dict.erase(it);
  }
}

void LuaObjectTool::Destroy() {
  auto& dict = LuaDict();
  for (auto& [key, record] : dict) record.Dispose();
  dict.clear();
}

bool LuaObjectTool::Contains(const std::string& key) { return LuaDict().count(key) != 0; }
size_t LuaObjectTool::Count() { return LuaDict().size(); }

}  // namespace Vorkelgame
