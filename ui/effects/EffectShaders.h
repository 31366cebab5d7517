#pragma once
// The host's stand-ins for the content's UI effect shaders, as CPU programs the canvas drawer runs
// (the effects' looks are ours, not the content's):
//   "vorkelgame/UI/ImageGray": mixes the colour toward its luminance by "_LuminosityAmount" and
//       multiplies it by "_LightScaleAmout";
//   "vorkelgame/UI/OutlineEx": the glyph inside the tangent's texture rectangle, ringed by
//       "_OutlineWidth" texels in "_OutlineColor";
//   "UI/Custom": vertex colour times texture times "_Color";
//   "vorkelgame/UI/UIMask": draws nothing (it only marks the stencil area of its image).
namespace Vorkelgame {

inline constexpr const char* kImageGrayShader = "vorkelgame/UI/ImageGray";
inline constexpr const char* kOutlineExShader = "vorkelgame/UI/OutlineEx";
inline constexpr const char* kUICustomShader = "UI/Custom";
inline constexpr const char* kUIMaskShader = "vorkelgame/UI/UIMask";

// Registers the programs (once).
void EnsureEffectShaders();

}  // namespace Vorkelgame
