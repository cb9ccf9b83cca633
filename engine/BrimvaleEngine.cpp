#include "engine/BrimvaleEngine.h"

#include "engine/CloudSeedSpace.h"

#include <algorithm>
#include <new>
#include <vector>

namespace brimvale::engine
{

namespace
{
constexpr double kMinSampleRate = 1000.0;
// Motion B starts a quarter cycle after Motion A; each draws its own random sequence.
constexpr uint32_t kLfoASeed = 0x18273645u;
constexpr uint32_t kLfoBSeed = 0x91827364u;
constexpr double kLfoBPhase = 0.25;
} // namespace

BrimvaleEngine::BrimvaleEngine() = default;

BrimvaleEngine::~BrimvaleEngine() = default;

void BrimvaleEngine::Reset(double rate)
{
  // Written so that a NaN rate falls to the floor as well.
  sampleRate = rate >= kMinSampleRate ? rate : kMinSampleRate;

  {
    // A loader on another thread swaps the layers' states under the lock as well.
    std::lock_guard<std::mutex> lock(mutex);
    layerA = LayerState{};
    layerB = LayerState{};
  }

  lfoA = LfoState{};
  lfoA.seed = kLfoASeed;
  lfoB = LfoState{};
  lfoB.phase = kLfoBPhase;
  lfoB.seed = kLfoBSeed;

  for (StateVariableFilter* filter : {&stage1Left, &stage1Right, &stage2Left, &stage2Right})
    filter->Reset();
  allpassLeft.Reset();
  allpassRight.Reset();

  PrepareSpace(ReverbRate(sampleRate));
}

void BrimvaleEngine::ReserveFrames(int maxFrames)
{
  const size_t frames = static_cast<size_t>(std::max(maxFrames, 0));
  try
  {
    for (std::vector<float>* scratch : {&dryLeft, &dryRight, &wetLeft, &wetRight})
      scratch->reserve(frames);
    spaceMixPerSample.reserve(frames);
  }
  catch (const std::bad_alloc&)
  {
    // The blocks then size what they need as they come, or stay silent without the memory.
  }
}

} // namespace brimvale::engine
