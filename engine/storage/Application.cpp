/*
 * Holds the process-wide settings in one lazily built object that the getters read and the two
 * configure functions replace as a whole. The frame rate and the quit flag are separate atomics,
 * so configuring leaves them alone.
 */
#include "engine/storage/Application.h"

#include <atomic>
#include <filesystem>

namespace engine {
namespace {

Application::Settings Defaults() {
  namespace fs = std::filesystem;
  Application::Settings s;
  auto base = fs::current_path() / "valcor-data";
  s.persistentDataPath = (base / "persistent").string();
  s.streamingAssetsPath = (base / "package").string();
  s.dataPath = (base / "install").string();
  s.temporaryCachePath = (base / "cache").string();
  return s;
}

Application::Settings& S() {
  // Built on first use, so the default folders follow the working directory of that moment.
  static Application::Settings s = Defaults();
  return s;
}
std::atomic<int> gTargetFrameRate{-1};
std::atomic<bool> gQuitting{false};

}  // namespace

void Application::Configure(const Settings& settings) {
  // Only the four paths have a fallback, taken from the working directory at this call; other
  // empty strings are stored as given.
  Settings d = Defaults();
  Settings s = settings;
  if (s.persistentDataPath.empty()) s.persistentDataPath = d.persistentDataPath;
  if (s.streamingAssetsPath.empty()) s.streamingAssetsPath = d.streamingAssetsPath;
  if (s.dataPath.empty()) s.dataPath = d.dataPath;
  if (s.temporaryCachePath.empty()) s.temporaryCachePath = d.temporaryCachePath;
  S() = s;
}

void Application::ConfigureEditorProject(const std::string& projectDir) {
  namespace fs = std::filesystem;
  Settings s = S();
  std::error_code ec;
  fs::path project = fs::absolute(fs::path(projectDir.empty() ? "." : projectDir), ec).lexically_normal();
  // A trailing slash leaves an empty last component, which this removes: "/work/game/" becomes
  // "/work/game", and dataPath "/work/game/Assets". An empty projectDir stands for the working
  // directory.
  if (!project.has_filename()) project = project.parent_path();
  s.dataPath = (project / "Assets").string();
  s.isEditor = true;
  S() = s;
}

// The getters return references into the shared object, so a later configure call changes what a
// held reference shows.
const Application::Settings& Application::Current() { return S(); }
const std::string& Application::persistentDataPath() { return S().persistentDataPath; }
const std::string& Application::streamingAssetsPath() { return S().streamingAssetsPath; }
const std::string& Application::dataPath() { return S().dataPath; }
const std::string& Application::temporaryCachePath() { return S().temporaryCachePath; }
const std::string& Application::identifier() { return S().identifier; }
const std::string& Application::version() { return S().version; }
RuntimePlatform Application::platform() { return S().platform; }

bool Application::isMobilePlatform() {
  const RuntimePlatform p = S().platform;
  return p == RuntimePlatform::Android || p == RuntimePlatform::IPhonePlayer || p == RuntimePlatform::tvOS;
}
bool Application::is64Bit() { return S().is64Bit; }
bool Application::isEditor() { return S().isEditor; }
bool Application::isPlaying() { return S().isPlaying; }
bool Application::isDebugBuild() { return S().isDebugBuild; }
const std::string& Application::systemLanguage() { return S().systemLanguage; }
int Application::targetFrameRate() { return gTargetFrameRate.load(); }
void Application::setTargetFrameRate(int fps) { gTargetFrameRate.store(fps); }
bool Application::isQuitting() { return gQuitting.load(); }
// Only raises the flag; the running loop has to poll isQuitting to stop.
void Application::Quit() { gQuitting.store(true); }
void Application::ResetQuit() { gQuitting.store(false); }

}  // namespace engine
