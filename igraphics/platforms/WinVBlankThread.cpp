#include "igraphics/platforms/WinVBlankThread.h"

#include "igraphics/platforms/IGraphicsWin.h"

#include <atomic>

namespace iplug
{
namespace igraphics
{

namespace
{

constexpr DWORD kFallbackMs = 16;
constexpr DWORD kAdapterRetryMs = 1000;
constexpr DWORD kRepostMs = 1000;
// Displays blank 24 to 240 times a second: a driver's wait that has not returned after this long
// will not return because the editor asks.
constexpr DWORD kJoinLimitMs = 250;

// The kernel display calls that wait for a vertical blank. Where gdi32 lacks any of them, or no
// adapter can be opened, every step fails and the thread falls back to sleeping.
class VBlankAdapter
{
public:
  VBlankAdapter() = default;
  ~VBlankAdapter() { Close(); }
  VBlankAdapter(const VBlankAdapter&) = delete;
  VBlankAdapter& operator=(const VBlankAdapter&) = delete;

  /** Waits for the next blank, opening the adapter first when due; false when nothing was waited for. */
  bool Step(HWND window)
  {
    if (!mOpen || !mClose || !mWait)
      return false;
    // An adapter blanks for its own display: a window moved to another one waits for that one's.
    const HMONITOR monitor = IGraphicsWin::sMonitorFromWindow(window, MONITOR_DEFAULTTONEAREST);
    if (mAdapter && monitor != mMonitor)
      Close();
    if (mAdapter)
      return Wait();
    if (GetTickCount() - mLastFailedOpen <= kAdapterRetryMs)
      return false;
    if (!Open(window))
    {
      mLastFailedOpen = GetTickCount();
      return false;
    }
    mMonitor = monitor;
    mLastFailedOpen = 0;
    return Wait();
  }

private:
  bool Open(HWND window)
  {
    // The window's class keeps its own device context: giving it back only balances the get.
    IGraphicsWin::VBlankOpenArgs open = {};
    open.hDc = GetDC(window);
    const bool opened = open.hDc && mOpen(&open) == 0;
    if (open.hDc)
      ReleaseDC(window, open.hDc);
    if (!opened)
      return false;
    mAdapter = open.hAdapter;
    mSource = open.vidPnSourceId;
    return true;
  }

  bool Wait()
  {
    const IGraphicsWin::VBlankWaitArgs wait = {mAdapter, 0, mSource};
    if (mWait(&wait) == 0)
      return true;
    Close();
    return false;
  }

  void Close()
  {
    if (!mAdapter)
      return;
    const IGraphicsWin::VBlankCloseArgs close = {mAdapter};
    mClose(&close);
    mAdapter = 0;
  }

  const IGraphicsWin::OpenAdapterFunc mOpen = IGraphicsWin::sOpenAdapterFromHdc;
  const IGraphicsWin::CloseAdapterFunc mClose = IGraphicsWin::sCloseAdapter;
  const IGraphicsWin::WaitForVBlankFunc mWait = IGraphicsWin::sWaitForVBlank;
  UINT mAdapter = 0;
  UINT mSource = 0;
  HMONITOR mMonitor = nullptr;
  DWORD mLastFailedOpen = 0;
};

} // namespace

struct WinVBlankThread::State
{
  State(HWND window, UINT message) : window(window), message(message), stop(CreateEventW(nullptr, TRUE, FALSE, nullptr))
  {}
  ~State()
  {
    if (stop)
      CloseHandle(stop);
  }
  State(const State&) = delete;
  State& operator=(const State&) = delete;

  bool Stopped() const { return WaitForSingleObject(stop, 0) == WAIT_OBJECT_0; }
  /** Sleeps for ms unless asked to stop first; whether it was asked. */
  bool SleepUnlessStopped(DWORD ms) const { return WaitForSingleObject(stop, ms) == WAIT_OBJECT_0; }

  void Post()
  {
    // A host thread that dispatches nothing for a while (busy, or in a modal loop of its own) would
    // otherwise find its queue full of our ticks, and its own posts failing. A tick that a loop
    // took from the queue without dispatching it is never taken: after a while the thread posts
    // anyway.
    const DWORD now = GetTickCount();
    if (tickPending.exchange(true) && now - postedAt < kRepostMs)
      return;
    postedAt = now;
    if (!PostMessageW(window, message, static_cast<WPARAM>(++count), 0))
      tickPending = false;
  }

  const HWND window;
  const UINT message;
  const HANDLE stop;
  std::atomic<int> count{0};
  // Set when the thread posts a tick, cleared when the window takes it: one tick in the queue at most.
  std::atomic<bool> tickPending{false};
  // When the thread last posted (the thread's own).
  DWORD postedAt = 0;
};

// What the thread owns: its share of the state, and a reference to the module its code is in.
struct WinVBlankThread::Launch
{
  std::shared_ptr<State> state;
  HMODULE module;
};

std::unique_ptr<WinVBlankThread> WinVBlankThread::Start(HWND window, UINT message)
{
  auto state = std::make_shared<State>(window, message);
  HMODULE module = nullptr;
  if (!state->stop || !GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS,
                                          reinterpret_cast<LPCWSTR>(&WinVBlankThread::ThreadProc), &module))
    return nullptr;
  auto* pLaunch = new Launch{state, module};
  const HANDLE thread = CreateThread(nullptr, 0, ThreadProc, pLaunch, 0, nullptr);
  if (!thread)
  {
    delete pLaunch;
    FreeLibrary(module);
    return nullptr;
  }
  return std::unique_ptr<WinVBlankThread>(new WinVBlankThread(std::move(state), thread));
}

WinVBlankThread::WinVBlankThread(std::shared_ptr<State> state, HANDLE thread)
: mState(std::move(state))
, mThread(thread)
{}

WinVBlankThread::~WinVBlankThread()
{
  SetEvent(mState->stop);
  WaitForSingleObject(mThread, kJoinLimitMs);
  CloseHandle(mThread);
}

int WinVBlankThread::Count() const
{
  return mState->count;
}

void WinVBlankThread::TickTaken()
{
  mState->tickPending = false;
}

DWORD WINAPI WinVBlankThread::ThreadProc(LPVOID param)
{
  HMODULE module = nullptr;
  {
    const std::unique_ptr<Launch> pLaunch(static_cast<Launch*>(param));
    module = pLaunch->module;
    Run(*pLaunch->state);
  }
  // The module may have been let go by everyone else while the thread was in the driver's wait.
  FreeLibraryAndExitThread(module, 0);
  return 0;
}

void WinVBlankThread::Run(State& state)
{
  SetThreadPriority(GetCurrentThread(), THREAD_PRIORITY_TIME_CRITICAL);
  VBlankAdapter adapter;
  while (!state.Stopped())
  {
    if (!adapter.Step(state.window) && state.SleepUnlessStopped(kFallbackMs))
      break;
    // A stop asked for during the driver's wait ends the thread before it posts to a window that
    // may be gone.
    if (state.Stopped())
      break;
    state.Post();
  }
}

} // namespace igraphics
} // namespace iplug
