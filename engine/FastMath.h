#pragma once

// The elementary functions of the engine's per-sample path: the Motion LFOs' and the blend's sine
// and cosine, the filter's tangent and the soft clips' hyperbolic tangent. The standard library's
// calls cost more than the rest of a sample's work outside the reverb; these are polynomials
// without branches or calls, on several values at a time (the two channels, or a few samples), and
// each states its largest difference from the standard call it replaces. A build with
// BRIMVALE_STANDARD_MATH takes the standard calls instead, for the reference renders that bound
// what the differences do to the sound.
//
// Each is inlined into its caller, and so built for the vector unit the caller is built for
// (engine/cloudseed/WideVectors.h), on the vectors of that build; vectors travel by reference, as
// their calling convention would depend on how a function was built.

#include "engine/EngineMath.h"

#include <cstdint>

#if defined(BRIMVALE_STANDARD_MATH)
#include <cmath>
#endif

#define BRIMVALE_FAST_MATH inline __attribute__((always_inline))

namespace brimvale::engine
{

namespace fastmath
{
constexpr double Factorial(int n)
{
  return n <= 1 ? 1.0 : n * Factorial(n - 1); // exact in doubles up to 22!
}

template <int N>
constexpr double kInverseFactorial = 1.0 / Factorial(N);

constexpr double kTwoPi = 6.283185307179586476925;
constexpr double kInverseTwoPi = 0.159154943091895335768884;
constexpr int64_t kSignBit = INT64_MIN;
// Adding and taking away 1.5 x 2^52 leaves the whole number nearest to |t| < 2^51 (halves to
// even); the low bits of the sum hold that number as an integer.
constexpr double kRoundingShift = 6755399441055744.0;

// The integer vectors of V's lanes: signed (as its comparisons give) and unsigned, for shifts.
template <typename V>
using Lanes = decltype(V{} < V{});

template <typename V>
struct UnsignedLanesOf
{
  typedef uint64_t Type __attribute__((vector_size(sizeof(V))));
};

template <typename V>
using UnsignedLanes = typename UnsignedLanesOf<V>::Type;

// Polynomials are summed by Estrin's scheme: pairs of terms first, then pairs of pairs with the
// square, and so on, so that a few steps run side by side rather than all one after another.

// sin x for |x| <= pi/2: the Taylor polynomial to the 21st power, whose first omitted term is
// below 1.3e-18 there, so only the rounding of the arithmetic remains.
template <typename V>
BRIMVALE_FAST_MATH void SinPolynomial(const V& x, V& sine)
{
  const V y = x * x, y2 = y * y, y4 = y2 * y2, y8 = y4 * y4;
  const V p0 = (kInverseFactorial<5> * y - kInverseFactorial<3>)+(kInverseFactorial<9> * y - kInverseFactorial<7>)*y2;
  const V p1 = (kInverseFactorial<13> * y - kInverseFactorial<11>)+(kInverseFactorial<17> * y -
                                                                    kInverseFactorial<15>)*y2;
  const V p2 = kInverseFactorial<21> * y - kInverseFactorial<19>;
  sine = x + x * y * ((p0 + p1 * y4) + p2 * y8);
}

// sin(2 pi t) from the turn t: the nearest whole turn taken off (exactly), the rest folded onto a
// quarter turn either side of 0 (exactly: 1/2 - |r| for |r| above 1/4) and its sign put back.
template <typename V>
BRIMVALE_FAST_MATH void SinOfTurn(const V& t, V& sine)
{
  using L = Lanes<V>;
  const V r = t - ((t + kRoundingShift) - kRoundingShift);
  const L sign = reinterpret_cast<L>(r) & kSignBit;
  const V magnitude = reinterpret_cast<V>(reinterpret_cast<L>(r) & ~kSignBit);
  const V folded = magnitude > 0.25 ? 0.5 - magnitude : magnitude;
  SinPolynomial(reinterpret_cast<V>(reinterpret_cast<L>(folded * kTwoPi) | sign), sine);
}
} // namespace fastmath

// sin x, within 1.5e-15 of std::sin for |x| <= 8 (the LFOs, the blend and the allpass filter ask
// for 0..7.02), from rounding x / 2 pi to a turn and the polynomial's arithmetic; the error grows
// with |x| beyond that. NaN and infinities give NaN.
template <typename V>
BRIMVALE_FAST_MATH void Sine(const V& x, V& sine)
{
#if defined(BRIMVALE_STANDARD_MATH)
  for (int lane = 0; lane < kLaneCount<V>; ++lane)
    sine[lane] = std::sin(x[lane]);
#else
  fastmath::SinOfTurn(V(x * fastmath::kInverseTwoPi), sine);
#endif
}

BRIMVALE_FAST_MATH Double2 Sine(Double2 x)
{
  Double2 sine;
  Sine(x, sine);
  return sine;
}

BRIMVALE_FAST_MATH double Sine(double x)
{
  return Sine(Splat2(x))[0];
}

// cos x as the sine a quarter turn on, within 1.8e-15 of std::cos for |x| <= 8.
BRIMVALE_FAST_MATH double Cosine(double x)
{
#if defined(BRIMVALE_STANDARD_MATH)
  return std::cos(x);
#else
  Double2 sine;
  fastmath::SinOfTurn(Splat2(x * fastmath::kInverseTwoPi + 0.25), sine);
  return sine[0];
#endif
}

// tan x for 0 <= x <= 0.45 pi (the filter's range of cutoffs), within 8e-16 of std::tan's value
// relatively: sin x over sin(pi/2 - x), both by the polynomial. NaN gives NaN.
template <typename V>
BRIMVALE_FAST_MATH void Tan(const V& x, V& tangent)
{
#if defined(BRIMVALE_STANDARD_MATH)
  for (int lane = 0; lane < kLaneCount<V>; ++lane)
    tangent[lane] = std::tan(x[lane]);
#else
  // pi/2 in two parts, so that pi/2 - x is exact to the double's precision.
  constexpr double kHalfPiHigh = 1.5707963267948966;
  constexpr double kHalfPiLow = 6.123233995736766e-17;
  V sine, cosine;
  fastmath::SinPolynomial(x, sine);
  fastmath::SinPolynomial(V((kHalfPiHigh - x) + kHalfPiLow), cosine);
  tangent = sine / cosine;
#endif
}

// tanh x for every x, within 6e-16 of std::tanh's value relatively: e/(e + 2) with e = exp(2|x|)
// - 1, which cancels nowhere, and the sign of x. exp(y) - 1 = 2^n (1 + p) - 1 with n the whole
// number nearest to y / ln 2 and p = exp(r) - 1 of the rest |r| <= ln 2 / 2, by its Taylor
// polynomial to the 13th power (first omitted term below 4.2e-18). Beyond |x| = 20 tanh is 1 to
// the double's precision. NaN gives NaN, infinities +-1.
template <typename V>
BRIMVALE_FAST_MATH void Tanh(const V& x, V& result)
{
#if defined(BRIMVALE_STANDARD_MATH)
  for (int lane = 0; lane < kLaneCount<V>; ++lane)
    result[lane] = std::tanh(x[lane]);
#else
  using namespace fastmath;
  using L = Lanes<V>;
  constexpr double kSaturation = 20.0;
  constexpr double kInverseLn2 = 1.4426950408889634;
  // ln 2 in two parts, the first short enough that n times it is exact.
  constexpr double kLn2High = 0.6931471803691238;
  constexpr double kLn2Low = 1.9082149292705877e-10;
  constexpr uint64_t kOneBits = 0x3ff0000000000000;

  const L sign = reinterpret_cast<L>(x) & kSignBit;
  const V magnitude = reinterpret_cast<V>(reinterpret_cast<L>(x) & ~kSignBit);
  const V y = 2.0 * (magnitude > kSaturation ? V{} + kSaturation : magnitude); // NaN stays
  const V shifted = y * kInverseLn2 + kRoundingShift;
  const V n = shifted - kRoundingShift;
  const V r = (y - n * kLn2High) - n * kLn2Low;
  // exp(r) - 1 = r + r^2 (1/2! + r/3! + ... + r^11/13!).
  const V r2 = r * r, r4 = r2 * r2, r8 = r4 * r4;
  const V q0 = (kInverseFactorial<2> + kInverseFactorial<3> * r) +
               (kInverseFactorial<4> + kInverseFactorial<5> * r) * r2;
  const V q1 = (kInverseFactorial<6> + kInverseFactorial<7> * r) +
               (kInverseFactorial<8> + kInverseFactorial<9> * r) * r2;
  const V q2 = (kInverseFactorial<10> + kInverseFactorial<11> * r) +
               (kInverseFactorial<12> + kInverseFactorial<13> * r) * r2;
  const V p = r + r2 * ((q0 + q1 * r4) + q2 * r8);
  // 2^n from n's bits in the shifted sum (0 <= n <= 58).
  using U = UnsignedLanes<V>;
  const V scale = reinterpret_cast<V>((reinterpret_cast<U>(shifted) << 52) + kOneBits);
  const V e = scale * p + (scale - 1.0);
  const V t = e / (e + 2.0);
  result = reinterpret_cast<V>(reinterpret_cast<L>(t) | sign);
#endif
}

BRIMVALE_FAST_MATH Double2 Tanh(Double2 x)
{
  Double2 result;
  Tanh(x, result);
  return result;
}

BRIMVALE_FAST_MATH double Tanh(double x)
{
  return Tanh(Splat2(x))[0];
}

} // namespace brimvale::engine
