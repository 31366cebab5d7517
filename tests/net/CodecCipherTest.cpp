/*
 * Pins two ciphers to fixed answers and to their own inverses: a string cipher whose ciphertext is
 * Base64 text, and triple DES over byte arrays with the key given as hex text or raw bytes. Known
 * ciphertexts hold the format still, while round trips cover lengths around block and key-stream
 * edges. Bad arguments are expected to throw in the DES half, whereas the string cipher prints a
 * message and returns an empty optional. The tests share the constant keys below; the stored DES
 * key is process-wide state, which the last test saves and puts back.
 */
#include <gtest/gtest.h>
#include <openssl/evp.h>

#include <stdexcept>

#include "net/DES3Utils.h"
#include "net/EncryptUtil.h"
#include "net/VadEnDeCrypt.h"

using Vad::VadEnDeCrypt;

namespace {

DES3Utils::Bytes Hex(const std::string& s) { return DES3Utils::HexStrToByteArray(s); }
DES3Utils::Bytes BytesOf(const std::string& s) { return DES3Utils::Bytes(s.begin(), s.end()); }
// Borrows the MD5 formatter as a general hex printer; it takes input of other lengths too, so 16
// cipher bytes give 32 digits.
std::string HexOf(const DES3Utils::Bytes& b) { return Vorkelgame::EncryptUtil::ConvertMD5StrFromBytes(b); }

const std::string kKey2 = "0123456789abcdeffedcba9876543210";
// 32 + 16 = 48 hex digits, a 24-byte key for three-key DES, while kKey2 is the 16-byte two-key
// form. It must stay below kKey2, because constants in one source file are initialised in the
// order they are written.
const std::string kKey3 = kKey2 + "0011223344556677";

template <class F>
std::string ThrownMessage(F f) {
  // Other exception types pass through and fail the calling test. If nothing is thrown, the marker
  // text is returned, so a comparison with the expected message fails readably.
  try {
    f();
  } catch (const std::invalid_argument& e) {
    return e.what();
  }
  return "(no std::invalid_argument)";
}

}  // namespace

TEST(CodecVad, KnownCiphertexts) {
  // Ciphertexts computed independently (MD5 text of the key as the additive key stream).
  EXPECT_EQ(VadEnDeCrypt::encrypt("{\"cdkey\":\"VORKEL2024\",\"roleId\":\"10001\"}", "1234567890"),
            "4FqTm9GW34WgWoizg353smuSlGRTZIXTpaOYgcVTc4iWaGBnl1Pj");
  EXPECT_EQ(VadEnDeCrypt::decrypt("F9YeG8LqSdXkgp2bmaxdk6CYyoUa0vZTZ2hiZ2Rra2xoa8OYmcnHm8rKn5yepJ2eoKTW16uq2Kmur6mu",
                                  "\xE9\x92\xA5\xE5\x8C\x99"),
            "\xE7\xA4\xBC\xE5\x8C\x85\xE7\xA0\x81 gift-code \xE2\x9C\x93 0123456789abcdefghijklmnopqrstuvwxyz");
}

TEST(CodecVad, RoundTrips) {
  // An MD5 text has 32 characters, so lengths 31, 32 and 100 end just before, exactly at and well
  // past the length of the key stream.
  const std::string texts[] = {"", "a", std::string(31, 'x'), std::string(32, 'y'), std::string(100, 'z'),
                               "\xE7\xA4\xBC\xE5\x8C\x85\xE7\xA0\x81\xF0\x9F\x8E\x81 mixed"};
  for (const auto& t : texts) {
    auto c = VadEnDeCrypt::encrypt(t, "key");
    // Must be a fatal check, since the next line dereferences the optional.
    ASSERT_TRUE(c) << t;
    EXPECT_EQ(VadEnDeCrypt::decrypt(*c, "key"), t) << t;
  }
  EXPECT_EQ(VadEnDeCrypt::encrypt("", "key"), "");
}

TEST(CodecVad, FailuresPrintAndGiveNull) {
  // Capture has to start before the call, and GetCapturedStdout both ends it and hands over the
  // text. The '!' in the input lies outside the Base64 alphabet.
  testing::internal::CaptureStdout();
  EXPECT_EQ(VadEnDeCrypt::decrypt("not base64!", "key"), std::nullopt);
  EXPECT_NE(testing::internal::GetCapturedStdout().find("Generic Exception Handler: "), std::string::npos);
}

TEST(CodecVad, InvalidUtf8BecomesReplacementCharacter) {
  // Encipher raw bytes that are not UTF-8, then decipher them as text.
  auto c = VadEnDeCrypt::encrypt("ok\xFF\xC3", "k");
  ASSERT_TRUE(c);
  // 0xFF can't occur in UTF-8 and 0xC3 is a lead byte with nothing after it. Each becomes its own
  // U+FFFD (EF BF BD), so the 4 bytes enciphered come back as 2 + 6 = 8.
  EXPECT_EQ(VadEnDeCrypt::decrypt(*c, "k"), "ok\xEF\xBF\xBD\xEF\xBF\xBD");
}

TEST(CodecVad, Md5HashWithAGivenContext) {
  EVP_MD_CTX* ctx = EVP_MD_CTX_new();
  // The caller owns the context: the function must neither free it nor leave it unable to start a
  // new digest, as the second call and the free below depend on that.
  EXPECT_EQ(VadEnDeCrypt::GetMd5Hash(ctx, "abc"), "900150983cd24fb0d6963f7d28e17f72");
  EXPECT_EQ(VadEnDeCrypt::GetMd5Hash(ctx, ""), "d41d8cd98f00b204e9800998ecf8427e");  // context reusable
  EVP_MD_CTX_free(ctx);
}

TEST(CodecVad, SelfTestPrintsBothSamples) {
  testing::internal::CaptureStdout();
  VadEnDeCrypt::Main({});
  const std::string out = testing::internal::GetCapturedStdout();
  // An exact match, so extra output or a missing final newline fails. The two lines are the
  // ciphertext from KnownCiphertexts and the plaintext it came from.
  EXPECT_EQ(out,
            "4FqTm9GW34WgWoizg353smuSlGRTZIXTpaOYgcVTc4iWaGBnl1Pj\n"
            "{\"cdkey\":\"VORKEL2024\",\"roleId\":\"10001\"}\n");
}

TEST(CodecDes3, KnownAnswersFromOpenSslCommandLine) {
  // printf 'abcdefghijklmnop' | openssl enc -des-ede-ecb -K <key> -nopad   (and -des-ede3-ecb)
  const struct {
    std::string key, cipherHead;
  } cases[] = {{kKey2, "43eb1bd9b6c1c9e651e6240c6437f2a7"}, {kKey3, "1a5be4785f635388b693950c4b5f101f"}};
  for (const auto& c : cases) {
    // 16 bytes are exactly two DES blocks, so padding adds a third and the result has 24. ISO
    // 10126 filler is random, which leaves just the first 16 bytes comparable with a fixed answer;
    // in ECB mode they don't depend on the block after them.
    const auto plain = BytesOf("abcdefghijklmnop");
    const auto cipher = DES3Utils::EncryptByte(c.key, plain);
    ASSERT_EQ(cipher.size(), 24u);  // a full block of ISO 10126 padding follows
    EXPECT_EQ(HexOf(DES3Utils::Bytes(cipher.begin(), cipher.begin() + 16)), c.cipherHead);
    EXPECT_EQ(DES3Utils::DescryptByte(c.key, cipher), plain);
  }
  // "hello, world!" + filler 5a a5 + length 03, enciphered by the command line with -nopad.
  EXPECT_EQ(DES3Utils::DescryptByte(kKey2, Hex("661c3991df6c0b468f9fb3935ecb63c3")), BytesOf("hello, world!"));
}

TEST(CodecDes3, PaddedLengths) {
  for (size_t n = 1; n <= 17; ++n) {
    const DES3Utils::Bytes plain(n, 0x41);
    const auto cipher = DES3Utils::EncryptByte(kKey2, plain);
    // Padding adds at least one byte, so n = 7 gives 8, n = 8 gives 16 and n = 17 gives 24.
    EXPECT_EQ(cipher.size(), (n / 8 + 1) * 8) << n;
    // Encrypts with the key as hex text and decrypts with it as bytes, so the two overloads must
    // agree on the key.
    EXPECT_EQ(DES3Utils::DescryptByte(Hex(kKey2), cipher), plain) << n;
  }
}

TEST(CodecDes3, RefusedArguments) {
  // One block and two blocks. The text-key decrypt is expected to refuse a single block, while
  // PaddedLengths gives single blocks to the byte-key overload for n below 8 and expects them to
  // decrypt.
  const DES3Utils::Bytes eight(8, 1), sixteen(16, 1);
  const struct {
    const char* what;
    std::function<void()> call;
    const char* message;
  } cases[] = {
      {"empty key", [&] { DES3Utils::EncryptByte(std::string(), eight); }, "参数错误"},
      {"empty input", [&] { DES3Utils::EncryptByte(kKey2, {}); }, "参数错误"},
      {"decrypt empty key", [&] { DES3Utils::DescryptByte(std::string(), sixteen); }, "参数错误"},
      {"decrypt one block", [&] { DES3Utils::DescryptByte(kKey2, eight); }, "参数错误"},
      {"odd key text", [&] { DES3Utils::EncryptByte("abc", eight); }, "十六进制字符串长度不对"},
  };
  for (const auto& c : cases) EXPECT_EQ(ThrownMessage(c.call), c.message) << c.what;

  EXPECT_THROW(DES3Utils::HexStrToByteArray("0g"), std::invalid_argument);
  EXPECT_THROW(DES3Utils::EncryptByte(Hex("0011223344556677"), eight), std::invalid_argument);  // 8-byte key
  // The adjacent literals join into 32 digits, so the length is right and the refusal is due to
  // the equal halves, with which two-key triple DES collapses to single DES.
  EXPECT_THROW(DES3Utils::EncryptByte(Hex("0011223344556677" "0011223344556677"), eight), std::invalid_argument);
  // The type differs from the lines above: runtime_error is not related to invalid_argument, so
  // callers have to catch it separately.
  EXPECT_THROW(DES3Utils::DescryptByte(Hex(kKey2), DES3Utils::Bytes(12, 0)), std::runtime_error);  // not whole blocks
}

TEST(CodecDes3, HexAndKeys) {
  // Surrounding blanks are dropped and digits may be in either case, leaving six digits for three
  // bytes.
  EXPECT_EQ(DES3Utils::HexStrToByteArray("  0aFf10 "), (DES3Utils::Bytes{0x0a, 0xff, 0x10}));
  EXPECT_EQ(DES3Utils::HexStrToByteArray(""), DES3Utils::Bytes{});

  const std::string a = DES3Utils::GenerateKeybuilder(), b = DES3Utils::GenerateKeybuilder();
  // 32 hex digits make 16 bytes, the size of kKey2, so a generated key can go straight into
  // EncryptByte as text.
  EXPECT_EQ(a.size(), 32u);
  EXPECT_EQ(a.find_first_not_of("0123456789abcdef"), std::string::npos);
  EXPECT_NE(a, b);
  EXPECT_EQ(DES3Utils::DescryptByte(a, DES3Utils::EncryptByte(a, BytesOf("secret data"))), BytesOf("secret data"));

  // Setting the key outlives this test, so the old value is restored at the end. The check in
  // between is an EXPECT, which lets a failure still reach the restoring line.
  const std::string saved = DES3Utils::EncryptKey();
  DES3Utils::SetEncryptKey(a);
  EXPECT_EQ(DES3Utils::EncryptKey(), a);
  DES3Utils::SetEncryptKey(saved);
}
