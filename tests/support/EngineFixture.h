#pragma once
// Fresh engine per test: temporary folders for every storage root, a fresh player, the
// key-value store in the temp folder, a capture of every engine log message, fixed-step ticks.
#include <gtest/gtest.h>

#include <filesystem>
#include <mutex>
#include <string>
#include <vector>

#include "engine/core/Debug.h"

namespace testsupport {

class TempDir {
 public:
  TempDir();
  ~TempDir();
  const std::filesystem::path& path() const { return path_; }
  std::string str() const { return path_.string(); }

 private:
  std::filesystem::path path_;
};

class LogCapture {
 public:
  LogCapture();
  ~LogCapture();
  struct Line {
    engine::LogType type;
    std::string text;
  };
  std::vector<Line> Lines() const;
  // Number of captured lines containing `needle` (of the given type, or any when omitted).
  int Count(const std::string& needle) const;
  int Count(engine::LogType type, const std::string& needle = {}) const;
  bool Contains(const std::string& needle) const { return Count(needle) > 0; }
  void Clear();
  std::string Dump() const;

 private:
  mutable std::mutex mutex_;
  std::vector<Line> lines_;
  int id_;
};

class EngineTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;
  // Runs n frames of dt seconds each.
  void Tick(int frames = 1, float dt = 1.0f / 30.0f);
  // Ticks until pred holds or maxFrames passed; returns pred().
  template <class P>
  bool TickUntil(P pred, int maxFrames = 1000, float dt = 1.0f / 30.0f) {
    for (int i = 0; i < maxFrames && !pred(); ++i) Tick(1, dt);
    return pred();
  }

  std::unique_ptr<TempDir> temp_;
  std::unique_ptr<LogCapture> log_;
  std::filesystem::path persistent_, package_, install_, cache_;
};

}  // namespace testsupport
