/*
 * Checks MD5 digests and Base64 text against published vectors and fixed results. One table of MD5
 * inputs goes through the span, pointer, text, range, stream and file forms, which must give the
 * same lowercase hex digest. Absent inputs yield an empty optional, but a range outside its array
 * throws. Base64 decoding skips whitespace and refuses malformed text by returning an empty
 * optional.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "net/Base64.h"
#include "net/EncryptUtil.h"
#include "support/EngineFixture.h"

using Vorkelgame::Base64;
using Vorkelgame::EncryptUtil;

namespace {

EncryptUtil::Bytes BytesOf(const std::string& s) { return EncryptUtil::Bytes(s.begin(), s.end()); }

struct Md5Case {
  std::string input;
  const char* digest;
};

// Built on first use and then kept, so the million-character input is made once.
const std::vector<Md5Case>& Md5Cases() {
  static const std::vector<Md5Case> cases = {
      {"", "d41d8cd98f00b204e9800998ecf8427e"},
      {"abc", "900150983cd24fb0d6963f7d28e17f72"},
      {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
      {"\xE6\x8A\xA5\xE5\x91\x8A", "a5cd4ea1820d5c17c35e86885b1ef10d"},  // "报告"
      {std::string(1000000, 'a'), "7707d6ae4e027c70eea2a935c2296f21"},
  };
  return cases;
}

}  // namespace

TEST(CodecMd5, GoldenVectorsThroughEveryForm) {
  testsupport::TempDir dir;
  for (const auto& c : Md5Cases()) {
    const auto bytes = BytesOf(c.input);
    // Cut to 16 characters so that a failure doesn't print the million-character input.
    const std::string label = c.input.substr(0, 16);
    EXPECT_EQ(EncryptUtil::CalculateMD5(std::span<const uint8_t>(bytes)), c.digest) << label;
    EXPECT_EQ(EncryptUtil::CalculateMD5(&bytes), c.digest) << label;
    EXPECT_EQ(EncryptUtil::CalculateMD5OfText(c.input), c.digest) << label;

    // The same bytes inside a larger array, as a range.
    auto framed = BytesOf("xyz" + c.input + "tail");
    // For "abc" the array is "xyzabctail"; offset 3 skips the prefix and count 3 stops before the
    // tail, so a digest that ignored either bound would differ.
    EXPECT_EQ(EncryptUtil::CalculateMD5(&framed, 3, static_cast<int>(c.input.size())), c.digest) << label;

    std::istringstream stream(c.input);
    stream.seekg(0, std::ios::end);  // a stream at its end is still digested whole
    EXPECT_EQ(EncryptUtil::CalculateMD5(&stream), c.digest) << label;

    const auto path = (dir.path() / "f.bin").string();
    // The temporary stream is destroyed at the end of this statement, which flushes and closes the
    // file before it is digested.
    std::ofstream(path, std::ios::binary) << c.input;
    EXPECT_EQ(EncryptUtil::CalculateMD5(path), c.digest) << label;
  }
}

TEST(CodecMd5, FileReadInPieces) {
  testsupport::TempDir dir;
  const auto path = (dir.path() / "big.bin").string();
  {
    // The inner block closes the file, so its last buffered bytes are written before CalculateMD5
    // opens it.
    std::ofstream out(path, std::ios::binary);
    // Writes 1,048,576 bytes in a pattern that repeats every 251. As 251 doesn't divide a power of
    // two, neighbouring blocks of such a size differ, and a dropped or repeated block changes the
    // digest.
    for (int i = 0; i < (1 << 20); ++i) out.put(static_cast<char>(i % 251));
  }
  EXPECT_EQ(EncryptUtil::CalculateMD5(path), "8f293a2f6c19b345152f7a49bb4c643c");
}

TEST(CodecMd5, AbsentInputsGiveNull) {
  testsupport::TempDir dir;
  EXPECT_EQ(EncryptUtil::CalculateMD5((dir.path() / "missing").string()), std::nullopt);
  EXPECT_EQ(EncryptUtil::CalculateMD5(dir.str()), std::nullopt);  // a folder is not a file
  // The casts choose the overload, as a bare nullptr would fit several.
  EXPECT_EQ(EncryptUtil::CalculateMD5(static_cast<std::istream*>(nullptr)), std::nullopt);
  EXPECT_EQ(EncryptUtil::CalculateMD5(static_cast<const EncryptUtil::Bytes*>(nullptr)), std::nullopt);
  EXPECT_EQ(EncryptUtil::CalculateMD5(static_cast<const EncryptUtil::Bytes*>(nullptr), 0, 0), std::nullopt);
}

TEST(CodecMd5, RangeOutsideTheArrayThrows) {
  const auto bytes = BytesOf("abcdef");
  // The array has 6 bytes. {6, 1} starts at the end with nothing left to read, and {7, 0} is
  // refused for its offset although it asks for no bytes.
  struct Case {
    int offset, count;
  } cases[] = {{-1, 1}, {0, -1}, {0, 7}, {6, 1}, {7, 0}};
  for (const auto& c : cases)
    EXPECT_THROW(EncryptUtil::CalculateMD5(&bytes, c.offset, c.count), std::out_of_range) << c.offset << "," << c.count;
  // An offset equal to the length is valid with count 0 and gives the digest of empty input.
  EXPECT_EQ(EncryptUtil::CalculateMD5(&bytes, 6, 0), "d41d8cd98f00b204e9800998ecf8427e");
}

TEST(CodecMd5, HexForm) {
  const uint8_t bytes[] = {0x00, 0x0f, 0xa0, 0xff, 0x5c};
  // Each byte gives two digits with its leading zero kept, so 0x0f becomes "0f".
  EXPECT_EQ(EncryptUtil::ConvertMD5StrFromBytes(bytes), "000fa0ff5c");
  EXPECT_EQ(EncryptUtil::ConvertMD5StrFromBytes({}), "");
}

TEST(CodecBase64, Rfc4648Vectors) {
  // 'f' is 01100110: its first six bits are 25, 'Z', and the last two padded with zeros are 32,
  // 'g', then "==" fills the group. The last case passes its length explicitly because a plain
  // literal would end at the zero byte.
  const std::pair<std::string, std::string> cases[] = {
      {"", ""},         {"f", "Zg=="},         {"fo", "Zm8="},         {"foo", "Zm9v"},
      {"foob", "Zm9vYg=="}, {"fooba", "Zm9vYmE="}, {"foobar", "Zm9vYmFy"}, {std::string("\xff\xfe\x00\x01", 4), "//4AAQ=="},
  };
  for (const auto& [plain, text] : cases) {
    EXPECT_EQ(Base64::Encode(plain), text);
    auto decoded = Base64::Decode(text);
    ASSERT_TRUE(decoded) << text;
    EXPECT_EQ(std::string(decoded->begin(), decoded->end()), plain) << text;
  }
  auto spaced = Base64::Decode("Zm9v\r\nYmFy \t");
  ASSERT_TRUE(spaced);
  EXPECT_EQ(std::string(spaced->begin(), spaced->end()), "foobar");
}

TEST(CodecBase64, InvalidTextIsRefused) {
  // Covers missing or excess padding, data after padding, a character outside the alphabet and the
  // URL-style '-' and '_'. "Zg==Zg==" has a valid length of 8, so it must be refused for the
  // padding in its middle.
  for (const char* bad : {"Zg=", "Zg", "Z", "Z===", "Zg=a", "====", "Zm9v!A==", "Zg==Zg==", "Zm9vYg===", "Zm-_"})
    EXPECT_FALSE(Base64::Decode(bad).has_value()) << bad;
}
