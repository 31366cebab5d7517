#pragma once
// Model showcase: a camera that renders models placed under the component, on the "ShowModel" layer,
// into a pooled texture the UI shows. Preset camera positions; attached models can be marked (via a
// shared property block) to use the showcase's own ambient colour. The object waits at (100, 100, 100).
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/math/Color.h"
#include "engine/scene/Component.h"
#include "engine/scene/ComponentRef.h"

namespace engine {
class Camera;
class GameObject;
class MaterialPropertyBlock;
class RenderTexture;
class Transform;
}  // namespace engine

class Catwalk : public engine::Behaviour {
  ENGINE_TYPE("Catwalk")
 public:
  static constexpr const char* ModelLayerName = "ShowModel";
  struct ShaderIds {
    static int AmbientColorId();  // "_CatwalkAmbientColor"
    static int CatwalkId();       // "_Catwalk"
  };
  // One block shared by every showcase, made on first use.
  static engine::MaterialPropertyBlock& PropertyBlock();

  engine::ComponentRef<engine::Camera> Camera{this};
  bool Independent = false;
  engine::ComponentRef<engine::Transform> ModelRoot{this};
  engine::Color AmbientColor = engine::Color::white();
  engine::ComponentRefList<engine::Transform> CameraPosList{this};

  int ModelLayerMask = 0;
  int ModelLayer = -1;

  void SetCameraPositonIndex(int index);
  // A pooled ARGB32 texture (1024 for a size of 0 or less) named "Catwalk", the camera's target; the
  // previous one goes back to the pool first.
  engine::RenderTexture* InitRenderTarget(int width, int height, int depth, int antiAliasing);
  void AttachModel(engine::GameObject* model, engine::Transform* parent = nullptr);
  engine::RenderTexture* renderTexture() const { return mRenderTexture.get(); }

  void Fields(engine::FieldArchive& a) override;

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  void Release();
  engine::Ref<engine::RenderTexture> mRenderTexture;
};
