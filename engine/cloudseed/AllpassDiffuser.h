#pragma once

#include "engine/cloudseed/ModulatedAllpass.h"

#include <array>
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

  // The ring length of each stage, in samples.
  using StageLengths = std::array<int32_t, kMaxStages>;
  static StageLengths Filled(int32_t length)
  {
    StageLengths lengths;
    lengths.fill(length);
    return lengths;
  }

  explicit AllpassDiffuser(const StageLengths& lengths = Filled(ModulatedAllpass::kBufferSize));

  // New ring lengths for a diffuser already made (allocates: not on the audio thread); see
  // ModulatedAllpass::SetLength.
  void SetLengths(const StageLengths& lengths);

  // The table that a seed and cross-seed give.
  static void SeedTable(int32_t seed, float crossSeed, std::vector<float>& table);
  // Stage i's share of `delay` (a tenth to all of it) in a table, and as this diffuser's table has
  // it now; the spread of its modulation amount, at most kMostModulationSpread of the owner's.
  static double DelayShare(const std::vector<float>& table, int i);
  double DelayShare(int i) const { return DelayShare(seedValues, i); }
  double ModulationSpread(int i) const;
  static constexpr double kMostModulationSpread = 1.15;

  // n samples (at most kMaxBlock) from in to out; stage 0 always runs.
  void Process(const float* in, float* out, int n);

  // Spreads `delay` over the stages: each gets between a tenth of it and all of it.
  void Update();
  void SetModRate(float hz);
  void SetSeed(int32_t newSeed);         // new table, then Update
  void SetCrossSeed(float newCrossSeed); // new table, then Update
  void ClearBuffers();
  // Every stage as a new one of its length has it (see ModulatedAllpass::Restart).
  void Restart();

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
  AllpassDiffuser(const StageLengths& lengths, std::index_sequence<Stage...>);
  void RebuildTable();

  float mWork[kMaxBlock] = {};
};

} // namespace Cloudseed
