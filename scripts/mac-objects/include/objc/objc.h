#pragma once

// GCC's runtime header spells nil `(id)0`, which a parameter named `id` (MetalNanoVG's findTexture:
// has one) turns into a cast of that parameter; a Mac's nil is a null pointer constant, `nullptr`
// in C++.
#include_next <objc/objc.h>

#undef nil
#ifdef __cplusplus
#define nil nullptr
#else
#define nil ((void*)0)
#endif
