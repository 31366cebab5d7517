#include "engine/ui/UIShaderProgram.h"

#include <map>

#include "engine/render/Material.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture.h"

namespace engine::ui {
namespace {
std::map<std::string, UIShaderProgram>& Programs() {
  static std::map<std::string, UIShaderProgram> p;
  return p;
}
}  // namespace

void UIShaderPrograms::Register(const std::string& shaderName, UIShaderProgram program) {
  Programs()[shaderName] = std::move(program);
}

void UIShaderPrograms::Unregister(const std::string& shaderName) { Programs().erase(shaderName); }

const UIShaderProgram* UIShaderPrograms::Find(const std::string& shaderName) {
  auto it = Programs().find(shaderName);
  return it == Programs().end() || !it->second ? nullptr : &it->second;
}

const UIShaderProgram* UIShaderPrograms::ForMaterial(const Material* material) {
  if (!material) return nullptr;
  const Shader* sh = material->shader();
  return sh ? Find(sh->name()) : nullptr;
}

Color UIShaderPrograms::Sample(const Texture* texture, Vector2 uv) {
  if (!texture) return Color::white();
  return Color(texture->Sample(uv.x, uv.y));
}

}  // namespace engine::ui
