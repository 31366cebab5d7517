#pragma once
// The Markdown reference of the script API (what `valcor --lua-api FILE` writes to docs/lua-api.md).
#include <string>

namespace Vorkelgame {

// The reference of a fresh script state with every binding of the fixed list registered.
std::string DescribeScriptApi();
// Writes it to `path` (through a temporary file in the same folder); false, with the reason in
// `error`, when it cannot be written.
bool WriteScriptApi(const std::string& path, std::string* error = nullptr);

}  // namespace Vorkelgame
