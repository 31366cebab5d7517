/*
 * Checks zip creation and extraction, with libzip used directly to inspect archives and to build
 * ones that CreateZip would not. Extraction runs on a worker thread and posts its progress and
 * file callbacks to the main dispatcher; the fixture joins the worker, drains the dispatcher and
 * leaves the results in its vectors. Bad entries are logged and skipped, and archives that can't
 * be opened are logged too. Creation errors are thrown to the caller.
 */
#include <gtest/gtest.h>
#include <zip.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <random>
#include <set>
#include <thread>

#include "engine/core/Dispatcher.h"
#include "net/ZipHelper.h"
#include "support/EngineFixture.h"

using Vorkelgame::ZipHelper;
namespace fs = std::filesystem;

namespace {

std::string ReadFile(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}
void WriteFile(const fs::path& p, const std::string& s) {
  fs::create_directories(p.parent_path());
  std::ofstream(p, std::ios::binary) << s;
}

// Builds an archive entry by entry with libzip, names taken as they are.
void MakeZip(const fs::path& path, const std::vector<std::pair<std::string, std::string>>& entries,
             zip_int32_t method = ZIP_CM_DEFLATE) {
  // A failed ASSERT here returns from this helper alone; the calling test carries on.
  int err = 0;
  zip_t* za = zip_open(path.string().c_str(), ZIP_CREATE | ZIP_TRUNCATE, &err);
  ASSERT_NE(za, nullptr);
  for (const auto& [name, data] : entries) {
    // zip_dir_add appends the slash itself, so it is removed first. The empty check guards back(),
    // as an empty entry name is one of the inputs used below.
    if (!name.empty() && name.back() == '/') {
      ASSERT_GE(zip_dir_add(za, name.substr(0, name.size() - 1).c_str(), 0), 0) << name;
      continue;
    }
    // libzip reads the data at zip_close, long after this pass of the loop, so it needs its own
    // copy. The last argument of zip_source_buffer lets libzip release it with free, hence malloc.
    // The extra byte keeps the request above zero for empty data.
    auto* copy = static_cast<char*>(std::malloc(data.size() + 1));
    std::memcpy(copy, data.data(), data.size());
    zip_source_t* src = zip_source_buffer(za, copy, data.size(), 1);
    zip_int64_t i = zip_file_add(za, name.c_str(), src, 0);
    ASSERT_GE(i, 0) << name;
    zip_set_file_compression(za, static_cast<zip_uint64_t>(i), method, 0);
  }
  // The archive is written here, so a failure to compress or save an entry shows up at this call.
  ASSERT_EQ(zip_close(za), 0);
}

class CodecZip : public ::testing::Test {
 protected:
  // Extracts on a worker thread, then runs the posted callbacks on this (main) thread.
  void Extract(const fs::path& zipPath, const fs::path& dir) {
    // Clearing lets one test extract several times and see just the latest results. onMain_ is not
    // reset: once a callback runs off the main thread it stays false.
    files_.clear();
    progress_.clear();
    std::thread worker([&] {
      ZipHelper::UnZipFile(
          zipPath.string(), dir.string(),
          [this](int64_t total) {
            onMain_ = onMain_ && engine::Dispatcher::Main().IsMainThread();
            progress_.push_back(total);
          },
          [this](const std::string& name) {
            onMain_ = onMain_ && engine::Dispatcher::Main().IsMainThread();
            files_.push_back(name);
          });
    });
    // Join first, so that whatever the worker posted is queued before Drain runs it. The worker
    // also holds this function's arguments by reference and must end before they go.
    worker.join();
    engine::Dispatcher::Main().Drain();
  }

  testsupport::TempDir dir_;
  testsupport::LogCapture log_;
  std::vector<std::string> files_;
  std::vector<int64_t> progress_;
  bool onMain_ = true;
};

}  // namespace

TEST_F(CodecZip, CreateAndExtractRoundTrip) {
  std::mt19937 rng(3);
  std::string big(10000, '\0');  // several 2048-byte blocks
  for (char& c : big) c = static_cast<char>(rng());
  const std::map<std::string, std::string> tree = {
      {"a.txt", "alpha"}, {"empty.txt", ""}, {"sub/b.bin", big}, {"sub/deeper/c.txt", "\xE4\xB8\xAD\xE6\x96\x87"}};
  const fs::path src = dir_.path() / "src";
  for (const auto& [name, data] : tree) WriteFile(src / name, data);
  // An empty folder must leave no entry, so it is absent from the expected names.
  fs::create_directories(src / "no-files");

  const fs::path zipPath = dir_.path() / "out.zip";
  ZipHelper::CreateZip(src.string(), zipPath.string());

  // Entry names are relative, "/"-separated, deflated; folders get no entries of their own.
  int err = 0;
  zip_t* za = zip_open(zipPath.string().c_str(), ZIP_RDONLY, &err);
  ASSERT_NE(za, nullptr);
  std::set<std::string> names;
  for (zip_int64_t i = 0; i < zip_get_num_entries(za, 0); ++i) {
    zip_stat_t st;
    ASSERT_EQ(zip_stat_index(za, static_cast<zip_uint64_t>(i), 0, &st), 0);
    // The name belongs to the archive, so it is copied into the set before zip_discard. Discarding
    // closes the archive without writing to it.
    names.insert(st.name);
    EXPECT_EQ(st.comp_method, ZIP_CM_DEFLATE) << st.name;
  }
  zip_discard(za);
  std::set<std::string> expected;
  for (const auto& kv : tree) expected.insert(kv.first);
  EXPECT_EQ(names, expected);

  const fs::path out = dir_.path() / "out";
  Extract(zipPath, out);
  for (const auto& [name, data] : tree) EXPECT_EQ(ReadFile(out / name), data) << name;
  // Compared as sets because the order of entries in the archive isn't fixed here.
  EXPECT_EQ(std::set<std::string>(files_.begin(), files_.end()), expected);
  EXPECT_TRUE(onMain_);

  // One report per block read plus a closing one per file; totals never shrink.
  int64_t bytes = 0;
  size_t reports = 0;
  for (const auto& [name, data] : tree) {
    bytes += static_cast<int64_t>(data.size());
    // The division rounds up. With 2048-byte blocks, 10000 bytes give 5 + 1 reports, the 5-byte
    // and 6-byte files 1 + 1 each and the empty file 0 + 1, 11 in total; the last report must be
    // 10011 bytes.
    reports += (data.size() + ZipHelper::BufferSize - 1) / ZipHelper::BufferSize + 1;
  }
  EXPECT_EQ(progress_.size(), reports);
  ASSERT_FALSE(progress_.empty());
  EXPECT_EQ(progress_.back(), bytes);
  EXPECT_TRUE(std::is_sorted(progress_.begin(), progress_.end()));
  EXPECT_EQ(log_.Count(engine::LogType::Error), 0) << log_.Dump();
}

TEST_F(CodecZip, EntriesLeavingTheTargetFolderAreRefused) {
  // Both separators and drive prefixes must be refused whatever the platform. "ok/.." leads back
  // to the target itself and is refused as well, as is the empty name.
  const std::vector<std::string> hostile = {"../x", "/x", "\\x", "a/../../x", "..\\x", "C:/x", "c:x", "ok/..", "..", ""};
  std::vector<std::pair<std::string, std::string>> entries;
  for (const auto& name : hostile) entries.emplace_back(name, "evil");
  entries.emplace_back("good.txt", "fine");
  const fs::path zipPath = dir_.path() / "hostile.zip";
  MakeZip(zipPath, entries);

  // The target lies two levels down, so "../x" or "a/../../x" would land in "deep", where the walk
  // over the whole temporary folder finds it.
  const fs::path out = dir_.path() / "deep" / "target";
  fs::create_directories(out);
  Extract(zipPath, out);

  EXPECT_EQ(files_, std::vector<std::string>{"good.txt"});
  EXPECT_EQ(ReadFile(out / "good.txt"), "fine");
  std::vector<std::string> written;
  for (const auto& e : fs::recursive_directory_iterator(dir_.path()))
    if (e.is_regular_file() && e.path().filename() != "hostile.zip") written.push_back(e.path().string());
  EXPECT_EQ(written, std::vector<std::string>{(out / "good.txt").string()});
  // One error per refused entry, so none may be dropped silently or reported twice.
  EXPECT_EQ(log_.Count(engine::LogType::Error, "路径超出目标文件夹"), static_cast<int>(hostile.size())) << log_.Dump();
}

TEST_F(CodecZip, EntryNameSplitting) {
  // Either slash separates, and empty or "." parts are dropped, so "./a//b.txt" gives a and b.txt.
  // A part that is exactly ".." refuses the name, even in "a/../b", which stays inside; "..a" is
  // an ordinary name. "." is refused, having no part left.
  const struct {
    const char* name;
    bool ok, folder;
    std::vector<std::string> parts;
  } cases[] = {
      {"a.txt", true, false, {"a.txt"}},
      {"a/b/c.txt", true, false, {"a", "b", "c.txt"}},
      {"a\\b.txt", true, false, {"a", "b.txt"}},
      {"./a//b.txt", true, false, {"a", "b.txt"}},
      {"dir/", true, true, {"dir"}},
      {"..a/b..", true, false, {"..a", "b.."}},
      {"../x", false, false, {}},
      {"/x", false, false, {}},
      {"a/../b", false, false, {}},
      {"D:\\x", false, false, {}},
      {".", false, false, {}},
  };
  for (const auto& c : cases) {
    std::vector<std::string> parts;
    bool folder = false;
    EXPECT_EQ(ZipHelper::SplitEntryName(c.name, parts, folder), c.ok) << c.name;
    // For a refused name the contents of parts and folder are left open.
    if (c.ok) {
      EXPECT_EQ(parts, c.parts) << c.name;
      EXPECT_EQ(folder, c.folder) << c.name;
    }
  }
}

TEST_F(CodecZip, FolderOnlyArchiveMakesFoldersWithoutCallbacks) {
  const fs::path zipPath = dir_.path() / "dirs.zip";
  MakeZip(zipPath, {{"d1/", ""}, {"d1/d2/", ""}});
  const fs::path out = dir_.path() / "out";
  Extract(zipPath, out);
  EXPECT_TRUE(fs::is_directory(out / "d1" / "d2"));
  EXPECT_TRUE(files_.empty());
  // The closing progress report belongs to files, so folders alone produce none.
  EXPECT_TRUE(progress_.empty());
}

TEST_F(CodecZip, FailuresAreLoggedAndExtractionGoesOn) {
  // A stored entry whose bytes are altered fails its CRC check; the next entry still extracts.
  const fs::path zipPath = dir_.path() / "crc.zip";
  // Stored entries keep their text readable in the archive, which lets the search below find the
  // bytes to alter.
  MakeZip(zipPath, {{"bad.txt", "hello world, stored"}, {"good.txt", "fine"}}, ZIP_CM_STORE);
  std::string bytes = ReadFile(zipPath);
  const size_t at = bytes.find("hello world");
  ASSERT_NE(at, std::string::npos);
  // Swapping one byte for another keeps the length, so the archive's offsets stay valid and just
  // the checksum of this entry is wrong.
  bytes[at] = 'J';
  WriteFile(zipPath, bytes);

  const fs::path out = dir_.path() / "out";
  Extract(zipPath, out);
  EXPECT_EQ(log_.Count(engine::LogType::Error, "解压文件 " + (out / "bad.txt").string() + " 失败, "), 1) << log_.Dump();
  // The mismatch shows up once the data has been read, so whatever was written for the entry has
  // to be removed again.
  EXPECT_FALSE(fs::exists(out / "bad.txt"));
  EXPECT_EQ(ReadFile(out / "good.txt"), "fine");

  const fs::path notZip = dir_.path() / "plain.txt";
  WriteFile(notZip, "not an archive");
  const struct {
    std::string target, message;
  } cases[] = {
      {"", "压缩文件路径为空!"},
      {(dir_.path() / "missing.zip").string(), "压缩文件 " + (dir_.path() / "missing.zip").string() + " 未找到!"},
      {notZip.string(), "无法读取压缩文件 " + notZip.string()},
  };
  for (const auto& c : cases) {
    log_.Clear();
    // An exception leaving the worker thread would end the whole process, so UnZipFile has to log
    // these failures and return.
    Extract(c.target, out);
    EXPECT_TRUE(log_.Contains(c.message)) << c.message << "\n" << log_.Dump();
    EXPECT_TRUE(files_.empty());
  }
}

TEST_F(CodecZip, CreateErrorsGoToTheCaller) {
  // Unlike extraction, creation throws. A missing folder may raise any std::exception, but an
  // empty path has to be invalid_argument.
  EXPECT_THROW(ZipHelper::CreateZip((dir_.path() / "missing").string(), (dir_.path() / "x.zip").string()),
               std::exception);
  EXPECT_THROW(ZipHelper::CreateZip("", (dir_.path() / "x.zip").string()), std::invalid_argument);
}

// The expected value is the POSIX separator, written out as a literal.
TEST_F(CodecZip, SplitCharFollowsThePlatform) { EXPECT_EQ(ZipHelper::SplitChar(), "/"); }
