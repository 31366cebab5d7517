#pragma once
// Map mesh helpers used by the script utility.
#include <string>

namespace engine {
class Material;
class Sprite;
}  // namespace engine

namespace Vorkelgame {

class MapMeshHelpler {
 public:
  // Sets the offset and tiling of the material's texture property so that UV 0..1 samples exactly
  // the sprite's area of its atlas texture: the sprite's whole rectangle, its trimmed padding
  // included, placed where the packed pixels lie. Null arguments do nothing.
  static void SetTextureOffsetAndTill(engine::Material* material, const std::string& propertyName,
                                      engine::Sprite* sprite);
};

}  // namespace Vorkelgame
