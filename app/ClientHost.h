#pragma once
#include <string>

namespace valcor::app {

struct HostOptions {
  std::string package;  // empty: the built-in demo package
  std::string data;     // empty: a data folder below the build tree
  std::string config;
  int frames = -1;      // -1: until the launcher is idle
  double seconds = -1;
  int fps = 30;
  bool realtime = true;  // pace frames to the clock
};

// Configures the engine, loads the start scene with the launch agent and runs frames.
int RunClient(const HostOptions& options);

}  // namespace valcor::app
