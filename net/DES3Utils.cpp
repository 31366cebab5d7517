/*
 * Encrypts and decrypts byte arrays with Triple-DES in ECB mode. The forms that take a key as text
 * parse it into bytes and call the byte forms, which handle the padding and give whole blocks to
 * Transform; CipherFor picks the two-key or three-key cipher from the key length. The stored key
 * text sits behind a mutex and is not read by the cipher methods, so a caller fetches it and
 * passes it in.
 */
#include "net/DES3Utils.h"

#include <openssl/evp.h>
#include <openssl/rand.h>

#include <memory>
#include <mutex>
#include <stdexcept>
#include <string_view>

#include "net/EncryptUtil.h"

namespace {

// Bytes in one DES block and also in one DES key, which is why SameDesKey counts up to it too.
constexpr size_t kBlock = 8;

std::mutex& KeyMutex() {
  static std::mutex m;
  return m;
}
std::string& KeyText() {
  static std::string key;
  return key;
}

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f'; }

std::string_view Trim(std::string_view s) {
  while (!s.empty() && IsSpace(s.front())) s.remove_prefix(1);
  while (!s.empty() && IsSpace(s.back())) s.remove_suffix(1);
  return s;
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Two DES keys equal apart from their parity bits make Triple-DES single DES.
bool SameDesKey(const uint8_t* a, const uint8_t* b) {
  // The mask drops the lowest bit, which is the parity bit: 0x10 and 0x11 count as equal.
  for (size_t i = 0; i < kBlock; ++i)
    if ((a[i] & 0xFE) != (b[i] & 0xFE)) return false;
  return true;
}

const EVP_CIPHER* CipherFor(const DES3Utils::Bytes& keys) {
  if (keys.size() == 16) {
    if (SameDesKey(keys.data(), keys.data() + 8))
      throw std::invalid_argument("Specified key is a known weak key for 'TripleDES' and cannot be used.");
    return EVP_des_ede_ecb();
  }
  if (keys.size() == 24) {
    // Triple-DES encrypts, decrypts and encrypts again, so two equal neighbouring keys cancel out.
    // Equal first and third keys are accepted, since that is just the two-key form.
    if (SameDesKey(keys.data(), keys.data() + 8) || SameDesKey(keys.data() + 8, keys.data() + 16))
      throw std::invalid_argument("Specified key is a known weak key for 'TripleDES' and cannot be used.");
    return EVP_des_ede3_ecb();
  }
  throw std::invalid_argument("Specified key is not a valid size for this algorithm.");
}

// Whole-input ECB transform without padding; the caller pads and unpads.
DES3Utils::Bytes Transform(const DES3Utils::Bytes& keys, const DES3Utils::Bytes& in, bool encrypt) {
  const EVP_CIPHER* cipher = CipherFor(keys);
  std::unique_ptr<EVP_CIPHER_CTX, void (*)(EVP_CIPHER_CTX*)> ctx(EVP_CIPHER_CTX_new(), EVP_CIPHER_CTX_free);
  if (!ctx || EVP_CipherInit_ex(ctx.get(), cipher, nullptr, keys.data(), nullptr, encrypt ? 1 : 0) != 1 ||
      EVP_CIPHER_CTX_set_padding(ctx.get(), 0) != 1)
    throw std::runtime_error("Triple-DES set-up failed");
  // The spare block gives OpenSSL the output room it may ask for. With padding off, the final call
  // fails unless the input was a multiple of 8 bytes.
  DES3Utils::Bytes out(in.size() + kBlock);
  int n = 0, tail = 0;
  if (EVP_CipherUpdate(ctx.get(), out.data(), &n, in.data(), static_cast<int>(in.size())) != 1 ||
      EVP_CipherFinal_ex(ctx.get(), out.data() + n, &tail) != 1)
    throw std::runtime_error("Triple-DES transform failed");
  out.resize(static_cast<size_t>(n + tail));
  return out;
}

}  // namespace

std::string DES3Utils::EncryptKey() {
  std::lock_guard lock(KeyMutex());
  // The copy is made while the lock is held, so a later SetEncryptKey does not change what the
  // caller got.
  return KeyText();
}

void DES3Utils::SetEncryptKey(std::string key) {
  std::lock_guard lock(KeyMutex());
  KeyText() = std::move(key);
}

DES3Utils::Bytes DES3Utils::EncryptByte(const std::string& key, const Bytes& values) {
  if (key.empty() || values.empty()) throw std::invalid_argument("参数错误");
  return EncryptByte(HexStrToByteArray(key), values);
}

DES3Utils::Bytes DES3Utils::DescryptByte(const std::string& key, const Bytes& values) {
  if (key.empty() || values.size() <= kBlock) throw std::invalid_argument("参数错误");
  return DescryptByte(HexStrToByteArray(key), values);
}

DES3Utils::Bytes DES3Utils::EncryptByte(const Bytes& keys, const Bytes& values) {
  // ISO 10126: random filler, the last byte holds the padding length (1 to 8).
  const size_t pad = kBlock - values.size() % kBlock;
  // Five input bytes get pad = 3: two random bytes, then 03. Eight input bytes get a whole extra
  // block with pad = 8, so the last byte holds the length in every case.
  Bytes padded(values);
  padded.resize(values.size() + pad);
  if (pad > 1 && RAND_bytes(padded.data() + values.size(), static_cast<int>(pad - 1)) != 1)
    throw std::runtime_error("random padding failed");
  padded.back() = static_cast<uint8_t>(pad);
  return Transform(keys, padded, true);
}

DES3Utils::Bytes DES3Utils::DescryptByte(const Bytes& keys, const Bytes& values) {
  if (values.empty() || values.size() % kBlock != 0)
    throw std::runtime_error("Length of the data to decrypt is invalid.");
  Bytes plain = Transform(keys, values, false);
  // The plain text has at least one block here, because empty input was refused above. Only the
  // last byte can be checked, as the filler is random.
  const size_t pad = plain.back();
  if (pad < 1 || pad > kBlock) throw std::runtime_error("Padding is invalid and cannot be removed.");
  plain.resize(plain.size() - pad);
  return plain;
}

DES3Utils::Bytes DES3Utils::HexStrToByteArray(const std::string& hexString) {
  std::string_view s = Trim(hexString);
  if (s.size() % 2 != 0) throw std::invalid_argument("十六进制字符串长度不对");
  Bytes out;
  out.reserve(s.size() / 2);
  for (size_t i = 0; i < s.size(); i += 2) {
    // A pair may hold one blank: "5 " is read as 0x05, while two blanks are refused just below.
    std::string_view pair = Trim(s.substr(i, 2));
    int value = 0;
    if (pair.empty()) throw std::invalid_argument("Could not find any recognizable digits.");
    for (char c : pair) {
      int d = HexDigit(c);
      if (d < 0) throw std::invalid_argument("Could not find any recognizable digits.");
      value = value * 16 + d;
    }
    out.push_back(static_cast<uint8_t>(value));
  }
  return out;
}

std::string DES3Utils::GenerateKeybuilder() {
  // Draws again while both halves are the same DES key, because CipherFor would refuse such a key.
  Bytes key(16);
  do {
    if (RAND_bytes(key.data(), static_cast<int>(key.size())) != 1) throw std::runtime_error("random key failed");
  } while (SameDesKey(key.data(), key.data() + 8));
  // Used only for its hexadecimal formatting; no digest is taken, so HexStrToByteArray gives the
  // same 16 bytes back.
  return Vorkelgame::EncryptUtil::ConvertMD5StrFromBytes(key);
}
