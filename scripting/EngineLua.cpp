// Script binding of the engine layer's classes.
#include "scripting/EngineLua.h"

#include <optional>
#include <string>

#include "engine/core/Debug.h"
#include "engine/core/Time.h"
#include "engine/anim/Animation.h"
#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/render/Light.h"
#include "engine/render/LineRenderer.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screen.h"
#include "engine/render/Shader.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"
#include "engine/storage/Application.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/EventData.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/HyperText.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/VertexHelper.h"
#include "lua/LuaBind.h"
#include "lua/LuaPersistentCalls.h"
#include "lua/LuaMath.h"

namespace Vorkelgame {
namespace {

using namespace engine;

// Gives scripts the platform as text instead of an enumerator number. The switch has no default,
// which lets a compiler warn when an enumerator without a case is added.
const char* PlatformName(RuntimePlatform p) {
  switch (p) {
    case RuntimePlatform::Android: return "Android";
    case RuntimePlatform::IPhonePlayer: return "IPhonePlayer";
    case RuntimePlatform::LinuxPlayer: return "LinuxPlayer";
    case RuntimePlatform::WindowsEditor: return "WindowsEditor";
    case RuntimePlatform::OSXPlayer: return "OSXPlayer";
    case RuntimePlatform::tvOS: return "tvOS";
  }
  // Reached only for a value that no case above names; scripts then see "Android".
  return "Android";
}

// Binds the object hierarchy that the other registration steps build on. Each class comes after
// the base it names, for example Object, Component, Transform, RectTransform; keep that order when
// adding one. Members receive a reference to their object, while the statics take pointers and so
// can be handed null: IsNull is true exactly when its pointer is null.
void RegisterObjects(lua::Module& m) {
  m.Class<Object>("Object")
      .Property("name", [](Object& o) { return o.name(); }, [](Object& o, const std::string& n) { o.set_name(n); })
      .Method("GetInstanceID", [](Object& o) { return o.GetInstanceID(); })
      .Static("Destroy", [](Object* o) { Object::Destroy(o); })
      .Static("DestroyImmediate", [](Object* o) { Object::DestroyImmediate(o); })
      .Static("DontDestroyOnLoad", [](GameObject* go) { GameObject::DontDestroyOnLoad(go); })
      .Static("IsNull", [](Object* o) { return o == nullptr; });

  // GameObject.New() without a name creates "New Game Object". Component types are named by string
  // in GetComponent and AddComponent. activeSelf and activeInHierarchy have getters only, so a
  // script switches an object through SetActive and can read both afterwards.
  m.Class<GameObject, Object>("GameObject")
      .Constructor([](std::optional<std::string> name) { return GameObject::Create(name.value_or("New Game Object")); })
      .Property("transform", [](GameObject& g) { return g.transform(); })
      .Property("activeSelf", [](GameObject& g) { return g.activeSelf(); })
      .Property("activeInHierarchy", [](GameObject& g) { return g.activeInHierarchy(); })
      .Property("layer", [](GameObject& g) { return g.layer(); }, [](GameObject& g, int l) { g.set_layer(l); })
      .Property("tag", [](GameObject& g) { return g.tag(); }, [](GameObject& g, const std::string& t) { g.set_tag(t); })
      .Method("SetActive", [](GameObject& g, bool on) { g.SetActive(on); })
      .Method("GetComponent", [](GameObject& g, const std::string& type) { return g.GetComponent(type); })
      .Method("AddComponent", [](GameObject& g, const std::string& type) { return g.AddComponent(type); })
      .Method("SendMessage", [](GameObject& g, const std::string& method, std::optional<std::string> text) {
        // An omitted text becomes an empty string, so the receiver cannot tell SendMessage("Open")
        // from SendMessage("Open", "").
        return g.SendMessage(method, text.value_or(std::string()));
      })
      .Static("Find", [](const std::string& name) { return GameObject::Find(name); })
      .Static("Instantiate", [](GameObject* original, Transform* parent) { return GameObject::Instantiate(original, parent); });

  // gameObject and transform are read-only: a script can follow a component to its owner but not
  // move it to another one.
  m.Class<Component, Object>("Component")
      .Property("gameObject", [](Component& c) { return c.gameObject(); })
      .Property("transform", [](Component& c) { return c.transform(); })
      .Method("GetComponent", [](Component& c, const std::string& type) {
        // A component without a game object answers null here instead of calling through a null
        // pointer.
        return c.gameObject() ? c.gameObject()->GetComponent(type) : nullptr;
      });
  // enabled is the component's own switch and can be written. isActiveAndEnabled has no setter, as
  // it is a result to be read.
  m.Class<Behaviour, Component>("Behaviour")
      .Property("enabled", [](Behaviour& b) { return b.enabled(); }, [](Behaviour& b, bool on) { b.set_enabled(on); })
      .Property("isActiveAndEnabled", [](Behaviour& b) { return b.isActiveAndEnabled(); });

  // The getters return vectors and quaternions by value, so changing a field of the result does
  // not touch the transform. To move an object along one axis, a script reads position, builds the
  // new vector and assigns the whole of it back. parent and childCount are read-only; the
  // hierarchy is changed through SetParent and the sibling methods.
  m.Class<Transform, Component>("Transform")
      .Property("position", [](Transform& t) { return t.position(); }, [](Transform& t, Vector3 v) { t.set_position(v); })
      .Property("localPosition", [](Transform& t) { return t.localPosition(); },
                [](Transform& t, Vector3 v) { t.set_localPosition(v); })
      .Property("rotation", [](Transform& t) { return t.rotation(); }, [](Transform& t, Quaternion q) { t.set_rotation(q); })
      .Property("localRotation", [](Transform& t) { return t.localRotation(); },
                [](Transform& t, Quaternion q) { t.set_localRotation(q); })
      .Property("eulerAngles", [](Transform& t) { return t.eulerAngles(); },
                [](Transform& t, Vector3 e) { t.set_eulerAngles(e); })
      .Property("localEulerAngles", [](Transform& t) { return t.localEulerAngles(); },
                [](Transform& t, Vector3 e) { t.set_localEulerAngles(e); })
      .Property("localScale", [](Transform& t) { return t.localScale(); }, [](Transform& t, Vector3 v) { t.set_localScale(v); })
      .Property("lossyScale", [](Transform& t) { return t.lossyScale(); })
      .Property("parent", [](Transform& t) { return t.parent(); })
      .Property("childCount", [](Transform& t) { return t.childCount(); })
      .Property("forward", [](Transform& t) { return t.forward(); })
      .Property("right", [](Transform& t) { return t.right(); })
      .Property("up", [](Transform& t) { return t.up(); })
      .Method("SetParent", [](Transform& t, Transform* parent, std::optional<bool> worldStays) {
        // Leaving the flag out means true, so SetParent(p) and SetParent(p, true) are the same
        // call. A script that wants the other behaviour must pass false explicitly.
        t.SetParent(parent, worldStays.value_or(true));
      })
      .Method("GetChild", [](Transform& t, int i) { return t.GetChild(i); })
      .Method("Find", [](Transform& t, const std::string& path) { return t.Find(path); })
      .Method("SetSiblingIndex", [](Transform& t, int i) { t.SetSiblingIndex(i); })
      .Method("GetSiblingIndex", [](Transform& t) { return t.GetSiblingIndex(); })
      .Method("SetAsLastSibling", [](Transform& t) { t.SetAsLastSibling(); })
      .Method("SetAsFirstSibling", [](Transform& t) { t.SetAsFirstSibling(); })
      .Method("TransformPoint", [](Transform& t, Vector3 p) { return t.TransformPoint(p); })
      .Method("InverseTransformPoint", [](Transform& t, Vector3 p) { return t.InverseTransformPoint(p); })
      .Method("Translate", [](Transform& t, Vector3 d) { t.Translate(d); })
      .Method("Rotate", [](Transform& t, Vector3 e) { t.Rotate(e); })
      .Method("LookAt", [](Transform& t, Vector3 p) { t.LookAt(p); });

  // The position, size, anchors and pivot can be written, while rect is only read. As Transform is
  // the base, the position, rotation and hierarchy members above work on a RectTransform too.
  m.Class<RectTransform, Transform>("RectTransform")
      .Property("anchoredPosition", [](RectTransform& r) { return r.anchoredPosition(); },
                [](RectTransform& r, Vector2 v) { r.set_anchoredPosition(v); })
      .Property("sizeDelta", [](RectTransform& r) { return r.sizeDelta(); },
                [](RectTransform& r, Vector2 v) { r.set_sizeDelta(v); })
      .Property("anchorMin", [](RectTransform& r) { return r.anchorMin(); },
                [](RectTransform& r, Vector2 v) { r.set_anchorMin(v); })
      .Property("anchorMax", [](RectTransform& r) { return r.anchorMax(); },
                [](RectTransform& r, Vector2 v) { r.set_anchorMax(v); })
      .Property("pivot", [](RectTransform& r) { return r.pivot(); }, [](RectTransform& r, Vector2 v) { r.set_pivot(v); })
      .Property("rect", [](RectTransform& r) { return r.rect(); });
}

// Binds cameras, materials and renderers, and also the UI widgets, lights, animation and
// navigation classes. Object, Component and Behaviour are named as bases throughout, so
// RegisterObjects has to run on the module first.
void RegisterRendering(lua::Module& m) {
  // main is a getter that asks the engine on every read. A script that keeps the result in a
  // variable goes on using that camera even if another one becomes the main camera.
  m.Class<Camera, Behaviour>("Camera")
      .StaticProperty("main", [] { return Camera::main(); })
      .Property("depth", [](Camera& c) { return c.depth(); })
      .Property("pixelWidth", [](Camera& c) { return c.pixelWidth(); })
      .Property("pixelHeight", [](Camera& c) { return c.pixelHeight(); })
      .Method("WorldToScreenPoint", [](Camera& c, Vector3 p) { return c.WorldToScreenPoint(p); })
      .Method("ScreenToWorldPoint", [](Camera& c, Vector3 p) { return c.ScreenToWorldPoint(p); });
  // What materials, renderers and lines show, for scripts that check an effect.
  m.Class<Material, Object>("Material")
      .Method("GetColor", [](Material& mat, const std::string& name) { return mat.GetColor(name); })
      .Method("GetFloat", [](Material& mat, const std::string& name) { return mat.GetFloat(name); })
      .Method("GetTexture", [](Material& mat, const std::string& name) { return mat.GetTexture(name); })
      .Method("IsKeywordEnabled", [](Material& mat, const std::string& k) { return mat.IsKeywordEnabled(k); });
  // Shader offers scripts nothing of its own beyond the lookup by name; what it finds has the
  // members of Object.
  m.Class<Shader, Object>("Shader").Static("Find", [](const std::string& name) { return Shader::Find(name); });
  // The texture and sprite classes add no members. Binding them gives scripts a typed value that
  // has Object's name and GetInstanceID and can be passed on, as with a Sprite read from one Image
  // and assigned to another.
  m.Class<Texture, Object>("Texture");
  m.Class<Texture2D, Texture>("Texture2D");
  m.Class<Sprite, Object>("Sprite");
  m.Class<Mesh, Object>("Mesh").Property("vertexCount", &Mesh::vertexCount);
  // The base is Component and not Behaviour, so enabled is not among the members that this binding
  // gives to renderers. Materials and lightmap values are read-only here, for the mesh, skinned
  // and line renderers below as well.
  m.Class<Renderer, Component>("Renderer")
      .Property("sharedMaterial", [](Renderer& r) { return r.sharedMaterial(); })
      .Property("sharedMaterials", [](Renderer& r) { return r.sharedMaterials(); })
      .Property("lightmapIndex", [](Renderer& r) { return r.lightmapIndex(); })
      .Property("lightmapScaleOffset", [](Renderer& r) { return r.lightmapScaleOffset(); });
  m.Class<MeshRenderer, Renderer>("MeshRenderer");
  m.Class<SkinnedMeshRenderer, Renderer>("SkinnedMeshRenderer");
  // A script reads a line back by taking positionCount and then calling GetPosition for each
  // index.
  m.Class<LineRenderer, Renderer>("LineRenderer")
      .Property("positionCount", [](LineRenderer& l) { return l.positionCount(); })
      .Method("GetPosition", [](LineRenderer& l, int index) { return l.GetPosition(index); });
  // No members of its own: what a script can do with a particle system comes from Component and
  // Object, such as reaching its gameObject.
  m.Class<ParticleSystem, Component>("ParticleSystem");
  // color is bound once on this base, which makes it available on Image, Text and HyperText
  // without repeating it there.
  m.Class<ui::Graphic, Behaviour>("Graphic")
      .Property("color", [](ui::Graphic& g) { return g.color(); }, [](ui::Graphic& g, Color c) { g.set_color(c); });
  m.Class<ui::Image, ui::Graphic>("Image")
      .Property("sprite", [](ui::Image& i) { return i.sprite(); }, [](ui::Image& i, Sprite* s) { i.set_sprite(s); });
  // Text crosses the border to scripts as UTF-8 in both directions. The setter passes a view into
  // the argument string, which lives only until the call returns, so set_text must not hold on to
  // the view itself. HyperText inherits this property.
  m.Class<ui::Text, ui::Graphic>("Text")
      .Property("text", [](ui::Text& t) { return t.textUtf8(); },
                [](ui::Text& t, const std::string& s) { t.set_text(std::string_view(s)); });
  m.Class<ui::Button, Behaviour>("Button");
  m.Class<ui::HyperText, ui::Text>("HyperText");
  // Scripts can recolour a light but only read its intensity.
  m.Class<Light, Behaviour>("Light")
      .Property("color", [](Light& l) { return l.color(); }, [](Light& l, Color c) { l.set_color(c); })
      .Property("intensity", [](Light& l) { return l.intensity(); });
  m.Class<AnimationClip, Object>("AnimationClip");
  // Clips are looked up by name through GetClip; GetClipCount gives just the number of them. The
  // clip class is bound one statement earlier, so that a clip has a script type when it is
  // returned.
  m.Class<Animation, Behaviour>("Animation")
      .Method("GetClip", [](Animation& a, const std::string& n) { return a.GetClip(n); })
      .Method("GetClipCount", [](Animation& a) { return a.GetClipCount(); });
  m.Class<Animator, Behaviour>("Animator").Property("speed", [](Animator& a) { return a.speed(); });
  // speed and isStopped are plain writable properties, but destination only reads. A new target
  // goes through SetDestination, whose result is handed back to the script, which an assignment
  // could not do.
  m.Class<NavMeshAgent, Behaviour>("NavMeshAgent")
      .Property("speed", [](NavMeshAgent& a) { return a.speed(); }, [](NavMeshAgent& a, float v) { a.set_speed(v); })
      .Property("isStopped", [](NavMeshAgent& a) { return a.isStopped(); },
                [](NavMeshAgent& a, bool v) { a.set_isStopped(v); })
      .Property("destination", [](NavMeshAgent& a) { return a.destination(); })
      .Method("SetDestination", [](NavMeshAgent& a, Vector3 t) { return a.SetDestination(t); });
  // A path has no engine base class, so it lacks Object's members such as name. Scripts create it
  // empty with New(). status arrives as the enumerator's number, which means that reordering the
  // C++ enum would change what scripts compare against.
  m.Class<NavMeshPath>("NavMeshPath")
      .Constructor<>()
      .Property("corners", [](NavMeshPath& p) { return p.GetCorners(); })
      .Property("status", [](NavMeshPath& p) { return static_cast<int>(p.status()); });
  // The text property follows the same UTF-8 and view rules as Text above. This class derives from
  // Behaviour and not from Graphic, so color is not available on it.
  m.Class<ui::InputField, Behaviour>("InputField")
      .Property("text", [](ui::InputField& f) { return f.textUtf8(); },
                [](ui::InputField& f, const std::string& s) { f.set_text(std::string_view(s)); })
      .Method("ActivateInputField", [](ui::InputField& f) { f.ActivateInputField(); })
      .Method("DeactivateInputField", [](ui::InputField& f) { f.DeactivateInputField(); });
  // Assigning value calls set_value, so whatever that setter does on a change also happens when a
  // script makes the change.
  m.Class<ui::Dropdown, Behaviour>("Dropdown")
      .Property("value", [](ui::Dropdown& d) { return d.value(); }, [](ui::Dropdown& d, int v) { d.set_value(v); });
}

// Empty tag types for the script tables made of static functions. Bound classes are looked up by
// C++ type, as the FindClass calls below show, so each table needs a type of its own. No
// constructor is bound for them, and scripts use them only through their statics.
struct TimeApi {};
struct ApplicationApi {};
struct ScreenApi {};
struct InputApi {};
struct PrefsApi {};
struct DebugApi {};

// Binds the tables that have no instances. A static property here is a getter run on each read, so
// the values are current and not a snapshot from registration. Anything a script may change is
// offered as a function instead.
void RegisterStatics(lua::Module& m) {
  // The time scale is a pair of functions because the static properties here are given a getter
  // only. Scripts write Time.SetTimeScale(0.5) rather than assigning a field.
  m.Class<TimeApi>("Time")
      .StaticProperty("deltaTime", [] { return Time::deltaTime(); })
      .StaticProperty("unscaledDeltaTime", [] { return Time::unscaledDeltaTime(); })
      .StaticProperty("time", [] { return Time::time(); })
      .StaticProperty("unscaledTime", [] { return Time::unscaledTime(); })
      .StaticProperty("realtimeSinceStartup", [] { return Time::realtimeSinceStartup(); })
      .StaticProperty("frameCount", [] { return Time::frameCount(); })
      .StaticProperty("fixedDeltaTime", [] { return Time::fixedDeltaTime(); })
      .Static("GetTimeScale", [] { return Time::timeScale(); })
      .Static("SetTimeScale", [](float s) { Time::set_timeScale(s); });
  // platform goes through PlatformName, so scripts compare it with text such as "IPhonePlayer".
  // The names in that function are therefore part of the script interface, and changing one breaks
  // scripts that test for it.
  m.Class<ApplicationApi>("Application")
      .StaticProperty("persistentDataPath", [] { return Application::persistentDataPath(); })
      .StaticProperty("streamingAssetsPath", [] { return Application::streamingAssetsPath(); })
      .StaticProperty("dataPath", [] { return Application::dataPath(); })
      .StaticProperty("temporaryCachePath", [] { return Application::temporaryCachePath(); })
      .StaticProperty("version", [] { return Application::version(); })
      .StaticProperty("identifier", [] { return Application::identifier(); })
      .StaticProperty("platform", [] { return std::string(PlatformName(Application::platform())); })
      .StaticProperty("isEditor", [] { return Application::isEditor(); })
      .Static("GetTargetFrameRate", [] { return Application::targetFrameRate(); })
      .Static("SetTargetFrameRate", [](int fps) { Application::setTargetFrameRate(fps); })
      .Static("Quit", [] { Application::Quit(); });
  m.Class<ScreenApi>("Screen")
      .StaticProperty("width", [] { return Screen::width(); })
      .StaticProperty("height", [] { return Screen::height(); });
  // Mouse buttons are given by number and keys by name. GetMouseButton, GetMouseButtonDown and
  // GetMouseButtonUp are separate queries, forwarded with the same number.
  m.Class<InputApi>("Input")
      .StaticProperty("touchCount", [] { return Input::touchCount(); })
      .StaticProperty("mousePosition", [] { return Input::mousePosition(); })
      .Static("GetMouseButton", [](int b) { return Input::GetMouseButton(b); })
      .Static("GetMouseButtonDown", [](int b) { return Input::GetMouseButtonDown(b); })
      .Static("GetMouseButtonUp", [](int b) { return Input::GetMouseButtonUp(b); })
      .Static("GetKey", [](const std::string& k) { return Input::GetKey(k); });
  // The default argument may be left out: GetInt and GetFloat then use 0 and GetString uses an
  // empty string. GetInt("lives", 3) gives 3 while the key is missing, but GetInt("lives") gives
  // 0, which looks the same as a stored 0. Scripts that need the difference ask HasKey first.
  m.Class<PrefsApi>("PlayerPrefs")
      .Static("GetInt", [](const std::string& k, std::optional<int> d) { return PlayerPrefs::GetInt(k, d.value_or(0)); })
      .Static("SetInt", [](const std::string& k, int v) { PlayerPrefs::SetInt(k, v); })
      .Static("GetFloat",
              [](const std::string& k, std::optional<float> d) { return PlayerPrefs::GetFloat(k, d.value_or(0.0f)); })
      .Static("SetFloat", [](const std::string& k, float v) { PlayerPrefs::SetFloat(k, v); })
      .Static("GetString", [](const std::string& k, std::optional<std::string> d) {
        return PlayerPrefs::GetString(k, d.value_or(std::string()));
      })
      .Static("SetString", [](const std::string& k, const std::string& v) { PlayerPrefs::SetString(k, v); })
      .Static("HasKey", [](const std::string& k) { return PlayerPrefs::HasKey(k); })
      .Static("DeleteKey", [](const std::string& k) { PlayerPrefs::DeleteKey(k); })
      .Static("Save", [] { return PlayerPrefs::Save(); });
  m.Class<DebugApi>("Debug")
      .Static("Log", [](const std::string& s) { Debug::Log(s); })
      .Static("LogWarning", [](const std::string& s) { Debug::LogWarning(s); })
      .Static("LogError", [](const std::string& s) { Debug::LogError(s); });
}

// The event data of UI events, in module engine.EventSystems. Scripts receive it from the event
// relays and make it themselves to call a component's event entry points:
// PointerEventData.New([eventSystem]) (the current event system when none is given).
void RegisterEventData(lua::LuaState& state) {
  using ui::BaseEventData;
  using ui::EventSystem;
  using ui::PointerEventData;
  // This is a module of its own beside "engine", so scripts reach these classes under
  // engine.EventSystems.
  lua::Module m(state, "engine.EventSystems");
  // EventSystem names Behaviour as its base, and a state that has not been through RegisterObjects
  // may not have that class. The event data classes do not depend on it and are bound in either
  // case.
  const bool behaviours = lua::detail::FindClass(state.L(), typeid(Behaviour)) != nullptr;
  // The second test keeps an EventSystem class that is already bound in this state from being
  // registered again.
  if (behaviours && !lua::detail::FindClass(state.L(), typeid(EventSystem)))
    m.Class<EventSystem, Behaviour>("EventSystem").StaticProperty("current", [] { return EventSystem::current(); });
  // An event system passed by the script wins, otherwise the current one is used. The choice is
  // made each time an event is constructed, not at registration, so a later change of the current
  // system affects new events only.
  auto system = [](EventSystem* es) { return es ? es : EventSystem::current(); };
  // Event data is held by shared pointer, unlike the engine objects above, which are passed as raw
  // pointers. An event made in a script therefore lives as long as the script or C++ code still
  // holds a share of it.
  m.Class<BaseEventData>("BaseEventData")
      .Constructor([system](EventSystem* es) { return std::make_shared<BaseEventData>(system(es)); })
      .Property("used", [](BaseEventData& e) { return e.used(); })
      .Method("Use", [](BaseEventData& e) { e.Use(); })
      .Method("Reset", [](BaseEventData& e) { e.Reset(); })
      .Property("selectedObject", [](BaseEventData& e) { return e.selectedObject(); },
                [](BaseEventData& e, GameObject* go) { e.set_selectedObject(go); });
  // Plain data fields are bound by member pointer. The others need a step in between: button is
  // converted to and from a number, pointerPress goes through its setter, and pointerEnter and
  // pointerDrag are stored as Ref, unwrapped on reading and wrapped again on writing. The two
  // cameras can only be read.
  m.Class<PointerEventData, BaseEventData>("PointerEventData")
      .Constructor([system](EventSystem* es) { return std::make_shared<PointerEventData>(system(es)); })
      .Property("position", &PointerEventData::position)
      .Property("delta", &PointerEventData::delta)
      .Property("pressPosition", &PointerEventData::pressPosition)
      .Property("scrollDelta", &PointerEventData::scrollDelta)
      .Property("pointerId", &PointerEventData::pointerId)
      .Property("clickCount", &PointerEventData::clickCount)
      .Property("dragging", &PointerEventData::dragging)
      .Property("button", [](PointerEventData& e) { return static_cast<int>(e.button); },
                [](PointerEventData& e, int b) {
                  // The cast below would accept any number and could leave a button that matches
                  // no enumerator. Checking first means that a script assigning 3 gets an error
                  // and the event keeps its previous button.
                  if (b < 0 || b > 2) throw lua::Error("button " + std::to_string(b) + " is not 0 (left), 1 (right) or 2 (middle)");
                  e.button = static_cast<PointerEventData::InputButton>(b);
                })
      .Property("pointerPress", [](PointerEventData& e) { return e.pointerPress(); },
                [](PointerEventData& e, GameObject* go) { e.set_pointerPress(go); })
      .Property("pointerEnter", [](PointerEventData& e) { return e.pointerEnter.get(); },
                [](PointerEventData& e, GameObject* go) { e.pointerEnter = Ref<GameObject>(go); })
      .Property("pointerDrag", [](PointerEventData& e) { return e.pointerDrag.get(); },
                [](PointerEventData& e, GameObject* go) { e.pointerDrag = Ref<GameObject>(go); })
      .Property("pressEventCamera", [](PointerEventData& e) { return e.pressEventCamera(); })
      .Property("enterEventCamera", [](PointerEventData& e) { return e.enterEventCamera(); });
}

// The mesh builder that mesh effects' ModifyMesh takes, and its vertex, in module engine. Scripts make
// both (VertexHelper.New(), UIVertex.New()) to run an effect on a mesh of their own.
void RegisterMeshBuilding(lua::LuaState& state) {
  using ui::UIVertex;
  using ui::VertexHelper;
  // Opens the "engine" module by name, the same name that RegisterEngineLua uses, so these two
  // classes land there even when a single binding asks for them on its own.
  lua::Module m(state, "engine");
  // The vertex stores its colour as Color32 while scripts work with Color, so each access
  // converts. A colour read back can differ slightly from the one assigned, by the rounding of the
  // stored form.
  m.Class<UIVertex>("UIVertex")
      .Constructor([] { return std::make_shared<UIVertex>(); })
      .Property("position", &UIVertex::position)
      .Property("normal", &UIVertex::normal)
      .Property("tangent", &UIVertex::tangent)
      .Property("color", [](UIVertex& v) { return Color(v.color); }, [](UIVertex& v, Color c) { v.color = Color32(c); })
      .Property("uv0", &UIVertex::uv0)
      .Property("uv1", &UIVertex::uv1);
  // Accepts indices from 0 to currentVertCount() - 1. With 4 vertices, 3 passes and 4 raises
  // "vertex 4 is not in 0..3"; with an empty mesh every index is refused. The lambda holds no
  // state, and the two methods below that use it each keep a copy.
  auto checked = [](VertexHelper& vh, int i) {
    if (i < 0 || i >= vh.currentVertCount())
      throw lua::Error("vertex " + std::to_string(i) + " is not in 0.." + std::to_string(vh.currentVertCount() - 1));
  };
  // Also owned by shared pointer, so a builder made in a script stays alive while it is in use.
  // AddVert sets only position, colour and uv0; a script that needs the normal, tangent or uv1
  // puts them in a UIVertex and stores it with SetUIVertex.
  m.Class<VertexHelper>("VertexHelper")
      .Constructor([] { return std::make_shared<VertexHelper>(); })
      .Property("currentVertCount", [](VertexHelper& vh) { return vh.currentVertCount(); })
      .Property("currentIndexCount", [](VertexHelper& vh) { return vh.currentIndexCount(); })
      .Method("Clear", [](VertexHelper& vh) { vh.Clear(); })
      .Method("AddVert", [](VertexHelper& vh, Vector3 position, Color color, Vector2 uv0) {
        vh.AddVert(position, Color32(color), uv0);
      })
      .Method("AddTriangle", [](VertexHelper& vh, int i0, int i1, int i2) { vh.AddTriangle(i0, i1, i2); })
      // Fills `v` with vertex i (counted from 0).
      .Method("PopulateUIVertex", [checked](VertexHelper& vh, std::shared_ptr<UIVertex> v, int i) {
        // The index is tested before the vertex, so a wrong index raises an error even when no
        // vertex was passed.
        checked(vh, i);
        // The result is written into the script's own vertex object, overwriting what it held, and
        // nothing is returned. Without a vertex the call does nothing.
        if (v) vh.PopulateUIVertex(*v, i);
      })
      .Method("SetUIVertex", [checked](VertexHelper& vh, std::shared_ptr<UIVertex> v, int i) {
        // The opposite direction: the script's vertex replaces vertex i of the mesh. The index
        // must already exist, so this cannot append; new vertices come from AddVert. To edit one,
        // a script populates a UIVertex, changes it and sets it back at the same index.
        checked(vh, i);
        if (v) vh.SetUIVertex(*v, i);
      });
}

}  // namespace

// VertexHelper stands for both mesh classes in this test. RegisterMeshBuilding binds it after
// UIVertex, so once it is found the pair is complete. The lookup is per Lua state, which lets
// several bindings call this in any order.
void EnsureMeshBuildingLua(lua::LuaState& state) {
  if (!lua::detail::FindClass(state.L(), typeid(ui::VertexHelper))) RegisterMeshBuilding(state);
}

// PointerEventData, the last class that RegisterEventData binds, marks the whole set as done. If
// the first call comes before Behaviour is bound, EventSystem is left out, and later calls return
// at this test without adding it.
void EnsureEventDataLua(lua::LuaState& state) {
  if (!lua::detail::FindClass(state.L(), typeid(ui::PointerEventData))) RegisterEventData(state);
}

// Runs the registration steps in the order of their dependencies. Only the two Ensure steps look
// for earlier registration; the others bind their classes on every call, so call this once per
// state.
void RegisterEngineLua(lua::LuaState& state) {
  lua::Module m(state, "engine");
  // The value types go first because the members bound afterwards take and return them, such as
  // Vector3 for position, Color for a graphic and Rect for rect.
  m.ValueType<Vector2>().ValueType<Vector3>().ValueType<Vector4>().ValueType<Quaternion>().ValueType<Color>().ValueType<Rect>();
  // Must precede the rendering step, which derives its classes from those bound here.
  RegisterObjects(m);
  RegisterRendering(m);
  RegisterStatics(m);
  // Placed after RegisterObjects so that Behaviour is found and EventSystem is bound along with
  // the event data.
  EnsureEventDataLua(state);
  // Does nothing if another binding has already registered the mesh classes in this state.
  EnsureMeshBuildingLua(state);
  // Listeners set in templates call into this state.
  lua::InstallPersistentCalls(state);
}

}  // namespace Vorkelgame
