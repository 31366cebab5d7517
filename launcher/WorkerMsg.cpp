/*
 * Maps each of the seven message types to a fixed string; a value outside the enumerators, such as
 * one cast from an integer, gives "Unknown".
 */
#include "launcher/WorkerMsg.h"

namespace Vorkelgame {

const char* WorkerMsg::TypeName(Type t) {
  switch (t) {
    case Type::FileSuccess: return "FileSuccess";
    case Type::FileError: return "FileError";
    case Type::UpdateSize: return "UpdateSize";
    case Type::End: return "End";
    case Type::RecoverEnd: return "RecoverEnd";
    case Type::RecoverStep: return "RecoverStep";
    case Type::OnlyLog: return "OnlyLog";
  }
  return "Unknown";
}

}  // namespace Vorkelgame
