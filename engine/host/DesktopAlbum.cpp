/*
 * Answers an album request by sending the configured message and text to the object named in the
 * first argument.
 */
#include "engine/host/DesktopAlbum.h"

#include "engine/host/HostActivity.h"

namespace engine {

void DesktopAlbum::Install(HostActivity& host) const {
  host.SetHandler("openAlbum", [&host, message = message, text = text](const std::vector<HostValue>& args) {
    // Without a text as first argument there is no receiver, so nothing is sent.
    if (!args.empty())
      if (const std::string* object = std::get_if<std::string>(&args[0])) host.SendCallback(*object, message, text);
    return HostValue{};
  });
}

}  // namespace engine
