/*
 * Keeps script settings in JSON files and replaces a whole file on every change. Public calls turn
 * a name into a checked path through GetFullFilePath, read the members into an ordered list,
 * change that list and write it back through WriteAll. An empty key bypasses the JSON steps and
 * treats the file as plain text. There is no lock around the read and the write that follows, so
 * two overlapping changes to one file could lose one of them.
 */
#include "scripting/LocalDataUtil.h"

#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string_view>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/storage/Application.h"

namespace fs = std::filesystem;

namespace Vorkelgame {
namespace {

using Members = std::vector<std::pair<std::string, std::string>>;

// A name given by a script stays inside the local data folder.
void CheckName(std::string_view name) {
  // A std::string can hold a NUL, but C file calls end the path there, so the file opened would
  // not be the one whose name was checked.
  if (name.find('\0') != std::string_view::npos) throw std::invalid_argument("local data name holds a NUL");
  size_t start = 0;
  // Tests whole path segments, split at either slash: "a/../b" yields ".." as its second segment
  // and throws, while "a..b" is one segment and passes.
  while (start <= name.size()) {
    size_t end = name.find_first_of("/\\", start);
    if (end == std::string_view::npos) end = name.size();
    if (name.substr(start, end - start) == "..") {
      throw std::invalid_argument("local data name leaves its folder: " + std::string(name));
    }
    start = end + 1;
  }
}

std::string Folder() {
  const std::string folder = engine::Application::persistentDataPath() + "/" + LocalDataUtil::directoryName;
  std::error_code ec;
  fs::create_directories(folder, ec);
  if (ec) throw std::runtime_error("cannot create " + folder + ": " + ec.message());
  return folder;
}

bool Exists(const std::string& path) {
  std::error_code ec;
  return fs::is_regular_file(path, ec);
}

std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("cannot open " + path);
  std::ostringstream ss;
  ss << in.rdbuf();
  if (in.bad()) throw std::runtime_error("cannot read " + path);
  return ss.str();
}

// Writes `text` to a temporary file beside `path`, flushes it to the device and renames it over
// `path`.
void WriteAll(const std::string& path, std::string_view text) {
  static std::atomic<unsigned> sequence{0};
  // The process id and the counter keep temporary names apart, and the shared folder keeps the
  // rename within one file system.
  const std::string temp = path + ".tmp" + std::to_string(::getpid()) + "-" + std::to_string(++sequence);
  FILE* f = std::fopen(temp.c_str(), "wb");
  if (!f) throw std::runtime_error("cannot create " + temp + ": " + std::strerror(errno));
  bool ok = text.empty() || std::fwrite(text.data(), 1, text.size(), f) == text.size();
  // Each call stands before "&& ok" so that it runs even after an earlier step failed; otherwise a
  // failed write would leave the file open.
  ok = std::fflush(f) == 0 && ok;
  // fflush hands the buffered bytes to the kernel and fsync sends them to the device. Both come
  // before the rename, so the final name never points at text that is still unwritten.
  ok = ::fsync(::fileno(f)) == 0 && ok;
  const int err = errno;
  ok = std::fclose(f) == 0 && ok;
  if (!ok) {
    std::remove(temp.c_str());
    throw std::runtime_error("cannot write " + temp + ": " + std::strerror(err));
  }
  std::error_code ec;
  fs::rename(temp, path, ec);
  if (ec) {
    std::remove(temp.c_str());
    throw std::runtime_error("cannot replace " + path + ": " + ec.message());
  }
}

bool IsBlank(std::string_view text) {
  return text.find_first_not_of(" \t\r\n") == std::string_view::npos;
}

// The file's object, members in file order, each value as its text. Throws when the text is not
// a JSON object.
Members ReadMembers(const std::string& path) {
  const std::string text = ReadAll(path);
  Members out;
  // A new or cleared file is empty, which the JSON parser would reject, so blank text counts as an
  // object without members.
  if (IsBlank(text)) return out;
  const nlohmann::ordered_json j = nlohmann::ordered_json::parse(text);
  if (!j.is_object()) {
    throw nlohmann::json::type_error::create(302, std::string("local data is not an object but ") + j.type_name(),
                                             nullptr);
  }
  for (auto it = j.begin(); it != j.end(); ++it) {
    // Strings lose their quotes and other values become their JSON text, so 5 reads as "5" and
    // true as "true". The next WriteMembers stores them as strings.
    out.emplace_back(it.key(), it->is_string() ? it->get<std::string>() : it->dump());
  }
  return out;
}

void WriteMembers(const std::string& path, const Members& members) {
  nlohmann::ordered_json j = nlohmann::ordered_json::object();
  for (const auto& [k, v] : members) j[k] = v;
  // dump throws on text that is not valid UTF-8, and it does so before WriteAll starts, so the
  // existing file keeps its content.
  WriteAll(path, j.dump());
}

}  // namespace

std::string LocalDataUtil::GetFullFilePath(const std::string& fileName) {
  CheckName(fileName);
  return Folder() + "//" + fileName + ".json";
}

std::string LocalDataUtil::GetFullDirectory(const std::string& dirName) {
  CheckName(dirName);
  const std::string dir = engine::Application::persistentDataPath() + "/" + directoryName + "/" + dirName;
  std::error_code ec;
  fs::create_directories(dir, ec);
  if (ec) throw std::runtime_error("cannot create " + dir + ": " + ec.message());
  return dir;
}

void LocalDataUtil::SetLocalData(const std::string& key, const std::string& value) {
  SetLocalData(key, value, DefaultFileName);
}

void LocalDataUtil::SetLocalData(const std::string& key, const std::string& value, const std::string& fileName) {
  const std::string path = GetFullFilePath(fileName);
  if (key.empty()) {
    WriteAll(path, value);
    return;
  }
  // ReadMembers throws when it cannot open the file, so a missing one is created empty first.
  if (!Exists(path)) WriteAll(path, "");
  Members members = ReadMembers(path);
  bool found = false;
  for (auto& [k, v] : members) {
    if (k == key) {
      v = value;
      found = true;
      break;
    }
  }
  // A new key goes to the end, while a changed one keeps its place in the file.
  if (!found) members.emplace_back(key, value);
  WriteMembers(path, members);
}

std::string LocalDataUtil::GetLocalData(const std::string& key) { return GetLocalData(key, ""); }

std::string LocalDataUtil::GetLocalData(const std::string& key, const std::string& param) {
  return GetLocalData(key, param, DefaultFileName);
}

std::string LocalDataUtil::GetLocalData(const std::string& key, const std::string& param, const std::string& fileName) {
  const std::string path = GetFullFilePath(fileName);
  // This test precedes the one for an empty key, so a missing file gives `param` even when the
  // whole text was asked for.
  if (!Exists(path)) return param;
  if (key.empty()) return ReadAll(path);
  for (auto& [k, v] : ReadMembers(path))
    if (k == key) return v;
  return param;
}

void LocalDataUtil::DeleteLocalData(const std::string& keys) { DeleteLocalData(keys, DefaultFileName); }

void LocalDataUtil::DeleteLocalData(const std::string& keys, const std::string& fileName) {
  const std::string path = GetFullFilePath(fileName);
  if (!Exists(path)) return;
  if (keys.empty()) {
    std::error_code ec;
    fs::remove(path, ec);
    if (ec) throw std::runtime_error("cannot delete " + path + ": " + ec.message());
    return;
  }
  Members members = ReadMembers(path);
  size_t start = 0;
  // "a||b|" splits into "a", "", "b" and "". Empty pieces are skipped and names without a member
  // are ignored.
  while (start <= keys.size()) {
    size_t end = keys.find('|', start);
    if (end == std::string::npos) end = keys.size();
    const std::string piece = keys.substr(start, end - start);
    if (!piece.empty()) {
      for (auto it = members.begin(); it != members.end(); ++it) {
        if (it->first == piece) {
          members.erase(it);
          // erase invalidates the iterator, so the loop must stop here. One match is enough, since
          // the names come from a parsed object and are unique.
          break;
        }
      }
    }
    start = end + 1;
  }
  WriteMembers(path, members);
}

void LocalDataUtil::AppendLocalData(const std::string& value, const std::string& fileName) {
  const std::string path = GetFullFilePath(fileName);
  std::string text = Exists(path) ? ReadAll(path) : std::string();
  text += value;
  // The whole file is rewritten, so an append costs more as the file grows but is replaced in one
  // step like any other write. Calls with a key work afterwards only if the joined text is still
  // one JSON object.
  WriteAll(path, text);
}

void LocalDataUtil::ClearLocalData(const std::string& fileName) { WriteAll(GetFullFilePath(fileName), ""); }

}  // namespace Vorkelgame
