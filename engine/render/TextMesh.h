#pragma once
// A 3D text label in the scene: its text and colour as recorded state (drawn by no rasterizer pass).
#include <string>

#include "engine/math/Color.h"
#include "engine/scene/Component.h"

namespace engine {

class TextMesh : public Component {
  ENGINE_TYPE("engine.TextMesh")
 public:
  const std::string& text() const { return text_; }
  void set_text(std::string t) { text_ = std::move(t); }
  Color color() const { return color_; }
  void set_color(Color c) { color_ = c; }
  int fontSize() const { return fontSize_; }
  void set_fontSize(int s) { fontSize_ = s; }
  float characterSize() const { return characterSize_; }
  void set_characterSize(float s) { characterSize_ = s; }

  void Fields(FieldArchive& a) override;

 private:
  std::string text_ = "Hello World";
  Color color_ = Color(1, 1, 1, 1);
  int fontSize_ = 0;
  float characterSize_ = 1.0f;
};

}  // namespace engine
