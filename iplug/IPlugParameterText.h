#pragma once

#include <string>

namespace iplug
{

// Parameter values as text. Hosts may set any C library locale (many call setlocale(LC_ALL, "")),
// and the editor, the host's controller and automation lanes convert from several threads; so
// these read no locale at all and change none, and the same text means the same value everywhere.

// value with decimals digits after a '.', rounded to the nearest such number (a tie, which only an
// exactly representable value can be, goes to the even digit, as printf's "%.*f" does). Shown
// digits that are all zero carry no sign; forceSign puts '+' before other positive values.
// Infinities read "inf" or "-inf", NaN "nan".
std::string FormatDecimal(double value, int decimals, bool forceSign);

// The leading decimal number of text after any blanks, 0 when there is none: an optional sign,
// digits with a '.' or a ',' as the decimal separator, an optional exponent. Hexadecimal, "inf"
// and "nan" are not numbers here; a number beyond the double range reads as an infinity. found,
// when given, tells whether there was a number.
double ReadDecimal(const char* text, bool* found = nullptr);

// text without the blanks (spaces, tabs, line breaks) before and after it.
std::string TrimBlanks(const char* text);

// Whether two texts are the same when ASCII letters are folded to one case.
bool EqualIgnoringCase(const char* a, const char* b);

} // namespace iplug
