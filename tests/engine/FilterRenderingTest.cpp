// The engine filters a block at a time, both channels side by side and the coefficients of several
// frames worked out together; every frame must be what the filter's records give frame by frame.
#include "engine/FilterRendering.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace
{
using namespace brimvale::engine;

struct Bank
{
  StateVariableFilter stage1Left, stage1Right, stage2Left, stage2Right;
  Biquad allpassLeft, allpassRight;

  FilterChannel Left() { return {stage1Left, stage2Left, allpassLeft}; }
  FilterChannel Right() { return {stage1Right, stage2Right, allpassRight}; }
};

// One frame by the records: every coefficient the mode uses from the frame's cutoff (the right
// channel's copied from the left), stage 1, then the mode's output, limited to +-4.
float OneChannel(const FilterSettings& s, const FilterChannel& channel, double x)
{
  const StateVariableFilter::Output first = channel.stage1.Process(x);
  double y;
  switch (s.mode)
  {
  case FilterMode::kLowpass: y = channel.stage2.Process(first.low + 0.72 * s.emphasis * first.band).low; break;
  case FilterMode::kHighpass: y = channel.stage2.Process(first.high + 0.72 * s.emphasis * first.band).high; break;
  case FilterMode::kBandpass: y = first.band; break;
  case FilterMode::kNotch: y = x - s.emphasis * first.band; break;
  case FilterMode::kPeak: y = x + s.emphasis * first.band; break;
  case FilterMode::kAllpass: y = channel.allpass.Process(x); break;
  default: y = x; break;
  }
  return static_cast<float>(Clamp(y, -4.0, 4.0));
}

void FrameByFrame(Bank& bank, const FilterSettings& s, double cutoff, Double2 x, float& left, float& right)
{
  bank.stage1Left.Set(s.fs, cutoff, s.resonance);
  bank.stage1Right.SetCoefficients(bank.stage1Left.g, bank.stage1Left.k);
  if (s.mode == FilterMode::kLowpass || s.mode == FilterMode::kHighpass)
  {
    bank.stage2Left.SetCoefficients(bank.stage1Left.g, 1.9806);
    bank.stage2Right.SetCoefficients(bank.stage1Left.g, 1.9806);
  }
  if (s.mode == FilterMode::kAllpass)
  {
    bank.allpassLeft.Set(s.fs, cutoff, s.resonance, FilterMode::kAllpass);
    bank.allpassRight.Set(s.fs, cutoff, s.resonance, FilterMode::kAllpass);
  }
  left = OneChannel(s, bank.Left(), x[0]);
  right = OneChannel(s, bank.Right(), x[1]);
}

void ExpectSameRecords(const StateVariableFilter& a, const StateVariableFilter& b, const char* which)
{
  EXPECT_EQ(a.ic1eq, b.ic1eq) << which;
  EXPECT_EQ(a.ic2eq, b.ic2eq) << which;
  EXPECT_EQ(a.g, b.g) << which;
  EXPECT_EQ(a.k, b.k) << which;
  EXPECT_EQ(a.a1, b.a1) << which;
  EXPECT_EQ(a.a3, b.a3) << which;
}

TEST(FilterRendering, BlocksEqualFrameByFrameInEveryMode)
{
  const double resonance = 6.0;
  for (int mode : {0, 1, 2, 3, 4, 5, 7})
  {
    const FilterSettings settings{48000.0, resonance, 10.0 * ResonanceAmount(resonance), static_cast<FilterMode>(mode)};
    Bank byBlock, byFrame;
    int frame = 0;
    // Blocks of every remainder of the side-by-side runs, and a cutoff that holds for a while.
    for (int length : {1, 3, 64, 37, 2, 5, 100})
    {
      std::vector<double> cutoffs;
      std::vector<Double2> driven;
      for (int i = 0; i < length; ++i, ++frame)
      {
        cutoffs.push_back(frame % 50 < 10 ? 1000.0 : 300.0 + 150.0 * frame);
        driven.push_back(Double2{0.9 * std::sin(frame * 0.21), -0.7 * std::sin(frame * 0.05 + 1.0)});
      }
      std::vector<float> left(cutoffs.size()), right(cutoffs.size());
      FilterFrames(byBlock.Left(), byBlock.Right(), settings, {cutoffs.data(), 1}, driven.data(), left.data(),
                   right.data(), length);
      for (size_t i = 0; i < cutoffs.size(); ++i)
      {
        float expectedLeft, expectedRight;
        FrameByFrame(byFrame, settings, cutoffs[i], driven[i], expectedLeft, expectedRight);
        ASSERT_EQ(left[i], expectedLeft) << "mode " << mode << ", block of " << length << ", frame " << i;
        ASSERT_EQ(right[i], expectedRight) << "mode " << mode << ", block of " << length << ", frame " << i;
      }
    }
    ExpectSameRecords(byBlock.stage1Left, byFrame.stage1Left, "stage 1 left");
    ExpectSameRecords(byBlock.stage1Right, byFrame.stage1Right, "stage 1 right");
    ExpectSameRecords(byBlock.stage2Left, byFrame.stage2Left, "stage 2 left");
    ExpectSameRecords(byBlock.stage2Right, byFrame.stage2Right, "stage 2 right");
    EXPECT_EQ(byBlock.allpassRight.z1, byFrame.allpassRight.z1);
    EXPECT_EQ(byBlock.allpassRight.a1, byFrame.allpassRight.a1);
  }
}
} // namespace
