/*
 * Gives a test a clean engine: its own folders, fresh singletons, open preferences and a record of
 * the log. SetUp resets the global engine state before it points the application at the new
 * folders, and TearDown resets it again so that nothing reaches the next test. Log lines can
 * arrive from several threads, so LogCapture takes its mutex for each access to them.
 */
#include "support/EngineFixture.h"

#include <atomic>
#include <random>
#include <unistd.h>

#include "engine/core/Dispatcher.h"
#include "engine/host/HostActivity.h"
#include "foundation/SingletonRegistry.h"
#include "engine/core/Player.h"
#include "engine/core/WallClock.h"
#include "engine/storage/Application.h"
#include "engine/storage/PlayerPrefs.h"
#include "foundation/Logman.h"

namespace testsupport {

TempDir::TempDir() {
  static std::atomic<int> counter{0};
  std::random_device rd;
  // The process id keeps parallel test runs apart, the counter separates folders within one
  // process, and the random number avoids leftovers of an earlier process with the same id.
  path_ = std::filesystem::temp_directory_path() /
          ("valcor-test-" + std::to_string(getpid()) + "-" + std::to_string(counter++) + "-" + std::to_string(rd()));
  std::filesystem::create_directories(path_);
}

TempDir::~TempDir() {
  std::error_code ec;
  // The overload with an error code does not throw on a failed removal, which matters in a
  // destructor.
  std::filesystem::remove_all(path_, ec);
}

LogCapture::LogCapture() {
  id_ = engine::Debug::AddThreadedListener([this](const std::string& m, const std::string&, engine::LogType t) {
    std::lock_guard lock(mutex_);
    lines_.push_back({t, m});
  });
}

// The listener uses this object, so it is removed before the members are destroyed.
LogCapture::~LogCapture() { engine::Debug::RemoveListener(id_); }

std::vector<LogCapture::Line> LogCapture::Lines() const {
  std::lock_guard lock(mutex_);
  return lines_;
}

// Counts lines, not occurrences: a line that contains the text twice adds one.
int LogCapture::Count(const std::string& needle) const {
  std::lock_guard lock(mutex_);
  int n = 0;
  for (auto& l : lines_)
    if (l.text.find(needle) != std::string::npos) ++n;
  return n;
}

// An empty needle counts every line of the given type.
int LogCapture::Count(engine::LogType type, const std::string& needle) const {
  std::lock_guard lock(mutex_);
  int n = 0;
  for (auto& l : lines_)
    if (l.type == type && (needle.empty() || l.text.find(needle) != std::string::npos)) ++n;
  return n;
}

void LogCapture::Clear() {
  std::lock_guard lock(mutex_);
  lines_.clear();
}

std::string LogCapture::Dump() const {
  std::lock_guard lock(mutex_);
  std::string s;
  for (auto& l : lines_) s += std::string("[") + engine::LogTypeName(l.type) + "] " + l.text + "\n";
  return s;
}

void EngineTest::SetUp() {
  engine::Dispatcher::Main().BindToCurrentThread();
  engine::Player::Reset();
  engine::WallClock::Reset();
  // Resets come before the new paths and preferences are set, so singletons made later start with
  // this test's folders.
  Vorkelgame::SingletonRegistry::ResetAll();
  Logman::InitNone();
  Logman::LogEnable = Logman::WarningEnable = Logman::ErrorEnable = Logman::ExceptionEnable = true;
  Logman::SocketLogEnable = true;
  temp_ = std::make_unique<TempDir>();
  persistent_ = temp_->path() / "persistent";
  package_ = temp_->path() / "package";
  install_ = temp_->path() / "install";
  cache_ = temp_->path() / "cache";
  for (auto* p : {&persistent_, &package_, &install_, &cache_}) std::filesystem::create_directories(*p);
  engine::Application::Settings s;
  s.persistentDataPath = persistent_.string();
  s.streamingAssetsPath = package_.string();
  s.dataPath = install_.string();
  s.temporaryCachePath = cache_.string();
  engine::Application::Configure(s);
  engine::PlayerPrefs::Open((persistent_ / "prefs.sqlite").string());
  // Capturing starts last, so messages from the setup itself are not in the record.
  log_ = std::make_unique<LogCapture>();
}

void EngineTest::TearDown() {
  engine::HostActivity::Current().Shutdown();  // no UI-thread task of this test runs in the next
  engine::Player::Reset();
  engine::WallClock::Reset();
  Vorkelgame::SingletonRegistry::ResetAll();
  engine::Dispatcher::Main().Drain();
  // The preferences file lies inside the temporary folder, so it is closed before temp_ deletes
  // that folder. The capture stays until after the resets and the drain and so still records what
  // they log.
  engine::PlayerPrefs::Close();
  log_.reset();
  temp_.reset();
}

// dt is the length of each frame, not of the whole call: 3 frames with 0.5 advance the player by
// 1.5.
void EngineTest::Tick(int frames, float dt) {
  for (int i = 0; i < frames; ++i) engine::Player::Tick(dt);
}

}  // namespace testsupport
