#pragma once
// Files that must survive a crash: written to a temporary file beside the target, flushed to disk
// and renamed over it, so a reader sees the old or the new content, never half of it.
//
// Every flush to disk (fsync) of these files, of the hot update's staged and installed bundles and
// of their folders goes through the Flush functions below, which count the flushes made on the main
// thread and on other threads, and which a benchmark may switch off to measure its baseline.
#include <cstdint>
#include <string>

namespace Vorkelgame {

// Returns false with the reason in `error` (and leaves no temporary file) when any step fails.
bool WriteFileReplacing(const std::string& path, const std::string& data, std::string& error);

// Flushes an open file's data (and the size needed to read it back); false when it fails.
bool FlushDescriptor(int fd);
// Flushes the file or folder at `path` (a folder: the names made or renamed in it); false when it
// cannot be opened or flushed.
bool FlushFile(const std::string& path);
bool FlushFolder(const std::string& path);

struct FlushCount {
  int64_t mainThread = 0;    // flushes made on the main-thread dispatcher's thread
  int64_t otherThreads = 0;  // on any other thread
};
// Flushes made since the process started (also those skipped while switched off).
FlushCount FlushesMade();

// Benchmark switch: while false every flush is skipped and reported as done. Never set by the client.
void SetFlushesEnabled(bool enabled);

}  // namespace Vorkelgame
