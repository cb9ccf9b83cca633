#include "iplug/IPlugTimer_win.h"

#include "iplug/IPlugPlatformTimer.h"

#include <windows.h>

#include <algorithm>
#include <mutex>
#include <utility>
#include <vector>

namespace iplug
{
namespace
{

// Asked of the timer window by a thread that does not own it; Win32 sets and kills a window's
// timers only on the window's own thread. wParam is the timer's id, lParam its period.
constexpr UINT kMsgStartTimer = WM_APP + 1;
constexpr UINT kMsgKillTimer = WM_APP + 2;

class Timer_impl;

// The window every timer ticks on, its thread and the live timers; one per module. A window timer
// names no procedure of ours: WM_TIMER carries the window and the id only, and the window's
// procedure finds the timer in the list.
//
// The window is of the system's own STATIC class with our procedure put in its place, so that
// when the module goes while the window is still there (its thread cannot be asked to destroy it
// without waiting for that thread), the system's procedure can be put back: whatever reaches the
// window afterwards finds no code of this module, and there is no class of ours left registered
// with a procedure in an unloaded module.
class TimerWindow
{
public:
  static TimerWindow& Get()
  {
    static TimerWindow window;
    return window;
  }

  ~TimerWindow() { Detach(); } // a module unloaded without being told first

  /** Makes the window on the calling thread when there is none. */
  bool Attach()
  {
    std::lock_guard<std::recursive_mutex> lock(mMutex);
    // A window whose thread has ended went with it (a host may load the module on a thread of its
    // own): the timers made from now on tick on the calling thread.
    if (mWindow && IsWindow(mWindow))
      return true;
    mWindow = CreateWindowExW(0, L"STATIC", nullptr, 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, nullptr, nullptr);
    if (!mWindow)
      return false;
    mThread = GetCurrentThreadId();
    mSystemProc = reinterpret_cast<WNDPROC>(SetWindowLongPtrW(mWindow, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(Proc)));
    return true;
  }

  void Detach()
  {
    std::lock_guard<std::recursive_mutex> lock(mMutex);
    mTimers.clear();
    if (!mWindow)
      return;
    if (OnWindowThread())
    {
      DestroyWindow(mWindow); // its timers go with it
    }
    else
    {
      // The window's thread takes the close when it next pumps; the system's procedure destroys
      // the window then, and the timers with it. Posting never waits for that thread, which may be
      // waiting for this one.
      SetWindowLongPtrW(mWindow, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(mSystemProc));
      PostMessageW(mWindow, WM_CLOSE, 0, 0);
    }
    mWindow = nullptr;
    mThread = 0;
  }

  /** The new timer's id, 0 when there is no window to tick on. */
  UINT_PTR Add(Timer_impl* timer, UINT intervalMs)
  {
    std::lock_guard<std::recursive_mutex> lock(mMutex);
    if (!Attach())
      return 0;
    const UINT_PTR id = ++mLastID;
    mTimers.emplace_back(id, timer);
    if (OnWindowThread())
      SetTimer(mWindow, id, intervalMs, nullptr);
    else
      PostMessageW(mWindow, kMsgStartTimer, id, intervalMs);
    return id;
  }

  /** Once this returns the timer's callback neither runs nor will run. */
  void Remove(UINT_PTR id)
  {
    std::lock_guard<std::recursive_mutex> lock(mMutex);
    const auto found = Find(id);
    if (found == mTimers.end())
      return; // stopped before, or the module went first
    mTimers.erase(found);
    if (OnWindowThread())
      KillTimer(mWindow, id);
    else
      PostMessageW(mWindow, kMsgKillTimer, id, 0);
  }

private:
  TimerWindow() = default;

  using Entry = std::pair<UINT_PTR, Timer_impl*>;

  bool OnWindowThread() const { return GetCurrentThreadId() == mThread; }

  std::vector<Entry>::iterator Find(UINT_PTR id)
  {
    return std::find_if(mTimers.begin(), mTimers.end(), [id](const Entry& e) { return e.first == id; });
  }

  static LRESULT CALLBACK Proc(HWND window, UINT msg, WPARAM wParam, LPARAM lParam);
  void Tick(UINT_PTR id);

  void StartOnWindow(UINT_PTR id, UINT intervalMs)
  {
    std::lock_guard<std::recursive_mutex> lock(mMutex);
    if (Find(id) != mTimers.end()) // not stopped while the request was on its way
      SetTimer(mWindow, id, intervalMs, nullptr);
  }

  // Recursive: a callback may create or stop timers, itself included.
  std::recursive_mutex mMutex;
  HWND mWindow = nullptr;
  DWORD mThread = 0;
  WNDPROC mSystemProc = nullptr;
  UINT_PTR mLastID = 0;
  std::vector<Entry> mTimers;
};

class Timer_impl final : public PlatformTimer
{
public:
  using PlatformTimer::PlatformTimer;
  ~Timer_impl() override { Stop(); }

  bool Start()
  {
    mID = TimerWindow::Get().Add(this, mIntervalMs);
    return mID != 0;
  }

  void Stop() override { TimerWindow::Get().Remove(std::exchange(mID, 0)); }

  void Fire() { mFunc(*this); }

private:
  UINT_PTR mID = 0;
};

LRESULT CALLBACK TimerWindow::Proc(HWND window, UINT msg, WPARAM wParam, LPARAM lParam)
{
  TimerWindow& self = Get();
  switch (msg)
  {
  case WM_TIMER: self.Tick(wParam); return 0;
  case kMsgStartTimer: self.StartOnWindow(wParam, static_cast<UINT>(lParam)); return 0;
  case kMsgKillTimer: KillTimer(window, wParam); return 0;
  default: return CallWindowProcW(self.mSystemProc, window, msg, wParam, lParam);
  }
}

void TimerWindow::Tick(UINT_PTR id)
{
  std::lock_guard<std::recursive_mutex> lock(mMutex);
  const auto found = Find(id);
  if (found == mTimers.end())
  {
    KillTimer(mWindow, id); // stopped from another thread; the kill is still on its way
    return;
  }
  found->second->Fire(); // may stop or delete timers: the list is not touched after it
}

} // namespace

void AttachTimersToThisThread()
{
  TimerWindow::Get().Attach();
}

void DetachTimers()
{
  TimerWindow::Get().Detach();
}

Timer* Timer::Create(ITimerFunction func, uint32_t intervalMs)
{
  return PlatformTimer::CreateStarted<Timer_impl>(std::move(func), intervalMs);
}

} // namespace iplug
