/*
 * Computes MD5 digests of files, streams and memory and returns them as hexadecimal text. The
 * CalculateMD5 overloads differ in where the bytes come from and how absent input is answered, but
 * each ends up feeding an Md5Digest, which is built, updated as often as needed and finished once.
 * Its last step formats through ConvertMD5StrFromBytes, which takes a byte span of any length.
 */
#include "net/EncryptUtil.h"

#include <openssl/evp.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <istream>
#include <memory>
#include <stdexcept>

namespace Vorkelgame {

namespace {

constexpr size_t kReadBlock = 128 * 1024;

// The MD5 implementation is fetched once; the object is immutable and shared by all threads.
const EVP_MD* Md5() {
  // The static is initialised once even when several threads arrive together. If the fetch fails,
  // the built-in EVP_md5() takes its place.
  static const EVP_MD* md = [] {
    const EVP_MD* fetched = EVP_MD_fetch(nullptr, "MD5", nullptr);
    return fetched ? fetched : EVP_md5();
  }();
  return md;
}

// One digest computation; a new context per call.
class Md5Digest {
 public:
  Md5Digest() : ctx_(EVP_MD_CTX_new()) {
    if (!ctx_ || EVP_DigestInit_ex(ctx_.get(), Md5(), nullptr) != 1) throw std::runtime_error("MD5 init failed");
  }
  void Update(const void* data, size_t size) {
    // Empty input skips the call, so the null pointer of an empty span does not reach OpenSSL.
    if (size > 0 && EVP_DigestUpdate(ctx_.get(), data, size) != 1) throw std::runtime_error("MD5 update failed");
  }
  std::string Final() {
    unsigned char md[EVP_MAX_MD_SIZE];
    unsigned int len = 0;
    if (EVP_DigestFinal_ex(ctx_.get(), md, &len) != 1) throw std::runtime_error("MD5 final failed");
    return EncryptUtil::ConvertMD5StrFromBytes(std::span<const uint8_t>(md, len));
  }

 private:
  struct Free {
    void operator()(EVP_MD_CTX* c) const { EVP_MD_CTX_free(c); }
  };
  std::unique_ptr<EVP_MD_CTX, Free> ctx_;
};

struct FileCloser {
  void operator()(std::FILE* f) const { std::fclose(f); }
};

}  // namespace

std::optional<std::string> EncryptUtil::CalculateMD5(const std::string& fileName) {
  std::error_code ec;
  // With the error code, a missing path, a folder or a failed status query all give nullopt
  // instead of an exception.
  if (!std::filesystem::is_regular_file(fileName, ec)) return std::nullopt;
  std::unique_ptr<std::FILE, FileCloser> file(std::fopen(fileName.c_str(), "rb"));
  if (!file) throw std::runtime_error("cannot open " + fileName + ": " + std::strerror(errno));
  Md5Digest digest;
  std::vector<unsigned char> buf(kReadBlock);
  for (;;) {
    size_t n = std::fread(buf.data(), 1, buf.size(), file.get());
    digest.Update(buf.data(), n);
    // A short read means end of file or an error, and ferror tells which. A file of exactly 128
    // KiB needs a second read, which returns 0 bytes.
    if (n < buf.size()) {
      if (std::ferror(file.get())) throw std::runtime_error("cannot read " + fileName);
      break;
    }
  }
  return digest.Final();
}

std::optional<std::string> EncryptUtil::CalculateMD5(std::istream* stream) {
  if (!stream) return std::nullopt;
  // An earlier read to the end may have left failbit set, and seekg would then fail.
  stream->clear();
  if (!stream->seekg(0, std::ios::beg)) throw std::runtime_error("stream cannot be rewound");
  Md5Digest digest;
  std::vector<char> buf(kReadBlock);
  while (*stream) {
    stream->read(buf.data(), static_cast<std::streamsize>(buf.size()));
    // The last read usually sets eofbit and failbit yet still delivers bytes, so gcount is
    // digested before the loop tests the stream.
    digest.Update(buf.data(), static_cast<size_t>(stream->gcount()));
  }
  // Tells a real I/O error from the normal end; this has to come before the clear below wipes the
  // flag.
  if (stream->bad()) throw std::runtime_error("stream read failed");
  stream->clear();  // leave the stream usable at its end
  return digest.Final();
}

std::optional<std::string> EncryptUtil::CalculateMD5(const Bytes* data) {
  if (!data) return std::nullopt;
  return CalculateMD5(std::span<const uint8_t>(*data));
}

std::optional<std::string> EncryptUtil::CalculateMD5(const Bytes* data, int offset, int count) {
  if (!data) return std::nullopt;
  // Both values are known to be non-negative before the casts, and the sum is formed in size_t. An
  // offset equal to the size with count 0 passes and gives the digest of no bytes.
  if (offset < 0 || count < 0 || static_cast<size_t>(offset) + static_cast<size_t>(count) > data->size())
    throw std::out_of_range("offset and count are outside the array");
  return CalculateMD5(std::span<const uint8_t>(data->data() + offset, static_cast<size_t>(count)));
}

std::string EncryptUtil::CalculateMD5(std::span<const uint8_t> data) {
  Md5Digest digest;
  digest.Update(data.data(), data.size());
  return digest.Final();
}

std::string EncryptUtil::CalculateMD5OfText(std::string_view text) {
  return CalculateMD5(std::span(reinterpret_cast<const uint8_t*>(text.data()), text.size()));
}

std::string EncryptUtil::ConvertMD5StrFromBytes(std::span<const uint8_t> bytes) {
  static constexpr char kHex[] = "0123456789abcdef";
  try {
    std::string s;
    s.reserve(bytes.size() * 2);
    for (uint8_t b : bytes) {
      // High digit first: 0x3F becomes "3f".
      s += kHex[b >> 4];
      s += kHex[b & 15];
    }
    return s;  // already lower case
  } catch (const std::exception& e) {
    throw std::runtime_error(std::string("GetMD5HashFromBytes() fail, error:") + e.what());
  }
}

}  // namespace Vorkelgame
