/*
 * Sets TZ if it is unset, then loads the zone.
 */
#include "engine/core/LocalTime.h"

#include <cstdlib>
#include <ctime>

namespace engine {

void PinLocalTimeZone() {
  if (!std::getenv("TZ")) ::setenv("TZ", ":/etc/localtime", 0);
  ::tzset();
}

}  // namespace engine
