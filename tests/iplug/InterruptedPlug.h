// A plug-in whose restores can be interrupted between their two halves, and the values it holds.
#pragma once

#include <functional>
#include <memory>
#include <thread>
#include <utility>
#include <vector>

#include "tests/iplug/TestPlug.h"

namespace iplug::test
{

using Values = std::vector<double>;

/** Restores in two halves, as a plug-in with slow restores does; a test may run something on
 *  another thread, to its end, while the first restore after it is set prepares. Its values commit
 *  through the framework's CommitState, or, with ownCommit, through a CommitState of its own, as a
 *  plug-in whose state holds more than its values does. */
struct InterruptedPlug : StatePlug
{
  InterruptedPlug(int nParams, int nPresets, bool chunks, bool ownCommit)
  : StatePlug(nParams, nPresets, chunks)
  , ownCommit(ownCommit)
  {}

  std::unique_ptr<IStatePreparation> PrepareState(const IByteChunk&, int, uint64_t) override
  {
    if (const std::function<void()> interruption = std::exchange(duringPreparation, nullptr))
      std::thread(interruption).join();
    return nullptr;
  }
  int CommitState(const IByteChunk& chunk, int startPos, uint64_t ticket, IStatePreparation* prepared) override
  {
    return ownCommit ? CommitParamValues(chunk, startPos, ticket)
                     : StatePlug::CommitState(chunk, startPos, ticket, prepared);
  }

  const bool ownCommit;
  std::function<void()> duringPreparation;
};

inline IByteChunk ChunkOf(const Values& values)
{
  IByteChunk chunk;
  for (double v : values)
    chunk.Put(&v);
  return chunk;
}

inline Values LiveValues(const StatePlug& plug)
{
  Values values;
  for (int i = 0; i < plug.NParams(); ++i)
    values.push_back(plug.GetParam(i)->Value());
  return values;
}

} // namespace iplug::test
