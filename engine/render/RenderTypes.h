#pragma once
// Registration of the render asset kinds (texture, sprite, material, shader) with the content bundles
// (done by the application at start-up: until then those kinds load as RawAsset).
namespace engine {

void RegisterRenderAssetKinds();

}  // namespace engine
