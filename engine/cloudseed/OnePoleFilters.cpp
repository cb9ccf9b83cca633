#include "engine/cloudseed/OnePoleFilters.h"
#include "engine/cloudseed/Float4.h"
#include "engine/cloudseed/ReferenceBuild.h"
#include "engine/cloudseed/WideVectors.h"

#include "utility/MathConstants.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace Cloudseed
{
namespace
{
using brimvale::utility::kTwoPiFloat;

// Coefficients of y = x b + y1 a; a cutoff at or above half the rate is held just below it.
void OnePoleCoefficients(float sampleRate, float& cutoff, float& a, float& b)
{
  if (cutoff >= 0.5f * sampleRate)
    cutoff = 0.499f * sampleRate;
  const float c = 2.0f - std::cos(kTwoPiFloat * cutoff / sampleRate);
  a = c - std::sqrt(c * c - 1.0f);
  b = 1.0f - a;
}
} // namespace

OnePoleLowpass::OnePoleLowpass(float rate, float cutoffHz) : sampleRate(rate)
{
  SetCutoffHz(cutoffHz);
}

void OnePoleLowpass::SetCutoffHz(float hz)
{
  cutoff = hz;
  OnePoleCoefficients(sampleRate, cutoff, a, b);
}

namespace
{
// y = x b + y1 a, except that an input of exactly 0 on a state below 1e-7 gives 0. A template, so
// that eight filters run it side by side with the same arithmetic in each lane.
// Vectors wider than the baseline registers travel by reference (see ModulationSine.h).
template <typename Value>
inline __attribute__((always_inline)) void LowpassStep(const Value& x, Value& y, const Value& a, const Value& b)
{
  const Value next = x * b + y * a;
  y = ((x == 0.0f) & (y < 1e-7f)) ? Value{} : next;
}
} // namespace

void OnePoleLowpass::Process(float* buffer, int n)
{
  float y1 = state;
  for (int i = 0; i < n; ++i)
  {
    LowpassStep(buffer[i], y1, a, b);
    buffer[i] = y1;
  }
  state = y1;
}

namespace
{
constexpr int kLanes = 8;
constexpr int kFewFilters = 4;

// count filters (at most kFewFilters), each over its own buffer, as plain chains one beside the
// other: each sample of each takes step(x, state, a, b), which gives the output.
template <typename Filter, typename Step>
inline void RunChains(Filter* const* filters, float* const* buffers, int count, int n, Step step)
{
  float s[kFewFilters] = {}, a[kFewFilters] = {}, b[kFewFilters] = {};
  for (int f = 0; f < count; ++f)
  {
    s[f] = filters[f]->state;
    a[f] = filters[f]->a;
    b[f] = filters[f]->b;
  }
  for (int i = 0; i < n; ++i)
    for (int f = 0; f < count; ++f)
      buffers[f][i] = step(buffers[f][i], s[f], a[f], b[f]);
  for (int f = 0; f < count; ++f)
    filters[f]->state = s[f];
}

// Sample i of eight buffers.
inline __attribute__((always_inline)) void Gather(float* const* lanes, int i, Float8& x)
{
  x = Float8{lanes[0][i], lanes[1][i], lanes[2][i], lanes[3][i], lanes[4][i], lanes[5][i], lanes[6][i], lanes[7][i]};
}

// Up to sixteen filters a sample at a time, each on its own buffer: two groups of eight lanes, each
// lane one filter. Lanes without a filter of their own read the first filter's buffer and are
// never written back.
BRIMVALE_BUILD_TWICE(RunSideBySide, (OnePoleLowpass* const* filters, float* const* buffers, int count, int n), {
  constexpr int kMaxFilters = 2 * kLanes;
  for (int first = 0; first < count; first += kMaxFilters)
  {
    const int group = std::min(kMaxFilters, count - first);
    float* lanes[kMaxFilters];
    float y1[kMaxFilters] = {}, a[kMaxFilters] = {}, b[kMaxFilters] = {};
    for (int f = 0; f < kMaxFilters; ++f)
    {
      const bool own = f < group;
      lanes[f] = buffers[first + (own ? f : 0)];
      if (own)
      {
        y1[f] = filters[first + f]->state;
        a[f] = filters[first + f]->a;
        b[f] = filters[first + f]->b;
      }
    }
    Float8 yLow, yHigh, aLow, aHigh, bLow, bHigh;
    std::memcpy(&yLow, y1, sizeof(yLow));
    std::memcpy(&yHigh, y1 + kLanes, sizeof(yHigh));
    std::memcpy(&aLow, a, sizeof(aLow));
    std::memcpy(&aHigh, a + kLanes, sizeof(aHigh));
    std::memcpy(&bLow, b, sizeof(bLow));
    std::memcpy(&bHigh, b + kLanes, sizeof(bHigh));
    for (int i = 0; i < n; ++i)
    {
      Float8 xLow, xHigh;
      Gather(lanes, i, xLow);
      Gather(lanes + kLanes, i, xHigh);
      LowpassStep(xLow, yLow, aLow, bLow);
      LowpassStep(xHigh, yHigh, aHigh, bHigh);
      float y[kMaxFilters];
      std::memcpy(y, &yLow, sizeof(yLow));
      std::memcpy(y + kLanes, &yHigh, sizeof(yHigh));
      for (int f = 0; f < group; ++f)
        lanes[f][i] = y[f];
    }
    std::memcpy(y1, &yLow, sizeof(yLow));
    std::memcpy(y1 + kLanes, &yHigh, sizeof(yHigh));
    for (int f = 0; f < group; ++f)
      filters[first + f]->state = y1[f];
  }
})
} // namespace

void OnePoleLowpass::ProcessSideBySide(OnePoleLowpass* const* filters, float* const* buffers, int count, int n)
{
  if (!kSideBySide)
  {
    for (int f = 0; f < count; ++f)
      filters[f]->Process(buffers[f], n);
    return;
  }
  // A few filters run as plain chains one beside the other: a vector's lanes would mostly idle.
  if (count <= kFewFilters)
  {
    RunChains(filters, buffers, count, n, [](float x, float& y, float a, float b) {
      LowpassStep(x, y, a, b);
      return y;
    });
    return;
  }
  (WideVectorsAvailable() ? RunSideBySideWide : RunSideBySideBaseline)(filters, buffers, count, n);
}

OnePoleHighpass::OnePoleHighpass(float rate, float cutoffHz) : sampleRate(rate)
{
  SetCutoffHz(cutoffHz);
}

void OnePoleHighpass::SetCutoffHz(float hz)
{
  cutoff = hz;
  OnePoleCoefficients(sampleRate, cutoff, a, b);
}

namespace
{
// s = s a + x b and the output x - s, except that an input of exactly 0 on a state below 1e-6 gives
// 0 and leaves the state.
inline float HighpassStep(float x, float& s, float a, float b)
{
  const float next = s * a + x * b;
  const bool held = x == 0.0f && s < 1e-6f;
  s = held ? s : next;
  return held ? 0.0f : x - next;
}
} // namespace

void OnePoleHighpass::Process(float* buffer, int n)
{
  OnePoleHighpass* self = this;
  ProcessSideBySide(&self, &buffer, 1, n);
}

void OnePoleHighpass::ProcessSideBySide(OnePoleHighpass* const* filters, float* const* buffers, int count, int n)
{
  for (int first = 0; first < count; first += kFewFilters)
  {
    const int group = std::min(kFewFilters, count - first);
    RunChains(filters + first, buffers + first, group, n, HighpassStep);
    for (int f = first; f < first + group; ++f)
      if (n > 0)
        filters[f]->lastOutput = buffers[f][n - 1];
  }
}

} // namespace Cloudseed
