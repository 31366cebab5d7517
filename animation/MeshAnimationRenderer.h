#pragma once
// Back end of models baked into one mesh per frame and mesh node: showing a frame swaps the mesh
// of every node. Property changes go through the shared material copies of MeshAnimationManager.
#include <memory>
#include <string>
#include <vector>

#include "animation/AnimationRendererBase.h"
#include "animation/MeshAnimationManager.h"

namespace engine {
class DataAsset;
class Material;
class MeshFilter;
class MeshRenderer;
}  // namespace engine

namespace Vorkelgame {

struct MeshAnimationRenderNode {
  explicit MeshAnimationRenderNode(engine::MeshRenderer* renderer);
  engine::Ref<engine::MeshRenderer> Renderer;
  engine::Ref<engine::MeshFilter> Filter;
  engine::Ref<engine::Material> OriginMaterial;
  int32_t OriginMaterialInstanceId = 0;
  std::shared_ptr<MaterialPropertyContainer> CurrentContainer;
};

class MeshAnimationRenderer : public AnimationRendererBase {
  ENGINE_TYPE("Vorkelgame.Animation.Runtime.MeshAnimation.MeshAnimationRenderer")
 public:
  std::vector<std::shared_ptr<MeshAnimationMetadata>> AnimationMetadatas;

  void Fields(engine::FieldArchive& a) override;
  bool Init(const std::string& identity, int instanceId) override;
  std::shared_ptr<AnimationMetadataBase> PlayAnimation(const std::string& name) override;
  void PlayAnimationFrame(int frame) override;
  std::shared_ptr<AnimationMetadataBase> GetCurrentAnimationMetadata() override { return mCurrentMetadata; }
  void Release() override;
  using AnimationRendererBase::SetColor;
  using AnimationRendererBase::SetFloat;
  using AnimationRendererBase::SetMatrix;
  using AnimationRendererBase::SetTexture;
  using AnimationRendererBase::SetVector;
  void SetColor(int propertyId, engine::Color color, bool share) override;
  void SetFloat(int propertyId, float value, bool share) override;
  void SetMatrix(int propertyId, const engine::Matrix4x4& matrix, bool share) override;
  void SetTexture(int propertyId, engine::Texture* texture, bool share) override;
  void SetVector(int propertyId, engine::Vector4 vector, bool share) override;

  // The node of a mesh node name, or null.
  const MeshAnimationRenderNode* node(const std::string& name) const;

 private:
  template <class T>
  void SetOnNodes(int propertyId, const T& value, bool share);
  template <class T>
  void makeUp(MeshAnimationRenderNode& node, int propertyId, const T& value, bool share);

  std::shared_ptr<MeshAnimationMetadata> mCurrentMetadata;
  engine::Ref<engine::DataAsset> metadatasSource_;  // the clip data asset AnimationMetadatas came from
  OrderedDict<std::unique_ptr<MeshAnimationRenderNode>> mNodes;
};

}  // namespace Vorkelgame
