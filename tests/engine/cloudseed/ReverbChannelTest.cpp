#include "engine/cloudseed/ReverbChannel.h"
#include "engine/cloudseed/WideVectors.h"
#include "engine/SpaceSettings.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

using brimvale::engine::ComputeSpaceSettings;
using brimvale::engine::SpaceSettings;
using namespace Cloudseed;

namespace
{
void Apply(ReverbChannel& channel, const SpaceSettings& settings)
{
  for (int id = 0; id < Count; ++id)
    channel.SetParameter(id, settings[id].channel);
}

// A channel at rate with these settings, its memory what they reach, sized before they are applied
// (as the engine does at Reset).
std::unique_ptr<ReverbChannel> ChannelReaching(int rate, ChannelLR side, const SpaceSettings& settings)
{
  auto channel = std::make_unique<ReverbChannel>(rate, side, ReverbCapacity::Shortest());
  double highest[Count];
  for (int id = 0; id < Count; ++id)
    highest[id] = settings[id].channel;
  channel->SetCapacity(channel->CapacityReaching(rate, highest));
  Apply(*channel, settings);
  return channel;
}

std::unique_ptr<ReverbChannel> DefaultSpaceChannel(ChannelLR side = Left)
{
  auto channel = std::make_unique<ReverbChannel>(48000, side);
  Apply(*channel, ComputeSpaceSettings(0.78, 8.5));
  return channel;
}

std::vector<float> Noise(int n, unsigned seed)
{
  std::vector<float> x(n);
  for (int i = 0; i < n; ++i)
  {
    seed = seed * 1664525u + 1013904223u;
    x[i] = static_cast<float>(static_cast<int>(seed >> 9) - (1 << 22)) / static_cast<float>(1 << 23);
  }
  return x;
}

std::vector<float> Render(ReverbChannel& channel, const std::vector<float>& x)
{
  std::vector<float> y(x.size());
  channel.Process(x.data(), y.data(), static_cast<int>(x.size()));
  return y;
}

TEST(ReverbChannel, ChannelsBuiltAlikeSoundAlike)
{
  auto a = DefaultSpaceChannel();
  auto b = DefaultSpaceChannel();
  auto right = DefaultSpaceChannel(Right);
  const std::vector<float> x = Noise(1024, 3);
  for (int block = 0; block < 4; ++block)
  {
    const std::vector<float> ya = Render(*a, x);
    EXPECT_EQ(ya, Render(*b, x)) << block;
    EXPECT_NE(ya, Render(*right, x)) << block;
  }
}

// Both channels processed side by side render what each renders on its own, bit for bit, also
// across the chunks of a long block.
TEST(ReverbChannel, ChannelsSideBySideSoundAsEachAlone)
{
  auto left = DefaultSpaceChannel(Left), right = DefaultSpaceChannel(Right);
  auto leftAlone = DefaultSpaceChannel(Left), rightAlone = DefaultSpaceChannel(Right);
  ReverbChannel* channels[] = {left.get(), right.get()};
  for (int block = 0; block < 6; ++block)
  {
    const std::vector<float> xLeft = Noise(1500, 5 + block), xRight = Noise(1500, 50 + block);
    std::vector<float> yLeft(xLeft.size()), yRight(xRight.size());
    const float* in[] = {xLeft.data(), xRight.data()};
    float* out[] = {yLeft.data(), yRight.data()};
    ReverbChannel::ProcessSideBySide(channels, in, out, 2, static_cast<int>(xLeft.size()));
    ASSERT_EQ(yLeft, Render(*leftAlone, xLeft)) << block;
    ASSERT_EQ(yRight, Render(*rightAlone, xRight)) << block;
  }
}

// The process runs one build of the reverb's busiest loops while the guard lives.
class BuildChoice
{
public:
  BuildChoice() : wasWide(WideVectorsAvailable()) {}
  ~BuildChoice() { UseWideVectors(wasWide); }
  BuildChoice(const BuildChoice&) = delete;
  BuildChoice& operator=(const BuildChoice&) = delete;

private:
  const bool wasWide;
};

// The wide and the baseline builds give the same samples bit for bit: two channels side by side (so
// that their damping filters fill more than one pass), the modulation on, in blocks that end inside
// an update interval or span more than a chunk.
TEST(ReverbChannel, WideAndBaselineBuildsRenderAlike)
{
  BuildChoice choice;
  if (!UseWideVectors(true))
    GTEST_SKIP() << "the processor has no wide vector unit";
  struct Case
  {
    double size, decay;
    bool interpolation;
    int block;
  };
  const Case cases[] = {{0.78, 8.5, true, 512}, {0.2, 1.5, true, 37}, {1.0, 12.0, false, 1500}, {0.5, 4.0, true, 61}};
  for (const Case& c : cases)
  {
    const auto render = [&c](bool wide) {
      UseWideVectors(wide);
      const SpaceSettings settings = ComputeSpaceSettings(c.size, c.decay);
      auto left = ChannelReaching(48000, Left, settings), right = ChannelReaching(48000, Right, settings);
      ReverbChannel* channels[] = {left.get(), right.get()};
      for (ReverbChannel* channel : channels)
        channel->SetParameter(Interpolation, c.interpolation ? 1.0 : 0.0);
      std::vector<float> rendered;
      for (int block = 0; block < 6; ++block)
      {
        const std::vector<float> xLeft = Noise(c.block, 7 + block), xRight = Noise(c.block, 70 + block);
        std::vector<float> yLeft(xLeft.size()), yRight(xRight.size());
        const float* in[] = {xLeft.data(), xRight.data()};
        float* out[] = {yLeft.data(), yRight.data()};
        ReverbChannel::ProcessSideBySide(channels, in, out, 2, c.block);
        rendered.insert(rendered.end(), yLeft.begin(), yLeft.end());
        rendered.insert(rendered.end(), yRight.begin(), yRight.end());
      }
      return rendered;
    };
    const std::vector<float> wide = render(true), baseline = render(false);
    ASSERT_TRUE(std::any_of(baseline.begin(), baseline.end(), [](float y) { return y != 0.0f; }))
      << "size " << c.size << " block " << c.block << ": the reverb must answer within the render to show anything";
    ASSERT_EQ(wide.size(), baseline.size());
    ASSERT_EQ(0, std::memcmp(wide.data(), baseline.data(), wide.size() * sizeof(float)))
      << "size " << c.size << " decay " << c.decay << " block " << c.block << ": first difference at sample "
      << (std::mismatch(wide.begin(), wide.end(), baseline.begin()).first - wide.begin());
  }
}

TEST(ReverbChannel, UnknownIdsAreIgnored)
{
  auto a = DefaultSpaceChannel();
  auto b = DefaultSpaceChannel();
  for (int id : {-1, 45, 46, 1000})
  {
    b->SetParameter(id, 5.0);
    EXPECT_EQ(b->GetParameter(id), 0.0) << id;
  }
  const std::vector<float> x = Noise(800, 11);
  EXPECT_EQ(Render(*a, x), Render(*b, x));
}

// Applying a switch again changes nothing; the input filters restart from rest and the memories
// behind the other switches are cleared only when the switch is turned (back) on.
TEST(ReverbChannel, ReapplyingSwitchesClearsOnlyWhatItShould)
{
  struct Case
  {
    int id;
    std::vector<double> values;
    bool changesOutput;
  };
  const Case cases[] = {
    {LowCutEnabled, {1.0}, false},      {HighCutEnabled, {1.0}, false},          {TapEnabled, {0.0}, false},
    {LowCutEnabled, {0.0, 1.0}, true},  {HighCutEnabled, {0.0, 1.0}, true},      {EarlyDiffuseEnabled, {1.0}, false},
    {LateDiffuseEnabled, {1.0}, false}, {EarlyDiffuseEnabled, {0.0, 1.0}, true}, {LateDiffuseEnabled, {0.0, 1.0}, true},
  };
  for (const Case& c : cases)
  {
    auto twin = DefaultSpaceChannel();
    auto changed = DefaultSpaceChannel();
    // Long enough for the late lines to have filled their diffusers.
    const std::vector<float> x = Noise(1024, 5);
    for (int block = 0; block < 24; ++block)
    {
      Render(*twin, x);
      Render(*changed, x);
    }
    for (double v : c.values)
      changed->SetParameter(c.id, v);
    const std::vector<float> quiet(1024, 0.0f);
    const bool differs = Render(*twin, quiet) != Render(*changed, quiet);
    EXPECT_EQ(differs, c.changesOutput) << "id " << c.id;
  }
}

TEST(ReverbChannel, DryLevelAloneGivesTheInput)
{
  auto channel = DefaultSpaceChannel();
  channel->SetParameter(DryOut, 0.0);
  channel->SetParameter(EarlyOut, -30.0);
  channel->SetParameter(LateOut, -30.0);
  const std::vector<float> x = Noise(512, 9);
  EXPECT_EQ(Render(*channel, x), x);
}

// The late signal is the sum of the first lineCount lines, scaled by 1 / sqrt(lineCount).
TEST(ReverbChannel, LateSignalSumsTheLinesInUse)
{
  for (int lines : {1, 5, 12})
  {
    auto channel = DefaultSpaceChannel();
    for (int id : {LowCutEnabled, HighCutEnabled, EarlyDiffuseEnabled, TapEnabled})
      channel->SetParameter(id, 0.0);
    channel->SetParameter(TapPredelay, 0.0);
    channel->SetParameter(DryOut, -30.0);
    channel->SetParameter(EarlyOut, -30.0);
    channel->SetParameter(LateOut, 0.0);
    channel->SetParameter(LateLineCount, lines);
    ASSERT_EQ(channel->GetLineCount(), lines);

    std::vector<std::unique_ptr<DelayLine>> copies;
    for (int i = 0; i < lines; ++i)
      copies.push_back(std::make_unique<DelayLine>(channel->GetLine(i)));

    std::vector<float> x = Noise(600, 21);
    const std::vector<float> y = Render(*channel, x);

    std::vector<float> early = x; // the pre-delay reads 100 samples back until its first update
    std::fill(early.begin(), early.begin() + 8, 0.0f);
    std::vector<float> late(x.size(), 0.0f), lineOut(x.size());
    for (auto& line : copies)
    {
      line->Process(early.data(), lineOut.data(), static_cast<int>(early.size()));
      for (size_t i = 0; i < late.size(); ++i)
        late[i] += lineOut[i];
    }
    const float scale = 1.0f / std::sqrt(static_cast<float>(lines));
    for (size_t i = 0; i < y.size(); ++i)
      ASSERT_EQ(y[i], late[i] * scale) << "lines " << lines << " sample " << i;
  }
}

TEST(ReverbChannel, LineCountStaysWithinTheLines)
{
  auto channel = DefaultSpaceChannel();
  const std::pair<double, int> cases[] = {{0.0, 1}, {-4.0, 1}, {12.9, 12}, {99.0, 12}, {1e12, 12}, {7.5, 7}};
  for (const auto& c : cases)
  {
    channel->SetParameter(LateLineCount, c.first);
    EXPECT_EQ(channel->GetLineCount(), c.second) << c.first;
  }
  const std::vector<float> y = Render(*channel, Noise(256, 2));
  for (float v : y)
    EXPECT_TRUE(std::isfinite(v));
}

// A fresh channel holds every setting at 0, line count included: it still renders finite values.
TEST(ReverbChannel, FreshChannelRendersFiniteValues)
{
  auto channel = std::make_unique<ReverbChannel>(44100, Left);
  EXPECT_EQ(channel->GetLineCount(), 1);
  const std::vector<float> y = Render(*channel, Noise(2048, 4));
  for (float v : y)
    ASSERT_TRUE(std::isfinite(v));
}

TEST(ReverbChannel, LongBlocksAreTakenInChunksOf1024)
{
  auto whole = DefaultSpaceChannel();
  auto chunked = DefaultSpaceChannel();
  const std::vector<float> x = Noise(3000, 8);
  const std::vector<float> y = Render(*whole, x);
  std::vector<float> parts(3000);
  chunked->Process(x.data(), parts.data(), 1024);
  chunked->Process(x.data() + 1024, parts.data() + 1024, 1024);
  chunked->Process(x.data() + 2048, parts.data() + 2048, 952);
  EXPECT_EQ(y, parts);
}

// Settings applied twice in a row are a fixed point: applying them a third time changes nothing,
// so leaving them alone sounds the same.
TEST(ReverbChannel, SettledSettingsNeedNoReapplying)
{
  for (double size : {0.0, 0.78, 1.0})
  {
    const SpaceSettings settings = ComputeSpaceSettings(size, 3.0);
    auto full = std::make_unique<ReverbChannel>(48000, Right);
    auto settled = std::make_unique<ReverbChannel>(48000, Right);
    const std::vector<float> x = Noise(512, 17);
    for (int block = 0; block < 8; ++block)
    {
      for (int id = 0; id < Count; ++id)
        full->SetParameter(id, settings[id].channel);
      if (block < 2)
        for (int id = 0; id < Count; ++id)
          settled->SetParameter(id, settings[id].channel);
      ASSERT_EQ(Render(*full, x), Render(*settled, x)) << "size " << size << " block " << block;
    }
  }
}

// A restarted channel renders what a new one with the same memory renders, bit for bit, whatever it
// rendered before and at whichever rate.
TEST(ReverbChannel, RestartRendersAsANewChannel)
{
  struct Case
  {
    int rateBefore, rateAfter;
    ChannelLR side;
    double sizeBefore, sizeAfter;
  };
  const Case cases[] = {
    {48000, 48000, Left, 0.78, 0.78}, {48000, 48000, Right, 1.0, 0.2}, {96000, 44100, Left, 0.0, 1.0}};
  for (const Case& c : cases)
  {
    const SpaceSettings before = ComputeSpaceSettings(c.sizeBefore, 11.0);
    const SpaceSettings after = ComputeSpaceSettings(c.sizeAfter, 4.0);
    auto used = std::make_unique<ReverbChannel>(c.rateBefore, c.side);
    for (int block = 0; block < 12; ++block)
    {
      Apply(*used, before);
      Render(*used, Noise(1024, 40 + block));
    }
    used->Restart(c.rateAfter);
    auto fresh = std::make_unique<ReverbChannel>(c.rateAfter, c.side);
    for (int block = 0; block < 12; ++block)
    {
      Apply(*used, after);
      Apply(*fresh, after);
      const std::vector<float> x = Noise(700, 90 + block);
      ASSERT_EQ(Render(*used, x), Render(*fresh, x)) << c.rateBefore << " to " << c.rateAfter << ", block " << block;
    }
  }
}

// A channel given the memory its settings reach renders what one with the longest memory renders,
// bit for bit, over more samples than its longest ring holds, on either side (each has its own
// seeded shares).
TEST(ReverbChannel, MemoryReachingItsSettingsSoundsLikeTheLongest)
{
  const std::tuple<int, double, ChannelLR> cases[] = {{44100, 0.0, Left}, {48000, 1.0, Right}, {96000, 0.5, Left}};
  for (const auto& [rate, size, side] : cases)
  {
    const SpaceSettings settings = ComputeSpaceSettings(size, 12.0);
    auto longest = std::make_unique<ReverbChannel>(rate, side);
    Apply(*longest, settings);
    auto reaching = ChannelReaching(rate, side, settings);
    const ReverbCapacity& capacity = reaching->GetCapacity();
    const int32_t longestLine = *std::max_element(capacity.lineDelays.begin(), capacity.lineDelays.end());
    ASSERT_LT(longestLine, ModulatedDelay::kBufferSize);
    for (const AllpassDiffuser::StageLengths& stages : capacity.lineStages)
      ASSERT_LT(*std::max_element(stages.begin(), stages.end()), ModulatedAllpass::kBufferSize);
    ASSERT_LT(*std::max_element(capacity.earlyStages.begin(), capacity.earlyStages.end()),
              ModulatedAllpass::kBufferSize);

    // Sound, then its tail: a read that wrapped too soon would meet the wrong sample either way.
    const std::vector<float> sound = Noise(1024, 31), quiet(1024, 0.0f);
    const int blocks = (longestLine + 2 * rate) / 1024;
    for (int block = 0; block < blocks; ++block)
    {
      const std::vector<float>& x = block < blocks / 2 ? sound : quiet;
      ASSERT_EQ(Render(*longest, x), Render(*reaching, x)) << rate << " Hz, size " << size << ", block " << block;
    }
  }
}

// Settings beyond what the memory was sized for (another rate, the longest of every setting) keep
// every read and write inside it.
TEST(ReverbChannel, SettingsBeyondItsMemoryStayInsideIt)
{
  const SpaceSettings small = ComputeSpaceSettings(0.0, 0.1);
  auto channel = ChannelReaching(22050, Left, small);
  channel->SetSamplerate(192000);
  const std::pair<Parameter, double> longest[] = {
    {TapEnabled, 1.0},           {TapCount, 256.0},          {TapPredelay, 1000.0},        {TapLength, 1000.0},
    {EarlyDiffuseCount, 12.0},   {EarlyDiffuseDelay, 100.0}, {EarlyDiffuseModAmount, 2.5}, {LateLineCount, 12.0},
    {LateDiffuseCount, 12.0},    {LateLineSize, 1000.0},     {LateLineModAmount, 2.5},     {LateDiffuseDelay, 100.0},
    {LateDiffuseModAmount, 2.5}, {LateLineModRate, 5.0},     {LateDiffuseModRate, 5.0},    {EarlyDiffuseModRate, 5.0},
  };
  for (const auto& [id, value] : longest)
    channel->SetParameter(id, value);

  const std::vector<float> x = Noise(1024, 41);
  for (int block = 0; block < 40; ++block)
    for (float v : Render(*channel, x))
      ASSERT_TRUE(std::isfinite(v)) << block;

  const auto inside = [](const ModulatedAllpass& stage) { return stage.delayB <= stage.Length(); };
  const auto inRing = [](int32_t position, int32_t length) { return position >= 0 && position < length; };
  const ModulatedDelay& preDelay = channel->GetPreDelay();
  EXPECT_TRUE(inRing(preDelay.readIndexA, preDelay.Length()) && inRing(preDelay.readIndexB, preDelay.Length()));
  EXPECT_TRUE(inRing(channel->GetMultitap().writeIndex, channel->GetMultitap().Length()));
  for (const ModulatedAllpass& stage : channel->GetEarlyDiffuser().filters)
    EXPECT_TRUE(inside(stage)) << stage.delayB << " of " << stage.Length();
  for (int l = 0; l < ReverbChannel::kMaxLines; ++l)
  {
    const ModulatedDelay& delay = channel->GetLine(l).delay;
    EXPECT_TRUE(inRing(delay.readIndexA, delay.Length()) && inRing(delay.readIndexB, delay.Length())) << l;
    for (const ModulatedAllpass& stage : channel->GetLine(l).diffuser.filters)
      EXPECT_TRUE(inside(stage)) << "line " << l << ": " << stage.delayB << " of " << stage.Length();
  }
}
} // namespace
