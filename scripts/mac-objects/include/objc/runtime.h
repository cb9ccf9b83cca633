#pragma once

// GNUstep's Foundation headers read GCC's runtime header, whose inline object_getClass reads an
// object's first field through `id`, which clang refuses under ARC. Its body is taken out of the way
// here, and object_getClass is declared as Apple's runtime exports it.
#include <objc/objc.h>
#pragma push_macro("nil")
#undef nil
#define nil 0
#define object_getClass(parameter) brimvale_gcc_object_getClass(struct objc_object* object)
#include_next <objc/runtime.h>
#undef object_getClass
#pragma pop_macro("nil")
#ifdef __cplusplus
extern "C"
#endif
  Class
  object_getClass(id object);
