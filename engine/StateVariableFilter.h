#pragma once

#include "engine/EngineMath.h"
#include "engine/FastMath.h"
#include "utility/MathConstants.h"

namespace brimvale::engine
{

// The "Resonance" control (0.1..8) as 0..1: it sets the filter's damping and the modes' emphasis.
inline double ResonanceAmount(double resonance)
{
  return Clamp((resonance - 0.1) / 7.9, 0.0, 1.0);
}

// One channel of a trapezoidal state-variable filter.
struct StateVariableFilter
{
  template <typename T>
  struct Outputs
  {
    T low;
    T high;
    T band;
  };
  using Output = Outputs<double>;

  // The coefficients of a gain and damping: of one cutoff, or of several side by side.
  template <typename T>
  struct Coefficients
  {
    T a1, a2, a3;
  };

  void Reset() { ic1eq = ic2eq = 0.0; }
  // Cutoff limited to 20 Hz..0.45 of the rate; damping from the resonance.
  void Set(double sampleRate, double cutoff, double resonance);
  void SetCoefficients(double gain, double damping);
  Output Process(double x);

  // 2 - 1.94 x (0.01 + 0.99 r): 1.9806 at the lowest resonance, 0.06 at the highest.
  static double Damping(double resonance);

  // tan(pi fc / fs) of cutoffs fc limited to 20 Hz..0.45 of the rate fs (at least 1000 Hz), several
  // side by side. Inlined, as the vectors' builds are their callers' (engine/cloudseed/WideVectors.h).
  template <typename V>
  static inline __attribute__((always_inline)) void Gain(double sampleRate, const V& cutoff, V& gain)
  {
    const double fs = sampleRate > kMinSampleRate ? sampleRate : kMinSampleRate;
    V fc;
    Clamp(cutoff, kMinCutoffHz, kMaxCutoffOfRate * fs, fc);
    Tan(V(utility::kPi * fc / fs), gain);
  }

  // a1 = 1 / (1 + g (g + k)), a2 = g a1, a3 = g a2.
  template <typename T>
  static inline __attribute__((always_inline)) void CoefficientsOf(const T& gain, double damping, Coefficients<T>& c)
  {
    c.a1 = 1.0 / (1.0 + gain * (gain + damping));
    c.a2 = gain * c.a1;
    c.a3 = gain * c.a2;
  }

  // One tick of the trapezoidal form on the state ic1, ic2: of one channel, or of two side by side.
  template <typename T>
  static Outputs<T> Tick(T x, T& ic1, T& ic2, const Coefficients<double>& c, double damping)
  {
    const T d = x - ic2;
    const T band = c.a1 * ic1 + c.a2 * d;
    const T low = ic2 + c.a2 * ic1 + c.a3 * d;
    ic1 = 2.0 * band - ic1;
    ic2 = 2.0 * low - ic2;
    return {low, x - damping * band - low, band};
  }

  static constexpr double kMinSampleRate = 1000.0;
  static constexpr double kMinCutoffHz = 20.0;
  static constexpr double kMaxCutoffOfRate = 0.45;

  double g = 0.0, k = 1.0, a1 = 1.0, a2 = 0.0, a3 = 0.0;
  double ic1eq = 0.0, ic2eq = 0.0;
};

} // namespace brimvale::engine
