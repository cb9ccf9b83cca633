/*
 * Checks the cloudseed Biquad shelves and the one-pole lowpass and highpass filters. For the
 * shelves it covers their coefficients after Update and their settled gain at DC and at Nyquist.
 * For the one-pole filters it covers their coefficients, how the cutoff is limited, how they rest
 * on silence, and that ProcessSideBySide over many filters matches each filter run alone, state
 * included.
 */
#include "engine/cloudseed/Biquad.h"
#include "engine/cloudseed/OnePoleFilters.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <vector>

using Cloudseed::Biquad;
using Cloudseed::OnePoleHighpass;
using Cloudseed::OnePoleLowpass;

namespace
{
// Peak amplitude of the filter's settled response to a constant (hz 0) or to the Nyquist tone.
float SettledGain(Biquad& filter, bool nyquist)
{
  // Odd samples are -1 when nyquist is set, which makes a tone at half the rate. One second at 48
  // kHz lets the start-up transient die away before the last output is read.
  float last = 0.0f;
  for (int i = 0; i < 48000; ++i)
    last = filter.Process(nyquist && (i % 2) ? -1.0f : 1.0f);
  return std::fabs(last);
}

TEST(Biquad, ZeroGainShelvesLeaveTheSignalAlone)
{
  // At 0 dB the numerator must equal the denominator, which gives a gain of 1 at every frequency.
  const Biquad::FilterType types[] = {Biquad::LowShelf, Biquad::HighShelf};
  const float frequencies[] = {20.0f, 163.9086f, 6383.1943f, 19000.0f};
  for (Biquad::FilterType type : types)
    for (float frequency : frequencies)
    {
      Biquad filter(type, 48000.0f);
      filter.SetGainDb(0.0f);
      filter.frequency = frequency;
      filter.Update();
      EXPECT_NEAR(filter.b0, 1.0f, 1e-6f) << type << " " << frequency;
      EXPECT_EQ(filter.b1, filter.a1) << type << " " << frequency;
      EXPECT_EQ(filter.b2, filter.a2) << type << " " << frequency;
    }
}

TEST(Biquad, ShelvesScaleTheirOwnEndOfTheSpectrum)
{
  struct Case
  {
    Biquad::FilterType type;
    float gainDb;
    float frequency;
    float dcGain;
    float nyquistGain;
  };
  // The expected gains are 10^(dB/20): -20 dB gives 0.1, 12 dB gives 3.98107 and 6 dB gives
  // 1.99526. The -80 dB row expects 0.001, which is -60 dB.
  const Case cases[] = {
    {Biquad::LowShelf, -20.0f, 200.0f, 0.1f, 1.0f},   {Biquad::LowShelf, 12.0f, 200.0f, 3.98107f, 1.0f},
    {Biquad::HighShelf, -20.0f, 8000.0f, 1.0f, 0.1f}, {Biquad::HighShelf, 6.0f, 8000.0f, 1.0f, 1.99526f},
    {Biquad::LowShelf, -80.0f, 200.0f, 0.001f, 1.0f}, // held at -60 dB
  };
  for (const Case& c : cases)
  {
    for (bool nyquist : {false, true})
    {
      Biquad filter(c.type, 48000.0f);
      filter.SetGainDb(c.gainDb);
      filter.frequency = c.frequency;
      filter.Update();
      const float expected = nyquist ? c.nyquistGain : c.dcGain;
      // The tolerance is 1% of the expected gain plus 1e-4, so the 0.001 row is not held to a
      // tolerance smaller than the float noise.
      EXPECT_NEAR(SettledGain(filter, nyquist), expected, expected * 0.01f + 1e-4f)
        << c.type << " " << c.gainDb << (nyquist ? " nyquist" : " dc");
    }
  }
}

TEST(Biquad, OtherTypesKeepTheirCoefficients)
{
  // A type value other than the two shelves: its hand-set coefficients must survive both SetGainDb
  // and Update.
  Biquad filter(static_cast<Biquad::FilterType>(9), 48000.0f);
  filter.b0 = 0.5f;
  filter.a1 = 0.25f;
  filter.SetGainDb(-20.0f);
  filter.Update();
  EXPECT_EQ(filter.b0, 0.5f);
  EXPECT_EQ(filter.a1, 0.25f);
}

TEST(OnePole, CoefficientsAtConstruction)
{
  const OnePoleHighpass lowCut(48000.0f, 20.0f);
  // In both filters b and a sum to 1: 0.0025804 + 0.9974196 and 0.8198826 + 0.1801174.
  EXPECT_NEAR(lowCut.b, 0.0025804043f, 1e-9f);
  EXPECT_NEAR(lowCut.a, 0.9974196f, 1e-7f);
  const OnePoleLowpass highCut(48000.0f, 20000.0f);
  EXPECT_NEAR(highCut.b, 0.8198826f, 1e-7f);
  EXPECT_NEAR(highCut.a, 0.18011737f, 1e-7f);
}

TEST(OnePole, CutoffAtOrAboveHalfTheRateIsHeldBelowIt)
{
  // Each cutoff, from exactly half the rate up to 1e9, ends at 23952 Hz, which is 48 Hz below
  // 24000.
  const float cutoffs[] = {24000.0f, 30000.0f, 1e9f};
  for (float cutoff : cutoffs)
  {
    OnePoleLowpass lowpass(48000.0f, 1000.0f);
    lowpass.SetCutoffHz(cutoff);
    EXPECT_FLOAT_EQ(lowpass.cutoff, 23952.0f) << cutoff;
  }
}

TEST(OnePole, LowpassSilenceBelowTheThresholdIsExactlyZero)
{
  // Each of these starting states must give four exact zeros from silent input.
  const float states[] = {5e-8f, -0.5f, 0.0f};
  for (float state : states)
  {
    OnePoleLowpass lowpass(48000.0f, 1000.0f);
    lowpass.state = state;
    float x[4] = {0.0f, 0.0f, 0.0f, 0.0f};
    lowpass.Process(x, 4);
    for (float v : x)
      EXPECT_EQ(v, 0.0f) << state;
  }
  // A state of 0.5 is not below the threshold, so it decays by a each sample: first 0.5a, then
  // 0.5a².
  OnePoleLowpass ringing(48000.0f, 1000.0f);
  ringing.state = 0.5f;
  float x[2] = {0.0f, 0.0f};
  ringing.Process(x, 2);
  EXPECT_FLOAT_EQ(x[0], 0.5f * ringing.a);
  EXPECT_FLOAT_EQ(x[1], 0.5f * ringing.a * ringing.a);
}

TEST(OnePole, HighpassRemovesAConstantAndRestsOnSilence)
{
  OnePoleHighpass highpass(48000.0f, 122.37f);
  // One second of constant 0.5 settles to about zero, and lastOutput must hold the final output.
  std::vector<float> x(48000, 0.5f);
  highpass.Process(x.data(), static_cast<int>(x.size()));
  EXPECT_NEAR(x.back(), 0.0f, 1e-5f);
  EXPECT_EQ(highpass.lastOutput, x.back());

  OnePoleHighpass resting(48000.0f, 122.37f);
  // A tiny state on silent input gives zero output and is left unchanged, not decayed.
  resting.state = 5e-7f;
  float silence[3] = {0.0f, 0.0f, 0.0f};
  resting.Process(silence, 3);
  EXPECT_EQ(silence[0], 0.0f);
  EXPECT_EQ(resting.state, 5e-7f);
}

// Filters run side by side give what each gives on its own, state included, for any number of
// them: noise with stretches of exact silence, so that some lanes rest while others ring.
template <typename Filter>
void ExpectSideBySideMatchesEachOnItsOwn(std::initializer_list<int> counts)
{
  for (int count : counts)
  {
    std::vector<Filter> together, alone;
    // 700 samples for each filter.
    std::vector<std::vector<float>> signals(count, std::vector<float>(700));
    uint32_t seed = 99u + static_cast<uint32_t>(count);
    for (int f = 0; f < count; ++f)
    {
      // Cutoffs 900 Hz apart from 300 Hz; with 21 filters the highest is 18300 Hz.
      together.emplace_back(48000.0f, 300.0f + 900.0f * f);
      // Every third filter starts at a tiny state and the rest at 0.25. The copy into alone is
      // taken before any processing.
      together.back().state = f % 3 == 0 ? 5e-8f : 0.25f;
      alone.push_back(together.back());
      for (size_t i = 0; i < signals[f].size(); ++i)
      {
        seed = seed * 1664525u + 1013904223u;
        // Silent stretches are 50 samples long and staggered by filter index, so at any point some
        // lanes are silent while others carry noise.
        const bool silent = (i / 50 + static_cast<size_t>(f)) % 3 == 0;
        // seed >> 8 keeps 24 bits, 0 to 16777215. Dividing by 2^23 and subtracting 1 gives noise
        // in [-1, 1).
        signals[f][i] = silent ? 0.0f : static_cast<float>(seed >> 8) / 8388608.0f - 1.0f;
      }
    }
    std::vector<std::vector<float>> expected = signals;
    std::vector<Filter*> filters;
    std::vector<float*> buffers;
    for (int f = 0; f < count; ++f)
    {
      alone[f].Process(expected[f].data(), static_cast<int>(expected[f].size()));
      filters.push_back(&together[f]);
      buffers.push_back(signals[f].data());
    }
    Filter::ProcessSideBySide(filters.data(), buffers.data(), count, static_cast<int>(signals[0].size()));
    for (int f = 0; f < count; ++f)
    {
      EXPECT_EQ(signals[f], expected[f]) << count << " filters, filter " << f;
      // Comparing the states as well shows that later blocks would also continue alike.
      EXPECT_EQ(together[f].state, alone[f].state) << count << " filters, filter " << f;
    }
  }
}

TEST(OnePole, LowpassesSideBySideMatchEachOnItsOwn)
{
  // Counts from 1 to 21, odd and even, with each count a fresh set of filters.
  ExpectSideBySideMatchesEachOnItsOwn<OnePoleLowpass>({1, 2, 3, 4, 7, 12, 16, 21});
}

TEST(OnePole, HighpassesSideBySideMatchEachOnItsOwn)
{
  ExpectSideBySideMatchesEachOnItsOwn<OnePoleHighpass>({1, 2, 5});
}
} // namespace
