// Script binding of the screenshot, file and device helpers. Byte arrays cross as strings (or as
// arrays of numbers 0..255).
#include "scripting/LuaUtilDeviceLua.h"

#include <optional>
#include <stdexcept>

#include "engine/render/Camera.h"
#include "scripting/LuaUtilDevice.h"
#include "scripting/LuaUtilModule.h"

namespace Vorkelgame {
namespace {

// Raw Lua function: it reads argument 1 from the stack itself, because the argument may be a
// string or a table, and leaves one result.
int ConvertByteToBase64(lua_State* L) {
  std::string bytes;
  // The exact type is tested, so a number is refused, not converted to its text.
  if (lua_type(L, 1) == LUA_TSTRING) {
    size_t n = 0;
    // The length comes from Lua, so zero bytes inside the string are kept.
    const char* s = lua_tolstring(L, 1, &n);
    bytes.assign(s, n);
  } else if (lua_type(L, 1) == LUA_TTABLE) {
    const size_t n = lua_objlen(L, 1);
    bytes.reserve(n);
    for (size_t i = 1; i <= n; ++i) {
      lua_rawgeti(L, 1, static_cast<int>(i));
      const bool ok = lua_type(L, -1) == LUA_TNUMBER;
      // The value is copied out before the pop, which keeps the stack level over long arrays.
      const lua_Number v = ok ? lua_tonumber(L, -1) : 0;
      lua_pop(L, 1);
      // Range first, then wholeness: 65 passes, 65.5 and 256 are refused. The error gives the
      // element's 1-based position.
      if (!ok || v < 0 || v > 255 || v != static_cast<int>(v))
        return luaL_error(L, "ConvertByteToBase64: element %d is not a byte", static_cast<int>(i));
      bytes += static_cast<char>(static_cast<unsigned char>(v));
    }
  } else {
    return luaL_argerror(L, 1, "string or byte array expected");
  }
  const std::string text = LuaUtil::ConvertByteToBase64(bytes);
  lua_pushlstring(L, text.data(), text.size());
  return 1;
}

}  // namespace

void RegisterLuaUtilDevice(lua::LuaState& state) {
  LuaUtilModule(state)
      .Function("CaptureScreenshot",
                [](std::optional<std::string> path, engine::Rect rect, engine::Camera* camera, float wr, float hr) {
                  // An absent path becomes the empty string, which selects the default screenshot
                  // path.
                  return LuaUtil::CaptureScreenshot(path.value_or(std::string()), rect, camera, wr, hr);
                })
      .Function("ConvertByteToBase64", &ConvertByteToBase64)
      .Function("DirectoryGetFiles",
                [](const std::string& dir, lua::LuaTable table) {
                  if (!table) throw std::invalid_argument("DirectoryGetFiles: the table is nil");
                  // The listing is finished before the table is touched, so a failure leaves the
                  // table as it was.
                  const std::vector<std::string> files = LuaUtil::DirectoryGetFiles(dir);
                  // Keys start at 0, not at Lua's usual 1: two files go to keys 0 and 1. Entries
                  // already in the table beyond those are not cleared here.
                  for (size_t i = 0; i < files.size(); ++i) table.Set(static_cast<int>(i), files[i]);
                })
      .Function("FileGetCreateTime", &LuaUtil::FileGetCreateTime)
      .Function("DeleteFile", &LuaUtil::DeleteFile)
      .Function("isDebugBuild", &LuaUtil::isDebugBuild)
      .Function("OSTREL_EDITOR", &LuaUtil::OSTREL_EDITOR)
      .Function("SetScreenOrientation", &LuaUtil::SetScreenOrientation)
      .Function("OpenStandbyProtection", &LuaUtil::OpenStandbyProtection);
}

}  // namespace Vorkelgame
