/*
 * Serves reads and writes from an in-memory map loaded from SQLite when the store is opened.
 * Setters and deletes change the map and record what differs from the file; Save turns that record
 * into one transaction. Public calls take the same mutex before touching the shared state, and
 * those that need the store go through Ready, which opens it on demand.
 */
#include "engine/storage/PlayerPrefs.h"

#include <sqlite3.h>

#include <filesystem>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <variant>

#include "engine/core/Debug.h"
#include "engine/storage/Application.h"

namespace engine {
namespace {

using Value = std::variant<int, float, std::string>;

struct Prefs {
  std::recursive_mutex mutex;
  sqlite3* db = nullptr;
  std::string path;
  std::map<std::string, Value> values;
  // Keys set or deleted since the last successful Save; one that is missing from values is to be
  // deleted from the table.
  std::set<std::string> dirty;
  // Set by DeleteAll: the table must be emptied before the dirty keys are written.
  bool cleared = false;
};

Prefs& P() {
  static Prefs p;
  return p;
}

bool Exec(sqlite3* db, const char* sql) {
  char* err = nullptr;
  if (sqlite3_exec(db, sql, nullptr, nullptr, &err) != SQLITE_OK) {
    Debug::LogError(std::string("PlayerPrefs: ") + (err ? err : "sqlite error"));
    sqlite3_free(err);
    return false;
  }
  return true;
}

// The caller must hold the mutex. Unsaved changes of the previous store are dropped.
bool OpenLocked(Prefs& p, const std::string& path) {
  if (p.db) {
    sqlite3_close(p.db);
    p.db = nullptr;
  }
  p.values.clear();
  p.dirty.clear();
  p.cleared = false;
  p.path = path;
  std::error_code ec;
  std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ec);
  if (sqlite3_open(path.c_str(), &p.db) != SQLITE_OK) {
    Debug::LogError("PlayerPrefs: cannot open " + path);
    // SQLite usually returns a handle even when opening fails, and it has to be closed as well.
    sqlite3_close(p.db);
    p.db = nullptr;
    return false;
  }
  // In WAL mode, FULL syncs the log at each commit, so a completed Save also survives a power
  // loss.
  Exec(p.db, "PRAGMA journal_mode=WAL; PRAGMA synchronous=FULL;");
  // kind tells how to read value: 0 int, 1 float, 2 string. Save must write the same numbers.
  if (!Exec(p.db, "CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY, kind INTEGER, value)")) return false;
  sqlite3_stmt* st = nullptr;
  if (sqlite3_prepare_v2(p.db, "SELECT key, kind, value FROM prefs", -1, &st, nullptr) == SQLITE_OK) {
    while (sqlite3_step(st) == SQLITE_ROW) {
      std::string key = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
      int kind = sqlite3_column_int(st, 1);
      if (kind == 0) p.values[key] = sqlite3_column_int(st, 2);
      else if (kind == 1) p.values[key] = static_cast<float>(sqlite3_column_double(st, 2));
      else {
        const unsigned char* t = sqlite3_column_text(st, 2);
        // The byte count is asked for after the text, so it measures the UTF-8 form, and zero
        // bytes inside a string are kept.
        int n = sqlite3_column_bytes(st, 2);
        p.values[key] = std::string(t ? reinterpret_cast<const char*>(t) : "", static_cast<size_t>(n));
      }
    }
  }
  sqlite3_finalize(st);
  return true;
}

Prefs& Ready() {
  Prefs& p = P();
  if (!p.db) {
    std::string path = p.path.empty()
                           ? (std::filesystem::path(Application::persistentDataPath()) / "prefs.sqlite").string()
                           : p.path;
    OpenLocked(p, path);
  }
  return p;
}

template <class T>
void Set(const std::string& key, T v) {
  std::lock_guard lock(P().mutex);
  Prefs& p = Ready();
  p.values[key] = std::move(v);
  p.dirty.insert(key);
}

template <class T>
std::optional<T> Get(const std::string& key) {
  std::lock_guard lock(P().mutex);
  Prefs& p = Ready();
  auto it = p.values.find(key);
  if (it == p.values.end()) return std::nullopt;
  // The stored type must match exactly, with no conversion: after SetInt("a", 3), GetFloat("a",
  // 1.5f) returns 1.5.
  if (auto* v = std::get_if<T>(&it->second)) return *v;
  return std::nullopt;
}

}  // namespace

void PlayerPrefs::SetInt(const std::string& k, int v) { Set(k, v); }
int PlayerPrefs::GetInt(const std::string& k, int d) { return Get<int>(k).value_or(d); }
void PlayerPrefs::SetFloat(const std::string& k, float v) { Set(k, v); }
float PlayerPrefs::GetFloat(const std::string& k, float d) { return Get<float>(k).value_or(d); }
void PlayerPrefs::SetString(const std::string& k, const std::string& v) { Set(k, v); }
std::string PlayerPrefs::GetString(const std::string& k, const std::string& d) {
  return Get<std::string>(k).value_or(d);
}

bool PlayerPrefs::HasKey(const std::string& k) {
  std::lock_guard lock(P().mutex);
  return Ready().values.count(k) > 0;
}

void PlayerPrefs::DeleteKey(const std::string& k) {
  std::lock_guard lock(P().mutex);
  Prefs& p = Ready();
  p.values.erase(k);
  // Marked even when the key was not in the map; Save then runs a delete that matches no row.
  p.dirty.insert(k);
}

void PlayerPrefs::DeleteAll() {
  std::lock_guard lock(P().mutex);
  Prefs& p = Ready();
  p.values.clear();
  // Emptying the table covers the earlier changes. Keys set after this become dirty again and are
  // written after the wipe.
  p.dirty.clear();
  p.cleared = true;
}

bool PlayerPrefs::Save() {
  std::lock_guard lock(P().mutex);
  Prefs& p = Ready();
  if (!p.db) return false;
  if (!p.cleared && p.dirty.empty()) return true;
  // Takes the write lock at once, so a competing writer shows up here and not halfway through the
  // changes.
  if (!Exec(p.db, "BEGIN IMMEDIATE")) return false;
  bool ok = true;
  if (p.cleared) ok = Exec(p.db, "DELETE FROM prefs");
  sqlite3_stmt* put = nullptr;
  sqlite3_stmt* del = nullptr;
  ok = ok && sqlite3_prepare_v2(p.db, "INSERT OR REPLACE INTO prefs (key, kind, value) VALUES (?, ?, ?)", -1, &put,
                                nullptr) == SQLITE_OK;
  ok = ok && sqlite3_prepare_v2(p.db, "DELETE FROM prefs WHERE key = ?", -1, &del, nullptr) == SQLITE_OK;
  for (const auto& key : p.dirty) {
    if (!ok) break;
    auto it = p.values.find(key);
    sqlite3_stmt* st = it == p.values.end() ? del : put;
    // A statement that has been stepped must be reset before it accepts new bindings.
    sqlite3_reset(st);
    sqlite3_bind_text(st, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    if (it != p.values.end()) {
      const Value& v = it->second;
      if (auto* i = std::get_if<int>(&v)) {
        sqlite3_bind_int(st, 2, 0);
        sqlite3_bind_int(st, 3, *i);
      } else if (auto* f = std::get_if<float>(&v)) {
        sqlite3_bind_int(st, 2, 1);
        sqlite3_bind_double(st, 3, *f);
      } else {
        const auto& s = std::get<std::string>(v);
        sqlite3_bind_int(st, 2, 2);
        sqlite3_bind_text(st, 3, s.data(), static_cast<int>(s.size()), SQLITE_TRANSIENT);
      }
    }
    ok = sqlite3_step(st) == SQLITE_DONE;
  }
  // Finalizing null does nothing, so this also holds when a prepare was skipped or failed.
  sqlite3_finalize(put);
  sqlite3_finalize(del);
  if (!ok || !Exec(p.db, "COMMIT")) {
    Exec(p.db, "ROLLBACK");
    Debug::LogError("PlayerPrefs: save failed");
    return false;
  }
  // Reached only after the commit; a failed Save keeps the record, so the next one tries the same
  // changes again.
  p.dirty.clear();
  p.cleared = false;
  return true;
}

bool PlayerPrefs::Open(const std::string& path) {
  std::lock_guard lock(P().mutex);
  return OpenLocked(P(), path);
}

void PlayerPrefs::Close() {
  std::lock_guard lock(P().mutex);
  Prefs& p = P();
  if (p.db) sqlite3_close(p.db);
  p.db = nullptr;
  p.values.clear();
  p.dirty.clear();
  p.cleared = false;
  // With the path forgotten, the next use goes to the default file unless Open names another
  // first.
  p.path.clear();
}

std::string PlayerPrefs::Path() {
  std::lock_guard lock(P().mutex);
  return Ready().path;
}

}  // namespace engine
