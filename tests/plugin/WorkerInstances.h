// Instances of the plug-in made and released on a host's worker thread while the UI thread ticks
// every instance's timer, as hosts that scan or prepare instances in the background do.
#pragma once

#include <atomic>

namespace brimvaletest
{

/** The UI thread's count of its rounds of ticks. A worker reads it without synchronizing with the
 *  ticks (relaxed), so that ThreadSanitizer, like a host, has nothing but the plug-in's own locks
 *  to order a tick before a release that follows it. */
class TickRounds
{
public:
  /** UI thread: every running timer ticks once, then the round is counted. The timers are the
   *  manual ones of builds without a platform timer (Linux); on Windows only those that are due
   *  tick, and only if they tick on this thread. */
  void Tick();
  /** Until the UI thread has begun and finished a round of ticks since the call, or stop. */
  void WaitForARound(const std::atomic<bool>& stop) const;

private:
  std::atomic<long> mRounds{0};
};

/** Worker thread: makes, initializes and releases up to count instances one after another, fewer
 *  once stop is set; returns how many. Each is released without terminate, as some hosts do, and
 *  only once the UI thread has ticked its timer; every other one is processing as it goes. */
int MakeAndReleaseInstances(const TickRounds& rounds, int count, const std::atomic<bool>& stop);

} // namespace brimvaletest
