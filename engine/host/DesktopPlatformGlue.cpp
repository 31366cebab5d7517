#include "engine/host/DesktopPlatformGlue.h"

#include <mutex>

#include "engine/host/HostActivity.h"
#include "engine/storage/Application.h"

namespace engine {

void DesktopPlatformGlue::Install(HostActivity& host, const std::string& clipboard) {
  struct Board {
    std::mutex mutex;
    std::string text;
  };
  auto board = std::make_shared<Board>();
  board->text = clipboard;
  host.SetHandler("copyTextToClipboard", [board](const std::vector<HostValue>& args) {
    std::lock_guard lock(board->mutex);
    const std::string* text = args.empty() ? nullptr : std::get_if<std::string>(&args[0]);
    board->text = text ? *text : std::string();
    return HostValue{};
  });
  host.SetHandler("getTextFromClipboard", [board](const std::vector<HostValue>&) {
    std::lock_guard lock(board->mutex);
    return HostValue(board->text);
  });
  host.SetHandler("HideSplash", [](const std::vector<HostValue>&) { return HostValue{}; });
  host.SetHandler("PlatformExitGame", [](const std::vector<HostValue>&) {
    Application::Quit();
    return HostValue{};
  });
}

}  // namespace engine
