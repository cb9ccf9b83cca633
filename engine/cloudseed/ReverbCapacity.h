#pragma once

#include "engine/cloudseed/AllpassDiffuser.h"
#include "engine/cloudseed/ModulatedDelay.h"
#include "engine/cloudseed/MultitapDelay.h"
#include "engine/cloudseed/RingIndex.h"

#include <array>
#include <cstdint>

namespace Cloudseed
{

// How much delay memory each block of a reverb channel holds, as ring lengths in samples. The
// default is the longest each block takes, which holds every setting at 48 kHz and most at any
// rate: a channel made without a capacity (a test's) gets it. An owner that knows how far its
// settings go asks ReverbChannel::CapacityReaching for less.
struct ReverbCapacity
{
  static constexpr int kLines = 12;

  int32_t preDelay = ModulatedDelay::kBufferSize;
  int32_t multitap = MultitapDelay::kBufferSize;
  AllpassDiffuser::StageLengths earlyStages = AllpassDiffuser::Filled(ModulatedAllpass::kBufferSize);
  std::array<int32_t, kLines> lineDelays = Filled<kLines>(ModulatedDelay::kBufferSize);
  std::array<AllpassDiffuser::StageLengths, kLines> lineStages = Filled<kLines>(
    AllpassDiffuser::Filled(ModulatedAllpass::kBufferSize));

  // Every ring the shortest: what a channel is made with before its owner knows the rate.
  static ReverbCapacity Shortest();

private:
  template <int N, typename T>
  static std::array<T, N> Filled(const T& value)
  {
    std::array<T, N> all;
    all.fill(value);
    return all;
  }
};

inline ReverbCapacity ReverbCapacity::Shortest()
{
  ReverbCapacity c;
  c.preDelay = c.multitap = kShortestRing;
  c.earlyStages = AllpassDiffuser::Filled(kShortestRing);
  c.lineDelays.fill(kShortestRing);
  c.lineStages.fill(c.earlyStages);
  return c;
}

} // namespace Cloudseed
