/*
 * Sets one biquad's coefficients: a second-order allpass at a limited frequency and Q, or a
 * pass-through for any other mode; Tick then runs them on the caller's state.
 */
#include "engine/Biquad.h"

#include "engine/EngineMath.h"
#include "engine/FastMath.h"
#include "utility/MathConstants.h"

using brimvale::utility::kTwoPi;

namespace brimvale::engine
{

namespace
{
constexpr double kMinSampleRate = 1000.0;
constexpr double kMinFrequencyHz = 20.0;
constexpr double kMaxFrequencyOfRate = 0.45;
constexpr double kMinQ = 0.1;
constexpr double kMaxQ = 8.0;
} // namespace

void Biquad::Set(double sampleRate, double frequency, double q, FilterMode mode)
{
  // Other modes leave b0 = 1 and the rest zero, so Tick returns its input; z1 and z2 are
  // untouched.
  if (mode != FilterMode::kAllpass)
  {
    b0 = 1.0;
    b1 = b2 = a1 = a2 = 0.0;
    return;
  }
  const double fs = sampleRate > kMinSampleRate ? sampleRate : kMinSampleRate;
  // At 48000 Hz, a 30000 Hz request is held to 21600 Hz, below Nyquist.
  const double fc = Clamp(frequency, kMinFrequencyHz, kMaxFrequencyOfRate * fs);
  const double w0 = kTwoPi * fc / fs;
  const double alpha = Sine(w0) / (2.0 * Clamp(q, kMinQ, kMaxQ));
  const double cosine = Cosine(w0);
  const double a0 = 1.0 + alpha;
  b0 = (1.0 - alpha) / a0;
  b1 = -2.0 * cosine / a0;
  // (1 + alpha) / a0 is exactly 1.
  b2 = 1.0;
  a1 = -2.0 * cosine / a0;
  a2 = (1.0 - alpha) / a0;
}

} // namespace brimvale::engine
