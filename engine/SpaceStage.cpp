#include "engine/BrimvaleEngine.h"

#include "engine/CloudSeedSpace.h"
#include "engine/SpaceSettings.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <limits>
#include <memory>
#include <new>

namespace brimvale::engine
{

namespace
{
bool SameSettings(const SpaceSettings& a, const SpaceSettings& b)
{
  for (size_t i = 0; i < a.size(); ++i)
    if (!(a[i].normalised == b[i].normalised && a[i].channel == b[i].channel))
      return false;
  return true;
}

// The highest value of each reverb setting: every setting moves one way with each control, so its
// highest is at one of the corners of Size and Decay.
void HighestSpaceSettings(double (&highest)[Cloudseed::Count])
{
  std::fill(std::begin(highest), std::end(highest), -std::numeric_limits<double>::infinity());
  for (double size : {0.0, 1.0})
    for (double decay : {0.1, 12.0})
    {
      const SpaceSettings corner = ComputeSpaceSettings(size, decay);
      for (int id = 0; id < Cloudseed::Count; ++id)
        highest[id] = std::max(highest[id], corner[id].channel);
    }
}

} // namespace

int32_t BrimvaleEngine::ReverbRate(double engineRate)
{
  // Rounded half away from zero; the ceiling only keeps an absurd host rate inside the int range.
  return static_cast<int32_t>(std::lround(std::min(engineRate, 1.0e9)));
}

void BrimvaleEngine::PrepareSpace(int32_t rate)
{
  // A Reset at the rate the Space already has (a host stopping processing, perhaps on its audio
  // thread) only restarts it: its memory already fits.
  if (space && space->rate == rate)
  {
    RestartSpace(rate);
    return;
  }
  // Each channel's memory is what its seeded shares of the highest settings reach at the rate (every
  // Space setting has the same seeds). Without the memory for it the Space stage stays dry rather
  // than throwing into the host.
  double highest[Cloudseed::Count];
  HighestSpaceSettings(highest);
  try
  {
    if (!space)
      space = std::make_unique<CloudSeedSpace>(rate);
    space->left.SetCapacity(space->left.CapacityReaching(rate, highest));
    space->right.SetCapacity(space->right.CapacityReaching(rate, highest));
  }
  catch (const std::bad_alloc&)
  {
    space.reset();
    return;
  }
  RestartSpace(rate);
}

void BrimvaleEngine::RestartSpace(int32_t rate)
{
  space->rate = rate;
  space->left.Restart(rate);
  space->right.Restart(rate);
  std::fill(std::begin(space->values), std::end(space->values), 0.0);
  space->lastSettings = {};
  space->identicalPasses = 0;
  spaceRate = rate;
}

void BrimvaleEngine::ConfigureCloudSeed(const Params& params)
{
  // The Space and its memory are made by Reset, never here on the audio thread: without them the
  // stage stays dry. Reset also gives it the rate, which nothing else changes.
  if (!space)
    return;

  const SpaceSettings settings = ComputeSpaceSettings(params.spaceSize, params.spaceDecay);
  const bool same = SameSettings(settings, space->lastSettings);
  if (same && space->identicalPasses >= 2)
    return;

  for (int id = 0; id < Cloudseed::Count; ++id)
  {
    space->values[id] = settings[id].normalised;
    space->left.SetParameter(id, settings[id].channel);
    space->right.SetParameter(id, settings[id].channel);
  }
  space->identicalPasses = same ? space->identicalPasses + 1 : 1;
  space->lastSettings = settings;
}

void BrimvaleEngine::ProcessCloudSeedSpace(int nFrames, const Params& params)
{
  if (nFrames < 1)
    return;

  ConfigureCloudSeed(params);
  if (!space)
  {
    std::copy(dryLeft.begin(), dryLeft.end(), wetLeft.begin());
    std::copy(dryRight.begin(), dryRight.end(), wetRight.begin());
    return;
  }

  CloudSeedSpace& s = *space;
  for (int offset = 0; offset < nFrames; offset += Cloudseed::ReverbChannel::kMaxBlock)
  {
    const int n = std::min(nFrames - offset, static_cast<int>(Cloudseed::ReverbChannel::kMaxBlock));
    const float c = static_cast<float>(s.values[Cloudseed::InputMix]) * 0.5f;
    for (int i = 0; i < n; ++i)
    {
      const float dryL = dryLeft[offset + i];
      const float dryR = dryRight[offset + i];
      s.inLeft[i] = dryL * (1.0f - c) + dryR * c;
      s.inRight[i] = dryR * (1.0f - c) + dryL * c;
    }
    Cloudseed::ReverbChannel* channels[] = {&s.left, &s.right};
    const float* in[] = {s.inLeft, s.inRight};
    float* out[] = {s.outLeft, s.outRight};
    Cloudseed::ReverbChannel::ProcessSideBySide(channels, in, out, 2, n);
    std::copy(s.outLeft, s.outLeft + n, wetLeft.begin() + offset);
    std::copy(s.outRight, s.outRight + n, wetRight.begin() + offset);
  }
}

} // namespace brimvale::engine
