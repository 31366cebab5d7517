/*
 * Turns injected device events into a per-frame picture of touches, mouse, keys and text. The
 * Inject methods for touch, mouse and keys put an Event in a queue; NewFrame() moves events from
 * it into the shared State, and the query methods read that State. Typed text and key events take
 * a second path, from pending buffers to frame buffers that NewFrame() swaps in whole. Axis
 * overrides, the composition text and the settings skip both paths and change at once. State is
 * reached through Live() with Mutex() held, which also keeps the frame hook registered.
 */
#include "engine/input/Input.h"

#include <algorithm>
#include <cctype>
#include <deque>
#include <map>
#include <mutex>
#include <set>

#include "engine/core/Debug.h"
#include "engine/core/Time.h"
#include "engine/render/PlayerHooks.h"
#include "engine/ui/Utf16.h"

namespace engine {
namespace {

// One slot for each code from KeyCode::Mouse0 to Mouse6. The index is the code minus Mouse0, so
// this count and that range must change together.
constexpr int kButtons = 7;

// One queued change. The id is a finger, a button index or a key code depending on kind, and pos
// holds the scroll amount for Scroll.
struct Event {
  enum class Kind { Touch, MousePosition, MouseButton, Scroll, Key } kind;
  int id = 0;
  TouchPhase phase = TouchPhase::Began;
  TouchType type = TouchType::Direct;
  Vector2 pos;
  bool down = false;
};

// Held values last until a release, while down and up values last one frame. The pending buffers
// collect input for the next frame and the frame buffers are what the current one reads.
struct State {
  std::deque<Event> queue;
  std::vector<Touch> touches;
  Vector2 mousePos;
  Vector2 prevMousePos;
  Vector2 mouseDelta;
  Vector2 scroll;
  bool held[kButtons] = {};
  bool down[kButtons] = {};
  bool up[kButtons] = {};
  std::set<int> keysHeld, keysDown, keysUp;
  std::map<std::string, float> axes;
  std::string pendingText, frameText;
  std::vector<KeyEvent> pendingKeyEvents, frameKeyEvents;
  size_t keyEventRead = 0;
  std::u16string composition;
  IMECompositionMode imeMode = IMECompositionMode::Auto;
  Vector2 compositionCursor;
  bool mousePresent = true;
  bool touchSupported = true;
  bool multiTouch = true;
  bool simulateMouse = true;
  int mouseFinger = -1;  // the touch that drives the simulated mouse
  int epoch = -1;

  void Clear() {
    State fresh;
    // The epoch is carried over so that Live() does not take the fresh state for one left by an
    // earlier run.
    fresh.epoch = epoch;
    *this = std::move(fresh);
  }
};

// Recursive, so a thread already holding the lock can enter another locking method.
std::recursive_mutex& Mutex() {
  static std::recursive_mutex m;
  return m;
}

State& S() {
  static State s;
  return s;
}

// Keeps the frame hook registered and drops the state of an earlier engine run.
State& Live() {
  // Runs on each access, so the first use of any input method is enough to get NewFrame() called
  // by the player. Callers hold Mutex().
  static PersistentHook hook(FramePhase::Early, [] { Input::NewFrame(); });
  hook.Ensure();
  State& s = S();
  int epoch = PlayerEpoch();
  if (s.epoch != epoch) {
    s.Clear();
    s.epoch = epoch;
  }
  return s;
}

// The modifier keys held once every queued key change has applied.
int ModifiersAfterQueue(const State& s) {
  // Key events are built at injection time, but keysHeld changes only in NewFrame(), so the queue
  // is replayed on a copy. If left shift is held and its release is queued, the result has no
  // Shift bit.
  std::set<int> held = s.keysHeld;
  for (const Event& e : s.queue) {
    if (e.kind != Event::Kind::Key) continue;
    if (e.down) held.insert(e.id);
    else held.erase(e.id);
  }
  auto any = [&](KeyCode a, KeyCode b) { return held.count(static_cast<int>(a)) || held.count(static_cast<int>(b)); };
  int m = 0;
  if (any(KeyCode::LeftShift, KeyCode::RightShift)) m |= static_cast<int>(EventModifiers::Shift);
  if (any(KeyCode::LeftControl, KeyCode::RightControl)) m |= static_cast<int>(EventModifiers::Control);
  if (any(KeyCode::LeftAlt, KeyCode::RightAlt)) m |= static_cast<int>(EventModifiers::Alt);
  if (any(KeyCode::LeftCommand, KeyCode::RightCommand)) m |= static_cast<int>(EventModifiers::Command);
  return m;
}

bool ValidButton(int b) { return b >= 0 && b < kButtons; }

void SetButton(State& s, int b, bool isDown) {
  // A repeated press or release changes nothing, so it raises no second down or up edge. The index
  // is not checked here; InjectMouseButton() has done that.
  if (s.held[b] == isDown) return;
  s.held[b] = isDown;
  (isDown ? s.down : s.up)[b] = true;
}

void ApplyTouch(State& s, const Event& e) {
  // A finger is matched by its id. Ended touches were dropped at the start of the frame, so an id
  // that is used again starts a new touch.
  auto it = std::find_if(s.touches.begin(), s.touches.end(), [&](const Touch& t) { return t.fingerId == e.id; });
  const float dt = Time::unscaledDeltaTime();
  TouchPhase phase = e.phase;
  if (it == s.touches.end()) {
    if (phase == TouchPhase::Ended || phase == TouchPhase::Canceled) return;  // never began
    // A finger first seen through a move still starts as Began, so readers see a beginning for
    // each touch.
    phase = TouchPhase::Began;
    // With multi-touch off, a further finger is ignored while another touch is listed, and it does
    // not reach the mouse simulation below either.
    if (!s.multiTouch && !s.touches.empty()) return;
    Touch t;
    t.fingerId = e.id;
    t.position = t.rawPosition = e.pos;
    t.phase = TouchPhase::Began;
    t.type = e.type;
    t.deltaTime = dt;
    s.touches.push_back(t);
  } else {
    if (phase == TouchPhase::Began) phase = TouchPhase::Moved;  // already down
    // NewFrame() applies at most one event per finger and frame, so this difference is the
    // finger's whole movement in the frame.
    it->deltaPosition = e.pos - it->position;
    it->position = e.pos;
    it->phase = phase;
    it->deltaTime = dt;
  }
  if (!s.simulateMouse) return;
  // The first finger to begin takes the mouse and keeps it until it lifts. If finger 3 is down and
  // finger 5 follows, only 3 moves the mouse; when 3 lifts, 5 does not take over, because its
  // later events are not Began.
  if (s.mouseFinger < 0 && phase == TouchPhase::Began) s.mouseFinger = e.id;
  if (s.mouseFinger != e.id) return;
  // Set before the button changes, so a press or release is read at the position where it
  // happened.
  s.mousePos = e.pos;
  if (phase == TouchPhase::Began) SetButton(s, 0, true);
  if (phase == TouchPhase::Ended || phase == TouchPhase::Canceled) {
    SetButton(s, 0, false);
    s.mouseFinger = -1;
  }
}

const std::map<std::string, KeyCode>& KeyNames() {
  static const std::map<std::string, KeyCode> names = [] {
    std::map<std::string, KeyCode> m = {
        {"backspace", KeyCode::Backspace}, {"tab", KeyCode::Tab},       {"return", KeyCode::Return},
        {"enter", KeyCode::KeypadEnter},   {"escape", KeyCode::Escape}, {"space", KeyCode::Space},
        {"delete", KeyCode::Delete},       {"up", KeyCode::UpArrow},    {"down", KeyCode::DownArrow},
        {"left", KeyCode::LeftArrow},      {"right", KeyCode::RightArrow}, {"insert", KeyCode::Insert},
        {"home", KeyCode::Home},           {"end", KeyCode::End},       {"page up", KeyCode::PageUp},
        {"page down", KeyCode::PageDown},  {"left shift", KeyCode::LeftShift}, {"right shift", KeyCode::RightShift},
        {"left ctrl", KeyCode::LeftControl}, {"right ctrl", KeyCode::RightControl},
        {"left alt", KeyCode::LeftAlt},    {"right alt", KeyCode::RightAlt}, {"menu", KeyCode::Menu},
        {"mouse 0", KeyCode::Mouse0},      {"mouse 1", KeyCode::Mouse1}, {"mouse 2", KeyCode::Mouse2},
    };
    // These loops rely on consecutive enumerators: "c" gives A + 2 = 99 and "f12" gives F1 + 11 =
    // 293.
    for (char c = 'a'; c <= 'z'; ++c) m[std::string(1, c)] = static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (c - 'a'));
    for (char c = '0'; c <= '9'; ++c) m[std::string(1, c)] = static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + (c - '0'));
    for (int i = 1; i <= 12; ++i) m["f" + std::to_string(i)] = static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + i - 1);
    return m;
  }();
  return names;
}

bool KeyByName(const std::string& name, KeyCode& out) {
  // On failure the output is left unset, so callers must test the answer before using the key.
  if (Input::KeyFromName(name, out)) return true;
  Debug::LogError("Input Key named: " + name + " is unknown");
  return false;
}

// Keys of the named buttons.
std::vector<KeyCode> ButtonKeys(const std::string& name) {
  // Names match with exact letter case, unlike key names. An unknown name gives an empty list,
  // which the callers take as the sign to log an error.
  if (name == "Submit") return {KeyCode::Return, KeyCode::KeypadEnter, KeyCode::Space};
  if (name == "Cancel") return {KeyCode::Escape};
  if (name == "Fire1") return {KeyCode::LeftControl, KeyCode::Mouse0};
  if (name == "Fire2") return {KeyCode::LeftAlt, KeyCode::Mouse1};
  if (name == "Fire3") return {KeyCode::LeftShift, KeyCode::Mouse2};
  if (name == "Jump") return {KeyCode::Space};
  if (name == "Horizontal") return {KeyCode::LeftArrow, KeyCode::RightArrow, KeyCode::A, KeyCode::D};
  if (name == "Vertical") return {KeyCode::UpArrow, KeyCode::DownArrow, KeyCode::W, KeyCode::S};
  return {};
}

bool KeyHeld(const State& s, KeyCode k) {
  int code = static_cast<int>(k);
  // Mouse codes are never in keysHeld; they map to the button arrays. Mouse2 is 325, so it reads
  // held[325 - 323], index 2.
  if (code >= static_cast<int>(KeyCode::Mouse0) && code <= static_cast<int>(KeyCode::Mouse6))
    return s.held[code - static_cast<int>(KeyCode::Mouse0)];
  return s.keysHeld.count(code) > 0;
}
bool KeyDownNow(const State& s, KeyCode k) {
  // Same split between mouse and keyboard codes as in KeyHeld(), read from this frame's presses.
  int code = static_cast<int>(k);
  if (code >= static_cast<int>(KeyCode::Mouse0) && code <= static_cast<int>(KeyCode::Mouse6))
    return s.down[code - static_cast<int>(KeyCode::Mouse0)];
  return s.keysDown.count(code) > 0;
}
bool KeyUpNow(const State& s, KeyCode k) {
  int code = static_cast<int>(k);
  if (code >= static_cast<int>(KeyCode::Mouse0) && code <= static_cast<int>(KeyCode::Mouse6))
    return s.up[code - static_cast<int>(KeyCode::Mouse0)];
  return s.keysUp.count(code) > 0;
}

void Queue(Event e) {
  std::lock_guard lock(Mutex());
  // Readers notice nothing yet; the event waits for a NewFrame() that can take it.
  Live().queue.push_back(e);
}

}  // namespace

void Input::NewFrame() {
  std::lock_guard lock(Mutex());
  State& s = Live();
  // The one-frame values are wiped before any event applies; doing it later would erase the edges
  // this frame is meant to show.
  s.scroll = Vector2::zero();
  std::fill(std::begin(s.down), std::end(s.down), false);
  std::fill(std::begin(s.up), std::end(s.up), false);
  s.keysDown.clear();
  s.keysUp.clear();
  // Taken before the events, so that mouseDelta covers all the movement applied below.
  s.prevMousePos = s.mousePos;
  // These touches were visible as Ended or Canceled for one frame and can go now.
  std::erase_if(s.touches, [](const Touch& t) { return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled; });
  for (Touch& t : s.touches) {
    // A finger that gets no event this frame keeps this phase and a zero delta; ApplyTouch()
    // overwrites both for the others.
    t.phase = TouchPhase::Stationary;
    t.deltaPosition = Vector2::zero();
  }

  // Apply queued events in order; stop at the first one that would change something a second time.
  std::set<int> fingers, keys;
  // Buttons that changed in this frame, whether through a mouse event or a touch that drives the
  // mouse.
  bool buttons[kButtons] = {};
  bool anyButton = false;
  while (!s.queue.empty()) {
    const Event e = s.queue.front();
    bool conflict = false;
    switch (e.kind) {
      case Event::Kind::Touch:
        // A second event of one finger waits. So does a begin or end that could change button 0
        // again through the simulated mouse. For a tap queued as Began then Ended, this frame
        // shows the press and the next one the release.
        conflict = fingers.count(e.id) > 0 ||
                   (s.simulateMouse && buttons[0] && e.phase != TouchPhase::Moved && e.phase != TouchPhase::Stationary &&
                    (s.mouseFinger < 0 || s.mouseFinger == e.id));
        break;
      // A move that follows a button change waits, so the click keeps its position. For move to
      // (10,10), press, move to (50,50), this frame reads the press at (10,10) and the second move
      // comes in the next.
      case Event::Kind::MousePosition: conflict = anyButton; break;
      case Event::Kind::MouseButton: conflict = buttons[e.id]; break;
      case Event::Kind::Key: conflict = keys.count(e.id) > 0; break;
      case Event::Kind::Scroll: break;
    }
    // Leaves the loop, not just the switch. The event and all those behind it stay queued,
    // unrelated ones too, which preserves the injection order.
    if (conflict) break;
    s.queue.pop_front();
    switch (e.kind) {
      case Event::Kind::Touch: {
        // ApplyTouch() does not report whether it changed button 0, so the state before and after
        // is compared.
        const bool wasDown = s.held[0];
        fingers.insert(e.id);
        ApplyTouch(s, e);
        if (s.held[0] != wasDown) buttons[0] = anyButton = true;
        break;
      }
      case Event::Kind::MousePosition: s.mousePos = e.pos; break;
      case Event::Kind::MouseButton:
        buttons[e.id] = anyButton = true;
        SetButton(s, e.id, e.down);
        break;
      // Scrolling adds up and never conflicts: two steps of (0,1) in one frame read as (0,2).
      case Event::Kind::Scroll: s.scroll += e.pos; break;
      case Event::Kind::Key:
        keys.insert(e.id);
        // The insert succeeds only for a key not yet held, so repeated presses of a held key give
        // no new down edge. The erase below treats a release of a key that is not held the same
        // way.
        if (e.down && s.keysHeld.insert(e.id).second) s.keysDown.insert(e.id);
        if (!e.down && s.keysHeld.erase(e.id)) s.keysUp.insert(e.id);
        break;
    }
  }
  s.mouseDelta = s.mousePos - s.prevMousePos;
  // Text and key events move over whole, even when the loop above stopped early and left key
  // changes queued.
  s.frameText = std::move(s.pendingText);
  // A moved-from string has no guaranteed content, so it is emptied explicitly.
  s.pendingText.clear();
  s.frameKeyEvents = std::move(s.pendingKeyEvents);
  s.pendingKeyEvents.clear();
  // Reading starts over with the new list; events not popped during the last frame are gone.
  s.keyEventRead = 0;
}

void Input::Reset() {
  std::lock_guard lock(Mutex());
  // The whole state is rebuilt, so settings such as multi-touch, mouse simulation and the
  // composition mode return to their defaults as well.
  Live().Clear();
}

int Input::touchCount() {
  std::lock_guard lock(Mutex());
  return static_cast<int>(Live().touches.size());
}

Touch Input::GetTouch(int index) {
  std::lock_guard lock(Mutex());
  auto& t = Live().touches;
  if (index < 0 || index >= static_cast<int>(t.size())) {
    Debug::LogError("Index out of bounds.");
    return {};
  }
  return t[static_cast<size_t>(index)];
}

std::vector<Touch> Input::touches() {
  std::lock_guard lock(Mutex());
  // The caller gets a copy, which later frames do not change.
  return Live().touches;
}

bool Input::touchSupported() {
  std::lock_guard lock(Mutex());
  return Live().touchSupported;
}
bool Input::multiTouchEnabled() {
  std::lock_guard lock(Mutex());
  return Live().multiTouch;
}
void Input::set_multiTouchEnabled(bool on) {
  std::lock_guard lock(Mutex());
  Live().multiTouch = on;
}
bool Input::simulateMouseWithTouches() {
  std::lock_guard lock(Mutex());
  return Live().simulateMouse;
}
void Input::set_simulateMouseWithTouches(bool on) {
  std::lock_guard lock(Mutex());
  Live().simulateMouse = on;
}
bool Input::mousePresent() {
  std::lock_guard lock(Mutex());
  return Live().mousePresent;
}
Vector3 Input::mousePosition() {
  std::lock_guard lock(Mutex());
  auto& p = Live().mousePos;
  return {p.x, p.y, 0.0f};
}
Vector2 Input::mouseScrollDelta() {
  std::lock_guard lock(Mutex());
  return Live().scroll;
}
bool Input::GetMouseButton(int b) {
  std::lock_guard lock(Mutex());
  // The range check comes first, so an invalid index answers false without touching the array.
  return ValidButton(b) && Live().held[b];
}
bool Input::GetMouseButtonDown(int b) {
  std::lock_guard lock(Mutex());
  return ValidButton(b) && Live().down[b];
}
bool Input::GetMouseButtonUp(int b) {
  std::lock_guard lock(Mutex());
  return ValidButton(b) && Live().up[b];
}

bool Input::GetKey(KeyCode key) {
  std::lock_guard lock(Mutex());
  return KeyHeld(Live(), key);
}
bool Input::GetKeyDown(KeyCode key) {
  std::lock_guard lock(Mutex());
  return KeyDownNow(Live(), key);
}
bool Input::GetKeyUp(KeyCode key) {
  std::lock_guard lock(Mutex());
  return KeyUpNow(Live(), key);
}
bool Input::GetKey(const std::string& name) {
  KeyCode k;
  // The key is read only if the name was found; an unknown name answers false after the error is
  // logged.
  return KeyByName(name, k) && GetKey(k);
}
bool Input::GetKeyDown(const std::string& name) {
  KeyCode k;
  return KeyByName(name, k) && GetKeyDown(k);
}
bool Input::GetKeyUp(const std::string& name) {
  KeyCode k;
  return KeyByName(name, k) && GetKeyUp(k);
}
bool Input::KeyFromName(const std::string& name, KeyCode& key) {
  std::string lower = name;
  // Makes "Space" and "space" the same key. The unsigned char parameter matters because tolower is
  // undefined for negative char values.
  std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
  auto it = KeyNames().find(lower);
  if (it == KeyNames().end()) return false;
  key = it->second;
  return true;
}

bool Input::anyKey() {
  std::lock_guard lock(Mutex());
  const State& s = Live();
  // Mouse buttons count as keys here, including button 0 when a touch drives it.
  return !s.keysHeld.empty() || std::any_of(std::begin(s.held), std::end(s.held), [](bool b) { return b; });
}
bool Input::anyKeyDown() {
  std::lock_guard lock(Mutex());
  const State& s = Live();
  return !s.keysDown.empty() || std::any_of(std::begin(s.down), std::end(s.down), [](bool b) { return b; });
}

float Input::GetAxisRaw(const std::string& name) {
  std::lock_guard lock(Mutex());
  const State& s = Live();
  // Checked before the built-in names, so an injected "Horizontal" hides the arrow keys, and an
  // injected name outside the built-in set logs no error.
  if (auto it = s.axes.find(name); it != s.axes.end()) return it->second;
  // Each side counts once however many of its keys are held: D with right arrow gives 1, D with
  // left arrow gives 0.
  auto keyAxis = [&](KeyCode neg1, KeyCode neg2, KeyCode pos1, KeyCode pos2) {
    float v = 0.0f;
    if (KeyHeld(s, pos1) || KeyHeld(s, pos2)) v += 1.0f;
    if (KeyHeld(s, neg1) || KeyHeld(s, neg2)) v -= 1.0f;
    return v;
  };
  if (name == "Horizontal") return keyAxis(KeyCode::LeftArrow, KeyCode::A, KeyCode::RightArrow, KeyCode::D);
  if (name == "Vertical") return keyAxis(KeyCode::DownArrow, KeyCode::S, KeyCode::UpArrow, KeyCode::W);
  // Scaled movement of this frame: 30 units to the right read as 3.0.
  if (name == "Mouse X") return s.mouseDelta.x * 0.1f;
  if (name == "Mouse Y") return s.mouseDelta.y * 0.1f;
  if (name == "Mouse ScrollWheel") return s.scroll.y * 0.1f;
  Debug::LogError("Input Axis " + name + " is not setup.");
  return 0.0f;
}

// No smoothing takes place; both calls give the same value.
float Input::GetAxis(const std::string& name) { return GetAxisRaw(name); }

bool Input::GetButton(const std::string& name) {
  std::lock_guard lock(Mutex());
  auto keys = ButtonKeys(name);
  if (keys.empty()) Debug::LogError("Input Button " + name + " is not setup.");
  // With no keys the result is false, so an unknown button logs an error and reads as not held.
  return std::any_of(keys.begin(), keys.end(), [&](KeyCode k) { return KeyHeld(Live(), k); });
}
bool Input::GetButtonDown(const std::string& name) {
  std::lock_guard lock(Mutex());
  auto keys = ButtonKeys(name);
  if (keys.empty()) Debug::LogError("Input Button " + name + " is not setup.");
  // Keys count one by one: with return held, pressing space makes "Submit" go down again.
  return std::any_of(keys.begin(), keys.end(), [&](KeyCode k) { return KeyDownNow(Live(), k); });
}
bool Input::GetButtonUp(const std::string& name) {
  std::lock_guard lock(Mutex());
  auto keys = ButtonKeys(name);
  if (keys.empty()) Debug::LogError("Input Button " + name + " is not setup.");
  // Likewise, releasing one key reports the button as up even while another of its keys is still
  // held.
  return std::any_of(keys.begin(), keys.end(), [&](KeyCode k) { return KeyUpNow(Live(), k); });
}

void Input::ResetInputAxes() {
  std::lock_guard lock(Mutex());
  State& s = Live();
  s.axes.clear();
  // A key still physically down reads as released until a new press is injected, and its later
  // release gives no up edge. Queued events and the touch list are kept, so pending input still
  // applies in the next frame.
  s.keysHeld.clear();
  s.keysDown.clear();
  s.keysUp.clear();
  std::fill(std::begin(s.held), std::end(s.held), false);
  std::fill(std::begin(s.down), std::end(s.down), false);
  std::fill(std::begin(s.up), std::end(s.up), false);
  s.mouseDelta = Vector2::zero();
  s.scroll = Vector2::zero();
}

void Input::InjectTouch(int fingerId, TouchPhase phase, Vector2 position, TouchType type) {
  Event e{Event::Kind::Touch};
  e.id = fingerId;
  e.phase = phase;
  e.pos = position;
  e.type = type;
  Queue(e);
}

void Input::InjectMousePosition(Vector2 position) {
  Event e{Event::Kind::MousePosition};
  e.pos = position;
  Queue(e);
}

void Input::InjectMouseButton(int button, bool down) {
  // Checked here because NewFrame() uses the id directly as an array index.
  if (!ValidButton(button)) {
    Debug::LogError("Invalid mouse button index " + std::to_string(button));
    return;
  }
  Event e{Event::Kind::MouseButton};
  e.id = button;
  e.down = down;
  Queue(e);
}

void Input::InjectMouse(Vector2 position, int button, bool down) {
  // The order matters: if the button came first, NewFrame() would hold the move back until the
  // following frame.
  InjectMousePosition(position);
  InjectMouseButton(button, down);
}

void Input::InjectMouseScroll(Vector2 delta) {
  Event e{Event::Kind::Scroll};
  // The amount travels in pos, which NewFrame() adds to the frame's scroll.
  e.pos = delta;
  Queue(e);
}

void Input::InjectKey(KeyCode key, bool down) {
  int code = static_cast<int>(key);
  // Mouse codes become button events, so KeyHeld() finds them in the button arrays; they produce
  // no KeyEvent.
  if (code >= static_cast<int>(KeyCode::Mouse0) && code <= static_cast<int>(KeyCode::Mouse6)) {
    InjectMouseButton(code - static_cast<int>(KeyCode::Mouse0), down);
    return;
  }
  Event e{Event::Kind::Key};
  e.id = code;
  e.down = down;
  // Queued before the modifiers are worked out, so a press of left shift already carries the Shift
  // bit in its own event.
  Queue(e);
  // Only presses become key events; a release shows up through GetKeyUp() alone.
  if (!down) return;
  std::lock_guard lock(Mutex());
  State& s = Live();
  KeyEvent k;
  k.keyCode = key;
  k.modifiers = ModifiersAfterQueue(s);
  // Other keys leave the character at 0; their text comes through InjectText().
  if (key == KeyCode::Return || key == KeyCode::KeypadEnter) k.character = u'\n';
  else if (key == KeyCode::Tab) k.character = u'\t';
  s.pendingKeyEvents.push_back(k);
}

std::string Input::inputString() {
  std::lock_guard lock(Mutex());
  return Live().frameText;
}

void Input::InjectText(const std::string& utf8) {
  std::lock_guard lock(Mutex());
  State& s = Live();
  // The text is stored twice: as UTF-8 for inputString() and, below, as one key event per UTF-16
  // unit. A character outside the basic plane therefore gives two events, one for each surrogate.
  s.pendingText += utf8;
  const int mods = ModifiersAfterQueue(s);
  for (char16_t unit : ui::Utf8ToUtf16(utf8)) {
    KeyEvent k;
    k.modifiers = mods;
    // Backspace carries just its key code, and the character stays 0.
    if (unit == u'\b') {
      k.keyCode = KeyCode::Backspace;
    } else if (unit == u'\n') {
      k.keyCode = KeyCode::Return;
      k.character = u'\n';
    } else {
      k.character = unit;
    }
    s.pendingKeyEvents.push_back(k);
  }
}

void Input::InjectKeyEvent(const KeyEvent& e) {
  std::lock_guard lock(Mutex());
  Live().pendingKeyEvents.push_back(e);
}

bool Input::PopKeyEvent(KeyEvent& e) {
  std::lock_guard lock(Mutex());
  State& s = Live();
  if (s.keyEventRead >= s.frameKeyEvents.size()) return false;
  // Advances an index instead of erasing, so each event is handed out once and shared by all
  // callers.
  e = s.frameKeyEvents[s.keyEventRead++];
  return true;
}

std::u16string Input::compositionString() {
  std::lock_guard lock(Mutex());
  return Live().composition;
}

void Input::InjectCompositionString(std::u16string text) {
  std::lock_guard lock(Mutex());
  // Not queued: compositionString() returns the new text at once, within the same frame.
  Live().composition = std::move(text);
}

IMECompositionMode Input::imeCompositionMode() {
  std::lock_guard lock(Mutex());
  return Live().imeMode;
}

void Input::set_imeCompositionMode(IMECompositionMode mode) {
  std::lock_guard lock(Mutex());
  Live().imeMode = mode;
}

Vector2 Input::compositionCursorPos() {
  std::lock_guard lock(Mutex());
  return Live().compositionCursor;
}

void Input::set_compositionCursorPos(Vector2 p) {
  std::lock_guard lock(Mutex());
  Live().compositionCursor = p;
}

void Input::InjectAxis(const std::string& name, float value) {
  std::lock_guard lock(Mutex());
  // Applies at once, without waiting for a frame. Zero removes the entry, so "Horizontal" goes
  // back to its keys, while a name without a built-in meaning logs an error again when read.
  if (value == 0.0f) Live().axes.erase(name);
  else Live().axes[name] = value;
}

void Input::SetMousePresent(bool present) {
  std::lock_guard lock(Mutex());
  // Changes only what mousePresent() answers; injected mouse events are still applied.
  Live().mousePresent = present;
}

void Input::SetTouchSupported(bool supported) {
  std::lock_guard lock(Mutex());
  // Likewise only the reported answer; touches keep working when it is false.
  Live().touchSupported = supported;
}

}  // namespace engine
