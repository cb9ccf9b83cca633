#pragma once

#include <cstdint>
#include <vector>

namespace Cloudseed
{

// Early reflections: up to 256 taps spread over `length` with seeded positions and gains.
class MultitapDelay
{
public:
  static constexpr int kBufferSize = 384000; // the longest it holds: eight seconds at 48 kHz
  static constexpr int kMaxTaps = 256;
  static constexpr int kTableSize = kMaxTaps * 3;

  // A ring of `length` samples (kShortestRing up to kBufferSize), silent; the taps spread over at
  // most the ring's length less one.
  explicit MultitapDelay(int32_t length = kBufferSize);

  // A new ring length (allocates: not on the audio thread), silent.
  void SetLength(int32_t length);
  int32_t Length() const { return static_cast<int32_t>(buffer.size()); }

  void Process(const float* in, float* out, int n);
  // Rebuilds the table from seed and crossSeed, then the taps.
  void RebuildTable();
  // Tap gains and positions from the table.
  void UpdateTaps();
  // Silences the ring; free when nothing was written since it was last silent.
  void ClearBuffer();
  // A silent ring written from its start, as a new delay of this length has it.
  void Restart();

  std::vector<float> buffer;
  float tapGains[kMaxTaps] = {};
  float tapPositions[kMaxTaps] = {};
  std::vector<float> seedValues;
  int32_t writeIndex = 0;
  int32_t seed = 0;
  float crossSeed = 0.0f;
  int32_t count = 1;
  float length = 1000.0f; // samples
  float decay = 1.0f;
  bool silent = true; // nothing written since the ring was last all zero
};

} // namespace Cloudseed
