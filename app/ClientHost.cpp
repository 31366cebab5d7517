#include "app/ClientHost.h"

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <thread>

#include "engine/core/Debug.h"
#include "engine/core/Dispatcher.h"
#include "engine/core/Player.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/storage/Application.h"
#include "engine/storage/PlayerPrefs.h"
#include "launcher/Launcher.h"

#ifndef VALCOR_DEFAULT_PACKAGE
#define VALCOR_DEFAULT_PACKAGE ""
#endif
#ifndef VALCOR_DEFAULT_DATA
#define VALCOR_DEFAULT_DATA ""
#endif

namespace valcor::app {

using Vorkelgame::Core::Launch::Runtime::LaunchAgent;
using Vorkelgame::Core::Launch::Runtime::Launcher;

int RunClient(const HostOptions& opt) {
  namespace fs = std::filesystem;
  engine::Debug::SetConsoleEcho(true);
  engine::Dispatcher::Main().BindToCurrentThread();

  fs::path package = opt.package.empty() ? fs::path(VALCOR_DEFAULT_PACKAGE) : fs::path(opt.package);
  fs::path data = opt.data.empty() ? fs::path(VALCOR_DEFAULT_DATA) : fs::path(opt.data);
  if (package.empty()) package = fs::current_path() / "package";
  if (data.empty()) data = fs::current_path() / "valcor-data";
  std::error_code ec;
  fs::create_directories(data / "persistent", ec);
  fs::create_directories(data / "cache", ec);
  if (!fs::is_directory(package)) {
    std::fprintf(stderr, "valcor: package folder %s does not exist\n", package.string().c_str());
    return 1;
  }
  engine::Application::Settings s;
  s.streamingAssetsPath = package.string();
  s.dataPath = package.string();
  s.persistentDataPath = (data / "persistent").string();
  s.temporaryCachePath = (data / "cache").string();
  engine::Application::Configure(s);
  engine::Application::setTargetFrameRate(opt.fps);

  engine::Scene* start = engine::SceneManager::CreateScene("Launch", "Assets/Scenes/Launch.unity",
                                                           engine::LoadSceneMode::Single);
  engine::GameObject* agent = engine::GameObject::Create("LaunchAgent", start);
  agent->AddComponent<LaunchAgent>();

  const float dt = 1.0f / static_cast<float>(opt.fps);
  int maxFrames = opt.frames;
  if (maxFrames < 0 && opt.seconds >= 0) maxFrames = static_cast<int>(opt.seconds * opt.fps);
  const int kSafetyFrames = 100000;  // "until idle" never runs without end
  auto next = std::chrono::steady_clock::now();
  int frame = 0;
  for (;;) {
    if (maxFrames >= 0 && frame >= maxFrames) break;
    if (maxFrames < 0 && frame > 1) {
      Launcher* l = Launcher::getInstance();
      if (l && !l->CurrentStep()) break;
    }
    if (frame >= kSafetyFrames || engine::Application::isQuitting()) break;
    engine::Player::Tick(dt);
    ++frame;
    if (opt.realtime) {
      next += std::chrono::microseconds(static_cast<long long>(1e6 / opt.fps));
      std::this_thread::sleep_until(next);
    }
  }
  engine::Debug::Log("valcor: ran " + std::to_string(frame) + " frames");
  engine::Player::Shutdown();
  engine::PlayerPrefs::Save();
  engine::Dispatcher::Main().Shutdown();
  return 0;
}

}  // namespace valcor::app
