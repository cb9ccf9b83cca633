#include "engine/BrimvaleEngine.h"

#include "engine/DenormalGuard.h"
#include "engine/EngineMath.h"
#include "engine/FastMath.h"
#include "engine/FilterRendering.h"
#include "engine/LayerRendering.h"
#include "engine/cloudseed/WideVectors.h"
#include "utility/MathConstants.h"

#include <algorithm>
#include <cmath>
#include <new>

using brimvale::utility::kPi;

namespace brimvale::engine
{

namespace
{
using Params = BrimvaleEngine::Params;
using StereoSample = BrimvaleEngine::StereoSample;

constexpr double kMinSampleRate = 1000.0;
// The cutoff control stays within 20 Hz..0.45 of the rate.
constexpr double kMinCutoffHz = 20.0;
constexpr double kMaxCutoffOfRate = 0.45;
constexpr double kEmphasisPerResonance = 10.0;
constexpr double kMinDrive = 0.25;
constexpr double kMaxDrive = 8.0;
// Keeps the drive's normalisation away from a division by nearly zero.
constexpr double kMinDriveNorm = 0.001;
constexpr double kMaxWidth = 2.0;
constexpr double kMaxMaster = 1.5;
// The block is worked out this many frames at a time, stage by stage (see ProcessBlock).
constexpr int kChunk = 64;

// A Shape setting as a shape; outside the list it takes the nearest end.
LfoShape Shape(int32_t setting)
{
  return static_cast<LfoShape>(static_cast<int32_t>(Clamp(setting, 0.0, kNumShapes - 1.0)));
}

// Every setting of one block, limited once.
struct BlockSettings
{
  BlockSettings(const Params& params, double engineRate)
  : rate(engineRate)
  , fs(std::max(engineRate, kMinSampleRate))
  , mix(Clamp(params.spaceMix, 0.0, 1.0))
  , shapeA(Shape(params.motionAShape))
  , shapeB(Shape(params.motionBShape))
  , depthA(Clamp(params.motionADepth, 0.0, 1.0))
  , depthB(Clamp(params.motionBDepth, 0.0, 1.0))
  , blend(Clamp(params.blend, 0.0, 1.0))
  , startA(Clamp(params.startA, 0.0, 1.0))
  , speedA(BrimvaleEngine::EffectiveSampleSpeed(params.speedA, params.speedModeA, params.semitonesA))
  , speedB(BrimvaleEngine::EffectiveSampleSpeed(params.speedB, params.speedModeB, params.semitonesB))
  , gainsA(BrimvaleEngine::LayerGains(params.levelA, params.panA))
  , gainsB(BrimvaleEngine::LayerGains(params.levelB, params.panB))
  , cutoff(std::max(std::min(params.filterCutoff, kMaxCutoffOfRate * engineRate), kMinCutoffHz))
  , cutoffCeiling(std::min(kMaxCutoffOfRate * engineRate, BrimvaleEngine::kMaxModulatedCutoffHz))
  , filterLfoA(Clamp(params.filterLfoA, 0.0, 1.0))
  , filterLfoB(Clamp(params.filterLfoB, 0.0, 1.0))
  , resonance(params.filterResonance)
  , emphasis(kEmphasisPerResonance * ResonanceAmount(params.filterResonance))
  , mode(static_cast<FilterMode>(params.filterMode))
  , drive(Clamp(params.filterDrive, kMinDrive, kMaxDrive))
  , norm(std::max(std::tanh(drive), kMinDriveNorm))
  , width(Clamp(params.spaceWidth, 0.0, kMaxWidth))
  , master(Clamp(params.master, 0.0, kMaxMaster))
  {}

  double rate, fs;
  // Motion and layers.
  double mix;
  LfoShape shapeA, shapeB;
  double depthA, depthB, blend, startA, speedA, speedB;
  StereoSample gainsA, gainsB;
  // Filter.
  double cutoff, cutoffCeiling, filterLfoA, filterLfoB, resonance, emphasis;
  FilterMode mode; // may hold a value outside the list: it passes the signal through
  double drive, norm;
  // Output.
  double width, master;
};

// Motion: what both LFOs give a sample, scaled by their depths, and the values they move.
struct Modulation
{
  double lfoA, lfoB;
  double blend, mix, startA, speedB;
};

Modulation Modulate(double lfoA, double lfoB, const Params& params, const BlockSettings& block)
{
  Modulation m;
  m.lfoA = lfoA * block.depthA;
  m.lfoB = lfoB * block.depthB;
  m.blend = block.blend;
  m.mix = block.mix;
  m.startA = block.startA;
  m.speedB = block.speedB;
  BrimvaleEngine::ApplyMotionDestinations(m.lfoA, m.lfoB, params, m.blend, m.mix, m.startA, m.speedB);
  return m;
}

// Blend: equal-power gains of the two layers. The blend moves only when a Motion LFO is aimed at
// it, so its gains are taken again only then.
class BlendGains
{
public:
  void Follow(double blend)
  {
    if (blend == mBlend)
      return;
    mBlend = blend;
    a = Cosine(blend * kPi / 2.0);
    b = Sine(blend * kPi / 2.0);
  }

  double A() const { return a; }
  double B() const { return b; }

private:
  double mBlend = -1.0;
  double a = 0.0, b = 0.0;
};

double ModulatedCutoff(const BlockSettings& block, const Modulation& m)
{
  return Clamp(block.cutoff +
                 BrimvaleEngine::kFilterLfoSpanHz * (m.lfoA * block.filterLfoA + m.lfoB * block.filterLfoB),
               kMinCutoffHz, block.cutoffCeiling);
}

// The blend of each frame's layers (left and right side by side) by its gains, driven into the
// soft clip and normalised; as many frames side by side as the build's vectors hold.
template <typename Build>
inline __attribute__((always_inline)) void DriveOf(const Double2* a, const Double2* b, const double* gainA,
                                                   const double* gainB, double drive, double norm, Double2* driven,
                                                   int n)
{
  using V = typename Build::Double;
  // The frames as one run of doubles, left and right in turn.
  const double* samplesA = reinterpret_cast<const double*>(a);
  const double* samplesB = reinterpret_cast<const double*>(b);
  double* out = reinterpret_cast<double*>(driven);
  const int samples = 2 * n;
  for (int i = 0; i < samples; i += Build::kDoubles)
  {
    V layerA, layerB, blendA, blendB;
    LoadLanes(samplesA, i, samples, layerA);
    LoadLanes(samplesB, i, samples, layerB);
    for (int lane = 0; lane < Build::kDoubles; ++lane)
    {
      const int frame = std::min((i + lane) / 2, n - 1);
      blendA[lane] = gainA[frame];
      blendB[lane] = gainB[frame];
    }
    V soft;
    Tanh(V((layerA * blendA + layerB * blendB) * drive), soft);
    soft = soft / norm;
    StoreLanes(soft, i, samples, out);
  }
}

BRIMVALE_BUILD_TWICE(DriveFrames,
                     (const Double2* a, const Double2* b, const double* gainA, const double* gainB, double drive,
                      double norm, Double2* driven, int n),
                     { DriveOf<Build>(a, b, gainA, gainB, drive, norm, driven, n); })

// Output: dry and wet mixed per sample, the wet side widened, master gain and a soft clip; as many
// frames side by side as the build's vectors hold. A single output channel takes the left side only
// (right is null).
template <typename Build>
inline __attribute__((always_inline)) void OutputOf(const float* dryLeft, const float* dryRight, const float* wetLeft,
                                                    const float* wetRight, const double* wetShare, double width,
                                                    double master, double* left, double* right, int n)
{
  using V = typename Build::Double;
  for (int i = 0; i < n; i += Build::kDoubles)
  {
    V dryL, dryR, wetL, wetR, share, w;
    LoadLanes(dryLeft, i, n, dryL);
    LoadLanes(dryRight, i, n, dryR);
    LoadLanes(wetLeft, i, n, wetL);
    LoadLanes(wetRight, i, n, wetR);
    LoadLanes(wetShare, i, n, share);
    Clamp(share, 0.0, 1.0, w);
    const V mid = (wetL + wetR) / 2.0;
    const V side = (wetL - wetR) / 2.0 * width;
    V outL, outR;
    Tanh(V((dryL * (1.0 - w) + (mid + side) * w) * master), outL);
    Tanh(V((dryR * (1.0 - w) + (mid - side) * w) * master), outR);
    StoreLanes(outL, i, n, left);
    if (right != nullptr)
      StoreLanes(outR, i, n, right);
  }
}

BRIMVALE_BUILD_TWICE(OutputFrames,
                     (const float* dryLeft, const float* dryRight, const float* wetLeft, const float* wetRight,
                      const double* wetShare, double width, double master, double* left, double* right, int n),
                     {
                       OutputOf<Build>(dryLeft, dryRight, wetLeft, wetRight, wetShare, width, master, left, right, n);
                     })

// What the Motion LFOs make of a chunk's settings.
struct MovedSettings
{
  double blend[kChunk], startA[kChunk], speedB[kChunk], cutoff[kChunk];
};

void WriteSilence(double** outputs, int firstChannel, int nChans, int nFrames)
{
  for (int c = firstChannel; c < nChans; ++c)
    std::fill(outputs[c], outputs[c] + nFrames, 0.0);
}

// Sizes a scratch buffer to the block; false when there is no memory for it.
template <typename T>
bool Fill(std::vector<T>& buffer, size_t frames, T value)
{
  try
  {
    buffer.assign(frames, value);
    return true;
  }
  catch (const std::bad_alloc&)
  {
    return false;
  }
}
} // namespace

void BrimvaleEngine::ProcessBlock(double** outputs, int nChans, int nFrames, const Params& params)
{
  if (nChans < 1 || outputs == nullptr)
    return;

  std::lock_guard<std::mutex> lock(mutex);
  const DenormalGuard flushTinyNumbers;
  if (nFrames < 1)
    return;

  if (sampleA.left.empty() && sampleB.left.empty())
  {
    WriteSilence(outputs, 0, nChans, nFrames);
    return;
  }

  const BlockSettings block(params, sampleRate);
  const size_t frames = static_cast<size_t>(nFrames);
  if (!Fill(dryLeft, frames, 0.0f) || !Fill(dryRight, frames, 0.0f) || !Fill(wetLeft, frames, 0.0f) ||
      !Fill(wetRight, frames, 0.0f) || !Fill(spaceMixPerSample, frames, block.mix))
  {
    WriteSilence(outputs, 0, nChans, nFrames);
    return;
  }

  // Each chunk of frames goes through Motion, then the layers, their blend and drive, then the
  // filter: the same arithmetic in the same order for every frame as one pass would do, but each
  // stage's frames depend on one another only through short state updates, so the processor works
  // on several at once, and the two channels go side by side.
  const FilterChannel left{stage1Left, stage2Left, allpassLeft};
  const FilterChannel right{stage1Right, stage2Right, allpassRight};
  const FilterSettings filter{block.fs, block.resonance, block.emphasis, block.mode};
  BlendGains blendGains;
  for (int first = 0; first < nFrames; first += kChunk)
  {
    const int n = std::min(kChunk, nFrames - first);
    double motionA[kChunk], motionB[kChunk];
    RenderLfoFrames(lfoA, params.motionARate, block.rate, block.shapeA, motionA, n);
    RenderLfoFrames(lfoB, params.motionBRate, block.rate, block.shapeB, motionB, n);
    MovedSettings moved;
    for (int i = 0; i < n; ++i)
    {
      const Modulation m = Modulate(motionA[i], motionB[i], params, block);
      moved.blend[i] = m.blend;
      moved.startA[i] = m.startA;
      moved.speedB[i] = m.speedB;
      moved.cutoff[i] = ModulatedCutoff(block, m);
      spaceMixPerSample[first + i] = m.mix;
    }

    Double2 a[kChunk], b[kChunk];
    RenderLayerFrames(sampleA, layerA, params.playA, params.reverseA, block.gainsA, {moved.startA, 1},
                      {&block.speedA, 0}, block.rate, a, n);
    RenderLayerFrames(sampleB, layerB, params.playB, params.reverseB, block.gainsB, {&params.startB, 0},
                      {moved.speedB, 1}, block.rate, b, n);
    double gainA[kChunk], gainB[kChunk];
    for (int i = 0; i < n; ++i)
    {
      blendGains.Follow(moved.blend[i]);
      gainA[i] = blendGains.A();
      gainB[i] = blendGains.B();
    }
    Double2 driven[kChunk];
    (Cloudseed::WideVectorsAvailable() ? DriveFramesWide : DriveFramesBaseline)(a, b, gainA, gainB, block.drive,
                                                                                block.norm, driven, n);

    FilterFrames(left, right, filter, {moved.cutoff, 1}, driven, &dryLeft[first], &dryRight[first], n);
  }

  ProcessCloudSeedSpace(nFrames, params);

  (Cloudseed::WideVectorsAvailable() ? OutputFramesWide : OutputFramesBaseline)(
    dryLeft.data(), dryRight.data(), wetLeft.data(), wetRight.data(), spaceMixPerSample.data(), block.width,
    block.master, outputs[0], nChans >= 2 ? outputs[1] : nullptr, nFrames);
  WriteSilence(outputs, 2, nChans, nFrames);
}

} // namespace brimvale::engine
