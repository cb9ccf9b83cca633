// The plug-in's own destructor path. A host may release an instance on a worker thread without
// terminating it first, while the UI thread ticks every instance's timer: the timer must be stopped
// before any member it reaches goes (the meter queue, the editor), which only the plug-in class's
// destructor can do. The ThreadSanitizer lane runs this to find a tick that reaches a member being
// destroyed.
#include "tests/plugin/WorkerInstances.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

namespace
{

TEST(BrimvaleRelease, InstancesReleasedWithoutTerminateOnAWorkerWhileTheUIThreadTicks)
{
  constexpr int kInstances = 20;
  brimvaletest::TickRounds rounds;
  std::atomic<bool> stop{false}, done{false};
  int made = 0;
  std::thread worker([&] {
    made = brimvaletest::MakeAndReleaseInstances(rounds, kInstances, stop);
    done = true;
  });
  while (!done.load())
    rounds.Tick();
  worker.join();
  EXPECT_EQ(made, kInstances);
}

} // namespace
