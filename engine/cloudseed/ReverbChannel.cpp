/*
 * One channel of the reverb: input cut filters, then a pre-delay, an optional multitap and an
 * optional allpass diffuser make the early signal, which feeds up to kMaxLines late lines whose
 * outputs are summed and mixed with the dry and early signals. SetParameter stores each value in
 * parameters and pushes it into the blocks, turning milliseconds into samples at the current rate,
 * so a rate change goes through RateBlocks and then ReapplyAllParams. UpdateLines derives the late
 * lines' delays, feedback and modulation together from several parameters and two seeds.
 * ProcessSideBySide takes several channels in one call so that their input filters, and the
 * damping of all their lines, run interleaved. CapacityReaching and SetCapacity size the delay
 * memory for the settings an owner expects.
 */
#include "engine/cloudseed/ReverbChannel.h"

#include "engine/cloudseed/ModulationPhase.h"
#include "engine/cloudseed/RandomBuffer.h"
#include "engine/cloudseed/RingIndex.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

namespace Cloudseed
{
namespace
{
// One phase seed per side, so the left and right channels sway out of step.
constexpr uint32_t kPhaseSeeds[2] = {0x2545f491u, 0x9e3779b9u};

// Truncation toward zero that stays defined for values beyond the int range (and NaN).
int32_t ToInt(double value)
{
  // A NaN is the only value unequal to itself; it becomes 0.
  if (!(value == value))
    return 0;
  constexpr double lo = std::numeric_limits<int32_t>::min();
  constexpr double hi = std::numeric_limits<int32_t>::max();
  // Clamped before the cast, since casting an out-of-range double is undefined: 3e9 becomes
  // INT32_MAX.
  return static_cast<int32_t>(std::clamp(value, lo, hi));
}

bool IsOn(double value)
{
  // Switch parameters count as on from 0.5 up.
  return value >= 0.5;
}

float DecibelsToGain(double dB)
{
  // -30 dB and below is silence; -6 dB gives about 0.501.
  return dB <= -30.0 ? 0.0f : static_cast<float>(std::pow(10.0, dB / 20.0));
}
} // namespace

// The pack expansion builds lines[Line] from the Line-th entries of the capacity; the input
// filters start at a 48 kHz placeholder until SetSamplerate reapplies their cutoffs at the real
// rate.
template <size_t... Line>
ReverbChannel::ReverbChannel(int rate, ChannelLR side, const ReverbCapacity& capacity, std::index_sequence<Line...>)
: sampleRate(rate)
, preDelay(capacity.preDelay)
, multitap(capacity.multitap)
, earlyDiffuser(capacity.earlyStages)
, lines{DelayLine(capacity.lineDelays[Line], capacity.lineStages[Line])...}
, lowCut(48000.0f, 20.0f)
, highCut(48000.0f, 20000.0f)
, channelLr(side)
, capacity(capacity)
{}

ReverbChannel::ReverbChannel(int rate, ChannelLR side, const ReverbCapacity& capacity)
: ReverbChannel(rate, side, capacity, std::make_index_sequence<kMaxLines>{})
{
  // Room for a full table, which UpdateLines regenerates on every call.
  mLineTable.reserve(AllpassDiffuser::kTableSize);
  // The early diffuser's stages always interpolate; the Interpolation parameter switches only the
  // late lines' stages.
  for (ModulatedAllpass& stage : earlyDiffuser.filters)
    stage.interpolationEnabled = true;
  SeedPhases();
  SetSamplerate(rate);
}

void ReverbChannel::SeedPhases()
{
  // One sequence hands out the phases in a fixed order (the pre-delay, the early stages, then each
  // line's delay and its stages), so reordering these loops changes every later phase.
  ModulationPhase phases(kPhaseSeeds[channelLr == Right ? 1 : 0]);
  preDelay.modPhase = phases.Next();
  for (ModulatedAllpass& stage : earlyDiffuser.filters)
    stage.modPhase = phases.Next();
  for (DelayLine& line : lines)
  {
    line.delay.modPhase = phases.Next();
    for (ModulatedAllpass& stage : line.diffuser.filters)
      stage.modPhase = phases.Next();
  }
}

void ReverbChannel::Restart(int rate)
{
  // Every setting back at 0 with the switches as a new channel has them, so that applying the zeros
  // changes no switch (a change would clear memory that the restart clears anyway).
  std::fill(std::begin(parameters), std::end(parameters), 0.0);
  lowCutEnabled = highCutEnabled = multitapEnabled = earlyDiffuseEnabled = false;
  for (DelayLine& line : lines)
    line.diffuserEnabled = false;
  RateBlocks(rate);
  ReapplyAllParams();
  // Run once more after every parameter is in, since the lines derive from several parameters and
  // seeds that ReapplyAllParams sets one at a time.
  UpdateLines();

  lowCut.ClearBuffers();
  highCut.ClearBuffers();
  preDelay.Restart();
  multitap.Restart();
  earlyDiffuser.Restart();
  for (DelayLine& line : lines)
    line.Restart();
  // Done last, because each block's Restart leaves its phase to this channel; the same seed gives
  // the same sway as a new channel has.
  SeedPhases();
}

ReverbCapacity ReverbChannel::CapacityReaching(int rate, const double (&highest)[Count]) const
{
  // Samples from milliseconds, rounded up, plus a margin for the rounding of the shares below; a
  // ring never reaches beyond its block's longest, nor below its shortest.
  rate = std::max(rate, 1);
  // Milliseconds to samples at this rate, never negative: 10 ms at 48 kHz is 480.
  const auto samples = [rate](double ms) { return std::max(rate * ms / 1000.0, 0.0); };
  const auto ring = [](double reach, int32_t longest) {
    constexpr double kMargin = 16.0;
    const double wanted = std::ceil(reach) + kMargin;
    // For example, a reach of 480.2 asks for 481 + 16 = 497 samples before RingLength, capped at
    // the block's longest.
    return RingLength(wanted < longest ? static_cast<int32_t>(wanted) : longest, longest);
  };
  // A diffuser stage's delay is its seeded share of the diffuser's, swayed by at most the largest
  // spread of the amount (until every setting has been applied once, a stage may still have the
  // spread of an earlier table); it reads at the whole distance and one beyond. Stages past the
  // most the owner asks for never run.
  std::vector<float> table;
  const auto stages = [&](Parameter delay, Parameter amount, Parameter count) {
    // Only the stages that the largest count can switch on get room; the rest keep the shortest
    // ring.
    const int used = std::clamp(ToInt(highest[count]), 1, AllpassDiffuser::kMaxStages);
    AllpassDiffuser::StageLengths lengths = AllpassDiffuser::Filled(kShortestRing);
    for (int i = 0; i < used; ++i)
      lengths[i] = ring(AllpassDiffuser::DelayShare(table, i) * samples(highest[delay]) +
                          AllpassDiffuser::kMostModulationSpread * samples(highest[amount]) + 1.0,
                        ModulatedAllpass::kBufferSize);
    return lengths;
  };
  // The cross seed as this side derives it, so that the tables match the ones the channel itself
  // builds.
  const float cross = CrossSeedOf(highest[EqCrossSeed]);

  ReverbCapacity c;
  // The pre-delay is never modulated: it reads at its distance and one beyond, after the write.
  c.preDelay = ring(samples(highest[TapPredelay]) + 2.0, ModulatedDelay::kBufferSize);
  // The taps spread over the length (at least 10 samples), read after the write.
  c.multitap = ring(std::max(samples(highest[TapLength]), 10.0) + 1.0, MultitapDelay::kBufferSize);
  // The early diffuser's table must be seeded before stages reads it, since the lambda takes table
  // by reference.
  AllpassDiffuser::SeedTable(ToInt(highest[SeedDiffusion]), cross, table);
  c.earlyStages = stages(EarlyDiffuseDelay, EarlyDiffuseModAmount, EarlyDiffuseCount);
  // A late line's delay is its share of the line size (or its modulation amount and 2), swayed by
  // its share of the amount, read at the whole distance and one beyond, after the write
  // (UpdateLines).
  std::vector<float> lineTable;
  // The same table that UpdateLines builds, here for the delay seed the owner gives.
  LineTable(ToInt(highest[SeedDelay]), cross, lineTable);
  for (int i = 0; i < kMaxLines; ++i)
  {
    const double amount = LineModulationSpread(lineTable, i) * samples(highest[LateLineModAmount]);
    const double delay = std::max(amount + 2.0, LineSizeShare(lineTable, i) * samples(highest[LateLineSize]));
    // For example, a share of 1.2 of 4800 samples with an amount of 10 gives 5760, and a ring for
    // 5760 + 10 + 2.
    c.lineDelays[i] = ring(delay + amount + 2.0, ModulatedDelay::kBufferSize);
    // Each line's diffuser gets its own table, seeded before its stages are sized.
    AllpassDiffuser::SeedTable(LineDiffuserSeed(ToInt(highest[SeedPostDiffusion]), i), cross, table);
    c.lineStages[i] = stages(LateDiffuseDelay, LateDiffuseModAmount, LateDiffuseCount);
  }
  return c;
}

void ReverbChannel::SetCapacity(const ReverbCapacity& newCapacity)
{
  // The pre-delay and the multitap reallocate and start silent when their length changes, so this
  // belongs off the audio thread.
  preDelay.SetLength(newCapacity.preDelay);
  multitap.SetLength(newCapacity.multitap);
  earlyDiffuser.SetLengths(newCapacity.earlyStages);
  for (int i = 0; i < kMaxLines; ++i)
    lines[i].SetLengths(newCapacity.lineDelays[i], newCapacity.lineStages[i]);
  capacity = newCapacity;
}

float ReverbChannel::CrossSeedOf(double value) const
{
  const float valueF = static_cast<float>(value);
  // The right side takes half the value and the left side one less that: 0.4 gives 0.2 and 0.8,
  // and 1 gives 0.5 to both.
  return channelLr == Right ? valueF * 0.5f : 1.0f - valueF * 0.5f;
}

void ReverbChannel::LineTable(int32_t delayLineSeed, float crossSeed, std::vector<float>& table)
{
  // The late lines' table: entries 0 to 11 scale each line's modulation amount, 12 to 23 its
  // modulation rate, and 24 on its size.
  RandomBuffer::Generate(static_cast<uint64_t>(static_cast<int64_t>(delayLineSeed)), AllpassDiffuser::kTableSize,
                         crossSeed, table);
}

int32_t ReverbChannel::LineDiffuserSeed(int32_t postDiffusionSeed, int line)
{
  // The seed times the line number counted from 1, worked in 64 bits and then cut to 32, so each
  // line's diffuser differs; seed 0 gives 0 to every line.
  return static_cast<int32_t>(static_cast<int64_t>(postDiffusionSeed) * (line + 1));
}

double ReverbChannel::LineModulationSpread(const std::vector<float>& table, int line)
{
  // A table value of 0 gives 0.7 of the amount, and 1 gives the whole amount.
  return table[line] * 0.3 + 0.7;
}

double ReverbChannel::LineSizeShare(const std::vector<float>& table, int line)
{
  // A table value of 0.7 gives 1.2 times the line size.
  return table[24 + line] + 0.5;
}

void ReverbChannel::SetSamplerate(int rate)
{
  // Order matters: the blocks take the rate, the settings are recomputed in samples at that rate,
  // the memory is cleared, and then the lines are derived.
  RateBlocks(rate);
  ReapplyAllParams();
  ClearBuffers();
  UpdateLines();
}

void ReverbChannel::RateBlocks(int rate)
{
  // At least 1, since UpdateLines divides the lines' modulation rate by it.
  sampleRate = std::max(rate, 1);
  const float rateF = static_cast<float>(sampleRate);

  lowCut.SetSamplerate(rateF);
  highCut.SetSamplerate(rateF);
  earlyDiffuser.sampleRate = sampleRate;
  // Re-applied with the stored rate so that it is worked out again at the new sample rate.
  earlyDiffuser.SetModRate(earlyDiffuser.modRate);
  for (DelayLine& line : lines)
  {
    line.diffuser.sampleRate = sampleRate;
    line.diffuser.SetModRate(line.diffuser.modRate);
    line.lowShelf.SetSamplerate(rateF);
    line.highShelf.SetSamplerate(rateF);
    // Cutoffs are not recomputed here; ReapplyAllParams sets them again.
    line.lowpass.SetSamplerate(rateF);
  }
}

void ReverbChannel::ReapplyAllParams()
{
  for (int id = 0; id < Count; ++id)
    SetParameter(id, parameters[id]);
}

void ReverbChannel::ClearBuffers()
{
  lowCut.ClearBuffers();
  highCut.ClearBuffers();
  preDelay.ClearBuffer();
  multitap.ClearBuffer();
  earlyDiffuser.ClearBuffers();
  for (DelayLine& line : lines)
    line.ClearBuffers();
}

double ReverbChannel::GetParameter(int id) const
{
  // Unknown ids read as 0.
  return id >= 0 && id < Count ? parameters[id] : 0.0;
}

void ReverbChannel::SetLinesDiffuserDelay(double ms)
{
  // Every line's diffuser gets the same total delay in samples.
  const int32_t samples = ToInt(sampleRate * ms / 1000.0);
  for (DelayLine& line : lines)
  {
    line.diffuser.delay = samples;
    line.diffuser.Update();
  }
}

void ReverbChannel::SetParameter(int id, double value)
{
  if (id < 0 || id >= Count)
    return;
  // Stored before acting, so that ReapplyAllParams and UpdateLines read the latest value.
  parameters[id] = value;

  const auto msToSamples = [this](double ms) { return ToInt(sampleRate * ms / 1000.0); };
  const bool on = IsOn(value);
  const float valueF = static_cast<float>(value);

  switch (id)
  {
  case Interpolation:
    for (DelayLine& line : lines)
      for (ModulatedAllpass& stage : line.diffuser.filters)
        stage.interpolationEnabled = on;
    break;
  // An input filter starts from rest when it is switched on; applying the switch it already has
  // leaves its state alone, or every block would restart it and put a line at the block rate into
  // the tail.
  case LowCutEnabled:
    if (on && !lowCutEnabled)
      lowCut.ClearBuffers();
    lowCutEnabled = on;
    break;
  case HighCutEnabled:
    if (on && !highCutEnabled)
      highCut.ClearBuffers();
    highCutEnabled = on;
    break;
  case InputMix: inputMix = valueF; break;
  case LowCut: lowCut.SetCutoffHz(valueF); break;
  case HighCut: highCut.SetCutoffHz(valueF); break;
  case DryOut: dryOut = DecibelsToGain(value); break;
  case EarlyOut: earlyOut = DecibelsToGain(value); break;
  case LateOut: lateOut = DecibelsToGain(value); break;
  case TapEnabled:
    // Toggling the multitap either way clears its ring, so it starts from silence after switching
    // on or off.
    if (on != multitapEnabled)
      multitap.ClearBuffer();
    multitapEnabled = on;
    break;
  case TapCount:
    // Clamped to 1 up to 256 taps.
    multitap.count = std::clamp(ToInt(value), 1, static_cast<int32_t>(MultitapDelay::kMaxTaps));
    multitap.UpdateTaps();
    break;
  case TapDecay: multitap.decay = valueF; break;
  case TapPredelay: preDelay.sampleDelay = msToSamples(value); break;
  case TapLength:
    // Never under 10 samples.
    multitap.length = static_cast<float>(std::max(msToSamples(value), 10));
    multitap.UpdateTaps();
    break;
  case EarlyDiffuseEnabled:
    if (on != earlyDiffuseEnabled)
      earlyDiffuser.ClearBuffers();
    earlyDiffuseEnabled = on;
    break;
  case EarlyDiffuseCount: earlyDiffuser.stages = ToInt(value); break;
  case EarlyDiffuseDelay:
    earlyDiffuser.delay = msToSamples(value);
    earlyDiffuser.Update();
    break;
  case EarlyDiffuseModAmount:
    for (int i = 0; i < AllpassDiffuser::kMaxStages; ++i)
    {
      ModulatedAllpass& stage = earlyDiffuser.filters[i];
      // Each stage sways by its own share of the amount, given in milliseconds; modulation runs
      // only above 0.5 ms.
      stage.modAmount = static_cast<float>(earlyDiffuser.ModulationSpread(i) * sampleRate * value / 1000.0);
      stage.modulationEnabled = value > 0.5;
    }
    break;
  case EarlyDiffuseFeedback:
    for (ModulatedAllpass& stage : earlyDiffuser.filters)
      stage.feedback = valueF;
    break;
  case EarlyDiffuseModRate: earlyDiffuser.SetModRate(valueF); break;
  case LateMode:
    for (DelayLine& line : lines)
      line.lateStageTap = on;
    break;
  // 1 up to kMaxLines; FinishLate divides by its square root, so it is never 0.
  case LateLineCount: lineCount = std::clamp(ToInt(value), 1, static_cast<int32_t>(kMaxLines)); break;
  case LateDiffuseEnabled:
    for (DelayLine& line : lines)
    {
      // Each line's diffuser is cleared only when its switch actually changes.
      if (on != line.diffuserEnabled)
        line.diffuser.ClearBuffers();
      line.diffuserEnabled = on;
    }
    break;
  case LateDiffuseCount:
    for (DelayLine& line : lines)
      line.diffuser.stages = ToInt(value);
    break;
  case LateLineSize:
  case LateLineModAmount:
  case LateDiffuseModAmount:
  case LateLineDecay:
  case LateLineModRate:
  // Each of these feeds the lines' derived settings, so any one of them recomputes all of them.
  case LateDiffuseModRate: UpdateLines(); break;
  case LateDiffuseDelay: SetLinesDiffuserDelay(value); break;
  case LateDiffuseFeedback:
    for (DelayLine& line : lines)
      for (ModulatedAllpass& stage : line.diffuser.filters)
        stage.feedback = valueF;
    break;
  case EqLowShelfEnabled:
    for (DelayLine& line : lines)
      line.lowShelfEnabled = on;
    break;
  case EqHighShelfEnabled:
    for (DelayLine& line : lines)
      line.highShelfEnabled = on;
    break;
  case EqLowpassEnabled:
    for (DelayLine& line : lines)
      line.cutoffEnabled = on;
    break;
  case EqLowFreq:
    for (DelayLine& line : lines)
    {
      line.lowShelf.frequency = valueF;
      line.lowShelf.Update();
    }
    break;
  case EqHighFreq:
    for (DelayLine& line : lines)
    {
      line.highShelf.frequency = valueF;
      line.highShelf.Update();
    }
    break;
  case EqCutoff:
    for (DelayLine& line : lines)
      line.lowpass.SetCutoffHz(valueF);
    break;
  case EqLowGain:
    for (DelayLine& line : lines)
    {
      line.lowShelf.SetGainDb(valueF);
      line.lowShelf.Update();
    }
    break;
  case EqHighGain:
    for (DelayLine& line : lines)
    {
      line.highShelf.SetGainDb(valueF);
      line.highShelf.Update();
    }
    break;
  case EqCrossSeed:
    // The cross seed reshapes every table: the taps, the early diffuser, the line settings and the
    // line diffusers.
    crossSeed = CrossSeedOf(value);
    multitap.crossSeed = crossSeed;
    multitap.RebuildTable();
    earlyDiffuser.SetCrossSeed(crossSeed);
    UpdateLines();
    UpdatePostDiffusion();
    break;
  case SeedTap:
    multitap.seed = ToInt(value);
    multitap.RebuildTable();
    break;
  case SeedDiffusion: earlyDiffuser.SetSeed(ToInt(value)); break;
  case SeedDelay:
    delayLineSeed = ToInt(value);
    UpdateLines();
    break;
  case SeedPostDiffusion:
    postDiffusionSeed = ToInt(value);
    UpdatePostDiffusion();
    break;
  default: break;
  }
}

void ReverbChannel::UpdateLines()
{
  // Sizes and amounts are turned into samples; the decay too is scaled by the rate.
  const int32_t lineSize = ToInt(sampleRate * parameters[LateLineSize] / 1000.0);
  const double modAmount = sampleRate * parameters[LateLineModAmount] / 1000.0;
  const double modRate = parameters[LateLineModRate];
  const double decay = sampleRate * parameters[LateLineDecay];
  const double diffModAmount = sampleRate * parameters[LateDiffuseModAmount] / 1000.0;
  const float diffModRate = static_cast<float>(parameters[LateDiffuseModRate]);

  LineTable(delayLineSeed, crossSeed, mLineTable);

  for (int i = 0; i < kMaxLines; ++i)
  {
    DelayLine& line = lines[i];
    const double amount = LineModulationSpread(mLineTable, i) * modAmount;
    // The rate is scaled by 0.7 to 1.0 from the table, then divided by the sample rate to give
    // cycles per sample.
    const double rate = (mLineTable[12 + i] * 0.3 + 0.7) * modRate / sampleRate;
    // The delay is held at no less than the sway plus 2 samples, which keeps the swayed distance
    // positive.
    const double delay = std::max(amount + 2.0, LineSizeShare(mLineTable, i) * lineSize);
    line.delay.sampleDelay = ToInt(delay);
    line.delay.modAmount = static_cast<float>(amount);
    line.delay.modRate = static_cast<float>(rate);
    // The gain per pass that loses 60 dB over decay samples: a delay of 4800 with a decay of 48000
    // gives -6 dB, about 0.501.
    line.feedback = static_cast<float>(std::pow(10.0, (-60.0 * delay / decay) / 20.0));
    line.SetDiffuserModAmount(static_cast<float>(diffModAmount));
    line.diffuser.SetModRate(diffModRate);
  }
}

void ReverbChannel::UpdatePostDiffusion()
{
  for (int i = 0; i < kMaxLines; ++i)
    lines[i].SetDiffuserSeed(LineDiffuserSeed(postDiffusionSeed, i), crossSeed);
}

void ReverbChannel::Process(const float* in, float* out, int n)
{
  ReverbChannel* self = this;
  // One channel takes the same path as several.
  ProcessSideBySide(&self, &in, &out, 1, n);
}

void ReverbChannel::ProcessSideBySide(ReverbChannel* const* channels, const float* const* in, float* const* out,
                                      int count, int n)
{
  // At most kMaxSideBySide channels, the size of the pointer arrays below.
  count = std::clamp(count, 0, kMaxSideBySide);
  for (int done = 0; done < n; done += kMaxBlock)
  {
    const float* chunkIn[kMaxSideBySide];
    float* chunkOut[kMaxSideBySide];
    for (int c = 0; c < count; ++c)
    {
      chunkIn[c] = in[c] + done;
      chunkOut[c] = out[c] + done;
    }
    // Chunks of at most kMaxBlock samples; the last chunk takes what remains.
    ProcessChunks(channels, chunkIn, chunkOut, count, std::min(kMaxBlock, n - done));
  }
}

void ReverbChannel::ProcessChunks(ReverbChannel* const* channels, const float* const* in, float* const* out, int count,
                                  int n)
{
  const size_t bytes = sizeof(float) * static_cast<size_t>(n);
  // Each channel's input filters, the channels side by side.
  OnePoleHighpass* lowCuts[kMaxSideBySide] = {};
  OnePoleLowpass* highCuts[kMaxSideBySide] = {};
  float* lowCutWork[kMaxSideBySide] = {};
  float* highCutWork[kMaxSideBySide] = {};
  int lowCutCount = 0, highCutCount = 0;
  for (int c = 0; c < count; ++c)
  {
    ReverbChannel& channel = *channels[c];
    // The input is copied, so in[c] stays unfiltered for the dry mix in FinishLate.
    std::memcpy(channel.mWork, in[c], bytes);
    if (channel.lowCutEnabled)
    {
      lowCuts[lowCutCount] = &channel.lowCut;
      lowCutWork[lowCutCount++] = channel.mWork;
    }
    if (channel.highCutEnabled)
    {
      highCuts[highCutCount] = &channel.highCut;
      highCutWork[highCutCount++] = channel.mWork;
    }
  }
  // The low cut runs before the high cut, each over only the channels that have it switched on.
  OnePoleHighpass::ProcessSideBySide(lowCuts, lowCutWork, lowCutCount, n);
  OnePoleLowpass::ProcessSideBySide(highCuts, highCutWork, highCutCount, n);

  // The early signal of every channel is made before any line runs, since every line reads mEarly.
  for (int c = 0; c < count; ++c)
    channels[c]->ProcessEarly(n);

  // The lines run in two parts around their damping, which runs for all of them, of every channel,
  // side by side.
  OnePoleLowpass* damping[kMaxSideBySide * kMaxLines] = {};
  float* damped[kMaxSideBySide * kMaxLines] = {};
  int dampedCount = 0;
  for (int c = 0; c < count; ++c)
  {
    ReverbChannel& channel = *channels[c];
    for (int l = 0; l < channel.lineCount; ++l)
    {
      DelayLine& line = channel.lines[l];
      // Asks for the next line's memory while this line runs.
      if (l + 1 < channel.lineCount)
        channel.lines[l + 1].Prefetch(n);
      // The damping below filters line.Work() in place; FinishLate then completes each line.
      line.ProcessUpToDamping(channel.mEarly, channel.mLineOut[l], n);
      if (line.cutoffEnabled)
      {
        damping[dampedCount] = &line.lowpass;
        damped[dampedCount++] = line.Work();
      }
    }
  }
  OnePoleLowpass::ProcessSideBySide(damping, damped, dampedCount, n);

  // Each line is finished only after every damping filter has run.
  for (int c = 0; c < count; ++c)
    channels[c]->FinishLate(in[c], out[c], n);
}

void ReverbChannel::ProcessEarly(int n)
{
  // Inputs under about 3.2e-5 in magnitude (whose square is below 1e-9) become exactly 0.
  for (int i = 0; i < n; ++i)
    if (mWork[i] * mWork[i] < 1e-9f)
      mWork[i] = 0.0f;

  // The pre-delay runs on every block; it has no switch.
  preDelay.Process(mWork, mWork, n);
  if (multitapEnabled)
    multitap.Process(mWork, mWork, n);
  if (earlyDiffuseEnabled)
    earlyDiffuser.Process(mWork, mWork, n);
  // mEarly holds the early signal, both as the lines' input and for the early output.
  std::memcpy(mEarly, mWork, sizeof(float) * static_cast<size_t>(n));
}

void ReverbChannel::FinishLate(const float* in, float* out, int n)
{
  std::memset(mLate, 0, sizeof(float) * static_cast<size_t>(n));
  for (int l = 0; l < lineCount; ++l)
  {
    lines[l].FinishProcess(mLineOut[l], n);
    for (int i = 0; i < n; ++i)
      mLate[i] += mLineOut[l][i];
  }
  // Four lines give a scale of 0.5.
  const float lateScale = 1.0f / std::sqrt(static_cast<float>(lineCount));
  for (int i = 0; i < n; ++i)
    mLate[i] *= lateScale;

  // The dry signal comes from the unfiltered input; the early and late signals come after their
  // gains.
  for (int i = 0; i < n; ++i)
    out[i] = in[i] * dryOut + mEarly[i] * earlyOut + mLate[i] * lateOut;
}

} // namespace Cloudseed
