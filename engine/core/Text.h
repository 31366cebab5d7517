/*
 * Overloads that give bools, strings, numbers and enums a text form, with null pointers becoming
 * empty text.
 */
#pragma once
// Text forms of values, used by log formatting and the script bridge.
#include <string>
#include <string_view>
#include <type_traits>

namespace engine {

std::string ToText(double v);
std::string ToText(float v);
inline std::string ToText(bool v) { return v ? "True" : "False"; }
inline std::string ToText(const std::string& v) { return v; }
inline std::string ToText(std::string_view v) { return std::string(v); }
inline std::string ToText(const char* v) { return v ? std::string(v) : std::string(); }
inline std::string ToText(std::nullptr_t) { return std::string(); }
// Character types count as integers here, so 'A' gives "65".
template <class T>
  requires(std::is_integral_v<T> && !std::is_same_v<T, bool>)
std::string ToText(T v) {
  return std::to_string(v);
}
template <class T>
  requires std::is_enum_v<T>
std::string ToText(T v) {
  // Enums print their number, not the enumerator's name.
  return std::to_string(static_cast<long long>(v));
}

}  // namespace engine
