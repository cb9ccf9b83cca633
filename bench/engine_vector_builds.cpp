// The default patch rendered by each build of the engine's vector loops (engine/cloudseed/
// WideVectors.h): the wide one and the baseline, which a processor without the wide unit runs and
// so does every process started with BRIMVALE_BASELINE_BUILDS. The two take turns inside one run, so
// that the machine's load weighs on both alike and their ratio holds where each figure alone would
// not.
#include "bench/engine_bench.h"
#include "engine/cloudseed/WideVectors.h"

#include <algorithm>
#include <memory>

namespace
{
using brimvale::engine::BrimvaleEngine;
using enginebench::StereoBlock;
using Params = BrimvaleEngine::Params;

// Frames each build renders in its turn: enough blocks that reading the thread's clock costs
// nothing beside them, few enough that one run holds many turns.
constexpr int kTurnFrames = 4096;

// This thread's CPU seconds for one build's turn.
double RenderTurn(bool wide, BrimvaleEngine& engine, StereoBlock& block, const Params& params, int blocks)
{
  Cloudseed::UseWideVectors(wide);
  const double start = enginebench::ThreadCpuSeconds();
  for (int i = 0; i < blocks; ++i)
    block.Render(engine, params);
  return enginebench::ThreadCpuSeconds() - start;
}

void EngineWideAndBaseline(benchmark::State& state)
{
  if (!Cloudseed::ProcessorHasWideVectors())
  {
    // scripts/bench-floor counts an error that starts so as a skip, and holds no bound against it.
    state.SkipWithError("skipped: the processor has no AVX2, so it runs the baseline build only");
    return;
  }
  const std::unique_ptr<BrimvaleEngine> engine = enginebench::MakePlayingEngine();
  if (engine == nullptr)
  {
    state.SkipWithError("sample did not load");
    return;
  }

  StereoBlock block(static_cast<int>(state.range(0)));
  const int blocks = std::max(1, kTurnFrames / block.Frames());
  const Params params;
  const bool chosenAtLoad = Cloudseed::WideVectorsAvailable();
  for (int i = 0; i < enginebench::kWarmUpBlocks; ++i)
    RenderTurn(i % 2 == 0, *engine, block, params, 1);

  double wideSeconds = 0.0, baselineSeconds = 0.0;
  for (auto _ : state)
  {
    wideSeconds += RenderTurn(true, *engine, block, params, blocks);
    baselineSeconds += RenderTurn(false, *engine, block, params, blocks);
  }
  Cloudseed::UseWideVectors(chosenAtLoad);

  // Seconds of audio per second of this thread's CPU time, as each build rendered them; their ratio
  // is the baseline's speed as a share of the wide build's.
  const double audioSeconds = static_cast<double>(state.iterations()) * blocks * block.Frames() / enginebench::kRate;
  const double wide = wideSeconds > 0.0 ? audioSeconds / wideSeconds : 0.0;
  const double baseline = baselineSeconds > 0.0 ? audioSeconds / baselineSeconds : 0.0;
  state.counters["wide_realtime_factor"] = wide;
  state.counters["baseline_realtime_factor"] = baseline;
  state.counters["baseline_over_wide"] = wide > 0.0 ? baseline / wide : 0.0;
}
BENCHMARK(EngineWideAndBaseline)->Arg(512)->Arg(64)->Unit(benchmark::kMicrosecond);
} // namespace
