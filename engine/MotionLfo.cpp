#include "engine/MotionLfo.h"

#include "engine/EngineMath.h"
#include "engine/FastMath.h"
#include "engine/cloudseed/WideVectors.h"
#include "utility/MathConstants.h"

#include <cmath>

using brimvale::utility::kTwoPi;

namespace brimvale::engine
{

namespace
{
constexpr double kMaxRateHz = 20.0;
constexpr double kMinSampleRate = 1000.0;
// The two Drift partials run at these fractions of the rate; the second starts this far along.
constexpr double kDriftRatio1 = 0.31;
constexpr double kDriftRatio2 = 0.47;
constexpr double kDriftOffset2 = 0.73;
// The Glider closes this share of the gap to its target each sample.
constexpr double kGliderSmoothing = 64.0;

// x - floor(x). A phase moves by at most 0.02 a sample, so it is nearly always below 2 here, where
// the result takes no rounding to a whole number.
double Fraction(double x)
{
  if (x >= 0.0 && x < 1.0)
    return x;
  if (x >= 1.0 && x < 2.0)
    return x - 1.0;
  return x - std::floor(x);
}

struct Step
{
  double r, fs; // the rate limited to 0..20 Hz, the sample rate at least 1000 Hz
};

Step StepOf(double rate, double sampleRate)
{
  return {Clamp(rate, 0.0, kMaxRateHz), sampleRate > kMinSampleRate ? sampleRate : kMinSampleRate};
}

// The phase one sample on from phase; the random and glider draws of a new cycle go to the state,
// whose own phase is left alone.
double Advance(LfoState& state, double phase, Step step)
{
  const double next = Fraction(phase + step.r / step.fs);

  if (!state.randomReady)
  {
    state.randomValue = NextRandom(state);
    state.randomReady = true;
  }
  if (phase > next)
  {
    state.randomValue = NextRandom(state);
    if (state.gliderReady)
    {
      state.gliderFrom = state.gliderTo;
      state.gliderTo = NextRandom(state);
    }
  }
  if (!state.gliderReady)
  {
    state.gliderFrom = NextRandom(state);
    state.gliderTo = NextRandom(state);
    state.gliderValue = state.gliderFrom;
    state.gliderReady = true;
  }
  return next;
}

double ShapeValue(LfoState& state, Step step, LfoShape shape)
{
  const double p = state.phase;
  switch (shape)
  {
  case LfoShape::kSine: return Sine(kTwoPi * p);
  case LfoShape::kTriangle: return 1.0 - 4.0 * std::fabs(p - 0.5);
  case LfoShape::kRampUp: return 2.0 * p - 1.0;
  case LfoShape::kRampDown: return 1.0 - 2.0 * p;
  case LfoShape::kRandom: return state.randomValue;
  case LfoShape::kDrift:
  {
    state.driftPhase1 = Fraction(state.driftPhase1 + kDriftRatio1 * step.r / step.fs);
    state.driftPhase2 = Fraction(state.driftPhase2 + kDriftRatio2 * step.r / step.fs);
    const Double2 partials = Sine(Double2{kTwoPi * state.driftPhase1, kTwoPi * state.driftPhase2 + kDriftOffset2});
    return Clamp((partials[0] + partials[1]) / 2.0, -1.0, 1.0);
  }
  case LfoShape::kGlider:
  {
    const double target = state.gliderFrom + (state.gliderTo - state.gliderFrom) * p;
    state.gliderValue += (target - state.gliderValue) / kGliderSmoothing;
    return Clamp(state.gliderValue, -1.0, 1.0);
  }
  }
  return 0.0;
}

// The sines of n values in place, as many side by side as the build's vectors hold.
template <typename Build>
inline __attribute__((always_inline)) void SinesOf(double* values, int n)
{
  for (int i = 0; i < n; i += Build::kDoubles)
  {
    typename Build::Double x, sine;
    LoadLanes(values, i, n, x);
    Sine(x, sine);
    StoreLanes(sine, i, n, values);
  }
}

BRIMVALE_BUILD_TWICE(Sines, (double* values, int n), { SinesOf<Build>(values, n); })
} // namespace

double NextRandom(LfoState& state)
{
  state.seed = state.seed * 1664525u + 1013904223u;
  return static_cast<double>(state.seed >> 8) / 16777215.0 * 2.0 - 1.0;
}

double RenderLfoSample(LfoState& state, double rate, double sampleRate, LfoShape shape)
{
  const Step step = StepOf(rate, sampleRate);
  state.phase = Advance(state, state.phase, step);
  return ShapeValue(state, step, shape);
}

void RenderLfoFrames(LfoState& state, double rate, double sampleRate, LfoShape shape, double* out, int n)
{
  if (shape != LfoShape::kSine)
  {
    for (int i = 0; i < n; ++i)
      out[i] = RenderLfoSample(state, rate, sampleRate, shape);
    return;
  }
  // The phases first, the phase kept out of memory from one to the next, then their sines.
  const Step step = StepOf(rate, sampleRate);
  double phase = state.phase;
  for (int i = 0; i < n; ++i)
  {
    phase = Advance(state, phase, step);
    out[i] = kTwoPi * phase;
  }
  state.phase = phase;
  (Cloudseed::WideVectorsAvailable() ? SinesWide : SinesBaseline)(out, n);
}

} // namespace brimvale::engine
