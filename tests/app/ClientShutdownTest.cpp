// The shipped client ending with HTTP work in flight: every record point of the run is posted to a
// server that never answers, so pool workers are blocked in their transfers when the run ends. At
// the end of its frames, on the main script's Application.Quit and on SIGTERM or SIGINT, the client
// cancels those transfers and waits for its threads before the engine and the statics go: it exits
// with 0 after "valcor: clean shutdown", promptly, and the settings it saved at quit are whole.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/storage/PlayerPrefs.h"
#include "support/ChildProcess.h"
#include "support/EngineFixture.h"
#include "support/HttpServer.h"

namespace {

namespace fs = std::filesystem;

const fs::path kClient = fs::path(VALCOR_BINARY_DIR) / "app" / "valcor";

struct Ending {
  const char* name;
  std::vector<std::string> args;
  int signal;  // sent once a transfer is held; 0: none
};

TEST(ClientShutdownTest, EveryWayOfEndingStopsTheTransfersAndThreadsFirst) {
  ASSERT_TRUE(fs::is_regular_file(kClient)) << "the client is not built";
  const Ending endings[] = {
      {"end of the frames", {"--frames", "60"}, 0},
      {"Application.Quit from the main script", {}, 0},  // the built-in demo quits after four seconds
      {"SIGTERM", {"--seconds", "600"}, SIGTERM},
      {"SIGINT", {"--seconds", "600"}, SIGINT},
  };
  for (const Ending& e : endings) {
    SCOPED_TRACE(e.name);
    testsupport::TempDir temp;
    testsupport::HttpServer points;
    testsupport::HttpServer::Reply held{200, "never"};
    held.holdHeaders = true;
    points.Route("/point", held);
    const nlohmann::json config = {{"SDKType", "channel"}, {"HotUpdateURL", ""}, {"RecodePointURL", points.Url("/point")},
                                   {"HotUpdate", false},  {"GroupId", "demo"}, {"ChannelId", "demo"}};
    std::ofstream(temp.path() / "config.json") << config.dump();

    std::vector<std::string> argv = {kClient.string(), "--data", (temp.path() / "data").string(), "--config",
                                     (temp.path() / "config.json").string()};
    argv.insert(argv.end(), e.args.begin(), e.args.end());
    testsupport::ChildProcess client(argv, {}, temp.path() / "output.txt");
    ASSERT_TRUE(client.started());
    ASSERT_TRUE(points.WaitForHits("/point", 1, std::chrono::seconds(60))) << client.Output();
    if (e.signal) client.Signal(e.signal);
    // Ten seconds is what the client grants its threads; a held transfer must not need them.
    const std::optional<int> status = client.Wait(std::chrono::seconds(60));
    points.ReleaseHeld();
    ASSERT_TRUE(status.has_value()) << "the client did not end\n" << client.Output();
    const std::string output = client.Output();
    EXPECT_TRUE(WIFEXITED(*status) && WEXITSTATUS(*status) == 0) << output;
    EXPECT_NE(output.find("valcor: clean shutdown"), std::string::npos) << output;
    EXPECT_EQ(output.find("did not stop"), std::string::npos) << output;
    EXPECT_EQ(output.find("Sanitizer"), std::string::npos) << output;
    if (std::string(e.name).rfind("Application.Quit", 0) == 0)
      EXPECT_NE(output.find("[demo] 4 seconds of game time: Application.Quit"), std::string::npos) << output;

    // What the client saved as it quit is whole: the settings store opens with the launcher's keys.
    ASSERT_TRUE(engine::PlayerPrefs::Open((temp.path() / "data" / "persistent" / "prefs.sqlite").string()));
    EXPECT_EQ(engine::PlayerPrefs::GetString("FIRST_LAUNCH_KEY"), "NO");
    EXPECT_EQ(engine::PlayerPrefs::GetString("AppBaseVersionKey"), "1.0.0");
    engine::PlayerPrefs::Close();
  }
}

}  // namespace
