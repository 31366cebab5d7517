/*
 * Names a light's settings for the archive and, on attachment, enters the light in the LiveList
 * that ObjectLights::Gather walks.
 */
#include "engine/render/Light.h"

#include "engine/render/PlayerHooks.h"
#include "engine/scene/FieldArchive.h"

namespace engine {

void Light::Fields(FieldArchive& a) {
  a("type", type_);
  a("color", color_);
  a("intensity", intensity_);
  a("range", range_);
  a("spotAngle", spotAngle_);
  a("cullingMask", cullingMask_);
}

void Light::OnAttached() { LiveList<Light>::Add(this); }

}  // namespace engine
