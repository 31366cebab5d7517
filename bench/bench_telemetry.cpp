// Telemetry costs against their raw library calls, in the same run:
//  - VexaManager.send of a ten-member "player.iap" event into the desktop SDK stand-in vs
//    nlohmann::ordered_json::dump of the same members ("ratio" = send / dump);
//  - the record-point form of a 4 KiB exception text vs curl_easy_escape of that text
//    ("ratio" = form / escape).
#include <benchmark/benchmark.h>

#include <curl/curl.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/Dispatcher.h"
#include "engine/core/Player.h"
#include "engine/host/ZephServices.h"
#include "engine/scene/GameObject.h"
#include "engine/storage/Application.h"
#include "engine/storage/PlayerPrefs.h"
#include "foundation/Logman.h"
#include "platform/RecordPointManager.h"
#include "platform/VexaManager.h"

namespace {

using Clock = std::chrono::steady_clock;
namespace zs = engine::ZephServices;

// Strings and integers are written with their exact types so that each value picks the intended
// alternative of the variant; a bare literal could be ambiguous or land in another one.
VexaManager::Params IapParams() {
  return {{"storeTransactionID", std::string("GPA.3312-5521-7781-10443")},
          {"houstonTransactionID", std::string()},
          {"itemID", std::string("com.vorkelgame.gems.0100")},
          {"promotionType", std::string()},
          {"playerProgress", std::string("12")},
          {"moneyCurrency", std::string("USD")},
          {"moneyIAP", 4.99},
          {"totalPurchases", int64_t{3}},
          {"totalStoreVisits", int64_t{17}},
          {"isFirst", int64_t{0}}};
}

nlohmann::ordered_json IapJson() {
  nlohmann::ordered_json j;
  // Visiting assigns the concrete value, so 4.99 becomes a JSON number and the names stay strings.
  // ordered_json keeps the order in which the parameters are iterated. The key alias is there
  // because C++17 does not let a lambda capture a structured binding directly.
  for (const auto& [k, v] : IapParams()) std::visit([&, &key = k](const auto& x) { j[key] = x; }, v);
  return j;
}

// Brings up a manager with an open session and undoes the global changes on destruction. The vexa
// pointer belongs to the sdk object and is valid only as long as that object is.
struct Rig {
  engine::GameObject* sdk = nullptr;
  VexaManager* vexa = nullptr;
  zs::DesktopZephServices* stand = nullptr;

  Rig() {
    engine::Dispatcher::Main().BindToCurrentThread();
    engine::Player::Reset();
    Logman::InitNone();
    Logman::LogEnable = false;  // the manager's log lines are not what is measured
    zs::Sdk::Install(nullptr);
    stand = zs::DesktopZephServices::Installed();
    // Must be set before StartInitialized, because the session is expected to exist as soon as
    // that call returns; no frame is ticked in between.
    stand->createSessionOutcome.processingPolls = 0;
    sdk = engine::GameObject::Create("VorkelGameSDK");
    vexa = sdk->AddComponent<VexaManager>();
    vexa->StartInitialized();
    // Stops the program rather than timing sends without a session.
    if (!vexa->sessionCreated) std::abort();
  }
  ~Rig() {
    engine::Object::DestroyImmediate(sdk);
    engine::Player::Reset();
    zs::Sdk::Install(nullptr);
    Logman::LogEnable = true;
  }
  void Send(const VexaManager::Params& p) {
    vexa->send("player.iap", p);
    // Emptying both lists bounds memory over long runs. It happens inside the timed send, but only
    // on a call that finds more than 4096 events.
    if (stand->events.size() > 4096) {  // the stand-in's record is not what is measured
      stand->events.clear();
      stand->calls.clear();
    }
  }
};

void BM_SendOverDump(benchmark::State& state) {
  Rig rig;
  // Both inputs are built once, so neither side's time includes creating the ten members.
  const VexaManager::Params params = IapParams();
  const nlohmann::ordered_json json = IapJson();
  Clock::duration sendTime{}, dumpTime{};
  size_t bytes = 0;
  for (auto _ : state) {
    auto t0 = Clock::now();
    rig.Send(params);
    auto t1 = Clock::now();
    std::string text = json.dump();
    auto t2 = Clock::now();
    // Placed after t2, so neither this nor the release of the string counts as dump time.
    benchmark::DoNotOptimize(text);
    bytes += text.size();
    sendTime += t1 - t0;
    dumpTime += t2 - t1;
  }
  state.counters["ratio"] = static_cast<double>(sendTime.count()) / static_cast<double>(dumpTime.count());
  state.SetBytesProcessed(static_cast<int64_t>(bytes));
}

// A 4 KiB engine exception text with separators, spaces and line ends.
std::string ExceptionText() {
  // The separators, spaces, line ends and non-ASCII characters all need escaping. Each of the two
  // Chinese characters is three UTF-8 bytes, hence nine characters once percent-encoded.
  std::string s = "Exception_log=NullReferenceException: Object reference not set & value=1+2%\r\n";
  while (s.size() < 4096) s += "  at Vorkelgame.Game.Update (x=1&y=2) [0x00012] in <中文>:0\r\n";
  s.resize(4096);
  return s;
}

void BM_RecordFormOverCurlEscape(benchmark::State& state) {
  const auto dir = std::filesystem::temp_directory_path() / "valcor-bench-telemetry";
  std::filesystem::create_directories(dir);
  // The preferences stay open for the whole timed loop, in a temporary directory of their own.
  engine::PlayerPrefs::Open((dir / "prefs.sqlite").string());
  CURL* curl = curl_easy_init();
  const std::string text = ExceptionText();
  Clock::duration formTime{}, escapeTime{};
  for (auto _ : state) {
    auto t0 = Clock::now();
    std::string form = RecordPointManager::FormText("Game_Ostrel_Error", text, "0", "1");
    auto t1 = Clock::now();
    char* escaped = curl_easy_escape(curl, text.data(), static_cast<int>(text.size()));
    auto t2 = Clock::now();
    benchmark::DoNotOptimize(form);
    benchmark::DoNotOptimize(escaped);
    // The escaped text is allocated by curl and must go back through curl_free; this falls outside
    // both timed spans.
    curl_free(escaped);
    formTime += t1 - t0;
    escapeTime += t2 - t1;
  }
  curl_easy_cleanup(curl);
  // Closed before the directory is removed, since the database file lives in it.
  engine::PlayerPrefs::Close();
  std::error_code ec;
  // The error_code overload reports a failed removal without throwing, so a leftover directory
  // does not end the run.
  std::filesystem::remove_all(dir, ec);
  state.counters["ratio"] = static_cast<double>(formTime.count()) / static_cast<double>(escapeTime.count());
}

}  // namespace

BENCHMARK(BM_SendOverDump);
BENCHMARK(BM_RecordFormOverCurlEscape);

