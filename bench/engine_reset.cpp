// What a Reset at the rate the engine already runs at costs, as a host's stopping processing
// (setProcessing(false)) asks for one, perhaps on its audio thread between two blocks. Only the first
// Reset at a rate sizes the Space's memory; the ones after it clear that memory, which grows with the
// rate. "reset_over_block" is a Reset's time over a steady 512-frame block's at the same rate: how
// many such blocks it costs.
#include "bench/engine_bench.h"

#include <memory>

namespace
{
using brimvale::engine::BrimvaleEngine;

constexpr int kBlockFrames = 512;
constexpr int kUnsteadyBlocks = 2;

void EngineReset(benchmark::State& state)
{
  const double rate = static_cast<double>(state.range(0));
  const std::unique_ptr<BrimvaleEngine> engine = enginebench::MakePlayingEngine(rate);
  if (!engine)
  {
    state.SkipWithError("sample did not load");
    return;
  }
  engine->ReserveFrames(kBlockFrames);
  enginebench::StereoBlock block(kBlockFrames);
  const BrimvaleEngine::Params params;
  for (int i = 0; i < enginebench::kWarmUpBlocks; ++i)
    block.Render(*engine, params);

  // This thread's CPU time, the Resets and the blocks taking turns, so that the machine's load weighs
  // on both alike. The first blocks after a Reset are not steady (the two first cost about half as
  // much again here), so a block is timed once they have passed.
  double resetSeconds = 0.0, blockSeconds = 0.0;
  for (auto _ : state)
  {
    const double start = enginebench::ThreadCpuSeconds();
    engine->Reset(rate);
    resetSeconds += enginebench::ThreadCpuSeconds() - start;
    for (int i = 0; i < kUnsteadyBlocks; ++i)
      block.Render(*engine, params);
    const double blockStart = enginebench::ThreadCpuSeconds();
    block.Render(*engine, params);
    blockSeconds += enginebench::ThreadCpuSeconds() - blockStart;
  }

  state.counters["reset_us"] = benchmark::Counter(resetSeconds * 1e6, benchmark::Counter::kAvgIterations);
  state.counters["block_us"] = benchmark::Counter(blockSeconds * 1e6, benchmark::Counter::kAvgIterations);
  state.counters["reset_over_block"] = blockSeconds > 0.0 ? resetSeconds / blockSeconds : 0.0;
}
BENCHMARK(EngineReset)
  ->ArgName("rate")
  ->Arg(48000)
  ->Arg(96000)
  ->Arg(192000)
  ->Arg(384000)
  ->Unit(benchmark::kMicrosecond);
} // namespace
