#include "app/ClientHost.h"

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <sstream>
#include <thread>
#include <vector>

#include "engine/core/Debug.h"
#include "engine/core/Dispatcher.h"
#include "engine/core/Player.h"
#include "engine/host/DesktopAccountSdk.h"
#include "engine/host/DesktopPlatformGlue.h"
#include "engine/host/DesktopPushBridge.h"
#include "engine/host/HostClass.h"
#include "engine/host/ZephServices.h"
#include "engine/host/HostActivity.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/storage/Application.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/storage/Reachability.h"
#include "foundation/Config.h"
#include "foundation/ScreenshotFile.h"
#include "foundation/SingletonRegistry.h"
#include "engine/ui/Text.h"
#include "launcher/LaunchSteps.h"
#include "launcher/Launcher.h"
#include "launcher/LauncherPanels.h"
#include "launcher/UiManager.h"
#include "launcher/VersionControl.h"
#include "net/ThreadPool.h"
#include "platform/JPushPlatform.h"

#ifndef VALCOR_DEFAULT_PACKAGE
#define VALCOR_DEFAULT_PACKAGE ""
#endif
#ifndef VALCOR_DEFAULT_DATA
#define VALCOR_DEFAULT_DATA ""
#endif

namespace valcor::app {

namespace fs = std::filesystem;
using namespace Vorkelgame::Core::Launch::Runtime;

namespace {

// The demo's main script quits by itself after four seconds of game time; this only caps it.
constexpr double kDemoLinger = 10.0;
constexpr int kSafetyFrames = 100000;  // "until idle" never runs without end

// The content download step of the desktop host: without a version server in the configuration
// there is nothing to update against, so the step ends at once instead of waiting on an error panel.
class DesktopDownloadAssets : public DownloadAssets {
 public:
  LauncherOperation Init(bool first) override {
    if (Vorkelgame::Config::Instance().HotUpdateURL().empty()) {
      engine::Debug::Log("valcor: no version server configured (HotUpdateURL); content update skipped");
      mSkipped = true;
      return LauncherOperation::NextStep;
    }
    mSkipped = false;
    return DownloadAssets::Init(first);
  }
  void FinishStep() override {
    if (!mSkipped) DownloadAssets::FinishStep();
  }
  void ResetStep() override {
    if (!mSkipped) DownloadAssets::ResetStep();
  }

 private:
  bool mSkipped = false;
};

void UseDesktopSteps(Launcher* launcher) {
  std::vector<std::unique_ptr<LauncherStep>> steps;
  steps.push_back(std::make_unique<InitEnvironment>());
  steps.push_back(std::make_unique<OpenUI>());
  steps.push_back(std::make_unique<DeleteObsoleteAsset>());
  steps.push_back(std::make_unique<GameCheckNet>(1.0f));
  steps.push_back(std::make_unique<InitSDK>());
  steps.push_back(std::make_unique<DesktopDownloadAssets>());
  steps.push_back(std::make_unique<WarmupShaders>());
  steps.push_back(std::make_unique<GameStart>());
  launcher->ReplaceSteps(std::move(steps));
}

std::optional<std::string> ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::stringstream ss;
  ss << in.rdbuf();
  if (in.bad()) return std::nullopt;
  return ss.str();
}

// Prints a step's progress whenever the step or its figures change.
class ProgressPrinter {
 public:
  void Frame(const Launcher* launcher) {
    LauncherStep* step = launcher ? launcher->CurrentStep() : nullptr;
    if (!step) {
      last_ = nullptr;
      return;
    }
    const int64_t current = step->Current();
    const int64_t total = step->Total();
    if (step == last_ && current == current_ && total == total_) return;
    last_ = step;
    current_ = current;
    total_ = total;
    std::string line = "valcor: step " + step->StepName();
    if (total >= 0) line += " " + std::to_string(current < 0 ? 0 : current) + "/" + std::to_string(total);
    const std::string tips = step->Tips();
    if (!tips.empty()) line += " " + tips;
    engine::Debug::Log(line);
  }

 private:
  const LauncherStep* last_ = nullptr;
  int64_t current_ = 0;
  int64_t total_ = 0;
};

// The desktop player: answers a confirmation or message dialog with its first answer (retry,
// update, OK) once it has been shown for a second, logging what it said. A run that keeps asking
// gives up after kMaxAnswers answers.
class DialogAnswerer {
 public:
  static constexpr int kMaxAnswers = 5;
  static constexpr double kShownSeconds = 1.0;

  // False when the run should stop: one more dialog than the player answers.
  bool Frame(int frame, int fps) {
    UiManager& ui = UiManager::Instance();
    UIComponent* panel = ui.GetUI(UIDefine::eConfirmPanel);
    if (!panel) panel = ui.GetUI(UIDefine::eOkPanel);
    if (!panel) {
      shown_.reset();
      return true;
    }
    if (shown_.get() != panel) {
      shown_ = panel;
      since_ = frame;
      return true;
    }
    if (frame - since_ < static_cast<int>(kShownSeconds * fps)) return true;
    const std::string content = Text(panel, panel->panelId == UIDefine::eOkPanel ? "msg" : "TxtContent");
    if (answers_ >= kMaxAnswers) {
      engine::Debug::LogError("valcor: the dialog \"" + content + "\" came up again after " +
                              std::to_string(kMaxAnswers) + " answers; giving up");
      return false;
    }
    ++answers_;
    shown_.reset();
    if (auto* confirm = dynamic_cast<ConfirmPanel*>(panel)) {
      engine::Debug::Log("valcor: dialog \"" + content + "\" answered with \"" + Text(panel, "TxtOK") + "\"");
      confirm->OnOK();
    } else if (auto* ok = dynamic_cast<OkPanel*>(panel)) {
      engine::Debug::Log("valcor: dialog \"" + content + "\" answered with \"" + Text(panel, "textOk") + "\"");
      ok->OnOK();
    }
    return true;
  }

 private:
  static std::string Text(UIComponent* panel, const std::string& part) {
    auto* t = panel->Member<engine::ui::Text>(part);
    return t ? t->textUtf8() : std::string();
  }

  engine::Ref<UIComponent> shown_;
  int since_ = 0;
  int answers_ = 0;
};

// Clears the configuration override when the run ends, however it ends.
struct ConfigOverride {
  ~ConfigOverride() {
    Vorkelgame::Config::SetOverrideText(std::nullopt);
    Vorkelgame::Config::Destroy();
  }
};

}  // namespace

int RunClient(const HostOptions& opt) {
  engine::Debug::SetConsoleEcho(true);
  engine::Dispatcher::Main().BindToCurrentThread();

  const bool builtInDemo = opt.package.empty();
  fs::path package = builtInDemo ? fs::path(VALCOR_DEFAULT_PACKAGE) : fs::path(opt.package);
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
  ConfigOverride configGuard;
  Vorkelgame::Config::Destroy();
  if (!opt.config.empty()) {
    std::optional<std::string> text = ReadFile(opt.config);
    if (!text) {
      std::fprintf(stderr, "valcor: cannot read the configuration file %s\n", opt.config.c_str());
      return 1;
    }
    Vorkelgame::Config::SetOverrideText(std::move(text));
    engine::Debug::Log("valcor: configuration from " + opt.config);
  }

  engine::Application::Settings s;
  s.streamingAssetsPath = package.string();
  s.dataPath = package.string();
  s.persistentDataPath = (data / "persistent").string();
  s.temporaryCachePath = (data / "cache").string();
  engine::Application::Configure(s);
  engine::Application::setTargetFrameRate(opt.fps);
  engine::PlayerPrefs::Open((data / "persistent" / "prefs.sqlite").string());

  // Desktop stand-ins of the host's platform methods (clipboard, splash, exit), of the push
  // service's bridge and of the telemetry SDK, which writes its events as JSON lines.
  engine::DesktopPlatformGlue::Install(engine::HostActivity::Current());
  static engine::DesktopPushBridge pushBridge;
  engine::HostClass::Register(JPushOstrel::JPushAndroidNative::BridgeClass(), &pushBridge);
  if (auto* telemetry = engine::ZephServices::DesktopZephServices::Installed())
    telemetry->eventsFile = (data / "persistent" / "telemetry-events.jsonl").string();

  // The desktop device is online through its local network; the hot update asks the same question.
  engine::Reachability::Reset();
  Vorkelgame::Package::Runtime::VersionControl::NetworkIsLocalArea() = [] {
    return engine::Reachability::internetReachability() == engine::NetworkReachability::ReachableViaLocalAreaNetwork;
  };

  engine::Scene* start = engine::SceneManager::CreateScene("Launch", "Assets/Scenes/Launch.ostrel",
                                                           engine::LoadSceneMode::Single);
  UseDesktopSteps(Launcher::Instance());
  engine::GameObject* agent = engine::GameObject::Create("LaunchAgent", start);
  agent->AddComponent<LaunchAgent>();

  const float dt = 1.0f / static_cast<float>(opt.fps);
  int maxFrames = opt.frames;
  if (maxFrames < 0 && opt.seconds >= 0) maxFrames = static_cast<int>(opt.seconds * opt.fps);
  const double linger = opt.linger >= 0 ? opt.linger : (builtInDemo ? kDemoLinger : 0.0);
  const int lingerFrames = static_cast<int>(linger * opt.fps);
  // The launcher counts as idle once it has had no current step for a few frames in a row: a
  // reboot leaves it without one for a frame before it starts again.
  constexpr int kIdleFrames = 3;
  int idleFrames = 0;
  int idleSince = -1;  // frame at which the launcher became idle
  bool sdkAnswered = false;
  ProgressPrinter progress;
  DialogAnswerer player;
  int result = 0;
  auto next = std::chrono::steady_clock::now();
  int frame = 0;
  for (;;) {
    if (maxFrames >= 0 && frame >= maxFrames) break;
    if (maxFrames < 0 && frame > 0) {
      Launcher* l = Launcher::getInstance();
      idleFrames = l && !l->CurrentStep() ? idleFrames + 1 : 0;
      if (idleFrames < kIdleFrames) {
        idleSince = -1;
      } else {
        if (idleSince < 0) {
          idleSince = frame;
          if (lingerFrames > 0)
            engine::Debug::Log("valcor: launcher idle; running " + std::to_string(lingerFrames) + " more frames");
        }
        if (frame - idleSince >= lingerFrames) break;
      }
    }
    if (frame >= kSafetyFrames || engine::Application::isQuitting()) break;
    // The desktop account SDK reports that it has started once the SDK object exists.
    if (opt.desktopSdk && !sdkAnswered && Vorkelgame::Config::Instance().SDKType() == "channel" &&
        engine::GameObject::Find(InitEnvironment::SDKObjectName)) {
      sdkAnswered = true;
      engine::DesktopAccountSdk sdk = engine::DesktopAccountSdk::Default(Vorkelgame::Config::Instance().ChannelId());
      sdk.objectName = InitEnvironment::SDKObjectName;
      sdk.Install(engine::HostActivity::Current());
      engine::Debug::Log("valcor: desktop account SDK initialised");
      sdk.AnnounceStart(engine::HostActivity::Current());
    }
    engine::Player::Tick(dt);
    progress.Frame(Launcher::getInstance());
    ++frame;
    if (opt.answerDialogs && !player.Frame(frame, opt.fps)) {
      result = 2;
      break;
    }
    if (opt.realtime) {
      next += std::chrono::microseconds(static_cast<long long>(1e6 / opt.fps));
      std::this_thread::sleep_until(next);
    }
  }
  engine::Debug::Log("valcor: ran " + std::to_string(frame) + " frames");
  if (!opt.screenshot.empty()) {
    std::string error;
    if (Vorkelgame::WriteScreenshotFile(opt.screenshot, error)) {
      engine::Debug::Log("valcor: screenshot " + opt.screenshot);
    } else {
      engine::Debug::LogError("valcor: cannot write the screenshot " + opt.screenshot + ": " + error);
      if (result == 0) result = 1;
    }
  }
  engine::Player::Shutdown();
  engine::HostActivity::Current().Shutdown();
  // Before anything the threads could reach goes: from here nothing they post runs, the pool's
  // transfers are cancelled and every background thread is waited for.
  const size_t running = Vorkelgame::ThreadPool::ShutdownAll();
  engine::PlayerPrefs::Save();
  // Singletons go while everything they reach at destruction still exists.
  Vorkelgame::SingletonRegistry::ResetAll();
  engine::Dispatcher::Main().Shutdown();
  if (running > 0) {
    engine::Debug::LogError("valcor: " + std::to_string(running) + " background threads did not stop");
    if (result == 0) result = 3;
  }
  engine::Debug::Log(result == 0   ? "valcor: clean shutdown"
                     : result == 2 ? "valcor: shut down after giving up on a dialog"
                     : result == 1 ? "valcor: shut down without the screenshot"
                                   : "valcor: shut down with threads still running");
  return result;
}

}  // namespace valcor::app
