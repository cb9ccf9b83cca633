// A host may load the module and make an instance on a thread of its own that goes on pumping
// messages, and open the editor later on its UI thread. The idle timers reach the editor, so from
// the moment the editor's graphics exist no tick may run on the loading thread: it would read them
// while the UI thread makes them. Run under Wine on the lane's display.
#include "igraphics/IGraphicsEditorDelegate.h"
#include "igraphics/platforms/IGraphicsWin.h"
#include "iplug/vst3/IPlugVST3.h"
#include "tests/igraphics/platforms/WinEditorFixture.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <thread>
#include <utility>

using namespace iplug;
using namespace iplug::igraphics;
using namespace Steinberg;

namespace
{

constexpr int kWidth = 300;
constexpr int kHeight = 200;

Config EditorConfig()
{
  Config c;
  c.channelIOStr = "0-2";
  c.pluginName = "View Timers Test";
  c.plugType = kInstrument;
  c.plugHasUI = true;
  c.plugWidth = kWidth;
  c.plugHeight = kHeight;
  c.plugMinWidth = kWidth;
  c.plugMaxWidth = kWidth;
  c.plugMinHeight = kHeight;
  c.plugMaxHeight = kHeight;
  return c;
}

// The real editor window, which on a busy machine may take its time to start opening: the UI
// thread lingers there, with the graphics made and known to the delegate, before the window's own
// opening runs.
class LingeringGraphics : public IGraphicsWin
{
public:
  LingeringGraphics(IGEditorDelegate& dlg, std::function<void()> linger)
  : IGraphicsWin(dlg, kWidth, kHeight, 60, 1.f)
  , mLinger(std::move(linger))
  {
    SetWinModuleHandle(GetModuleHandleW(nullptr));
  }
  void* OpenWindow(void* pParent) override
  {
    mLinger();
    return IGraphicsWin::OpenWindow(pParent);
  }

private:
  std::function<void()> mLinger;
};

// Counts its timer's ticks by thread, and those that found the editor's graphics.
class TickWatchingPlug : public IPlugVST3<IGEditorDelegate>
{
public:
  explicit TickWatchingPlug(DWORD uiThread) : IPlugVST3(InstanceInfo(), EditorConfig()), mUIThread(uiThread)
  {
    SetMakeGraphicsFunc([this] { return new LingeringGraphics(*this, [this] { Linger(); }); });
  }

  void OnIdle() override
  {
    const bool onUI = GetCurrentThreadId() == mUIThread;
    ++(onUI ? uiTicks : otherTicks);
    if (GetUI())
      ++(onUI ? uiTicksWithEditor : otherTicksWithEditor);
  }

  std::atomic<int> uiTicks{0}, otherTicks{0}, uiTicksWithEditor{0}, otherTicksWithEditor{0};

private:
  // Until a timer that still ticks on another thread has ticked twice more, or fifty periods.
  void Linger()
  {
    const int from = otherTicks;
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(1);
    while (otherTicks < from + 2 && std::chrono::steady_clock::now() < end)
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }

  const DWORD mUIThread;
};

struct ReleaseView
{
  void operator()(IPlugView* view) const { view->release(); }
};

struct ReleasePlug
{
  void operator()(TickWatchingPlug* plug) const
  {
    plug->terminate();
    plug->release();
  }
};
using PlugPtr = std::unique_ptr<TickWatchingPlug, ReleasePlug>;

// A host's helper thread with windows of its own: it makes an instance, whose timer ticks there
// from then on, and pumps its messages until it ends.
class LoadingThread
{
public:
  LoadingThread()
  : mThread([this, ui = GetCurrentThreadId()] {
    auto* plug = new TickWatchingPlug(ui);
    EXPECT_EQ(plug->initialize(nullptr), kResultOk);
    mMade = plug;
    while (!mStop)
    {
      wintest::PumpMessages();
      Sleep(1);
    }
  })
  {}
  ~LoadingThread()
  {
    mStop = true;
    mThread.join();
  }
  LoadingThread(const LoadingThread&) = delete;
  LoadingThread& operator=(const LoadingThread&) = delete;

  /** The instance, once made; the caller's to release. */
  PlugPtr TakePlug()
  {
    while (!mMade)
      std::this_thread::yield();
    return PlugPtr(mMade.exchange(nullptr));
  }

private:
  std::atomic<TickWatchingPlug*> mMade{nullptr};
  std::atomic<bool> mStop{false};
  std::thread mThread;
};

TEST(WindowsViewTimers, NoTickOnTheLoadingThreadReachesTheEditorOnceItsGraphicsExist)
{
  LoadingThread loader;
  const PlugPtr plug = loader.TakePlug();
  ASSERT_TRUE(wintest::PumpUntil([&] { return plug->otherTicks >= 2; }, std::chrono::seconds(10)))
    << "the timer ticks on the loading thread";
  EXPECT_EQ(plug->uiTicks, 0);

  wintest::HostWindow host;
  std::unique_ptr<IPlugView, ReleaseView> view(plug->createView("editor"));
  ASSERT_TRUE(view);
  ASSERT_EQ(view->attached(host.Get(), kPlatformTypeHWND), kResultOk);
  EXPECT_TRUE(wintest::PumpUntil([&] { return plug->uiTicksWithEditor >= 3; }, std::chrono::seconds(10)))
    << "the timer ticks on the UI thread with the editor open";
  EXPECT_EQ(plug->otherTicksWithEditor, 0) << "ticks on the loading thread that found the editor's graphics";
  view->removed();
}

} // namespace
