#pragma once

#include "engine/cloudseed/ModulatedAllpass.h"

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

namespace Cloudseed
{

// Up to twelve allpass stages in series, their delays and modulation spread by a seeded table.
class AllpassDiffuser
{
public:
  static constexpr int kMaxStages = 12;
  static constexpr int kMaxBlock = 1024;
  static constexpr int kTableSize = 36; // 0-11 delays, 12-23 modulation amounts, 24-35 rates

  // The first `longStages` stages get rings of `stageLength` samples, the others the shortest: a
  // diffuser whose owner never asks for more stages needs no memory behind the rest.
  explicit AllpassDiffuser(int32_t stageLength = ModulatedAllpass::kBufferSize, int longStages = kMaxStages);

  // The same for a diffuser already made (allocates: not on the audio thread); see
  // ModulatedAllpass::SetLength.
  void SetLengths(int32_t stageLength, int longStages);

  // n samples (at most kMaxBlock) from in to out; stage 0 always runs.
  void Process(const float* in, float* out, int n);

  // Spreads `delay` over the stages: each gets between a tenth of it and all of it.
  void Update();
  void SetModRate(float hz);
  void SetSeed(int32_t newSeed);         // new table, then Update
  void SetCrossSeed(float newCrossSeed); // new table, then Update
  void ClearBuffers();

  int32_t sampleRate = 48000;
  ModulatedAllpass filters[kMaxStages];
  int32_t delay = 0;    // samples
  float modRate = 0.0f; // Hz
  std::vector<float> seedValues;
  int32_t seed = 23456;
  float crossSeed = 0.0f;
  int32_t stages = 1;

private:
  template <size_t... Stage>
  AllpassDiffuser(int32_t stageLength, int longStages, std::index_sequence<Stage...>);
  static int32_t StageLength(int stage, int32_t stageLength, int longStages);
  void RebuildTable();

  float mWork[kMaxBlock] = {};
};

} // namespace Cloudseed
