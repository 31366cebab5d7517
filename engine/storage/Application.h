#pragma once
// Paths and identity of the running player. Presents the Android player by default.
#include <string>

namespace engine {

enum class RuntimePlatform { OSXPlayer = 1, WindowsEditor = 7, IPhonePlayer = 8, Android = 11, LinuxPlayer = 13, tvOS = 31 };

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
  // Runs as the engine's editor over a project folder: dataPath becomes "<project>/Assets"
  // (absolute), isEditor true; every other value is kept.
  static void ConfigureEditorProject(const std::string& projectDir);

  static const std::string& persistentDataPath();
  static const std::string& streamingAssetsPath();
  static const std::string& dataPath();
  static const std::string& temporaryCachePath();
  static const std::string& identifier();
  static const std::string& version();
  static RuntimePlatform platform();
  // Android, iOS and tvOS players.
  static bool isMobilePlatform();
  static bool is64Bit();
  static bool isEditor();
  static bool isPlaying();
  static bool isDebugBuild();
  static const std::string& systemLanguage();

  static int targetFrameRate();
  static void setTargetFrameRate(int fps);
  static bool isQuitting();
  static void Quit();  // asks the player to stop after the current frame
  static void ResetQuit();
};

}  // namespace engine
