/*
 * Checks the packet codec, the frame writer and the length parser against fixed bytes and against
 * PeerCodec, the test support's own version of the format. A body is the text compressed with zlib
 * and then XORed with a repeating eight-byte key; a frame puts the body's length in front as eight
 * decimal digits. Encrypt and BuildFrame return views into buffers that later calls may reuse, so
 * results are copied with Bytes before they are compared or kept.
 */
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "net/PacketEncrypt.h"
#include "net/PacketReader.h"
#include "net/PacketWriter.h"
#include "net/SocketSettings.h"
#include "support/TcpPeer.h"

namespace {

using testsupport::PeerCodec;

constexpr const char* kKey = "K3y!8ch@";

std::vector<uint8_t> Bytes(std::span<const uint8_t> s) { return {s.begin(), s.end()}; }
std::vector<uint8_t> Bytes(std::string_view s) { return {s.begin(), s.end()}; }

// The key repeats every eight bytes, so byte 9 uses key[1]. Applying it twice restores the input,
// which lets one helper both build and undo a body.
std::vector<uint8_t> Xor(std::vector<uint8_t> v, std::string_view key) {
  for (size_t i = 0; i < v.size(); ++i) v[i] ^= static_cast<uint8_t>(key[i % 8]);
  return v;
}

// Printable text that barely compresses.
std::string NoisyText(size_t n, unsigned seed = 7) {
  // The fixed seed produces the same text on every run.
  std::mt19937 rng(seed);
  std::string s(n, ' ');
  // Gives characters 0x21 to 0x7E. With 94 choices each carries about 6.6 bits, so 60000 of them
  // cannot shrink much below 49000 bytes, still well past the 32 KiB buffer.
  for (auto& c : s) c = static_cast<char>(0x21 + rng() % 94);
  return s;
}

struct Golden {
  const char* text;
  std::vector<uint8_t> zlib;  // zlib's own stream of the text at the default level
};

TEST(PacketEncryptTest, GoldenBodiesMatchZlibAndTheKey) {
  const std::vector<Golden> cases = {
      {"", {0x78, 0x9C, 0x03, 0x00, 0x00, 0x00, 0x00, 0x01}},
      {"hello", {0x78, 0x9C, 0xCB, 0x48, 0xCD, 0xC9, 0xC9, 0x07, 0x00, 0x06, 0x2C, 0x02, 0x15}},
  };
  PacketEncrypt codec(kKey, 1 << 20);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    std::vector<uint8_t> expected = Xor(c.zlib, kKey);
    std::vector<uint8_t> body = Bytes(codec.Encrypt(c.text));
    EXPECT_EQ(body, expected);
    EXPECT_EQ(body, Bytes(PeerCodec::Body(c.text, kKey)));
    EXPECT_EQ(codec.Decrypt(expected), c.text);
  }
}

TEST(PacketEncryptTest, GoldenFramesForEmptyAndHello) {
  PacketEncrypt codec(kKey, 1 << 20);
  std::vector<uint8_t> buffer(PacketWriter::writeBufferSize), large;
  // The length is passed explicitly because an encrypted body may contain a zero byte.
  std::string empty(reinterpret_cast<const char*>(Xor({0x78, 0x9C, 0x03, 0x00, 0x00, 0x00, 0x00, 0x01}, kKey).data()), 8);
  EXPECT_EQ(Bytes(PacketWriter::BuildFrame(codec, "", buffer, large)), Bytes("00000008" + empty));
  EXPECT_EQ(Bytes(PacketWriter::BuildFrame(codec, "hello", buffer, large)),
            Bytes(PeerCodec::Frame("hello", kKey)));
  // Eight header digits plus the 13 bytes of the compressed text; the header counts the body only.
  EXPECT_EQ(Bytes(PacketWriter::BuildFrame(codec, "hello", buffer, large)).size(), 8u + 13u);
  // Small frames are built in the fixed buffer and leave the spare one untouched.
  EXPECT_TRUE(large.empty());
}

TEST(PacketEncryptTest, BodyPast32KiBGetsItsOwnArrayAndMatchesZlib) {
  const std::string text = NoisyText(60000);
  PacketEncrypt codec(kKey, 1 << 20);
  std::span<const uint8_t> small = codec.Encrypt("x");
  // Only the address is kept, to see later whether a result lies in the same buffer. The bytes
  // behind it change with the next call.
  const uint8_t* reused = small.data();
  std::span<const uint8_t> body = codec.Encrypt(text);
  ASSERT_GT(body.size(), PacketEncrypt::BUFFER_SIZE);
  EXPECT_NE(body.data(), reused);
  const std::string peerBody = PeerCodec::Body(text, kKey);
  EXPECT_EQ(Bytes(body), Bytes(peerBody));
  EXPECT_EQ(PeerCodec::Text(std::string(body.begin(), body.end()), kKey), text);
  std::vector<uint8_t> fromPeer = Bytes(peerBody);
  EXPECT_EQ(codec.Decrypt(fromPeer), text);
  // A small result is back in the reused buffer.
  EXPECT_EQ(codec.Encrypt("y").data(), reused);

  std::vector<uint8_t> buffer(PacketWriter::writeBufferSize), large;
  std::vector<uint8_t> frame = Bytes(PacketWriter::BuildFrame(codec, text, buffer, large));
  EXPECT_EQ(frame, Bytes(PeerCodec::Frame(text, kKey)));
  // The frame does not fit the fixed buffer, so it fills the spare one exactly.
  EXPECT_EQ(frame.size(), large.size());
}

TEST(PacketEncryptTest, TextsRoundTripIncludingMultiByteCharacters) {
  PacketEncrypt codec(kKey, 1 << 20);
  // The explicit length keeps the zero byte inside the third text. The last one compresses to very
  // little but decodes to far more than 32 KiB.
  for (std::string text : {std::string("{\"cmd\":1}"), std::string("登录成功 ✓"), std::string("a\0b", 3),
                           std::string(100000, 'z')}) {
    std::vector<uint8_t> body = Bytes(codec.Encrypt(text));
    EXPECT_EQ(codec.Decrypt(body), text);
  }
}

TEST(PacketEncryptTest, BadBodiesThrowInsteadOfDecoding) {
  PacketEncrypt codec(kKey, 1000);
  std::string good = PeerCodec::Body("hello", kKey);
  struct Case {
    const char* name;
    std::string body;
  };
  // The limit applies to the decoded text: 1001 characters are refused and 1000 pass below. The
  // extra byte is XORed with the key byte for its position, 13 % 8 = 5, so it decodes to a plain
  // 0x5A after a complete zlib stream.
  const std::vector<Case> cases = {
      {"empty", ""},
      {"not zlib", "0123456789"},
      {"truncated", good.substr(0, good.size() - 3)},
      {"trailing bytes", good + std::string(1, static_cast<char>(0x5A ^ kKey[good.size() % 8]))},
      {"wrong key", PeerCodec::Body("hello", "otherkey")},
      {"inflates past the limit", PeerCodec::Body(std::string(1001, 'a'), kKey)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<uint8_t> data = Bytes(c.body);
    EXPECT_THROW(codec.Decrypt(data), PacketCodecError);
  }
  std::vector<uint8_t> atLimit = Bytes(PeerCodec::Body(std::string(1000, 'a'), kKey));
  EXPECT_EQ(codec.Decrypt(atLimit), std::string(1000, 'a'));
  // The codec is still usable after failures.
  std::vector<uint8_t> again = Bytes(good);
  EXPECT_EQ(codec.Decrypt(again), "hello");
}

TEST(PacketEncryptTest, ReportDecodingInflatesWithoutTheCipher) {
  PacketEncrypt codec;
  std::vector<uint8_t> plain = Bytes(PeerCodec::Body("report text", std::string(8, '\0')));
  EXPECT_EQ(codec.DecryptReport(plain), "report text");
  EXPECT_THROW(codec.DecryptReport(Bytes("garbage!")), PacketCodecError);
}

TEST(PacketEncryptTest, KeyIsASettingWithItsDefault) {
  SocketSettings defaults;
  EXPECT_EQ(defaults.xorKey, VALCOR_PACKET_XOR_KEY);
  EXPECT_EQ(defaults.xorKey.size(), PacketEncrypt::XOR_KEY_LENGTH);
  EXPECT_EQ(PacketEncrypt::XOR_KEY(), SocketSettings::Current().xorKey);

  // The current settings are shared by the whole process, so they are saved here and restored at
  // the end for the other tests.
  SocketSettings saved = SocketSettings::Current();
  SocketSettings changed = saved;
  changed.xorKey = kKey;
  ASSERT_TRUE(SocketSettings::SetCurrent(changed));
  EXPECT_EQ(PacketEncrypt::XOR_KEY(), kKey);
  EXPECT_EQ(PacketEncrypt().key(), kKey);
  // The third key is eight bytes long but starts with a two-byte character, so the right byte
  // count alone is not enough. Its literal is split so that the hex escape does not swallow the
  // digits after it.
  for (const char* bad : {"short", "ninechars", "\xC3\xA9" "234567"}) {
    SocketSettings refused = saved;
    refused.xorKey = bad;
    EXPECT_FALSE(SocketSettings::SetCurrent(refused)) << bad;
    EXPECT_THROW(PacketEncrypt(bad, 100), std::invalid_argument) << bad;
  }
  // The refused settings left the earlier accepted key in place.
  EXPECT_EQ(PacketEncrypt::XOR_KEY(), kKey);
  SocketSettings tooLong = saved;
  tooLong.maxBodyLength = SocketSettings::kLengthFieldMax + 1;
  EXPECT_FALSE(SocketSettings::SetCurrent(tooLong));
  ASSERT_TRUE(SocketSettings::SetCurrent(saved));
}

// A header must be exactly eight bytes, so 0000002 fails with seven. The limit is inclusive:
// 99999999 passes when it is the maximum, while 101 fails against 100. Minus zero is accepted,
// other negative numbers are not.
TEST(PacketEncryptTest, LengthHeaderIsASignedDecimalWithinTheLimit) {
  struct Case {
    const char* header;
    size_t max;
    bool ok;
    size_t length;
  };
  // The server's parse: white space around the number and a leading sign are accepted.
  const std::vector<Case> cases = {
      {"00000000", 100, true, 0},        {"00000013", 100, true, 13},
      {"99999999", 99999999, true, 99999999}, {"00000101", 100, false, 0},
      {"12ab5678", 1 << 30, false, 0},   {" 0000005", 100, true, 5},
      {" 0000020", 100, true, 20},       {"+0000020", 100, true, 20},
      {"0000020 ", 100, true, 20},       {"\t  +20\r\n", 100, true, 20},
      {"-0000000", 100, true, 0},        {"-0000001", 100, false, 0},
      {"-0000020", 100, false, 0},       {"00x00020", 100, false, 0},
      {"00 00020", 100, false, 0},       {"+ 000020", 100, false, 0},
      {"        ", 100, false, 0},       {"+       ", 100, false, 0},
      {"++000020", 100, false, 0},       {"0000002", 100, false, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.header);
    // Starts at a value no case expects, so a successful parse that forgot to set the length would
    // be noticed.
    size_t length = 12345;
    std::string error;
    std::vector<uint8_t> h = Bytes(c.header);
    EXPECT_EQ(PacketReader::ParseLength(h, c.max, length, error), c.ok);
    if (c.ok) EXPECT_EQ(length, c.length);
    else EXPECT_FALSE(error.empty());
  }
  std::string error;
  size_t length = 0;
  EXPECT_FALSE(PacketReader::ParseLength(Bytes("12ab5678"), 100, length, error));
  // The message ends with the raw header, which shows what was actually received.
  EXPECT_EQ(error, "Socket_Log:包体长度解析错误12ab5678");
}

}  // namespace
