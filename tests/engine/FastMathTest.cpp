// The engine's fast elementary functions against the standard library's calls they replace, over
// the whole range the engine asks of them.
#include "engine/FastMath.h"
#include "utility/MathConstants.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <ostream>
#include <vector>

namespace
{
using namespace brimvale::engine;
using brimvale::utility::kPi;

// The bounds the functions promise, beside each in engine/FastMath.h.
constexpr double kSineError = 1.5e-15;   // absolute, |x| <= 8
constexpr double kCosineError = 1.8e-15; // absolute, |x| <= 8
constexpr double kTanError = 8e-16;      // relative, 0 <= x <= 0.45 pi
constexpr double kTanhError = 6e-16;     // relative, every x

struct Function
{
  const char* name;
  double (*fast)(double);
  void (*wide)(const Double4&, Double4&); // the same on vectors; the cosine has none
  double (*exact)(double);
  double lo, hi; // the range swept evenly
  bool relative; // the error relative to the exact value, else absolute
  double bound;
};

void PrintTo(const Function& f, std::ostream* out)
{
  *out << f.name;
}

double StdSin(double x)
{
  return std::sin(x);
}
double StdCos(double x)
{
  return std::cos(x);
}
double StdTan(double x)
{
  return std::tan(x);
}
// The tangent is taken on vectors only (of cutoffs).
double TanOfOne(double x)
{
  Double2 tangent;
  Tan(Splat2(x), tangent);
  return tangent[0];
}
double StdTanh(double x)
{
  return std::tanh(x);
}

const Function kFunctions[] = {
  {"Sine", Sine, Sine<Double4>, StdSin, -8.0, 8.0, false, kSineError},
  {"Cosine", Cosine, nullptr, StdCos, -8.0, 8.0, false, kCosineError},
  {"Tan", TanOfOne, Tan<Double4>, StdTan, 0.0, 0.45 * kPi, true, kTanError},
  // Far past the saturation at 20, where tanh is 1 to the double's precision.
  {"Tanh", Tanh, Tanh<Double4>, StdTanh, -40.0, 40.0, true, kTanhError},
};

constexpr int64_t kGridSteps = int64_t{1} << 23;

// The points swept: an even grid over the range with both ends, the range's ends and zero of
// either sign, and the quarter turns (where the sine's folding turns round) within it.
std::vector<double> Points(const Function& f)
{
  std::vector<double> points;
  for (int64_t i = 0; i <= kGridSteps; ++i)
    points.push_back(f.lo + (f.hi - f.lo) * static_cast<double>(i) / static_cast<double>(kGridSteps));
  for (double x : {f.lo, f.hi, 0.0, -0.0, std::nextafter(f.hi, 0.0), std::nextafter(f.lo, 0.0)})
    points.push_back(x);
  for (int quarter = -10; quarter <= 10; ++quarter)
  {
    const double x = quarter * kPi / 2.0;
    if (x >= f.lo && x <= f.hi)
      for (double near : {std::nextafter(x, -1e9), x, std::nextafter(x, 1e9)})
        points.push_back(near);
  }
  return points;
}

double ErrorAt(const Function& f, double x)
{
  const double exact = f.exact(x);
  const double difference = std::fabs(f.fast(x) - exact);
  return f.relative && exact != 0.0 ? difference / std::fabs(exact) : difference;
}

class FastMath : public testing::TestWithParam<Function>
{};

TEST_P(FastMath, StaysWithinItsPromisedErrorOverItsRange)
{
  const Function& f = GetParam();
  double worst = 0.0, worstAt = 0.0;
  for (double x : Points(f))
  {
    const double error = ErrorAt(f, x);
    if (!(error <= worst))
    {
      worst = error;
      worstAt = x;
    }
  }
  EXPECT_LE(worst, f.bound) << f.name << " at " << worstAt;
  std::printf("%s: worst error %.3g at %.17g\n", f.name, worst, worstAt);
}

// Each lane of a vector follows a scalar's arithmetic, so the engine's side-by-side paths compute
// what its per-sample functions do, whatever vector unit they are built for.
TEST_P(FastMath, EveryLaneOfAVectorComputesTheScalarsValue)
{
  const Function& f = GetParam();
  if (f.wide == nullptr)
    return;
  for (int i = 0; i <= 4096; i += 4)
  {
    Double4 x, y;
    for (int lane = 0; lane < 4; ++lane)
      x[lane] = f.lo + (f.hi - f.lo) * (i + lane) / 4099.0;
    f.wide(x, y);
    for (int lane = 0; lane < 4; ++lane)
      ASSERT_EQ(y[lane], f.fast(x[lane])) << f.name << " at " << x[lane];
  }
}

TEST_P(FastMath, NaNStaysNaN)
{
  EXPECT_TRUE(std::isnan(GetParam().fast(std::numeric_limits<double>::quiet_NaN()))) << GetParam().name;
}

INSTANTIATE_TEST_SUITE_P(Functions, FastMath, testing::ValuesIn(kFunctions),
                         [](const testing::TestParamInfo<Function>& info) { return info.param.name; });

// The soft clips take any value: far beyond the saturation they are +-1 as the standard tanh is,
// infinities included, and between every power of two from the smallest normal double up their
// relative error stays within the bound.
TEST(FastTanh, HoldsEveryMagnitudeAndSign)
{
  const double infinity = std::numeric_limits<double>::infinity();
  EXPECT_EQ(Tanh(infinity), 1.0);
  EXPECT_EQ(Tanh(-infinity), -1.0);
  EXPECT_EQ(Tanh(1e300), 1.0);
  EXPECT_EQ(Tanh(-1e300), -1.0);
  EXPECT_EQ(std::signbit(Tanh(-0.0)), true);
  EXPECT_EQ(Tanh(0.0), 0.0);

  double worst = 0.0, worstAt = 0.0;
  for (int exponent = -1022; exponent <= 1023; ++exponent)
    for (int step = 0; step < 256; ++step)
      for (double sign : {1.0, -1.0})
      {
        const double x = sign * std::ldexp(1.0 + step / 256.0, exponent);
        const double error = std::fabs(Tanh(x) - std::tanh(x)) / std::fabs(std::tanh(x));
        if (!(error <= worst))
        {
          worst = error;
          worstAt = x;
        }
      }
  EXPECT_LE(worst, kTanhError) << "at " << worstAt;
  std::printf("Tanh of every magnitude: worst error %.3g at %.17g\n", worst, worstAt);
}
} // namespace
