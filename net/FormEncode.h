#pragma once
// Encoding of one value of an application/x-www-form-urlencoded body: letters, digits and "-._~"
// stay as they are, every other byte becomes %XX (upper-case hex).
#include <string>
#include <string_view>

namespace Vorkelgame {

std::string FormEncode(std::string_view value);

}  // namespace Vorkelgame
