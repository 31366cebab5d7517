#pragma once
// The desktop stand-in of the host activity's platform methods that need no SDK. Installed on a
// HostActivity it answers:
//   "copyTextToClipboard"(text)  puts the text on the engine's clipboard
//   "getTextFromClipboard"()     answers the engine's clipboard text
//   "HideSplash"()               nothing
//   "PlatformExitGame"()         quits the application (Application::Quit)
#include <string>

namespace engine {

class HostActivity;

class DesktopPlatformGlue {
 public:
  // Sets the handlers on `host` (replacing earlier ones); the clipboard starts with `clipboard`.
  static void Install(HostActivity& host, const std::string& clipboard = {});
};

}  // namespace engine
