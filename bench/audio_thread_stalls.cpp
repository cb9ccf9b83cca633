// The longest block the audio thread renders while the main thread loads and clears 10-minute
// samples. A block waits for whatever the main thread does under the engine's lock, and a 10-minute
// stereo sample is 220 MiB of floats: released under the lock, its memory would hold one block for
// as long as the release takes, many times any other block. The engine plays at 48 kHz in 64-frame
// blocks, paced as a device asks for them; each block is timed by the wall clock, as the device's
// deadline counts it. "longest_over_median" is the longest block during the main thread's actions
// over their median block, "longest_over_steady_longest" the same longest over the longest of as many
// blocks of steady playing with the main thread idle, and "longest_us" that longest block itself.
#include "bench/engine_bench.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace
{
using brimvale::engine::BrimvaleEngine;
using Clock = std::chrono::steady_clock;

constexpr int kBlockFrames = 64;
constexpr size_t kSampleFrames = 10 * 60 * 48000;
const auto kBlockPeriod = std::chrono::duration_cast<Clock::duration>(
  std::chrono::duration<double>(kBlockFrames / enginebench::kRate));

// How often the waiting main thread looks, seldom enough to leave the audio thread alone, and how long
// it pauses between two actions: some blocks' time.
constexpr auto kPollPeriod = std::chrono::milliseconds(10);

// Room for two minutes of blocks at the device's pace, far more than a run takes.
constexpr size_t kMaxBlocks = 120 * 48000 / kBlockFrames;

// Written once per program: generating it takes a few seconds.
const std::string& TenMinuteSample()
{
  static const enginetest::TempFolder folder;
  static const std::string path = folder.Write("ten-minutes.wav",
                                               enginetest::StereoSineWav(48000, kSampleFrames, 220.0, 331.0, 0.5));
  return path;
}

// Renders 64-frame blocks on a thread of its own, one per period of the device, until stopped, and
// keeps each block's time. Blocks() counts those rendered so far, so that the other thread can mark
// where each phase begins.
class AudioThread
{
public:
  explicit AudioThread(BrimvaleEngine& engine)
  : mEngine(engine)
  , mBlock(kBlockFrames)
  , mSeconds(kMaxBlocks, 0.0)
  , mThread([this] { Run(); })
  {}

  ~AudioThread() { Stop(); }

  size_t Blocks() const { return mCount.load(std::memory_order_acquire); }

  // Waits until the thread has rendered this many blocks in all; false when it ran out of room.
  bool WaitForBlocks(size_t blocks) const
  {
    while (Blocks() < blocks)
    {
      if (Blocks() >= kMaxBlocks)
        return false;
      std::this_thread::sleep_for(kPollPeriod);
    }
    return true;
  }

  // The times of blocks [begin, end) in seconds; only once stopped.
  std::vector<double> Seconds(size_t begin, size_t end) const
  {
    return std::vector<double>(mSeconds.begin() + static_cast<std::ptrdiff_t>(begin),
                               mSeconds.begin() + static_cast<std::ptrdiff_t>(std::min(end, mSeconds.size())));
  }

  void Stop()
  {
    mStop = true;
    if (mThread.joinable())
      mThread.join();
  }

private:
  void Run()
  {
    const BrimvaleEngine::Params params;
    Clock::time_point due = Clock::now();
    for (size_t i = 0; i < kMaxBlocks && !mStop; ++i)
    {
      const Clock::time_point start = Clock::now();
      mBlock.Render(mEngine, params);
      mSeconds[i] = std::chrono::duration<double>(Clock::now() - start).count();
      mCount.store(i + 1, std::memory_order_release);
      // A late block is not made up for with blocks back to back: the device asks again a period on.
      due = std::max(due + kBlockPeriod, Clock::now());
      std::this_thread::sleep_until(due);
    }
  }

  BrimvaleEngine& mEngine;
  enginebench::StereoBlock mBlock;
  // Filled before the thread starts, so that it writes only to memory already there.
  std::vector<double> mSeconds;
  std::atomic<size_t> mCount{0};
  std::atomic<bool> mStop{false};
  std::thread mThread;
};

// What a user and a host do on the main thread with long samples: a load over the playing sample
// (which releases the old one), each way of clearing, each releasing a sample, a load into an empty
// layer, and a state restored without a Reset, loading both layers. It leaves both loaded. The main
// thread waits a little after each, as between a user's clicks, so that a block waits for one action
// at the most.
bool ActOnSamples(BrimvaleEngine& engine, const char* path)
{
  const std::function<bool()> actions[] = {
    [&] { return engine.LoadSampleA(path); },    [&] { return engine.ClearSampleA(), true; },
    [&] { return engine.LoadSampleA(path); },    [&] { return engine.ClearSampleB(), true; },
    [&] { return engine.ClearSamples(), true; }, [&] { return engine.LoadSampleA(path) && engine.LoadSampleB(path); },
  };
  bool loaded = true;
  for (const auto& action : actions)
  {
    loaded = action() && loaded;
    std::this_thread::sleep_for(kPollPeriod);
  }
  return loaded;
}

double Longest(const std::vector<double>& seconds)
{
  return seconds.empty() ? 0.0 : *std::max_element(seconds.begin(), seconds.end());
}

double Median(std::vector<double> seconds)
{
  if (seconds.empty())
    return 0.0;
  const auto middle = seconds.begin() + static_cast<std::ptrdiff_t>(seconds.size() / 2);
  std::nth_element(seconds.begin(), middle, seconds.end());
  return *middle;
}

// One iteration is a whole run: the actions, then steady playing for as many blocks, so that both
// longest blocks are the longest of as many.
void AudioThreadDuringSampleActions(benchmark::State& state)
{
  // Loading two such samples takes a while, so the engine is kept for every run: the actions leave
  // it as they found it.
  static const std::unique_ptr<BrimvaleEngine> engine = [] {
    auto loaded = enginebench::MakePlayingEngine(enginebench::kRate, TenMinuteSample());
    if (loaded)
      loaded->ReserveFrames(kBlockFrames);
    return loaded;
  }();
  if (!engine)
  {
    state.SkipWithError("sample did not load");
    return;
  }
  const char* path = TenMinuteSample().c_str();

  double longest = 0.0, median = 0.0, steadyLongest = 0.0;
  for (auto _ : state)
  {
    AudioThread audio(*engine);
    bool loaded = true, roomy = audio.WaitForBlocks(enginebench::kWarmUpBlocks);
    const size_t actionsBegin = audio.Blocks();
    if (roomy)
      loaded = ActOnSamples(*engine, path);
    const size_t actionsEnd = audio.Blocks();
    roomy = roomy && audio.WaitForBlocks(2 * actionsEnd - actionsBegin);
    audio.Stop();
    if (!loaded || !roomy)
    {
      state.SkipWithError(loaded ? "the actions took too long" : "sample did not load");
      return;
    }

    const std::vector<double> actions = audio.Seconds(actionsBegin, actionsEnd);
    longest = Longest(actions);
    median = Median(actions);
    steadyLongest = Longest(audio.Seconds(actionsEnd, 2 * actionsEnd - actionsBegin));
  }

  state.counters["longest_us"] = longest * 1e6;
  state.counters["median_us"] = median * 1e6;
  state.counters["steady_longest_us"] = steadyLongest * 1e6;
  state.counters["longest_over_median"] = median > 0.0 ? longest / median : 0.0;
  state.counters["longest_over_steady_longest"] = steadyLongest > 0.0 ? longest / steadyLongest : 0.0;
}
// A run takes seconds, so it is done once; the floor's script repeats the program's runs and holds the
// best against the bound.
BENCHMARK(AudioThreadDuringSampleActions)->Iterations(1)->UseRealTime()->Unit(benchmark::kMillisecond);
} // namespace
