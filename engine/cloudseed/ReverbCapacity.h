#pragma once

#include "engine/cloudseed/AllpassDiffuser.h"
#include "engine/cloudseed/ModulatedAllpass.h"
#include "engine/cloudseed/ModulatedDelay.h"
#include "engine/cloudseed/MultitapDelay.h"

#include <cstdint>

namespace Cloudseed
{

// How much delay memory each block of a reverb channel holds, as ring lengths in samples. The
// defaults are the longest each block takes, which hold every setting at 48 kHz and most at any
// rate: a channel made without a capacity (a test's, a benchmark's) gets them. An owner that knows
// how far its settings go asks ReverbChannel::CapacityReaching for less.
struct ReverbCapacity
{
  int32_t preDelay = ModulatedDelay::kBufferSize;
  int32_t multitap = MultitapDelay::kBufferSize;
  int32_t earlyStage = ModulatedAllpass::kBufferSize;
  int earlyStages = AllpassDiffuser::kMaxStages; // stages with earlyStage samples; the rest get the shortest
  int32_t lineDelay = ModulatedDelay::kBufferSize;
  int32_t lineStage = ModulatedAllpass::kBufferSize;
  int lineStages = AllpassDiffuser::kMaxStages; // likewise, in every late line's diffuser

  bool operator==(const ReverbCapacity& other) const
  {
    return preDelay == other.preDelay && multitap == other.multitap && earlyStage == other.earlyStage &&
           earlyStages == other.earlyStages && lineDelay == other.lineDelay && lineStage == other.lineStage &&
           lineStages == other.lineStages;
  }
  bool operator!=(const ReverbCapacity& other) const { return !(*this == other); }
};

} // namespace Cloudseed
