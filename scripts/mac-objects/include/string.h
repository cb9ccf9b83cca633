#pragma once

// glibc labels its C++ overloads (strchr, memchr, ...) with plain assembler names, which for a
// Mach-O object lack the leading underscore of the C symbols they stand for.
#pragma push_macro("__asm")
#define __asm(name) __asm__("_" name)
#include_next <string.h>
#pragma pop_macro("__asm")
