// Counts every heap allocation of the process (tests/support/AllocationCounter), to show what the
// audio path allocates.
#include "engine/CloudSeedSpace.h"
#include "tests/engine/support/EngineRender.h"
#include "tests/support/AllocationCounter.h"

#include <gtest/gtest.h>

#include <utility>

using brimvale::engine::BrimvaleEngine;
using brimvale::engine::EMotionDestination;
using brimvale::engine::LfoShape;
using namespace enginetest;

namespace
{
class RealTime : public ::testing::Test
{
protected:
  TempFolder folder;
  const std::string path = folder.Write("pad.wav", StereoSineWav(48000, 48000, 220.0, 330.0, 0.5));
};

TEST_F(RealTime, BlocksAllocateNothingFromTheFirst)
{
  auto engine = MakeEngine(48000.0, path, path);
  BrimvaleEngine::Params params;
  params.motionAShape = static_cast<int32_t>(LfoShape::kGlider);
  params.motionADestination = static_cast<int32_t>(EMotionDestination::kAStart);
  std::vector<double> left(1024), right(1024);
  double* outputs[2] = {left.data(), right.data()};
  engine->ReserveFrames(1024); // as the plug-in does with its block size at Reset

  const long long before = testsupport::AllocationCount();
  for (int block = 0; block < 60; ++block)
  {
    params.spaceSize = block < 30 ? 0.78 : 0.4; // a control change re-applies every setting
    engine->ProcessBlock(outputs, 2, (block % 3 == 0) ? 1024 : 333, params);
  }
  EXPECT_EQ(testsupport::AllocationCount() - before, 0);
}

// A host may stop processing on its audio thread, which resets the engine at the rate it has.
TEST_F(RealTime, AResetAtTheSameRateAllocatesNothing)
{
  auto engine = MakeEngine(48000.0, path, path);
  engine->ReserveFrames(512);
  const long long before = testsupport::AllocationCount();
  engine->Reset(48000.0);
  engine->ReserveFrames(512);
  EXPECT_EQ(testsupport::AllocationCount() - before, 0);
}

// What one engine asks of the heap through its Reset (so at least what it then holds): its
// reverb's memory follows the rate.
TEST_F(RealTime, OneEngineAsksLittleMemoryAtCommonRates)
{
  const std::pair<double, double> ceilings[] = {{44100.0, 16.0}, {48000.0, 16.0}, {96000.0, 24.0}};
  for (const auto& [rate, ceiling] : ceilings)
  {
    const long long before = testsupport::AllocatedBytes();
    auto engine = std::make_unique<BrimvaleEngine>();
    engine->Reset(rate);
    const double mebibytes = static_cast<double>(testsupport::AllocatedBytes() - before) / (1024.0 * 1024.0);
    EXPECT_LE(mebibytes, ceiling) << rate;
  }
}

} // namespace
