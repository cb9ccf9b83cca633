/*
 * Prefetches the leading cache lines of a ring's read and write runs.
 */
#include "engine/cloudseed/RingPrefetch.h"

#include <algorithm>

namespace Cloudseed
{

void PrefetchRing(const float* buffer, const RingIndex& ring, int32_t readFrom, int32_t writeAt, int n)
{
  constexpr int kFloatsPerLine = 16;
  constexpr int kMostFloats = 16 * kFloatsPerLine;
  constexpr int kUpdateMove = 8;
  // For n 64 on a long ring, reach is 72: five lines each, k 0 to 64 by 16.
  const int reach = std::min(std::min(n + kUpdateMove, kMostFloats), ring.size);
  for (int k = 0; k < reach; k += kFloatsPerLine)
  {
    __builtin_prefetch(buffer + ring.Forward(readFrom, k));
    __builtin_prefetch(buffer + ring.Forward(writeAt, k), 1);
  }
}

} // namespace Cloudseed
