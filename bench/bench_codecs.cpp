// MD5 and LZMA through the codec helpers, each alternated inside one run with the raw library call
// (OpenSSL, the LZMA SDK) on the same data; "ratio" is the figure.
#include <LzmaDec.h>
#include <LzmaEnc.h>
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <openssl/evp.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "BenchSupport.h"
#include "net/EncryptUtil.h"
#include "net/ZipUtils.h"

namespace fs = std::filesystem;
using Vorkelgame::EncryptUtil;
using Vorkelgame::ZipUtils;

namespace {

constexpr size_t kBufferSize = 1 << 20;      // 1 MiB
// Must stay a multiple of the 512 KiB block written by Md5Data, or the file would come out larger
// than the size reported to the benchmark. Now it is exactly 128 blocks.
constexpr size_t kFileSize = 64u << 20;      // 64 MiB
constexpr size_t kLzmaSize = 10u << 20;      // 10 MiB

// Word-like text: compresses like real content, not like zeros.
std::vector<uint8_t> Content(size_t n) {
  // The draw below uses modulo 9, the number of entries here; change both together.
  static const char* words[] = {"bundle ", "asset ", "lua ", "scene ", "prefab ", "texture ", "\n", "0x1f ", "update "};
  // A fixed seed gives the same bytes on every run, so results can be compared between runs.
  std::mt19937 rng(11);
  std::vector<uint8_t> b;
  // The last word can overrun n by at most 7 bytes ("texture " has 8), so the spare 16 avoid a
  // reallocation. The resize at the end cuts the overrun off.
  b.reserve(n + 16);
  while (b.size() < n) {
    // About one turn in four adds a single random byte instead of a word, which breaks up the
    // repeats.
    if (rng() % 4 == 0) {
      b.push_back(static_cast<uint8_t>(rng()));
      continue;
    }
    for (const char* w = words[rng() % 9]; *w; ++w) b.push_back(static_cast<uint8_t>(*w));
  }
  b.resize(n);
  return b;
}

// The process id keeps runs in parallel out of each other's files. The directory is created once,
// on the first call.
fs::path BenchDir() {
  static const fs::path dir = [] {
    fs::path d = fs::temp_directory_path() / ("valcor-bench-codecs-" + std::to_string(getpid()));
    fs::create_directories(d);
    return d;
  }();
  return dir;
}

// Each data set is made on first use, so a filtered run makes only what it measures.
struct Md5Data {
  std::vector<uint8_t> buffer = Content(kBufferSize);
  fs::path file = BenchDir() / "md5.bin";
  Md5Data() {
    std::ofstream out(file, std::ios::binary);
    // Random words are enough here because hashing does not depend on how compressible the data
    // is.
    std::mt19937_64 rng(5);
    std::vector<uint64_t> block(1 << 16);
    for (size_t written = 0; written < kFileSize; written += block.size() * 8) {
      for (auto& v : block) v = rng();
      out.write(reinterpret_cast<const char*>(block.data()), static_cast<std::streamsize>(block.size() * 8));
    }
  }
  // Removes the directory shared with LzmaData. It runs at exit, when neither set is needed;
  // whichever destructor comes second finds nothing, and the error_code overload reports trouble
  // without throwing.
  ~Md5Data() {
    std::error_code ec;
    fs::remove_all(BenchDir(), ec);
  }
};

struct LzmaData {
  std::vector<uint8_t> plain = Content(kLzmaSize);
  fs::path file = BenchDir() / "plain.bin";
  fs::path comp = BenchDir() / "plain.lzma";
  std::vector<uint8_t> container;
  LzmaData() {
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // file before the compressor opens it.
    std::ofstream(file, std::ios::binary)
        .write(reinterpret_cast<const char*>(plain.data()), static_cast<std::streamsize>(plain.size()));
    // The container is written by the helper itself, so the decompression benchmark reads exactly
    // the layout that ZipUtils produces.
    ZipUtils::CompressFileLZMA(file.string(), comp.string());
    std::ifstream in(comp, std::ios::binary);
    container.assign(std::istreambuf_iterator<char>(in), {});
  }
  ~LzmaData() {
    std::error_code ec;
    fs::remove_all(BenchDir(), ec);
  }
};

Md5Data& M() {
  static Md5Data d;
  return d;
}
LzmaData& L() {
  static LzmaData d;
  return d;
}

// Returns the raw digest bytes, 16 for MD5, not hexadecimal text.
std::string RawMd5(const void* data, size_t size) {
  unsigned char md[EVP_MAX_MD_SIZE];
  unsigned int len = 0;
  EVP_Digest(data, size, md, &len, EVP_md5(), nullptr);
  return std::string(reinterpret_cast<char*>(md), len);
}

// What md5sum does: read() in large blocks into one digest context.
std::string RawMd5File(const char* path) {
  int fd = open(path, O_RDONLY);
  EVP_MD_CTX* ctx = EVP_MD_CTX_new();
  EVP_DigestInit_ex(ctx, EVP_md5(), nullptr);
  // With 128 KiB blocks the 64 MiB file takes at least 512 reads.
  std::vector<unsigned char> buf(128 * 1024);
  ssize_t n;
  while ((n = read(fd, buf.data(), buf.size())) > 0) EVP_DigestUpdate(ctx, buf.data(), static_cast<size_t>(n));
  unsigned char md[EVP_MAX_MD_SIZE];
  unsigned int len = 0;
  EVP_DigestFinal_ex(ctx, md, &len);
  EVP_MD_CTX_free(ctx);
  close(fd);
  return std::string(reinterpret_cast<char*>(md), len);
}

// The SDK passes the allocator object as the first argument; malloc and free need no state, so it
// is ignored.
void* Alloc(void*, size_t size) { return std::malloc(size); }
void Free(void*, void* p) { std::free(p); }
ISzAlloc g_alloc = {Alloc, Free};

}  // namespace

static void BM_Md5Buffer_vs_OpenSSL(benchmark::State& state) {
  // Touching the data here builds it before Alternate starts, which keeps generation out of the
  // timing.
  const auto& b = M().buffer;
  benchsupport::Alternate(
      state,
      [&] {
        benchmark::DoNotOptimize(EncryptUtil::CalculateMD5(std::span<const uint8_t>(b)));
        return true;
      },
      [&] {
        benchmark::DoNotOptimize(RawMd5(b.data(), b.size()));
        return true;
      },
      "ms");
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * b.size()));
}
BENCHMARK(BM_Md5Buffer_vs_OpenSSL)->UseManualTime();

static void BM_Md5File64MiB_vs_OpenSSL(benchmark::State& state) {
  const std::string path = M().file.string();
  benchsupport::Alternate(
      state,
      [&] {
        benchmark::DoNotOptimize(EncryptUtil::CalculateMD5(path));
        return true;
      },
      [&] {
        benchmark::DoNotOptimize(RawMd5File(path.c_str()));
        return true;
      });
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * kFileSize));
}
BENCHMARK(BM_Md5File64MiB_vs_OpenSSL)->Unit(benchmark::kMillisecond)->UseManualTime();

// Compresses memory to memory with the SDK's default settings. The five property bytes go to a
// separate array, so out holds only the stream.
static bool SdkCompress(const std::vector<uint8_t>& plain, std::vector<uint8_t>& out) {
  CLzmaEncProps props;
  LzmaEncProps_Init(&props);
  // Telling the encoder the input size lets it use a smaller dictionary than the default where the
  // data is shorter.
  props.reduceSize = static_cast<UInt32>(plain.size());
  Byte propsEncoded[LZMA_PROPS_SIZE];
  // Both lengths are in-out: they carry the capacity in and the number of bytes written out.
  SizeT propsSize = LZMA_PROPS_SIZE, outLen = out.size();
  LzmaEncode(out.data(), &outLen, plain.data(), plain.size(), &props, propsEncoded, &propsSize, 0, nullptr, &g_alloc,
             &g_alloc);
  benchmark::DoNotOptimize(outLen);
  return true;
}

static void BM_LzmaCompress10MiB_vs_Sdk(benchmark::State& state) {
  // The output has its own name, so the plain.lzma made by LzmaData is not overwritten.
  const std::string in = L().file.string(), out = (BenchDir() / "bench.lzma").string();
  const auto& plain = L().plain;
  // Half as much again plus 1 KiB leaves room for data that does not shrink: 15,729,664 bytes for
  // 10 MiB.
  std::vector<uint8_t> buffer(plain.size() + plain.size() / 2 + 1024);
  benchsupport::Alternate(
      state,
      [&] {
        ZipUtils::CompressFileLZMA(in, out);
        return true;
      },
      [&] { return SdkCompress(plain, buffer); });
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * kLzmaSize));
}
BENCHMARK(BM_LzmaCompress10MiB_vs_Sdk)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(2);

static void BM_LzmaDecompress10MiB_vs_Sdk(benchmark::State& state) {
  const auto& c = L().container;
  std::vector<uint8_t> out(kLzmaSize);
  benchsupport::Alternate(
      state,
      [&] {
        benchmark::DoNotOptimize(ZipUtils::DecompressFileLZMA(std::span<const uint8_t>(c)));
        return true;
      },
      [&] {
        // LzmaDecode overwrites both lengths, so they are set again on every turn. The source
        // length leaves out the header.
        SizeT outLen = out.size(), srcLen = c.size() - ZipUtils::kHeaderSize;
        ELzmaStatus status;
        // The container begins with the property bytes, hence c.data() as the properties argument,
        // and the compressed stream starts after kHeaderSize bytes.
        LzmaDecode(out.data(), &outLen, c.data() + ZipUtils::kHeaderSize, &srcLen, c.data(), LZMA_PROPS_SIZE,
                   LZMA_FINISH_ANY, &status, &g_alloc);
        benchmark::DoNotOptimize(outLen);
        return true;
      });
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * kLzmaSize));
}
BENCHMARK(BM_LzmaDecompress10MiB_vs_Sdk)->Unit(benchmark::kMillisecond)->UseManualTime();

