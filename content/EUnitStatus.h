#pragma once
// State of a bundle or asset unit of the bundle registry.
#include <cstdint>

namespace Vorkelgame {

enum class EUnitStatus : int32_t {
  None = 0,
  Loading = 1,
  LoadingDepend = 2,  // never set
  Finish = 3,
  Unload = 4,
};

}  // namespace Vorkelgame
