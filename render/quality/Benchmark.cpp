/*
 * Records the whole test load once into a single command buffer, which the camera then replays
 * when it renders. Init checks the polygon and pixel loads separately and goes on with whichever
 * is usable, so one missing asset is logged but does not end the test. The grid is recorded first,
 * then the passes, and attaching comes last, so the failing exits have nothing to detach. Release
 * undoes this and belongs before another Init, which can overwrite the stored buffer and material
 * references.
 */
#include "render/quality/Benchmark.h"

#include <cmath>
#include <string>

#include "engine/core/Debug.h"
#include "engine/render/AssetRef.h"
#include "engine/render/Camera.h"
#include "engine/render/CommandBuffer.h"
#include "engine/render/Material.h"
#include "engine/render/Shader.h"
#include "engine/scene/FieldArchive.h"
#include "engine/scene/GameObject.h"
#include "foundation/MeshUtil.h"

namespace Vorkelgame::Quality::Runtime {
namespace {

const char* ShapeName(engine::PrimitiveType t) {
  switch (t) {
    case engine::PrimitiveType::Sphere: return "Sphere";
    case engine::PrimitiveType::Capsule: return "Capsule";
    case engine::PrimitiveType::Cylinder: return "Cylinder";
    case engine::PrimitiveType::Cube: return "Cube";
    case engine::PrimitiveType::Plane: return "Plane";
    case engine::PrimitiveType::Quad: return "Quad";
  }
  // Reached by a value outside the enumeration; Init then logs the number instead of a name.
  return nullptr;
}

// Halves go to the even integer.
double RoundEven(double v) { return std::nearbyint(v); }

}  // namespace

bool Benchmark::Init() {
  engine::Camera* camera = gameObject() ? gameObject()->GetComponentInChildren<engine::Camera>() : nullptr;
  if (!camera) {
    engine::Debug::LogError("基准测试相机为空!");
    return false;
  }
  mCamera = camera;
  camera->set_depth(-100.0f);
  if (!PolygonTestMaterial) engine::Debug::LogError("多边形测试材质球为空");
  if (!PixelTestShader) {
    engine::Debug::LogError("像素测试着色器为空!");
  } else if (!PixelTestShader->isSupported()) {
    engine::Debug::LogError("设备不支持下该像素测试着色器!");
  } else {
    // Created here and therefore owned by this component: Release destroys it, unlike
    // PolygonTestMaterial, which is an assigned asset.
    engine::Material* m = engine::Material::Create(PixelTestShader.get());
    m->set_name("PixelTestMat");
    m->set_hideFlags(engine::HideFlags::DontSave);
    m->SetPass(0);
    m_PixelTestMaterial = m;
  }
  if (!PolygonTestMaterial && !m_PixelTestMaterial) return false;

  engine::CommandBuffer* buffer = engine::CommandBuffer::Create("Benchmark");
  bool polygonLoad = false;
  if (engine::Material* material = PolygonTestMaterial.get()) {
    const int triangles = MeshUtil::GetPrimitiveMeshTriCount(PolygonTestShape);
    // Also guards the division by `triangles` below. A failure here still lets the pixel load run.
    if (triangles <= 0) {
      const char* name = ShapeName(PolygonTestShape);
      engine::Debug::LogError(std::string("获取原始网格 : ") +
                              (name ? name : std::to_string(static_cast<int>(PolygonTestShape))) + " 面数失败");
    } else if (engine::Mesh* mesh = MeshUtil::GetPrimitiveMesh(PolygonTestShape)) {
      // A count of 20 means 200000 triangles; at 12 per mesh that is 16666.67, so n = 16667
      // copies.
      const int n = static_cast<int>(RoundEven(static_cast<double>(PolygonTestCount) * 10000.0 / triangles));
      const double s = std::sqrt(static_cast<double>(std::max(n, 0)));
      // The grid is nearly square and has room for n: for 16667 the root is about 129.1, giving
      // 129 rows of 130 columns, 16770 cells. The `< n` test in the loop ends the last row after
      // 27 copies.
      const int rows = static_cast<int>(RoundEven(s));
      const int cols = static_cast<int>(std::ceil(s));
      const int rowHalf = static_cast<int>(std::floor(rows * 0.5));
      const int colHalf = static_cast<int>(std::floor(cols * 0.5));
      for (int r = 0; r < rows; ++r)
        for (int c = 0; c < cols && r * cols + c < n; ++c) {
          // Copies stand 2 units apart around the origin; with 130 columns, x runs from -130 to
          // 128.
          const engine::Vector3 position(static_cast<float>((c - colHalf) * 2), static_cast<float>((r - rowHalf) * 2),
                                         0.0f);
          buffer->DrawMesh(mesh, engine::Matrix4x4::TRS(position, engine::Quaternion::identity(), engine::Vector3::one()),
                           material, 0, 0);
        }
      polygonLoad = true;
    }
  }
  if (engine::Material* pixel = m_PixelTestMaterial.get()) {
    const int tex = engine::Shader::PropertyToID("_BenchmarkTex");
    const int tex2 = engine::Shader::PropertyToID("_BenchmarkTex2");
    buffer->GetTemporaryRT(tex, -1, -1, 0);
    buffer->GetTemporaryRT(tex2, -1, -1, 0);
    buffer->Blit(engine::BuiltinRenderTextureType::CameraTarget, tex);
    // Two textures are needed because each pass reads one and writes the other. The result is
    // released without being copied back to the camera target.
    buffer->Blit(tex, tex2, pixel);
    buffer->Blit(tex2, tex, pixel);
    buffer->ReleaseTemporaryRT(tex);
    buffer->ReleaseTemporaryRT(tex2);
  } else if (!polygonLoad) {
    buffer->Clear();
    buffer->Release();
    return false;
  }
  // The passes copy the camera's image: it renders into an intermediate texture.
  camera->set_forceIntoRenderTexture(true);
  camera->AddCommandBuffer(engine::CameraEvent::AfterForwardAlpha, buffer);
  mBenchmarkBuffer = buffer;
  return true;
}

void Benchmark::Release() {
  if (engine::Material* m = m_PixelTestMaterial.get()) engine::Object::Destroy(m);
  m_PixelTestMaterial.reset();
  if (engine::CommandBuffer* buffer = mBenchmarkBuffer.get()) {
    // Detaching comes before the buffer is disposed, so the camera does not keep a released one.
    // RemoveAllCommandBuffers takes every buffer off this camera, whoever added it.
    if (engine::Camera* camera = mCamera.get()) {
      camera->set_forceIntoRenderTexture(false);
      camera->RemoveAllCommandBuffers();
    }
    buffer->Clear();
    buffer->Release();
  }
  mBenchmarkBuffer.reset();
}

// TestCount and the pass lines are only stored here; Init does not read them. The camera, buffer
// and created material are run-time state and are not written.
void Benchmark::Fields(engine::FieldArchive& a) {
  a("TestCount", TestCount);
  engine::AssetField(a, "PolygonTestMaterial", PolygonTestMaterial);
  a("PolygonTestShape", PolygonTestShape);
  a("PolygonTestCount", PolygonTestCount);
  engine::AssetField(a, "PixelTestShader", PixelTestShader);
  a("IOSBenchmarkPassLine", IOSBenchmarkPassLine);
  a("AndroidBenchmarkPassLine", AndroidBenchmarkPassLine);
}

}  // namespace Vorkelgame::Quality::Runtime
