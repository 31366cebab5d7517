/*
 * Plays an online-services SDK from scripted answers and records what it is asked. Sdk::Current()
 * supplies the installed object, its newFacade() makes a facade, and that facade acts as its own
 * event client while its session is open. Facades write calls, sessions and events into the
 * DesktopZephServices that made them, and return AsyncResult objects holding their own copy of the
 * scripted Outcome.
 */
#include "engine/host/ZephServices.h"

#include <algorithm>
#include <fstream>

#include <nlohmann/json.hpp>

namespace engine::ZephServices {

bool AsyncResult::isProcessing() {
  // With processingPolls = 2 the calls answer true, true, false, and hasSucceeded() stays false
  // until that third call.
  if (polls_ < outcome_.processingPolls) {
    ++polls_;
    return true;
  }
  finished_ = true;
  return false;
}

bool AsyncResult::wait() {
  // Nothing really blocks: using up the remaining polls makes a later isProcessing() answer false
  // at once.
  polls_ = outcome_.processingPolls;
  finished_ = true;
  return outcome_.succeeds;
}

namespace {
std::unique_ptr<Sdk>& Slot() {
  static std::unique_ptr<Sdk> sdk;
  return sdk;
}
}  // namespace

Sdk& Sdk::Current() {
  if (!Slot()) Slot() = std::make_unique<DesktopZephServices>();
  return *Slot();
}

void Sdk::Install(std::unique_ptr<Sdk> sdk) {
  // A replaced SDK stays alive: facades it made may still be held (and disposed later).
  static std::vector<std::unique_ptr<Sdk>> replaced;
  if (Slot()) replaced.push_back(std::move(Slot()));
  Slot() = sdk ? std::move(sdk) : std::make_unique<DesktopZephServices>();
}

DesktopZephServices* DesktopZephServices::Installed() { return dynamic_cast<DesktopZephServices*>(&Current()); }

int DesktopZephServices::Count(const std::string& call) const {
  return static_cast<int>(std::count(calls.begin(), calls.end(), call));
}

class DesktopZephServices::DesktopFacade final : public Facade, public EventClient {
 public:
  explicit DesktopFacade(DesktopZephServices& sdk) : sdk_(sdk) {}
  ~DesktopFacade() override { sdk_.calls.push_back("disposeFacade"); }

  std::unique_ptr<AsyncResult> createSession(const EventsParameters& events) override {
    sdk_.calls.push_back("createSession");
    sdk_.sessions.push_back(events);
    // The session counts as open from here, before the result is polled; a scripted failure leaves
    // both flags as they were.
    if (sdk_.createSessionOutcome.succeeds) sdk_.sessionOpen_ = open_ = true;
    return std::make_unique<AsyncResult>(sdk_.createSessionOutcome);
  }
  std::unique_ptr<AsyncResult> deleteSession() override {
    sdk_.calls.push_back("deleteSession");
    sdk_.sessionOpen_ = open_ = false;
    return std::make_unique<AsyncResult>(sdk_.deleteSessionOutcome);
  }
  EventClient* getEventClient() override { return open_ ? this : nullptr; }
  SessionInfo getSessionInfo() override { return sdk_.sessionInfo; }

  std::string pushEvent(const CustomEvent& event) override {
    sdk_.calls.push_back("pushEvent");
    sdk_.events.push_back(event);
    if (!sdk_.eventsFile.empty()) {
      nlohmann::ordered_json line = {{"name", event.name}, {"data", nullptr}};
      if (event.json) {
        // With exceptions off, bad JSON gives a discarded value, and the text is then written as a
        // JSON string: {"a":1} nests as an object, abc becomes "abc".
        nlohmann::ordered_json data = nlohmann::ordered_json::parse(*event.json, nullptr, false);
        line["data"] = data.is_discarded() ? nlohmann::ordered_json(*event.json) : data;
      }
      std::ofstream(sdk_.eventsFile, std::ios::app) << line.dump() << '\n';
    }
    return sdk_.pushAnswer;
  }
  std::unique_ptr<AsyncResult> popUnsentEvents(const std::string& previous) override {
    sdk_.calls.push_back("popUnsentEvents");
    sdk_.popped.push_back(previous);
    return std::make_unique<AsyncResult>(sdk_.popUnsentOutcome);
  }

 private:
  DesktopZephServices& sdk_;
  bool open_ = false;
};

void DesktopZephServices::initializeSdk() { calls.push_back("initializeSdk"); }

int DesktopZephServices::configureSdk(const GameConfiguration& configuration) {
  calls.push_back("configureSdk");
  configurations.push_back(configuration);
  return configureAnswer;
}

int DesktopZephServices::uninitializeSdk() {
  calls.push_back("uninitializeSdk");
  // The countdown loads on the first call of a round. With uninitializeBusyAnswers = 1 the answers
  // are 1, 0, and the return to -1 lets the next round start over.
  if (busyLeft_ < 0) busyLeft_ = uninitializeBusyAnswers;
  if (busyLeft_ > 0) {
    --busyLeft_;
    return 1;
  }
  busyLeft_ = -1;
  return 0;
}

std::unique_ptr<Facade> DesktopZephServices::newFacade() {
  calls.push_back("newFacade");
  return std::make_unique<DesktopFacade>(*this);
}

}  // namespace engine::ZephServices
