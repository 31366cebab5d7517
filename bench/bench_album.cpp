// A 1024 x 576 photo upload as the crop panel makes it (quarter turn, cut-out and scale in one pass,
// JPEG at the engine's default quality, Base64) against libjpeg encoding the same pixels at the same
// quality, in the same run. "ratio" = upload time / direct encode time.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include <jpeglib.h>

#include "engine/core/Dispatcher.h"
#include "engine/core/Player.h"
#include "engine/render/Texture2D.h"
#include "foundation/Logman.h"
#include "net/Base64.h"
#include "platform/OpenAlbum.h"

namespace {

// This quality goes to the direct encode only. Upload() passes none, so the two sides compare
// fairly only while the engine's default is also 75.
constexpr int kW = 1024, kH = 576, kQuality = 75;

struct Rig {
  engine::Texture2D* photo = nullptr;
  std::vector<unsigned char> rgb;
  Rig() {
    engine::Dispatcher::Main().BindToCurrentThread();
    engine::Player::Reset();
    Logman::InitNone();
    // The shown photo turned once: 576 x 1024, so the turn gives 1024 x 576.
    photo = engine::Texture2D::Create(kH, kW, engine::TextureFormat::RGBA32, false);
    std::vector<engine::Color32> px(static_cast<size_t>(kW) * kH);
    // The pattern varies in all channels so the encoder has real work to do. Red and green wrap at
    // 256: pixel 1024 gives red 0 (7168 mod 256), green 1 and blue 20 (1024 mod 251).
    for (size_t i = 0; i < px.size(); ++i)
      px[i] = engine::Color32(static_cast<uint8_t>(i * 7), static_cast<uint8_t>(i / 1024), static_cast<uint8_t>(i % 251), 255);
    photo->SetPixels32(px);
    // Alpha is dropped because the direct encoder is fed three bytes per pixel: 589,824 pixels
    // make 1,769,472 bytes.
    rgb.resize(px.size() * 3);
    for (size_t i = 0; i < px.size(); ++i) rgb[3 * i] = px[i].r, rgb[3 * i + 1] = px[i].g, rgb[3 * i + 2] = px[i].b;
  }
  ~Rig() { engine::Player::Reset(); }

  // Runs the whole chain and returns the Base64 length, so the caller has a value that keeps the
  // work from being optimised away. The cropped texture is destroyed in each call; otherwise every
  // iteration would leave one behind.
  size_t Upload() {
    engine::Texture2D* result =
        OpenAlbum::CropForUpload(photo, OpenAlbum::TextureRotateAngle::Angle90, 0, 0, kW, kH, kW, kH);
    const std::string b64 = Vorkelgame::Base64::Encode(result->EncodeToJPG());
    engine::Object::DestroyImmediate(result);
    return b64.size();
  }

  size_t Direct() {
    jpeg_compress_struct c{};
    jpeg_error_mgr err{};
    c.err = jpeg_std_error(&err);
    jpeg_create_compress(&c);
    unsigned char* out = nullptr;
    unsigned long size = 0;
    // Starting from a null buffer makes libjpeg allocate and grow the output itself. The pointer
    // and size are final only after jpeg_finish_compress, and the buffer belongs to the caller,
    // hence the free below.
    jpeg_mem_dest(&c, &out, &size);
    c.image_width = kW;
    c.image_height = kH;
    c.input_components = 3;
    c.in_color_space = JCS_RGB;
    // The defaults depend on in_color_space, so that is set first. The quality comes afterwards
    // because the defaults would overwrite it.
    jpeg_set_defaults(&c);
    jpeg_set_quality(&c, kQuality, TRUE);
    jpeg_start_compress(&c, TRUE);
    // jpeg_write_scanlines advances next_scanline, which ends the loop. Row 2 starts at byte 2 *
    // 1024 * 3 = 6144.
    while (c.next_scanline < c.image_height) {
      JSAMPROW row = &rgb[static_cast<size_t>(c.next_scanline) * kW * 3];
      jpeg_write_scanlines(&c, &row, 1);
    }
    jpeg_finish_compress(&c);
    jpeg_destroy_compress(&c);
    std::free(out);
    return size;
  }
};

void BM_PhotoUpload1024x576(benchmark::State& state) {
  Rig rig;
  for (auto _ : state) benchmark::DoNotOptimize(rig.Upload());
}

void BM_JpegEncodeDirect1024x576(benchmark::State& state) {
  Rig rig;
  for (auto _ : state) benchmark::DoNotOptimize(rig.Direct());
}

// Each iteration runs both sides back to back, so a slow spell of the machine tends to hit both.
// The ratio divides the summed times, not the mean of per-iteration ratios.
void BM_PhotoUploadOverDirect(benchmark::State& state) {
  using Clock = std::chrono::steady_clock;
  Rig rig;
  Clock::duration uploadTime{}, directTime{};
  for (auto _ : state) {
    auto t0 = Clock::now();
    benchmark::DoNotOptimize(rig.Upload());
    auto t1 = Clock::now();
    benchmark::DoNotOptimize(rig.Direct());
    auto t2 = Clock::now();
    uploadTime += t1 - t0;
    directTime += t2 - t1;
  }
  state.counters["ratio"] = static_cast<double>(uploadTime.count()) / static_cast<double>(directTime.count());
}

}  // namespace

BENCHMARK(BM_PhotoUpload1024x576)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_JpegEncodeDirect1024x576)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PhotoUploadOverDirect)->Unit(benchmark::kMillisecond);

