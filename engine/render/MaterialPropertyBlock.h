#pragma once
// Per-renderer property overrides: float, colour, vector, matrix and texture values by shader
// property id. A renderer holds a copy of the block it was given; what the block holds wins over
// the renderer's material when it is drawn. Values are kept in small flat lists so that copying
// a block into a scratch block and back allocates nothing once the lists have grown.
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/math/Color.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Vector4.h"

namespace engine {

class Texture;

class MaterialPropertyBlock {
 public:
  bool isEmpty() const;
  // Drops every value (the lists keep their room).
  void Clear();

  void SetFloat(int nameID, float v);
  void SetFloat(const std::string& name, float v);
  void SetColor(int nameID, Color c);
  void SetColor(const std::string& name, Color c);
  void SetVector(int nameID, Vector4 v);
  void SetVector(const std::string& name, Vector4 v);
  void SetMatrix(int nameID, const Matrix4x4& m);
  void SetMatrix(const std::string& name, const Matrix4x4& m);
  void SetTexture(int nameID, Texture* t);
  void SetTexture(const std::string& name, Texture* t);

  // Values read as 0, clear, zero, identity or null when the block does not hold them.
  float GetFloat(int nameID) const;
  float GetFloat(const std::string& name) const;
  Color GetColor(int nameID) const;
  Color GetColor(const std::string& name) const;
  Vector4 GetVector(int nameID) const;
  Vector4 GetVector(const std::string& name) const;
  Matrix4x4 GetMatrix(int nameID) const;
  Matrix4x4 GetMatrix(const std::string& name) const;
  Texture* GetTexture(int nameID) const;
  Texture* GetTexture(const std::string& name) const;

  // Whether the block holds a value of that kind for the id (colours and vectors share one kind).
  bool HasFloat(int nameID) const;
  bool HasVector(int nameID) const;
  bool HasMatrix(int nameID) const;
  bool HasTexture(int nameID) const;

  // Replaces this block's values by those of `other`, reusing the room of the lists.
  void CopyFrom(const MaterialPropertyBlock& other);

 private:
  template <class V>
  struct Entry {
    int id;
    V value;
  };
  std::vector<Entry<float>> floats_;
  std::vector<Entry<Vector4>> vectors_;  // colours and vectors
  std::vector<Entry<Matrix4x4>> matrices_;
  std::vector<Entry<Ref<Texture>>> textures_;
};

}  // namespace engine
