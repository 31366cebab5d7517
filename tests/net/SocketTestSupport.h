/*
 * Gives the connection tests a fixture that captures log lines in memory, clears telemetry and
 * restores the settings each test changed. Helpers search the captured lines by prefix or by
 * content.
 */
#pragma once
// Shared pieces of the connection tests: settings and telemetry reset, and captured log lines.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "engine/core/Debug.h"
#include "engine/core/Dispatcher.h"
#include "net/SocketSettings.h"
#include "platform/RecordPointManager.h"
#include "support/TcpPeer.h"

namespace sockettest {

// Printable text that barely compresses.
inline std::string NoisyText(size_t n, unsigned seed = 7) {
  // The fixed seed makes every run use the same text. Characters run from 0x21 to 0x7E, 94 values
  // or about 6.6 bits each, so packing saves less than a fifth.
  std::mt19937 rng(seed);
  std::string s(n, ' ');
  for (auto& c : s) c = static_cast<char>(0x21 + rng() % 94);
  return s;
}

class SocketFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    // Draining comes before the listener is added, so that older lines do not land in lines_.
    engine::Dispatcher::Main().Drain();  // lines left by an earlier test
    saved_ = SocketSettings::Current();
    RecordPointManager::Instance().ClearRecorded();
    listener_ = engine::Debug::AddMessageListener(
        [this](const std::string& m, const std::string&, engine::LogType) { lines_.push_back(m); });
  }
  void TearDown() override {
    // The listener captures this fixture. It still hears the last drain, then has to be removed
    // before the fixture is destroyed.
    engine::Dispatcher::Main().Drain();
    engine::Debug::RemoveListener(listener_);
    SocketSettings::SetCurrent(saved_);
  }

  void Configure(void (*change)(SocketSettings&)) {
    SocketSettings s = SocketSettings::Current();
    change(s);
    ASSERT_TRUE(SocketSettings::SetCurrent(s));
  }
  bool Logged(const std::string& prefix) const {
    for (const auto& l : lines_)
      if (l.rfind(prefix, 0) == 0) return true;
    return false;
  }
  bool LoggedAnywhere(const std::string& part) const {
    for (const auto& l : lines_)
      if (l.find(part) != std::string::npos) return true;
    return false;
  }
  // For lines that may arrive later than the step that causes them; returns false if the pumping
  // gives up first.
  bool WaitLogged(const std::string& prefix) {
    return testsupport::PumpUntil([&] { return Logged(prefix); });
  }
  std::vector<std::string> LinesStartingWith(const std::string& prefix) const {
    std::vector<std::string> out;
    for (const auto& l : lines_)
      if (l.rfind(prefix, 0) == 0) out.push_back(l);
    return out;
  }

  // Filled by the listener in order of arrival. Tests with several rounds clear it between them.
  std::vector<std::string> lines_;

 private:
  SocketSettings saved_;
  int listener_ = 0;
};

}  // namespace sockettest
