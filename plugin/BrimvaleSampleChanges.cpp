// How a layer's sample changes: a file dropped or picked in the editor, a restored state naming
// files. Each reads and decodes its file with no lock held, then takes the state lock only to
// commit, so that a host's save or a drop on the UI thread never waits for another's decoding.
// Every change takes a ticket as it starts, and the one that started last wins a layer whichever
// commits first: a slower earlier load that commits later is dropped, its sample freed unheard.
#include "plugin/Brimvale.h"

#include "plugin/BrimvaleRestoredSamples.h"

#include <mutex>
#include <utility>

using brimvale::SamplePaths;
using brimvale::engine::BrimvaleEngine;
using brimvale::engine::SampleBuffer;

bool Brimvale::LoadSampleA(const char* path)
{
  return LoadSample(SamplePaths::kLayerA, path);
}

bool Brimvale::LoadSampleB(const char* path)
{
  return LoadSample(SamplePaths::kLayerB, path);
}

// True when the file loads, even if a change that started later has set the layer since.
bool Brimvale::LoadSample(int layer, const char* path)
{
  const uint64_t ticket = TakeStateTicket();
  SampleBuffer sample;
  if (!DecodeSample(layer, path, sample))
    return false;
  std::string named(path);
  std::lock_guard<std::recursive_mutex> lock(StateMutex());
  CommitSample(layer, ticket, sample, std::move(named), true);
  return true;
}

bool Brimvale::DecodeSample(int layer, const char* path, SampleBuffer& out) const
{
  return layer == SamplePaths::kLayerA ? BrimvaleEngine::DecodeSampleA(path, out)
                                       : BrimvaleEngine::DecodeSampleB(path, out);
}

bool Brimvale::CommitSample(int layer, uint64_t ticket, SampleBuffer& sample, std::string path, bool loaded)
{
  if (!ClaimStatePart(mLayerTickets[layer], ticket))
    return false;
  if (layer == SamplePaths::kLayerA)
    mEngine.SwapSampleA(sample);
  else
    mEngine.SwapSampleB(sample);
  mSamplePaths.Set(layer, std::move(path), loaded);
  return true;
}

// A layer that already plays the file named goes on playing it, even if the file has gone since.
// A file that does not load leaves the layer silent but keeps its path, so that the session finds
// the file again once it is back (a drive mounted, the file restored) instead of losing it on the
// next save.
void Brimvale::LoadRestoredSamples(brimvale::RestoredSamples& restored)
{
  {
    std::lock_guard<std::recursive_mutex> lock(StateMutex());
    for (int layer : {SamplePaths::kLayerA, SamplePaths::kLayerB})
    {
      brimvale::RestoredLayer& named = restored.layers[layer];
      named.seenTicket = mLayerTickets[layer];
      named.alreadyPlays = mSamplePaths.IsLoaded(layer) && mSamplePaths.Get(layer) == named.path;
    }
  }
  for (int layer : {SamplePaths::kLayerA, SamplePaths::kLayerB})
  {
    brimvale::RestoredLayer& named = restored.layers[layer];
    if (!named.alreadyPlays && !named.path.empty())
      named.decoded = DecodeSample(layer, named.path.c_str(), named.sample);
  }
}

// False, changing nothing, when a layer the restore found already playing its file has been set
// since by a change that started before the restore: that file must then be decoded after all.
bool Brimvale::CommitRestoredSamples(brimvale::RestoredSamples& restored, uint64_t ticket)
{
  for (int layer : {SamplePaths::kLayerA, SamplePaths::kLayerB})
  {
    const brimvale::RestoredLayer& named = restored.layers[layer];
    if (named.alreadyPlays && mLayerTickets[layer] < ticket && mLayerTickets[layer] != named.seenTicket)
      return false;
  }
  for (int layer : {SamplePaths::kLayerA, SamplePaths::kLayerB})
  {
    brimvale::RestoredLayer& named = restored.layers[layer];
    if (!named.alreadyPlays)
      CommitSample(layer, ticket, named.sample, named.path, named.decoded);
    else
      ClaimStatePart(mLayerTickets[layer], ticket);
  }
  return true;
}
