#pragma once

#include <algorithm>
#include <cstdint>

namespace Cloudseed
{

// Index arithmetic of a ring buffer of `size` samples, for positions and steps that together stay
// below two buffer lengths (so one compare replaces a modulo on the per-sample path).
struct RingIndex
{
  int32_t size;

  int32_t Wrap(int32_t position) const { return position < 0 ? position + size : position; }
  int32_t Advance(int32_t position) const { return position + 1 < size ? position + 1 : 0; }
  int32_t Forward(int32_t position, int32_t steps) const
  {
    position += steps;
    return position >= size ? position - size : position;
  }
};

// What a delay block reads until its first modulation update: kStartDistance samples back, and
// one more.
constexpr int32_t kStartDistance = 100;

// The shortest ring a delay block takes, whatever its owner asks: enough for its start distances.
constexpr int32_t kShortestRing = 128;
static_assert(kShortestRing > kStartDistance + 1, "the start reads stay inside every ring");

// The length a ring of a block whose longest is `longest` takes when `wanted` is asked for.
inline int32_t RingLength(int32_t wanted, int32_t longest)
{
  return std::clamp(wanted, kShortestRing, longest);
}

} // namespace Cloudseed
