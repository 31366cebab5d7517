#pragma once
// Creation and extraction of ZIP archives with per-file and progress callbacks.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

struct zip;

namespace Vorkelgame {

class ZipHelper {
 public:
  static constexpr int BufferSize = 2048;

  // Path separator for built paths: a backslash on the Windows editor, else "/".
  static std::string SplitChar();

  // Writes every file below the folder sourceFilePath into a new archive (deflate level 9).
  // Entry names are the paths below the folder, "/"-separated. Errors throw (std::runtime_error,
  // std::filesystem::filesystem_error; an empty folder path std::invalid_argument).
  static void CreateZip(const std::string& sourceFilePath, const std::string& destinationZipFilePath);
  // Adds the files of one folder and, recursively, of its sub-folders; names are taken relative to
  // rootFolderPath (which ends with a separator).
  static void CreateZipFiles(const std::string& sourceFilePath, zip* zipStream, const std::string& rootFolderPath);

  // Extracts targetFile below fileDir. Failures are logged on the engine's error log. Entries whose
  // names would leave fileDir (absolute, drive-prefixed or with a ".." part) are refused, logged
  // and skipped. The callbacks (either may be empty) are posted to the main thread without waiting:
  // cbFiles with each extracted file entry's name, cbProgress with the running byte total.
  static void UnZipFile(const std::string& targetFile, const std::string& fileDir,
                        std::function<void(int64_t)> cbProgress, std::function<void(const std::string&)> cbFiles);

  // Splits an entry name into its path parts below the target folder ("." and empty parts
  // dropped). False when the name would leave the folder. isFolder is set for names ending in a
  // separator; a file entry's last part is its file name.
  static bool SplitEntryName(std::string_view name, std::vector<std::string>& parts, bool& isFolder);
};

}  // namespace Vorkelgame
