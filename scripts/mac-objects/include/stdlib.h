#pragma once

// As string.h: glibc's assembler-named declarations, given Mach-O's leading underscore.
#pragma push_macro("__asm")
#define __asm(name) __asm__("_" name)
#include_next <stdlib.h>
#pragma pop_macro("__asm")
