#include "world/MapMeshHelpler.h"

#include "engine/render/Material.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"

namespace Vorkelgame {

void MapMeshHelpler::SetTextureOffsetAndTill(engine::Material* material, const std::string& propertyName,
                                             engine::Sprite* sprite) {
  if (!material || material->IsDestroyed() || !sprite || sprite->IsDestroyed()) return;
  const engine::Texture2D* tex = sprite->texture();
  if (!tex || tex->width() <= 0 || tex->height() <= 0) return;
  const float w = static_cast<float>(tex->width()), h = static_cast<float>(tex->height());
  engine::Rect packed = sprite->textureRect();
  // Padding: left, bottom, right, top margins trimmed away when the sprite was packed (none when
  // the sprite was not trimmed).
  engine::Vector4 pad = sprite->padding();
  if (packed.width <= 0 || packed.height <= 0) {
    packed = sprite->rect();
    pad = engine::Vector4();
  }
  material->SetTextureScale(propertyName, {(packed.width + pad.x + pad.z) / w, (packed.height + pad.y + pad.w) / h});
  material->SetTextureOffset(propertyName, {(packed.x - pad.x) / w, (packed.y - pad.y) / h});
}

}  // namespace Vorkelgame
