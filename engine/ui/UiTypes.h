#pragma once
// Registration of the engine's asset kinds with the content bundles: font, texture, sprite, material
// and shader (done by the application at start-up).
namespace engine::ui {

void RegisterAssetKinds();

}  // namespace engine::ui
