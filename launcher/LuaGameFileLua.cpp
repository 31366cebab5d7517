// Script binding of LuaGameFile. Package flags cross as their integer value and sizes as numbers.
// FileBatchMove pairs source and destination entries 1..n (n the source table's length) as text;
// a batch with a destination missing is refused as a whole: nothing moves and the callback gets
// (true, false).
#include "launcher/LuaGameFileLua.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "foundation/Logman.h"
#include "launcher/LuaGameFile.h"
#include "lua/LuaBind.h"

namespace Vorkelgame {
namespace {

void FileBatchMove(lua::LuaTable sources, lua::LuaTable destinations, lua::LuaFunction callback) {
  auto func = std::make_shared<lua::LuaFunction>(std::move(callback));
  LuaGameFile::MoveCallback notify = [func](bool finished, int value) {
    if (!*func) return;
    if (finished) {
      func->Call(true, value != 0);
      func->Dispose();  // the batch's last call
    } else {
      func->Call(false, value);
    }
  };
  std::vector<MoveFileInfo> files;
  const size_t n = sources.Length();
  for (size_t i = 1; i <= n; ++i) {
    auto src = sources.Get<std::string>(static_cast<int>(i));
    auto dst = destinations.Get<std::string>(static_cast<int>(i));
    if (!src || !dst) {
      Logman::LogError("FileBatchMove: entry " + std::to_string(i) + " has no source or destination path");
      notify(true, 0);
      return;
    }
    files.push_back(MoveFileInfo{*src, *dst});
  }
  LuaGameFile::FileBatchMove(std::move(files), std::move(notify));
}

}  // namespace

void RegisterLuaGameFile(lua::LuaState& state) {
  lua::Module(state, "")
      .Class<LuaGameFile>("LuaGameFile")
      .Static("GetDownloadCDNList", [](lua::LuaTable out) { LuaGameFile::GetDownloadCDNList(out); })
      .Static("EditorAssetBundleMode", &LuaGameFile::EditorAssetBundleMode)
      .Static("GetLocalVersionInfo",
              [](std::optional<std::string> kind, lua::LuaTable out) { LuaGameFile::GetLocalVersionInfo(kind.value_or(""), out); })
      .Static("GetHotfixVersionInfo",
              [](std::optional<std::string> kind, lua::LuaTable out) { return LuaGameFile::GetHotfixVersionInfo(kind.value_or(""), out); })
      .Static("GetUpdateAbRecordList",
              [](std::optional<std::string> kind, lua::LuaTable out) { LuaGameFile::GetUpdateAbRecordList(kind.value_or(""), out); })
      .Static("PAssetBundlePath", &LuaGameFile::PAssetBundlePath)
      .Static("FileBatchMove", &FileBatchMove);
}

}  // namespace Vorkelgame
