/*
 * Writes a colour gradient as text and reads it back, using Split at each level: lines, then '|'
 * entries, then '&' pairs, then the commas of a colour. Reading is lenient with single keys and
 * strict with lists: a key that does not parse is dropped, but a missing list fails the whole
 * text. Both directions have to agree on the separators and on the order within a pair.
 */
#include "mapeditor/hexmap/a_GradientSerializer.h"

#include <vector>

#include "engine/core/FloatText.h"

namespace {

std::vector<std::string> Split(const std::string& s, char sep) {
  std::vector<std::string> parts;
  size_t start = 0;
  for (;;) {
    const size_t p = s.find(sep, start);
    if (p == std::string::npos) {
      parts.push_back(s.substr(start));
      return parts;
    }
    parts.push_back(s.substr(start, p - start));
    start = p + 1;
  }
}

// Searches from the start again after each erase and ends because the string shrinks; `what` must
// not be empty, since an empty text is found forever.
void RemoveAll(std::string& s, const std::string& what) {
  for (size_t p; (p = s.find(what)) != std::string::npos;) s.erase(p, what.size());
}

}  // namespace

std::string a_GradientSerializer::Serialize(const engine::Gradient& g) {
  using engine::FormatFixed;
  std::string s;
  for (const auto& k : g.colorKeys)
    s += "RGBA(" + FormatFixed(k.color.r, 3) + ", " + FormatFixed(k.color.g, 3) + ", " + FormatFixed(k.color.b, 3) + ", " +
         FormatFixed(k.color.a, 3) + ")&" + FormatFixed(k.time, 3) + "|";
  s += "\n";
  for (const auto& k : g.alphaKeys) s += FormatFixed(k.alpha, 4) + "&" + FormatFixed(k.time, 3) + "|";
  return s;
}

bool a_GradientSerializer::Deserialize(const std::string& str, std::unique_ptr<engine::Gradient>& gradient) {
  gradient.reset();
  const auto lines = Split(str, '\n');
  if (lines.size() < 2) return false;
  const auto colors = Split(lines[0], '|');
  const auto alphas = Split(lines[1], '|');
  // Each written key ends in '|', so one key splits into two parts, the last one empty; a list
  // without keys gives a single part and fails here.
  if (colors.size() < 2 || alphas.size() < 2) return false;
  std::vector<engine::GradientColorKey> colorKeys;
  std::vector<engine::GradientAlphaKey> alphaKeys;
  for (const auto& entry : colors) {
    const auto parts = Split(entry, '&');
    engine::Color c;
    float t = 0;
    if (parts.size() >= 2 && TryParseColor(parts[0], c) && engine::ParseFloat(parts[1], t)) colorKeys.emplace_back(c, t);
  }
  for (const auto& entry : alphas) {
    const auto parts = Split(entry, '&');
    float a = 0, t = 0;
    if (parts.size() >= 2 && engine::ParseFloat(parts[0], a) && engine::ParseFloat(parts[1], t)) alphaKeys.emplace_back(a, t);
  }
  gradient = std::make_unique<engine::Gradient>();
  gradient->SetKeys(std::move(colorKeys), std::move(alphaKeys));
  return true;
}

// An alpha of 128 becomes about 0.502, while exactly 1 stays 1. On false, value is white or partly
// overwritten.
bool a_GradientSerializer::TryParseColor(const std::string& str, engine::Color& value) {
  std::string s = str;
  RemoveAll(s, "RGBA(");
  RemoveAll(s, ")");
  const auto parts = Split(s, ',');
  value = engine::Color::white();
  if (parts.size() != 4) return false;
  float v[4];
  for (int i = 0; i < 4; ++i) {
    if (!engine::ParseFloat(parts[static_cast<size_t>(i)], v[i])) return false;
    if (i < 3) value[i] = v[i];
  }
  // Texts of this format carry alpha on the 0..1 scale; older texts wrote it on 0..255.
  value.a = v[3] > 1.0f ? v[3] / 255.0f : v[3];
  return true;
}
