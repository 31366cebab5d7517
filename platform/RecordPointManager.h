#pragma once
// Funnel telemetry: one record per named step of the player's way through the game, each with an
// optional extra text, posted as a URL-encoded form to the configured record-point address
// (RecodePointURL) through HttpManager. On channel builds the record also goes to the account SDK.
// A repeated identical engine error ("Game_Ostrel_Error") is posted only once.
//
// Without a record-point address (or without the HTTP manager) a record is logged and kept in the
// local list but not posted; with isOpen false nothing happens at all. Main thread.
#include <mutex>
#include <string>
#include <vector>

namespace Vorkelgame {

class RecordPointManager {
 public:
  struct Point {
    std::string param;
    std::string extraMsg;
  };

  // Saved text settings the scripts write after login; read for every record.
  static constexpr const char* UserIdKey = "ValcorUserId";
  static constexpr const char* AccountIdKey = "ValcorAccountId";
  static constexpr const char* SessionKeyKey = "ValcorSessionKey";
  static constexpr const char* ClientIpKey = "ValcorClientip";
  // Most recent records kept by Recorded().
  static constexpr size_t kKeptPoints = 256;

  // The manager, created on first use; Init runs right after creation.
  static RecordPointManager& Instance();
  // Sets the bundle registry's missing-resource action to OnMissRes.
  void Init();
  // The engine's reachability: true over a local or the carrier's network (each logged), false
  // (with an error line) when not reachable or for an unknown value. No record depends on it.
  bool checkNet() const;

  // The step names; a name's step number is its position counted from 1.
  static const std::vector<std::string>& msgTable();
  // Step number of a name, 0 when it is not in the table.
  static int StepOf(const std::string& param);

  // Records the point `param` with its extra text (see the header comment).
  void RecordPoinWithLocal(const std::string& param, const std::string& extraMsg);

  // Handler of the bundle registry's MissResAction (set when the instance is first reached): records
  // "Game_Res_Miss" with the bundle name as the extra text.
  void OnMissRes(const std::string& resPath);

  // The form text of a record: step, machineId, user, message, sfrom, accountId, level, type,
  // version, sessionKey, ip, each value percent-encoded.
  static std::string FormText(const std::string& param, const std::string& extraMsg, const std::string& machineId,
                              const std::string& sfrom);

  // Records are made only while this is true.
  bool isOpen = true;
  // The message of the last record posted.
  const std::string& preMsg() const { return preMsg_; }

  // The most recent points recorded (at most kKeptPoints), oldest first.
  std::vector<Point> Recorded() const;
  void ClearRecorded();

 private:
  RecordPointManager() = default;

  mutable std::mutex mutex_;
  std::vector<Point> points_;
  std::string preMsg_;
};

}  // namespace Vorkelgame

// Callers outside the namespace keep the short name.
using Vorkelgame::RecordPointManager;
