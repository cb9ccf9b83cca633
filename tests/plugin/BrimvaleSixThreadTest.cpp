// Every lock of the plug-in's taken at once from the six threads a busy host runs: the UI thread
// ticks every instance's timer with the editor open, drops samples and presses INIT; one host
// thread restores states, another saves them and sets values; the audio thread processes; a worker
// makes and releases instances. The ThreadSanitizer lane runs this with its deadlock detection on,
// to find what the threads share unguarded and any two locks taken in both orders; every lane
// checks that each call succeeds and that no save names a sample never loaded.
#include "tests/host/TestSignal.h"
#include "tests/host/TestTempPath.h"
#include "tests/plugin/ObservedBrimvale.h"
#include "tests/plugin/StateStreams.h"
#include "tests/plugin/StereoOutputBlock.h"
#include "tests/plugin/WorkerInstances.h"
#include "tests/support/UnderSanitizer.h"
#include "tools/host/BrimvaleState.h"
#include "tools/wav/WavFile.h"

#include "public.sdk/source/common/memorystream.h"
#include "public.sdk/source/vst/hosting/eventlist.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <functional>
#include <string>
#include <thread>
#include <vector>

using namespace Steinberg;
using namespace Steinberg::Vst;
using namespace statestreams;

namespace
{

using Clock = std::chrono::steady_clock;

// The UI thread's rounds: enough for every thread to overlap every other, then more while the
// budget lasts; fewer under the sanitizers, which need no more to find a race and run many times
// slower.
constexpr int kMaxRounds = testsupport::kUnderSanitizer ? 600 : 5000;
constexpr int kMinRounds = 20;
constexpr auto kBudget = std::chrono::seconds(3);
constexpr int kMinCallsEach = 5; // of every other thread, before the UI thread may stop
constexpr int32 kBlock = 128;

/** Runs each loop on a thread of its own until stopped, counting its calls and its failed ones. */
class Threads
{
public:
  using Loop = std::function<bool(long call, const std::atomic<bool>& stop)>; // false: the call failed
  explicit Threads(std::initializer_list<Loop> loops) : mCalls(loops.size()), mFailures(loops.size())
  {
    size_t i = 0;
    for (const Loop& loop : loops)
    {
      mThreads.emplace_back([this, loop, i] {
        for (long call = 0; !mStop.load(); ++call)
        {
          mFailures[i] += !loop(call, mStop);
          ++mCalls[i];
        }
      });
      ++i;
    }
  }
  ~Threads() { Join(); }
  bool EachCalledAtLeast(long n) const
  {
    return std::all_of(mCalls.begin(), mCalls.end(), [n](const std::atomic<long>& c) { return c.load() >= n; });
  }
  void Join()
  {
    mStop = true;
    for (auto& t : mThreads)
      if (t.joinable())
        t.join();
  }
  long Calls(size_t i) const { return mCalls[i]; }
  long Failures(size_t i) const { return mFailures[i]; }

private:
  std::atomic<bool> mStop{false};
  std::vector<std::atomic<long>> mCalls, mFailures;
  std::vector<std::thread> mThreads;
};

TEST(BrimvaleSixThreads, EveryLockTakenAtOnce)
{
  // Names of lengths far apart, so that a torn path cannot pass for another.
  std::vector<std::string> paths;
  for (const char* name : {"a.wav", "a sample with a much longer name than the others.wav", "dröne – c.wav"})
  {
    paths.push_back(testhost::TestTempPath("brimvale-six-threads", name));
    ASSERT_TRUE(
      wavwriter::WriteWav(paths.back(), testhost::MakeTestSignal(8000, 0.05), 8000, wavwriter::EWavFormat::kPcm16));
  }
  const auto named = [&paths](const std::string& path) {
    return path.empty() || std::find(paths.begin(), paths.end(), path) != paths.end();
  };

  ObservedPtr plug = MakeObserved();
  ASSERT_EQ(plug->initialize(nullptr), kResultOk);
  ProcessSetup setup{kRealtime, kSample32, kBlock, 48000.0};
  ASSERT_EQ(plug->setupProcessing(setup), kResultOk);
  ASSERT_EQ(plug->activateBus(kAudio, kOutput, 0, true), kResultOk);
  ASSERT_EQ(plug->setActive(true), kResultOk);
  ASSERT_EQ(plug->setProcessing(true), kResultOk);
  // Two states naming two of the samples each, the restorer's to take in turn.
  std::vector<char> states[2];
  for (int i = 0; i < 2; ++i)
  {
    ASSERT_TRUE(plug->LoadSampleA(paths[i].c_str()));
    ASSERT_TRUE(plug->LoadSampleB(paths[2 - i].c_str()));
    states[i] = SavedBytes(*plug);
    ASSERT_FALSE(states[i].empty());
  }
  ASSERT_TRUE(plug->OpenEditor());

  brimvaletest::StereoOutputBlock output(kBlock);
  ProcessData& block = output.data;
  EventList events(2);
  block.inputEvents = &events;

  brimvaletest::TickRounds rounds;
  std::atomic<int> instances{0};
  std::vector<std::string> tornPaths; // the saver's until it is joined
  int round = 0;
  {
    Threads threads{
      // A host thread restoring sessions.
      [&](long call, const std::atomic<bool>&) { return SetState(*plug, states[call % 2]) == kResultOk; },
      // Another saving them and setting values, as an autosave and a control surface do.
      [&](long call, const std::atomic<bool>&) {
        const auto state = testhost::BrimvaleState::Parse(SavedBytes(*plug));
        if (state && (!named(state->pathA) || !named(state->pathB)) && tornPaths.size() < 5)
          tornPaths.push_back(named(state->pathA) ? state->pathB : state->pathA);
        plug->setParamNormalized(static_cast<ParamID>(call % kNumParams), static_cast<double>(call % 11) / 10.0);
        return state.has_value();
      },
      // The audio thread, a note in every fourth block so that the meters have something to send.
      [&](long call, const std::atomic<bool>&) {
        events.clear();
        if (call % 4 == 0)
        {
          Event on{};
          on.type = Event::kNoteOnEvent;
          on.noteOn = {0, static_cast<int16>(48 + call % 24), 0.0f, 0.8f, 0, -1};
          events.addEvent(on);
        }
        return plug->process(block) == kResultOk;
      },
      // A worker making and releasing instances of its own.
      [&](long, const std::atomic<bool>& stop) {
        instances += brimvaletest::MakeAndReleaseInstances(rounds, 1, stop);
        return true;
      },
    };

    const auto deadline = Clock::now() + kBudget;
    for (; round < kMaxRounds &&
           (round < kMinRounds || !threads.EachCalledAtLeast(kMinCallsEach) || Clock::now() < deadline);
         ++round)
    {
      rounds.Tick();
      EXPECT_TRUE(plug->LoadSampleA(paths[round % paths.size()].c_str()));
      EXPECT_TRUE(plug->LoadSampleB(paths[(round + 1) % paths.size()].c_str()));
      if (round % 4 == 3)
        plug->ResetToInitState();
      plug->Forget(); // what the editor was sent, only recorded here
    }
    threads.Join();
    const char* names[] = {"restores", "saves", "blocks", "instances made"};
    for (size_t i = 0; i < std::size(names); ++i)
    {
      EXPECT_GE(threads.Calls(i), kMinCallsEach) << names[i];
      EXPECT_EQ(threads.Failures(i), 0) << "of " << threads.Calls(i) << " " << names[i];
    }
    std::printf("%d UI rounds, %ld restores, %ld saves, %ld blocks, %d instances made and released\n", round,
                threads.Calls(0), threads.Calls(1), threads.Calls(2), instances.load());
  }
  for (const std::string& torn : tornPaths)
    ADD_FAILURE() << "a state saved during the run names a sample never loaded: \"" << torn << "\"";

  plug->CloseWindow();
  plug->setProcessing(false);
  plug->setActive(false);
  plug->terminate();
}

} // namespace
