#include "engine/cloudseed/ModulatedAllpass.h"
#include "engine/cloudseed/AllpassKernel.h"
#include "engine/cloudseed/RingPrefetch.h"
#include "engine/cloudseed/WideVectors.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace Cloudseed
{
using namespace allpass;

ModulatedAllpass::ModulatedAllpass(int32_t length)
: buffer(static_cast<size_t>(RingLength(length, kBufferSize)))
, index(Length() - 1)
{}

void ModulatedAllpass::SetLength(int32_t length)
{
  length = RingLength(length, kBufferSize);
  if (length == Length())
    return;
  buffer = std::vector<float>(static_cast<size_t>(length));
  silent = true;
  index = length - 1;
  delayA = std::min(delayA, length - 1);
  delayB = std::min(delayB, length);
}

void ModulatedAllpass::Restart()
{
  ClearBuffer();
  index = Length() - 1;
  samplesProcessed = 0;
  delayA = kStartDistance;
  delayB = kStartDistance + 1;
  gainA = 1.0f;
  gainB = 0.0f;
}

template <typename Build, bool Interpolate>
void ModulatedAllpass::RunPlannedPieces(const float* input, float* output, int n, const ModulationPlan& plan)
{
  // The stage's state is held in locals for the block, so that the buffer writes cannot be taken
  // for writes to it. The block runs as the rest of the interval begun in the last block, whole
  // intervals each with its update first, and the start of one more.
  const RingIndex ring{Length()};
  float* const memory = buffer.data();
  int idx = index;
  uint64_t counter = samplesProcessed;
  int32_t distanceA = delayA, distanceB = delayB;
  float weightA = gainA, weightB = gainB;
  const float fb = feedback;
  silent = false;
  int i = 0;
  if (counter < kUpdateInterval)
  {
    i = std::min(n, kUpdateInterval - static_cast<int>(counter));
    RunAllpass<Build, Interpolate>(memory, ring, idx, distanceA, distanceB, weightA, weightB, fb, input, output, i);
    counter += static_cast<uint64_t>(i);
  }
  int u = 0;
  while (i < n)
  {
    // Most intervals are one whole segment that reads well behind its writes and crosses no wrap:
    // they run in a tight loop of their own until one is not.
    const int wholeEnd = kSideBySide ? u + (n - i) / kUpdateInterval : u;
    for (; u < wholeEnd; ++u)
    {
      const int32_t distance = plan.distances[u];
      const int32_t behind = idx - distance;
      const int32_t ra = behind < 0 ? behind + ring.size : behind;
      if (distance < kUpdateInterval || idx + kUpdateInterval > ring.size || ra < 1 || ra + kUpdateInterval > ring.size)
        break;
      AllpassSegment<Build, Interpolate>(memory, idx, ra, ra - 1, plan.gainsA[u], plan.gainsB[u], fb, input + i,
                                         output + i);
      idx = idx + kUpdateInterval < ring.size ? idx + kUpdateInterval : 0;
      counter = kUpdateInterval;
      i += kUpdateInterval;
    }
    if (i >= n)
      break;
    const int piece = std::min(n - i, kUpdateInterval);
    RunAllpass<Build, Interpolate>(memory, ring, idx, plan.distances[u], plan.distances[u] + 1, plan.gainsA[u],
                                   plan.gainsB[u], fb, input + i, output + i, piece);
    counter = static_cast<uint64_t>(piece);
    i += piece;
    ++u;
  }
  // The last update's reads carry over into the next block.
  if (u > 0)
  {
    distanceA = plan.distances[u - 1];
    distanceB = distanceA + 1;
    weightA = plan.gainsA[u - 1];
    weightB = plan.gainsB[u - 1];
  }
  index = idx;
  samplesProcessed = counter;
  delayA = distanceA;
  delayB = distanceB;
  gainA = weightA;
  gainB = weightB;
}

template <typename Build>
void ModulatedAllpass::RunUnmodulated(const float* input, float* output, int n)
{
  const RingIndex ring{Length()};
  const int distance = std::clamp(sampleDelay, 0, ring.size);
  int idx = index;
  silent = false;
  RunAllpass<Build, false>(buffer.data(), ring, idx, distance, distance, 1.0f, 0.0f, feedback, input, output, n);
  index = idx;
  samplesProcessed += static_cast<uint64_t>(n);
}

namespace
{
BRIMVALE_BUILD_TWICE(PlanReadsOfStage, (const ModulatedAllpass& stage, ModulatedAllpass::ModulationPlan& plan), {
  for (int u = 0; u < plan.updates; u += kReadsAtOnce)
    AllpassReads<Build>(plan.phases + u, static_cast<float>(stage.sampleDelay), stage.modAmount, stage.Length(),
                        plan.distances + u, plan.gainsA + u, plan.gainsB + u);
})

BRIMVALE_BUILD_TWICE(RunPlannedStage,
                     (ModulatedAllpass & stage, const float* input, float* output, int n,
                      const ModulatedAllpass::ModulationPlan& plan),
                     {
                       if (stage.interpolationEnabled)
                         stage.RunPlannedPieces<Build, true>(input, output, n, plan);
                       else
                         stage.RunPlannedPieces<Build, false>(input, output, n, plan);
                     })

BRIMVALE_BUILD_TWICE(RunUnmodulatedStage, (ModulatedAllpass & stage, const float* input, float* output, int n),
                     { stage.RunUnmodulated<Build>(input, output, n); })
} // namespace

void ModulatedAllpass::ProcessWithMod(const float* input, float* output, int n)
{
  for (int done = 0; done < n; done += kMaxChunk)
    ProcessChunkWithMod(input + done, output + done, std::min(kMaxChunk, n - done));
}

void ModulatedAllpass::ProcessChunkWithMod(const float* input, float* output, int n)
{
  ModulationPlan plan;
  PlanPhases(n, plan);
  PlanReads(plan);
  RunPlanned(input, output, n, plan);
}

namespace
{
// Where the first update of a chunk falls: a counter at or past the interval (also after a run
// without modulation) updates at once.
int FirstUpdate(uint64_t counter)
{
  return counter >= kUpdateInterval ? 0 : kUpdateInterval - static_cast<int>(counter);
}

int UpdatesIn(int n, int first)
{
  return first < n ? (n - first + kUpdateInterval - 1) / kUpdateInterval : 0;
}

// The phases of `Count` stages whose updates fall alike, one after another in each stage but the
// stages interleaved, so that their chains of additions overlap.
template <int Count>
void PlanPhasesTogether(ModulatedAllpass* const* stages, ModulatedAllpass::ModulationPlan* const* plans, int updates)
{
  float phases[Count], steps[Count];
  for (int s = 0; s < Count; ++s)
  {
    phases[s] = stages[s]->modPhase;
    steps[s] = stages[s]->modRate * 8;
    plans[s]->updates = updates;
  }
  for (int u = 0; u < updates; ++u)
    for (int s = 0; s < Count; ++s)
    {
      phases[s] = AdvancePhase(phases[s], steps[s]);
      plans[s]->phases[u] = phases[s];
    }
  for (int s = 0; s < Count; ++s)
  {
    stages[s]->modPhase = phases[s];
    for (int u = updates; u % kReadsAtOnce != 0; ++u)
      plans[s]->phases[u] = 0.0f;
  }
}
} // namespace

void ModulatedAllpass::PlanPhases(int n, ModulationPlan& plan)
{
  ModulatedAllpass* stage = this;
  ModulationPlan* plans = &plan;
  PlanPhasesTogether<1>(&stage, &plans, UpdatesIn(n, FirstUpdate(samplesProcessed)));
}

void ModulatedAllpass::PlanPhases(ModulatedAllpass* const* stages, ModulationPlan* const* plans, int count, int n)
{
  constexpr int kTogether = 4;
  int s = 0;
  for (; s + kTogether <= count; s += kTogether)
  {
    const int first = FirstUpdate(stages[s]->samplesProcessed);
    bool alike = true;
    for (int t = 1; t < kTogether; ++t)
      alike = alike && FirstUpdate(stages[s + t]->samplesProcessed) == first;
    if (!alike)
      break;
    PlanPhasesTogether<kTogether>(stages + s, plans + s, UpdatesIn(n, first));
  }
  for (; s < count; ++s)
    stages[s]->PlanPhases(n, *plans[s]);
}

void ModulatedAllpass::PlanReads(ModulationPlan& plan)
{
  if (plan.updates > 0 && modAmount >= sampleDelay)
    modAmount = static_cast<float>(sampleDelay - 1);
  (WideVectorsAvailable() ? PlanReadsOfStageWide : PlanReadsOfStageBaseline)(*this, plan);
}

void ModulatedAllpass::RunPlanned(const float* input, float* output, int n, const ModulationPlan& plan)
{
  (WideVectorsAvailable() ? RunPlannedStageWide : RunPlannedStageBaseline)(*this, input, output, n, plan);
}

void ModulatedAllpass::ProcessNoMod(const float* input, float* output, int n)
{
  if (n >= 1)
    (WideVectorsAvailable() ? RunUnmodulatedStageWide : RunUnmodulatedStageBaseline)(*this, input, output, n);
}

void ModulatedAllpass::Prefetch(int n) const
{
  // The reads start near delayA behind the write; an update may move them by the modulation depth.
  const RingIndex ring{Length()};
  PrefetchRing(buffer.data(), ring, ring.Wrap(index - std::min(delayB, ring.size - 1)), index, n);
}

void ModulatedAllpass::ClearBuffer()
{
  if (!silent)
    std::fill(buffer.begin(), buffer.end(), 0.0f);
  silent = true;
}

} // namespace Cloudseed
