#pragma once
// Small string settings of the scripts, kept as flat JSON objects of string values, one file per
// name in <persistent data>/valcorLocalData. Every operation reads or writes the file at once;
// nothing is cached. Every write goes to a temporary file in the same folder that is renamed
// into place, so a crash leaves either the old or the new file. Main thread only.
//
// Errors reach the caller as exceptions: a file that is not a JSON object
// (nlohmann::json::exception), file-system failures (std::runtime_error), and names that would
// leave the folder ("..", std::invalid_argument).
#include <string>

namespace Vorkelgame {

class LocalDataUtil {
 public:
  static constexpr const char* directoryName = "valcorLocalData";
  static constexpr const char* DefaultFileName = "ValcorGameFile";

  // folder + "//" + fileName + ".json"; creates the folder when missing.
  static std::string GetFullFilePath(const std::string& fileName);
  // <persistent data>/valcorLocalData/<dirName>; created when missing.
  static std::string GetFullDirectory(const std::string& dirName);

  // With a key: sets key = value in the file's object (created empty when missing). With an
  // empty key: the whole file becomes `value` unchanged.
  static void SetLocalData(const std::string& key, const std::string& value);
  static void SetLocalData(const std::string& key, const std::string& value, const std::string& fileName);

  // `param` when the file is missing or has no such member; the whole text for an empty key.
  static std::string GetLocalData(const std::string& key);
  static std::string GetLocalData(const std::string& key, const std::string& param);
  static std::string GetLocalData(const std::string& key, const std::string& param, const std::string& fileName);

  // Removes the members named in `keys` (separated by '|'); empty keys delete the file.
  static void DeleteLocalData(const std::string& keys);
  static void DeleteLocalData(const std::string& keys, const std::string& fileName);

  // Appends raw text (the file is created when missing).
  static void AppendLocalData(const std::string& value, const std::string& fileName);
  // Leaves the file in place, empty.
  static void ClearLocalData(const std::string& fileName);
};

}  // namespace Vorkelgame
