// Script bindings of the UI graphics and screen classes. Components are added with
// GameObject:AddComponent by their full type name; these tables give their members.
#include "ui/effects/UIGraphicsLua.h"

#include "engine/anim/PlayableDirector.h"
#include "engine/render/Camera.h"
#include "engine/render/Mesh.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/GameObject.h"
#include "engine/video/VideoPlayer.h"
#include "lua/LuaBind.h"
#include "ui/effects/CircleImage.h"
#include "ui/effects/FakeImage.h"
#include "ui/effects/GuideHighlightMask.h"
#include "ui/effects/ImageDrawLine.h"
#include "ui/effects/ImageGray.h"
#include "ui/effects/UIRayCast.h"
#include "ui/input/VideoCG.h"
#include "ui/screen/UI3DRoot.h"

namespace Vorkelgame {
namespace {

// Adds the layout, sprite and ray-cast members that BaseImage and FakeImage have in common, so T
// must offer every accessor called here. The calls resolve against T itself, so the two classes
// need no common C++ base for this.
template <class T, class Builder>
void Layout(Builder b) {
  // Properties given one function have a getter and no setter; only sprite and overrideSprite come
  // with both. The texture is returned as a plain engine::Object pointer. The layout-input and
  // serialization methods at the end have empty bodies: a script may call them, and nothing
  // happens.
  b.Property("minWidth", [](T& t) { return t.minWidth(); })
      .Property("minHeight", [](T& t) { return t.minHeight(); })
      .Property("preferredWidth", [](T& t) { return t.preferredWidth(); })
      .Property("preferredHeight", [](T& t) { return t.preferredHeight(); })
      .Property("flexibleWidth", [](T& t) { return t.flexibleWidth(); })
      .Property("flexibleHeight", [](T& t) { return t.flexibleHeight(); })
      .Property("layoutPriority", [](T& t) { return t.layoutPriority(); })
      .Property("pixelsPerUnit", [](T& t) { return t.pixelsPerUnit(); })
      .Property("mainTexture", [](T& t) -> engine::Object* { return t.mainTexture(); })
      .Property("sprite", [](T& t) { return t.sprite(); }, [](T& t, engine::Sprite* s) { t.set_sprite(s); })
      .Property("overrideSprite", [](T& t) { return t.overrideSprite(); },
                [](T& t, engine::Sprite* s) { t.set_overrideSprite(s); })
      .Method("IsRaycastLocationValid",
              [](T& t, engine::Vector2 p, engine::Camera* cam) { return t.IsRaycastLocationValid(p, cam); })
      .Method("CalculateLayoutInputHorizontal", [](T&) {})
      .Method("CalculateLayoutInputVertical", [](T&) {})
      .Method("OnBeforeSerialize", [](T&) {})
      .Method("OnAfterDeserialize", [](T&) {});
}

}  // namespace

// Registers each class with its script name and its base class. Bases are registered ahead of the
// classes that name them, as with BaseImage before CircleImage; keep that order when adding a
// type. Properties come in two forms: a pair of functions where the C++ class has accessors or a
// pointer must be wrapped or resolved, and a bare member pointer where a public field is exposed
// directly.
void RegisterUIGraphicsLua(lua::LuaState& state) {
  using engine::Behaviour;
  using engine::ui::Graphic;

  // Both amounts go through the class's setters, so a write from a script takes the same path as
  // one from C++.
  lua::Preload<ImageGray, Behaviour>(state, "Vorkelgame.ImageGray")
      .Property("grayScaleAmount", [](ImageGray& g) { return g.grayScaleAmount(); },
                [](ImageGray& g, float v) { g.set_grayScaleAmount(v); })
      .Property("lightScaleAmount", [](ImageGray& g) { return g.lightScaleAmount(); },
                [](ImageGray& g, float v) { g.set_lightScaleAmount(v); });

  // No members are added here; the registration gives scripts the type under its name, with
  // Graphic as its base.
  lua::Preload<UIRayCast, Graphic>(state, "Vorkelgame.UIRayCast");

  {
    // The braces limit m to this block, so later blocks can reuse the names m and b for their own
    // module and builder.
    lua::Module m(state, "Vorkelgame");
    Layout<BaseImage>(m.Class<BaseImage, Graphic>("BaseImage"));
  }
  {
    auto b = lua::Preload<CircleImage, BaseImage>(state, "Vorkelgame.CircleImage");
    // These four are bound as fields, without accessor functions in between.
    b.Property("fillPercent", &CircleImage::fillPercent)
        .Property("fill", &CircleImage::fill)
        .Property("thickness", &CircleImage::thickness)
        .Property("segements", &CircleImage::segements)
        .Method("IsRaycastLocationValid", [](CircleImage& c, engine::Vector2 p, engine::Camera* cam) {
          // BaseImage's table has a method of the same name. Calling through CircleImage& selects
          // the lookup of this class, whether or not the base method is virtual.
          return c.IsRaycastLocationValid(p, cam);
        });
  }
  {
    auto b = lua::Preload<FakeImage, Graphic>(state, "Vorkelgame.FakeImage");
    // FakeImage is registered on Graphic and not on BaseImage, so it would lack the shared image
    // members without this call.
    Layout<FakeImage>(b);
    // The aspect setting is reachable twice: preserveAspect runs the accessors, while
    // m_PreserveAspect is the bare field. The m_mesh setter wraps the script's pointer in a Ref.
    // m_defaultTex ignores the instance it is read from, since the value belongs to the class.
    // Both SetLayout methods do no layout of their own and only mark the material dirty.
    b.Property("preserveAspect", [](FakeImage& f) { return f.preserveAspect(); },
               [](FakeImage& f, bool v) { f.set_preserveAspect(v); })
        .Property("eventAlphaThreshold", [](FakeImage& f) { return f.eventAlphaThreshold(); },
                  [](FakeImage& f, float v) { f.set_eventAlphaThreshold(v); })
        .Property("m_mesh", [](FakeImage& f) { return f.m_mesh.get(); },
                  [](FakeImage& f, engine::Mesh* m) { f.m_mesh = engine::Ref<engine::Mesh>(m); })
        .Property("m_PreserveAspect", &FakeImage::m_PreserveAspect)
        .Property("m_defaultTex", [](FakeImage&) { return FakeImage::m_defaultTex(); })
        .Method("SetNativeSize", [](FakeImage& f) { f.SetNativeSize(); })
        .Method("GetMeshDimensions", [](FakeImage& f) { return f.GetMeshDimensions(); })
        .Method("SetLayoutHorizontal", [](FakeImage& f) { f.SetMaterialDirty(); })
        .Method("SetLayoutVertical", [](FakeImage& f) { f.SetMaterialDirty(); })
        // Clipping rectangles are in the root canvas's space.
        .Method("Cull", [](FakeImage& f, engine::Rect clip, bool valid) { f.Cull(clip, valid); })
        .Method("SetClipRect", [](FakeImage& f, engine::Rect clip, bool valid) { f.SetClipRect(clip, valid); })
        .Method("GetModifiedMaterial", [](FakeImage& f, engine::Material* m) { return f.GetModifiedMaterial(m); })
        .Method("RecalculateClipping", [](FakeImage& f) { f.RecalculateClipping(); })
        .Method("RecalculateMasking", [](FakeImage& f) { f.RecalculateMasking(); });
  }
  lua::Preload<ImageLoading, Behaviour>(state, "Vorkelgame.ImageLoading")
      .Property("progress", [](ImageLoading& l) { return l.progress(); },
                [](ImageLoading& l, float v) { l.set_progress(v); });

  {
    using M = engine::ui::GuideHighlightMask;
    // The arrow setter accepts any engine object but stores only a RectTransform: for another type
    // the dynamic_cast yields null, and the arrow is cleared. A script holding a game object uses
    // SetArrow instead. Reading the arrow passes the mask itself, because the stored reference is
    // resolved relative to its owner.
    lua::Preload<M, Graphic>(state, "engine.UI.GuideHighlightMask")
        .Property("image", [](M& m) { return m.image.get(); },
                  [](M& m, engine::Sprite* s) { m.image = engine::Ref<engine::Sprite>(s); })
        .Property("arrow", [](M& m) -> engine::Object* { return m.arrow.get(&m); },
                  [](M& m, engine::Object* o) { m.arrow.set(dynamic_cast<engine::RectTransform*>(o)); })
        .Property("center", &M::center)
        .Property("size", &M::size)
        .Property("maskColor", &M::maskColor)
        .Property("segements", &M::segements)
        .Property("lightType", &M::lightType)
        .Property("lightSize", &M::lightSize)
        .Method("SetArrow", [](M& m, engine::GameObject* go) { m.SetArrow(go); })
        .Method("DoUpdate", [](M& m) { m.DoUpdate(); })
        .Method("GetPos", [](M& m) { return m.GetPos(); })
        .Method("IsRaycastLocationValid",
                [](M& m, engine::Vector2 p, engine::Camera* cam) { return m.IsRaycastLocationValid(p, cam); });
  }

  lua::Preload<ImageDrawLine, Behaviour>(state, "ImageDrawLine")
      .Property("lineWidth", &ImageDrawLine::lineWidth)
      .Method("DrawLine", [](ImageDrawLine& l, engine::Vector2 a, engine::Vector2 b) { l.DrawLine(a, b); });

  {
    lua::Module m(state, "Vorkelgame");
    m.Class<VideoCG, Behaviour>("VideoCG")
        .Property("clip", [](VideoCG& v) { return v.clip(); }, [](VideoCG& v, engine::VideoClip* c) { v.set_clip(c); })
        .Property("isPlaying", [](VideoCG& v) { return v.isPlaying(); })
        .Method("StartPlay", [](VideoCG& v, const std::string& name) { v.StartPlay(name); })
        .Method("Play", [](VideoCG& v) { v.Play(); })
        .Method("Stop", [](VideoCG& v) { v.Stop(); })
        .Method("Pause", [](VideoCG& v) { v.Pause(); })
        .Method("AddVideoPrepareCompleted", [](VideoCG& v, lua::LuaFunction f, lua::LuaTable t) {
          // The function and the table arrive by value and are moved on, so the binding keeps no
          // reference of its own once the call returns. The table travels with the function as a
          // second argument. The end-reached binding below works the same way.
          v.AddVideoPrepareCompleted(std::move(f), std::move(t));
        })
        .Method("AddVideoEndReached", [](VideoCG& v, lua::LuaFunction f, lua::LuaTable t) {
          v.AddVideoEndReached(std::move(f), std::move(t));
        })
        .Method("DisposeAll", [](VideoCG& v) { v.DisposeAll(); });
    using P = PrizeDraw;
    // Builds the getter and setter for one PlayableDirector field from a pointer to that member,
    // so that six properties share one piece of code. The pointer is captured by value, which
    // keeps both closures valid after this helper has gone out of scope.
    auto director = [](engine::ComponentRef<engine::PlayableDirector> P::*field) {
      return std::pair([field](P& p) { return (p.*field).get(&p); },
                       [field](P& p, engine::PlayableDirector* d) { (p.*field).set(d); });
    };
    auto b = m.Class<P, Behaviour>("PrizeDraw");
    b.Property("Camera", [](P& p) { return p.Camera.get(&p); }, [](P& p, engine::Camera* c) { p.Camera.set(c); });
    // The item slots as an array of objects (nil for a slot whose object is gone).
    b.Property("ItemList", [](P& p) { return p.ItemList.resolve(&p); },
               [](P& p, std::vector<engine::GameObject*> items) { p.ItemList.assign(items); });
    // The list compiles only because all pairs have the same type: the names decay to const char*
    // and the fields are all ComponentRef<PlayableDirector> members of P. A field of another type
    // needs its own Property call.
    for (auto [name, field] : {std::pair("LowOrder", &P::LowOrder), std::pair("LowOnce", &P::LowOnce),
                               std::pair("LowMultiple", &P::LowMultiple), std::pair("HighOrder", &P::HighOrder),
                               std::pair("HighOnce", &P::HighOnce), std::pair("HighMultiple", &P::HighMultiple)}) {
      // The two closures come back as a pair and are registered under the name from the list, so
      // the property name and the field must be matched there.
      auto [get, set] = director(field);
      b.Property(name, get, set);
    }
    // Counts slots, including those whose object is gone. Scripts should use it as the loop bound
    // for GetItem, because Lua's length operator is unreliable on an array with nil holes such as
    // ItemList can return.
    b.Property("ItemCount", [](P& p) { return static_cast<int>(p.ItemList.size()); })
        .Method("GetItem", [](P& p, int i) -> engine::GameObject* {
          // Indices are 1-based, as is usual in Lua: with 5 slots, 1 reads slot 0 and 5 reads slot
          // 4, while 0 and 6 give nil. The range check runs before the cast, so i - 1 cannot turn
          // into a huge unsigned index.
          return i >= 1 && i <= static_cast<int>(p.ItemList.size()) ? p.ItemList.get(static_cast<size_t>(i - 1), &p)
                                                                    : nullptr;
        })
        .Method("GetLowOrderDuration", [](P& p) { return p.GetLowOrderDuration(); })
        .Method("GetLowOnceDuration", [](P& p) { return p.GetLowOnceDuration(); })
        .Method("GetLowMultipleDuration", [](P& p) { return p.GetLowMultipleDuration(); })
        .Method("GetHighOrderDuration", [](P& p) { return p.GetHighOrderDuration(); })
        .Method("GetHighOnceDuration", [](P& p) { return p.GetHighOnceDuration(); })
        .Method("GetHighMultipleDuration", [](P& p) { return p.GetHighMultipleDuration(); })
        .Method("PlayLowOrder", [](P& p) { p.PlayLowOrder(); })
        .Method("PlayLowOnce", [](P& p) { p.PlayLowOnce(); })
        .Method("PlayLowMultiple", [](P& p) { p.PlayLowMultiple(); })
        .Method("PlayHighOrder", [](P& p) { p.PlayHighOrder(); })
        .Method("PlayHighOnce", [](P& p) { p.PlayHighOnce(); })
        .Method("PlayHighMultiple", [](P& p) { p.PlayHighMultiple(); });
  }

  {
    using R = Core::Runtime::UI3DRoot;
    lua::Module m(state, "Vorkelgame.Core.Runtime");
    // Instance is fetched by a function on each read and not stored at registration, so scripts
    // get whatever the class returns at that moment.
    m.Class<R, Behaviour>("UI3DRoot")
        .StaticProperty("Instance", [] { return R::Instance(); })
        // An object or a transform.
        .Method("Set3DUI", [](R& r, engine::Object* o, int layer) {
          // Picks between the two C++ overloads at run time, trying the game object first. A nil
          // or an object of any other type fails both casts, and the call does nothing.
          if (auto* go = dynamic_cast<engine::GameObject*>(o)) r.Set3DUI(go, layer);
          else if (auto* t = dynamic_cast<engine::Transform*>(o)) r.Set3DUI(t, layer);
        })
        .Method("ShowLayer", [](R& r, int layer, bool show) { r.ShowLayer(layer, show); })
        .Method("SetUIPosition", [](R& r, engine::GameObject* go, float x, float y, float z) { r.SetUIPosition(go, x, y, z); })
        .Method("SyncRotation", [](R& r) { r.SyncRotation(); })
        .Method("SetSyncRotation", [](R& r, bool on) { r.SetSyncRotation(on); });
  }
  // The UI cameras' template fields (the components act on their own camera only).
  lua::Preload<UICameraAdjustor, Behaviour>(state, "UICameraAdjustor")
      .Property("standard_width", &UICameraAdjustor::standard_width)
      .Property("standard_height", &UICameraAdjustor::standard_height);
  // The canvas transform is a reference resolved against the scaler that owns it, hence the get
  // and set functions; m_scale is a plain field.
  lua::Preload<UICameraScaler, Behaviour>(state, "UICameraScaler")
      .Property("m_canvasTransform", [](UICameraScaler& c) { return c.m_canvasTransform.get(&c); },
                [](UICameraScaler& c, engine::RectTransform* t) { c.m_canvasTransform.set(t); })
      .Property("m_scale", &UICameraScaler::m_scale);
  // The toolkit's widgets cross as objects of their own class.
  if (!lua::detail::FindClass(state.L(), typeid(engine::hud::Widget)))
    lua::Module(state, "engine.Hud").Class<engine::hud::Widget, Behaviour>("Widget");
  // The Widgets property passes engine::hud::Widget pointers to scripts, so the class is
  // registered just above, unless it is already known, before this table uses it. Reading Widgets
  // returns a resolved copy: adding or removing entries in it leaves the component unchanged until
  // the whole array is assigned back.
  lua::Preload<WidgetAnchorsUpdater, Behaviour>(state, "WidgetAnchorsUpdater")
      .Property("Widgets", [](WidgetAnchorsUpdater& w) { return w.Widgets.resolve(&w); },
                [](WidgetAnchorsUpdater& w, std::vector<engine::hud::Widget*> widgets) { w.Widgets.assign(widgets); })
      .Method("AnchorsUpdate", [](WidgetAnchorsUpdater& w) { w.AnchorsUpdate(); });
}

}  // namespace Vorkelgame
