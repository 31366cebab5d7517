#pragma once
// Files that must survive a crash: written to a temporary file beside the target, flushed to disk
// and renamed over it, so a reader sees the old or the new content, never half of it.
#include <string>

namespace Vorkelgame {

// Returns false with the reason in `error` (and leaves no temporary file) when any step fails.
bool WriteFileReplacing(const std::string& path, const std::string& data, std::string& error);

}  // namespace Vorkelgame
