/*
 * Hands the label's text, colour and two sizes to the archive by name.
 */
#include "engine/render/TextMesh.h"

#include "engine/scene/FieldArchive.h"

namespace engine {

void TextMesh::Fields(FieldArchive& a) {
  a("text", text_);
  a("color", color_);
  a("fontSize", fontSize_);
  a("characterSize", characterSize_);
}

}  // namespace engine
