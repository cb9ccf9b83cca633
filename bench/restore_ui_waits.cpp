// How long the UI thread waits while a host restores a session on a thread of its own: the state
// names two 10-minute 48 kHz stereo samples (one 16-bit, one float), and while their decoding runs
// the UI thread calls getState (a host's autosave), drops a 0.1 s sample on a layer (as the editor
// does) or presses INIT. Each round restores the state once, and one of the three calls starts a
// tenth of a lone restore's time after the restore began, inside the decoding of its first sample;
// a round whose call started after the restore had ended did not overlap it and is done again. Both
// layers are empty while the call runs (a restore that commits both samples at its end has not yet
// committed either), so that its time is its wait and not the release of a sample it replaces.
// "<call>_wait_over_restore" is the longest wait of that call's rounds over the restore's own time
// in the same round: the longest, because a user feels every freeze, and over the same round's
// restore so that the machine's load weighs on both alike. A state lock held across the decoding
// makes it near 1; "<call>_wait_ms" and "restore_ms" (the median restore) are for the log.
#include "plugin/Brimvale.h"
#include "tests/engine/support/TestWavFiles.h"
#include "tests/host/TestSignal.h"
#include "tools/wav/WavFile.h"

#include "public.sdk/source/common/memorystream.h"

#include <benchmark/benchmark.h>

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
using Clock = std::chrono::steady_clock;
using Steinberg::kResultOk;
using Steinberg::MemoryStream;
using Steinberg::owned;

constexpr double kLongSeconds = 600.0;
constexpr double kShortSeconds = 0.1;
constexpr int kRate = 48000;
// Rounds of each call per run; a run that cannot overlap a call this often in as many more gives up.
constexpr int kRoundsPerCall = 3;
constexpr int kMaxTriesPerCall = 2 * kRoundsPerCall;

// As a host lets an instance go, on every way out of the benchmark.
struct ReleasePlug
{
  void operator()(Brimvale* plug) const
  {
    plug->terminate();
    plug->release();
  }
};
using Plug = std::unique_ptr<Brimvale, ReleasePlug>;

// Written once per program; every run after the first reads them from the page cache.
struct Samples
{
  Samples()
  : pcm16(folder.Path() + "/ten minutes, 16-bit.wav")
  , float32(folder.Path() + "/ten minutes, float.wav")
  , dropped(folder.Path() + "/dropped.wav")
  , written(Write(pcm16, kLongSeconds, wavwriter::EWavFormat::kPcm16) &&
            Write(float32, kLongSeconds, wavwriter::EWavFormat::kFloat32) &&
            Write(dropped, kShortSeconds, wavwriter::EWavFormat::kPcm16))
  {}

  static bool Write(const std::string& path, double seconds, wavwriter::EWavFormat format)
  {
    return wavwriter::WriteWav(path, testhost::MakeTestSignal(kRate, seconds), kRate, format);
  }

  const enginetest::TempFolder folder;
  const std::string pcm16, float32, dropped;
  const bool written;
};

std::vector<char> SavedState(Brimvale& plug)
{
  auto out = owned(new MemoryStream());
  if (plug.getState(out) != kResultOk)
    return {};
  Steinberg::int64 size = 0;
  out->tell(&size);
  return std::vector<char>(out->getData(), out->getData() + size);
}

bool Restore(Brimvale& plug, const std::vector<char>& state)
{
  auto in = owned(new MemoryStream(const_cast<char*>(state.data()), static_cast<Steinberg::TSize>(state.size())));
  return plug.setState(in) == kResultOk;
}

double Seconds(Clock::duration duration)
{
  return std::chrono::duration<double>(duration).count();
}

struct Round
{
  bool overlapped = false;
  double waitSeconds = 0.0;
  double restoreSeconds = 0.0;
};

// Restores the state on a host thread and makes the UI thread's call `lead` after the restore
// began. INIT first, so that neither layer already plays a file the state names and the restore
// decodes both.
bool RunRound(Brimvale& plug, const std::vector<char>& state, Clock::duration lead, const std::function<void()>& call,
              Round& round)
{
  plug.ResetToInitState();
  std::atomic<bool> started{false}, restored{true};
  Clock::time_point begin, end;
  std::thread host([&] {
    begin = Clock::now();
    started.store(true, std::memory_order_release);
    restored = Restore(plug, state);
    end = Clock::now();
  });
  while (!started.load(std::memory_order_acquire))
    std::this_thread::yield();
  std::this_thread::sleep_until(begin + lead);
  const Clock::time_point callStart = Clock::now();
  call();
  const Clock::time_point callEnd = Clock::now();
  host.join();
  round.overlapped = callStart < end;
  round.waitSeconds = Seconds(callEnd - callStart);
  round.restoreSeconds = Seconds(end - begin);
  return restored;
}

struct Call
{
  const char* name;
  std::function<void(Brimvale&, const std::string& dropped, int round)> make;
};

const Call kCalls[] = {
  {"getstate", [](Brimvale& plug, const std::string&, int) { benchmark::DoNotOptimize(SavedState(plug).size()); }},
  // Onto layer A or B by turns, as a user drops onto either.
  {"drop",
   [](Brimvale& plug, const std::string& dropped, int round) {
     benchmark::DoNotOptimize(round % 2 ? plug.LoadSampleB(dropped.c_str()) : plug.LoadSampleA(dropped.c_str()));
   }},
  {"init", [](Brimvale& plug, const std::string&, int) { plug.ResetToInitState(); }},
};

double Median(std::vector<double> values)
{
  const auto middle = values.begin() + static_cast<std::ptrdiff_t>(values.size() / 2);
  std::nth_element(values.begin(), middle, values.end());
  return *middle;
}

void UiWaitsDuringRestore(benchmark::State& state)
{
  static const Samples samples;
  if (!samples.written)
  {
    state.SkipWithError("the samples could not be written");
    return;
  }
  Plug plug(new Brimvale(iplug::InstanceInfo()));
  if (plug->initialize(nullptr) != kResultOk || !plug->LoadSampleA(samples.pcm16.c_str()) ||
      !plug->LoadSampleB(samples.float32.c_str()))
  {
    state.SkipWithError("the samples did not load");
    return;
  }
  const std::vector<char> restored = SavedState(*plug);
  // A lone restore, for the calls' lead; it also warms the page cache.
  plug->ResetToInitState();
  const Clock::time_point aloneStart = Clock::now();
  const bool restoredAlone = Restore(*plug, restored);
  const Clock::duration lead = (Clock::now() - aloneStart) / 10;
  if (!restoredAlone)
  {
    state.SkipWithError("the state was not restored");
    return;
  }

  std::vector<double> worst(std::size(kCalls), 0.0), worstMs(std::size(kCalls), 0.0), restores;
  for (auto _ : state)
  {
    for (size_t c = 0; c < std::size(kCalls); ++c)
    {
      int overlapped = 0;
      for (int tries = 0; overlapped < kRoundsPerCall; ++tries)
      {
        if (tries == kMaxTriesPerCall)
        {
          state.SkipWithError((std::string("the ") + kCalls[c].name + " call kept missing the restore").c_str());
          return;
        }
        Round round;
        const auto call = [&] { kCalls[c].make(*plug, samples.dropped, tries); };
        if (!RunRound(*plug, restored, lead, call, round))
        {
          state.SkipWithError("the state was not restored");
          return;
        }
        if (!round.overlapped)
          continue;
        ++overlapped;
        restores.push_back(round.restoreSeconds);
        worst[c] = std::max(worst[c], round.waitSeconds / round.restoreSeconds);
        worstMs[c] = std::max(worstMs[c], round.waitSeconds * 1e3);
      }
    }
  }
  state.counters["restore_ms"] = Median(restores) * 1e3;
  for (size_t c = 0; c < std::size(kCalls); ++c)
  {
    state.counters[std::string(kCalls[c].name) + "_wait_over_restore"] = worst[c];
    state.counters[std::string(kCalls[c].name) + "_wait_ms"] = worstMs[c];
  }
}
// A run is some seconds of restores, so it is done once; the floor's script repeats the program's
// runs and holds the best against each ceiling.
BENCHMARK(UiWaitsDuringRestore)->Iterations(1)->UseRealTime()->Unit(benchmark::kMillisecond);
} // namespace
