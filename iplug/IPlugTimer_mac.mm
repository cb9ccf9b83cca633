// The framework timer on macOS: a run-loop timer on the main run loop.
#include "iplug/IPlugPlatformTimer.h"

#include <CoreFoundation/CoreFoundation.h>

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <utility>

namespace iplug
{
namespace
{
class Timer_impl final : public PlatformTimer
{
public:
  using PlatformTimer::PlatformTimer;
  ~Timer_impl() override { Stop(); }

  void Start()
  {
    mCallouts = new Callouts(*this);
    CFRunLoopTimerContext context = {0, mCallouts, Callouts::Retain, Callouts::Release, nullptr};
    // First fire now, so the first call comes on the run loop's next pass.
    mOSTimer = CFRunLoopTimerCreate(kCFAllocatorDefault, CFAbsoluteTimeGetCurrent(), mIntervalMs / 1000.0, 0, 0,
                                    TimerProc, &context);
    if (!mOSTimer)
    {
      Callouts::Release(mCallouts);
      mCallouts = nullptr;
      return;
    }
    // The common modes: besides the default one, those that menus, modal panels, drags and live
    // resize run, and any that the host adds to them for windows of its own.
    CFRunLoopAddTimer(CFRunLoopGetMain(), mOSTimer, kCFRunLoopCommonModes);
  }

  // A host may stop and delete the timer on a worker thread while the main thread calls it.
  // Invalidating does not wait for a callout in progress, and the run loop may already have found
  // the timer due and be about to call out, so the callouts go through Callouts and this waits for
  // the call to end before the timer can be freed.
  void Stop() override
  {
    if (!mOSTimer)
      return;
    CFRunLoopTimerInvalidate(mOSTimer);
    CFRelease(mOSTimer);
    mOSTimer = nullptr;
    mCallouts->Detach();
    Callouts::Release(mCallouts);
    mCallouts = nullptr;
  }

private:
  // The run-loop timer's info. The run loop holds it, through the context's retain and release,
  // from when it finds the timer due until the callout returns, so it outlives a timer that another
  // thread deletes in the meantime.
  class Callouts final
  {
  public:
    explicit Callouts(Timer_impl& timer) : mTimer(&timer) {}

    static const void* Retain(const void* info)
    {
      Of(info)->mHolds.fetch_add(1, std::memory_order_relaxed);
      return info;
    }

    static void Release(const void* info)
    {
      Callouts* callouts = Of(info);
      if (callouts->mHolds.fetch_sub(1, std::memory_order_acq_rel) == 1)
        delete callouts;
    }

    /** Calls the timer unless it was stopped. */
    void Call()
    {
      Timer_impl* timer;
      {
        std::lock_guard<std::mutex> lock(mMutex);
        timer = mTimer;
        if (!timer)
          return;
        mCaller = std::this_thread::get_id();
      }
      // The function may stop or delete its own timer, so the timer is not touched after it.
      timer->mFunc(*timer);
      {
        std::lock_guard<std::mutex> lock(mMutex);
        mCaller = std::thread::id();
      }
      mCallEnded.notify_all();
    }

    /** No call starts after this, and one in progress has ended, unless it is the caller's own:
     *  a function that stops its own timer must not wait for itself. */
    void Detach()
    {
      const std::thread::id self = std::this_thread::get_id();
      std::unique_lock<std::mutex> lock(mMutex);
      mTimer = nullptr;
      mCallEnded.wait(lock, [&] { return mCaller == std::thread::id() || mCaller == self; });
    }

  private:
    static Callouts* Of(const void* info) { return static_cast<Callouts*>(const_cast<void*>(info)); }

    std::atomic<int> mHolds{1}; // the timer's own, until it stops
    std::mutex mMutex;
    std::condition_variable mCallEnded;
    Timer_impl* mTimer;      // null once stopped
    std::thread::id mCaller; // the thread in a call, if one is
  };

  static void TimerProc(CFRunLoopTimerRef, void* info) { static_cast<Callouts*>(info)->Call(); }

  CFRunLoopTimerRef mOSTimer = nullptr;
  Callouts* mCallouts = nullptr;
};
} // namespace

Timer* Timer::Create(ITimerFunction func, uint32_t intervalMs)
{
  return PlatformTimer::CreateStarted<Timer_impl>(std::move(func), intervalMs);
}

} // namespace iplug
