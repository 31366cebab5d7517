#pragma once
// Registration of the UI components (and the render ones) with the type registry (idempotent; also done
// at start-up wherever the UI code is linked in), and of the engine's asset kinds with the content bundles:
// font, texture, sprite, material and shader (done by the application at start-up).
namespace engine::ui {

void RegisterUiTypes();
void RegisterAssetKinds();

}  // namespace engine::ui
