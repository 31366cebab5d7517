#pragma once
// Triple-DES (ECB, ISO 10126 padding) of byte arrays, with keys as bytes or hexadecimal text.
#include <cstdint>
#include <string>
#include <vector>

class DES3Utils {
 public:
  using Bytes = std::vector<uint8_t>;

  // The deployment's key text (32 lower-case hexadecimal digits). A setting: empty until the
  // deployment sets it; never logged.
  static std::string EncryptKey();
  static void SetEncryptKey(std::string key);

  // Text forms: need a non-empty key text and, for EncryptByte, at least one byte of input; for
  // DescryptByte more than 8 bytes. Refusal throws std::invalid_argument "参数错误".
  static Bytes EncryptByte(const std::string& key, const Bytes& values);
  static Bytes DescryptByte(const std::string& key, const Bytes& values);
  // Byte forms: 16 key bytes (two-key Triple-DES; 24 bytes select three-key). A wrong key length
  // or a weak key throws std::invalid_argument; a wrong input length or padding throws std::runtime_error.
  static Bytes EncryptByte(const Bytes& keys, const Bytes& values);
  static Bytes DescryptByte(const Bytes& keys, const Bytes& values);

  // Trims the text and parses each pair of characters as one base-16 byte. An odd length throws
  // std::invalid_argument "十六进制字符串长度不对"; a pair that is not hexadecimal throws std::invalid_argument.
  static Bytes HexStrToByteArray(const std::string& hexString);
  // A new random 128-bit Triple-DES key as 32 lower-case hexadecimal digits.
  static std::string GenerateKeybuilder();
};
