#include "world/camera/SceneMarkers.h"

#include "engine/render/Renderer.h"
#include "engine/scene/FieldArchive.h"
#include "engine/scene/GameObject.h"
#include "engine/storage/Application.h"

namespace Vorkelgame {

void BuildInfo::Fields(engine::FieldArchive& a) {
  a("buildingIndex", buildingIndex);
  a("objType", objType);
  a("state", state);
}

void AdventureStage::Fields(engine::FieldArchive& a) {
  a("stageType", stageType);
  a("campaignId", campaignId);
  a("sceneId", sceneId);
  a("groupId", groupId);
  a("stageId", stageId);
}

void NpcInfo::Fields(engine::FieldArchive& a) { a("NpcId", NpcId); }

}  // namespace Vorkelgame

void LockFrameRate::Fields(engine::FieldArchive& a) { a("FrameRate", FrameRate); }

void LockFrameRate::Awake() { engine::Application::setTargetFrameRate(FrameRate); }
