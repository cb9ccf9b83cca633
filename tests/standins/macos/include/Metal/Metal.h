#pragma once

// One header per part, as a Mac's Metal has them, so that a fuller declaration of a part can take
// the place of this one where a compile needs more of Metal than the lane implements.
#include <CoreFoundation/CoreFoundation.h>
#include <Metal/MTLPixelFormat.h>
#include <os/availability.h>

#ifdef __OBJC__
#import <Metal/MTLDevice.h>

/** The one stand-in device, the same object on every call, which the caller owns ("Create"). A C
 * function, as Metal exports it. */
#ifdef __cplusplus
extern "C"
#endif
  id<MTLDevice>
  MTLCreateSystemDefaultDevice(void) API_AVAILABLE(macos(10.11)) NS_RETURNS_RETAINED;
#endif
