// The assets of TezRichText's emote, icon and image tags: loading through the content loader, the
// sizes the layout gives their boxes, image boxes as sub-meshes and animated emotes as instances.
#include <algorithm>
#include <cctype>
#include <set>

#include "content/GameLoader.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Prefab.h"
#include "engine/ui/RectTransform.h"
#include "foundation/Logman.h"
#include "ui/richtext/TezRichText.h"

namespace Vorkelgame {
namespace {

using Parser = TezRichTextParser;

// A plain scan on the path alone; the kind stored beside it plays no part in whether a load is
// kept.
bool Named(const TezRichTextParser::PreloadMap& preload, const std::string& path) {
  for (const auto& [p, kind] : preload)
    if (p == path) return true;
  return false;
}

// The content loader's paths are relative to the content root: a path written from the project's
// "Assets/" folder (the default icon format) is asked for without it.
std::string LoaderPath(const std::string& path) {
  // Lower case, because each character of the path is lowered before it is compared:
  // "Assets/UI/a.png" and "assets/UI/a.png" both become "UI/a.png".
  static constexpr std::string_view kRoot = "assets/";
  // A path no longer than the prefix comes back unchanged, so stripping can't turn "Assets/" into
  // an empty path.
  if (path.size() <= kRoot.size()) return path;
  for (size_t i = 0; i < kRoot.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(path[i])) != kRoot[i]) return path;
  return path.substr(kRoot.size());
}

// Tolerates a missing loader, a null object and an object that is already destroyed, so callers
// needn't test for them first.
void GiveBack(GameLoader* loader, engine::Object* obj) {
  if (loader && obj && !obj->IsDestroyed()) loader->UnLoadGameObject(obj);
}

}  // namespace

// Brings m_AssetLoads in line with the paths the parsed text names: loads that are no longer named
// are released first, then one request starts for each new path. A path that stays named keeps its
// entry, whether pending, loaded or failed, so a failed load isn't retried until the text has
// stopped naming it.
void TezRichText::SyncAssetLoads() {
  if (!m_Started) return;
  // An empty text keeps the parser's earlier products, but names nothing.
  static const TezRichTextParser::PreloadMap kNone;
  const TezRichTextParser::PreloadMap& named = m_ParsedText.empty() ? kNone : m_PreLoadAssetDic;
  for (auto it = m_AssetLoads.begin(); it != m_AssetLoads.end();) {
    if (Named(named, it->first)) {
      ++it;
      continue;
    }
    // Must come before the erase: it reads the entry and its key, and the iterator is invalid
    // afterwards.
    ReleaseAssetLoad(it->first, it->second);
    it = m_AssetLoads.erase(it);
  }
  for (const auto& [path, kind] : named) {
    // An empty path is a path format nobody set: no asset of that kind.
    if (path.empty() || m_AssetLoads.count(path) || m_AssetDataDict.count(path)) continue;
    AssetLoad& load = m_AssetLoads[path];
    load.kind = kind;
    // Each request gets its own number, which lets OnAssetLoaded tell a late answer to a dropped
    // request from the answer to the current one.
    load.ticket = ++m_NextTicket;
    GameLoader* loader = GameLoader::Instance();
    if (!loader) {
      // The failed entry stays in m_AssetLoads, so later syncs with the same text skip this path.
      load.state = AssetLoad::State::Failed;
      LogAssetFailure(path, "there is no content loader");
      continue;
    }
    // Loader and ticket are stored before the request goes out, so the entry is complete even if
    // the callback were to run inside the call.
    load.loader = engine::Ref<GameLoader>(loader);
    engine::Ref<TezRichText> self(this);
    engine::Ref<GameLoader> from(loader);
    const unsigned ticket = load.ticket;
    // A copy for the callback, which may run after the parser's map has changed. It keeps the path
    // as the text wrote it, since that is the key of both maps; just the request uses the
    // shortened path.
    const std::string key = path;
    loader->LoadAssetASync(
        LoaderPath(path), AssetType::Any(),
        [self, from, key, ticket](engine::Object* obj, const std::any&) {
          // The rich text may be gone when the load ends; the asset then goes straight back to the
          // loader it came from.
          if (TezRichText* t = self.get()) t->OnAssetLoaded(key, ticket, obj, from.get());
          else GiveBack(from.get(), obj);
        },
        false, std::any());
  }
}

// Takes over one finished load. Whatever arrives is either kept in the entry, to be given back by
// ReleaseAssetLoad, or given back here at once.
void TezRichText::OnAssetLoaded(const std::string& path, unsigned ticket, engine::Object* obj, GameLoader* from) {
  auto it = m_AssetLoads.find(path);
  // Example: request 5 is dropped and its path is named again as request 9. The answer to 5 finds
  // the entry with ticket 9 and is given back, while 9 stays pending.
  if (it == m_AssetLoads.end() || it->second.ticket != ticket || it->second.state != AssetLoad::State::Pending) {
    GiveBack(from, obj);  // no longer named (or named again since, by a newer request)
    return;
  }
  AssetLoad& load = it->second;
  if (!obj) {
    load.state = AssetLoad::State::Failed;
    LogAssetFailure(path, "the content loader has no such asset");
    return;
  }
  bool usable = false;
  if (load.kind == Parser::RICHTEXT_ANIM_EMOTE_BASE) {
    usable = dynamic_cast<engine::Prefab*>(obj) || dynamic_cast<engine::GameObject*>(obj);
  } else if (auto* sprite = dynamic_cast<engine::Sprite*>(obj)) {
    // A sprite without a texture has nothing to draw, so it counts as a failure and its tag stays
    // text.
    usable = sprite->texture() != nullptr;
    load.naturalWidth = sprite->rect().width;
    load.naturalHeight = sprite->rect().height;
  } else if (auto* texture = dynamic_cast<engine::Texture2D*>(obj)) {
    usable = true;
    load.naturalWidth = static_cast<float>(texture->width());
    load.naturalHeight = static_cast<float>(texture->height());
  }
  if (!usable) {
    // load.asset hasn't been set yet and the state becomes Failed, so ReleaseAssetLoad won't give
    // the same object back a second time.
    GiveBack(load.loader.get(), obj);
    load.state = AssetLoad::State::Failed;
    LogAssetFailure(path, load.kind == Parser::RICHTEXT_ANIM_EMOTE_BASE ? "the asset is not a prefab"
                                                                        : "the asset is not a sprite or texture");
    return;
  }
  // Set before MakeEmoteInstance, which instantiates from load.asset.
  load.asset = engine::Ref<engine::Object>(obj);
  load.state = AssetLoad::State::Loaded;
  if (load.kind == Parser::RICHTEXT_ANIM_EMOTE_BASE) {
    // The first instance gives the emote's size: its root rectangle.
    if (engine::GameObject* first = MakeEmoteInstance(load)) {
      if (auto* rt = dynamic_cast<engine::RectTransform*>(first->transform())) {
        load.naturalWidth = rt->rect().width;
        load.naturalHeight = rt->rect().height;
      }
      first->SetActive(false);  // until a box places it
    }
  }
  AssetData& entry = m_AssetDataDict[path];
  // Clears whatever the entry held. Width and height are not filled in here: RefreshAssetSizes
  // sets them at the start of the layout that UpdateLines runs below.
  entry = AssetData{};
  entry.assetPath = path;
  entry.aType = load.kind;
  entry.obj = load.asset;
  // Until now the tag was laid out as text; this new layout finds the entry and gives it a box.
  UpdateLines();
}

// Undoes what OnAssetLoaded set up, but leaves the entry itself for the caller to erase. A pending
// load has nothing to give back yet; its answer is turned away later by the lookup in
// OnAssetLoaded.
void TezRichText::ReleaseAssetLoad(const std::string& path, AssetLoad& load) {
  for (auto& instance : load.instances)
    if (engine::GameObject* go = instance.get()) {
      // Hidden first, so the emote disappears at once even if the destruction takes effect later.
      go->SetActive(false);
      engine::Object::Destroy(go);
    }
  load.instances.clear();
  if (load.state == AssetLoad::State::Loaded) {
    m_AssetDataDict.erase(path);
    GiveBack(load.loader.get(), load.asset.get());
  }
  load.asset.reset();
}

void TezRichText::LogAssetFailure(const std::string& path, const char* why) {
  // Once per path for all rich texts (a chat names the same missing emote on many lines), and again
  // once another content loader serves.
  static engine::Ref<GameLoader> loggedFor;
  static std::set<std::string> logged;
  GameLoader* loader = GameLoader::Instance();
  // A change of loader empties the set, because a path the old loader lacked may deserve a new
  // report.
  if (loggedFor.get() != loader) {
    loggedFor = engine::Ref<GameLoader>(loader);
    logged.clear();
  }
  if (!logged.insert(path).second) return;
  Logman::LogWarning("TezRichText: cannot show \"" + path + "\" (" + why + "); its tag stays text");
}

// Runs at the start of each layout, so a changed font size reaches the boxes. A 64 by 32 sprite at
// font size 24 gets a box of 48 by 24; an asset without a usable natural size gets a 24 by 24
// square.
void TezRichText::RefreshAssetSizes() {
  // Boxes are as high as the font size; the width keeps the asset's proportions.
  const float h = static_cast<float>(m_FontSize);
  for (const auto& [path, load] : m_AssetLoads) {
    if (load.state != AssetLoad::State::Loaded) continue;
    auto it = m_AssetDataDict.find(path);
    if (it == m_AssetDataDict.end()) continue;
    const bool sized = load.naturalWidth > 0 && load.naturalHeight > 0;
    it->second.height = h;
    it->second.width = sized ? load.naturalWidth * h / load.naturalHeight : h;
  }
}

// Adds the new instance to load.instances and returns it as a borrowed pointer. Returns null, with
// nothing added, when the text has no transform or the asset can't be instantiated.
engine::GameObject* TezRichText::MakeEmoteInstance(AssetLoad& load) {
  engine::Transform* parent = transform();
  if (!parent) return nullptr;
  engine::GameObject* go = nullptr;
  if (auto* prefab = dynamic_cast<engine::Prefab*>(load.asset.get())) go = prefab->Instantiate(parent);
  else if (auto* tmpl = dynamic_cast<engine::GameObject*>(load.asset.get())) go = engine::GameObject::Instantiate(tmpl, parent);
  if (!go) return nullptr;
  // The text's own display: never copied with the text, never saved.
  go->set_hideFlags(engine::HideFlags::HideAndDontSave);
  go->set_layer(gameObject()->layer());
  load.instances.emplace_back(go);
  return go;
}

// Hands the instances of each animated emote to its boxes in line order. It reads the final box
// positions, so it has to follow LayOut, as it does in UpdateLines.
void TezRichText::PlaceAnimatedEmotes() {
  if (!m_Started) return;
  engine::Vector2 pivot(0.5f, 0.5f);
  if (auto* rt = rectTransform()) pivot = rt->pivot();
  for (auto& [path, load] : m_AssetLoads) {
    if (load.state != AssetLoad::State::Loaded || load.kind != Parser::RICHTEXT_ANIM_EMOTE_BASE) continue;
    // Instances destroyed from elsewhere leave empty references; removing them keeps the first
    // "used" slots matched to live objects.
    std::erase_if(load.instances, [](const engine::Ref<engine::GameObject>& r) { return !r; });
    size_t used = 0;
    for (const auto& line : m_Lines)
      for (const AssetData& box : line->assetDatas) {
        if (box.assetPath != path || box.aType != Parser::RICHTEXT_ANIM_EMOTE_BASE) continue;
        // A new instance is made when the existing ones run out. It lands at index "used", so the
        // next box goes on from there.
        engine::GameObject* go = used < load.instances.size() ? load.instances[used].get() : MakeEmoteInstance(load);
        if (!go) continue;
        ++used;
        // A 64 high emote in a 24 high box is scaled by 0.375, the same on both axes.
        const float scale = load.naturalHeight > 0 ? box.height / load.naturalHeight : 1.0f;
        engine::Transform* t = go->transform();
        if (auto* rt = dynamic_cast<engine::RectTransform*>(t)) {
          // Anchored at the text's pivot, the anchored position is the position in the text's space.
          rt->set_anchorMin(pivot);
          rt->set_anchorMax(pivot);
          rt->set_anchoredPosition(engine::Vector2(box.x, box.y));
        } else {
          t->set_localPosition(engine::Vector3(box.x, box.y, 0));
        }
        t->set_localScale(engine::Vector3(scale, scale, 1));
        if (!go->activeSelf()) go->SetActive(true);
      }
    // Instances without a box: the first stays (hidden) for the next layout, the others go.
    for (size_t k = used; k < load.instances.size(); ++k)
      if (engine::GameObject* go = load.instances[k].get()) {
        go->SetActive(false);
        if (k > 0) engine::Object::Destroy(go);
      }
    // With three instances and two boxes this keeps two; with three and no box it keeps the hidden
    // first one; with none it stays at zero.
    load.instances.resize(std::max<size_t>(used, std::min<size_t>(load.instances.size(), 1)));
  }
}

// Adds a quad for each still image box, collecting the boxes that share a texture in one sub-mesh.
// Animated emotes are skipped because their instances draw themselves.
void TezRichText::OnPopulateSubMeshes(std::vector<engine::ui::UISubMesh>& out) {
  for (const auto& line : m_Lines)
    for (const AssetData& box : line->assetDatas) {
      if (box.aType == Parser::RICHTEXT_ANIM_EMOTE_BASE) continue;
      engine::Object* obj = box.obj.get();
      auto* sprite = dynamic_cast<engine::Sprite*>(obj);
      engine::Texture2D* texture = sprite ? sprite->texture() : dynamic_cast<engine::Texture2D*>(obj);
      if (!texture || box.width <= 0 || box.height <= 0) continue;
      auto sub = std::find_if(out.begin(), out.end(), [&](const engine::ui::UISubMesh& s) { return s.texture == texture; });
      if (sub == out.end()) {
        out.emplace_back();
        // emplace_back may move the vector's storage, so the iterator is taken afresh.
        sub = out.end() - 1;
        sub->texture = engine::Ref<engine::Texture>(texture);
      }
      // The box is the sprite's rectangle scaled; a trimmed sprite draws its pixels where they lie.
      float x0 = box.x - box.width / 2, y0 = box.y - box.height / 2;
      float x1 = x0 + box.width, y1 = y0 + box.height;
      engine::Vector4 uv(0, 0, 1, 1);
      if (sprite && sprite->rect().width > 0 && sprite->rect().height > 0) {
        // Example: a 64 by 32 sprite in a 48 by 24 box gives k = 0.75. If its trimmed part is 40
        // by 20 at offset (8, 4), the quad starts 6 right and 3 up from the box corner and
        // measures 30 by 15.
        const float k = box.height / sprite->rect().height;
        const engine::Rect& tr = sprite->textureRect();
        x0 += sprite->textureRectOffset().x * k;
        y0 += sprite->textureRectOffset().y * k;
        x1 = x0 + tr.width * k;
        y1 = y0 + tr.height * k;
        uv = sprite->outerUV();
      }
      // White leaves the image's own colours as they are; a colour tag reaches the image through
      // its alpha alone.
      const engine::Color32 top(255, 255, 255, box.topAlpha), bottom(255, 255, 255, box.bottomAlpha);
      // Indices count from the vertices already in this sub-mesh, so the base is read before the
      // four new ones are pushed.
      const int at = static_cast<int>(sub->vertices.size());
      auto vert = [&](float x, float y, engine::Color32 c, float u, float v) {
        engine::ui::UIVertex vx;
        vx.position = engine::Vector3(x, y, 0);
        vx.color = c;
        vx.uv0 = engine::Vector4(u, v, 0, 0);
        sub->vertices.push_back(vx);
      };
      vert(x0, y1, top, uv.x, uv.w);
      vert(x1, y1, top, uv.z, uv.w);
      vert(x1, y0, bottom, uv.z, uv.y);
      vert(x0, y0, bottom, uv.x, uv.y);
      // Two triangles over corners 0, 1, 2 and 0, 2, 3, sharing the diagonal from top left to
      // bottom right.
      sub->indices.insert(sub->indices.end(), {at, at + 1, at + 2, at, at + 2, at + 3});
    }
}

// Looks the emote up by its path as the text named it and returns the shown instances; a hidden
// spare kept by PlaceAnimatedEmotes is left out. The pointers are borrowed and may be destroyed by
// a later layout.
std::vector<engine::GameObject*> TezRichText::animatedEmotes(const std::string& path) const {
  std::vector<engine::GameObject*> out;
  auto it = m_AssetLoads.find(path);
  if (it == m_AssetLoads.end()) return out;
  for (const auto& r : it->second.instances)
    if (engine::GameObject* go = r.get(); go && go->activeSelf()) out.push_back(go);
  return out;
}

int TezRichText::pendingAssetLoads() const {
  int n = 0;
  for (const auto& [path, load] : m_AssetLoads) n += load.state == AssetLoad::State::Pending;
  return n;
}

}  // namespace Vorkelgame
