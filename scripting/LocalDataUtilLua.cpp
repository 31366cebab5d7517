// Script binding of LocalDataUtil: the forms with and without a file name are one function each,
// a missing or nil trailing argument selecting the shorter form. A nil key or value reads as "".
#include "scripting/LocalDataUtilLua.h"

#include <optional>
#include <string>

#include "scripting/LocalDataUtil.h"
#include "lua/LuaBind.h"

namespace Vorkelgame {

void RegisterLocalDataUtil(lua::LuaState& state) {
  using Text = std::optional<std::string>;
  lua::Preload<LocalDataUtil>(state, "Vorkelgame.LocalDataUtil")
      .Static("SetLocalData",
              [](Text key, Text value, Text fileName) {
                LocalDataUtil::SetLocalData(key.value_or(""), value.value_or(""),
                                            fileName.value_or(LocalDataUtil::DefaultFileName));
              })
      .Static("GetLocalData",
              [](Text key, Text param, Text fileName) {
                return LocalDataUtil::GetLocalData(key.value_or(""), param.value_or(""),
                                                   fileName.value_or(LocalDataUtil::DefaultFileName));
              })
      .Static("DeleteLocalData", [](Text keys, Text fileName) {
        LocalDataUtil::DeleteLocalData(keys.value_or(""), fileName.value_or(LocalDataUtil::DefaultFileName));
      });
}

}  // namespace Vorkelgame
