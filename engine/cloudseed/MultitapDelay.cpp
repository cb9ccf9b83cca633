/*
 * Early reflections: a seeded table of three values per tap gives each tap a sign, a gain and a
 * position, and Process writes each input sample into a ring and then sums every active tap read
 * back from it. RebuildTable or UpdateTaps must run after seed or crossSeed change; count, length
 * and decay are read afresh on each Process call.
 */
#include "engine/cloudseed/MultitapDelay.h"

#include "engine/cloudseed/RandomBuffer.h"
#include "engine/cloudseed/RingIndex.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace Cloudseed
{

MultitapDelay::MultitapDelay(int32_t length) : buffer(static_cast<size_t>(RingLength(length, kBufferSize)))
{
  seedValues.reserve(kTableSize);
  RandomBuffer::Generate(0, kTableSize, 0.0f, seedValues);
  UpdateTaps();
}

void MultitapDelay::SetLength(int32_t length)
{
  length = RingLength(length, kBufferSize);
  if (length == Length())
    return;
  // A different length drops the old contents: the new ring is silent and written from its start.
  buffer = std::vector<float>(static_cast<size_t>(length));
  silent = true;
  writeIndex = 0;
}

void MultitapDelay::RebuildTable()
{
  RandomBuffer::Generate(static_cast<uint64_t>(static_cast<int64_t>(seed)), kTableSize, crossSeed, seedValues);
  UpdateTaps();
}

void MultitapDelay::UpdateTaps()
{
  for (int i = 0; i < kMaxTaps; ++i)
  {
    const float r0 = seedValues[3 * i];
    const float r1 = seedValues[3 * i + 1];
    const float r2 = seedValues[3 * i + 2];
    // 10^(r1 - 1), so r1 = 0.5 gives about 0.316.
    const float gain = std::pow(10.0f, (20.0f * r1 - 20.0f) * 0.05f);
    tapGains[i] = r0 < 0.5f ? gain : -gain;
    // Tap i sits r2 past its own index, in units of the per-tap spacing that Process works out.
    tapPositions[i] = static_cast<float>(i) + r2;
  }
}

void MultitapDelay::Process(const float* in, float* out, int n)
{
  if (n < 1)
    return;

  const int taps = std::min(count, static_cast<int32_t>(kMaxTaps));
  // A tap never reads farther back than the ring holds.
  const int32_t size = Length();
  const float span = std::min(length, static_cast<float>(size - 1));
  const float step = taps >= 1 ? span / static_cast<float>(taps) : 0.0f;
  // Louder for more decay and quieter for more taps: decay 1 with 3 taps gives 3 * 3 / 2 = 4.5.
  const float scale = taps >= 1 ? (2.0f * decay + 1.0f) * 3.0f / std::sqrt(static_cast<float>(taps + 1)) : 0.0f;

  int32_t offsets[kMaxTaps];
  float envelope[kMaxTaps];
  for (int t = 0; t < taps; ++t)
  {
    const float p = tapPositions[t] * step;
    offsets[t] = static_cast<int32_t>(p);
    // With decay 1, a tap at the full span weighs exp(-3.3), about 0.037; with decay 0, every tap
    // weighs 1.
    envelope[t] = std::exp(-3.3f * p / span) * decay + (1.0f - decay);
  }

  silent = false;
  for (int i = 0; i < n; ++i)
  {
    // Written before the taps read, so an offset of 0 reads this very sample.
    buffer[writeIndex] = in[i];
    float sum = 0.0f;
    for (int t = 0; t < taps; ++t)
    {
      int32_t position = writeIndex - offsets[t];
      if (position < 0)
        position += size;
      sum += buffer[position] * tapGains[t] * envelope[t] * scale;
    }
    out[i] = sum;
    writeIndex = writeIndex + 1 < size ? writeIndex + 1 : 0;
  }
}

void MultitapDelay::ClearBuffer()
{
  if (!silent)
    std::fill(buffer.begin(), buffer.end(), 0.0f);
  silent = true;
}

void MultitapDelay::Restart()
{
  ClearBuffer();
  writeIndex = 0;
}

} // namespace Cloudseed
