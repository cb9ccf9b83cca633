// The framework timer on macOS: a run-loop timer on the main run loop.
#include "iplug/IPlugPlatformTimer.h"

#include <CoreFoundation/CoreFoundation.h>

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
    // First fire now, so the first call comes on the run loop's next pass.
    CFRunLoopTimerContext context = {0, this, nullptr, nullptr, nullptr};
    mOSTimer = CFRunLoopTimerCreate(kCFAllocatorDefault, CFAbsoluteTimeGetCurrent(), mIntervalMs / 1000.0, 0, 0,
                                    TimerProc, &context);
    if (!mOSTimer)
      return;
    // The common modes: besides the default one, those that menus, modal panels, drags and live
    // resize run, and any that the host adds to them for windows of its own.
    CFRunLoopAddTimer(CFRunLoopGetMain(), mOSTimer, kCFRunLoopCommonModes);
  }

  void Stop() override
  {
    if (!mOSTimer)
      return;
    CFRunLoopTimerInvalidate(mOSTimer);
    CFRelease(mOSTimer);
    mOSTimer = nullptr;
  }

private:
  static void TimerProc(CFRunLoopTimerRef, void* info)
  {
    auto* timer = static_cast<Timer_impl*>(info);
    timer->mFunc(*timer);
  }

  CFRunLoopTimerRef mOSTimer = nullptr;
};
} // namespace

Timer* Timer::Create(ITimerFunction func, uint32_t intervalMs)
{
  return PlatformTimer::CreateStarted<Timer_impl>(std::move(func), intervalMs);
}

} // namespace iplug
