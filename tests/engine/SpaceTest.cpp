#include "engine/CloudSeedSpace.h"
#include "engine/SpaceSettings.h"
#include "tests/engine/support/EngineRender.h"
#include "utility/MathConstants.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <complex>
#include <limits>
#include <string>

using brimvale::engine::BrimvaleEngine;
using brimvale::engine::ComputeSpaceSettings;
using brimvale::engine::SpaceSettings;
using namespace Cloudseed;
using namespace enginetest;
using brimvale::utility::kTwoPi;

namespace
{
struct Expected
{
  int id;
  double normalised;
  double channel;
  double tolerance;
};

// The 45 settings at the default Size 0.78 and Decay 8.5 (d = 8.4 / 11.9).
TEST(SpaceSettings, DefaultControls)
{
  const double s = 0.78, d = 8.4 / 11.9;
  const Expected table[] = {
    {Interpolation, 1, 1, 0},
    {LowCutEnabled, 1, 1, 0},
    {HighCutEnabled, 1, 1, 0},
    {InputMix, 0.26 * s + 0.18, 0.26 * s + 0.18, 1e-12},
    {LowCut, 0.34, 122.37, 1e-9},
    {HighCut, 0.36 * s + 0.54, 400 + 19600 * (std::pow(2.0, 4 * (0.36 * s + 0.54)) - 1) / 15, 1e-9},
    {DryOut, 0, -30, 0},
    {EarlyOut, 0.22 * s + 0.18, 30 * (0.22 * s + 0.18) - 30, 1e-12},
    {LateOut, 0.36 * s + 0.52, 30 * (0.36 * s + 0.52) - 30, 1e-12},
    {TapEnabled, 0, 0, 0},
    {TapCount, 0.2, 52, 0},
    {TapDecay, 0.78, 0.78, 0},
    {TapPredelay, 0.02, 2.618, 1e-3},
    {TapLength, 0.82, 821.8, 1e-9},
    {EarlyDiffuseEnabled, 1, 1, 0},
    {EarlyDiffuseCount, 0.32 * s + 0.34, 8, 1e-12},
    {EarlyDiffuseDelay, 0.3 * s + 0.2, 10 + 90 * (0.3 * s + 0.2), 1e-9},
    {EarlyDiffuseModAmount, 0.12 * s + 0.08, 2.5 * (0.12 * s + 0.08), 1e-12},
    {EarlyDiffuseFeedback, 0.28 * d + 0.58, 0.28 * d + 0.58, 1e-12},
    {EarlyDiffuseModRate, 0.16, 0.0550, 1e-4},
    {LateMode, 1, 1, 0},
    {LateLineCount, 0.28 * s + 0.72, 12, 1e-12},
    {LateDiffuseEnabled, 1, 1, 0},
    {LateDiffuseCount, 0.34 * s + 0.52, 7, 1e-12},
    {LateLineSize, 0.62 * s + 0.3, 375.5, 0.1},
    {LateLineModAmount, 0.22 * s + 0.12, 2.5 * (0.22 * s + 0.12), 1e-12},
    {LateDiffuseDelay, 0.28 * s + 0.18, 10 + 90 * (0.28 * s + 0.18), 1e-9},
    {LateDiffuseModAmount, 0.18 * s + 0.1, 2.5 * (0.18 * s + 0.1), 1e-12},
    {LateLineDecay, 0.72 * d + 0.12, 4.59, 0.01},
    {LateLineModRate, 0.14 * s + 0.12, 5 * (std::pow(10.0, 2 * (0.14 * s + 0.12)) - 1) / 99, 1e-12},
    {LateDiffuseFeedback, 0.22 * d + 0.68, 0.22 * d + 0.68, 1e-12},
    {LateDiffuseModRate, 0.16 * s + 0.08, 5 * (std::pow(10.0, 2 * (0.16 * s + 0.08)) - 1) / 99, 1e-12},
    {EqLowShelfEnabled, 0, 0, 0},
    {EqHighShelfEnabled, 0, 0, 0},
    {EqLowpassEnabled, 1, 1, 0},
    {EqLowFreq, 0.34, 163.9086, 1e-9},
    {EqHighFreq, 0.62, 6383.1943, 1e-9},
    {EqCutoff, 0.24 * s + 0.72, 400 + 19600 * (std::pow(2.0, 4 * (0.24 * s + 0.72)) - 1) / 15, 1e-9},
    {EqLowGain, 0.48, -10.4, 1e-12},
    {EqHighGain, 0.7, -6.0, 1e-12},
    {EqCrossSeed, 0.55, 0.55, 0},
    {SeedTap, 0.334, 333, 0},
    {SeedDiffusion, 0.185, 184, 0},
    {SeedDelay, 0.218, 217, 0},
    {SeedPostDiffusion, 0.365, 364, 0},
  };
  ASSERT_EQ(std::size(table), static_cast<size_t>(Count));
  const SpaceSettings settings = ComputeSpaceSettings(0.78, 8.5);
  for (const Expected& e : table)
  {
    EXPECT_NEAR(settings[e.id].normalised, e.normalised, 1e-12) << "id " << e.id;
    EXPECT_NEAR(settings[e.id].channel, e.channel, e.tolerance) << "id " << e.id;
  }
}

TEST(SpaceSettings, ExtremesOfSizeAndDecay)
{
  struct Case
  {
    double size, decay;
    double inputMix, earlyDb, lateDb, lateDecay;
    int lines, lateStages, earlyStages;
    double earlyFeedback, lateFeedback;
  };
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const Case cases[] = {
    {0.0, 0.1, 0.18, -24.6, -14.4, 0.127, 9, 5, 5, 0.58, 0.68},
    {-2.0, -1.0, 0.18, -24.6, -14.4, 0.127, 9, 5, 5, 0.58, 0.68},
    {nan, nan, 0.18, -24.6, -14.4, 0.127, 9, 5, 5, 0.58, 0.68},
    {1.0, 12.0, 0.44, -18.0, -3.6, 19.86, 12, 7, 8, 0.86, 0.9},
    {5.0, 40.0, 0.44, -18.0, -3.6, 19.86, 12, 7, 8, 0.86, 0.9},
  };
  for (const Case& c : cases)
  {
    const SpaceSettings v = ComputeSpaceSettings(c.size, c.decay);
    const std::string what = std::to_string(c.size) + " / " + std::to_string(c.decay);
    EXPECT_NEAR(v[InputMix].channel, c.inputMix, 1e-12) << what;
    EXPECT_NEAR(v[InputMix].normalised / 2.0, c.inputMix / 2.0, 1e-12) << what << " (cross-feed)";
    EXPECT_NEAR(v[EarlyOut].channel, c.earlyDb, 1e-9) << what;
    EXPECT_NEAR(v[LateOut].channel, c.lateDb, 1e-9) << what;
    EXPECT_NEAR(v[LateLineDecay].channel, c.lateDecay, 0.005) << what;
    EXPECT_EQ(v[LateLineCount].channel, c.lines) << what;
    EXPECT_EQ(v[LateDiffuseCount].channel, c.lateStages) << what;
    EXPECT_EQ(v[EarlyDiffuseCount].channel, c.earlyStages) << what;
    EXPECT_NEAR(v[EarlyDiffuseFeedback].channel, c.earlyFeedback, 1e-12) << what;
    EXPECT_NEAR(v[LateDiffuseFeedback].channel, c.lateFeedback, 1e-12) << what;
  }
}

// The Space sizes each ring of its memory for the shares its seeds spread, so every Size and Decay
// must give the same seeds.
TEST(SpaceSettings, EverySizeAndDecayHasTheSameSeeds)
{
  const SpaceSettings first = ComputeSpaceSettings(0.0, 0.1);
  for (int step = 0; step <= 10; ++step)
    for (double decay : {0.1, 1.0, 4.0, 12.0})
    {
      const SpaceSettings v = ComputeSpaceSettings(step / 10.0, decay);
      for (const Parameter id : {EqCrossSeed, SeedTap, SeedDiffusion, SeedDelay, SeedPostDiffusion})
        EXPECT_EQ(v[id].channel, first[id].channel) << "size " << step / 10.0 << ", decay " << decay << ", id " << id;
    }
}

class SpaceStage : public ::testing::Test
{
protected:
  TempFolder folder;
  const std::string path = folder.Write("pad.wav", StereoSineWav(48000, 24000, 180.0, 270.0, 0.6));
};

// Every read the channel's settings ask of its delays and stages lies inside their memory: the
// whole distance and one beyond, swayed by the full modulation depth (and, after a write, one more).
// Returns the first that does not, or nothing.
std::string DistanceOutsideMemory(const ReverbChannel& channel)
{
  std::string outside;
  const auto check = [&outside](double reach, int32_t length, const std::string& block) {
    if (outside.empty() && !(reach <= length))
      outside = block + " reaches " + std::to_string(reach) + " of " + std::to_string(length);
  };
  const auto checkStages = [&check](const AllpassDiffuser& diffuser, const std::string& name) {
    for (int i = 0; i < std::clamp(diffuser.stages, 1, AllpassDiffuser::kMaxStages); ++i)
    {
      const ModulatedAllpass& stage = diffuser.filters[i];
      check(stage.sampleDelay + std::abs(stage.modAmount) + 1.0, stage.Length(), name + " stage " + std::to_string(i));
    }
  };
  const ModulatedDelay& preDelay = channel.GetPreDelay();
  check(preDelay.sampleDelay + std::abs(preDelay.modAmount) + 2.0, preDelay.Length(), "pre-delay");
  check(channel.GetMultitap().length + 1.0, channel.GetMultitap().Length(), "multitap");
  checkStages(channel.GetEarlyDiffuser(), "early diffuser");
  for (int l = 0; l < ReverbChannel::kMaxLines; ++l)
  {
    const DelayLine& line = channel.GetLine(l);
    const std::string name = "line " + std::to_string(l);
    check(line.delay.sampleDelay + std::abs(line.delay.modAmount) + 2.0, line.delay.Length(), name);
    checkStages(line.diffuser, name + " diffuser");
  }
  return outside;
}

// The Space's memory is sized at Reset for what the controls can reach at that rate: every
// distance that any Size and Decay set fits, also after Reset moves to a higher or a lower rate.
TEST_F(SpaceStage, MemoryHoldsEveryDistanceTheControlsSet)
{
  auto engine = MakeEngine(48000.0, path, "");
  std::vector<double> left(16), right(16);
  double* outputs[2] = {left.data(), right.data()};
  for (double rate : {44100.0, 48000.0, 96000.0, 192000.0, 48000.0, 22050.0})
  {
    engine->Reset(rate);
    for (int step = 0; step <= 20; ++step)
      for (double decay : {0.1, 4.0, 12.0})
      {
        BrimvaleEngine::Params params;
        params.spaceSize = step / 20.0;
        params.spaceDecay = decay;
        engine->ProcessBlock(outputs, 2, 16, params);
        const std::string what = std::to_string(rate) + " Hz, size " + std::to_string(params.spaceSize) + ", decay " +
                                 std::to_string(decay) + ": ";
        ASSERT_EQ(DistanceOutsideMemory(engine->GetSpace()->left), "") << what << "left";
        ASSERT_EQ(DistanceOutsideMemory(engine->GetSpace()->right), "") << what << "right";
      }
  }
}

// Every block stores the normalised values and gives each channel its channel value, also after
// the controls move.
TEST_F(SpaceStage, BlocksApplyTheCurrentControls)
{
  auto engine = MakeEngine(48000.0, path, path);
  BrimvaleEngine::Params params;
  for (double size : {0.78, 0.3, 0.3, 0.3, 0.9})
  {
    params.spaceSize = size;
    params.spaceDecay = 2.0 + size;
    Render(*engine, params, 1, 64);
    const SpaceSettings expected = ComputeSpaceSettings(size, 2.0 + size);
    const BrimvaleEngine::CloudSeedSpace& space = *engine->GetSpace();
    for (int id = 0; id < Count; ++id)
    {
      ASSERT_EQ(space.values[id], expected[id].normalised) << id;
      ASSERT_EQ(space.left.GetParameter(id), expected[id].channel) << id;
      ASSERT_EQ(space.right.GetParameter(id), expected[id].channel) << id;
    }
  }
}

TEST_F(SpaceStage, NewRateClearsTheTail)
{
  BrimvaleEngine::Params playing;
  playing.spaceMix = 1.0;
  BrimvaleEngine::Params stopped = playing;
  stopped.playA = stopped.playB = false; // the samples stay loaded, so the reverb keeps running

  auto keeps = MakeEngine(44100.0, path, path);
  auto changes = MakeEngine(44100.0, path, path);
  Render(*keeps, playing, 40, 512);
  Render(*changes, playing, 40, 512);
  changes->Reset(48000.0);
  EXPECT_GT(Rms(Render(*keeps, stopped, 4, 512).left), 1e-4) << "the tail rings on";
  const StereoOutput after = Render(*changes, stopped, 4, 512);
  EXPECT_EQ(Rms(after.left) + Rms(after.right), 0.0);
}

// The Space is made by Reset: an engine that processes without one stays dry rather than making
// it on the audio thread.
TEST_F(SpaceStage, WithoutResetTheSpaceStaysDry)
{
  BrimvaleEngine engine;
  ASSERT_TRUE(engine.LoadSampleA(path.c_str()));
  BrimvaleEngine::Params params;
  params.spaceMix = 1.0;
  const StereoOutput out = Render(engine, params, 2, 256);
  EXPECT_EQ(engine.GetSpace(), nullptr);
  EXPECT_GT(Rms(out.left), 1e-3) << "the layers pass through dry";
}

// The amplitude and phase of the sinusoid at hz in x (Hann window).
std::complex<double> Sinusoid(const std::vector<double>& x, double hz, double rate)
{
  const size_t n = x.size();
  std::complex<double> sum;
  double windowSum = 0.0;
  for (size_t i = 0; i < n; ++i)
  {
    const double w = 0.5 - 0.5 * std::cos(kTwoPi * static_cast<double>(i) / static_cast<double>(n - 1));
    sum += w * x[i] * std::polar(1.0, -kTwoPi * hz * static_cast<double>(i) / rate);
    windowSum += w;
  }
  return 2.0 * sum / windowSum;
}

double RmsDb(double amplitude, double rms)
{
  return 20.0 * std::log10(amplitude / std::sqrt(2.0) / rms);
}

std::vector<double> Tail(const std::vector<double>& x, size_t frames)
{
  return std::vector<double>(x.end() - static_cast<std::ptrdiff_t>(frames), x.end());
}

// The reverb keeps its state from block to block: the host's block size puts no line at the rate
// over the block size into the wet signal of a steady 60 Hz sine (a stage restarting every block
// put one there, 44 dB under the wet signal at 512 frames). The line is what a render at that
// block size holds at its block rate beyond what a render at another block size holds there.
TEST_F(SpaceStage, BlocksLeaveNoLineAtTheBlockRate)
{
  // One second holds whole cycles, so the loop itself is seamless; a short decay leaves no onset
  // in the measured tail.
  const std::string sine = folder.Write("60hz.wav", StereoSineWav(48000, 48000, 60.0, 60.0, 0.5));
  BrimvaleEngine::Params wetOnly;
  wetOnly.spaceMix = 1.0;
  wetOnly.spaceWidth = 1.0;
  wetOnly.spaceDecay = 0.1;
  const auto wetAt = [&](int blockSize) {
    auto engine = MakeEngine(48000.0, sine, "");
    return Tail(Render(*engine, wetOnly, 4 * 48000 / blockSize, blockSize).left, 3 * 48000);
  };
  const std::pair<int, int> blockSizeAndOther[] = {{64, 512}, {512, 64}, {4096, 64}};
  for (const auto& [blockSize, other] : blockSizeAndOther)
  {
    const std::vector<double> wet = wetAt(blockSize);
    ASSERT_GT(Rms(wet), 1e-3) << blockSize << " frames: the sine must be heard through the Space";
    const double hz = 48000.0 / blockSize;
    const double line = std::abs(Sinusoid(wet, hz, 48000.0) - Sinusoid(wetAt(other), hz, 48000.0));
    EXPECT_LT(RmsDb(line, Rms(wet)), -100.0) << blockSize << " frames";
  }
}

// DC in a sample reaches the output alike whatever the block size (restarting the reverb's input
// low cut every block let it through, more the shorter the blocks).
TEST_F(SpaceStage, DcInASampleLeavesTheSameOutputDcAtAnyBlockSize)
{
  const std::string offset = folder.Write("dc.wav", StereoSineWav(48000, 48000, 220.0, 330.0, 0.4, 0.02));
  double dc[2] = {};
  const int blockSizes[2] = {64, 4096};
  for (int k = 0; k < 2; ++k)
  {
    auto engine = MakeEngine(48000.0, offset, "");
    const int blocks = 4 * 48000 / blockSizes[k];
    const std::vector<double> out = Tail(Render(*engine, BrimvaleEngine::Params{}, blocks, blockSizes[k]).left,
                                         2 * 48000);
    for (double v : out)
      dc[k] += v / static_cast<double>(out.size());
  }
  ASSERT_GT(std::fabs(dc[1]), 1e-3);
  EXPECT_NEAR(dc[0], dc[1], 0.1 * std::fabs(dc[1])) << "64 frames against 4096";
}

TEST_F(SpaceStage, MixAndWidthShapeTheOutput)
{
  BrimvaleEngine::Params params;
  std::vector<double> previous;
  for (double mix : {0.0, 0.42, 1.0})
  {
    params.spaceMix = mix;
    const StereoOutput out = Render(*MakeEngine(48000.0, path, path), params, 10, 512);
    EXPECT_NE(out.left, previous) << mix;
    previous = out.left;
  }
  // Width 0 folds the reverb to its mid: with all wet and a centred dry, both sides agree.
  params.spaceMix = 1.0;
  params.spaceWidth = 0.0;
  const StereoOutput mono = Render(*MakeEngine(48000.0, path, path), params, 10, 512);
  EXPECT_GT(Rms(mono.left), 1e-3);
  for (size_t i = 0; i < mono.left.size(); ++i)
    ASSERT_EQ(mono.left[i], mono.right[i]) << i;
}
} // namespace
