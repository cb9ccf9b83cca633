#include "engine/BrimvaleEngine.h"

#include "engine/SampleFiles.h"

#include <utility>

namespace brimvale::engine
{

bool BrimvaleEngine::DecodeSampleA(const char* path, SampleBuffer& out)
{
  return LoadWavFile(path, out, "Starter A");
}

bool BrimvaleEngine::DecodeSampleB(const char* path, SampleBuffer& out)
{
  return LoadWavFile(path, out, "Starter B");
}

void BrimvaleEngine::SwapSample(SampleBuffer& sample, SampleBuffer& target, LayerState& layer)
{
  std::lock_guard<std::mutex> lock(mutex);
  layer = LayerState{};
  std::swap(target, sample);
}

void BrimvaleEngine::SwapSampleA(SampleBuffer& sample)
{
  SwapSample(sample, sampleA, layerA);
}

void BrimvaleEngine::SwapSampleB(SampleBuffer& sample)
{
  SwapSample(sample, sampleB, layerB);
}

// Each buffer below is destroyed, its memory freed, after the engine's lock is let go, so that a
// block never waits for it; an empty buffer given to a layer has no memory to free.
bool BrimvaleEngine::LoadSampleA(const char* path)
{
  SampleBuffer decoded;
  if (!DecodeSampleA(path, decoded))
    return false;
  SwapSampleA(decoded);
  return true;
}

bool BrimvaleEngine::LoadSampleB(const char* path)
{
  SampleBuffer decoded;
  if (!DecodeSampleB(path, decoded))
    return false;
  SwapSampleB(decoded);
  return true;
}

void BrimvaleEngine::ClearSampleA()
{
  SampleBuffer released;
  SwapSampleA(released);
}

void BrimvaleEngine::ClearSampleB()
{
  SampleBuffer released;
  SwapSampleB(released);
}

void BrimvaleEngine::ClearSamples()
{
  ClearSampleA();
  ClearSampleB();
}

} // namespace brimvale::engine
