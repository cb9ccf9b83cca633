// The framework timer on the main run loop: it must fire in every mode that AppKit runs (menus,
// modal panels, drags and live resize run their own), and never after it was stopped, also when a
// host's worker thread stops it while the main thread is calling it.
#import <AppKit/AppKit.h>
#include <CoreFoundation/CoreFoundation.h>

#include <StandIns/RunLoopTimers.h>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <string>
#include <thread>

#include "iplug/IPlugTimer.h"
#include "tests/iplug/TestPlug.h"

using namespace iplug;

namespace
{
// One pass of the main run loop that handles what is due and waits far less than a period.
void RunOnePass(NSString* mode)
{
  [[NSRunLoop mainRunLoop] runMode:mode beforeDate:[NSDate dateWithTimeIntervalSinceNow:0.002]];
}

void RunFor(NSString* mode, double seconds)
{
  NSDate* until = [NSDate dateWithTimeIntervalSinceNow:seconds];
  while ([until timeIntervalSinceNow] > 0)
    [[NSRunLoop mainRunLoop] runMode:mode beforeDate:until];
}

NSArray* AppKitModes()
{
  return [NSArray arrayWithObjects:NSDefaultRunLoopMode, NSModalPanelRunLoopMode, NSEventTrackingRunLoopMode, nil];
}

void RunEveryMode(double secondsEach)
{
  for (NSString* mode in AppKitModes())
    RunFor(mode, secondsEach);
}

// A 10 ms run-loop timer, in no mode yet, that counts its calls in fires.
CFRunLoopTimerRef NewCountingTimer(int& fires)
{
  CFRunLoopTimerContext context = {0, &fires, nullptr, nullptr, nullptr};
  return CFRunLoopTimerCreate(
    kCFAllocatorDefault, CFAbsoluteTimeGetCurrent(), 0.01, 0, 0,
    [](CFRunLoopTimerRef, void* info) { ++*static_cast<int*>(info); }, &context);
}

// Waits up to two seconds for done() to hold; whether it did.
template <class Done>
bool WaitUntil(Done done)
{
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(2);
  while (!done() && std::chrono::steady_clock::now() < until)
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  return done();
}

// Runs the main run loop until done() holds, for at most two seconds.
template <class Done>
void RunUntil(Done done)
{
  NSDate* until = [NSDate dateWithTimeIntervalSinceNow:2];
  while (!done() && [until timeIntervalSinceNow] > 0)
    RunOnePass(NSDefaultRunLoopMode);
}

// Sets a flag when the last copy of the function that holds it goes: when the timer has destroyed
// the function it was given.
struct GoneFlag
{
  explicit GoneFlag(std::atomic<bool>& flag) : gone(flag) {}
  GoneFlag(const GoneFlag&) = delete;
  GoneFlag& operator=(const GoneFlag&) = delete;
  ~GoneFlag() { gone = true; }

  std::atomic<bool>& gone;
};

// The most calls that a timer made at `created` can have made by now: one at once, then one per
// whole period, as a timer never fires early (a late one skips what it missed).
int MostCallsSince(NSDate* created, double periodMs)
{
  return static_cast<int>(-[created timeIntervalSinceNow] * 1000 / periodMs) + 1;
}
} // namespace

class MacTimerInMode : public ::testing::TestWithParam<const char*>
{};

TEST_P(MacTimerInMode, FiresOnTheNextPassThenEveryPeriod)
{
  @autoreleasepool
  {
    NSString* mode = [NSString stringWithUTF8String:GetParam()];
    int calls = 0;
    Timer* fired = nullptr;
    NSDate* created = [NSDate date];
    std::unique_ptr<Timer> timer(Timer::Create(
      [&](Timer& t) {
        ++calls;
        fired = &t;
      },
      20));
    RunOnePass(mode);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(fired, timer.get());

    // 200 ms hold ten periods; a loaded machine may lose some.
    RunFor(mode, 0.2);
    EXPECT_GE(calls, 1 + 5);
    EXPECT_LE(calls, MostCallsSince(created, 20));
  }
}

INSTANTIATE_TEST_SUITE_P(AppKitModes, MacTimerInMode,
                         ::testing::Values("NSDefaultRunLoopMode", "NSModalPanelRunLoopMode",
                                           "NSEventTrackingRunLoopMode"),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                           return std::string(info.param).substr(2, std::string(info.param).size() - 2 - 11);
                         });

// A host may add a mode of its own to the common modes, for a window that it runs modally say: the
// timer fires there too, whether the mode joined them before or after the timer was made.
TEST(MacTimer, FiresInAModeTheHostAddsToTheCommonModes)
{
  for (const bool addedFirst : {true, false})
  {
    @autoreleasepool
    {
      NSString* mode = addedFirst ? @"HostModeAddedBeforeTheTimer" : @"HostModeAddedAfterTheTimer";
      if (addedFirst)
        CFRunLoopAddCommonMode(CFRunLoopGetMain(), (CFRunLoopMode)mode);
      int calls = 0;
      std::unique_ptr<Timer> timer(Timer::Create([&](Timer&) { ++calls; }, 20));
      if (!addedFirst)
        CFRunLoopAddCommonMode(CFRunLoopGetMain(), (CFRunLoopMode)mode);
      RunFor(mode, 0.1);
      EXPECT_GE(calls, 2) << [mode UTF8String];
    }
  }
}

TEST(MacTimer, APeriodOfOneHundredMillisecondsIsNotTakenForTwenty)
{
  @autoreleasepool
  {
    int calls = 0;
    NSDate* created = [NSDate date];
    std::unique_ptr<Timer> timer(Timer::Create([&](Timer&) { ++calls; }, 100));
    RunFor(NSDefaultRunLoopMode, 0.25);
    EXPECT_GE(calls, 2);
    EXPECT_LE(calls, MostCallsSince(created, 100));
  }
}

TEST(MacTimer, NoCallAfterStopAndAStopTwiceIsHarmless)
{
  @autoreleasepool
  {
    const long liveBefore = StandInLiveRunLoopTimers();
    int calls = 0;
    std::unique_ptr<Timer> timer(Timer::Create([&](Timer&) { ++calls; }, 20));
    EXPECT_EQ(StandInLiveRunLoopTimers(), liveBefore + 1);
    RunOnePass(NSDefaultRunLoopMode);
    EXPECT_EQ(calls, 1);
    timer->Stop();
    timer->Stop();
    RunEveryMode(0.06);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(StandInLiveRunLoopTimers(), liveBefore) << "the run-loop timer was not released";
  }
}

TEST(MacTimer, DeletingARunningTimerEndsItsCalls)
{
  @autoreleasepool
  {
    const long liveBefore = StandInLiveRunLoopTimers();
    int calls = 0;
    std::unique_ptr<Timer> timer(Timer::Create([&](Timer&) { ++calls; }, 20));
    RunOnePass(NSEventTrackingRunLoopMode);
    EXPECT_EQ(calls, 1);
    timer.reset();
    RunEveryMode(0.06);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(StandInLiveRunLoopTimers(), liveBefore);
  }
}

TEST(MacTimer, ACallbackMayStopOrDeleteItsOwnTimer)
{
  for (const bool deleteIt : {false, true})
  {
    @autoreleasepool
    {
      const long liveBefore = StandInLiveRunLoopTimers();
      int calls = 0;
      Timer* timer = Timer::Create(
        [&calls, deleteIt](Timer& t) {
          ++calls;
          if (deleteIt)
            delete &t;
          else
            t.Stop();
        },
        20);
      RunEveryMode(0.06);
      EXPECT_EQ(calls, 1) << (deleteIt ? "delete" : "stop");
      if (!deleteIt || calls == 0) // a timer that never called back still belongs to the test
        delete timer;
      EXPECT_EQ(StandInLiveRunLoopTimers(), liveBefore) << (deleteIt ? "delete" : "stop");
    }
  }
}

// A host releases an instance on a worker thread while the main thread is calling its timer: the
// worker's Stop or delete returns only once that call has ended, and deleting the timer does not
// pull its function from under the call.
TEST(MacTimer, StoppingOnAnotherThreadWaitsForTheCallInProgress)
{
  for (const bool deleteIt : {false, true})
  {
    @autoreleasepool
    {
      struct Race
      {
        std::atomic<int> calls{0};
        std::atomic<bool> stopping{false};
        std::atomic<bool> callEnded{false};
        std::atomic<bool> functionGone{false};
        bool functionGoneDuringCall = false;
        bool stopReturnedFirst = false;
      } race;
      Race* r = &race;
      Timer* timer = Timer::Create(
        [r, gone = std::make_shared<GoneFlag>(race.functionGone)](Timer&) {
          Race& self = *r; // this function object may be gone by the end of the call
          if (++self.calls > 1)
            return;
          WaitUntil([&self] { return self.stopping.load(); });
          std::this_thread::sleep_for(std::chrono::milliseconds(50)); // the other thread is in Stop by now
          self.functionGoneDuringCall = self.functionGone;
          self.callEnded = true;
        },
        20);
      std::thread worker([r, timer, deleteIt] {
        WaitUntil([r] { return r->calls > 0; });
        r->stopping = true;
        if (deleteIt)
          delete timer;
        else
          timer->Stop();
        r->stopReturnedFirst = !r->callEnded;
      });
      RunUntil([r] { return r->callEnded.load(); });
      worker.join();
      RunEveryMode(0.03);
      const char* how = deleteIt ? "delete" : "Stop";
      EXPECT_TRUE(race.callEnded) << how;
      EXPECT_FALSE(race.stopReturnedFirst) << how << " returned while the main thread was still calling";
      EXPECT_FALSE(race.functionGoneDuringCall) << how << " destroyed the function that was being called";
      EXPECT_EQ(race.calls, 1) << how;
      if (!deleteIt)
        delete timer;
      EXPECT_TRUE(race.functionGone) << how;
    }
  }
}

// The run loop may have found the timer due, and be about to call it, just as a worker deletes it:
// the timer is not called any more, and what the run loop calls with is still there.
TEST(MacTimer, DeletedOnAnotherThreadAsTheRunLoopIsAboutToCallItItIsNotCalled)
{
  @autoreleasepool
  {
    struct Due
    {
      Timer* timer = nullptr;
      std::thread worker;
      std::atomic<bool> deleted{false};
      std::atomic<bool> testOver{false};
      int calls = 0;
    };
    // Not captured, so that a call through a function the timer has destroyed shows as a call.
    static Due* sDue;
    Due due;
    sDue = &due;
    const long liveBefore = StandInLiveRunLoopTimers();
    due.timer = Timer::Create([](Timer&) { sDue->calls++; }, 20);
    StandInSetTimerCalloutHook(
      [](void* context) {
        StandInSetTimerCalloutHook(nullptr, nullptr);
        auto* d = static_cast<Due*>(context);
        // The worker lives on, as a host's would, so that what it freed is not handed back yet.
        d->worker = std::thread([d] {
          delete d->timer;
          d->deleted = true;
          WaitUntil([d] { return d->testOver.load(); });
        });
        WaitUntil([d] { return d->deleted.load(); });
      },
      &due);
    RunUntil([&] { return due.deleted.load(); });
    RunEveryMode(0.03);
    StandInSetTimerCalloutHook(nullptr, nullptr);
    due.testOver = true;
    if (due.worker.joinable())
      due.worker.join();
    EXPECT_TRUE(due.deleted);
    EXPECT_EQ(due.calls, 0);
    EXPECT_EQ(StandInLiveRunLoopTimers(), liveBefore);
  }
}

TEST(MacTimer, ThePlugInTimerCallsOnIdleUntilThePlugInIsGone)
{
  @autoreleasepool
  {
    const long liveBefore = StandInLiveRunLoopTimers();
    {
      test::TestPlug plug(test::MakeTestConfig(0));
      plug.CreateTimer();
      NSDate* created = [NSDate date];
      plug.CreateTimer(); // replaces the first, which must not go on running
      EXPECT_EQ(StandInLiveRunLoopTimers(), liveBefore + 1);
      RunFor(NSModalPanelRunLoopMode, 0.07);
      int idles = 0;
      for (const std::string& e : plug.events)
        idles += e == "idle";
      EXPECT_GE(idles, 2);
      EXPECT_LE(idles, MostCallsSince(created, 20));
    }
    EXPECT_EQ(StandInLiveRunLoopTimers(), liveBefore);
    RunEveryMode(0.03); // would reach the destroyed plug-in if its timer were still scheduled
  }
}

// The run-loop stand-in beneath the timer behaves as CoreFoundation does.
TEST(MacRunLoopStandIn, TimersAreCreatedAtPlusOneAndHeldByTheRunLoopUntilInvalidated)
{
  @autoreleasepool
  {
    struct Probe
    {
      int fires = 0;
      int releases = 0;
    } probe;
    CFRunLoopTimerContext context = {0, &probe, nullptr, [](const void* info) { ++((Probe*)info)->releases; }, nullptr};
    const long liveBefore = StandInLiveRunLoopTimers();
    CFRunLoopTimerRef timer = CFRunLoopTimerCreate(
      kCFAllocatorDefault, CFAbsoluteTimeGetCurrent(), 0.01, 0, 0,
      [](CFRunLoopTimerRef, void* info) { ++((Probe*)info)->fires; }, &context);
    EXPECT_EQ(CFGetRetainCount(timer), 1);
    CFRunLoopAddTimer(CFRunLoopGetMain(), timer, kCFRunLoopDefaultMode);
    EXPECT_EQ(CFGetRetainCount(timer), 2);
    RunOnePass(NSDefaultRunLoopMode);
    EXPECT_EQ(probe.fires, 1);
    CFRunLoopTimerInvalidate(timer);
    EXPECT_FALSE(CFRunLoopTimerIsValid(timer));
    EXPECT_EQ(CFGetRetainCount(timer), 1);
    EXPECT_EQ(probe.releases, 1);
    RunFor(NSDefaultRunLoopMode, 0.03);
    EXPECT_EQ(probe.fires, 1);
    CFRelease(timer);
    EXPECT_EQ(StandInLiveRunLoopTimers(), liveBefore);
    EXPECT_EQ(probe.releases, 1);
  }
}

// As on a Mac, another thread's CFRunLoopTimerInvalidate does not wait for a callout in progress:
// the run loop holds the timer, and through the context's retain and release its info, until the
// callout returns.
TEST(MacRunLoopStandIn, InvalidatingOnAnotherThreadLeavesTheCalloutItsTimerAndInfo)
{
  @autoreleasepool
  {
    struct Probe
    {
      std::atomic<int> holds{0};
      int fires = 0;
      CFRunLoopTimerRef timer = nullptr;
      std::thread other;
      bool invalidatedDuringCallout = false;
      int holdsDuringCallout = -1;
      long liveDuringCallout = -1;
    } probe;
    CFRunLoopTimerContext context = {0, &probe,
                                     [](const void* info) -> const void* {
                                       ++((Probe*)info)->holds;
                                       return info;
                                     },
                                     [](const void* info) { --((Probe*)info)->holds; }, nullptr};
    const long liveBefore = StandInLiveRunLoopTimers();
    probe.timer = CFRunLoopTimerCreate(
      kCFAllocatorDefault, CFAbsoluteTimeGetCurrent(), 0.01, 0, 0,
      [](CFRunLoopTimerRef timer, void* info) {
        auto* p = static_cast<Probe*>(info);
        if (++p->fires > 1)
          return;
        std::atomic<bool> invalidated{false};
        p->other = std::thread([p, &invalidated] {
          CFRunLoopTimerInvalidate(p->timer);
          CFRelease(p->timer);
          invalidated = true;
        });
        p->invalidatedDuringCallout = WaitUntil([&] { return invalidated.load(); });
        p->holdsDuringCallout = p->holds;
        p->liveDuringCallout = StandInLiveRunLoopTimers();
        EXPECT_FALSE(CFRunLoopTimerIsValid(timer));
        p->other.join();
      },
      &context);
    EXPECT_EQ(probe.holds, 1);
    CFRunLoopAddTimer(CFRunLoopGetMain(), probe.timer, kCFRunLoopDefaultMode);
    RunFor(NSDefaultRunLoopMode, 0.05);
    EXPECT_EQ(probe.fires, 1);
    EXPECT_TRUE(probe.invalidatedDuringCallout) << "the other thread waited for the callout";
    EXPECT_EQ(probe.holdsDuringCallout, 1) << "the run loop's hold for the callout";
    EXPECT_EQ(probe.liveDuringCallout, liveBefore + 1);
    EXPECT_EQ(probe.holds, 0);
    EXPECT_EQ(StandInLiveRunLoopTimers(), liveBefore);
  }
}

// The common modes as CoreFoundation keeps them, which GNUstep's NSRunLoop does not: a timer added
// in them fires in each of AppKit's modes and in one added to them later, never in another mode,
// and leaves them all at once.
TEST(MacRunLoopStandIn, ATimerInTheCommonModesFiresInEachOfThemAlsoOneAddedLater)
{
  @autoreleasepool
  {
    int fires = 0;
    CFRunLoopTimerRef timer = NewCountingTimer(fires);
    CFRunLoopRef mainLoop = CFRunLoopGetMain();
    CFRunLoopAddTimer(mainLoop, timer, kCFRunLoopCommonModes);
    for (NSString* mode in AppKitModes())
    {
      const int before = fires;
      RunFor(mode, 0.03);
      EXPECT_GT(fires, before) << [mode UTF8String];
    }
    NSString* hostMode = @"StandInTestHostMode";
    int before = fires;
    RunFor(hostMode, 0.03);
    EXPECT_EQ(fires, before) << "not a common mode yet";
    CFRunLoopAddCommonMode(mainLoop, (CFRunLoopMode)hostMode);
    RunFor(hostMode, 0.03);
    EXPECT_GT(fires, before);

    CFRunLoopRemoveTimer(mainLoop, timer, kCFRunLoopCommonModes);
    EXPECT_EQ(CFGetRetainCount(timer), 1) << "a timer in no mode is no longer held by the run loop";
    EXPECT_TRUE(CFRunLoopTimerIsValid(timer));
    before = fires;
    RunEveryMode(0.03);
    RunFor(hostMode, 0.03);
    EXPECT_EQ(fires, before);
    CFRelease(timer);
  }
}

TEST(MacRunLoopStandIn, ATimerRemovedFromOneModeGoesOnInTheOthers)
{
  @autoreleasepool
  {
    int fires = 0;
    CFRunLoopTimerRef timer = NewCountingTimer(fires);
    CFRunLoopRef mainLoop = CFRunLoopGetMain();
    EXPECT_EQ(mainLoop, CFRunLoopGetCurrent()); // the tests run on the main thread
    CFRunLoopAddTimer(mainLoop, timer, kCFRunLoopDefaultMode);
    CFRunLoopAddTimer(mainLoop, timer, (CFRunLoopMode)NSEventTrackingRunLoopMode);
    CFRunLoopRemoveTimer(mainLoop, timer, kCFRunLoopDefaultMode);
    RunFor(NSDefaultRunLoopMode, 0.03);
    EXPECT_EQ(fires, 0);
    RunFor(NSEventTrackingRunLoopMode, 0.03);
    EXPECT_GE(fires, 1);
    EXPECT_EQ(CFGetRetainCount(timer), 2);
    CFRunLoopRemoveTimer(mainLoop, timer, (CFRunLoopMode)NSEventTrackingRunLoopMode);
    EXPECT_EQ(CFGetRetainCount(timer), 1) << "a timer in no mode is no longer held by the run loop";
    EXPECT_TRUE(CFRunLoopTimerIsValid(timer));
    const int firedBefore = fires;
    RunEveryMode(0.03);
    EXPECT_EQ(fires, firedBefore);
    CFRelease(timer);
  }
}
