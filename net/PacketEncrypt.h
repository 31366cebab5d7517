#pragma once
// Body codec of the game-server frames: zlib deflate of the UTF-8 text, then XOR with the key.
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include <zlib.h>

// A body that cannot be encoded or decoded (damaged zlib stream, text over the limit, ...).
class PacketCodecError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class PacketEncrypt {
 public:
  static constexpr size_t XOR_KEY_LENGTH = 8;
  static constexpr size_t BUFFER_SIZE = 32768;

  // Key and text limit from SocketSettings::Current().
  PacketEncrypt();
  // key: XOR_KEY_LENGTH ASCII characters (std::invalid_argument otherwise).
  PacketEncrypt(std::string_view key, size_t maxTextLength);
  ~PacketEncrypt();
  PacketEncrypt(const PacketEncrypt&) = delete;
  PacketEncrypt& operator=(const PacketEncrypt&) = delete;

  // The key in force for new codecs (the XOR_KEY setting).
  static std::string XOR_KEY();
  const std::string& key() const { return key_; }
  size_t maxTextLength() const { return maxTextLength_; }

  // The frame body for msg. The bytes live in the reused buffer when they fit in BUFFER_SIZE, else in
  // an array of their own; either way they stay valid until the next call on this codec.
  std::span<const uint8_t> Encrypt(std::string_view msg);
  // Deciphers data in place over its whole length, inflates it and returns the text.
  // Throws PacketCodecError when data is not one complete zlib stream or inflates past the limit.
  std::string Decrypt(std::span<uint8_t> data);
  // Inflates data without deciphering; same failures as Decrypt.
  std::string DecryptReport(std::span<const uint8_t> data);

  // XOR with key character i mod 8, i counted from the first byte of data.
  static void Cipher(std::span<uint8_t> data, std::string_view key);

 private:
  std::string Inflate(std::span<const uint8_t> data);

  std::mutex mutex_;
  std::string key_;
  size_t maxTextLength_;
  std::vector<uint8_t> buffer_;     // BUFFER_SIZE bytes, reused
  std::vector<uint8_t> outStream_;  // output that does not fit buffer_, for one call only
  z_stream deflater_{};
  z_stream inflater_{};
  bool deflaterReady_ = false;
  bool inflaterReady_ = false;
};
