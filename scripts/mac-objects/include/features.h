#pragma once

// glibc's headers, made to declare what Darwin's C library offers a C++17 compile by default: the
// POSIX and BSD calls (_DEFAULT_SOURCE), ctype functions rather than macros into glibc's tables
// (__NO_CTYPE), and scanf by its own name rather than glibc's __isoc99_ alias. clang defines
// __nonnull and __nullable as nullability keywords for Apple targets, which glibc uses as its own
// attribute macros.
#ifndef _DEFAULT_SOURCE
#define _DEFAULT_SOURCE 1
#endif
#define __NO_CTYPE 1
#undef __nonnull
#undef __nullable
#include_next <features.h>
#undef __GLIBC_USE_DEPRECATED_SCANF
#define __GLIBC_USE_DEPRECATED_SCANF 1
