#pragma once

// What tests use to see the run-loop timers of the CoreFoundation stand-in.
#ifdef __cplusplus
extern "C"
{
#endif
  /** How many run-loop timers exist: made by CFRunLoopTimerCreate and not yet freed. */
  long StandInLiveRunLoopTimers(void);

  /** Runs hook(context) on a run loop's thread each time a timer is found due, after the run loop
   *  took its hold on the timer's info and before it calls out: the moment when, on a Mac too,
   *  another thread may stop the timer. Null for none. */
  void StandInSetTimerCalloutHook(void (*hook)(void* context), void* context);
#ifdef __cplusplus
}
#endif
