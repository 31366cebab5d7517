#pragma once
#include <string>

namespace valcor::app {

struct HostOptions {
  std::string package;  // empty: the built-in demo package
  std::string data;     // empty: a data folder below the build tree
  std::string config;   // a configuration file read in place of the package's Resources/config.json
  int frames = -1;      // -1: until the launcher is idle (and `linger` has passed)
  double seconds = -1;
  int fps = 30;
  bool realtime = true;  // pace frames to the clock
  // Seconds of frames run once the launcher is idle before the client quits (without --frames or
  // --seconds); a script can quit earlier through Application.Quit. -1: 10 seconds for the built-in
  // demo package (whose main script quits after 4), 0 for any other package.
  double linger = -1;
  // On channel builds the desktop stand-in of the account SDK (engine::DesktopAccountSdk) answers
  // the SDK's init, login and pay requests and reports its start (as the device's SDK does once it
  // has started). Off: the SDK never answers.
  bool desktopSdk = true;
  // The desktop player answers each launcher dialog (confirmation or message) with its first answer
  // after a second; after five answers it gives up and the client stops (result 2).
  bool answerDialogs = true;
  // After the last frame the screen is written here as a PNG (empty: none); a failed write makes
  // the run fail (result 1).
  std::string screenshot;
};

// Configures the engine as the desktop device, loads the start scene with the launch agent and
// runs frames: the launcher's steps, then the scripts. Without a version server in the
// configuration the content update is skipped (logged). Prints each step's progress. The run ends
// after its frames, when the launcher is idle (and `linger` has passed) or once Application.Quit was
// called (the executable calls it on SIGINT and SIGTERM); then every thread is stopped before the
// engine and the singletons go. Returns 0 after a clean shutdown, 1 when the package or the
// configuration file cannot be read or the screenshot cannot be written, 2 when the run stopped on a
// dialog the desktop player gave up on, 3 when a background thread did not stop within ten seconds of
// the shutdown.
int RunClient(const HostOptions& options);

}  // namespace valcor::app
