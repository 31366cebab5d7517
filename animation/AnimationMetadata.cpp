/*
 * Builds the name lookups of the bounds and attach assets from their record lists. The
 * dictionaries hold pointers into those lists, so a list must not grow, shrink or be freed while
 * its dictionary is in use.
 */
#include "animation/AnimationMetadata.h"

#include "foundation/Logman.h"

namespace Vorkelgame {

void AttachMetadata::Init() {
  if (!AnimationMetadatas) return;
  AnimationMetadatDict.emplace(AnimationMetadatas->size());
  for (const AttachAnimationMetadata& track : *AnimationMetadatas) {
    if (track.Positions.empty() && track.Rotations.empty())
      Logman::LogErrorFormat("{0} 位置数据不匹配!", {AttachAlias.AliasName});
    AnimationMetadatDict->TryAdd(track.AnimationName, &track);
  }
}

void AnimationBoundsManifest::Init() {
  if (!AnimationBoundsMetadatas || AnimationBoundsMetadataDict) return;
  AnimationBoundsMetadataDict.emplace(AnimationBoundsMetadatas->size());
  for (const AnimationBoundsMetadata& b : *AnimationBoundsMetadatas)
    AnimationBoundsMetadataDict->TryAdd(b.AnimationName, &b);
}

void AttachManifest::Init() {
  if (!AttachMetadatas || AttachMetadataDict) return;
  AttachMetadataDict.emplace(AttachMetadatas->size());
  for (const auto& m : *AttachMetadatas) {
    if (!m) continue;
    // Builds the point's own clip lookup before the point is listed, as the player reads both
    // dictionaries to find a track.
    m->Init();
    AttachMetadataDict->TryAdd(m->AttachAlias.AliasName, m.get());
  }
}

}  // namespace Vorkelgame
