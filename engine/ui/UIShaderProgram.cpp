/*
 * Keeps one process-wide map from shader name to program factory; registering fills it, and
 * ForMaterial looks up the material's shader and runs the factory for that draw.
 */
#include "engine/ui/UIShaderProgram.h"

#include <map>

#include "engine/render/Material.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture.h"

namespace engine::ui {
namespace {
// Built on first call, so registration from another file's static initialisers finds a constructed
// map.
std::map<std::string, UIShaderFactory>& Programs() {
  static std::map<std::string, UIShaderFactory> p;
  return p;
}
}  // namespace

void UIShaderPrograms::Register(const std::string& shaderName, UIShaderProgram program) {
  if (!program) {
    Unregister(shaderName);
    return;
  }
  // A fixed program is stored as a factory that ignores the material, so lookup has one path.
  Programs()[shaderName] = [program = std::move(program)](const Material*) { return program; };
}

void UIShaderPrograms::RegisterFactory(const std::string& shaderName, UIShaderFactory factory) {
  if (!factory) Programs().erase(shaderName);
  else Programs()[shaderName] = std::move(factory);
}

void UIShaderPrograms::Unregister(const std::string& shaderName) { Programs().erase(shaderName); }

bool UIShaderPrograms::Has(const std::string& shaderName) { return Programs().count(shaderName) > 0; }

UIShaderProgram UIShaderPrograms::ForMaterial(const Material* material) {
  if (!material) return {};
  const Shader* sh = material->shader();
  if (!sh) return {};
  auto it = Programs().find(sh->name());
  // The factory runs on each successful lookup, so it can read the material's current values.
  return it == Programs().end() ? UIShaderProgram() : it->second(material);
}

Color UIShaderPrograms::Sample(const Texture* texture, Vector2 uv) {
  if (!texture) return Color::white();
  return Color(texture->Sample(uv.x, uv.y));
}

}  // namespace engine::ui
