#pragma once
// Registration of the render components with the type registry (idempotent; also done at start-up when
// the render code is linked in) and of the render asset kinds (texture, sprite, material, shader) with
// the content bundles (done by the application at start-up: until then those kinds load as RawAsset).
namespace engine {

void RegisterRenderTypes();
void RegisterRenderAssetKinds();

}  // namespace engine
