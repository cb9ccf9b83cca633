#include "engine/BrimvaleEngine.h"

#include "engine/SampleFiles.h"

#include <utility>

namespace brimvale::engine
{

bool BrimvaleEngine::LoadSample(const char* path, const char* fallbackName, SampleBuffer& target, LayerState& layer)
{
  SampleBuffer decoded;
  if (!LoadWavFile(path, decoded, fallbackName))
    return false;

  std::lock_guard<std::mutex> lock(mutex);
  layer = LayerState{};
  // Swapping keeps the release of the old sample's memory out of the locked section.
  std::swap(target, decoded);
  return true;
}

bool BrimvaleEngine::LoadSampleA(const char* path)
{
  return LoadSample(path, "Starter A", sampleA, layerA);
}

bool BrimvaleEngine::LoadSampleB(const char* path)
{
  return LoadSample(path, "Starter B", sampleB, layerB);
}

void BrimvaleEngine::ClearLayer(SampleBuffer& target, LayerState& layer, SampleBuffer& released)
{
  std::swap(target, released);
  layer = LayerState{};
}

// Each `released` is declared before the lock, so it is destroyed (its memory freed) after the
// lock is let go; the empty buffer it gives the layer has no memory to free.
void BrimvaleEngine::ClearSampleA()
{
  SampleBuffer released;
  std::lock_guard<std::mutex> lock(mutex);
  ClearLayer(sampleA, layerA, released);
}

void BrimvaleEngine::ClearSampleB()
{
  SampleBuffer released;
  std::lock_guard<std::mutex> lock(mutex);
  ClearLayer(sampleB, layerB, released);
}

void BrimvaleEngine::ClearSamples()
{
  SampleBuffer releasedA, releasedB;
  std::lock_guard<std::mutex> lock(mutex);
  ClearLayer(sampleA, layerA, releasedA);
  ClearLayer(sampleB, layerB, releasedB);
}

} // namespace brimvale::engine
