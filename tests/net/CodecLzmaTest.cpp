/*
 * Drives LZMA compression and decompression through files, byte arrays and streams. The round
 * trips also read the container header by hand: one properties byte, four of dictionary size and
 * eight of plain length, followed by the compressed stream. Damaged copies of a good container
 * must fail in each decompressing form without leaving an output file. Failed decompression is
 * reported by return value, and except in the byte-array form by a log line, while compression
 * throws. The fixture supplies a temporary folder and a log capture.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <sstream>

#include "foundation/Logman.h"
#include "net/ZipUtils.h"
#include "support/EngineFixture.h"

using Vorkelgame::ZipUtils;
namespace fs = std::filesystem;

namespace {

// A file that can't be opened reads as empty, so callers check the size or existence where that
// matters.
ZipUtils::Bytes ReadFile(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return ZipUtils::Bytes(std::istreambuf_iterator<char>(in), {});
}
void WriteFile(const fs::path& p, const ZipUtils::Bytes& b) {
  std::ofstream(p, std::ios::binary).write(reinterpret_cast<const char*>(b.data()), static_cast<std::streamsize>(b.size()));
}

// The fixed seed gives the same bytes on each run. Random data hardly compresses, whereas the
// ten-character phrase repeated compresses very well.
ZipUtils::Bytes Sample(size_t n, bool random) {
  ZipUtils::Bytes b(n);
  std::mt19937 rng(7);
  for (size_t i = 0; i < n; ++i) b[i] = random ? static_cast<uint8_t>(rng()) : static_cast<uint8_t>("lzma text "[i % 10]);
  return b;
}

// The folder and the log capture are members, so they exist before SetUp runs, and each test gets
// new ones.
class CodecLzma : public ::testing::Test {
 protected:
  void SetUp() override { Logman::InitNone(); }
  testsupport::TempDir dir_;
  testsupport::LogCapture log_;
};

}  // namespace

TEST_F(CodecLzma, FileRoundTripsAndHeaderLayout) {
  const struct {
    size_t size;
    bool random;
  } cases[] = {{0, false}, {1, false}, {100000, false}, {70000, true}};
  for (const auto& c : cases) {
    const auto plain = Sample(c.size, c.random);
    const fs::path src = dir_.path() / "in.bin";
    const fs::path comp = dir_.path() / "made" / "here" / "in.lzma";  // folders created on demand
    const fs::path back = dir_.path() / "out" / "in.bin";
    WriteFile(src, plain);
    ZipUtils::CompressFileLZMA(src.string(), comp.string());

    const auto container = ReadFile(comp);
    ASSERT_GE(container.size(), ZipUtils::kHeaderSize) << c.size;
    // The byte packs (pb * 5 + lp) * 9 + lc: (2 * 5 + 0) * 9 + 3 = 93 = 0x5D.
    EXPECT_EQ(container[0], 0x5D) << "lc=3 lp=0 pb=2";
    // Little-endian. The top byte is widened to unsigned first, because shifting a promoted int by
    // 24 could reach its sign bit.
    const uint32_t dict = container[1] | container[2] << 8 | container[3] << 16 | uint32_t{container[4]} << 24;
    EXPECT_GE(dict, 1u << 12);
    uint64_t stored = 0;
    // Reads the length from its highest byte down. For 100000 (0x186A0) the stored bytes begin A0
    // 86 01, and the loop ends with exactly that value.
    for (int i = 7; i >= 0; --i) stored = stored << 8 | container[5 + i];
    EXPECT_EQ(stored, c.size);
    // Only the repetitive 100000-byte sample is held to this: its container must be under 5000
    // bytes.
    if (!c.random && c.size > 1000) EXPECT_LT(container.size(), c.size / 20);

    EXPECT_TRUE(ZipUtils::DecompressFileLZMA(comp.string(), back.string()));
    EXPECT_EQ(ReadFile(back), plain) << c.size;
    // Without this, the file left by the previous call would satisfy the next comparison even if
    // the byte-array overload wrote nothing.
    fs::remove(back);
    EXPECT_TRUE(ZipUtils::DecompressFileLZMA(std::span<const uint8_t>(container), back.string()));
    EXPECT_EQ(ReadFile(back), plain) << c.size;
    EXPECT_EQ(ZipUtils::DecompressFileLZMA(std::span<const uint8_t>(container)), plain) << c.size;

    std::stringstream in(std::string(container.begin(), container.end()));
    in.seekg(0, std::ios::end);  // rewound by the decoder
    auto out = ZipUtils::DecompressFileLZMA(&in);
    ASSERT_TRUE(out);
    // A caller that wants to read from the returned stream has to seek to the start first; str()
    // ignores the position.
    EXPECT_EQ(static_cast<size_t>(out->tellg()), c.size);  // positioned at the end of its data
    EXPECT_EQ(out->str(), std::string(plain.begin(), plain.end()));
  }
  EXPECT_EQ(log_.Count(engine::LogType::Error), 0) << log_.Dump();
}

TEST_F(CodecLzma, DamagedContainersGiveNullAndLog) {
  const fs::path src = dir_.path() / "in.bin";
  WriteFile(src, Sample(50000, true));
  ZipUtils::CompressFileLZMA(src.string(), (dir_.path() / "good.lzma").string());
  const auto good = ReadFile(dir_.path() / "good.lzma");

  auto badProps = good;
  // The largest valid properties byte is (4 * 5 + 4) * 9 + 8 = 224, so 255 can't be decoded.
  badProps[0] = 0xFF;
  auto negative = good;
  for (int i = 5; i < 13; ++i) negative[i] = 0xFF;
  // All eight bytes 0xFF would be -1, which the format uses for "length unknown"; lowering the
  // first byte gives -2, a plain negative length.
  negative[5] = 0xFE;  // -2
  auto longer = good;
  // 50000 is 0xC350, so the low byte goes from 0x50 to 0x51 with no carry into the next.
  longer[5] += 1;  // states one byte more than the stream holds
  // The header takes 1 + 4 + 8 = 13 bytes: 12 cuts off its last byte, and 13 leaves it whole with
  // no stream behind it.
  const struct {
    const char* what;
    ZipUtils::Bytes data;
  } cases[] = {
      {"empty", {}},
      {"short header", ZipUtils::Bytes(good.begin(), good.begin() + 12)},
      {"header only", ZipUtils::Bytes(good.begin(), good.begin() + 13)},
      {"half stream", ZipUtils::Bytes(good.begin(), good.begin() + good.size() / 2)},
      {"bad properties", badProps},
      {"negative length", negative},
      {"length beyond the stream", longer},
  };
  const fs::path out = dir_.path() / "sub" / "out.bin";
  const fs::path comp = dir_.path() / "bad.lzma";
  for (const auto& c : cases) {
    // Messages from the previous case would otherwise satisfy the Contains checks or spoil the
    // zero count.
    log_.Clear();
    EXPECT_EQ(ZipUtils::DecompressFileLZMA(std::span<const uint8_t>(c.data)), std::nullopt) << c.what;
    EXPECT_EQ(log_.Count(engine::LogType::Error), 0) << c.what << ": the byte-array form does not log";

    EXPECT_FALSE(ZipUtils::DecompressFileLZMA(std::span<const uint8_t>(c.data), out.string())) << c.what;
    EXPECT_TRUE(log_.Contains("DecompressFileLZMA:: decompress is error ,uncomPath:" + out.string())) << c.what;
    EXPECT_FALSE(fs::exists(out)) << c.what << ": no partial output is left";

    WriteFile(comp, c.data);
    EXPECT_FALSE(ZipUtils::DecompressFileLZMA(comp.string(), out.string())) << c.what;
    EXPECT_TRUE(log_.Contains("DecompressFileLZMA:decompress is err,compPath:" + comp.string())) << c.what;
    EXPECT_FALSE(fs::exists(out)) << c.what;

    std::stringstream in(std::string(c.data.begin(), c.data.end()));
    EXPECT_EQ(ZipUtils::DecompressFileLZMA(&in), nullptr) << c.what;
    EXPECT_TRUE(log_.Contains("DecompressFileLZMA:: decompress is error :")) << c.what;
  }
  log_.Clear();
  // A null stream takes the same route as damaged data: a null result and the same log text.
  EXPECT_EQ(ZipUtils::DecompressFileLZMA(static_cast<std::istream*>(nullptr)), nullptr);
  EXPECT_TRUE(log_.Contains("DecompressFileLZMA:: decompress is error :"));
  // A missing source is reported as false here, while CompressFileLZMA throws for one.
  EXPECT_FALSE(ZipUtils::DecompressFileLZMA((dir_.path() / "missing.lzma").string(), out.string()));
}

TEST_F(CodecLzma, CompressErrorsGoToTheCaller) {
  const fs::path comp = dir_.path() / "c.lzma";
  EXPECT_THROW(ZipUtils::CompressFileLZMA((dir_.path() / "missing").string(), comp.string()), std::runtime_error);
  // The failure to read the source must not leave an empty target behind.
  EXPECT_FALSE(fs::exists(comp));
}

TEST_F(CodecLzma, CheckFileDirCreatesTheFolderPart) {
  const fs::path file = dir_.path() / "a" / "b" / "c.txt";
  ZipUtils::CheckFileDir(file.string());
  EXPECT_TRUE(fs::is_directory(file.parent_path()));
  EXPECT_FALSE(fs::exists(file));
  ZipUtils::CheckFileDir("plain-name.txt");  // no folder part: nothing to do
}
