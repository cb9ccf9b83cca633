// What an instance saves and restores: the two sample paths and every parameter value.
#include "plugin/Brimvale.h"

#include "plugin/BrimvaleRestoredSamples.h"

#include <algorithm>
#include <cstring>
#include <optional>
#include <utility>

using brimvale::SamplePaths;
using iplug::IByteChunk;

namespace
{

bool PutPath(IByteChunk& chunk, const std::string& path)
{
  const auto length = static_cast<uint32_t>(std::strlen(path.c_str()));
  const int before = chunk.Size();
  chunk.Put(&length);
  chunk.PutBytes(path.c_str(), static_cast<int>(length));
  return chunk.Size() == before + static_cast<int>(sizeof(length) + length);
}

// Reads a length-prefixed path at pos, cut at its first NUL; -1 when it runs past the chunk.
int GetPath(const IByteChunk& chunk, int pos, std::string& path)
{
  uint32_t length = 0;
  pos = chunk.Get(&length, pos);
  if (pos < 0 || length > static_cast<uint32_t>(chunk.Size() - pos))
    return -1;
  const char* bytes = reinterpret_cast<const char*>(chunk.GetData()) + pos;
  path.assign(bytes, std::find(bytes, bytes + length, '\0'));
  return pos + static_cast<int>(length);
}

// Reads the header and both paths of the state at startPos: the position of its parameter values,
// or -1 when it is damaged. A chunk that does not begin with the magic is bare values from startPos,
// and paths stays empty.
int ReadStateHeader(const IByteChunk& chunk, int startPos, std::optional<SamplePaths::Pair>& paths)
{
  uint32_t magic = 0;
  if (startPos < 0 || chunk.Get(&magic, startPos) < 0 || magic != Brimvale::kStateMagic)
    return startPos;

  uint32_t version = 0;
  int pos = chunk.Get(&version, startPos + 4);
  if (pos < 0 || version != Brimvale::kStateVersion)
    return -1;

  SamplePaths::Pair read;
  pos = GetPath(chunk, pos, read[SamplePaths::kLayerA]);
  if (pos >= 0)
    pos = GetPath(chunk, pos, read[SamplePaths::kLayerB]);
  if (pos >= 0)
    paths = std::move(read);
  return pos;
}

} // namespace

bool Brimvale::SerializeState(IByteChunk& chunk) const
{
  std::lock_guard<std::recursive_mutex> lock(StateMutex());
  const SamplePaths::Pair paths = mSamplePaths.GetBoth();
  const int before = chunk.Size();
  chunk.Put(&kStateMagic);
  chunk.Put(&kStateVersion);
  if (chunk.Size() != before + 8 || !PutPath(chunk, paths[SamplePaths::kLayerA]) ||
      !PutPath(chunk, paths[SamplePaths::kLayerB]))
    return false;
  return SerializeParams(chunk);
}

int Brimvale::StateEnd(const IByteChunk& chunk, int startPos) const
{
  std::optional<SamplePaths::Pair> paths;
  return ParamsEnd(chunk, ReadStateHeader(chunk, startPos, paths));
}

int Brimvale::UnserializeState(const IByteChunk& chunk, int startPos)
{
  return RestoreState(chunk, startPos);
}

// With no lock held: the state is read and checked, and the samples it names decoded.
std::unique_ptr<iplug::IStatePreparation> Brimvale::PrepareState(const IByteChunk& chunk, int startPos, uint64_t)
{
  auto restored = std::make_unique<brimvale::RestoredSamples>();
  std::optional<SamplePaths::Pair> paths;
  const int valuesPos = ReadStateHeader(chunk, startPos, paths);
  // A state damaged anywhere, its values included, changes nothing: neither the samples nor any
  // parameter.
  if (ParamsEnd(chunk, valuesPos) < 0)
    return restored;
  restored->valuesPos = valuesPos;
  if (paths)
  {
    restored->namesSamples = true;
    for (int layer : {SamplePaths::kLayerA, SamplePaths::kLayerB})
      restored->layers[layer].path = std::move((*paths)[layer]);
    LoadRestoredSamples(*restored);
  }
  return restored;
}

// Under the state lock: the samples, their paths and the parameter values change as one step, each
// unless a change that started later has set it already.
int Brimvale::CommitState(const IByteChunk& chunk, int, uint64_t ticket, iplug::IStatePreparation* prepared)
{
  auto* restored = static_cast<brimvale::RestoredSamples*>(prepared);
  if (!restored || restored->valuesPos < 0)
    return -1;
  if (restored->namesSamples && !CommitRestoredSamples(*restored, ticket))
    return kPrepareStateAgain;
  return CommitParamValues(chunk, restored->valuesPos, ticket);
}

// INIT sets the samples and the values, and leaves the bypass flag as it is. It commits as it
// starts, so its ticket is the newest: it always wins what it sets.
void Brimvale::ResetToInitState()
{
  {
    // Declared before the lock, so that the samples cleared are freed after it is let go.
    brimvale::engine::SampleBuffer released[2];
    std::lock_guard<std::recursive_mutex> lock(StateMutex());
    const uint64_t ticket = TakeStateTicket();
    for (int layer : {SamplePaths::kLayerA, SamplePaths::kLayerB})
      CommitSample(layer, ticket, released[layer], {}, false);
    if (ClaimParamValues(ticket))
      DefaultParamValues();
    InformHostOfParamValuesChange();
  }
  for (int i = 0; i < NParams(); ++i)
  {
    OnParamChange(i, iplug::kReset, -1);
    OnParamChangeUI(i, iplug::kReset);
  }
  SendParameterValuesToEditor();
  UpdateSampleLoadLabels();
  UpdateSampleSpeedModeControls();
  // The editor's own thread, with no lock held: the host may be asked at once.
  SendPendingHostNotifications();
}
