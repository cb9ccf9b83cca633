// The engine's per-sample code is built for the wide vector unit and for the baseline one
// (engine/cloudseed/WideVectors.h), each working as many frames side by side as its registers
// hold; the two must render every sample alike, bit for bit, whichever the processor runs.
#include "engine/FilterMode.h"
#include "engine/cloudseed/WideVectors.h"
#include "tests/engine/support/EngineRender.h"

#include <gtest/gtest.h>

namespace
{
using brimvale::engine::BrimvaleEngine;
using brimvale::engine::EMotionDestination;
using brimvale::engine::FilterMode;
using namespace enginetest;

class VectorBuilds : public ::testing::TestWithParam<FilterMode>
{
protected:
  // Puts back the build the process chose when it loaded.
  void TearDown() override { Cloudseed::UseWideVectors(chosen); }

  const bool chosen = Cloudseed::WideVectorsAvailable();
};

TEST_P(VectorBuilds, RenderEverySampleAlike)
{
  if (!Cloudseed::UseWideVectors(true))
    GTEST_SKIP() << "this processor has no wide vector unit";
  TempFolder folder;
  const std::string a = folder.Write("a.wav", StereoSineWav(48000, 24000, 196.0, 247.0, 0.9));
  const std::string b = folder.Write("b.wav", StereoSineWav(44100, 30000, 311.0, 415.0, 0.9));
  // Both sine LFOs fast and deep, one moving the blend and one the cutoff, so that every frame has
  // gains and coefficients of its own around a cutoff amid the layers' tones, which every mode
  // lets through in part; the drive and master push the soft clips.
  BrimvaleEngine::Params params;
  params.filterMode = static_cast<int32_t>(GetParam());
  params.filterCutoff = 300.0;
  params.filterDrive = 6.0;
  params.filterResonance = 5.0;
  params.motionARate = 7.0;
  params.motionADepth = 1.0;
  params.motionADestination = static_cast<int32_t>(EMotionDestination::kBlend);
  params.blendLfo = 1.0;
  params.motionBRate = 11.0;
  params.motionBDepth = 1.0;
  params.motionBDestination = static_cast<int32_t>(EMotionDestination::kFilter);
  params.spaceWidth = 2.0;
  params.master = 1.5;
  // 203 frames: three whole chunks of the engine's and an odd rest, so that each stage ends on a
  // vector its frames only partly fill.
  constexpr int kBlocks = 24, kBlockSize = 203;

  const StereoOutput wide = Render(*MakeEngine(48000.0, a, b), params, kBlocks, kBlockSize);
  Cloudseed::UseWideVectors(false);
  const StereoOutput baseline = Render(*MakeEngine(48000.0, a, b), params, kBlocks, kBlockSize);
  EXPECT_EQ(wide.left, baseline.left);
  EXPECT_EQ(wide.right, baseline.right);
  EXPECT_GT(Rms(wide.left), 0.02); // heard, in every mode
}

INSTANTIATE_TEST_SUITE_P(FilterModes, VectorBuilds,
                         ::testing::Values(FilterMode::kLowpass, FilterMode::kHighpass, FilterMode::kBandpass,
                                           FilterMode::kNotch, FilterMode::kPeak, FilterMode::kAllpass));

} // namespace
