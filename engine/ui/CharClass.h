#pragma once
// Unicode letter, digit and case classes of single UTF-16 units (ICU).
namespace engine::ui {

bool IsLetter(char16_t c);
bool IsDigit(char16_t c);
bool IsUpper(char16_t c);
bool IsLower(char16_t c);
// Case mapping of one unit; units without a one-unit mapping stay.
char16_t ToUpper(char16_t c);
char16_t ToLower(char16_t c);

}  // namespace engine::ui
