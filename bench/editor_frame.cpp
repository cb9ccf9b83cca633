// Cost of a frame of the instrument's whole editor (1480 x 360, every control) on the software
// renderer: everything redrawn, the steady tick of an open editor (what the plug-in's timer moves,
// redrawn), and an idle tick with nothing dirty.
#include "plugin/Brimvale.h"

#include "igraphics/platforms/IGraphicsHeadless.h"
#include "iplug/IPlugPeakAvgSender.h"

#include <benchmark/benchmark.h>
#include <glad/gl.h>

#include <chrono>
#include <memory>

namespace
{

using namespace iplug::igraphics;

struct ReleasePlug
{
  void operator()(Brimvale* plug) const { plug->release(); }
};

struct OpenEditor
{
  OpenEditor()
  {
    plug->OpenWindow(nullptr);
    graphics = static_cast<IGraphicsHeadless*>(plug->GetUI());
    if (!graphics)
      return; // no EGL context: GL cannot be called, the benchmarks report the error
    graphics->Tick();
    glFinish();
  }
  ~OpenEditor() { plug->CloseWindow(); }

  std::unique_ptr<Brimvale, ReleasePlug> plug{new Brimvale(iplug::InstanceInfo())};
  IGraphicsHeadless* graphics = nullptr;
};

// A frame counts once the renderer has finished it: it draws on its own threads, so a frame costs
// wall-clock time.
void DrawDirty(IGraphicsHeadless& graphics)
{
  graphics.Tick();
  glFinish();
}

void DrawEverything(IGraphicsHeadless& graphics)
{
  graphics.SetAllControlsDirty();
  DrawDirty(graphics);
}

// What one 20 ms timer tick of the plug-in brings an open editor while audio plays: a meter record
// as the meter sender passes it on, then the idle code's previews (the panel's Motion scopes and
// Blend preview, the filter curve); then the redraw.
void SteadyTick(Brimvale& plug, IGraphicsHeadless& graphics)
{
  iplug::ISenderData<2, iplug::IPeakAvg> meter{kCtrlTagMeter, 2, 0};
  meter.vals[0] = {0.5f, 0.25f};
  meter.vals[1] = {0.4f, 0.2f};
  plug.SendControlMsgFromDelegate(kCtrlTagMeter, 0, static_cast<int>(sizeof(meter)), &meter);
  plug.OnIdle();
  DrawDirty(graphics);
}

template <typename Frame>
double WallSeconds(Frame&& frame)
{
  const auto start = std::chrono::steady_clock::now();
  frame();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void BM_EditorFullFrame(benchmark::State& state)
{
  OpenEditor editor;
  if (!editor.graphics)
  {
    state.SkipWithError("no EGL context");
    return;
  }
  for (auto _ : state)
    DrawEverything(*editor.graphics);
  state.counters["frames_per_second"] = benchmark::Counter(1, benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_EditorFullFrame)->Unit(benchmark::kMillisecond)->UseRealTime();

// The time is the steady tick's. A full frame follows each tick, timed apart: the two take turns, so
// the machine's load weighs on both alike and their ratio holds where each figure alone would not.
void BM_EditorSteadyTick(benchmark::State& state)
{
  OpenEditor editor;
  if (!editor.graphics)
  {
    state.SkipWithError("no EGL context");
    return;
  }
  auto tick = [&editor] { SteadyTick(*editor.plug, *editor.graphics); };
  tick(); // the meter's first value and the previews' first step
  double tickSeconds = 0.0, fullSeconds = 0.0;
  for (auto _ : state)
  {
    const double seconds = WallSeconds(tick);
    state.SetIterationTime(seconds);
    tickSeconds += seconds;
    fullSeconds += WallSeconds([&editor] { DrawEverything(*editor.graphics); });
  }
  state.counters["full_frame_ms"] = benchmark::Counter(fullSeconds * 1e3, benchmark::Counter::kAvgIterations);
  state.counters["tick_over_full"] = fullSeconds > 0.0 ? tickSeconds / fullSeconds : 0.0;
}
BENCHMARK(BM_EditorSteadyTick)->Unit(benchmark::kMillisecond)->UseManualTime();

void BM_EditorIdleFrame(benchmark::State& state)
{
  OpenEditor editor;
  if (!editor.graphics)
  {
    state.SkipWithError("no EGL context");
    return;
  }
  for (auto _ : state)
    benchmark::DoNotOptimize(editor.graphics->Tick());
}
BENCHMARK(BM_EditorIdleFrame)->Unit(benchmark::kMicrosecond);

} // namespace
