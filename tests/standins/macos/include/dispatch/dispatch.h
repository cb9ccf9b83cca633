#pragma once

// Stand-in for Grand Central Dispatch: only the main queue, whose blocks run in later turns of
// GNUstep's main run loop (in the default, modal and event-tracking modes), in order.
#include <stdint.h>

typedef struct dispatch_queue_s* dispatch_queue_t;
typedef void (^dispatch_block_t)(void);

#ifdef __cplusplus
extern "C"
{
#endif
  // As on a Mac, the main queue is an object that the library exports, and the header hands out its
  // address inline: there is no dispatch_get_main_queue function to link.
  extern struct dispatch_queue_s _dispatch_main_q;
  static inline dispatch_queue_t dispatch_get_main_queue(void)
  {
    return &_dispatch_main_q;
  }
  void dispatch_async(dispatch_queue_t queue, dispatch_block_t block);
#ifdef __cplusplus
}
#endif
