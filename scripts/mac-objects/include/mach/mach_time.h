/*
 * Declares the clock pair; a tick count becomes nanoseconds as ticks times numer divided by denom,
 * from what mach_timebase_info fills in.
 */
#pragma once

// Darwin's monotonic clock: mach_absolute_time in units of mach_timebase_info.
#include <stdint.h>
struct mach_timebase_info
{
  uint32_t numer;
  uint32_t denom;
};
typedef struct mach_timebase_info* mach_timebase_info_t;
typedef struct mach_timebase_info mach_timebase_info_data_t;
#ifdef __cplusplus
extern "C"
{
#endif
  int mach_timebase_info(mach_timebase_info_t info);
  uint64_t mach_absolute_time(void);
#ifdef __cplusplus
}
#endif
