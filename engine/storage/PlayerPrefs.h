#pragma once
// Persistent key-value settings in an SQLite file of the persistent data folder. Values set
// are kept in memory and written in one transaction by Save, so a crash leaves the store as it
// was after the last Save, never half-written.
#include <string>

namespace engine {

class PlayerPrefs {
 public:
  static void SetInt(const std::string& key, int value);
  static int GetInt(const std::string& key, int defaultValue = 0);
  static void SetFloat(const std::string& key, float value);
  static float GetFloat(const std::string& key, float defaultValue = 0.0f);
  static void SetString(const std::string& key, const std::string& value);
  static std::string GetString(const std::string& key, const std::string& defaultValue = {});
  static bool HasKey(const std::string& key);
  static void DeleteKey(const std::string& key);
  static void DeleteAll();
  // Writes every change since the last Save; returns false (and logs) when the write failed.
  static bool Save();

  // The store file; opened lazily at "<persistent data>/prefs.sqlite" unless opened here.
  static bool Open(const std::string& path);
  // Drops unsaved changes and closes the file (the next use reopens it).
  static void Close();
  static std::string Path();
};

}  // namespace engine
