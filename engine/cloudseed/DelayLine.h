#pragma once

#include "engine/cloudseed/AllpassDiffuser.h"
#include "engine/cloudseed/Biquad.h"
#include "engine/cloudseed/ModulatedDelay.h"
#include "engine/cloudseed/OnePoleFilters.h"

#include <cstdint>

namespace Cloudseed
{

// One recirculating line of the late reverb: a modulated delay fed back on itself one chunk
// later, with an optional diffuser, shelves and damping inside the loop.
class DelayLine
{
public:
  static constexpr int kMaxBlock = 1024;
  static constexpr int kQueueSize = 2048;

  // The delay's ring holds delayLength samples, the diffuser's stages stageLengths.
  explicit DelayLine(
    int32_t delayLength = ModulatedDelay::kBufferSize,
    const AllpassDiffuser::StageLengths& stageLengths = AllpassDiffuser::Filled(ModulatedAllpass::kBufferSize));

  // The same for a line already made (allocates: not on the audio thread): the delay and the
  // diffuser's stages start silent.
  void SetLengths(int32_t delayLength, const AllpassDiffuser::StageLengths& stageLengths);

  // n samples (at most kMaxBlock) from in to out.
  void Process(const float* in, float* out, int n);

  // Process in two parts around the damping lowpass, so that an owner of several lines can damp
  // them all side by side: n between 1 and kMaxBlock, and the lowpass (when enabled) runs on
  // Work() in between.
  void ProcessUpToDamping(const float* in, float* out, int n);
  void FinishProcess(float* out, int n);
  float* Work() { return mWork; }

  void SetDiffuserSeed(int seed, float crossSeed);
  void SetDiffuserModAmount(float amount); // samples
  void ClearBuffers();
  // Silent, its delay and diffuser as new ones of their lengths (the phases are the owner's).
  void Restart();
  // Asks for the memory that the line's delay and first diffuser stage touch in the next n samples.
  void Prefetch(int n) const;

  ModulatedDelay delay;
  AllpassDiffuser diffuser;
  Biquad lowShelf;
  Biquad highShelf;
  OnePoleLowpass lowpass;
  float feedback = 0.0f;
  bool diffuserEnabled = false;
  bool lowShelfEnabled = false;
  bool highShelfEnabled = false;
  bool cutoffEnabled = false;
  bool lateStageTap = false;

private:
  // The shelves, the damping and the feedback queue at rest.
  void ClearFilters();

  float mWork[kMaxBlock] = {};
  float mQueue[kQueueSize] = {};
  int32_t mQueueRead = 0;
  int32_t mQueueWrite = 0;
  int32_t mQueueCount = 0;
};

} // namespace Cloudseed
