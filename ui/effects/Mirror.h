#pragma once
// Lets half or a quarter of a symmetric artwork fill the whole rectangle: the image's mesh is
// squeezed into one half (or quarter) and a mirrored copy fills the rest. Handles simple, sliced and
// tiled images; filled images pass through.
#include <vector>

#include "engine/math/Vector4.h"
#include "engine/ui/Graphic.h"

enum class MirrorType { Horizontal = 0, Vertical = 1, Quarter = 2 };

class Mirror : public engine::ui::BaseMeshEffect {
  ENGINE_TYPE("Mirror")
 public:
  MirrorType mirrorType() const { return m_MirrorType; }
  void set_mirrorType(MirrorType t);
  float m_MirrorScale = 0.5f;
  void SetNativeSize();
  void ModifyMesh(engine::ui::VertexHelper& vh) override;
  void Fields(engine::FieldArchive& a) override;

 private:
  using Verts = std::vector<engine::ui::UIVertex>;
  void DrawSimple(Verts& list, int count);
  void DrawSliced(Verts& list, int count);
  void DrawTiled(Verts& list, int count);
  void MirrorVerts(Verts& list, int count, bool isHorizontal);
  void SimpleScale(Verts& list, int count);
  void SlicedScale(Verts& list, int count);
  int SliceExcludeVerts(Verts& list, int count);
  engine::Vector4 GetAdjustedBorders(const engine::Rect& rect) const;
  bool isSimple() const;

  MirrorType m_MirrorType = MirrorType::Horizontal;
  engine::Ref<engine::RectTransform> m_RectTransform;
  engine::Rect rect_;
};
