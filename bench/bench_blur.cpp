// Blurring a 960x540 capture of a 1920x1080 camera with applyCount 2 (the blur service's command
// buffer run over the camera's target) against the same 1-2-1 kernel applied twice over the pixel
// array directly. Both are timed in the same run; the counter "ratio" is service time over direct time.
#include <benchmark/benchmark.h>

#include <vector>

#include "BenchSupport.h"
#include "content/ShaderHelper.h"
#include "engine/core/Player.h"
#include "engine/math/Color32.h"
#include "engine/render/Camera.h"
#include "engine/render/CommandBuffer.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Shader.h"
#include "engine/scene/GameObject.h"
#include "render/BlurManager.h"
#include "world/camera/CameraUnit.h"

namespace {

constexpr int W = 960, H = 540;

// One pass of the 1-2-1 kernel in both directions, clamped at the edges.
void Kernel(const std::vector<engine::Color32>& src, std::vector<engine::Color32>& dst) {
  for (int y = 0; y < H; ++y)
    for (int x = 0; x < W; ++x) {
      int acc[4] = {0, 0, 0, 0};
      for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx) {
          const int sx = x + dx < 0 ? 0 : (x + dx >= W ? W - 1 : x + dx);
          const int sy = y + dy < 0 ? 0 : (y + dy >= H ? H - 1 : y + dy);
          const int w = (dx == 0 ? 2 : 1) * (dy == 0 ? 2 : 1);
          const engine::Color32 c = src[static_cast<size_t>(sy) * W + sx];
          acc[0] += c.r * w, acc[1] += c.g * w, acc[2] += c.b * w, acc[3] += c.a * w;
        }
      dst[static_cast<size_t>(y) * W + x] = engine::Color32(static_cast<unsigned char>(acc[0] / 16), static_cast<unsigned char>(acc[1] / 16),
                                                            static_cast<unsigned char>(acc[2] / 16), static_cast<unsigned char>(acc[3] / 16));
    }
}

void BM_BlurCaptureAgainstDirectKernel(benchmark::State& st) {
  engine::Player::Reset();
  engine::Shader::Description d;
  d.name = Vorkelgame::BlurManager::mShaderName;
  d.passPrograms = {"copy", "blur"};
  d.passCount = 2;
  // The blur takes its shader from the registry the warm-up fills.
  Vorkelgame::ShaderHelper::AddShader(engine::Shader::Create(d));
  auto* go = engine::GameObject::Create("Main Camera");
  go->set_tag("MainCamera");
  auto* cam = go->AddComponent<engine::Camera>();
  go->AddComponent<Vorkelgame::CameraUnit>();
  engine::RenderTexture* target = engine::RenderTexture::Create(1920, 1080, 0);
  target->EnsureCreated();
  cam->set_targetTexture(target);
  if (!Vorkelgame::BlurManager::Instance()->Blur(1, 2, false, {}) || !Vorkelgame::BlurManager::Instance()->buffer()) {
    st.SkipWithError("no blur capture");
    return;
  }
  const engine::CommandBuffer* cb = Vorkelgame::BlurManager::Instance()->buffer();
  std::vector<engine::Color32> a(static_cast<size_t>(W) * H, engine::Color32(200, 100, 50, 255)), b(a.size());
  benchsupport::Alternate(
      st,
      [&] {
        cb->Execute(target, 1920, 1080);
        return true;
      },
      [&] {
        Kernel(a, b);
        Kernel(b, a);
        Kernel(a, b);
        Kernel(b, a);
        benchmark::DoNotOptimize(a.data());
        return true;
      },
      "ms");
  Vorkelgame::BlurManager::Instance()->Release();
  Vorkelgame::ShaderHelper::Clear();
  engine::Player::Reset();
}
BENCHMARK(BM_BlurCaptureAgainstDirectKernel)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(6);

}  // namespace

