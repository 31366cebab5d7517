#pragma once
// Number texts that never depend on the process locale: a point is always the decimal separator.
#include <string>
#include <string_view>

namespace engine {

// Fixed-point text with `decimals` digits after the point, correctly rounded ("F3": 0.5 -> "0.500").
std::string FormatFixed(double v, int decimals);
// General format with at most `precision` significant digits: no trailing zeros, no point when
// whole, exponent form "1E+20" / "1E-05" outside the fixed range (1 -> "1", 1.23456789 -> "1.234568").
std::string FormatGeneral(double v, int precision);
// The general text of a 32-bit float with at most 7 significant digits.
inline std::string FormatFloat(float v) { return FormatGeneral(v, 7); }

// Reads a whole text as a number: blanks around it and a leading sign are allowed; nothing else.
bool ParseDouble(std::string_view text, double& out);
bool ParseFloat(std::string_view text, float& out);

}  // namespace engine
