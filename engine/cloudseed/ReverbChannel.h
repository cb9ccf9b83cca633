#pragma once

#include "engine/cloudseed/AllpassDiffuser.h"
#include "engine/cloudseed/DelayLine.h"
#include "engine/cloudseed/ModulatedDelay.h"
#include "engine/cloudseed/MultitapDelay.h"
#include "engine/cloudseed/OnePoleFilters.h"
#include "engine/cloudseed/Parameter.h"
#include "engine/cloudseed/ReverbCapacity.h"

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

namespace Cloudseed
{

// One side of the reverb: input filters, pre-delay, early reflections and diffusion, and up to
// twelve late lines. The delay memory is allocated with the channel, as much as its capacity asks
// (at most about 33 MB); the rest of the channel is a large object too: allocate it on the heap.
class ReverbChannel
{
public:
  static constexpr int kMaxBlock = 1024;
  static constexpr int kMaxLines = ReverbCapacity::kLines;

  ReverbChannel(int rate, ChannelLR side, const ReverbCapacity& capacity = {});

  // The least memory that holds every read of this channel at `rate` whose settings never go above
  // `highest` (a value per Parameter id; switches and counts included), with a margin, for the
  // seeds and cross-seed that `highest` holds: each ring holds what its own seeded share of the
  // settings reaches. Other seeds later keep every read inside the memory all the same, only no
  // longer where the longest memory reads.
  ReverbCapacity CapacityReaching(int rate, const double (&highest)[Count]) const;
  // New delay memory (allocates: not on the audio thread); what changes length starts silent.
  void SetCapacity(const ReverbCapacity& newCapacity);
  const ReverbCapacity& GetCapacity() const { return capacity; }

  void SetSamplerate(int rate);
  // Back to what a new channel at `rate` with this capacity has, without allocating: every setting
  // 0, every ring silent and read from its start, every modulation phase and counter at its seed,
  // so that what follows renders as it would on a new channel. Clears each ring once.
  void Restart(int rate);
  void ReapplyAllParams();
  void ClearBuffers();
  void SetParameter(int id, double value);
  void UpdateLines();
  void UpdatePostDiffusion();

  // n samples from in to out; blocks longer than kMaxBlock are taken in chunks of that size.
  void Process(const float* in, float* out, int n);
  // Process of up to kMaxSideBySide channels, each from its own input to its own output: where
  // their work is independent (their input filters, their lines' damping) it runs side by side.
  static constexpr int kMaxSideBySide = 2;
  static void ProcessSideBySide(ReverbChannel* const* channels, const float* const* in, float* const* out, int count,
                                int n);

  double GetParameter(int id) const;
  int GetLineCount() const { return lineCount; }
  const DelayLine& GetLine(int i) const { return lines[i]; }
  const ModulatedDelay& GetPreDelay() const { return preDelay; }
  const MultitapDelay& GetMultitap() const { return multitap; }
  const AllpassDiffuser& GetEarlyDiffuser() const { return earlyDiffuser; }

private:
  template <size_t... Line>
  ReverbChannel(int rate, ChannelLR side, const ReverbCapacity& capacity, std::index_sequence<Line...>);

  // A chunk of at most kMaxBlock samples of each channel, in three steps: the input filters (the
  // channels side by side), then each channel's pre-delay, taps and early diffusion (ProcessEarly),
  // the late lines (their damping side by side), and each channel's mix (FinishLate).
  static void ProcessChunks(ReverbChannel* const* channels, const float* const* in, float* const* out, int count,
                            int n);
  void ProcessEarly(int n);
  void FinishLate(const float* in, float* out, int n);
  // The cross-seed of an EqCrossSeed value on this side; the line table of a delay seed; the seed
  // of line l's diffuser (from 0); line l's share of the late modulation amount (0.7 to 1) and of
  // the line size (0.5 to 1.5) in a line table.
  float CrossSeedOf(double value) const;
  // The rate of every block that keeps one (the settings that depend on it are applied after).
  void RateBlocks(int rate);
  // The start phases of the modulated blocks, drawn from this side's seed.
  void SeedPhases();
  static void LineTable(int32_t delayLineSeed, float crossSeed, std::vector<float>& table);
  static int32_t LineDiffuserSeed(int32_t postDiffusionSeed, int line);
  static double LineModulationSpread(const std::vector<float>& table, int line);
  static double LineSizeShare(const std::vector<float>& table, int line);
  void SetLinesDiffuserDelay(double ms);

  double parameters[Count] = {};
  int32_t sampleRate;
  ModulatedDelay preDelay;
  MultitapDelay multitap;
  AllpassDiffuser earlyDiffuser;
  DelayLine lines[kMaxLines];
  OnePoleHighpass lowCut;
  OnePoleLowpass highCut;
  int32_t delayLineSeed = 0;
  int32_t postDiffusionSeed = 0;
  int32_t lineCount = 8;
  bool lowCutEnabled = false;
  bool highCutEnabled = false;
  bool multitapEnabled = false;
  bool earlyDiffuseEnabled = false;
  float inputMix = 0.0f;
  float dryOut = 0.0f;
  float earlyOut = 0.0f;
  float lateOut = 0.0f;
  float crossSeed = 0.0f;
  ChannelLR channelLr;
  ReverbCapacity capacity;

  std::vector<float> mLineTable;
  float mWork[kMaxBlock] = {};
  float mEarly[kMaxBlock] = {};
  float mLate[kMaxBlock] = {};
  float mLineOut[kMaxLines][kMaxBlock] = {};
};

} // namespace Cloudseed
