#pragma once
// The GPU benchmark load: Init attaches to the template's camera a command buffer that draws a grid
// of primitive meshes (a polygon load) and a chain of full-screen passes (a pixel load) every frame;
// the launcher's benchmark step measures the frame rate meanwhile and compares it with the pass
// lines (x lower, y upper). Release removes the load.
#include "engine/core/Object.h"
#include "engine/core/TypeRegistry.h"
#include "engine/math/Vector2.h"
#include "engine/render/Camera.h"
#include "engine/render/CommandBuffer.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/Shader.h"
#include "engine/scene/Component.h"

namespace Vorkelgame::Quality::Runtime {

class Benchmark : public engine::Behaviour {
  ENGINE_TYPE("Vorkelgame.Quality.Runtime.Benchmark")
 public:
  int TestCount = 360;
  engine::Ref<engine::Material> PolygonTestMaterial;
  engine::PrimitiveType PolygonTestShape = engine::PrimitiveType::Capsule;
  // In units of 10 000 triangles.
  int PolygonTestCount = 20;
  engine::Ref<engine::Shader> PixelTestShader;
  engine::Vector2 IOSBenchmarkPassLine{30.0f, 50.0f};
  engine::Vector2 AndroidBenchmarkPassLine{30.0f, 50.0f};

  // False when there is nothing to measure (nothing is left attached then).
  bool Init();
  // Removes the load; harmless when repeated, after a failed Init or after the camera died.
  void Release();

  engine::CommandBuffer* buffer() const { return mBenchmarkBuffer.get(); }
  engine::Camera* camera() const { return mCamera.get(); }
  engine::Material* pixelMaterial() const { return m_PixelTestMaterial.get(); }
  void Fields(engine::FieldArchive& a) override;

 private:
  engine::Ref<engine::Material> m_PixelTestMaterial;
  engine::Ref<engine::CommandBuffer> mBenchmarkBuffer;
  engine::Ref<engine::Camera> mCamera;
};

}  // namespace Vorkelgame::Quality::Runtime
