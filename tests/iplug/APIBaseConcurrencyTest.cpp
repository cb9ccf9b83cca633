// Hosts set parameters from several threads of their own while the main thread's timer hands the
// values to the editor: the ThreadSanitizer lane runs this to find any unguarded sharing.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <string>
#include <thread>
#include <vector>

#include "iplug/IPlugManualTimer.h"
#include "tests/iplug/TestPlug.h"

using namespace iplug;
using iplug::test::MakeTestConfig;
using iplug::test::TestPlug;

TEST(APIBaseConcurrency, NoticesFromSeveralHostThreadsReachTheEditorOnTheTimerEachOnce)
{
  // Together they fill the queue exactly, so that nothing may be dropped however late the timer.
  constexpr int kThreads = 4;
  constexpr int kValuesEach = TestPlug::kParamChangeQueueSize / kThreads;
  TestPlug plug(MakeTestConfig(kThreads));
  for (int p = 0; p < kThreads; ++p)
    plug.GetParam(p)->InitInt("Counter", 0, 0, kValuesEach);

  std::atomic<int> finished{0};
  std::vector<std::thread> hosts;
  for (int p = 0; p < kThreads; ++p)
    hosts.emplace_back([&plug, &finished, p] {
      // As the VST3 layer does: the value is stored at once, then queued for the editor.
      for (int i = 0; i < kValuesEach; ++i)
      {
        plug.GetParam(p)->Set(i);
        plug.SendParameterValueFromAPI(p, i, false);
      }
      ++finished;
    });

  ManualTimer timer([](Timer&) {}, 20);
  while (finished.load() < kThreads)
    plug.OnTimer(timer);
  for (std::thread& host : hosts)
    host.join();
  plug.OnTimer(timer);

  // Each value the editor got follows the host's notice for its parameter; a notice brings the
  // value the parameter has at the tick, so a parameter's values never go back and end at its last.
  std::vector<std::vector<double>> received(kThreads);
  size_t value = 0;
  for (const std::string& event : plug.events)
  {
    int idx = -1, source = -1;
    if (std::sscanf(event.c_str(), "changeUI %d %d", &idx, &source) != 2 || source != kHost)
      continue;
    ASSERT_TRUE(idx >= 0 && idx < kThreads) << event;
    ASSERT_LT(value, plug.delegateValues.size());
    received[idx].push_back(plug.delegateValues[value++]);
  }
  EXPECT_EQ(value, plug.delegateValues.size()) << "every value comes with its notice";
  for (int p = 0; p < kThreads; ++p)
  {
    ASSERT_EQ(received[p].size(), static_cast<size_t>(kValuesEach)) << "thread " << p << ": none dropped";
    EXPECT_TRUE(std::is_sorted(received[p].begin(), received[p].end())) << "thread " << p;
    EXPECT_EQ(received[p].back(), kValuesEach - 1) << "thread " << p;
  }
}
