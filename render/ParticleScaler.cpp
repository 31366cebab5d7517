#include "render/ParticleScaler.h"

#include "engine/scene/FieldArchive.h"

namespace Vorkelgame {
namespace {
const bool kRegistered = (engine::TypeRegistry::Register<ParticleScaler>(), true);
}

void ParticleScaler::Fields(engine::FieldArchive& a) { a("scale", scale); }

}  // namespace Vorkelgame
