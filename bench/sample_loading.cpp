// Decoding a minute of each accepted WAV layout: the engine's own reader next to libsndfile on the
// same file, both ending in 32-bit float frames in memory. The two take turns inside each iteration,
// the first of them alternating, so that whatever else the machine does weighs on both alike.
// "ratio_to_libsndfile" is the median over the turns of the engine's time over libsndfile's in the
// same turn; "engine_ms" and "libsndfile_ms" are each reader's median time per load.
#include "engine/SampleBuffer.h"
#include "engine/SampleFiles.h"
#include "tests/engine/support/TestWavFiles.h"
#include "tools/wav/WavBuilder.h"
#include "utility/MathConstants.h"

#include <benchmark/benchmark.h>
#include <sndfile.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

using brimvale::engine::LoadWavFile;
using brimvale::engine::SampleBuffer;

namespace
{
using Clock = std::chrono::steady_clock;

constexpr uint32_t kRate = 48000;
constexpr size_t kFrames = 60 * kRate;
// Turns per run: enough for a median that one preempted load does not move.
constexpr int kTurns = 9;

struct Layout
{
  const char* name;
  uint16_t formatTag;
  uint16_t channels;
  uint16_t bits;
};

const Layout kLayouts[] = {
  {"pcm16_mono", 1, 1, 16}, {"pcm16_stereo", 1, 2, 16}, {"pcm24_mono", 1, 1, 24},   {"pcm24_stereo", 1, 2, 24},
  {"pcm32_mono", 1, 1, 32}, {"pcm32_stereo", 1, 2, 32}, {"float32_mono", 3, 1, 32}, {"float32_stereo", 3, 2, 32},
};

// A chord on each side, one of them swelling, over a little noise, so that every byte of the
// samples varies as in a recording.
std::vector<uint8_t> MinuteOf(const Layout& layout)
{
  const double twoPi = brimvale::utility::kTwoPi;
  std::vector<double> samples;
  samples.reserve(kFrames * layout.channels);
  uint32_t noise = 1;
  for (size_t i = 0; i < kFrames; ++i)
  {
    const double t = static_cast<double>(i) / kRate;
    noise = noise * 1664525u + 1013904223u;
    const double hiss = 0.01 * (static_cast<double>(noise >> 8) / 8388608.0 - 1.0);
    samples.push_back(0.4 * std::sin(twoPi * 110.0 * t) + 0.2 * std::sin(twoPi * 164.8 * t) + hiss);
    if (layout.channels == 2)
      samples.push_back((0.3 + 0.2 * std::sin(twoPi * 0.25 * t)) * std::sin(twoPi * 138.6 * t) + hiss);
  }
  return wavwriter::WavBuilder()
    .Header()
    .Fmt(layout.formatTag, layout.channels, kRate, layout.bits)
    .Data(samples)
    .Bytes();
}

// Each layout's file is written once per program, for both readers and every run.
const std::string& MinuteFile(const Layout& layout)
{
  static const enginetest::TempFolder folder;
  static std::map<std::string, std::string> paths;
  std::string& path = paths[layout.name];
  if (path.empty())
    path = folder.Write(std::string(layout.name) + ".wav", MinuteOf(layout));
  return path;
}

// Frames decoded, zero on failure.
size_t LoadWithEngine(const std::string& path)
{
  SampleBuffer buffer;
  if (!LoadWavFile(path.c_str(), buffer, "minute"))
    return 0;
  benchmark::DoNotOptimize(buffer.left.data());
  benchmark::DoNotOptimize(buffer.right.data());
  return buffer.left.size();
}

size_t LoadWithSndfile(const std::string& path)
{
  SF_INFO info{};
  SNDFILE* file = sf_open(path.c_str(), SFM_READ, &info);
  if (file == nullptr)
    return 0;
  std::vector<float> frames(static_cast<size_t>(info.frames) * static_cast<size_t>(info.channels));
  const sf_count_t read = sf_readf_float(file, frames.data(), info.frames);
  sf_close(file);
  benchmark::DoNotOptimize(frames.data());
  return read < 0 ? 0 : static_cast<size_t>(read);
}

// Seconds one load took; negative when the file did not load whole.
double TimeLoad(size_t (*load)(const std::string&), const std::string& path)
{
  const Clock::time_point start = Clock::now();
  const size_t frames = load(path);
  const std::chrono::duration<double> elapsed = Clock::now() - start;
  return frames == kFrames ? elapsed.count() : -1.0;
}

double Median(std::vector<double> values)
{
  const auto middle = values.begin() + static_cast<std::ptrdiff_t>(values.size() / 2);
  std::nth_element(values.begin(), middle, values.end());
  return *middle;
}

void SampleLoad(benchmark::State& state, Layout layout)
{
  const std::string& path = MinuteFile(layout);
  std::vector<double> engine, sndfile, ratios;
  for (auto _ : state)
  {
    const bool engineFirst = ratios.size() % 2 == 0;
    double engineSeconds = engineFirst ? TimeLoad(&LoadWithEngine, path) : 0.0;
    const double sndfileSeconds = TimeLoad(&LoadWithSndfile, path);
    if (!engineFirst)
      engineSeconds = TimeLoad(&LoadWithEngine, path);
    if (engineSeconds < 0.0 || sndfileSeconds <= 0.0)
    {
      state.SkipWithError("the file did not load whole");
      return;
    }
    engine.push_back(engineSeconds);
    sndfile.push_back(sndfileSeconds);
    ratios.push_back(engineSeconds / sndfileSeconds);
  }
  state.counters["engine_ms"] = Median(engine) * 1e3;
  state.counters["libsndfile_ms"] = Median(sndfile) * 1e3;
  state.counters["ratio_to_libsndfile"] = Median(ratios);
}

const bool kRegistered = [] {
  for (const Layout& layout : kLayouts)
    benchmark::RegisterBenchmark((std::string("SampleLoad/") + layout.name).c_str(), SampleLoad, layout)
      ->Iterations(kTurns)
      ->Unit(benchmark::kMillisecond)
      ->UseRealTime();
  return true;
}();
} // namespace
