// The module's 20 ms framework timer on Windows: it ticks on a window of the thread that loaded the
// module, so only while that thread pumps messages. This test program starts no timer of its own,
// so every WM_TIMER it sees is the instance's.
#include "tests/host/BrimvaleModuleFixture.h"
#include "tools/host/WinMessagePump.h"

#include <windows.h>

#include <atomic>
#include <climits>
#include <functional>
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

} // namespace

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
