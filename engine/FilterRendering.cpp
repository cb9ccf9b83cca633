/*
 * Runs a block of the driven stereo mix through the state-variable filter bank, one template
 * instance per mode chosen by FilterFrames. Filter loads both channels' state into two-lane
 * vectors (lane 0 left, lane 1 right) and works out coefficients for runs of up to 32 frames, on
 * the wide or the baseline build. It then ticks stage 1 and the mode's output for each frame,
 * limits the result to +-4 and writes it as floats. At the end it stores the state and the last
 * frame's coefficients back into the records.
 */
#include "engine/FilterRendering.h"

#include "engine/cloudseed/WideVectors.h"

#include <algorithm>

namespace brimvale::engine
{

namespace
{
// Stage 2 runs at stage 1's damping for the lowest resonance and takes 0.72 of the emphasis.
constexpr double kSecondStageDamping = 1.9806;
// Scaled by the block's emphasis: at emphasis 1, 0.72 of stage 1's band output joins the second
// stage's input.
constexpr double kSecondStageEmphasis = 0.72;
// The filtered signal stays within +-4 before the output's soft clip.
constexpr double kDryLimit = 4.0;
// A mode outside the list.
constexpr FilterMode kUnfiltered = static_cast<FilterMode>(kNumFilterModes);
// The coefficients of this many frames are worked out ahead of them.
constexpr int kCoefficientRun = 32;

using Coefficients = StateVariableFilter::Coefficients<double>;

// One frame's gain and both stages' coefficients; stage2 stays zero for modes without a second
// stage.
struct FrameCoefficients
{
  double g;
  Coefficients stage1, stage2;
};

// Only these two modes read or store the second stage; for the others its record is untouched.
constexpr bool HasSecondStage(FilterMode mode)
{
  return mode == FilterMode::kLowpass || mode == FilterMode::kHighpass;
}

// Both channels share each frame's coefficients, as they share its cutoff; as many frames are
// worked out side by side as the build's vectors hold.
template <typename Build>
inline __attribute__((always_inline)) void CoefficientsOfFrames(double fs, double damping, bool secondStage,
                                                                FrameSetting cutoff, int first, int n,
                                                                FrameCoefficients* out)
{
  using V = typename Build::Double;
  // The last group may reach past n: with 4 lanes and n = 5, the group at i = 4 fills every lane
  // with frame 4's cutoff, and only lane 0 is written out.
  for (int i = 0; i < n; i += Build::kDoubles)
  {
    V fc;
    for (int lane = 0; lane < Build::kDoubles; ++lane)
      fc[lane] = cutoff[first + std::min(i + lane, n - 1)];
    V g;
    StateVariableFilter::Gain(fs, fc, g);
    // stage2 is zeroed so its lanes hold defined values when secondStage is false and
    // CoefficientsOf is not called.
    StateVariableFilter::Coefficients<V> stage1, stage2{};
    StateVariableFilter::CoefficientsOf(g, damping, stage1);
    if (secondStage)
      StateVariableFilter::CoefficientsOf(g, kSecondStageDamping, stage2);
    for (int lane = 0; lane < Build::kDoubles && i + lane < n; ++lane)
      out[i + lane] = {g[lane],
                       {stage1.a1[lane], stage1.a2[lane], stage1.a3[lane]},
                       {stage2.a1[lane], stage2.a2[lane], stage2.a3[lane]}};
  }
}

// Gives the two versions that Filter picks between by whether wide vectors are available.
BRIMVALE_BUILD_TWICE(WorkOutCoefficients,
                     (double fs, double damping, bool secondStage, FrameSetting cutoff, int first, int n,
                      FrameCoefficients* out),
                     { CoefficientsOfFrames<Build>(fs, damping, secondStage, cutoff, first, n, out); })

// One stage's state (left and right side by side) and last coefficients back into both channels'
// records.
void StoreStage(StateVariableFilter& left, StateVariableFilter& right, const Double2& ic1, const Double2& ic2, double g,
                double damping, const Coefficients& c)
{
  // Both channels get the same gain, damping and coefficients, as they share the cutoff; only the
  // state below differs by channel.
  for (StateVariableFilter* filter : {&left, &right})
  {
    filter->g = g;
    filter->k = damping;
    filter->a1 = c.a1;
    filter->a2 = c.a2;
    filter->a3 = c.a3;
  }
  left.ic1eq = ic1[0];
  right.ic1eq = ic1[1];
  left.ic2eq = ic2[0];
  right.ic2eq = ic2[1];
}

template <FilterMode kMode>
void Filter(const FilterChannel& left, const FilterChannel& right, const FilterSettings& settings, FrameSetting cutoff,
            const Double2* driven, float* dryLeft, float* dryRight, int n)
{
  // Resonance sets stage 1's damping for the whole block; the second stage always uses its fixed
  // damping.
  const double damping = StateVariableFilter::Damping(settings.resonance);
  const double secondStageEmphasis = kSecondStageEmphasis * settings.emphasis;
  Double2 ic1 = {left.stage1.ic1eq, right.stage1.ic1eq};
  Double2 ic2 = {left.stage1.ic2eq, right.stage1.ic2eq};
  Double2 secondIc1 = {left.stage2.ic1eq, right.stage2.ic1eq};
  Double2 secondIc2 = {left.stage2.ic2eq, right.stage2.ic2eq};
  Double2 z1 = {left.allpass.z1, right.allpass.z1};
  Double2 z2 = {left.allpass.z2, right.allpass.z2};

  // Reused for every run, so after the loop it holds the last run's frames.
  FrameCoefficients coefficients[kCoefficientRun];
  for (int first = 0; first < n; first += kCoefficientRun)
  {
    // For n = 70 the runs are 32, 32 and 6 frames.
    const int run = std::min(kCoefficientRun, n - first);
    (Cloudseed::WideVectorsAvailable() ? WorkOutCoefficientsWide : WorkOutCoefficientsBaseline)(
      settings.fs, damping, HasSecondStage(kMode), cutoff, first, run, coefficients);
    for (int i = 0; i < run; ++i)
    {
      const FrameCoefficients& c = coefficients[i];
      const Double2 x = driven[first + i];
      const StateVariableFilter::Outputs<Double2> stage1 = StateVariableFilter::Tick(x, ic1, ic2, c.stage1, damping);
      Double2 y;
      if constexpr (kMode == FilterMode::kLowpass)
        y = StateVariableFilter::Tick(stage1.low + secondStageEmphasis * stage1.band, secondIc1, secondIc2, c.stage2,
                                      kSecondStageDamping)
              .low;
      else if constexpr (kMode == FilterMode::kHighpass)
        y = StateVariableFilter::Tick(stage1.high + secondStageEmphasis * stage1.band, secondIc1, secondIc2, c.stage2,
                                      kSecondStageDamping)
              .high;
      else if constexpr (kMode == FilterMode::kBandpass)
        y = stage1.band;
      else if constexpr (kMode == FilterMode::kNotch)
        y = x - settings.emphasis * stage1.band;
      else if constexpr (kMode == FilterMode::kPeak)
        y = x + settings.emphasis * stage1.band;
      else if constexpr (kMode == FilterMode::kAllpass)
      {
        // The allpass coefficients follow each frame's cutoff, but only the left record is set;
        // its z1/z2 are not used here, as the state travels in the z1/z2 lanes.
        left.allpass.Set(settings.fs, cutoff[first + i], settings.resonance, FilterMode::kAllpass);
        y = left.allpass.Tick(x, z1, z2);
      }
      else
        y = x;
      // A NaN lane becomes -4, since the lane Clamp turns NaN into its lower bound.
      Clamp(y, -kDryLimit, kDryLimit, y);
      dryLeft[first + i] = static_cast<float>(y[0]);
      dryRight[first + i] = static_cast<float>(y[1]);
    }
  }

  // The records keep the state and the last frame's coefficients for the next block.
  const FrameCoefficients& last = coefficients[(n - 1) % kCoefficientRun];
  // The last frame sits at (n - 1) % 32 of the final run: for n = 70 that is entry 5, the sixth of
  // the 6-frame run.
  StoreStage(left.stage1, right.stage1, ic1, ic2, last.g, damping, last.stage1);
  if constexpr (HasSecondStage(kMode))
    StoreStage(left.stage2, right.stage2, secondIc1, secondIc2, last.g, kSecondStageDamping, last.stage2);
  if constexpr (kMode == FilterMode::kAllpass)
  {
    left.allpass.z1 = z1[0];
    right.allpass.z1 = z1[1];
    left.allpass.z2 = z2[0];
    right.allpass.z2 = z2[1];
    // The right record receives the left one's last coefficients, so both channels' records match
    // for the next block.
    right.allpass.b0 = left.allpass.b0;
    right.allpass.b1 = left.allpass.b1;
    right.allpass.b2 = left.allpass.b2;
    right.allpass.a1 = left.allpass.a1;
    right.allpass.a2 = left.allpass.a2;
  }
}
} // namespace

void FilterFrames(const FilterChannel& left, const FilterChannel& right, const FilterSettings& settings,
                  FrameSetting cutoff, const Double2* driven, float* dryLeft, float* dryRight, int n)
{
  // An empty block must return here, or the final store would read coefficients[(n - 1) % 32]
  // without any having been worked out.
  if (n < 1)
    return;
  switch (settings.mode)
  {
  case FilterMode::kLowpass:
    Filter<FilterMode::kLowpass>(left, right, settings, cutoff, driven, dryLeft, dryRight, n);
    break;
  case FilterMode::kHighpass:
    Filter<FilterMode::kHighpass>(left, right, settings, cutoff, driven, dryLeft, dryRight, n);
    break;
  case FilterMode::kBandpass:
    Filter<FilterMode::kBandpass>(left, right, settings, cutoff, driven, dryLeft, dryRight, n);
    break;
  case FilterMode::kNotch:
    Filter<FilterMode::kNotch>(left, right, settings, cutoff, driven, dryLeft, dryRight, n);
    break;
  case FilterMode::kPeak: Filter<FilterMode::kPeak>(left, right, settings, cutoff, driven, dryLeft, dryRight, n); break;
  case FilterMode::kAllpass:
    Filter<FilterMode::kAllpass>(left, right, settings, cutoff, driven, dryLeft, dryRight, n);
    break;
  // A mode outside the list passes the signal through (still limited to +-4), yet stage 1 still
  // ticks and its record is still stored.
  default: Filter<kUnfiltered>(left, right, settings, cutoff, driven, dryLeft, dryRight, n); break;
  }
}

} // namespace brimvale::engine
