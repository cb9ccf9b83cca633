#pragma once

// The arithmetic of the modulated allpass stages, shared by a stage running alone and a diffuser
// running all its stages together.

#include "engine/cloudseed/ModulatedAllpass.h"
#include "engine/cloudseed/ModulationSine.h"
#include "engine/cloudseed/ReferenceBuild.h"
#include "engine/cloudseed/RingIndex.h"

#include <cstdint>
#include <cstring>

namespace Cloudseed
{
namespace allpass
{
constexpr int kUpdateInterval = 8; // samples between modulation updates

// The reads of eight updates of a stage whose ring holds `length` samples: 1 where the swayed delay
// is not above 0, at most the ring's length. A distance d reads at its whole part and one beyond,
// which must not reach past the ring, so d is held to the length, where the read is wholly the
// farther one. Only a setting made for another sample rate reaches that far.
template <typename Build>
inline __attribute__((always_inline)) void AllpassReads(const float* phases, float sampleDelay, float modAmount,
                                                        int32_t length, int32_t* distances, float* gainsA,
                                                        float* gainsB)
{
  ModulatedReads<Build>(phases, sampleDelay, modAmount, 1.0f, static_cast<float>(length), length - 1, distances, gainsA,
                        gainsB);
}

// One segment of kUpdateInterval samples whose reads lie wholly behind its writes, computed a
// register of samples at a time with the arithmetic of one sample after the other. The reads lie at
// least a segment behind the writes (or ahead of them, across the wrap), so no register reads what
// an earlier one of the segment wrote.
template <typename Build, bool Interpolate>
inline __attribute__((always_inline)) void AllpassSegment(float* buffer, int idx, int ra, int rb, float gA, float gB,
                                                          float fb, const float* input, float* output)
{
  using Float = typename Build::Float;
  static_assert(kUpdateInterval % Build::kFloats == 0, "a segment is whole registers");
  for (int at = 0; at < kUpdateInterval; at += Build::kFloats)
  {
    Float a, b, x;
    std::memcpy(&a, buffer + ra + at, sizeof(a));
    if (Interpolate)
      std::memcpy(&b, buffer + rb + at, sizeof(b));
    std::memcpy(&x, input + at, sizeof(x));
    const Float r = Interpolate ? a * gA + b * gB : a;
    const Float v = x + r * fb;
    const Float out = r - v * fb;
    std::memcpy(buffer + idx + at, &v, sizeof(v));
    std::memcpy(output + at, &out, sizeof(out));
  }
}

// n samples at fixed read distances. When the reads lie at least a segment behind the write and no
// index wraps inside it, a segment's samples do not depend on each other and are computed all at
// once; the arithmetic per sample is the same either way.
template <typename Build, bool Interpolate>
inline __attribute__((always_inline)) void RunAllpass(float* buffer, const RingIndex& ring, int& idx, int distanceA,
                                                      int distanceB, float gA, float gB, float fb, const float* input,
                                                      float* output, int n)
{
  int ra = ring.Wrap(idx - distanceA);
  int rb = ring.Wrap(idx - distanceB);
  int i = 0;
  const int size = ring.size;
  const bool farEnough = kSideBySide && distanceA >= kUpdateInterval && (!Interpolate || distanceB >= kUpdateInterval);
  while (farEnough && n - i >= kUpdateInterval && idx + kUpdateInterval <= size && ra + kUpdateInterval <= size &&
         (!Interpolate || rb + kUpdateInterval <= size))
  {
    AllpassSegment<Build, Interpolate>(buffer, idx, ra, rb, gA, gB, fb, input + i, output + i);
    i += kUpdateInterval;
    idx = ring.Forward(idx, kUpdateInterval);
    ra = ring.Forward(ra, kUpdateInterval);
    rb = ring.Forward(rb, kUpdateInterval);
  }
  for (; i < n; ++i)
  {
    const float r = Interpolate ? buffer[ra] * gA + buffer[rb] * gB : buffer[ra];
    const float v = input[i] + r * fb;
    buffer[idx] = v;
    output[i] = r - v * fb;
    idx = ring.Advance(idx);
    ra = ring.Advance(ra);
    rb = ring.Advance(rb);
  }
}
} // namespace allpass
} // namespace Cloudseed
