#pragma once
// Shaders as named descriptions (properties, keywords, passes, render queue) and the global shader
// state: global property values and keywords, recorded for the code that reads them back.
#include <map>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/math/Color.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Vector4.h"

namespace engine {

class Texture;

// Face culling of a shader's passes (values as the device's cull modes).
enum class CullMode { Off = 0, Front = 1, Back = 2 };

enum class ShaderPropertyType { Color = 0, Vector = 1, Float = 2, Range = 3, Texture = 4, Int = 5 };

struct ShaderProperty {
  std::string name;
  ShaderPropertyType type = ShaderPropertyType::Float;
  Vector4 defaultValue;            // colour, vector or x for numbers
  std::string defaultTexture = "white";
};

class Shader : public Object {
 public:
  const char* TypeName() const override { return "engine.Shader"; }
  static const char* StaticTypeName() { return "engine.Shader"; }

  struct Description {
    std::string name;
    std::vector<ShaderProperty> properties;
    std::vector<std::string> keywords;  // keywords the shader knows
    int passCount = 1;
    int renderQueue = 2000;
    std::map<std::string, std::string> tags;
    // The lowest graphics shader level the shader runs on (0: every device).
    int minimumShaderLevel = 0;
    // The software device's pixel program of each pass by name ("copy", "blur", "lineardepth",
    // "packeddepth", "mask", "projector"); a pass without one draws unlit.
    std::vector<std::string> passPrograms;
    CullMode cull = CullMode::Off;
    // Tags of single passes (by pass index); a pass without its own reads the shader's tags.
    std::vector<std::map<std::string, std::string>> passTags;
  };

  explicit Shader(Description d);
  // A new shader, found by name from now on (an earlier live shader of that name keeps precedence).
  static Shader* Create(Description d);
  // The live shader of that name, or a built-in one ("UI/Default", "Sprites/Default", "Unlit/Texture",
  // "Unlit/Color", "Unlit/Transparent", "Standard", "Hidden/InternalErrorShader"); null otherwise.
  static Shader* Find(const std::string& name);
  static int PropertyToID(const std::string& name);
  // The name of a property id, "" when unknown.
  static std::string IDToProperty(int id);

  const std::vector<ShaderProperty>& properties() const { return d_.properties; }
  int GetPropertyCount() const { return static_cast<int>(d_.properties.size()); }
  // -1 when absent.
  int FindPropertyIndex(const std::string& name) const;
  const ShaderProperty* FindProperty(int nameID) const;
  const std::vector<std::string>& keywords() const { return d_.keywords; }
  int passCount() const { return d_.passCount; }
  int renderQueue() const { return d_.renderQueue; }
  std::string GetTag(const std::string& tag) const;
  // The pixel program named for the pass ("" when none; pass -1 is pass 0).
  std::string passProgram(int pass) const;
  CullMode cull() const { return d_.cull; }
  // The pass's tag value: its own, else the shader's ("" when neither has it).
  std::string GetPassTag(int pass, const std::string& tag) const;
  // The first pass whose tag value is `value`; -1 when none.
  int FindPassByTag(const std::string& tag, const std::string& value) const;
  // True when the device's graphics shader level reaches the shader's minimum.
  bool isSupported() const;
  int maximumLOD() const { return maximumLOD_; }
  void set_maximumLOD(int lod) { maximumLOD_ = lod; }

  // --- global state
  static void SetGlobalFloat(const std::string& name, float v);
  static void SetGlobalFloat(int nameID, float v);
  static void SetGlobalInt(const std::string& name, int v);
  static void SetGlobalInt(int nameID, int v);
  static void SetGlobalVector(const std::string& name, Vector4 v);
  static void SetGlobalVector(int nameID, Vector4 v);
  static void SetGlobalColor(const std::string& name, Color c);
  static void SetGlobalColor(int nameID, Color c);
  static void SetGlobalMatrix(const std::string& name, const Matrix4x4& m);
  static void SetGlobalTexture(const std::string& name, Texture* t);
  static void SetGlobalTexture(int nameID, Texture* t);
  static float GetGlobalFloat(const std::string& name);
  static float GetGlobalFloat(int nameID);
  static int GetGlobalInt(const std::string& name);
  static int GetGlobalInt(int nameID);
  static Vector4 GetGlobalVector(const std::string& name);
  static Vector4 GetGlobalVector(int nameID);
  static Color GetGlobalColor(const std::string& name);
  static Color GetGlobalColor(int nameID);
  static Matrix4x4 GetGlobalMatrix(const std::string& name);
  static Texture* GetGlobalTexture(const std::string& name);
  static Texture* GetGlobalTexture(int nameID);
  static void EnableKeyword(const std::string& keyword);
  static void DisableKeyword(const std::string& keyword);
  static bool IsKeywordEnabled(const std::string& keyword);
  static std::vector<std::string> enabledGlobalKeywords();
  static int globalMaximumLOD();
  static void set_globalMaximumLOD(int lod);
  // Warm-up is recorded: the number of calls.
  static void WarmupAllShaders();
  static int warmupCount();

 private:
  Description d_;
  int maximumLOD_ = 600;
};

// A set of shader variants to warm up; recorded.
class ShaderVariantCollection : public Object {
 public:
  const char* TypeName() const override { return "engine.ShaderVariantCollection"; }
  static const char* StaticTypeName() { return "engine.ShaderVariantCollection"; }
  int shaderCount() const { return shaderCount_; }
  int variantCount() const { return variantCount_; }
  void set_counts(int shaders, int variants) {
    shaderCount_ = shaders;
    variantCount_ = variants;
  }
  bool isWarmedUp() const { return warmedUp_; }
  void WarmUp() { warmedUp_ = true; }

 private:
  int shaderCount_ = 0;
  int variantCount_ = 0;
  bool warmedUp_ = false;
};

}  // namespace engine
