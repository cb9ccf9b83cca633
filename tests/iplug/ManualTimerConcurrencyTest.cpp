#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "iplug/IPlugManualTimer.h"

using namespace iplug;

// A host releases an instance on a worker while the UI thread ticks its timer: once Stop returns
// on the worker, the tick in flight has ended and no other comes.
TEST(ManualTimer, StopOnAnotherThreadWaitsForTheTickInFlight)
{
  std::atomic<bool> inTick{false}, tickEnded{false}, stopReturnedFirst{false};
  auto* timer = new ManualTimer(
    [&](Timer&) {
      inTick = true;
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
      tickEnded = true;
    },
    20);
  std::thread worker([&] {
    while (!inTick.load())
      std::this_thread::yield();
    delete timer;
    stopReturnedFirst = !tickEnded.load();
  });
  ManualTimer::AdvanceAll(20);
  worker.join();
  EXPECT_FALSE(stopReturnedFirst.load());
  tickEnded = false;
  ManualTimer::AdvanceAll(100);
  EXPECT_FALSE(tickEnded.load()) << "ticked after it was deleted";
}
