#pragma once
// Funnel telemetry points.
#include <mutex>
#include <string>
#include <vector>

class RecordPointManager {
 public:
  struct Point {
    std::string param;
    std::string extraMsg;
  };

  static RecordPointManager& Instance();

  // Records the point `param` with its extra text and logs an information line with the message.
  void RecordPoinWithLocal(const std::string& param, const std::string& extraMsg);

  // Handler of the bundle registry's MissResAction (set when the instance is first reached): records
  // "Game_Res_Miss" with the bundle name as the extra text.
  void OnMissRes(const std::string& resPath);

  // The points recorded so far, oldest first.
  std::vector<Point> Recorded() const;
  void ClearRecorded();

 private:
  RecordPointManager() = default;

  mutable std::mutex mutex_;
  std::vector<Point> points_;
};
