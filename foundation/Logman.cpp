/*
 * Expands numbered placeholders and carries log messages to the engine log through replaceable
 * channels. The Log functions format their values with FormatOrText and call a Logman channel,
 * whose handlers do the output. A static binder connects the channels during start-up and routes
 * script errors and warnings into them; Init can rebind them and silence some by name. The enable
 * flags are read in Log's functions, not in the channels, and mainly save the cost of formatting.
 */
#include "foundation/Logman.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>

#include "engine/core/Debug.h"
#include "engine/math/Random.h"
#include "engine/storage/Application.h"
#include "lua/LuaLog.h"

namespace {

// Reads decimal digits from i on and leaves i behind them; at least one digit is required.
// Checking the limit after each digit stops long numbers before they can overflow.
bool ParseIndex(std::string_view f, size_t& i, size_t& value) {
  size_t start = i;
  value = 0;
  while (i < f.size() && f[i] >= '0' && f[i] <= '9') {
    value = value * 10 + static_cast<size_t>(f[i] - '0');
    if (value > 1000000) return false;
    ++i;
  }
  return i > start;
}

}  // namespace

// Builds the result in a local string and moves it to out at the very end, so each early return
// leaves out as it was. With the values "a" and "ab", "{1,-5}|" becomes "ab", three spaces and
// "|".
bool CompositeFormat(std::string_view f, const LogArgs& args, std::string& out) {
  std::string s;
  s.reserve(f.size() + 16);
  // Each branch leaves i on the last character it used, and the loop's own increment steps past
  // it.
  for (size_t i = 0; i < f.size(); ++i) {
    char ch = f[i];
    if (ch == '}') {
      if (i + 1 < f.size() && f[i + 1] == '}') {
        s += '}';
        ++i;
        continue;
      }
      return false;  // stray closing brace
    }
    if (ch != '{') {
      s += ch;
      continue;
    }
    if (i + 1 < f.size() && f[i + 1] == '{') {
      s += '{';
      ++i;
      continue;
    }
    ++i;
    while (i < f.size() && f[i] == ' ') ++i;
    size_t index = 0;
    if (!ParseIndex(f, i, index)) return false;
    while (i < f.size() && f[i] == ' ') ++i;
    long width = 0;
    if (i < f.size() && f[i] == ',') {
      ++i;
      while (i < f.size() && f[i] == ' ') ++i;
      bool neg = false;
      if (i < f.size() && f[i] == '-') {
        neg = true;
        ++i;
      }
      size_t w = 0;
      // The bound keeps a mistyped width from producing a huge run of spaces.
      if (!ParseIndex(f, i, w) || w > 10000) return false;
      width = neg ? -static_cast<long>(w) : static_cast<long>(w);
      while (i < f.size() && f[i] == ' ') ++i;
    }
    if (i < f.size() && f[i] == ':') {
      while (i < f.size() && f[i] != '}') ++i;  // format specifiers: values arrive as text
    }
    // Anything other than a closing brace here, including the end of the text, makes the whole
    // format malformed.
    if (i >= f.size() || f[i] != '}') return false;
    if (index >= args.size()) return false;
    const std::string& v = args[index];
    // A positive width pads on the left, a negative one on the right. Lengths are bytes, so
    // multi-byte UTF-8 text gets fewer spaces than its visible length suggests; longer values are
    // not cut.
    size_t pad = static_cast<size_t>(width < 0 ? -width : width);
    if (v.size() < pad && width > 0) s.append(pad - v.size(), ' ');
    s += v;
    if (v.size() < pad && width < 0) s.append(pad - v.size(), ' ');
  }
  out = std::move(s);
  return true;
}

// A bad format still reaches the log as raw text, so a message is not lost through a mistake in
// its placeholders.
std::string FormatOrText(std::string_view format, const LogArgs& args) {
  std::string out;
  if (CompositeFormat(format, args, out)) return out;
  return std::string(format);
}

// These objects must stay above gDefaultBinder: statics of one source file are constructed in
// order of definition, and the binder uses the channels in its constructor.
Logman::LogDelegate Logman::Log;
Logman::LogFormatDelegate Logman::LogFormat;
Logman::LogDelegate Logman::LogWarning;
Logman::LogFormatDelegate Logman::LogWarningFormat;
Logman::LogDelegate Logman::LogError;
Logman::LogFormatDelegate Logman::LogErrorFormat;
Logman::ExceptionDelegate Logman::LogException;
bool Logman::LogEnable = true;
bool Logman::WarningEnable = true;
bool Logman::ErrorEnable = true;
bool Logman::ExceptionEnable = true;
bool Logman::SocketLogEnable = true;

namespace {
// Channels start bound to the engine defaults.
struct DefaultBinder {
  DefaultBinder() {
    Logman::InitNone();
    // The binding layer's script errors and missing-global warnings enter these channels.
    lua::SetLogSinks([](const std::string& m) { Logman::LogWarning(m); },
                     [](const std::string& m) { Logman::LogError(m); });
  }
};
}  // namespace

// The kDefault tag lets Init find and remove exactly these handlers later.
void Logman::BindDefaults() {
  Log.Set([](const std::string& m) { engine::Debug::Log(m); }, LogDelegate::kDefault);
  LogFormat.Set([](const std::string& f, const LogArgs& a) { engine::Debug::Log(FormatOrText(f, a)); },
                LogFormatDelegate::kDefault);
  LogWarning.Set([](const std::string& m) { engine::Debug::LogWarning(m); }, LogDelegate::kDefault);
  LogWarningFormat.Set(
      [](const std::string& f, const LogArgs& a) { engine::Debug::LogWarning(FormatOrText(f, a)); },
      LogFormatDelegate::kDefault);
  LogError.Set([](const std::string& m) { engine::Debug::LogError(m); }, LogDelegate::kDefault);
  LogErrorFormat.Set(
      [](const std::string& f, const LogArgs& a) { engine::Debug::LogError(FormatOrText(f, a)); },
      LogFormatDelegate::kDefault);
  LogException.Set([](const std::exception& e) { engine::Debug::LogException(e); },
                   ExceptionDelegate::kDefault);
}

void Logman::InitNone() { BindDefaults(); }

void Logman::Init(const std::vector<std::string>& items) {
  // Channels are rebound first, so one silenced by an earlier Init speaks again unless it is
  // listed again, although its flag stays false.
  BindDefaults();
  // Plain and formatted channels are switched together, since callers may use either form for the
  // same level.
  auto silence = [](auto& plain, auto& formatted) {
    plain.RemoveTag(LogDelegate::kDefault);
    plain.Add(&Logman::EmptyLog, LogDelegate::kEmpty);
    formatted.RemoveTag(LogFormatDelegate::kDefault);
    formatted.Add(&Logman::EmptyLogFormat, LogFormatDelegate::kEmpty);
  };
  // Names are case-sensitive: {"w", "E"} silences warnings and exceptions but leaves errors on.
  // Unknown names are ignored.
  for (const auto& item : items) {
    if (item == "l") {
      silence(Log, LogFormat);
      LogEnable = false;
    } else if (item == "w") {
      silence(LogWarning, LogWarningFormat);
      WarningEnable = false;
    } else if (item == "e") {
      silence(LogError, LogErrorFormat);
      ErrorEnable = false;
    } else if (item == "E") {
      LogException.RemoveTag(ExceptionDelegate::kDefault);
      LogException.Add(&Logman::EmptyException, ExceptionDelegate::kEmpty);
      ExceptionEnable = false;
    }
  }
}

static DefaultBinder gDefaultBinder;

void Log::e(std::string_view msg) { Logman::LogError(std::string(msg)); }
void Log::e(std::string_view msg, const LogArgs& args) {
  // Returns before formatting, so a disabled level does not pay for building the text. The
  // overload without values has no such check and relies on the channel.
  if (!Logman::ErrorEnable) return;
  e(FormatOrText(msg, args));
}
void Log::i(std::string_view msg) { Logman::Log(std::string(msg)); }
void Log::w(std::string_view msg) { Logman::LogWarning(std::string(msg)); }
void Log::w(std::string_view msg, const LogArgs& args) {
  if (!Logman::WarningEnable) return;
  w(FormatOrText(msg, args));
}
void Log::f(std::string_view msg, const LogArgs& args) {
  if (!Logman::LogEnable) return;
  Logman::Log(FormatOrText(msg, args));
}
void Log::c(std::string_view msg) {
  if (!Logman::LogEnable) return;
  Logman::Log(std::string(msg));
}
// Joins the values with ", " into one message: "a" and "b" are logged as "a, b".
void Log::c(const LogArgs& values) {
  if (!Logman::LogEnable) return;
  std::string s;
  for (size_t i = 0; i < values.size(); ++i) {
    if (i) s += ", ";
    s += values[i];
  }
  c(s);
}

// Adds no line break, so callers supply their own; the second argument is ignored. Binary mode
// keeps the bytes unchanged.
void Log::write(std::string_view msg, std::string_view) {
  namespace fs = std::filesystem;
  fs::path dir = engine::Application::dataPath();
  std::error_code ec;
  // The error code is not examined because a missing folder shows up when the file is opened.
  fs::create_directories(dir, ec);
  std::ofstream out(dir / "fuck.log", std::ios::app | std::ios::binary);
  if (!out) throw std::runtime_error("cannot open " + (dir / "fuck.log").string());
  out.write(msg.data(), static_cast<std::streamsize>(msg.size()));
  if (!out) throw std::runtime_error("cannot write " + (dir / "fuck.log").string());
}

engine::Color Log::GetColor() {
  // Scales an integer to a fraction of 255: 51 becomes 0.2.
  auto ch = [] { return static_cast<float>(engine::Random::Range(1, 255)) / 255.0f; };
  float r = ch(), g = ch(), b = ch();
  return engine::Color(r, g, b, 1.0f);
}

// The ranges differ by channel, with blue starting at 200 and red at 1, so the colours lean
// towards blue and cyan.
engine::Color32 Log::GetColor32(uint8_t alpha) {
  auto r = static_cast<uint8_t>(engine::Random::Range(1, 200));
  auto g = static_cast<uint8_t>(engine::Random::Range(100, 255));
  auto b = static_cast<uint8_t>(engine::Random::Range(200, 255));
  return engine::Color32(r, g, b, alpha);
}

std::string Log::GetHEXColor() {
  // Six hex digits and the terminator need 7 bytes. 100, 200 and 250 give "64c8fa", with no
  // leading "#".
  char buf[8];
  std::snprintf(buf, sizeof buf, "%02x%02x%02x", engine::Random::Range(100, 255), engine::Random::Range(100, 255),
                engine::Random::Range(100, 255));
  return buf;
}

namespace Vorkelgame {
// Gates the three text forwarders below; exceptions pass regardless. All four call the engine log
// directly, so Logman's channels and flags have no effect on them.
bool LogHelper::sLogFlag = true;
void LogHelper::OnLog(std::string_view m) {
  if (sLogFlag) engine::Debug::Log(m);
}
void LogHelper::OnLogWarning(std::string_view m) {
  if (sLogFlag) engine::Debug::LogWarning(m);
}
void LogHelper::OnLogError(std::string_view m) {
  if (sLogFlag) engine::Debug::LogError(m);
}
void LogHelper::OnLogException(const std::exception& e) { engine::Debug::LogException(e); }
}  // namespace Vorkelgame
