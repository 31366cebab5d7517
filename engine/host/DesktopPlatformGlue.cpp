#include "engine/host/DesktopPlatformGlue.h"

#include "engine/host/HostActivity.h"
#include "engine/storage/Application.h"

namespace engine {

void DesktopPlatformGlue::Install(HostActivity& host, const std::string& clipboard) {
  // The copied text becomes the answer of "getTextFromClipboard" in the host's own table.
  host.SetHandler("getTextFromClipboard", nullptr);
  host.SetAnswer("getTextFromClipboard", clipboard);
  host.SetHandler("copyTextToClipboard", [&host](const std::vector<HostValue>& args) {
    const std::string* text = args.empty() ? nullptr : std::get_if<std::string>(&args[0]);
    host.SetAnswer("getTextFromClipboard", text ? *text : std::string());
    return HostValue{};
  });
  host.SetHandler("HideSplash", [](const std::vector<HostValue>&) { return HostValue{}; });
  host.SetHandler("PlatformExitGame", [](const std::vector<HostValue>&) {
    Application::Quit();
    return HostValue{};
  });
}

}  // namespace engine
