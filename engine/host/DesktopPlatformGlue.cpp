/*
 * Connects the host's clipboard, splash and exit methods to the engine, converting between the
 * host's UTF-8 and the clipboard's UTF-16.
 */
#include "engine/host/DesktopPlatformGlue.h"

#include "engine/host/HostActivity.h"
#include "engine/input/Clipboard.h"
#include "engine/storage/Application.h"
#include "engine/ui/Utf16.h"

namespace engine {

void DesktopPlatformGlue::Install(HostActivity& host, const std::string& clipboard) {
  // Both go through the engine's clipboard, the one the text fields copy to and paste from.
  Clipboard::set_text(ui::Utf8ToUtf16(clipboard));
  host.SetHandler("getTextFromClipboard",
                  [](const std::vector<HostValue>&) { return HostValue{ui::Utf16ToUtf8(Clipboard::text())}; });
  host.SetHandler("copyTextToClipboard", [](const std::vector<HostValue>& args) {
    // A missing or non-text argument counts as empty text, so such a call clears the clipboard.
    const std::string* text = args.empty() ? nullptr : std::get_if<std::string>(&args[0]);
    Clipboard::set_text(ui::Utf8ToUtf16(text ? *text : std::string()));
    return HostValue{};
  });
  // Registered although it does nothing, so a fixed answer set for this method is not reached.
  host.SetHandler("HideSplash", [](const std::vector<HostValue>&) { return HostValue{}; });
  host.SetHandler("PlatformExitGame", [](const std::vector<HostValue>&) {
    Application::Quit();
    return HostValue{};
  });
}

}  // namespace engine
