/*
 * Classifies and case-maps single UTF-16 units through ICU; half of a surrogate pair belongs to no
 * class and maps to itself.
 */
#include "engine/ui/CharClass.h"

#include <unicode/uchar.h>

namespace engine::ui {

bool IsLetter(char16_t c) { return u_isalpha(c) != 0; }
bool IsDigit(char16_t c) { return u_isdigit(c) != 0; }
bool IsUpper(char16_t c) { return u_isupper(c) != 0; }
bool IsLower(char16_t c) { return u_islower(c) != 0; }

char16_t ToUpper(char16_t c) {
  const UChar32 u = u_toupper(c);
  // A mapping beyond 16 bits does not fit the return type, so the input is returned.
  return u <= 0xFFFF ? static_cast<char16_t>(u) : c;
}

char16_t ToLower(char16_t c) {
  const UChar32 u = u_tolower(c);
  return u <= 0xFFFF ? static_cast<char16_t>(u) : c;
}

}  // namespace engine::ui
