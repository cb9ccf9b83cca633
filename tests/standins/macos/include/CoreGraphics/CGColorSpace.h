#pragma once

#include <CoreFoundation/CoreFoundation.h>
#include <os/availability.h>

// A colour space is a CF object (CFRetain/CFRelease apply); the Create functions return +1. Of the
// named spaces the stand-in knows sRGB only.
typedef struct CGColorSpace* CGColorSpaceRef;

CF_EXTERN_C_BEGIN
extern const CFStringRef kCGColorSpaceSRGB API_AVAILABLE(macos(10.5));

/** Null for a name the system does not know. */
CGColorSpaceRef CGColorSpaceCreateWithName(CFStringRef name) API_AVAILABLE(macos(10.2));
/** A new reference (+1) to the space's name; null for a space made without one. */
CFStringRef CGColorSpaceCopyName(CGColorSpaceRef space) API_AVAILABLE(macos(10.6));
CGColorSpaceRef CGColorSpaceRetain(CGColorSpaceRef space);
/** Null is allowed. */
void CGColorSpaceRelease(CGColorSpaceRef space);
CF_EXTERN_C_END
