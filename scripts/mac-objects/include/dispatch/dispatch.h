#pragma once

// libdispatch's semaphores and data, as libSystem exports them, beside the stand-in's main queue.
// Compiled as Objective-C for a Mac (10.8 on) they are Objective-C objects, which ARC retains and
// releases and a strong property may hold; the functions that make one hand it to the caller.
#include_next <dispatch/dispatch.h>

#include <stddef.h>
#include <stdint.h>

#ifdef __OBJC__
#import <Foundation/NSObject.h>

@protocol OS_dispatch_semaphore <NSObject>
@end
@protocol OS_dispatch_data <NSObject>
@end
typedef NSObject<OS_dispatch_semaphore>* dispatch_semaphore_t;
typedef NSObject<OS_dispatch_data>* dispatch_data_t;
#define DISPATCH_RETURNS_RETAINED __attribute__((ns_returns_retained))
#else
typedef struct dispatch_semaphore_s* dispatch_semaphore_t;
typedef struct dispatch_data_s* dispatch_data_t;
#define DISPATCH_RETURNS_RETAINED
#endif

/** Nanoseconds; DISPATCH_TIME_FOREVER waits without end. */
typedef uint64_t dispatch_time_t;
#define DISPATCH_TIME_FOREVER (~0ull)
/** dispatch_data_create copies the buffer's bytes. */
#define DISPATCH_DATA_DESTRUCTOR_DEFAULT NULL

#ifdef __cplusplus
extern "C"
{
#endif
  dispatch_semaphore_t dispatch_semaphore_create(intptr_t value) DISPATCH_RETURNS_RETAINED;
  intptr_t dispatch_semaphore_wait(dispatch_semaphore_t semaphore, dispatch_time_t timeout);
  intptr_t dispatch_semaphore_signal(dispatch_semaphore_t semaphore);
  dispatch_data_t dispatch_data_create(const void* buffer, size_t size, dispatch_queue_t queue,
                                       dispatch_block_t destructor) DISPATCH_RETURNS_RETAINED;
#ifdef __cplusplus
}
#endif
