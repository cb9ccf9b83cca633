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
// The window is of the system's own STATIC class with our procedure put in its place, so that a
// window left behind on another thread (the module going, the timers moving to the UI thread) can
// be given the system's procedure back without waiting for its thread: whatever reaches it
// afterwards finds no code of this module, and there is no class of ours left registered with a
// procedure in an unloaded module.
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
    // A window whose thread has ended went with it, and its timers with it (a host may load the
    // module on a thread of its own): they tick on the calling thread from now on.
    return (mWindow && IsWindow(mWindow)) || MakeWindowHere();
  }

  /** Every timer ticks on the calling thread from now on. */
  void MoveHere()
  {
    std::lock_guard<std::recursive_mutex> lock(mMutex);
    if (mWindow && IsWindow(mWindow) && OnWindowThread())
      return;
    const HWND old = mWindow;
    if (MakeWindowHere() && old && IsWindow(old))
      Retire(old);
  }

  void Detach()
  {
    std::lock_guard<std::recursive_mutex> lock(mMutex);
    mTimers.clear();
    if (!mWindow)
      return;
    if (OnWindowThread())
      DestroyWindow(mWindow); // its timers go with it
    else
      Retire(mWindow);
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
    mTimers.push_back({id, timer, intervalMs});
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

  struct Entry
  {
    UINT_PTR id;
    Timer_impl* timer;
    UINT intervalMs;
  };

  bool OnWindowThread() const { return GetCurrentThreadId() == mThread; }

  std::vector<Entry>::iterator Find(UINT_PTR id)
  {
    return std::find_if(mTimers.begin(), mTimers.end(), [id](const Entry& e) { return e.id == id; });
  }

  // The window that every timer ticks on from now on; the one before, if any, is the caller's to
  // retire. Each running timer is set going on it, since the timers of the one before stay there.
  bool MakeWindowHere()
  {
    const HWND window = CreateWindowExW(0, L"STATIC", nullptr, 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, nullptr, nullptr);
    if (!window)
      return false;
    mSystemProc = reinterpret_cast<WNDPROC>(SetWindowLongPtrW(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(Proc)));
    mWindow = window;
    mThread = GetCurrentThreadId();
    for (const Entry& e : mTimers)
      SetTimer(mWindow, e.id, e.intervalMs, nullptr);
    return true;
  }

  // A window of another thread goes when that thread next pumps: the close makes the system's
  // procedure destroy it, and its timers with it. Posting never waits for that thread, which may
  // be waiting for this one, or may never pump again; until then its messages reach no code of ours.
  void Retire(HWND window)
  {
    SetWindowLongPtrW(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(mSystemProc));
    PostMessageW(window, WM_CLOSE, 0, 0);
  }

  static LRESULT CALLBACK Proc(HWND window, UINT msg, WPARAM wParam, LPARAM lParam);
  void Tick(HWND window, UINT_PTR id);

  void StartOnWindow(HWND window, UINT_PTR id, UINT intervalMs)
  {
    std::lock_guard<std::recursive_mutex> lock(mMutex);
    // Not stopped while the request was on its way, nor moved to another window, which set it going.
    if (window == mWindow && Find(id) != mTimers.end())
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
  case WM_TIMER: self.Tick(window, wParam); return 0;
  case kMsgStartTimer: self.StartOnWindow(window, wParam, static_cast<UINT>(lParam)); return 0;
  case kMsgKillTimer: KillTimer(window, wParam); return 0;
  default: return CallWindowProcW(self.mSystemProc, window, msg, wParam, lParam);
  }
}

void TimerWindow::Tick(HWND window, UINT_PTR id)
{
  std::lock_guard<std::recursive_mutex> lock(mMutex);
  // A window the timers left while this tick was on its way ticks no more.
  if (window != mWindow)
    return;
  const auto found = Find(id);
  if (found == mTimers.end())
  {
    KillTimer(mWindow, id); // stopped from another thread; the kill is still on its way
    return;
  }
  found->timer->Fire(); // may stop or delete timers: the list is not touched after it
}

} // namespace

void AttachTimersToThisThread()
{
  TimerWindow::Get().Attach();
}

void MoveTimersToThisThread()
{
  TimerWindow::Get().MoveHere();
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
