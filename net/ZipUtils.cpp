/*
 * Compresses files to the LZMA-alone container and decodes it from files, memory or streams, using
 * the LZMA SDK. Decoding inputs and outputs are wrapped as Source and Sink functions, so a single
 * loop, DecodeContainer, serves the streaming cases; only the memory-to-memory form has a shortcut
 * around it. Encoding writes the header first and then lets the SDK pull and push data through C
 * callbacks. Helpers signal errors by throwing, and the public decompressors turn these into
 * false, null or an empty optional.
 */
#include "net/ZipUtils.h"

#include <LzmaDec.h>
#include <LzmaEnc.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <istream>
#include <stdexcept>

#include "foundation/Logman.h"

namespace Vorkelgame {

namespace {

namespace fs = std::filesystem;

constexpr size_t kChunk = 1 << 16;

// The SDK calls these two as a pair through g_alloc, so memory taken by one is released by the
// other. The first parameter is not used.
void* SzAlloc(void*, size_t size) { return size ? std::malloc(size) : nullptr; }
void SzFree(void*, void* address) { std::free(address); }
ISzAlloc g_alloc = {SzAlloc, SzFree};

struct FileCloser {
  void operator()(std::FILE* f) const { std::fclose(f); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

File OpenFile(const std::string& path, const char* mode) {
  File f(std::fopen(path.c_str(), mode));
  if (!f) throw std::runtime_error("cannot open " + path + ": " + std::strerror(errno));
  return f;
}

// Input and output of the decoder: read returns 0 at the end; write throws on failure.
using Source = std::function<size_t(uint8_t*, size_t)>;
using Sink = std::function<void(const uint8_t*, size_t)>;

// Repeats the read because a source may deliver less than asked before its end. A result below
// size therefore means that the input ran out.
size_t ReadFull(const Source& in, uint8_t* buf, size_t size) {
  size_t got = 0;
  while (got < size) {
    size_t n = in(buf + got, size - got);
    if (n == 0) break;
    got += n;
  }
  return got;
}

// Decodes one container from in to out.
void DecodeContainer(const Source& in, const Sink& out) {
  uint8_t header[ZipUtils::kHeaderSize];
  if (ReadFull(in, header, sizeof header) != sizeof header) throw std::runtime_error("LZMA header is truncated");
  int64_t stored = 0;
  // The length is stored low byte first, so the loop starts at the highest byte. For bytes E8 03
  // followed by six zeros it reaches 3 at i = 1 and then 3 * 256 + 232 = 1000. The shift is done
  // on an unsigned value.
  for (int i = 7; i >= 0; --i) stored = static_cast<int64_t>((static_cast<uint64_t>(stored) << 8) | header[LZMA_PROPS_SIZE + i]);
  // Eight FF bytes read as -1, which means the length is unknown and the stream has to finish with
  // an end mark.
  if (stored < -1) throw std::runtime_error("LZMA header holds a negative length");
  const bool known = stored >= 0;
  const uint64_t outSize = known ? static_cast<uint64_t>(stored) : 0;

  CLzmaDec dec;
  LzmaDec_Construct(&dec);
  if (LzmaDec_Allocate(&dec, header, LZMA_PROPS_SIZE, &g_alloc) != SZ_OK)
    throw std::runtime_error("LZMA properties are not supported");
  // Frees the decoder on each way out, including exceptions thrown by in or out.
  struct Free {
    CLzmaDec* d;
    ~Free() { LzmaDec_Free(d, &g_alloc); }
  } freeDec{&dec};
  LzmaDec_Init(&dec);

  std::vector<uint8_t> inBuf(kChunk), outBuf(kChunk);
  size_t inPos = 0, inLen = 0;
  bool eof = false;
  uint64_t produced = 0;
  for (;;) {
    // A stated length ends decoding as soon as it is reached, with no end mark needed; a length of
    // 0 returns before any stream data is read.
    if (known && produced == outSize) return;
    // Refills only when the buffer is used up. Once the source has returned 0 it is not asked
    // again, but the loop goes on while the decoder still has output to give.
    if (inPos == inLen && !eof) {
      inLen = in(inBuf.data(), inBuf.size());
      inPos = 0;
      eof = inLen == 0;
    }
    // Caps the round so that output cannot pass the stated length: for 100000 bytes the first
    // round may give 65536 and the rest at most 34464.
    SizeT outLen = known ? static_cast<SizeT>(std::min<uint64_t>(outBuf.size(), outSize - produced)) : outBuf.size();
    SizeT srcLen = inLen - inPos;
    ELzmaStatus status = LZMA_STATUS_NOT_SPECIFIED;
    // Both lengths go in as available space or data and come back as the amounts produced and
    // consumed.
    SRes res = LzmaDec_DecodeToBuf(&dec, outBuf.data(), &outLen, inBuf.data() + inPos, &srcLen, LZMA_FINISH_ANY, &status);
    inPos += srcLen;
    produced += outLen;
    // Bytes decoded before an error are delivered before the result is tested, so callers must
    // drop their partial output when this function throws.
    if (outLen > 0) out(outBuf.data(), outLen);
    if (res != SZ_OK) throw std::runtime_error("LZMA data error");
    if (status == LZMA_STATUS_FINISHED_WITH_MARK) {
      if (known && produced != outSize) throw std::runtime_error("LZMA stream ended before its stated length");
      return;
    }
    // No input left, none consumed and nothing produced: another round could not make progress, so
    // the loop must end here.
    if (outLen == 0 && srcLen == 0 && eof) throw std::runtime_error("LZMA stream is truncated");
  }
}

// The position is shared because std::function may copy the lambda, and all copies must advance
// together. The bytes are not copied, so data must outlive the source.
Source SpanSource(std::span<const uint8_t> data) {
  auto pos = std::make_shared<size_t>(0);
  return [data, pos](uint8_t* buf, size_t size) {
    size_t n = std::min(size, data.size() - *pos);
    if (n) std::memcpy(buf, data.data() + *pos, n);
    *pos += n;
    return n;
  };
}

Source FileSource(std::FILE* f) {
  return [f](uint8_t* buf, size_t size) {
    // fread returns 0 both at the end and on an error; ferror tells them apart, so a failed read
    // is not taken for the end of the input.
    size_t n = std::fread(buf, 1, size, f);
    if (n == 0 && std::ferror(f)) throw std::runtime_error("read failed");
    return n;
  };
}

Sink FileSink(std::FILE* f) {
  return [f](const uint8_t* buf, size_t size) {
    if (std::fwrite(buf, 1, size, f) != size) throw std::runtime_error("write failed");
  };
}

// Decodes into a new file at uncompPath; removes it again when anything fails.
void DecodeToFile(const Source& in, const std::string& uncompPath) {
  ZipUtils::CheckFileDir(uncompPath);
  // Opened outside the try block, so a failed open does not delete a file that already stands at
  // this path.
  File out = OpenFile(uncompPath, "wb");
  try {
    DecodeContainer(in, FileSink(out.get()));
    // Ownership is given up before the close, so the handler below cannot close the file twice if
    // fclose fails.
    std::FILE* f = out.release();
    if (std::fclose(f) != 0) throw std::runtime_error("cannot close " + uncompPath);
  } catch (...) {
    // Closes the file if it is still open, before the removal, because Windows does not normally
    // delete an open file.
    out.reset();
    std::error_code ec;
    fs::remove(uncompPath, ec);
    throw;
  }
}

// vt must stay the first member: the encoder hands back a pointer to it, and ReadIn casts that
// pointer to the whole struct. OutStream relies on the same layout.
struct InStream {
  ISeqInStream vt;
  std::FILE* file;
  uint64_t count;
};
// size holds the room on entry and the bytes read on return; 0 together with SZ_OK tells the
// encoder that the input has ended.
SRes ReadIn(void* p, void* buf, size_t* size) {
  auto* s = static_cast<InStream*>(p);
  size_t n = std::fread(buf, 1, *size, s->file);
  if (n == 0 && std::ferror(s->file)) return SZ_ERROR_READ;
  *size = n;
  s->count += n;
  return SZ_OK;
}

struct OutStream {
  ISeqOutStream vt;
  std::FILE* file;
};
// A count below size is how the encoder learns of a failed write.
size_t WriteOut(void* p, const void* buf, size_t size) {
  return std::fwrite(buf, 1, size, static_cast<OutStream*>(p)->file);
}

void EncodeFile(std::FILE* in, uint64_t length, std::FILE* out, const std::string& uncompPath) {
  CLzmaEncHandle enc = LzmaEnc_Create(&g_alloc);
  if (!enc) throw std::runtime_error("LZMA encoder allocation failed");
  struct Destroy {
    CLzmaEncHandle e;
    ~Destroy() { LzmaEnc_Destroy(e, &g_alloc, &g_alloc); }
  } destroy{enc};

  CLzmaEncProps props;
  LzmaEncProps_Init(&props);
  // The known input size lets the encoder size its dictionary to the data.
  if (length < 0xFFFFFFFFull) props.reduceSize = static_cast<UInt32>(length);
  // The properties must be set before LzmaEnc_WriteProperties, which stores the resulting settings
  // in the header for the decoder.
  if (LzmaEnc_SetProps(enc, &props) != SZ_OK) throw std::runtime_error("LZMA properties refused");

  uint8_t header[ZipUtils::kHeaderSize];
  SizeT propsSize = LZMA_PROPS_SIZE;
  if (LzmaEnc_WriteProperties(enc, header, &propsSize) != SZ_OK || propsSize != LZMA_PROPS_SIZE)
    throw std::runtime_error("LZMA properties could not be written");
  // Mirrors the loop in DecodeContainer: 1000 is written as E8 03 and six zeros.
  for (int i = 0; i < 8; ++i) header[LZMA_PROPS_SIZE + i] = static_cast<uint8_t>(length >> (8 * i));
  if (std::fwrite(header, 1, sizeof header, out) != sizeof header) throw std::runtime_error("write failed");

  InStream inStream{{ReadIn}, in, 0};
  OutStream outStream{{WriteOut}, out};
  SRes res = LzmaEnc_Encode(enc, &outStream.vt, &inStream.vt, nullptr, &g_alloc, &g_alloc);
  if (res != SZ_OK) throw std::runtime_error("LZMA encoding failed (" + std::to_string(res) + ")");
  // The length went into the header before encoding, so a file that grew or shrank meanwhile would
  // not match it. The exception makes CompressFileLZMA remove the output.
  if (inStream.count != length) throw std::runtime_error(uncompPath + " changed while it was compressed");
}

}  // namespace

// A bare file name has an empty parent path and needs no folder.
void ZipUtils::CheckFileDir(const std::string& path) {
  fs::path dir = fs::path(path).parent_path();
  if (!dir.empty() && !fs::exists(dir)) fs::create_directories(dir);
}

void ZipUtils::CompressFileLZMA(const std::string& uncompPath, const std::string& compPath) {
  CheckFileDir(compPath);
  // The input is opened and measured before the output, so a missing source file leaves an
  // existing container untouched.
  File in = OpenFile(uncompPath, "rb");
  const uint64_t length = fs::file_size(uncompPath);
  File out = OpenFile(compPath, "wb");
  try {
    EncodeFile(in.get(), length, out.get(), uncompPath);
    if (std::fclose(out.release()) != 0) throw std::runtime_error("cannot close " + compPath);
  } catch (...) {
    out.reset();
    std::error_code ec;
    fs::remove(compPath, ec);  // no half-written container is left behind
    throw;
  }
}

bool ZipUtils::DecompressFileLZMA(const std::string& compPath, const std::string& uncompPath) {
  try {
    File in = OpenFile(compPath, "rb");
    // The source only borrows the FILE, so in has to stay alive until decoding is done.
    DecodeToFile(FileSource(in.get()), uncompPath);
    return true;
  } catch (const std::exception&) {
    Logman::LogError("DecompressFileLZMA:decompress is err,compPath:" + compPath);
    return false;
  }
}

bool ZipUtils::DecompressFileLZMA(std::span<const uint8_t> data, const std::string& uncompPath) {
  try {
    DecodeToFile(SpanSource(data), uncompPath);
    return true;
  } catch (const std::exception&) {
    Logman::LogError("DecompressFileLZMA:: decompress is error ,uncomPath:" + uncompPath);
    return false;
  }
}

std::unique_ptr<std::stringstream> ZipUtils::DecompressFileLZMA(std::istream* input) {
  try {
    if (!input) throw std::invalid_argument("input stream is null");
    // Clears the state left by earlier reads, since seekg fails on a stream whose fail bit is set.
    input->clear();
    if (!input->seekg(0, std::ios::beg)) throw std::runtime_error("input stream cannot be rewound");
    Source source = [input](uint8_t* buf, size_t size) -> size_t {
      input->read(reinterpret_cast<char*>(buf), static_cast<std::streamsize>(size));
      if (input->bad()) throw std::runtime_error("input stream read failed");
      // The last, short read sets the fail bit but still delivers data, so gcount decides and only
      // bad() counts as an error. The next call gets 0, which marks the end.
      return static_cast<size_t>(input->gcount());
    };
    auto out = std::make_unique<std::stringstream>(std::ios::in | std::ios::out | std::ios::binary);
    DecodeContainer(source, [&out](const uint8_t* buf, size_t size) {
      out->write(reinterpret_cast<const char*>(buf), static_cast<std::streamsize>(size));
      if (!*out) throw std::runtime_error("output stream write failed");
    });
    // Only the read position moves; a caller who wants the data from its start has to seek back
    // first.
    out->seekg(0, std::ios::end);
    return out;
  } catch (const std::exception& e) {
    Logman::LogError(std::string("DecompressFileLZMA:: decompress is error :") + e.what());
    return nullptr;
  }
}

std::optional<ZipUtils::Bytes> ZipUtils::DecompressFileLZMA(std::span<const uint8_t> data) {
  try {
    // Output of a plausible size decodes in one call straight into the result; a larger stated
    // size (possibly a damaged header) goes through the streaming decoder, which grows as data comes.
    constexpr uint64_t kOneCallLimit = 256u << 20;
    if (data.size() >= kHeaderSize) {
      uint64_t stored = 0;
      for (int i = 7; i >= 0; --i) stored = stored << 8 | data[LZMA_PROPS_SIZE + i];
      // stored is unsigned, so an unknown length of -1 becomes the largest 64-bit value and takes
      // the streaming path, as does any negative length. The limit is 268435456 bytes.
      if (stored <= kOneCallLimit) {
        Bytes out(static_cast<size_t>(stored));
        SizeT outLen = out.size(), srcLen = data.size() - kHeaderSize;
        ELzmaStatus status = LZMA_STATUS_NOT_SPECIFIED;
        SRes res = LzmaDecode(out.data(), &outLen, data.data() + kHeaderSize, &srcLen, data.data(), LZMA_PROPS_SIZE,
                              LZMA_FINISH_ANY, &status, &g_alloc);
        // Output shorter than stated is refused, so the result never carries unwritten zero bytes
        // at its end.
        if (res != SZ_OK || outLen != out.size()) return std::nullopt;
        return out;
      }
    }
    Bytes out;
    // Input shorter than the 13 header bytes also arrives here and is rejected by DecodeContainer.
    DecodeContainer(SpanSource(data), [&out](const uint8_t* buf, size_t size) { out.insert(out.end(), buf, buf + size); });
    return out;
  } catch (const std::exception&) {
    return std::nullopt;
  }
}

}  // namespace Vorkelgame
