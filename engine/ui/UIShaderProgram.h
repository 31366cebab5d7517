#pragma once
// CPU programs that stand in for UI shaders when the software rasterizer draws a canvas: a graphic
// whose material's shader has a program registered under its name is drawn through that program
// (it receives the interpolated vertex colour, uv0 and tangent, the texture and the material).
// Graphics without one are drawn as vertex colour times texture.
#include <functional>
#include <string>

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector4.h"

namespace engine {
class Material;
class Texture;
}  // namespace engine

namespace engine::ui {

struct UIFragment {
  Color color;  // vertex colour times the graphic's tint and group alpha
  Vector2 uv;
  Vector4 tangent;  // the vertex tangent when the canvas passes that channel, else (1, 0, 0, -1)
  const Texture* texture = nullptr;
  const Material* material = nullptr;
};

using UIShaderProgram = std::function<Color(const UIFragment&)>;
// Makes the program of one draw from the material (so it reads the material's values once).
using UIShaderFactory = std::function<UIShaderProgram(const Material*)>;

class UIShaderPrograms {
 public:
  // Replace a program registered under the same name.
  static void Register(const std::string& shaderName, UIShaderProgram program);
  static void RegisterFactory(const std::string& shaderName, UIShaderFactory factory);
  static void Unregister(const std::string& shaderName);
  static bool Has(const std::string& shaderName);
  // The program of a draw with this material; empty when its shader has none.
  static UIShaderProgram ForMaterial(const Material* material);
  // Texture colour at uv (nearest, the texture's wrap mode); white without a texture.
  static Color Sample(const Texture* texture, Vector2 uv);
};

}  // namespace engine::ui
