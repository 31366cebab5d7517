#pragma once
// Name-to-shader registry, filled by the shader warm-up step from the shader bundle; render features
// and scripts look shaders up by name. Main thread only.
#include <cstddef>
#include <string>

namespace engine {
class Shader;
}

namespace Vorkelgame {

class ShaderHelper {
 public:
  // Creates the map, or logs "ShaderHelper 已经被初始化！" when it exists.
  static void Init(int capacity);
  // Adds under the shader's name (the map is created when absent); none or a name already present is
  // refused with a log line and the first shader is kept.
  static void AddShader(engine::Shader* shader);
  // The shader of that name, or none (logged).
  static engine::Shader* Find(const std::string& shaderName);
  static void Clear();
  static size_t Count();
};

}  // namespace Vorkelgame
