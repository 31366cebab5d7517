/*
 * Passes the markers' fields to the archive under fixed names and resolves their object references
 * on demand. Each reference is a pair of members, the Ref and its pending form; Fields and the
 * accessor must be given the same pair, which is why readers go through stage() and flagRenderer()
 * instead of the raw field.
 */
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
  engine::RefField(a, "stageObj", this, stageObj, pendingStageObj_);
}

engine::GameObject* AdventureStage::stage() { return engine::ResolveRef(this, stageObj, pendingStageObj_); }

void NpcInfo::Fields(engine::FieldArchive& a) { a("NpcId", NpcId); }

}  // namespace Vorkelgame

void UnionFlagObject::Fields(engine::FieldArchive& a) {
  engine::RefField(a, "FlagRenderer", this, FlagRenderer, pendingFlagRenderer_);
}

engine::Renderer* UnionFlagObject::flagRenderer() { return engine::ResolveRef(this, FlagRenderer, pendingFlagRenderer_); }

void LockFrameRate::Fields(engine::FieldArchive& a) { a("FrameRate", FrameRate); }

// FrameRate is applied once, on waking; changing the field later does not reach the application
// from here.
void LockFrameRate::Awake() { engine::Application::setTargetFrameRate(FrameRate); }
