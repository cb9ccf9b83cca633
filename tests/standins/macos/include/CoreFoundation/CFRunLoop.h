#pragma once

#include <CoreFoundation/CFBase.h>
#include <os/availability.h>

// The run loop is GNUstep's NSRunLoop; a run-loop mode is its mode name.
typedef struct __CFRunLoop* CFRunLoopRef;
typedef struct __CFRunLoopTimer* CFRunLoopTimerRef;
typedef CFStringRef CFRunLoopMode;

typedef void (*CFRunLoopTimerCallBack)(CFRunLoopTimerRef timer, void* info);
typedef struct
{
  CFIndex version;
  void* info;
  const void* (*retain)(const void* info);
  void (*release)(const void* info);
  CFStringRef (*copyDescription)(const void* info);
} CFRunLoopTimerContext;

CF_EXTERN_C_BEGIN
extern const CFRunLoopMode kCFRunLoopDefaultMode;
/** What is added in the common modes is scheduled in each mode of the run loop's common set (the
 * default mode, and on the main run loop AppKit's modal-panel and event-tracking modes), also in
 * one added to the set later. */
extern const CFRunLoopMode kCFRunLoopCommonModes;

CFRunLoopRef CFRunLoopGetMain(void) API_AVAILABLE(macos(10.5));
CFRunLoopRef CFRunLoopGetCurrent(void);
CFRunLoopTimerRef CFRunLoopTimerCreate(CFAllocatorRef alloc, CFAbsoluteTime fireDate, CFTimeInterval interval,
                                       CFOptionFlags flags, CFIndex order, CFRunLoopTimerCallBack callout,
                                       CFRunLoopTimerContext* context);
void CFRunLoopAddTimer(CFRunLoopRef rl, CFRunLoopTimerRef timer, CFRunLoopMode mode);
void CFRunLoopRemoveTimer(CFRunLoopRef rl, CFRunLoopTimerRef timer, CFRunLoopMode mode);
/** Adds a mode to the run loop's common modes; there is no way to take one out. */
void CFRunLoopAddCommonMode(CFRunLoopRef rl, CFRunLoopMode mode);
void CFRunLoopTimerInvalidate(CFRunLoopTimerRef timer);
Boolean CFRunLoopTimerIsValid(CFRunLoopTimerRef timer);
CF_EXTERN_C_END
