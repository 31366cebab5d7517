/*
 * Hands both march curves to the field archive under their member names.
 */
#include "world/camera/WarCurve.h"

#include "engine/scene/FieldArchive.h"

namespace Vorkelgame {

void WarCurve::Fields(engine::FieldArchive& a) {
  a("curveGO", curveGO);
  a("curveBack", curveBack);
}

}  // namespace Vorkelgame
