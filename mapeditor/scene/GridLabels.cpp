/*
 * Draws the cell labels as an extra step of the software rasterizer. Ensure registers
 * DrawCellLabels, which skips the cells a camera cannot show and places up to two labels on each
 * of the others; DrawLabel turns one text into glyph quads, projects them and submits the
 * triangles. No label is cached: the text is read from the cells again on every draw, so a changed
 * value needs no notification.
 */
#include "mapeditor/scene/GridLabels.h"

#include <string>
#include <vector>

#include "engine/render/Camera.h"
#include "engine/render/SoftwareRasterizer.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/TextGenerator.h"
#include "mapeditor/data/AdventureConst.h"
#include "mapeditor/scene/MapGrid.h"
#include "mapeditor/ui/EditorFont.h"

namespace com::vorkelgame::tools {
namespace {

constexpr int kFontSize = 24;
const engine::Color kLabelColor(0.08f, 0.08f, 0.08f, 1.0f);

// One label at `centre` (world), flat on the ground plane and read from -z.
void DrawLabel(engine::SoftwareRasterizer& target, const engine::Camera* cam, const std::string& text,
               const engine::Vector3& centre, float scale, engine::ui::TextGenerator& gen) {
  engine::ui::Font* font = EditorFont::Get();
  if (!font || text.empty()) return;
  engine::ui::TextGenerationSettings s;
  s.font = font;
  s.fontSize = kFontSize;
  s.color = kLabelColor;
  s.richText = false;
  s.textAnchor = engine::ui::TextAnchor::MiddleCenter;
  s.horizontalOverflow = engine::ui::HorizontalWrapMode::Overflow;
  s.verticalOverflow = engine::ui::VerticalWrapMode::Overflow;
  // With overflow allowed both ways this box does not clip or wrap the text; it only gives the
  // middle-centre anchor something to centre on.
  s.generationExtents = engine::Vector2(200, 40);
  if (!gen.Populate(std::u16string(text.begin(), text.end()), s)) return;
  const auto& verts = gen.verts();
  if (verts.empty()) return;
  // World units per font pixel. At scale 1 this is 0.2 / 24, about 0.0083, so 24 pixels of glyph
  // height span 0.2 units on the ground.
  const float unit = scale * GridLabels::kHeight / static_cast<float>(kFontSize);
  std::vector<engine::RasterVertex> rv(verts.size());
  std::vector<int> idx;
  idx.reserve(verts.size() / 4 * 6);
  for (size_t i = 0; i < verts.size(); ++i) {
    // Text x runs along world x and text y along world z, while the height stays that of the
    // centre; this lays the label flat.
    const engine::Vector3 w(centre.x + verts[i].position.x * unit, centre.y, centre.z + verts[i].position.y * unit);
    const engine::Vector3 p = cam->WorldToScreenPoint(w);
    if (p.z <= 0) return;  // behind the camera
    rv[i].position = engine::Vector2(p.x, p.y);
    rv[i].color = engine::Color(verts[i].color);
    rv[i].uv = engine::Vector2(verts[i].uv0.x, verts[i].uv0.y);
  }
  // Each glyph is four vertices, split into triangles 0-1-2 and 2-3-0. Three glyphs give 12
  // vertices and 18 indices.
  for (int q = 0; q + 3 < static_cast<int>(verts.size()); q += 4) idx.insert(idx.end(), {q, q + 1, q + 2, q + 2, q + 3, q});
  target.DrawTriangles(rv, idx, font->atlas(), true);
}

void DrawCellLabels(engine::SoftwareRasterizer& target, engine::Camera* cam) {
  if (!cam || MapGrid::All().empty()) return;
  const engine::Rect view = cam->pixelRect();
  const int mask = cam->cullingMask();
  engine::ui::TextGenerator gen;
  for (const engine::Ref<MapGrid>& ref : MapGrid::All()) {
    MapGrid* g = ref.get();
    if (!g) continue;
    engine::GameObject* go = g->gameObject();
    if (!go || !go->activeInHierarchy()) continue;
    const int layer = go->layer();
    // The range test must come before the shift, which is undefined for a negative or too large
    // layer.
    if (layer < 0 || layer > 31 || !(mask & (1 << layer))) continue;
    const engine::Transform* t = g->transform();
    const engine::Vector3 centre = t->position() + engine::Vector3(0, 0.01f, 0);
    const engine::Vector3 sp = cam->WorldToScreenPoint(centre);
    // Only the label's centre is tested, so the margin in pixels keeps labels that reach into the
    // view from outside. With a left edge at 0, a centre at -50 is drawn and one at -70 is
    // skipped.
    const float margin = 64;
    if (sp.z <= 0 || sp.x < view.xMin() - margin || sp.x > view.xMax() + margin || sp.y < view.yMin() - margin ||
        sp.y > view.yMax() + margin)
      continue;
    // Glyph size and offset shrink and grow with the cell: one scaled to half of GridSize gets 0.5
    // for both.
    const float scale = t->lossyScale().x / AdventureConst::GridSize;
    if (g->siteShown()) DrawLabel(target, cam, g->siteText(), centre + engine::Vector3(0, 0, GridLabels::kOffset * scale), scale, gen);
    DrawLabel(target, cam, g->valueText(), centre - engine::Vector3(0, 0, GridLabels::kOffset * scale), scale, gen);
  }
}

}  // namespace

// An id of 0 means not registered yet, so repeated calls do not add a second drawer that would
// draw every label twice.
void GridLabels::Ensure() {
  static int drawer = 0;
  if (!drawer) drawer = engine::SoftwareRasterizer::AddDrawer(DrawCellLabels);
}

}  // namespace com::vorkelgame::tools
