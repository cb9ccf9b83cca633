#pragma once

#include "engine/BrimvaleEngine.h"
#include "engine/SpaceSettings.h"
#include "engine/cloudseed/Parameter.h"
#include "engine/cloudseed/ReverbChannel.h"

namespace brimvale::engine
{

// The Space stage's record: both reverb channels, the last normalised value of each reverb
// setting, and the fixed buffers of the cross-feed. Its delay memory is as long as the settings can
// reach at the rate (under 5 MiB at 48 kHz): made once per engine, sized again for a new rate.
struct BrimvaleEngine::CloudSeedSpace
{
  // With the shortest rings: Reset sizes them once it knows the rate.
  explicit CloudSeedSpace(int32_t reverbRate)
  : rate(reverbRate)
  , left(reverbRate, Cloudseed::Left, Cloudseed::ReverbCapacity::Shortest())
  , right(reverbRate, Cloudseed::Right, Cloudseed::ReverbCapacity::Shortest())
  {}

  int32_t rate;
  Cloudseed::ReverbChannel left;
  Cloudseed::ReverbChannel right;
  double values[Cloudseed::Count] = {};

  // The settings of the last passes: once the same settings have been applied twice in a row,
  // applying them again changes nothing, so a pass skips them.
  SpaceSettings lastSettings = {};
  int identicalPasses = 0;

  float inLeft[Cloudseed::ReverbChannel::kMaxBlock] = {};
  float inRight[Cloudseed::ReverbChannel::kMaxBlock] = {};
  float outLeft[Cloudseed::ReverbChannel::kMaxBlock] = {};
  float outRight[Cloudseed::ReverbChannel::kMaxBlock] = {};
};

} // namespace brimvale::engine
