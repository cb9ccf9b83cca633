/*
 * Sets up and runs one channel of the filter: Set turns cutoff and resonance into gain and
 * damping, SetCoefficients derives a1..a3 from them, and Process ticks the stored state with those
 * coefficients.
 */
#include "engine/StateVariableFilter.h"

namespace brimvale::engine
{

namespace
{
constexpr double kDampingSpan = 1.94;
constexpr double kDampingFloor = 0.01;
} // namespace

double StateVariableFilter::Damping(double resonance)
{
  // At resonance 4.05 the amount is 0.5, giving 2 - 1.94 x 0.505 = 1.0203.
  return 2.0 - kDampingSpan * (kDampingFloor + (1.0 - kDampingFloor) * ResonanceAmount(resonance));
}

void StateVariableFilter::Set(double sampleRate, double cutoff, double resonance)
{
  Double2 gain;
  // The vector Gain serves one cutoff: both lanes hold it, and only the first lane is kept.
  Gain(sampleRate, Splat2(cutoff), gain);
  SetCoefficients(gain[0], Damping(resonance));
}

void StateVariableFilter::SetCoefficients(double gain, double damping)
{
  g = gain;
  k = damping;
  Coefficients<double> c;
  CoefficientsOf(g, k, c);
  a1 = c.a1;
  a2 = c.a2;
  a3 = c.a3;
}

StateVariableFilter::Output StateVariableFilter::Process(double x)
{
  // The Tick call updates ic1eq and ic2eq in place.
  return Tick(x, ic1eq, ic2eq, Coefficients<double>{a1, a2, a3}, k);
}

} // namespace brimvale::engine
