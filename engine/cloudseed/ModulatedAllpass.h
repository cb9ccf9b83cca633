#pragma once

#include "engine/cloudseed/ModulationPhase.h"
#include "engine/cloudseed/RingIndex.h"

#include <cstdint>
#include <vector>

namespace Cloudseed
{

// One allpass stage whose delay can sway around its nominal length.
class ModulatedAllpass
{
public:
  static constexpr int kBufferSize = 19200; // the longest it holds: 400 ms at 48 kHz

  // A ring of `length` samples (kShortestRing up to kBufferSize), silent.
  explicit ModulatedAllpass(int32_t length = kBufferSize);

  // A new ring length (allocates: not on the audio thread). The new ring starts silent; the read
  // distances carry over, held inside it.
  void SetLength(int32_t length);
  int32_t Length() const { return static_cast<int32_t>(buffer.size()); }

  // n samples from input to output (the two may be the same buffer).
  void ProcessWithMod(const float* input, float* output, int n);
  void ProcessNoMod(const float* input, float* output, int n);
  // Silences the ring; free when nothing was written since it was last silent.
  void ClearBuffer();
  // Back to what a new stage of this length has: a silent ring, read from the start distances,
  // its counter at the start of an interval (the phase is its owner's to seed).
  void Restart();
  // Asks the processor to fetch the start of what the next n samples read and write, so that it
  // arrives while other stages run: a short block touches only a few lines of each stage's buffer,
  // too few for the processor to see the pattern by itself (see PrefetchRing).
  void Prefetch(int n) const;

  std::vector<float> buffer;
  int32_t index;
  uint64_t samplesProcessed = 0;
  float modPhase = ModulationPhase::kDefault;
  int32_t delayA = kStartDistance;
  int32_t delayB = kStartDistance + 1;
  float gainA = 1.0f;
  float gainB = 0.0f;
  int32_t sampleDelay = 100;
  float feedback = 0.5f;
  float modAmount = 0.0f;
  float modRate = 0.0f; // cycles per sample
  bool interpolationEnabled = true;
  bool modulationEnabled = true;
  bool silent = true; // nothing written since the ring was last all zero

  static constexpr int kMaxChunk = 1024;

  // The modulation updates that fall within a chunk of at most kMaxChunk samples, worked out ahead
  // of its samples: each update's phase, then its read distance and weights.
  struct ModulationPlan
  {
    static constexpr int kMaxUpdates = kMaxChunk / 8 + 8; // every eighth sample, and a whole last group
    int updates = 0;
    float phases[kMaxUpdates];
    int32_t distances[kMaxUpdates];
    float gainsA[kMaxUpdates];
    float gainsB[kMaxUpdates];
  };
  // ProcessWithMod of one chunk in three steps, so that a diffuser can take each step for all its
  // stages before the next: the phases (one after another), the reads (eight updates side by side),
  // then the samples.
  void PlanPhases(int n, ModulationPlan& plan);
  // PlanPhases of count stages, each with its own plan; stages whose updates fall alike go in
  // groups whose phase chains overlap.
  static void PlanPhases(ModulatedAllpass* const* stages, ModulationPlan* const* plans, int count, int n);
  void PlanReads(ModulationPlan& plan);
  void RunPlanned(const float* input, float* output, int n, const ModulationPlan& plan);

  // The sample loops behind RunPlanned and ProcessNoMod, inlined into a baseline and a wide build
  // with that build's vector types (WideVectors.h).
  template <typename Build, bool Interpolate>
  inline __attribute__((always_inline)) void RunPlannedPieces(const float* input, float* output, int n,
                                                              const ModulationPlan& plan);
  template <typename Build>
  inline __attribute__((always_inline)) void RunUnmodulated(const float* input, float* output, int n);

private:
  void ProcessChunkWithMod(const float* input, float* output, int n);
};

} // namespace Cloudseed
