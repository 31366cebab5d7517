/*
 * Keeps a process-wide map from shader name to shader, made by Init or by the first AddShader and
 * dropped through SingletonRegistry. A null map means not initialised, which Find reports
 * differently from an unknown name.
 */
#include "content/ShaderHelper.h"

#include <memory>
#include <unordered_map>

#include "engine/render/Shader.h"
#include "foundation/Logman.h"
#include "foundation/SingletonRegistry.h"

namespace Vorkelgame {
namespace {

constexpr size_t kDefaultRoom = 50;

using ShaderMap = std::unordered_map<std::string, engine::Ref<engine::Shader>>;

std::unique_ptr<ShaderMap>& mShaderMap() {
  static std::unique_ptr<ShaderMap> map;
  return map;
}

void Create(size_t capacity) {
  mShaderMap() = std::make_unique<ShaderMap>();
  mShaderMap()->reserve(capacity);
  SingletonRegistry::Add([] { mShaderMap().reset(); });
}

}  // namespace

void ShaderHelper::Init(int capacity) {
  if (mShaderMap()) {
    Logman::LogError("ShaderHelper 已经被初始化！");
    return;
  }
  // A negative capacity counts as 0, since casting it to size_t would ask reserve for an enormous
  // table.
  Create(capacity > 0 ? static_cast<size_t>(capacity) : 0);
}

void ShaderHelper::AddShader(engine::Shader* shader) {
  if (!shader || shader->IsDestroyed()) {
    Logman::LogError("添加shader失败，shader为空！");
    return;
  }
  if (!mShaderMap()) Create(kDefaultRoom);
  // try_emplace leaves an existing entry alone, so the first shader of a name stays.
  auto [it, added] = mShaderMap()->try_emplace(shader->name(), shader);
  if (!added) Logman::Error("添加shader失败，已经包含名为 {0} 的shader！", shader->name());
}

engine::Shader* ShaderHelper::Find(const std::string& shaderName) {
  if (shaderName.empty()) {
    Logman::LogError("查找shader失败，shader名为空！");
    return nullptr;
  }
  if (!mShaderMap()) {
    Logman::LogError("查找shader失败，ShaderHelper未被初始化！");
    return nullptr;
  }
  auto it = mShaderMap()->find(shaderName);
  engine::Shader* shader = it == mShaderMap()->end() ? nullptr : it->second.get();
  if (!shader) Logman::Error("未找到名为 {0} 的shader", shaderName);
  return shader;
}

void ShaderHelper::Clear() {
  // Empties the map but keeps it, so a later Init still reports that it exists.
  if (mShaderMap()) mShaderMap()->clear();
}

size_t ShaderHelper::Count() { return mShaderMap() ? mShaderMap()->size() : 0; }

}  // namespace Vorkelgame
