#pragma once

// As string.h: glibc's C++ overloads of index and rindex, given Mach-O's leading underscore.
#pragma push_macro("__asm")
#define __asm(name) __asm__("_" name)
#include_next <strings.h>
#pragma pop_macro("__asm")
