// The engine's renders against its reference builds (see CMakeLists.txt here). They differ by the
// engine's fast functions: the reverb's modulation sine, within 1.3e-7 of the exact one, and the
// engine's own sine, cosine, tangent and soft clip, within 2e-15 (engine/FastMath.h; each function
// is also checked on its own against its stated bound). The reverb's read distances are floats, so
// a sine one bit different can move a distance by one float step, and a long tail carries such
// steps for many seconds. How far that takes a render depends on where such steps fall: in the
// large space, at 96 kHz and in uneven blocks any change of the sine, down to one float step, comes
// near the worst measured, while the other renders grow with the sine's error. So each scenario has
// its own bound, about a third above its worst difference as measured in every lane (Debug and
// Release g++, clang with the sanitizers, mingw-w64 under Wine, all alike), and a sine of the same
// accuracy computed otherwise needs them measured again: one float step off the exact sine
// everywhere takes the default scenario to 1e-4. The engine's own functions lie far below that:
// their differences reach the reverb only where they turn the dry signal's rounding to a float, and
// the renders stay within these bounds until the LFO sine is some 1e-11 off (all_motion then
// re-seeks layer A a sample apart), the tangent 1e-6 or the soft clip 1e-5, so their own tests are
// what holds them to their bounds.
#include "tests/engine/reference/ReferenceScenarios.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

namespace
{
// Each scenario's bound on the worst difference, in full scale, and (after it) the worst measured.
const std::map<std::string, double> kBounds = {
  {"default", 2.0e-6},               // 1.53e-6
  {"large_space_resonant", 8.4e-5},  // 6.49e-5
  {"all_motion", 3.7e-6},            // 2.83e-6
  {"tail", 1.3e-6},                  // 9.46e-7
  {"default_44100", 1.9e-6},         // 1.41e-6
  {"default_96000", 9.2e-5},         // 7.07e-5
  {"default_uneven_blocks", 1.9e-4}, // 1.41e-4
};

size_t RenderLength(const std::string& scenario)
{
  return 2u * static_cast<size_t>(referencerender::ScenarioRate(scenario)) * referencerender::kSeconds;
}

std::vector<double> ReadRender(const std::string& path)
{
  std::ifstream file(path, std::ios::binary);
  const std::vector<char> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  std::vector<double> render(bytes.size() / sizeof(double));
  std::copy(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(render.size() * sizeof(double)),
            reinterpret_cast<char*>(render.data()));
  return render;
}

std::vector<double> ReadReference(const std::string& variant, const std::string& scenario)
{
  return ReadRender(referencerender::RenderFile(std::string(REFERENCE_RENDER_DIR) + "/" + variant, scenario));
}

class ReferenceRender : public testing::TestWithParam<std::string>
{};

TEST_P(ReferenceRender, SideBySidePathsEqualThePlainLoopsBitForBit)
{
  const std::vector<double> plain = ReadReference("reference", GetParam());
  const std::vector<double> sideBySide = ReadReference("standard_math", GetParam());
  ASSERT_EQ(plain.size(), RenderLength(GetParam())) << "the reference renders are made by brimvale_reference_render";
  ASSERT_EQ(sideBySide.size(), plain.size());
  size_t firstDifference = 0;
  while (firstDifference < plain.size() &&
         std::memcmp(&plain[firstDifference], &sideBySide[firstDifference], sizeof(double)) == 0)
    ++firstDifference;
  EXPECT_EQ(firstDifference, plain.size()) << "first difference at sample " << firstDifference / 2;
}

TEST_P(ReferenceRender, StaysWithinTheBoundOfTheReferenceBuild)
{
  ASSERT_EQ(kBounds.count(GetParam()), 1u) << "every scenario has its bound";
  const double bound = kBounds.at(GetParam());
  const std::vector<double> reference = ReadReference("reference", GetParam());
  const std::vector<double> render = referencerender::RenderScenario(GetParam());
  ASSERT_EQ(render.size(), RenderLength(GetParam()));
  ASSERT_EQ(reference.size(), render.size()) << "the reference renders are made by brimvale_reference_render";

  double worst = 0.0, peak = 0.0;
  size_t worstAt = 0;
  for (size_t i = 0; i < render.size(); ++i)
  {
    const double difference = std::fabs(render[i] - reference[i]);
    if (!(difference <= worst))
    {
      worst = difference;
      worstAt = i;
    }
    peak = std::max(peak, std::fabs(reference[i]));
  }
  EXPECT_GT(peak, 0.05) << "the scenario must make sound to show anything";
  EXPECT_LE(worst, bound) << "at sample " << worstAt / 2 << (worstAt % 2 ? " right" : " left");
  RecordProperty("worst_difference", testing::PrintToString(worst));
  std::printf("%s: worst difference %.3g of full scale at sample %zu (peak %.3f)\n", GetParam().c_str(), worst,
              worstAt / 2, peak);
}

INSTANTIATE_TEST_SUITE_P(Scenarios, ReferenceRender, testing::ValuesIn(referencerender::ScenarioNames()),
                         [](const testing::TestParamInfo<std::string>& info) { return info.param; });

} // namespace
