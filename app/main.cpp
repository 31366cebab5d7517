// valcor: runs the client headless.
//   valcor [--package DIR] [--data DIR] [--frames N | --seconds S] [--fps N] [--config FILE]
//          [--screenshot FILE]
//   valcor --lua-api FILE
#include <csignal>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>

#include "app/ClientHost.h"
#include "composition/Composition.h"
#include "engine/core/LocalTime.h"
#include "engine/storage/Application.h"
#include "scripting/ApiDoc.h"

namespace {

// SIGINT and SIGTERM end the run like Application.Quit: after the current frame, with the ordered
// shutdown. A second signal ends the process at once.
extern "C" void OnStopSignal(int) { engine::Application::Quit(); }

void QuitOnStopSignals() {
  struct sigaction action {};
  action.sa_handler = OnStopSignal;
  sigemptyset(&action.sa_mask);
  // The reset applies to each signal separately: after one SIGINT the next SIGINT has its default
  // action, while a first SIGTERM still reaches the handler.
  action.sa_flags = SA_RESETHAND;
  sigaction(SIGINT, &action, nullptr);
  sigaction(SIGTERM, &action, nullptr);
}

void Usage() {
  std::fprintf(stderr,
               "usage: valcor [--package DIR] [--data DIR] [--frames N | --seconds S] [--fps N] [--config FILE]\n"
               "              [--screenshot FILE]\n"
               "  --package DIR  the installed package (packaged content, Resources/config.json)\n"
               "  --data DIR     the writable data folder (persistent content, settings, logs)\n"
               "  --frames N     run N frames, or until the launcher is idle when omitted\n"
               "  --seconds S    run S seconds of frames\n"
               "  --fps N        target frame rate (default 30)\n"
               "  --config FILE  configuration text used in place of the package's config.json\n"
               "  --screenshot FILE  after the last frame, the rasterized screen as PNG (exit 1 when it cannot be written)\n"
               "  --lua-api FILE write the Markdown reference of the script API to FILE (- for stdout) and exit\n");
}

}  // namespace

// Options are read left to right, the last of a repeated one winning, and then one mode runs: the
// script API export or the client. A frame count of zero or more takes precedence over seconds;
// with --seconds 10 alone at 30 fps the client gets a limit of 300 frames.
int main(int argc, char** argv) {
  engine::PinLocalTimeZone();  // before any thread starts
  valcor::Compose();
  valcor::app::HostOptions opt;
  std::string luaApiFile;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    // Captures the loop index by reference and moves it past the value, so in "--fps 60" the 60 is
    // not read as an option itself. A missing value ends the process here with 2 and does not
    // reach the catch below.
    auto next = [&](const char* what) -> std::string {
      if (i + 1 >= argc) {
        std::fprintf(stderr, "valcor: %s needs a value\n", what);
        Usage();
        std::exit(2);
      }
      return argv[++i];
    };
    // stoi and stod throw when the text holds no number or one out of range; the catch turns both
    // into exit code 2.
    try {
      if (a == "--package") opt.package = next("--package");
      else if (a == "--data") opt.data = next("--data");
      else if (a == "--frames") opt.frames = std::stoi(next("--frames"));
      else if (a == "--seconds") opt.seconds = std::stod(next("--seconds"));
      else if (a == "--fps") opt.fps = std::stoi(next("--fps"));
      else if (a == "--config") opt.config = next("--config");
      else if (a == "--screenshot") opt.screenshot = next("--screenshot");
      else if (a == "--lua-api") luaApiFile = next("--lua-api");
      else if (a == "--help" || a == "-h") {
        Usage();
        return 0;
      } else {
        std::fprintf(stderr, "valcor: unknown option %s\n", a.c_str());
        Usage();
        return 2;
      }
    } catch (const std::exception&) {
      std::fprintf(stderr, "valcor: bad value for %s\n", a.c_str());
      return 2;
    }
  }
  // Both export forms return before the frame rate check and the signal setup, so they start no
  // client.
  if (luaApiFile == "-") {
    std::fputs(Vorkelgame::DescribeScriptApi().c_str(), stdout);
    return 0;
  }
  if (!luaApiFile.empty()) {
    std::string error;
    if (!Vorkelgame::WriteScriptApi(luaApiFile, &error)) {
      std::fprintf(stderr, "valcor: %s\n", error.c_str());
      return 1;
    }
    return 0;
  }
  // The client divides by this rate: 30 gives a paced frame of 33333 microseconds, 1000 gives
  // 1000, and zero would have no frame length.
  if (opt.fps <= 0 || opt.fps > 1000) {
    std::fprintf(stderr, "valcor: --fps must be between 1 and 1000\n");
    return 2;
  }
  // Installed just before the run because the handler only requests a quit, which the client's
  // frame loop has to notice.
  QuitOnStopSignals();
  // The client's result becomes the exit code, so 2 can also mean that it gave up on a dialog.
  return valcor::app::RunClient(opt);
}
