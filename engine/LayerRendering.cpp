#include "engine/LayerRendering.h"

#include "engine/EngineMath.h"
#include "utility/MathConstants.h"

#include <algorithm>
#include <cmath>
#include <limits>

using brimvale::utility::kPi;

namespace brimvale::engine
{

namespace
{
constexpr double kMaxLevel = 1.5;
constexpr double kPanRange = 100.0; // Pan runs from -100 (left) to 100 (right)
constexpr double kMinHostRate = 1000.0;
// A Start change up to this size is ignored, so that a small wobble does not re-seek.
constexpr double kReseekThreshold = 0.002;

// Brings pos into 0..len. One step of len is all a normal block needs; a step many loop lengths
// long (a tiny loop recorded at a huge rate) takes the remainder instead of looping per length.
double WrapPosition(double pos, double len)
{
  if (!std::isfinite(pos))
    return 0.0;
  if (pos < 0.0)
  {
    pos += len;
    if (pos < 0.0)
      pos = std::fmod(pos, len) + len;
  }
  if (pos >= len)
  {
    pos -= len;
    if (pos >= len)
      pos = std::fmod(pos, len);
  }
  return pos < len ? pos : 0.0;
}
} // namespace

double BrimvaleEngine::EffectiveSampleSpeed(double speed, int speedMode, double semitones)
{
  const double value = speedMode == 1 ? std::pow(2.0, std::round(semitones) / 12.0) : speed;
  return Clamp(value, kMinSpeed, kMaxSpeed);
}

BrimvaleEngine::StereoSample BrimvaleEngine::LayerGains(double level, double pan)
{
  const double p = Clamp((pan + kPanRange) / (2.0 * kPanRange), 0.0, 1.0);
  const double lv = Clamp(level, 0.0, kMaxLevel);
  return {lv * std::cos(p * kPi / 2.0), lv * std::sin(p * kPi / 2.0)};
}

BrimvaleEngine::StereoSample BrimvaleEngine::RenderLayer(const SampleBuffer& buffer, LayerState& state, bool play,
                                                         bool reverse, double level, double pan, double start,
                                                         double speed, double hostRate)
{
  return RenderLayerWithGains(buffer, state, play, reverse, LayerGains(level, pan), start, speed, hostRate);
}

BrimvaleEngine::StereoSample BrimvaleEngine::RenderLayerWithGains(const SampleBuffer& buffer, LayerState& state,
                                                                  bool play, bool reverse, StereoSample gains,
                                                                  double start, double speed, double hostRate)
{
  Double2 frame;
  RenderLayerFrames(buffer, state, play, reverse, gains, {&start, 0}, {&speed, 0}, hostRate, &frame, 1);
  return {frame[0], frame[1]};
}

void RenderLayerFrames(const SampleBuffer& buffer, BrimvaleEngine::LayerState& state, bool play, bool reverse,
                       BrimvaleEngine::StereoSample gains, FrameSetting start, FrameSetting speed, double hostRate,
                       Double2* out, int n)
{
  const size_t frames = std::min(buffer.left.size(), buffer.right.size());
  // A single frame has no loop to run through: it plays as silence, like an empty layer.
  if (!play || frames < 2)
  {
    std::fill(out, out + n, Double2{});
    return;
  }

  const double len = static_cast<double>(frames - 1);
  const float* left = buffer.left.data();
  const float* right = buffer.right.data();
  const double host = hostRate > kMinHostRate ? hostRate : kMinHostRate;
  // A balance law: each side keeps its own channel.
  const Double2 balance = {gains.left, gains.right};
  double position = state.position;
  double lastStart = state.lastStart;
  // A Start that holds still re-seeks at most once, on the first frame that has it (after which
  // the last applied Start is either it or near enough to it), and the step is taken again only
  // when the speed moves.
  double checkedStart = std::numeric_limits<double>::quiet_NaN();
  double speedOfStep = std::numeric_limits<double>::quiet_NaN();
  double step = 0.0;
  for (int i = 0; i < n; ++i)
  {
    double pos = position;
    if (start[i] != checkedStart)
    {
      checkedStart = start[i];
      const double s = Clamp(checkedStart, 0.0, 1.0);
      if (lastStart < 0.0 || std::fabs(lastStart - s) > kReseekThreshold)
      {
        lastStart = s;
        pos = s * len;
      }
    }
    pos = WrapPosition(pos, len);

    const size_t i0 = static_cast<size_t>(pos);
    const size_t i1 = i0 + 1 < frames ? i0 + 1 : 0;
    const double t = pos - static_cast<double>(i0);
    const double l = left[i0] + (left[i1] - left[i0]) * t;
    const double r = right[i0] + (right[i1] - right[i0]) * t;

    if (speed[i] != speedOfStep)
    {
      speedOfStep = speed[i];
      step = Clamp(speedOfStep, BrimvaleEngine::kMinSpeed, BrimvaleEngine::kMaxSpeed) * buffer.sampleRate / host;
    }
    position = pos + (reverse ? -step : step);
    out[i] = balance * Double2{l, r};
  }
  state.position = position;
  state.lastStart = lastStart;
}

} // namespace brimvale::engine
