// Frame encode + decode of game-server messages alternated with zlib deflate + inflate alone on the
// same texts; the framing and cipher overhead shows as the counter "ratio". BM_PacketFrame's
// "allocs/msg" counts heap allocations per message in steady state.
#include <benchmark/benchmark.h>
#include <zlib.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <new>
#include <random>
#include <string>
#include <vector>

#include "BenchSupport.h"
#include "net/PacketEncrypt.h"
#include "net/PacketReader.h"
#include "net/PacketWriter.h"

#include "AllocationCounter.h"

using benchsupport::gAllocations;

namespace {

// A JSON-like message of about n bytes, compressible like real traffic.
std::string MessageText(size_t n) {
  std::mt19937 rng(42);
  std::string s = "{\"cmd\":1201,\"items\":[";
  while (s.size() < n) {
    s += "{\"id\":" + std::to_string(rng() % 100000) + ",\"count\":" + std::to_string(rng() % 999) +
         ",\"name\":\"item" + std::to_string(rng() % 500) + "\"},";
  }
  s.resize(n);
  return s;
}

// One frame out and back in, as the writer and reader threads do it.
struct FramePath {
  PacketEncrypt writerCodec{"K3y!8ch@", size_t{64} << 20};
  PacketEncrypt readerCodec{"K3y!8ch@", size_t{64} << 20};
  std::vector<uint8_t> writeBuffer = std::vector<uint8_t>(PacketWriter::writeBufferSize);
  std::vector<uint8_t> large;
  std::vector<uint8_t> receiveStream;

  std::string RoundTrip(const std::string& text) {
    std::span<const uint8_t> frame = PacketWriter::BuildFrame(writerCodec, text, writeBuffer, large);
    size_t length = 0;
    std::string error;
    PacketReader::ParseLength(frame.first(PacketReader::HEADER_LENGTH), size_t{16} << 20, length, error);
    receiveStream.assign(frame.begin() + PacketReader::HEADER_LENGTH, frame.end());
    return readerCodec.Decrypt(receiveStream);
  }
};

// zlib alone: reused streams, reused output buffers.
struct ZlibPath {
  z_stream d{}, i{};
  std::vector<uint8_t> compressed;
  std::string text;
  ZlibPath() {
    deflateInit(&d, Z_DEFAULT_COMPRESSION);
    inflateInit(&i);
  }
  ~ZlibPath() {
    deflateEnd(&d);
    inflateEnd(&i);
  }
  size_t RoundTrip(const std::string& in) {
    deflateReset(&d);
    compressed.resize(deflateBound(&d, in.size()));
    d.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(in.data()));
    d.avail_in = static_cast<uInt>(in.size());
    d.next_out = compressed.data();
    d.avail_out = static_cast<uInt>(compressed.size());
    deflate(&d, Z_FINISH);
    size_t n = compressed.size() - d.avail_out;
    inflateReset(&i);
    text.resize(in.size());
    i.next_in = compressed.data();
    i.avail_in = static_cast<uInt>(n);
    i.next_out = reinterpret_cast<Bytef*>(text.data());
    i.avail_out = static_cast<uInt>(text.size());
    inflate(&i, Z_FINISH);
    return text.size() - i.avail_out;
  }
};

void BM_PacketFrame(benchmark::State& state) {
  const std::string text = MessageText(static_cast<size_t>(state.range(0)));
  FramePath path;
  for (int k = 0; k < 8; ++k) path.RoundTrip(text);  // reach steady state
  const long long before = gAllocations.load();
  for (auto _ : state) benchmark::DoNotOptimize(path.RoundTrip(text));
  state.counters["allocs/msg"] =
      benchmark::Counter(static_cast<double>(gAllocations.load() - before) / static_cast<double>(state.iterations()));
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(text.size()));
}

// Both paths alternately in one run; "ratio" = frame time / zlib time.
void BM_PacketFrame_vs_Zlib(benchmark::State& state) {
  const std::string text = MessageText(static_cast<size_t>(state.range(0)));
  FramePath frame;
  ZlibPath zlib;
  for (int k = 0; k < 8; ++k) {
    frame.RoundTrip(text);
    zlib.RoundTrip(text);
  }
  benchsupport::Alternate(
      state,
      [&] {
        benchmark::DoNotOptimize(frame.RoundTrip(text));
        return true;
      },
      [&] {
        benchmark::DoNotOptimize(zlib.RoundTrip(text));
        return true;
      },
      "us", 16);
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * 16 * static_cast<int64_t>(text.size()));
}

}  // namespace

BENCHMARK(BM_PacketFrame)->Arg(200)->Arg(4096)->Arg(40960);
BENCHMARK(BM_PacketFrame_vs_Zlib)->Arg(200)->Arg(4096)->Arg(40960)->UseManualTime();

