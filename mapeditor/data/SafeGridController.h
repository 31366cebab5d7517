#pragma once
// A block of four grid cells shown with their coordinates and whether they can be built on, and
// the designer-filled data holders of scene setups and soldier formations.
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/Object.h"
#include "engine/math/Vector3.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Component.h"
#include "engine/scene/ComponentRef.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Text.h"

class SafeGridData {
 public:
  SafeGridData() = default;
  SafeGridData(std::vector<engine::Vector3> indexs, std::vector<bool> canBuilds_)
      : gridIndex(std::move(indexs)), canBuilds(std::move(canBuilds_)) {}
  std::vector<engine::Vector3> gridIndex;
  std::vector<bool> canBuilds;
};

class SafeGridController : public engine::Behaviour {
  ENGINE_TYPE("SafeGridController")
 public:
  // Set on the component in the scene: the two materials, the four labels and renderers.
  std::array<engine::Ref<engine::Material>, 2> materials;  // 0: can be built on, 1: cannot
  std::array<engine::Ref<engine::ui::Text>, 4> textArray;
  std::array<engine::Ref<engine::Renderer>, 4> renderers;
  SafeGridData data;

  // Labels "(x:3_y5)" from each cell's x and z; material 0 or 1 by the cell's flag. Cells the
  // data does not hold, and labels or renderers not set, are left as they are.
  void OnInit(const SafeGridData& data);
  void Start() override { ResolveReferences(); }
  // "materials" (assets), "textArray" and "renderers" (objects of the scene or prefab).
  void Fields(engine::FieldArchive& a) override;
  // Label and renderer references read from a document wait until the hierarchy is complete; this
  // resolves them (Start and OnInit do).
  void ResolveReferences();

 private:
  std::optional<engine::ComponentRefList<engine::ui::Text>> pendingTexts_;
  std::optional<engine::ComponentRefList<engine::Renderer>> pendingRenderers_;
};

struct Building {
  int TmpId = 0;
  int BuildingType = 0;
  engine::Vector3 Position;
  bool flag = true;
};

struct Road {
  std::vector<engine::Vector3> Points;
  float Time = 0;
  int From = 0;
  int To = 0;
  bool flag = true;
};

struct FerrinSceneInfo {
  bool flag = true;
  int SceneId = 0;
  std::vector<Building> Buildings;
  std::vector<Road> Roads;
  int Attacker = 0;
  int Defencer = 0;
};

struct FerrinEditorSetting {
  std::vector<FerrinSceneInfo> SceneInfos;
};

// Values set on the component in the scene; no code of the editor reads them.
class SoldierToolData : public engine::Behaviour {
  ENGINE_TYPE("SoldierToolData")
 public:
  int hang = 0, lie = 0;
  float sizeX = 0, sizeZ = 0, scale = 0, gapX = 0, gapZ = 0;
  engine::GameObjectRef obj;  // the soldier's object template
  engine::Ref<engine::RuntimeAnimatorController> objAni;

  void Fields(engine::FieldArchive& a) override;
};
