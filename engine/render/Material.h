#pragma once
// A shader with property values and keywords. Properties are kept by property id; a value that was
// never set reads as the shader's default (0, black or none when the shader does not declare it).
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/math/Color.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector4.h"

namespace engine {

class Shader;
class Texture;

class Material : public Object {
 public:
  const char* TypeName() const override { return "engine.Material"; }
  static const char* StaticTypeName() { return "engine.Material"; }

  explicit Material(Shader* shader);
  // A copy of every property, keyword, tag and the render queue of `source`.
  static Material* Create(Shader* shader);
  static Material* Create(const Material* source);

  Shader* shader() const;
  // Values set so far are kept.
  void set_shader(Shader* s);

  Color color() const { return GetColor("_Color"); }
  void set_color(Color c) { SetColor("_Color", c); }
  Texture* mainTexture() const { return GetTexture("_MainTex"); }
  void set_mainTexture(Texture* t) { SetTexture("_MainTex", t); }
  Vector2 mainTextureOffset() const { return GetTextureOffset("_MainTex"); }
  void set_mainTextureOffset(Vector2 v) { SetTextureOffset("_MainTex", v); }
  Vector2 mainTextureScale() const { return GetTextureScale("_MainTex"); }
  void set_mainTextureScale(Vector2 v) { SetTextureScale("_MainTex", v); }

  void SetFloat(const std::string& name, float v);
  void SetFloat(int nameID, float v);
  float GetFloat(const std::string& name) const;
  float GetFloat(int nameID) const;
  void SetInt(const std::string& name, int v);
  void SetInt(int nameID, int v);
  int GetInt(const std::string& name) const;
  int GetInt(int nameID) const;
  void SetColor(const std::string& name, Color c);
  void SetColor(int nameID, Color c);
  Color GetColor(const std::string& name) const;
  Color GetColor(int nameID) const;
  void SetVector(const std::string& name, Vector4 v);
  void SetVector(int nameID, Vector4 v);
  Vector4 GetVector(const std::string& name) const;
  Vector4 GetVector(int nameID) const;
  void SetMatrix(const std::string& name, const Matrix4x4& m);
  Matrix4x4 GetMatrix(const std::string& name) const;
  void SetMatrix(int nameID, const Matrix4x4& m);
  Matrix4x4 GetMatrix(int nameID) const;
  void SetTexture(const std::string& name, Texture* t);
  void SetTexture(int nameID, Texture* t);
  Texture* GetTexture(const std::string& name) const;
  Texture* GetTexture(int nameID) const;
  void SetTextureOffset(const std::string& name, Vector2 offset);
  void SetTextureOffset(int nameID, Vector2 offset);
  Vector2 GetTextureOffset(const std::string& name) const;
  Vector2 GetTextureOffset(int nameID) const;
  void SetTextureScale(const std::string& name, Vector2 scale);
  void SetTextureScale(int nameID, Vector2 scale);
  Vector2 GetTextureScale(const std::string& name) const;
  Vector2 GetTextureScale(int nameID) const;
  std::vector<std::string> GetTexturePropertyNames() const;
  // Arrays of vectors (kept whole; an empty array removes the value).
  void SetVectorArray(const std::string& name, const std::vector<Vector4>& values);
  void SetVectorArray(int nameID, const std::vector<Vector4>& values);
  std::vector<Vector4> GetVectorArray(const std::string& name) const;
  std::vector<Vector4> GetVectorArray(int nameID) const;

  // True when the shader declares the property or this material holds a value for it.
  bool HasProperty(const std::string& name) const;
  bool HasProperty(int nameID) const;

  void EnableKeyword(const std::string& k);
  void DisableKeyword(const std::string& k);
  bool IsKeywordEnabled(const std::string& k) const;
  std::vector<std::string> shaderKeywords() const;
  void set_shaderKeywords(const std::vector<std::string>& keywords);

  // -1 uses the shader's queue (read back as that queue).
  int renderQueue() const;
  void set_renderQueue(int q) { renderQueue_ = q; }
  int rawRenderQueue() const { return renderQueue_; }
  int passCount() const;
  void SetOverrideTag(const std::string& tag, const std::string& value);
  std::string GetTag(const std::string& tag, bool searchFallbacks, const std::string& defaultValue = {}) const;
  bool enableInstancing() const { return enableInstancing_; }
  void set_enableInstancing(bool on) { enableInstancing_ = on; }
  // Recorded: the pass last asked for.
  bool SetPass(int pass);
  int lastPass() const { return lastPass_; }

  // Copies every property value and keyword (not the shader).
  void CopyPropertiesFromMaterial(const Material* other);
  // Colours, vectors and floats interpolated between a and b.
  void Lerp(const Material* a, const Material* b, float t);

 private:
  struct TextureSlot {
    Ref<Texture> texture;
    Vector2 offset{0.0f, 0.0f};
    Vector2 scale{1.0f, 1.0f};
  };
  const TextureSlot* Slot(int id) const;
  TextureSlot& MutableSlot(int id);

  Ref<Shader> shader_;
  std::map<int, float> floats_;
  std::map<int, Vector4> vectors_;  // colours and vectors
  std::map<int, Matrix4x4> matrices_;
  std::map<int, TextureSlot> textures_;
  std::map<int, std::vector<Vector4>> vectorArrays_;
  std::set<std::string> keywords_;
  std::map<std::string, std::string> tags_;
  int renderQueue_ = -1;
  bool enableInstancing_ = false;
  int lastPass_ = -1;
};

}  // namespace engine
