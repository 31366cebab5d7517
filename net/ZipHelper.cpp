/*
 * Packs a folder tree into a ZIP archive and unpacks an archive below a target folder, both
 * through libzip. Creation walks the tree recursively and only registers the files; their data is
 * read when CreateZip closes the archive, so they must stay in place until then. Extraction turns
 * each entry name into checked path parts, creates the folder and streams the data through one
 * shared buffer. Creation reports errors by throwing, while extraction logs them and goes on with
 * the next entry once the archive is open. Callbacks may run after UnZipFile has returned, so
 * shared pointers keep their state alive.
 */
#include "net/ZipHelper.h"

#include <zip.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <system_error>

#include "engine/core/Debug.h"
#include "engine/core/Dispatcher.h"
#include "engine/storage/Application.h"

namespace Vorkelgame {

namespace {

namespace fs = std::filesystem;

// Both slashes count on every platform, so SplitEntryName refuses a\..\b just as it refuses
// a/../b.
bool IsSeparator(char c) { return c == '/' || c == '\\'; }

std::string Trim(std::string_view s) {
  auto space = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f'; };
  while (!s.empty() && space(s.front())) s.remove_prefix(1);
  while (!s.empty() && space(s.back())) s.remove_suffix(1);
  return std::string(s);
}

std::string ZipErrorText(zip_error_t* error) { return zip_error_strerror(error); }

// unique_ptr calls its deleter only for a non-null pointer, so fclose never receives null here.
struct FileCloser {
  void operator()(std::FILE* f) const { std::fclose(f); }
};

// Writes one entry to path. Failures are logged; extraction goes on with the next entry.
void ExtractEntry(zip_t* za, zip_uint64_t index, const std::string& path, std::vector<char>& buffer,
                  const std::shared_ptr<std::atomic<int64_t>>& total,
                  const std::shared_ptr<std::function<void(int64_t)>>& cbProgress) {
  // Mode "wb" empties an existing file, so of two entries with the same path the later one
  // replaces the earlier.
  std::unique_ptr<std::FILE, FileCloser> out(std::fopen(path.c_str(), "wb"));
  if (!out) {
    engine::Debug::LogError("无法创建文件 " + path + " \n " + std::strerror(errno));
    return;
  }
  std::string failure;
  zip_file_t* zf = zip_fopen_index(za, index, 0);
  if (!zf) {
    failure = zip_strerror(za);
  } else {
    for (;;) {
      zip_int64_t n = zip_fread(zf, buffer.data(), buffer.size());
      if (n < 0) {
        // The message belongs to zf, so it is copied before zip_fclose frees the handle.
        failure = zip_file_strerror(zf);
        break;
      }
      // The final read of 0 bytes passes here too, so even an empty entry posts one progress call.
      total->fetch_add(n);
      if (cbProgress) {
        // The call reads the total as it stands when it runs on the main thread.
        engine::Dispatcher::Main().Post([cbProgress, total] { (*cbProgress)(total->load()); });
      }
      if (n < 1) break;
      if (std::fwrite(buffer.data(), 1, static_cast<size_t>(n), out.get()) != static_cast<size_t>(n)) {
        failure = std::strerror(errno);
        break;
      }
    }
    zip_fclose(zf);
  }
  // Buffered bytes may reach the disk only at the close, so its result counts as a write result.
  // release() keeps the deleter from closing a second time, and an earlier failure text is kept
  // because it names the first cause.
  if (std::fclose(out.release()) != 0 && failure.empty()) failure = std::strerror(errno);
  if (!failure.empty()) {
    engine::Debug::LogError("解压文件 " + path + " 失败, " + failure);
    std::error_code ec;
    fs::remove(path, ec);  // a damaged entry leaves no partial file behind
  }
}

}  // namespace

std::string ZipHelper::SplitChar() {
  return engine::Application::platform() == engine::RuntimePlatform::WindowsEditor ? "\\" : "/";
}

void ZipHelper::CreateZip(const std::string& sourceFilePath, const std::string& destinationZipFilePath) {
  // An empty folder path would name the file-system root.
  if (sourceFilePath.empty()) throw std::invalid_argument("CreateZip: the source folder path is empty");
  std::string root = sourceFilePath;
  if (root.empty() || root.back() != static_cast<char>(fs::path::preferred_separator)) root += fs::path::preferred_separator;
  int errorCode = 0;
  zip_t* za = zip_open(destinationZipFilePath.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &errorCode);
  if (!za) {
    zip_error_t error;
    // A failed zip_open leaves only a code and no archive to ask, so a temporary zip_error_t turns
    // the code into text.
    zip_error_init_with_code(&error, errorCode);
    std::string text = ZipErrorText(&error);
    zip_error_fini(&error);
    throw std::runtime_error("cannot create " + destinationZipFilePath + ": " + text);
  }
  try {
    CreateZipFiles(root, za, root);
  } catch (...) {
    zip_discard(za);
    throw;
  }
  // This call reads, compresses and writes the registered files. When it fails the handle stays
  // open, so the error text is copied first and the handle is then discarded.
  if (zip_close(za) != 0) {
    std::string text = zip_strerror(za);
    zip_discard(za);
    throw std::runtime_error("cannot write " + destinationZipFilePath + ": " + text);
  }
}

void ZipHelper::CreateZipFiles(const std::string& sourceFilePath, zip* zipStream, const std::string& rootFolderPath) {
  // The root ends with a separator, so everything after that separator is the relative name: with
  // root "a/b/" the cut is 3, and "a/b/c/d.txt" gives "c/d.txt". The same root is handed down
  // through the recursion to keep the cut constant.
  const size_t cut = rootFolderPath.find_last_of(static_cast<char>(fs::path::preferred_separator));
  for (const auto& entry : fs::directory_iterator(sourceFilePath)) {
    const std::string path = entry.path().string();
    if (entry.is_directory()) {
      // Folders get no entry of their own, so an empty folder does not appear in the archive.
      CreateZipFiles(path, zipStream, rootFolderPath);
      continue;
    }
    // Entry names are relative: no leading separator, so no reader places them outside its folder.
    std::string name = cut == std::string::npos ? path : path.substr(cut + 1);
    if (fs::path::preferred_separator != '/')
      for (char& c : name)
        if (c == static_cast<char>(fs::path::preferred_separator)) c = '/';
    zip_source_t* src = zip_source_file(zipStream, path.c_str(), 0, -1);
    if (!src) throw std::runtime_error("cannot read " + path + ": " + zip_strerror(zipStream));
    zip_int64_t index = zip_file_add(zipStream, name.c_str(), src, ZIP_FL_ENC_UTF_8);
    if (index < 0) {
      // The archive owns the source only after a successful zip_file_add; on failure it still has
      // to be freed here.
      zip_source_free(src);
      throw std::runtime_error("cannot add " + name + ": " + zip_strerror(zipStream));
    }
    const auto i = static_cast<zip_uint64_t>(index);
    // Entries carry the time of packing, not the modification time of the file.
    if (zip_set_file_compression(zipStream, i, ZIP_CM_DEFLATE, 9) != 0 ||
        zip_file_set_mtime(zipStream, i, std::time(nullptr), 0) != 0)
      throw std::runtime_error("cannot set up " + name + ": " + zip_strerror(zipStream));
  }
}

// Cuts the name at each separator and collects the parts: "a/./b.txt" gives "a" and "b.txt", and
// "a/b/" gives "a" and "b" with isFolder set. When the result is false, parts may hold the pieces
// found before the refusal and must not be used.
bool ZipHelper::SplitEntryName(std::string_view name, std::vector<std::string>& parts, bool& isFolder) {
  parts.clear();
  isFolder = false;
  if (name.empty() || IsSeparator(name.front())) return false;  // absolute
  if (name.size() >= 2 && name[1] == ':') return false;          // drive prefix
  isFolder = IsSeparator(name.back());
  size_t start = 0;
  // start may equal the size, which yields one last empty part after a trailing separator; the
  // step past end then finishes the loop.
  while (start <= name.size()) {
    size_t end = start;
    while (end < name.size() && !IsSeparator(name[end])) ++end;
    std::string_view part = name.substr(start, end - start);
    if (part == "..") return false;
    if (!part.empty() && part != ".") parts.emplace_back(part);
    start = end + 1;
  }
  // A file entry needs at least one part, its file name, so "." is refused. "./" is accepted as
  // the target folder itself.
  return isFolder || !parts.empty();
}

void ZipHelper::UnZipFile(const std::string& targetFile, const std::string& fileDir,
                          std::function<void(int64_t)> cbProgress, std::function<void(const std::string&)> cbFiles) {
  if (targetFile.empty()) {
    engine::Debug::LogError("压缩文件路径为空!");
    return;
  }
  std::error_code ec;
  if (!fs::exists(targetFile, ec)) {
    engine::Debug::LogError("压缩文件 " + targetFile + " 未找到!");
    return;
  }
  const std::string path = Trim(targetFile);
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (!file) {
    engine::Debug::LogError("无法OpenRead文件" + path + ", " + std::strerror(errno));
    return;
  }
  zip_error_t error;
  zip_error_init(&error);
  // On success the source takes over the FILE, so fclose is called only in the failure branch
  // below; later the source or the archive closes it.
  zip_source_t* src = zip_source_filep_create(file, 0, -1, &error);
  if (!src) {
    std::fclose(file);
    engine::Debug::LogError("无法读取压缩文件 " + path + ", " + ZipErrorText(&error));
    zip_error_fini(&error);
    return;
  }
  zip_t* za = zip_open_from_source(src, ZIP_RDONLY, &error);
  if (!za) {
    zip_source_free(src);  // closes the file
    engine::Debug::LogError("无法读取压缩文件 " + path + ", " + ZipErrorText(&error));
    zip_error_fini(&error);
    return;
  }
  zip_error_fini(&error);

  const std::string split = SplitChar();
  // The posted calls copy only the shared pointer, so the callback outlives this function. An
  // empty callback becomes null and nothing is posted for it.
  auto progress = cbProgress ? std::make_shared<std::function<void(int64_t)>>(std::move(cbProgress)) : nullptr;
  auto files = cbFiles ? std::make_shared<std::function<void(const std::string&)>>(std::move(cbFiles)) : nullptr;
  auto total = std::make_shared<std::atomic<int64_t>>(0);
  std::vector<char> buffer(BufferSize);
  std::vector<std::string> parts;
  const zip_int64_t count = zip_get_num_entries(za, 0);
  for (zip_int64_t i = 0; i < count; ++i) {
    const auto index = static_cast<zip_uint64_t>(i);
    const char* raw = zip_get_name(za, index, ZIP_FL_ENC_GUESS);
    if (!raw) {
      engine::Debug::LogError("解压文件 " + path + " 失败, " + zip_strerror(za));
      continue;
    }
    const std::string name = raw;
    bool isFolder = false;
    if (!SplitEntryName(name, parts, isFolder)) {
      engine::Debug::LogError("压缩文件 " + path + " 的条目 " + name + " 路径超出目标文件夹, 已拒绝解压!");
      continue;
    }
    std::string fileName;
    if (!isFolder) {
      // Never empty here, because SplitEntryName accepts a file entry only when it has a part.
      fileName = parts.back();
      parts.pop_back();
    }
    std::string folder = fileDir;
    for (const auto& part : parts) folder += split + part;
    // An existing folder is not an error. Parents are created for file entries too, since an
    // archive need not list its folders.
    fs::create_directories(folder, ec);
    if (ec) {
      engine::Debug::LogError("无法创建文件 " + folder + " \n " + ec.message());
      continue;
    }
    if (isFolder) continue;
    // Posted before the entry is written, so the name is queued ahead of the progress calls of
    // that entry.
    if (files) engine::Dispatcher::Main().Post([files, name] { (*files)(name); });
    ExtractEntry(za, index, folder + split + fileName, buffer, total, progress);
  }
  zip_discard(za);  // read only: closes the archive and its file
}

}  // namespace Vorkelgame
