#include "ui/input/OptimizedStandaloneInputModule.h"


namespace Vorkelgame {
}  // namespace Vorkelgame
