#pragma once
// Paths and identity of the running player. Presents the Android player by default.
#include <string>

namespace engine {

enum class RuntimePlatform { Android = 11, IPhonePlayer = 8, LinuxPlayer = 13, WindowsEditor = 7 };

class Application {
 public:
  struct Settings {
    std::string persistentDataPath;   // writable data of the installation
    std::string streamingAssetsPath;  // packaged (read-only) content
    std::string dataPath;             // installation data folder
    std::string temporaryCachePath;
    std::string identifier = "com.vorkelgame.valcor";
    std::string version = "1.0.0";
    std::string productName = "valcor";
    RuntimePlatform platform = RuntimePlatform::Android;
    bool is64Bit = true;
    bool isEditor = false;
    // False only for an editor that is not in play mode.
    bool isPlaying = true;
    bool isDebugBuild = true;
    // The device's language by the engine's language name ("ChineseSimplified", "English", ...).
    std::string systemLanguage = "ChineseSimplified";
  };

  // Sets every path and identity value; empty paths fall back to folders below the working directory.
  static void Configure(const Settings& settings);
  static const Settings& Current();

  static const std::string& persistentDataPath();
  static const std::string& streamingAssetsPath();
  static const std::string& dataPath();
  static const std::string& temporaryCachePath();
  static const std::string& identifier();
  static const std::string& version();
  static RuntimePlatform platform();
  static bool is64Bit();
  static bool isEditor();
  static bool isPlaying();
  // Android and iPhone players: touch input instead of the mouse.
  static bool isMobilePlatform();
  static bool isDebugBuild();
  static const std::string& systemLanguage();

  static int targetFrameRate();
  static void setTargetFrameRate(int fps);
  static bool isQuitting();
  static void Quit();  // asks the player to stop after the current frame
  static void ResetQuit();
};

}  // namespace engine
