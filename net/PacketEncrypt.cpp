/*
 * Converts text to packet bytes and back: Encrypt deflates and then XORs with the key, Decrypt
 * undoes both in reverse order, and DecryptReport inflates data that was not XORed. One mutex
 * guards the two zlib streams and the buffers they share. Each stream is set up on first use and
 * reset for later calls.
 */
#include "net/PacketEncrypt.h"

#include <algorithm>
#include <cstring>

#include "net/SocketSettings.h"

namespace {

std::string ZlibText(const char* what, int code, const z_stream& z) {
  std::string s = what;
  s += " failed (";
  s += std::to_string(code);
  s += ")";
  // zlib leaves msg null for some errors, so the code is given in any case.
  if (z.msg) {
    s += ": ";
    s += z.msg;
  }
  return s;
}

}  // namespace

// The settings are read once here; a later change to them does not reach this object.
PacketEncrypt::PacketEncrypt() {
  SocketSettings s = SocketSettings::Current();
  key_ = s.xorKey;
  maxTextLength_ = s.maxTextLength;
  buffer_.resize(BUFFER_SIZE);
}

PacketEncrypt::PacketEncrypt(std::string_view key, size_t maxTextLength)
    : key_(key), maxTextLength_(maxTextLength) {
  // char may be signed, so without the cast a byte such as 0xC3 would be negative and pass as
  // ASCII.
  bool ascii = std::all_of(key_.begin(), key_.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
  if (key_.size() != XOR_KEY_LENGTH || !ascii)
    throw std::invalid_argument("the packet key must be 8 ASCII characters");
  buffer_.resize(BUFFER_SIZE);
}

PacketEncrypt::~PacketEncrypt() {
  if (deflaterReady_) deflateEnd(&deflater_);
  if (inflaterReady_) inflateEnd(&inflater_);
}

std::string PacketEncrypt::XOR_KEY() { return SocketSettings::Current().xorKey; }

// Works in place. XOR is its own inverse, so the same call applies and removes the key; an empty
// key leaves the data unchanged.
void PacketEncrypt::Cipher(std::span<uint8_t> data, std::string_view key) {
  if (key.empty()) return;
  const size_t n = key.size();
  size_t i = 0;
  if (n == XOR_KEY_LENGTH) {
    // Eight bytes at a time: the key repeats every word.
    uint64_t k;
    std::memcpy(&k, key.data(), sizeof k);
    for (; i + 8 <= data.size(); i += 8) {
      uint64_t w;
      std::memcpy(&w, data.data() + i, sizeof w);
      w ^= k;
      std::memcpy(data.data() + i, &w, sizeof w);
    }
  }
  // For 20 bytes the word loop covers 0 to 15 and this covers 16 to 19 with key[0] to key[3]; the
  // word loop stops at a multiple of 8, so the key stays in step.
  for (; i < data.size(); ++i) data[i] ^= static_cast<uint8_t>(key[i % n]);
}

// The returned span points into buffer_ or outStream_, so the caller must be done with it before
// the next call on this object.
std::span<const uint8_t> PacketEncrypt::Encrypt(std::string_view msg) {
  std::lock_guard lock(mutex_);
  std::vector<uint8_t>().swap(outStream_);  // a large output lives for one call only
  if (!deflaterReady_) {
    int rc = deflateInit(&deflater_, Z_DEFAULT_COMPRESSION);
    if (rc != Z_OK) throw PacketCodecError(ZlibText("deflateInit", rc, deflater_));
    deflaterReady_ = true;
  } else {
    deflateReset(&deflater_);
  }
  // With this much room a single deflate call with Z_FINISH can complete the stream. The length
  // follows from what is left: bound 100 with 40 unused gives 60 bytes.
  const uLong bound = deflateBound(&deflater_, static_cast<uLong>(msg.size()));
  uint8_t* out = buffer_.data();
  if (bound > BUFFER_SIZE) {
    outStream_.resize(bound);
    out = outStream_.data();
  }
  deflater_.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(msg.data()));
  deflater_.avail_in = static_cast<uInt>(msg.size());
  deflater_.next_out = out;
  deflater_.avail_out = static_cast<uInt>(bound);
  int rc = deflate(&deflater_, Z_FINISH);
  if (rc != Z_STREAM_END) throw PacketCodecError(ZlibText("deflate", rc, deflater_));
  std::span<uint8_t> body(out, bound - deflater_.avail_out);
  Cipher(body, key_);
  return body;
}

// Changes the caller's bytes, so the same span cannot be decrypted twice.
std::string PacketEncrypt::Decrypt(std::span<uint8_t> data) {
  std::lock_guard lock(mutex_);
  Cipher(data, key_);
  return Inflate(data);
}

std::string PacketEncrypt::DecryptReport(std::span<const uint8_t> data) {
  std::lock_guard lock(mutex_);
  return Inflate(data);
}

// The caller must hold mutex_.
std::string PacketEncrypt::Inflate(std::span<const uint8_t> data) {
  std::vector<uint8_t>().swap(outStream_);
  if (!inflaterReady_) {
    int rc = inflateInit(&inflater_);
    if (rc != Z_OK) throw PacketCodecError(ZlibText("inflateInit", rc, inflater_));
    inflaterReady_ = true;
  } else {
    inflateReset(&inflater_);
  }
  inflater_.next_in = const_cast<Bytef*>(data.data());
  inflater_.avail_in = static_cast<uInt>(data.size());
  std::string text;
  int rc = Z_OK;
  while (rc != Z_STREAM_END) {
    inflater_.next_out = buffer_.data();
    inflater_.avail_out = static_cast<uInt>(buffer_.size());
    rc = inflate(&inflater_, Z_NO_FLUSH);
    const size_t produced = buffer_.size() - inflater_.avail_out;
    if (rc != Z_OK && rc != Z_STREAM_END) {
      // No input left and no progress possible means the stream was cut off; empty input ends here
      // too.
      if (rc == Z_BUF_ERROR && inflater_.avail_in == 0)
        throw PacketCodecError("inflate failed: the zlib stream is incomplete");
      throw PacketCodecError(ZlibText("inflate", rc, inflater_));
    }
    // Checked before appending, so the text cannot grow past the limit. With a limit of 1000 and
    // 900 held, a piece of 100 fits and one of 101 throws.
    if (text.size() + produced > maxTextLength_)
      throw PacketCodecError("inflate failed: the text exceeds " + std::to_string(maxTextLength_) + " bytes");
    text.append(reinterpret_cast<const char*>(buffer_.data()), produced);
  }
  if (inflater_.avail_in != 0) throw PacketCodecError("inflate failed: data after the end of the zlib stream");
  return text;
}
