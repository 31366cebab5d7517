// Linked into every fuzz target: composes the program (component types, script modules) once,
// before the first input.
#include "composition/Composition.h"

extern "C" int LLVMFuzzerInitialize(int* /*argc*/, char*** /*argv*/) {
  valcor::Compose();
  return 0;
}
