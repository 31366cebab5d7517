#pragma once
// Package flags of a catalogued bundle, stored as a 32-bit integer.
#include <cstdint>

namespace Vorkelgame {

enum class ABInPackageState : int32_t {
  None = 1,
  InPackage = 2,  // the packaged data folder holds the bundle file
  Change = 4,
  Add = 8,
  Delete = 16,
};

constexpr ABInPackageState operator|(ABInPackageState a, ABInPackageState b) {
  return static_cast<ABInPackageState>(static_cast<int32_t>(a) | static_cast<int32_t>(b));
}
constexpr ABInPackageState operator&(ABInPackageState a, ABInPackageState b) {
  return static_cast<ABInPackageState>(static_cast<int32_t>(a) & static_cast<int32_t>(b));
}
constexpr ABInPackageState& operator|=(ABInPackageState& a, ABInPackageState b) { return a = a | b; }

// True when every bit of `flag` is set in `state`.
constexpr bool HasFlag(ABInPackageState state, ABInPackageState flag) {
  return (static_cast<int32_t>(state) & static_cast<int32_t>(flag)) == static_cast<int32_t>(flag);
}

}  // namespace Vorkelgame
