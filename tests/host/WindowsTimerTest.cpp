// The module's 20 ms framework timer on Windows: it ticks on a window of the host's UI thread (the
// thread that loaded the module, until an editor opens on another), so only while that thread pumps
// messages. This test program starts no timer of its own, so every WM_TIMER it sees without an
// editor open is the instance's.
#include "tests/host/BrimvaleModuleFixture.h"
#include "tools/host/HostedView.h"
#include "tools/host/WinHostFrame.h"
#include "tools/host/WinMessagePump.h"

#include <windows.h>

#include <algorithm>
#include <atomic>
#include <climits>
#include <condition_variable>
#include <functional>
#include <map>
#include <mutex>
#include <thread>

using namespace testhost;

using WindowsTimerTest = BrimvaleModuleTest;

namespace
{

// Pumps the thread's messages as a host's main loop does, for ms milliseconds or until ticks
// WM_TIMER messages were seen; returns how many were seen.
int PumpAndCountTimerTicks(DWORD ms, int ticks = INT_MAX)
{
  int seen = 0;
  const DWORD start = GetTickCount();
  while (GetTickCount() - start < ms && seen < ticks)
  {
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE))
    {
      if (msg.message == WM_TIMER)
        ++seen;
      DispatchMessageW(&msg);
    }
    Sleep(1);
  }
  return seen;
}

// The WM_TIMER messages that reach this thread in ms milliseconds, taken from the queue and not
// dispatched: after the module is unloaded one could only name its procedure.
int CountTimerMessagesLeft(DWORD ms)
{
  int seen = 0;
  const DWORD start = GetTickCount();
  while (GetTickCount() - start < ms)
  {
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE))
    {
      if (msg.message == WM_TIMER)
        ++seen;
      else
        DispatchMessageW(&msg);
    }
    Sleep(1);
  }
  return seen;
}

// Runs work on a thread of its own while this thread pumps its messages, as a host's UI thread
// goes on while a loader or worker thread makes or releases an instance.
void OnWorkerThread(const std::function<void()>& work)
{
  std::atomic<bool> done{false};
  std::thread worker([&] {
    work();
    done = true;
  });
  PumpUntil([&] { return done.load(); }, std::chrono::seconds(30));
  worker.join();
}

// A loaded machine, a sanitizer or Wine only ever delays a tick, so the checks are one-sided: ten
// ticks come within a generous window, never faster than the period allows, and none at all come
// in several periods' time after the instance is gone.
TEST_F(WindowsTimerTest, TicksWhileTheHostPumpsMessagesAndStopsWithTheInstance)
{
  auto instance = MakeInstance();
  ASSERT_TRUE(instance);
  PumpAndCountTimerTicks(1000, 1); // the first tick starts the measured stretch
  const DWORD start = GetTickCount();
  ASSERT_EQ(PumpAndCountTimerTicks(20000, 10), 10);
  const DWORD elapsed = GetTickCount() - start;
  EXPECT_GE(elapsed, 10u * 20u * 3u / 4u) << "ten ticks of a 20 ms timer in " << elapsed << " ms";

  instance.reset();
  PumpAndCountTimerTicks(50);                                          // anything posted before the timer was killed
  const DWORD quiet = 3 * elapsed / 10 > 200 ? 3 * elapsed / 10 : 200; // three periods as measured
  EXPECT_EQ(PumpAndCountTimerTicks(quiet), 0) << "in " << quiet << " ms after the instance went";
}

// The message-only windows of this process's threads of a class. The search sees every process's
// (the other test programs under the same Wine server have timer windows too), so it is narrowed.
int MessageOnlyWindows(const wchar_t* className)
{
  int n = 0;
  for (HWND w = nullptr; (w = FindWindowExW(HWND_MESSAGE, w, className, nullptr));)
  {
    DWORD process = 0;
    GetWindowThreadProcessId(w, &process);
    if (process == GetCurrentProcessId())
      ++n;
  }
  return n;
}

// Whether a message is a tick that reaches the module's code: a timer message to a message-only
// window of the system's STATIC class that runs a procedure of the module's (the editor's own redraw
// timer ticks on its window of another class). A window the module has let go of runs the system's
// procedure again, and its ticks do nothing.
bool IsModuleTick(const MSG& msg)
{
  wchar_t className[16] = {};
  if (msg.message != WM_TIMER || !GetClassNameW(msg.hwnd, className, 16) || lstrcmpiW(className, L"Static") != 0)
    return false;
  const auto procedure = reinterpret_cast<LPCWSTR>(GetWindowLongPtrW(msg.hwnd, GWLP_WNDPROC));
  HMODULE owner = nullptr;
  return GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                            procedure, &owner) &&
         owner == GetModuleHandleW(L"Brimvale.vst3");
}

// Dispatches the thread's waiting messages, showing each to seen first.
void PumpWaitingMessages(const std::function<void(const MSG&)>& seen)
{
  MSG msg;
  while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE))
  {
    seen(msg);
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
  }
}

// The module's ticks on this thread by timer, while it pumps for at most ms milliseconds or until
// each of timers timers ticked ticks times.
std::map<UINT_PTR, int> PumpAndCountTicksByTimer(DWORD ms, size_t timers, int ticks)
{
  std::map<UINT_PTR, int> seen;
  const auto enough = [&] {
    return seen.size() >= timers &&
           std::all_of(seen.begin(), seen.end(), [&](const auto& timer) { return timer.second >= ticks; });
  };
  const DWORD start = GetTickCount();
  while (GetTickCount() - start < ms && !enough())
  {
    PumpWaitingMessages([&](const MSG& msg) {
      if (IsModuleTick(msg))
        ++seen[msg.wParam];
    });
    Sleep(1);
  }
  return seen;
}

// A thread of the host's other than its UI thread, which loads the module or makes instances when
// asked: one that pumps its messages as a host's helper thread with windows does, counting the
// module's ticks on it, or one that never looks at its messages (waiting on a lock, as a worker does).
class HostThread
{
public:
  explicit HostThread(bool pumps) : mPumps(pumps), mThread([this] { Loop(); }) {}
  ~HostThread() { End(); }
  HostThread(const HostThread&) = delete;
  HostThread& operator=(const HostThread&) = delete;

  /** Runs work on the thread between two of its pumps, while this one pumps its own messages. */
  void Run(std::function<void()> work)
  {
    {
      std::lock_guard<std::mutex> lock(mMutex);
      mWork = std::move(work);
      mDone = false;
    }
    mWake.notify_one();
    PumpUntil(
      [&] {
        std::lock_guard<std::mutex> lock(mMutex);
        return mDone;
      },
      std::chrono::seconds(30));
  }

  void End()
  {
    if (!mThread.joinable())
      return;
    {
      std::lock_guard<std::mutex> lock(mMutex);
      mEnd = true;
    }
    mWake.notify_one();
    mThread.join();
  }

  /** The module's ticks the thread has dispatched since the last call. */
  int TakeTicks()
  {
    int ticks = 0;
    Run([&] { ticks = std::exchange(mTicks, 0); });
    return ticks;
  }

private:
  void Loop()
  {
    std::unique_lock<std::mutex> lock(mMutex);
    while (!mEnd)
    {
      if (mWork)
      {
        const auto work = std::exchange(mWork, nullptr);
        lock.unlock();
        work();
        lock.lock();
        mDone = true;
      }
      else if (mPumps)
      {
        lock.unlock();
        PumpWaitingMessages([this](const MSG& msg) { mTicks += IsModuleTick(msg); });
        Sleep(1);
        lock.lock();
      }
      else
      {
        mWake.wait(lock);
      }
    }
  }

  const bool mPumps;
  std::mutex mMutex;
  std::condition_variable mWake;
  std::function<void()> mWork;
  bool mDone = false;
  bool mEnd = false;
  int mTicks = 0; // the thread's own
  std::thread mThread;
};

} // namespace

// The thread that opens an editor is the host's UI thread, whichever thread loaded the module, and
// the timers touch the editor: from then on every instance's timer ticks there, and on no other
// thread. A timer window that goes with its thread is made again on the next thread that needs it,
// and every timer that was running ticks on it. The module is loaded here alone, so that its release
// really unloads it and each case starts afresh.
TEST(WindowsTimerThreads, TimersTickOnTheUIThreadHoweverTheModuleWasLoaded)
{
  if (GetModuleHandleW(L"Brimvale.vst3"))
    GTEST_SKIP() << "the module is loaded already, so it would not be unloaded";
  enum class Loader
  {
    kStaysWithoutPumping,
    kPumps,
    kEnds
  };
  const struct
  {
    const char* what;
    Loader loader;
    bool madeOnLoader; // else the first instance is made on the UI thread
    bool secondOnUI;
    bool editor; // of the first instance, on the UI thread
  } cases[] = {
    {"loaded on a thread that never pumps, made and shown on the UI thread", Loader::kStaysWithoutPumping, false, false,
     true},
    {"loaded and made on a thread that pumps, shown on the UI thread", Loader::kPumps, true, false, true},
    {"loaded and made on a thread that has ended, shown on the UI thread", Loader::kEnds, true, false, true},
    {"loaded and made on a thread that has ended, another made on the UI thread", Loader::kEnds, true, true, false},
  };
  for (const auto& c : cases)
  {
    HostThread loader(c.loader == Loader::kPumps);
    std::string error;
    std::shared_ptr<LoadedModule> module;
    loader.Run([&] { module = LoadedModule::Load(BRIMVALE_BUNDLE_PATH, error); });
    ASSERT_TRUE(module) << c.what << ": " << error;
    const VST3::UID classId = module->AudioClasses().front().ID();
    NamedHostApplication host;
    std::vector<std::unique_ptr<HostedInstance>> instances;
    const auto make = [&] { instances.push_back(HostedInstance::Create(module, classId, &host, error)); };
    if (c.madeOnLoader)
      loader.Run(make);
    else
      make();
    if (c.loader == Loader::kEnds)
      loader.End();
    if (c.secondOnUI)
      make();
    for (const auto& instance : instances)
    {
      ASSERT_TRUE(instance) << c.what << ": " << error;
    }

    HostFrame frame(1110, 270);
    std::unique_ptr<HostedView> view;
    if (c.editor)
    {
      view = HostedView::Create(*instances.front());
      ASSERT_TRUE(view) << c.what;
      ASSERT_EQ(view->Attach(frame.Get(), Steinberg::kPlatformTypeHWND), Steinberg::kResultOk) << c.what;
    }
    if (c.loader == Loader::kPumps)
      loader.TakeTicks(); // those of before the editor opened

    const auto ticks = PumpAndCountTicksByTimer(10000, instances.size(), 3);
    EXPECT_EQ(ticks.size(), instances.size()) << c.what << ": timers ticking on the UI thread";
    for (const auto& timer : ticks)
    {
      EXPECT_GE(timer.second, 3) << c.what << ": ticks of timer " << timer.first << " on the UI thread";
    }
    if (c.loader == Loader::kPumps)
    {
      EXPECT_EQ(loader.TakeTicks(), 0) << c.what << ": ticks on the loading thread after the editor opened";
    }

    view.reset();
    instances.clear();
    loader.End();
    module.reset();
    ASSERT_FALSE(GetModuleHandleW(L"Brimvale.vst3")) << c.what << ": the module is unloaded";
  }
}

// A host loads the module on its UI thread and may make or release an instance, or even unload the
// module, on another thread. The instance's timer still ticks on the UI thread, whose messages the
// host pumps, and once the instance and the module are gone no timer message is left to arrive and
// no window of the module's is left. The module is loaded here alone, so that its release really
// unloads it.
TEST(WindowsTimerThreads, AnInstanceMadeOrReleasedOnAWorkerThreadTicksOnTheUIThreadAndLeavesNoTimer)
{
  if (GetModuleHandleW(L"Brimvale.vst3"))
    GTEST_SKIP() << "the module is loaded already, so it would not be unloaded";
  const struct
  {
    const char* what;
    bool loadedOnWorker;
    bool madeOnWorker;
    bool unloadedOnWorker;
  } cases[] = {
    {"made and released on a worker thread", false, true, false},
    {"made on the UI thread, released on a worker thread", false, false, false},
    {"made on the UI thread, released and unloaded on a worker thread", false, false, true},
    {"loaded on a worker thread that has ended since, made on the UI thread", true, false, false},
  };
  const int windowsBefore = MessageOnlyWindows(L"Static");
  for (const auto& c : cases)
  {
    std::string error;
    decltype(LoadedModule::Load(BRIMVALE_BUNDLE_PATH, error)) module;
    const auto load = [&] { module = LoadedModule::Load(BRIMVALE_BUNDLE_PATH, error); };
    if (c.loadedOnWorker)
      OnWorkerThread(load);
    else
      load();
    ASSERT_TRUE(module) << c.what << ": " << error;
    ASSERT_TRUE(GetModuleHandleW(L"Brimvale.vst3"));
    const VST3::UID classId = module->AudioClasses().front().ID();
    NamedHostApplication host;
    std::unique_ptr<HostedInstance> instance;
    const auto make = [&] { instance = HostedInstance::Create(module, classId, &host, error); };
    if (c.madeOnWorker)
      OnWorkerThread(make);
    else
      make();
    ASSERT_TRUE(instance) << c.what << ": " << error;
    EXPECT_EQ(PumpAndCountTimerTicks(5000, 5), 5) << c.what << ": ticks on the UI thread";

    OnWorkerThread([&] {
      instance.reset();
      if (c.unloadedOnWorker)
        module.reset();
    });
    module.reset();
    ASSERT_FALSE(GetModuleHandleW(L"Brimvale.vst3")) << c.what << ": the module is unloaded";
    EXPECT_EQ(CountTimerMessagesLeft(300), 0) << c.what << ": timer messages after the module went";
    EXPECT_EQ(MessageOnlyWindows(L"Static"), windowsBefore) << c.what << ": the timers' window is gone";
  }
}
