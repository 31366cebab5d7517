#pragma once
// Designer-facing annotation of a min-max range field: the two limits of the range. No runtime
// behaviour.
namespace Vorkelgame {

struct MinMaxRangeAttribute {
  constexpr MinMaxRangeAttribute(float minLimit_, float maxLimit_) : minLimit(minLimit_), maxLimit(maxLimit_) {}
  float minLimit;
  float maxLimit;
};

}  // namespace Vorkelgame
