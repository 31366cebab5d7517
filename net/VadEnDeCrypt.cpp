/*
 * Enciphers text by adding a repeating key stream to its bytes and Base64-encoding the sum;
 * deciphering reverses both steps and then repairs the UTF-8. Both directions derive the stream
 * from the key through GetMd5Hash, so they must agree on its exact text form. Exceptions inside
 * either direction are printed and turned into nullopt.
 */
#include "net/VadEnDeCrypt.h"

#include <openssl/evp.h>

#include <cstdint>
#include <iostream>
#include <memory>
#include <stdexcept>

#include "net/Base64.h"
#include "net/EncryptUtil.h"

namespace Vad {

namespace {

// The stream is the hexadecimal text of the digest, not its raw bytes: 16 bytes give 32
// characters, and the index wraps after that.
constexpr size_t kKeyStreamLength = 32;

// Replaces every maximal invalid UTF-8 subsequence with U+FFFD.
std::string SanitizeUtf8(const std::string& in) {
  static constexpr char kReplacement[] = "\xEF\xBF\xBD";
  std::string out;
  out.reserve(in.size());
  const auto* s = reinterpret_cast<const unsigned char*>(in.data());
  const size_t n = in.size();
  size_t i = 0;
  while (i < n) {
    unsigned char c = s[i];
    if (c < 0x80) {
      out += static_cast<char>(c);
      ++i;
      continue;
    }
    size_t need = 0;
    // Narrowed below for four lead bytes: E0 and F0 would otherwise admit overlong forms, ED
    // surrogates, and F4 values above U+10FFFF.
    unsigned char lo = 0x80, hi = 0xBF;  // allowed range of the second byte
    if (c >= 0xC2 && c <= 0xDF) {
      need = 1;
    } else if (c >= 0xE0 && c <= 0xEF) {
      need = 2;
      if (c == 0xE0) lo = 0xA0;
      if (c == 0xED) hi = 0x9F;
    } else if (c >= 0xF0 && c <= 0xF4) {
      need = 3;
      if (c == 0xF0) lo = 0x90;
      if (c == 0xF4) hi = 0x8F;
    } else {
      out += kReplacement;
      ++i;
      continue;
    }
    size_t j = i + 1;
    size_t got = 0;
    while (got < need && j < n) {
      unsigned char b = s[j];
      bool ok = got == 0 ? (b >= lo && b <= hi) : (b >= 0x80 && b <= 0xBF);
      if (!ok) break;
      ++got;
      ++j;
    }
    if (got == need) {
      out.append(in, i, need + 1);
    } else {
      out += kReplacement;
    }
    // Continues at the byte that broke the sequence, which is not consumed. E2 82 41 becomes one
    // U+FFFD followed by "A".
    i = j;
  }
  return out;
}

std::string KeyStream(std::string_view key) { return VadEnDeCrypt::GetMd5Hash(nullptr, key); }

void ReportFailure(const std::exception& e) {
  std::cout << "Generic Exception Handler: " << e.what() << std::endl;
}

}  // namespace

std::string VadEnDeCrypt::GetMd5Hash(EVP_MD_CTX* md5Hash, std::string_view input) {
  // Owns only a context created here; one passed in stays with the caller.
  std::unique_ptr<EVP_MD_CTX, void (*)(EVP_MD_CTX*)> own(nullptr, EVP_MD_CTX_free);
  if (!md5Hash) {
    own.reset(EVP_MD_CTX_new());
    md5Hash = own.get();
  }
  unsigned char md[EVP_MAX_MD_SIZE];
  unsigned int len = 0;
  // A failure throws to direct callers, while encrypt and decrypt catch it because they build the
  // key stream inside their try blocks.
  if (!md5Hash || EVP_DigestInit_ex(md5Hash, EVP_md5(), nullptr) != 1 ||
      EVP_DigestUpdate(md5Hash, input.data(), input.size()) != 1 || EVP_DigestFinal_ex(md5Hash, md, &len) != 1)
    throw std::runtime_error("MD5 digest failed");
  return Vorkelgame::EncryptUtil::ConvertMD5StrFromBytes(std::span<const uint8_t>(md, len));
}

std::optional<std::string> VadEnDeCrypt::encrypt(std::string_view content, std::string_view key) {
  try {
    const std::string k = KeyStream(key);
    std::vector<uint8_t> c(content.size());
    // The sum wraps modulo 256: text byte E4 plus key character "f" (66) is 14A, stored as 4A.
    // decrypt computes 4A minus 66 and wraps back to E4.
    for (size_t i = 0; i < content.size(); ++i)
      c[i] = static_cast<uint8_t>(static_cast<uint8_t>(content[i]) + static_cast<uint8_t>(k[i % kKeyStreamLength]));
    return Vorkelgame::Base64::Encode(c);
  } catch (const std::exception& e) {
    ReportFailure(e);
    return std::nullopt;
  }
}

std::optional<std::string> VadEnDeCrypt::decrypt(std::string_view content, std::string_view key) {
  try {
    const std::string k = KeyStream(key);
    auto c = Vorkelgame::Base64::Decode(content);
    // Thrown only to reach the handler below. A wrong key is not detected: it yields different
    // text, not nullopt.
    if (!c) throw std::invalid_argument("The input is not a valid Base-64 string.");
    std::string p(c->size(), '\0');
    for (size_t i = 0; i < c->size(); ++i)
      p[i] = static_cast<char>(static_cast<uint8_t>((*c)[i] - static_cast<uint8_t>(k[i % kKeyStreamLength])));
    return SanitizeUtf8(p);
  } catch (const std::exception& e) {
    ReportFailure(e);
    return std::nullopt;
  }
}

// Compares nothing, so the output has to be read; a failed call shows its message and then an
// empty line.
void VadEnDeCrypt::Main(const std::vector<std::string>&) {
  const std::string key = "1234567890";
  const std::string sample = "{\"cdkey\":\"VORKEL2024\",\"roleId\":\"10001\"}";
  const std::string sampleCipher = "4FqTm9GW34WgWoizg353smuSlGRTZIXTpaOYgcVTc4iWaGBnl1Pj";
  std::cout << encrypt(sample, key).value_or("") << std::endl;
  std::cout << decrypt(sampleCipher, key).value_or("") << std::endl;
}

}  // namespace Vad
