#include "engine/cloudseed/OnePoleFilters.h"
#include "engine/cloudseed/ReferenceBuild.h"
#include "engine/cloudseed/WideVectors.h"

#include "utility/MathConstants.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <utility>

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
// that a register of filters runs it side by side with the same arithmetic in each lane.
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
constexpr int kFewFilters = 4;
constexpr int kMaxFilters = 16; // filters a pass of RunSideBySide takes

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

// Sample i of a register's worth of buffers.
template <typename Float, size_t... Lane>
inline __attribute__((always_inline)) void Gather(float* const* lanes, int i, Float& x, std::index_sequence<Lane...>)
{
  x = Float{lanes[Lane][i]...};
}

// `used` filters (at most Groups registers of Build::kFloats lanes) a sample at a time, each on
// its own buffer, each lane one filter; only as many registers as the filters fill. Lanes without a
// filter of their own read the first filter's buffer and are never written back.
template <typename Build, int Groups>
inline __attribute__((always_inline)) void RunPass(OnePoleLowpass* const* filters, float* const* buffers, int used,
                                                   int n)
{
  using Float = typename Build::Float;
  constexpr int kLanes = Build::kFloats;
  if constexpr (Groups > 1)
    if (used <= (Groups - 1) * kLanes)
      return RunPass<Build, Groups - 1>(filters, buffers, used, n);
  constexpr int kFilters = Groups * kLanes;
  float* lanes[kFilters];
  float states[kFilters] = {}, as[kFilters] = {}, bs[kFilters] = {};
  for (int f = 0; f < kFilters; ++f)
  {
    const bool own = f < used;
    lanes[f] = buffers[own ? f : 0];
    if (own)
    {
      states[f] = filters[f]->state;
      as[f] = filters[f]->a;
      bs[f] = filters[f]->b;
    }
  }
  Float y[Groups], a[Groups], b[Groups];
  std::memcpy(y, states, sizeof(y));
  std::memcpy(a, as, sizeof(a));
  std::memcpy(b, bs, sizeof(b));
  for (int i = 0; i < n; ++i)
  {
    for (int g = 0; g < Groups; ++g)
    {
      Float x;
      Gather(lanes + g * kLanes, i, x, std::make_index_sequence<kLanes>());
      LowpassStep(x, y[g], a[g], b[g]);
    }
    for (int f = 0; f < kFilters; ++f)
      if (f < used)
        lanes[f][i] = y[f / kLanes][f % kLanes];
  }
  std::memcpy(states, y, sizeof(y));
  for (int f = 0; f < used; ++f)
    filters[f]->state = states[f];
}

// count filters in passes of up to kMaxFilters.
template <typename Build>
inline __attribute__((always_inline)) void RunGroups(OnePoleLowpass* const* filters, float* const* buffers, int count,
                                                     int n)
{
  static_assert(kMaxFilters % Build::kFloats == 0, "the filters fill whole registers");
  for (int first = 0; first < count; first += kMaxFilters)
    RunPass<Build, kMaxFilters / Build::kFloats>(filters + first, buffers + first, std::min(kMaxFilters, count - first),
                                                 n);
}

BRIMVALE_BUILD_TWICE(RunSideBySide, (OnePoleLowpass* const* filters, float* const* buffers, int count, int n),
                     { RunGroups<Build>(filters, buffers, count, n); })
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
