/*
 * Turns script text into a list of input events and plays it back frame by frame. Load passes a
 * file's text to Parse, which keeps either the whole script or, after a bad line, nothing. Inject
 * then walks the list with the cursor next_, which moves forward only until another Parse resets
 * it; this works because Parse rejects decreasing frame numbers.
 */
#include "mapeditor/scene/InputScript.h"

#include <cmath>
#include <fstream>
#include <sstream>

namespace com::vorkelgame::tools {
namespace {

// The whole word must be a number: "12px" fails because stof stops after two characters. An empty
// word or one out of range throws and becomes false, and "inf" and "nan", which stof accepts, are
// turned down by isfinite.
bool Number(const std::string& s, float& out) {
  try {
    size_t used = 0;
    out = std::stof(s, &used);
    return used == s.size() && std::isfinite(out);
  } catch (const std::exception&) {
    return false;
  }
}

// As strict as Number: "1.5" is refused because stoi uses only one of its three characters.
bool Integer(const std::string& s, int& out) {
  try {
    size_t used = 0;
    out = std::stoi(s, &used);
    return used == s.size();
  } catch (const std::exception&) {
    return false;
  }
}

// An escaped character without a special meaning stands for itself, so "\\" gives one backslash. A
// single backslash at the very end is kept as it is.
std::string Unescape(const std::string& s) {
  std::string out;
  for (size_t i = 0; i < s.size(); ++i) {
    if (s[i] != '\\' || i + 1 == s.size()) {
      out += s[i];
      continue;
    }
    const char c = s[++i];
    out += c == 'n' ? '\n' : c == 'b' ? '\b' : c == 't' ? '\t' : c;
  }
  return out;
}

// Carriage returns count as blanks because the file is read in binary mode, where lines ending in
// CR LF keep their CR.
std::string Trim(const std::string& s) {
  const size_t a = s.find_first_not_of(" \t\r");
  if (a == std::string::npos) return {};
  return s.substr(a, s.find_last_not_of(" \t\r") - a + 1);
}

}  // namespace

bool InputScript::Load(const std::string& path, std::string& error) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    error = "cannot read " + path;
    return false;
  }
  std::stringstream ss;
  ss << in.rdbuf();
  return Parse(ss.str(), error);
}

bool InputScript::Parse(const std::string& text, std::string& error) {
  events.clear();
  next_ = 0;
  // A byte-order mark that an editor put at the start is not part of the first line.
  const bool bom = text.size() >= 3 && text.compare(0, 3, "\xEF\xBB\xBF") == 0;
  std::istringstream lines(bom ? text.substr(3) : text);
  std::string raw;
  int lineNo = 0;
  // Clearing the events leaves nothing half-parsed to inject. Skipped lines count in lineNo too,
  // so the message matches the line seen in a text editor.
  auto fail = [&](const std::string& why) {
    error = "line " + std::to_string(lineNo) + ": " + why;
    events.clear();
    return false;
  };
  while (std::getline(lines, raw)) {
    ++lineNo;
    const std::string line = Trim(raw);
    if (line.empty() || line[0] == '#') continue;
    std::istringstream words(line);
    std::string frameText, command;
    words >> frameText >> command;
    InputScriptEvent e;
    if (!Integer(frameText, e.frame) || e.frame < 0) return fail("a frame number (0 or more) comes first");
    // Equal frames are allowed and keep their order in the script, so a move can precede a button
    // press within one frame.
    if (!events.empty() && e.frame < events.back().frame) return fail("frames must not decrease");
    std::string rest;
    std::getline(words, rest);
    rest = Trim(rest);
    std::istringstream args(rest);
    // A word too many lands in extra and a missing one leaves a or b empty; both are refused, as
    // in "move 10 20 30" and "move 10".
    std::string a, b, extra;
    if (command == "move") {
      e.kind = InputScriptEvent::Kind::Move;
      args >> a >> b >> extra;
      if (!Number(a, e.pos.x) || !Number(b, e.pos.y) || !extra.empty()) return fail("move takes x and y");
    } else if (command == "down" || command == "up") {
      e.kind = command == "down" ? InputScriptEvent::Kind::Down : InputScriptEvent::Kind::Up;
      args >> a >> extra;
      if (!Integer(a, e.button) || e.button < 0 || e.button > 6 || !extra.empty())
        return fail(command + " takes a mouse button 0 to 6");
    } else if (command == "wheel") {
      e.kind = InputScriptEvent::Kind::Wheel;
      args >> a >> extra;
      if (!Number(a, e.delta) || !extra.empty()) return fail("wheel takes one step value");
    } else if (command == "keydown" || command == "keyup") {
      e.kind = command == "keydown" ? InputScriptEvent::Kind::KeyDown : InputScriptEvent::Kind::KeyUp;
      // The name is the whole rest of the line, not one word, since names such as "left shift"
      // contain a space.
      if (!engine::Input::KeyFromName(rest, e.key)) return fail("unknown key name '" + rest + "'");
    } else if (command == "text") {
      e.kind = InputScriptEvent::Kind::Text;
      e.text = Unescape(rest);
      if (e.text.empty()) return fail("text takes the characters to type");
    } else {
      return fail("unknown command '" + command + "'");
    }
    events.push_back(std::move(e));
  }
  return true;
}

// Comparing with <= also delivers events of frames that were passed over. With events on 3, 3 and
// 7, Inject(3) sends two and a following Inject(8) sends the third.
void InputScript::Inject(int frame) {
  while (next_ < events.size() && events[next_].frame <= frame) {
    const InputScriptEvent& e = events[next_++];
    switch (e.kind) {
      case InputScriptEvent::Kind::Move: engine::Input::InjectMousePosition(e.pos); break;
      case InputScriptEvent::Kind::Down: engine::Input::InjectMouseButton(e.button, true); break;
      case InputScriptEvent::Kind::Up: engine::Input::InjectMouseButton(e.button, false); break;
      case InputScriptEvent::Kind::Wheel: engine::Input::InjectMouseScroll(engine::Vector2(0, e.delta)); break;
      case InputScriptEvent::Kind::KeyDown: engine::Input::InjectKey(e.key, true); break;
      case InputScriptEvent::Kind::KeyUp: engine::Input::InjectKey(e.key, false); break;
      case InputScriptEvent::Kind::Text: engine::Input::InjectText(e.text); break;
    }
  }
}

}  // namespace com::vorkelgame::tools
