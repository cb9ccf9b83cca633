// A host that stops and starts processing (a transport stop, a bounce) expects the instance to start
// over: after setProcessing(false) and (true) the same frames render as the first time, and as a
// fresh instance renders them, bit for bit, reverb and all.
#include "tests/host/BrimvaleModuleFixture.h"
#include "tools/host/Render.h"

#include <algorithm>
#include <cmath>

using namespace testhost;
using namespace Steinberg;

using ResetRenderTest = BrimvaleModuleTest;

namespace
{

constexpr int32_t kBlock = 512;
constexpr int64_t kFrames = 200 * kBlock; // two seconds: the Space's tail and modulation are well under way

struct Difference
{
  size_t differing = 0;
  double largest = 0.0;
  int64_t firstFrame = -1;
};

Difference Compare(const Channels& a, const Channels& b)
{
  Difference d;
  for (size_t c = 0; c < std::min(a.size(), b.size()); ++c)
    for (size_t f = 0; f < std::min(a[c].size(), b[c].size()); ++f)
    {
      if (a[c][f] == b[c][f])
        continue;
      ++d.differing;
      d.largest = std::max(d.largest, std::fabs(static_cast<double>(a[c][f]) - b[c][f]));
      if (d.firstFrame < 0 || static_cast<int64_t>(f) < d.firstFrame)
        d.firstFrame = static_cast<int64_t>(f);
    }
  return d;
}

} // namespace

TEST_F(ResetRenderTest, StoppingAndStartingProcessingRendersTheSameFramesAgain)
{
  // The demo's shape: two generated layers, blend leaning to A, the Space mixed in.
  const std::string pad = WriteTestWav("pad.wav", 2.0);
  const std::string texture = WriteToneWav("texture.wav", 330.0, 72000, 0.4f);
  auto instance = MakeInstance();
  auto fresh = MakeInstance();
  ASSERT_TRUE(instance && fresh);
  for (HostedInstance* each : {instance.get(), fresh.get()})
  {
    BrimvaleState state = StateOf(*each);
    state.pathA = pad;
    state.pathB = texture;
    state.params[16] = 0.2;  // Blend
    state.params[33] = 0.45; // Space Mix
    ASSERT_EQ(each->SetState(state.Bytes()), kResultOk);
    ASSERT_EQ(StateOf(*each).pathB, texture);
    ASSERT_TRUE(each->Start(48000.0, kBlock));
  }

  Channels first, again, fromFresh;
  ASSERT_TRUE(Render(*instance, kFrames, kBlock, {}, first));
  ASSERT_EQ(instance->Processor().setProcessing(false), kResultOk);
  ASSERT_EQ(instance->Processor().setProcessing(true), kResultOk);
  ASSERT_TRUE(Render(*instance, kFrames, kBlock, {}, again));
  ASSERT_TRUE(Render(*fresh, kFrames, kBlock, {}, fromFresh));

  float peak = 0.0f;
  for (const auto& channel : first)
    for (float s : channel)
      peak = std::max(peak, std::fabs(s));
  ASSERT_GT(peak, 1e-3f) << "the render must be heard for the comparison to mean anything";

  const struct
  {
    const char* what;
    const Channels& render;
  } renders[] = {{"a fresh instance", fromFresh}, {"the render after the restart", again}};
  for (const auto& r : renders)
  {
    const Difference d = Compare(first, r.render);
    EXPECT_EQ(d.differing, 0u) << r.what << " differs from the first render in " << d.differing << " samples of "
                               << 2 * kFrames << ", from frame " << d.firstFrame << ", by up to " << d.largest;
  }
}
