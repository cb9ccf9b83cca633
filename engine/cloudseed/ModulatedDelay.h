#pragma once

#include "engine/cloudseed/ModulationPhase.h"
#include "engine/cloudseed/RingIndex.h"

#include <cstdint>
#include <vector>

namespace Cloudseed
{

// A long delay whose read distance can sway; the pre-delay and the delay of every late line.
class ModulatedDelay
{
public:
  static constexpr int kBufferSize = 384000; // the longest it holds: eight seconds at 48 kHz

  // A ring of `length` samples (kShortestRing up to kBufferSize), silent, reading 100 samples back.
  explicit ModulatedDelay(int32_t length = kBufferSize);

  // A new ring length (allocates: not on the audio thread). The new ring starts silent; the read
  // distances carry over, held inside it.
  void SetLength(int32_t length);
  int32_t Length() const { return static_cast<int32_t>(buffer.size()); }

  // n samples from input to output (the two may be the same buffer).
  void Process(const float* input, float* output, int n);
  // Silences the ring; free when nothing was written since it was last silent.
  void ClearBuffer();
  // Back to what a new delay of this length has: a silent ring, read from the start distances,
  // its counter at zero (the phase is its owner's to seed).
  void Restart();
  // Asks the processor to fetch what the next n samples read and write (see ModulatedAllpass).
  void Prefetch(int n) const;

  std::vector<float> buffer;
  int32_t writeIndex = 0;
  int32_t readIndexA;
  int32_t readIndexB;
  uint64_t samplesProcessed = 0;
  float modPhase = ModulationPhase::kDefault;
  float gainA = 1.0f;
  float gainB = 0.0f;
  int32_t sampleDelay = 100;
  float modAmount = 0.0f;
  float modRate = 0.0f; // cycles per sample
  bool silent = true;   // nothing written since the ring was last all zero

  // At most kMaxChunk samples; inlined into a baseline and a wide build with that build's vector
  // types (WideVectors.h).
  template <typename Build>
  inline __attribute__((always_inline)) void ProcessChunk(const float* input, float* output, int n);

private:
  static constexpr int kMaxChunk = 1024;
};

} // namespace Cloudseed
