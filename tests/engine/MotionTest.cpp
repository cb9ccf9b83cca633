/*
 * Tests the engine's free-running modulation functions: the random generator, each LFO shape at
 * chosen phases, block against sample-by-sample rendering, the rate limit, the random and glider
 * draws made at wraps, the drift phases, the effective sample speed, and how the two LFO values
 * are added onto their destinations. Each test starts from a fresh LfoState and drives
 * RenderLfoSample or RenderLfoFrames. Both advance the phase before they return a value, so each
 * expectation is stated at the phase reached after the call.
 */
#include "engine/BrimvaleEngine.h"
#include "utility/MathConstants.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace
{
using brimvale::utility::kTwoPi;
using Engine = brimvale::engine::BrimvaleEngine;
using brimvale::engine::LfoShape;
using brimvale::engine::NextRandom;
using brimvale::engine::RenderLfoFrames;
using brimvale::engine::RenderLfoSample;

TEST(Motion, NextRandomStepsTheGenerator)
{
  Engine::LfoState state;
  state.seed = 0;
  // 0 * 1664525 + 1013904223 = 0x3C6EF35F; its top 24 bits are 0x3C6EF3 = 3960563.
  EXPECT_NEAR(NextRandom(state), 3960563.0 / 16777215.0 * 2.0 - 1.0, 1e-15);
  // The seed keeps the generator's full 32-bit state, while only its top 24 bits become the
  // returned value.
  EXPECT_EQ(state.seed, 0x3C6EF35Fu);
  // The top 24 bits run from 0 to 16777215, and the mapping sends both ends exactly onto -1 and 1,
  // so the bounds are inclusive.
  for (int i = 0; i < 1000; ++i)
  {
    const double v = NextRandom(state);
    ASSERT_GE(v, -1.0);
    ASSERT_LE(v, 1.0);
  }
}

TEST(Motion, ShapesAtKnownPhases)
{
  struct Case
  {
    Engine::LfoShape shape;
    double phaseAfter;
    double expected;
  };
  // Read from the table: the triangle rises as -1 + 4·phase up to 0.5 (0.0625 gives -0.75), ramp
  // up is 2·phase - 1 (0.875 gives 0.75), and ramp down is 1 - 2·phase (0.875 gives -0.75).
  const Case cases[] = {
    {LfoShape::kSine, 0.25, 1.0},     {LfoShape::kSine, 0.75, -1.0},        {LfoShape::kTriangle, 0.5, 1.0},
    {LfoShape::kTriangle, 0.25, 0.0}, {LfoShape::kTriangle, 0.0625, -0.75}, {LfoShape::kRampUp, 0.25, -0.5},
    {LfoShape::kRampUp, 0.875, 0.75}, {LfoShape::kRampDown, 0.25, 0.5},     {LfoShape::kRampDown, 0.875, -0.75},
  };
  for (const Case& c : cases)
  {
    Engine::LfoState exact;
    exact.phase = c.phaseAfter - 0.0125; // 12.5 Hz at the rate floor of 1000 Hz: 0.0125 per sample
    EXPECT_NEAR(RenderLfoSample(exact, 12.5, 10.0, c.shape), c.expected, 1e-12)
      << static_cast<int>(c.shape) << " at " << c.phaseAfter;
    // The tight tolerance shows that the phase moves by exactly rate / sample rate.
    EXPECT_NEAR(exact.phase, c.phaseAfter, 1e-15);
  }
}

// The engine renders a block of each LFO at a time; every value is the one the LFO gives sample by
// sample, bit for bit, through blocks of any length and across the cycle's wraps.
TEST(Motion, BlocksOfSamplesEqualSampleBySample)
{
  for (int shape = 0; shape < brimvale::engine::kNumShapes; ++shape)
  {
    Engine::LfoState bySample;
    bySample.seed = 0x18273645u;
    // At 0.019 per sample, a start of 0.9 wraps on the sixth sample, so the first, one-sample
    // block already comes close to a wrap.
    bySample.phase = 0.9;
    Engine::LfoState byBlock = bySample;
    // The lengths add up to 410 samples, about 7.8 cycles, so block edges fall at uneven points of
    // the cycle.
    for (int length : {1, 3, 64, 7, 2, 333})
    {
      std::vector<double> block(static_cast<size_t>(length));
      RenderLfoFrames(byBlock, 19.0, 1000.0, static_cast<LfoShape>(shape), block.data(), length);
      for (int i = 0; i < length; ++i)
        ASSERT_EQ(block[static_cast<size_t>(i)], RenderLfoSample(bySample, 19.0, 1000.0, static_cast<LfoShape>(shape)))
          << "shape " << shape << ", block of " << length << ", sample " << i;
      // The rest of the state must match as well, or the next block would drift away from the
      // sample-by-sample path.
      ASSERT_EQ(byBlock.phase, bySample.phase) << shape;
      ASSERT_EQ(byBlock.seed, bySample.seed) << shape;
      ASSERT_EQ(byBlock.driftPhase2, bySample.driftPhase2) << shape;
      ASSERT_EQ(byBlock.gliderValue, bySample.gliderValue) << shape;
    }
  }
}

TEST(Motion, RateIsLimitedToTwentyHertz)
{
  // The rate is held between 0 and 20 Hz, so -3 leaves the phase at 0.
  const std::pair<double, double> cases[] = {{100.0, 20.0}, {-3.0, 0.0}, {5.0, 5.0}};
  for (const auto& c : cases)
  {
    Engine::LfoState state;
    RenderLfoSample(state, c.first, 48000.0, LfoShape::kSine);
    EXPECT_NEAR(state.phase, c.second / 48000.0, 1e-15) << c.first;
  }
}

// The random and glider values are drawn on the cycle's wrap whatever shape is shown: first the
// Random value, then the Glider's pair, and at every wrap a new Random value and a new target.
TEST(Motion, RandomAndGliderDrawsFollowTheCycles)
{
  // Sine is included to show the draws happen even when the shape never uses them.
  for (LfoShape shape : {LfoShape::kSine, LfoShape::kRandom, LfoShape::kGlider})
  {
    Engine::LfoState state;
    state.seed = 0x18273645u;
    // A copy of the starting seed predicts the sequence of values the state will draw.
    Engine::LfoState generator = state;
    std::vector<double> draws;
    for (int i = 0; i < 7; ++i)
      draws.push_back(NextRandom(generator));

    const double rate = 20.0, fs = 1000.0; // a cycle every 50 samples
    std::vector<double> outputs;
    // Forty-nine samples reach phase 0.98 without a wrap, yet draws 0 to 2 are already taken, so
    // the first sample makes them.
    for (int i = 0; i < 49; ++i)
      outputs.push_back(RenderLfoSample(state, rate, fs, shape));
    EXPECT_EQ(state.randomValue, draws[0]) << static_cast<int>(shape);
    EXPECT_EQ(state.gliderFrom, draws[1]) << static_cast<int>(shape);
    EXPECT_EQ(state.gliderTo, draws[2]) << static_cast<int>(shape);

    // The fiftieth sample reaches 1.0 and wraps; at that point the old target becomes the start,
    // and Random then the new target take the next two draws.
    for (int i = 0; i < 50; ++i) // through the first wrap
      outputs.push_back(RenderLfoSample(state, rate, fs, shape));
    EXPECT_EQ(state.randomValue, draws[3]) << static_cast<int>(shape);
    EXPECT_EQ(state.gliderFrom, draws[2]) << static_cast<int>(shape);
    EXPECT_EQ(state.gliderTo, draws[4]) << static_cast<int>(shape);

    if (shape == LfoShape::kRandom)
    {
      for (int i = 0; i < 49; ++i)
        EXPECT_EQ(outputs[i], draws[0]) << i;
      EXPECT_EQ(outputs.back(), draws[3]);
    }
    if (shape == LfoShape::kGlider)
    {
      for (double v : outputs)
        EXPECT_LE(std::fabs(v), 1.0);
    }
  }
}

// The glider follows its target with a one-pole lag of 64 samples: on a slow cycle it trails the
// moving target by about 64 samples' worth of its movement.
TEST(Motion, GliderTrailsItsMovingTarget)
{
  Engine::LfoState state;
  state.seed = 99;
  double value = 0.0;
  // At 0.5 Hz and 48 kHz, 2000 samples move the phase only about 0.021, so there is no wrap and
  // the target ramps steadily.
  for (int i = 0; i < 2000; ++i)
    value = RenderLfoSample(state, 0.5, 48000.0, LfoShape::kGlider);
  const double span = state.gliderTo - state.gliderFrom;
  const double target = state.gliderFrom + span * state.phase;
  const double perSample = span * 0.5 / 48000.0;
  // A lag of the form y += (x - y) / 64 that trails a ramp rising k per sample settles at (1 -
  // 1/64) / (1/64) · k = 63k; 2000 samples are about 31 time constants.
  EXPECT_NEAR(target - value, 63.0 * perSample, std::fabs(perSample) * 2.0);
}

TEST(Motion, DriftPhasesMoveOnlyWhileDriftIsShown)
{
  Engine::LfoState state;
  for (int i = 0; i < 100; ++i)
    RenderLfoSample(state, 10.0, 1000.0, LfoShape::kSine);
  EXPECT_EQ(state.driftPhase1, 0.0);
  EXPECT_EQ(state.driftPhase2, 0.0);
  const double first = RenderLfoSample(state, 10.0, 1000.0, LfoShape::kDrift);
  // The two drift phases move at 0.31 and 0.47 times the rate: 0.0031 and 0.0047 here.
  EXPECT_NEAR(state.driftPhase1, 0.31 * 10.0 / 1000.0, 1e-15);
  EXPECT_NEAR(state.driftPhase2, 0.47 * 10.0 / 1000.0, 1e-15);
  // The value is the mean of two sines at the new phases, the second offset by 0.73 radians.
  EXPECT_NEAR(first, (std::sin(kTwoPi * 0.0031) + std::sin(kTwoPi * 0.0047 + 0.73)) / 2.0, 1e-12);
}

TEST(Motion, EffectiveSampleSpeed)
{
  struct Case
  {
    double speed;
    int mode;
    double semitones;
    double expected;
  };
  // In mode 0 the speed is held to 0.125 to 4 and the semitones are ignored. In mode 1 the speed
  // is ignored and the semitones are rounded half away from zero (12.5 becomes 13, 0.4 becomes 0)
  // and then held to the same range (48 gives 4). In mode 2 the speed passes through.
  const Case cases[] = {
    {1.0, 0, 7.0, 1.0},
    {5.0, 0, 0.0, 4.0},
    {0.01, 0, 0.0, 0.125},
    {2.0, 1, 12.5, std::pow(2.0, 13.0 / 12.0)},
    {2.0, 1, -12.5, std::pow(2.0, -13.0 / 12.0)},
    {1.0, 1, 0.4, 1.0},
    {1.0, 1, 48.0, 4.0},
    {1.0, 1, -48.0, 0.125},
    {3.0, 2, 12.0, 3.0},
  };
  for (const Case& c : cases)
    EXPECT_DOUBLE_EQ(Engine::EffectiveSampleSpeed(c.speed, c.mode, c.semitones), c.expected)
      << c.speed << " " << c.mode << " " << c.semitones;
}

// Read from the table: destination 0 moves blend by half of the LFO times blendLfo, 2 moves mix by
// a quarter, and 4 moves speed B by half. The results are held in range: two LFOs at -1 on speed B
// give 0, not -0.875. Out-of-range destinations act as the nearest end, so -3 drives blend and 9
// drives speed B.
TEST(Motion, DestinationsAddTheLfos)
{
  struct Case
  {
    int destA, destB;
    double lfoA, lfoB, blendLfo;
    double blend, mix, startA, speedB;
  };
  // Starting from blend 0.5, mix 0.42, start 0.9, speed B 0.125.
  const Case cases[] = {
    {0, 0, 1.0, 1.0, 1.0, 1.0, 0.42, 0.9, 0.125},   {0, 1, 0.5, 1.0, 0.5, 0.625, 0.42, 0.9, 0.125},
    {1, 1, 1.0, -1.0, 1.0, 0.5, 0.42, 0.9, 0.125},  {2, 2, 1.0, 1.0, 0.0, 0.5, 0.92, 0.9, 0.125},
    {2, 1, -1.0, 0.0, 0.0, 0.5, 0.17, 0.9, 0.125},  {3, 3, 0.4, 0.4, 0.0, 0.5, 0.42, 1.0, 0.125},
    {4, 4, -1.0, -1.0, 0.0, 0.5, 0.42, 0.9, 0.0},   {4, 1, 1.0, 0.0, 0.0, 0.5, 0.42, 0.9, 0.625},
    {-3, 9, 0.5, 1.0, 1.0, 0.75, 0.42, 0.9, 0.625}, // destinations limited to 0..4
  };
  for (const Case& c : cases)
  {
    Engine::Params params;
    params.motionADestination = c.destA;
    params.motionBDestination = c.destB;
    params.blendLfo = c.blendLfo;
    // The values are adjusted in place, so each case starts again from the same values.
    double blend = 0.5, mix = 0.42, startA = 0.9, speedB = 0.125;
    Engine::ApplyMotionDestinations(c.lfoA, c.lfoB, params, blend, mix, startA, speedB);
    EXPECT_DOUBLE_EQ(blend, c.blend) << c.destA << "/" << c.destB;
    EXPECT_DOUBLE_EQ(mix, c.mix) << c.destA << "/" << c.destB;
    EXPECT_DOUBLE_EQ(startA, c.startA) << c.destA << "/" << c.destB;
    EXPECT_DOUBLE_EQ(speedB, c.speedB) << c.destA << "/" << c.destB;
  }
}
} // namespace
