// What a restore read before it took the state lock: the paths its state names and, for each
// layer, the sample decoded from its path, or the mark that the layer already played that path.
#pragma once

#include "engine/SampleBuffer.h"
#include "iplug/IPlugPluginBaseCore.h"

#include <array>
#include <cstdint>
#include <string>

namespace brimvale
{

struct RestoredLayer
{
  std::string path;
  /** The layer played the file at path when the restore looked, set then by the change with
   *  ticket seenTicket: nothing was decoded. */
  bool alreadyPlays = false;
  uint64_t seenTicket = 0;
  bool decoded = false;
  /** What was decoded; after the commit, what the layer held before, freed with the restore. */
  engine::SampleBuffer sample;
};

struct RestoredSamples : iplug::IStatePreparation
{
  /** Where the state's parameter values begin; -1 when the state is damaged. */
  int valuesPos = -1;
  /** A state of bare values names no samples and leaves the layers as they are. */
  bool namesSamples = false;
  std::array<RestoredLayer, 2> layers;
};

} // namespace brimvale
