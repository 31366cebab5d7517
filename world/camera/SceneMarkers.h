#pragma once
// Data markers on scene objects and templates whose fields scripts read, and the frame-rate lock.
#include "engine/core/Object.h"
#include "engine/scene/Component.h"
#include "engine/scene/ComponentRef.h"

namespace engine {
class GameObject;
class Renderer;
}  // namespace engine

namespace Vorkelgame {

class BuildInfo : public engine::Behaviour {
  ENGINE_TYPE("Vorkelgame.BuildInfo")
 public:
  int buildingIndex = 0;
  int objType = 0;
  int state = 0;
  void Fields(engine::FieldArchive& a) override;
};

class AdventureStage : public engine::Behaviour {
  ENGINE_TYPE("Vorkelgame.AdventureStage")
 public:
  int stageType = 0;
  int campaignId = 0;
  int sceneId = 0;
  int groupId = 0;
  int stageId = 0;
  engine::Ref<engine::GameObject> stageObj;
  void Fields(engine::FieldArchive& a) override;
  // stageObj, with a reference a template named resolved.
  engine::GameObject* stage();

 private:
  std::optional<engine::GameObjectRef> pendingStageObj_;
};

class NpcInfo : public engine::Behaviour {
  ENGINE_TYPE("Vorkelgame.NpcInfo")
 public:
  int NpcId = 0;
  void Fields(engine::FieldArchive& a) override;
};

}  // namespace Vorkelgame

class UnionFlagObject : public engine::Behaviour {
  ENGINE_TYPE("UnionFlagObject")
 public:
  engine::Ref<engine::Renderer> FlagRenderer;
  void Fields(engine::FieldArchive& a) override;
  // FlagRenderer, with a reference a template named resolved.
  engine::Renderer* flagRenderer();

 private:
  std::optional<engine::ComponentRef<engine::Renderer>> pendingFlagRenderer_;
};

// Sets the application's target frame rate when its object wakes.
class LockFrameRate : public engine::Behaviour {
  ENGINE_TYPE("LockFrameRate")
 public:
  int FrameRate = 30;
  void Fields(engine::FieldArchive& a) override;

 protected:
  void Awake() override;
};
