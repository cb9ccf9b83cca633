#pragma once

// As string.h: glibc's C++ overloads of wcschr and friends, given Mach-O's leading underscore.
#pragma push_macro("__asm")
#define __asm(name) __asm__("_" name)
#include_next <wchar.h>
#pragma pop_macro("__asm")
