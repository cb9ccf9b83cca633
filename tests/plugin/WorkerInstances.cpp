/*
 * Tick advances every manual timer by one idle period, on Windows then pumps this thread's due
 * messages, and only then counts the round, so a counted round has already finished its ticks.
 * WaitForARound yields until the count has grown by two. MakeAndReleaseInstances makes each
 * instance and, after an optional processed block, waits for a round before releasing it, so every
 * instance lives through at least one full round of ticks.
 */
#include "tests/plugin/WorkerInstances.h"
#include "tests/plugin/StereoOutputBlock.h"

#include "plugin/Brimvale.h"

#include "iplug/IPlugConstants.h"
#include "iplug/IPlugManualTimer.h"

#include <gtest/gtest.h>

#include <thread>

#if defined(_WIN32)
#include "tools/host/WinMessagePump.h"
#endif

namespace brimvaletest
{

using namespace Steinberg;
using namespace Steinberg::Vst;

void TickRounds::Tick()
{
  iplug::ManualTimer::AdvanceAll(iplug::IDLE_TIMER_RATE_MS);
#if defined(_WIN32)
  testhost::PumpMessages(); // the real timers of this thread that are due
#endif
  mRounds.fetch_add(1, std::memory_order_relaxed);
}

void TickRounds::WaitForARound(const std::atomic<bool>& stop) const
{
  // One more round may have begun before the call: the second after it began after it.
  const long start = mRounds.load(std::memory_order_relaxed);
  while (mRounds.load(std::memory_order_relaxed) < start + 2 && !stop.load())
    std::this_thread::yield();
}

namespace
{

void StartProcessingABlock(Brimvale& plug)
{
  constexpr int32 kBlock = 64;
  ProcessSetup setup{kRealtime, kSample32, kBlock, 48000.0};
  EXPECT_EQ(plug.setupProcessing(setup), kResultOk);
  EXPECT_EQ(plug.activateBus(kAudio, kOutput, 0, true), kResultOk);
  EXPECT_EQ(plug.setActive(true), kResultOk);
  EXPECT_EQ(plug.setProcessing(true), kResultOk);
  StereoOutputBlock block(kBlock);
  EXPECT_EQ(plug.process(block.data), kResultOk);
}

} // namespace

int MakeAndReleaseInstances(const TickRounds& rounds, int count, const std::atomic<bool>& stop)
{
  int made = 0;
  for (; made < count && !stop.load(); ++made)
  {
    auto* plug = new Brimvale(iplug::InstanceInfo());
    EXPECT_EQ(plug->initialize(nullptr), kResultOk);
    // Odd counts (the 2nd, 4th and so on) start processing, so the released instances alternate
    // between idle and processing.
    if (made % 2 == 1)
      StartProcessingABlock(*plug);
    rounds.WaitForARound(stop);
    plug->release();
  }
  return made;
}

} // namespace brimvaletest
