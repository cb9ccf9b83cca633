#include "engine/cloudseed/AllpassDiffuser.h"

#include "engine/cloudseed/RandomBuffer.h"
#include "engine/cloudseed/ReferenceBuild.h"

#include <algorithm>
#include <cmath>

namespace Cloudseed
{

AllpassDiffuser::AllpassDiffuser(const StageLengths& lengths)
: AllpassDiffuser(lengths, std::make_index_sequence<kMaxStages>{})
{}

template <size_t... Stage>
AllpassDiffuser::AllpassDiffuser(const StageLengths& lengths, std::index_sequence<Stage...>)
: filters{ModulatedAllpass(lengths[Stage])...}
{
  seedValues.reserve(kTableSize);
  RebuildTable();
  Update();
  SetModRate(modRate);
}

void AllpassDiffuser::SetLengths(const StageLengths& lengths)
{
  for (int i = 0; i < kMaxStages; ++i)
    filters[i].SetLength(lengths[i]);
}

void AllpassDiffuser::SeedTable(int32_t seed, float crossSeed, std::vector<float>& table)
{
  RandomBuffer::Generate(static_cast<uint64_t>(static_cast<int64_t>(seed)), kTableSize, crossSeed, table);
}

double AllpassDiffuser::DelayShare(const std::vector<float>& table, int i)
{
  return std::pow(10.0, static_cast<double>(table[i])) * 0.1;
}

double AllpassDiffuser::ModulationSpread(int i) const
{
  return seedValues[kMaxStages + i] * 0.3 + 0.85;
}

void AllpassDiffuser::RebuildTable()
{
  SeedTable(seed, crossSeed, seedValues);
}

void AllpassDiffuser::Process(const float* in, float* out, int n)
{
  n = std::min(n, kMaxBlock);
  if (n < 1)
    return;

  // The modulation of every stage is worked out before any stage runs: each step for all stages
  // at once keeps the values one step writes well clear of the next step's reads of them.
  // The plans live on the stack, where the same few kilobytes serve every diffuser in turn and stay
  // in the nearest cache.
  ModulatedAllpass::ModulationPlan plans[kMaxStages];
  const int used = std::max(std::min<int>(stages, kMaxStages), 1);
  if (kSideBySide)
  {
    ModulatedAllpass* modulated[kMaxStages] = {};
    ModulatedAllpass::ModulationPlan* modulatedPlans[kMaxStages] = {};
    int count = 0;
    for (int i = 0; i < used; ++i)
      if (filters[i].modulationEnabled)
      {
        modulated[count] = &filters[i];
        modulatedPlans[count++] = &plans[i];
      }
    ModulatedAllpass::PlanPhases(modulated, modulatedPlans, count, n);
    for (int i = 0; i < count; ++i)
      modulated[i]->PlanReads(*modulatedPlans[i]);
  }
  for (int i = 0; i < used; ++i)
  {
    ModulatedAllpass& stage = filters[i];
    if (i + 1 < used)
      filters[i + 1].Prefetch(n);
    // The last stage writes the diffuser's output itself; a stage reads each input sample before it
    // writes that sample's output, so out may be the same buffer as in.
    const float* source = i == 0 ? in : mWork;
    float* target = i + 1 == used ? out : mWork;
    if (stage.modulationEnabled && kSideBySide)
      stage.RunPlanned(source, target, n, plans[i]);
    else if (stage.modulationEnabled)
      stage.ProcessWithMod(source, target, n);
    else
      stage.ProcessNoMod(source, target, n);
  }
}

void AllpassDiffuser::Update()
{
  for (int i = 0; i < kMaxStages; ++i)
  {
    filters[i].sampleDelay = static_cast<int32_t>(DelayShare(i) * delay);
  }
}

void AllpassDiffuser::SetModRate(float hz)
{
  modRate = hz;
  for (int i = 0; i < kMaxStages; ++i)
  {
    const double spread = seedValues[kMaxStages * 2 + i] * 0.3 + 0.85;
    filters[i].modRate = static_cast<float>(spread * hz / sampleRate);
  }
}

void AllpassDiffuser::SetSeed(int32_t newSeed)
{
  seed = newSeed;
  RebuildTable();
  Update();
}

void AllpassDiffuser::SetCrossSeed(float newCrossSeed)
{
  crossSeed = newCrossSeed;
  RebuildTable();
  Update();
}

void AllpassDiffuser::ClearBuffers()
{
  for (ModulatedAllpass& stage : filters)
    stage.ClearBuffer();
}

void AllpassDiffuser::Restart()
{
  for (ModulatedAllpass& stage : filters)
    stage.Restart();
}

} // namespace Cloudseed
