// The engine's busiest loops are built twice, for the processor's baseline vector unit and for its
// wide one (engine/cloudseed/WideVectors.h). Both builds must render the same samples bit for bit,
// and the wide build must also run from a stack that is only 16-byte aligned, as Windows keeps it:
// a 32-byte vector moved to or from the stack with an aligned move faults there.
#include "engine/BrimvaleEngine.h"
#include "engine/cloudseed/WideVectors.h"
#include "tests/engine/support/TestWavFiles.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

namespace
{
using brimvale::engine::BrimvaleEngine;
using brimvale::engine::kNumFilterModes;
using brimvale::engine::kNumMotionDestinations;
using brimvale::engine::LfoShape;

constexpr int kRate = 48000;
constexpr int kFrames = 2 * kRate;
// Taken in turn: single frames, odd lengths, and blocks past the reverb's chunk of 1024 frames.
const int kBlockLengths[] = {1, 7, 64, 333, 512, 1024, 1025, 3000, 2, 97};

// Puts back the build this process chose when it loaded.
class ChosenBuildKept
{
public:
  ~ChosenBuildKept() { Cloudseed::UseWideVectors(mChosen); }

private:
  bool mChosen = Cloudseed::WideVectorsAvailable();
};

// The settings of a block by the time it starts at: both layers (one reversed, one retuned), both
// Motion LFOs as sines turning through every destination, every filter mode, the drive pushed,
// and the Space, whose allpass stages run both modulated and not, interpolating their reads.
BrimvaleEngine::Params ParamsAt(double seconds)
{
  BrimvaleEngine::Params p;
  const int tenth = static_cast<int>(seconds * 10.0);
  p.reverseA = true;
  p.semitonesB = 5.0;
  p.speedModeB = 1;
  p.motionAShape = p.motionBShape = static_cast<int32_t>(LfoShape::kSine);
  p.motionADepth = p.motionBDepth = 0.9;
  p.motionARate = 2.5;
  p.motionBRate = 4.0;
  p.blendLfo = 1.0;
  p.motionADestination = tenth % kNumMotionDestinations;
  p.motionBDestination = (tenth + 2) % kNumMotionDestinations;
  p.filterMode = (tenth / 2) % kNumFilterModes;
  p.filterResonance = 2.0;
  p.filterDrive = 3.0;
  p.spaceMix = 0.6;
  p.spaceSize = 0.9;
  return p;
}

// A fresh engine's render of the performance, left and right interleaved.
std::vector<double> RenderPerformance(const std::string& pathA, const std::string& pathB)
{
  BrimvaleEngine engine;
  engine.Reset(kRate);
  if (!engine.LoadSampleA(pathA.c_str()) || !engine.LoadSampleB(pathB.c_str()))
    return {};
  const int longest = *std::max_element(std::begin(kBlockLengths), std::end(kBlockLengths));
  std::vector<double> left(longest), right(longest), interleaved;
  double* outputs[2] = {left.data(), right.data()};
  for (int done = 0, block = 0; done < kFrames; ++block)
  {
    const int n = std::min(kBlockLengths[block % std::size(kBlockLengths)], kFrames - done);
    engine.ProcessBlock(outputs, 2, n, ParamsAt(static_cast<double>(done) / kRate));
    for (int i = 0; i < n; ++i)
    {
      interleaved.push_back(left[i]);
      interleaved.push_back(right[i]);
    }
    done += n;
  }
  return interleaved;
}

// Runs work with the stack pointer moved down by offset bytes first. Not inlined, so that the move
// stands between the caller's frame and every frame below work; not instrumented by
// AddressSanitizer, whose guard zones around the allocation would move the stack further.
__attribute__((noinline, no_sanitize("address"))) void RunWithStackMovedBy(size_t offset,
                                                                           const std::function<void()>& work)
{
  void* moved = __builtin_alloca(offset);
  // Keeps the allocation, which nothing else uses.
  asm volatile("" : : "r"(moved) : "memory");
  work();
}

void ExpectSameBits(const std::vector<double>& expected, const std::vector<double>& actual, const std::string& what)
{
  ASSERT_EQ(actual.size(), expected.size()) << what;
  size_t first = 0;
  while (first < expected.size() && std::memcmp(&expected[first], &actual[first], sizeof(double)) == 0)
    ++first;
  EXPECT_EQ(first, expected.size()) << what << ": first difference at frame " << first / 2
                                    << (first % 2 ? " right" : " left");
}

TEST(WideBuilds, RenderAsTheBaselineDoesBitForBitFromAnyStackAlignment)
{
  if (!Cloudseed::ProcessorHasWideVectors())
    GTEST_SKIP() << "this processor has no wide vector unit (AVX2): only the baseline builds run here";
  const ChosenBuildKept keep;
  const enginetest::TempFolder folder;
  const std::string pathA = folder.Write("a.wav", enginetest::StereoSineWav(kRate, 3 * kRate, 220.0, 331.0, 0.5));
  const std::string pathB = folder.Write("b.wav", enginetest::StereoSineWav(kRate, 2 * kRate + 77, 147.0, 523.0, 0.6));

  ASSERT_FALSE(Cloudseed::UseWideVectors(false));
  const std::vector<double> baseline = RenderPerformance(pathA, pathB);
  ASSERT_EQ(baseline.size(), 2u * kFrames) << "the samples must load";
  double peak = 0.0;
  for (double v : baseline)
    peak = std::max(peak, std::fabs(v));
  ASSERT_GT(peak, 0.05) << "the performance must make sound to show anything";

  ASSERT_TRUE(Cloudseed::UseWideVectors(true));
  ExpectSameBits(baseline, RenderPerformance(pathA, pathB), "wide");
  // The frames below move with the stack pointer, so at one of these two offsets each 32-byte
  // stack slot of the wide code lies off a 32-byte boundary.
  uintptr_t frames[2] = {};
  for (size_t offset : {0, 16})
  {
    std::vector<double> render;
    RunWithStackMovedBy(offset, [&] {
      frames[offset / 16] = reinterpret_cast<uintptr_t>(__builtin_frame_address(0));
      render = RenderPerformance(pathA, pathB);
    });
    ExpectSameBits(baseline, render, "wide, stack moved by " + std::to_string(offset) + " bytes");
  }
  EXPECT_EQ((frames[0] - frames[1]) % 32, 16u) << "the two wide renders must run 16 bytes apart";
}

} // namespace

// The build a process takes when it loads is the wide one wherever the processor has it, unless the
// baseline is asked for: the shipped module's renders run it. (Each case runs in a process of its
// own, and the case above puts back what it switched.)
TEST(WideBuilds, TheBuildChosenAtLoadIsTheWideOneWhereTheProcessorHasIt)
{
  const char* asked = std::getenv("BRIMVALE_BASELINE_BUILDS");
  if (asked != nullptr && *asked != '\0' && std::strcmp(asked, "0") != 0)
    GTEST_SKIP() << "BRIMVALE_BASELINE_BUILDS asks for the baseline";
  EXPECT_EQ(Cloudseed::WideVectorsAvailable(), Cloudseed::ProcessorHasWideVectors());
}
