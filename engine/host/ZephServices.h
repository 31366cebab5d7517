#pragma once
// The licensor's online-services SDK as the system uses it: configure and initialise the SDK,
// open a session with silent player credentials through a facade, push custom events through
// the facade's event client, pop the events it could not send, uninitialise.
//
// Sdk is the interface; Sdk::Current() is the installed one, by default the desktop stand-in
// DesktopZephServices, which records every call and answers from a table: each asynchronous
// result is scripted as processing for N polls and then success or failure; uninitialise answers
// "in progress" (1) a set number of times, then 0; pushed events are appended as JSON lines to a
// file. Main thread.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine::ZephServices {

struct Error {
  int code = 0;
  std::string description;
};

// How an asynchronous operation ends.
struct Outcome {
  int processingPolls = 0;  // isProcessing answers true this many times first
  bool succeeds = true;
  Error error;              // of a failure
  std::string description;
  std::string result;       // the text a successful operation gives (popUnsentEvents)
};

class AsyncResult {
 public:
  explicit AsyncResult(Outcome outcome) : outcome_(std::move(outcome)) {}
  // True for the first processingPolls calls; the call after them ends the operation.
  bool isProcessing();
  bool hasSucceeded() const { return done() && outcome_.succeeds; }
  bool hasFailed() const { return done() && !outcome_.succeeds; }
  Error getError() const { return outcome_.error; }
  const std::string& getDescription() const { return outcome_.description; }
  // Blocks until done; true when it succeeded.
  bool wait();
  const std::string& getResult() const { return outcome_.result; }

 private:
  bool done() const { return finished_ || outcome_.processingPolls <= 0; }
  Outcome outcome_;
  int polls_ = 0;
  bool finished_ = false;  // a poll answered false, or wait() returned
};

struct GameConfiguration {
  std::string applicationId;
  std::string buildId;
  std::string gameVersion;
  std::string gameSku;
  std::vector<std::string> customEventTypes;
  std::string customData;  // JSON text
  std::string onlineAccessContext = "standard";
};

struct EventsParameters {
  std::string customData;    // JSON text
  std::string unsentEvents;  // what popUnsentEvents gave in an earlier run
};

struct CustomEvent {
  std::string name;
  std::optional<std::string> json;
};

struct SessionInfo {
  std::string profileId;
  std::string environmentName;
};

class EventClient {
 public:
  virtual ~EventClient() = default;
  // The name of the push result.
  virtual std::string pushEvent(const CustomEvent& event) = 0;
  virtual std::unique_ptr<AsyncResult> popUnsentEvents(const std::string& previous) = 0;
};

class Facade {
 public:
  virtual ~Facade() = default;  // disposal
  // Silent player credentials and two empty parameter-group lists are implied.
  virtual std::unique_ptr<AsyncResult> createSession(const EventsParameters& events) = 0;
  virtual std::unique_ptr<AsyncResult> deleteSession() = 0;
  // Null while no event service exists.
  virtual EventClient* getEventClient() = 0;
  virtual SessionInfo getSessionInfo() = 0;
};

class Sdk {
 public:
  virtual ~Sdk() = default;
  virtual void initializeSdk() = 0;
  // 0: success.
  virtual int configureSdk(const GameConfiguration& configuration) = 0;
  // 0: complete, 1: still in progress.
  virtual int uninitializeSdk() = 0;
  virtual std::unique_ptr<Facade> newFacade() = 0;

  // The installed SDK; the desktop stand-in until another is installed.
  static Sdk& Current();
  // Replaces the installed SDK; null installs a fresh desktop stand-in. The replaced one is kept
  // alive (not current any more), so a facade it made stays usable until it is disposed.
  static void Install(std::unique_ptr<Sdk> sdk);
};

// The desktop stand-in. Its table is public; tests set it before the calls they script.
class DesktopZephServices : public Sdk {
 public:
  // The stand-in currently installed, or null when another SDK is.
  static DesktopZephServices* Installed();

  // Table.
  int configureAnswer = 0;
  int uninitializeBusyAnswers = 1;  // answers 1 this many times per uninitialisation, then 0
  Outcome createSessionOutcome{1, true, {}, "session created", ""};
  Outcome deleteSessionOutcome{1, true, {}, "session deleted", ""};
  Outcome popUnsentOutcome{0, true, {}, "unsent events", ""};
  SessionInfo sessionInfo{"desktop-profile", "desktop"};
  std::string pushAnswer = "Success";
  // Where pushed events go as JSON lines {"name":..., "data":...}; empty: no file.
  std::string eventsFile;

  // Record.
  std::vector<std::string> calls;  // operation names in order
  std::vector<GameConfiguration> configurations;
  std::vector<EventsParameters> sessions;
  std::vector<CustomEvent> events;
  std::vector<std::string> popped;  // the previous text of each popUnsentEvents
  int Count(const std::string& call) const;
  bool sessionOpen() const { return sessionOpen_; }

  void initializeSdk() override;
  int configureSdk(const GameConfiguration& configuration) override;
  int uninitializeSdk() override;
  std::unique_ptr<Facade> newFacade() override;

 private:
  class DesktopFacade;
  friend class DesktopFacade;
  int busyLeft_ = -1;  // -1: no uninitialisation under way
  bool sessionOpen_ = false;
};

}  // namespace engine::ZephServices
