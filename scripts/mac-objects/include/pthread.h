#pragma once

// Darwin's relative timed wait, which the VST3 SDK's condition uses on a Mac.
#include_next <pthread.h>
#ifdef __cplusplus
extern "C"
{
#endif
  int pthread_cond_timedwait_relative_np(pthread_cond_t* cond, pthread_mutex_t* mutex, const struct timespec* relative);
#ifdef __cplusplus
}
#endif
