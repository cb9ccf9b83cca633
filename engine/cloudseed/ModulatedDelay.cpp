#include "engine/cloudseed/ModulatedDelay.h"
#include "engine/cloudseed/RingPrefetch.h"
#include "engine/cloudseed/ModulationSine.h"
#include "engine/cloudseed/ReferenceBuild.h"
#include "engine/cloudseed/WideVectors.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace Cloudseed
{
namespace
{
constexpr int kUpdateInterval = 8;

// Whether the reads of a piece from r touch none of the positions the piece writes from w, so that
// writing all of them first gives what one sample after the other gives. A distance within a piece
// of the buffer's length reads just ahead of the write, which the piece would overwrite.
bool ReadsClearOfWrites(const RingIndex& ring, int32_t w, int32_t r)
{
  const int32_t distance = ring.Wrap(w - r);
  return distance >= kUpdateInterval && distance <= ring.size - kUpdateInterval;
}

BRIMVALE_BUILD_TWICE(ProcessDelayChunk, (ModulatedDelay & delay, const float* input, float* output, int n),
                     { delay.ProcessChunk<Build>(input, output, n); })
} // namespace

ModulatedDelay::ModulatedDelay(int32_t length)
: buffer(static_cast<size_t>(RingLength(length, kBufferSize)))
, readIndexA(Length() - kStartDistance)
, readIndexB(Length() - kStartDistance - 1)
{}

void ModulatedDelay::SetLength(int32_t length)
{
  length = RingLength(length, kBufferSize);
  if (length == Length())
    return;
  const RingIndex old{Length()};
  const int32_t distanceA = std::min(old.Wrap(writeIndex - readIndexA), length - 1);
  const int32_t distanceB = std::min(old.Wrap(writeIndex - readIndexB), length - 1);
  buffer = std::vector<float>(static_cast<size_t>(length));
  silent = true;
  const RingIndex ring{length};
  writeIndex = 0;
  readIndexA = ring.Wrap(-distanceA);
  readIndexB = ring.Wrap(-distanceB);
}

void ModulatedDelay::Process(const float* input, float* output, int n)
{
  const auto processChunk = WideVectorsAvailable() ? ProcessDelayChunkWide : ProcessDelayChunkBaseline;
  for (int done = 0; done < n; done += kMaxChunk)
    processChunk(*this, input + done, output + done, std::min(kMaxChunk, n - done));
}

template <typename Build>
void ModulatedDelay::ProcessChunk(const float* input, float* output, int n)
{
  // The read positions move with the write position and jump only at an update, every eighth
  // sample. A piece whose reads lie clear of its writes and that crosses no wrap is computed side
  // by side, with the same arithmetic per sample. The updates of the chunk are worked out first:
  // their phases one after another, then their distances and weights eight at a time.
  constexpr int kMaxUpdates = kMaxChunk / kUpdateInterval + kReadsAtOnce; // and a whole last group
  float phases[kMaxUpdates];
  int32_t distances[kMaxUpdates];
  float gainsA[kMaxUpdates];
  float gainsB[kMaxUpdates];
  const int first = samplesProcessed >= kUpdateInterval ? 0 : kUpdateInterval - static_cast<int>(samplesProcessed);
  int updates = 0;
  for (int at = first; at < n; at += kUpdateInterval)
  {
    modPhase = AdvancePhase(modPhase, modRate * 8);
    phases[updates++] = modPhase;
  }
  for (int u = updates; u % kReadsAtOnce != 0; ++u)
    phases[u] = 0.0f;
  // A distance d reads at its whole part k and at k + 1, so d beyond the ring's length less one
  // would leave it; the owner's settings stay inside, but a setting made for another sample rate
  // must not reach foreign memory. At that length itself the read is wholly the farther of the two.
  const RingIndex ring{Length()};
  const float farthest = static_cast<float>(ring.size - 1);
  for (int u = 0; u < updates; u += kReadsAtOnce)
    ModulatedReads<Build>(phases + u, static_cast<float>(sampleDelay), modAmount, 0.0f, farthest, ring.size - 2,
                          distances + u, gainsA + u, gainsB + u);

  float* const memory = buffer.data();
  silent = false;
  int32_t w = writeIndex, ra = readIndexA, rb = readIndexB;
  int u = 0;
  for (int i = 0; i < n;)
  {
    if (samplesProcessed >= kUpdateInterval)
    {
      gainA = gainsA[u];
      gainB = gainsB[u];
      ra = ring.Wrap(w - distances[u]);
      rb = ring.Wrap(w - distances[u] - 1);
      ++u;
      samplesProcessed = 0;
    }
    const int piece = std::min(n - i, kUpdateInterval - static_cast<int>(samplesProcessed));
    const float gA = gainA, gB = gainB;
    if (kSideBySide && piece == kUpdateInterval && w + piece <= ring.size && ra + piece <= ring.size &&
        rb + piece <= ring.size && ReadsClearOfWrites(ring, w, ra) && ReadsClearOfWrites(ring, w, rb))
    {
      using Float = typename Build::Float;
      static_assert(kUpdateInterval % Build::kFloats == 0, "a piece is whole registers");
      std::memcpy(memory + w, input + i, sizeof(float) * kUpdateInterval);
      for (int at = 0; at < kUpdateInterval; at += Build::kFloats)
      {
        Float a, b;
        std::memcpy(&a, memory + ra + at, sizeof(a));
        std::memcpy(&b, memory + rb + at, sizeof(b));
        const Float out = a * gA + b * gB;
        std::memcpy(output + i + at, &out, sizeof(out));
      }
      w = ring.Forward(w, piece);
      ra = ring.Forward(ra, piece);
      rb = ring.Forward(rb, piece);
    }
    else
    {
      for (int k = 0; k < piece; ++k)
      {
        memory[w] = input[i + k];
        output[i + k] = memory[ra] * gA + memory[rb] * gB;
        w = ring.Advance(w);
        ra = ring.Advance(ra);
        rb = ring.Advance(rb);
      }
    }
    samplesProcessed += static_cast<uint64_t>(piece);
    i += piece;
  }
  writeIndex = w;
  readIndexA = ra;
  readIndexB = rb;
}

void ModulatedDelay::Prefetch(int n) const
{
  // The reads start near readIndexB; an update may move them by the modulation depth.
  PrefetchRing(buffer.data(), RingIndex{Length()}, readIndexB, writeIndex, n);
}

void ModulatedDelay::ClearBuffer()
{
  if (!silent)
    std::fill(buffer.begin(), buffer.end(), 0.0f);
  silent = true;
}

void ModulatedDelay::Restart()
{
  ClearBuffer();
  const RingIndex ring{Length()};
  writeIndex = 0;
  readIndexA = ring.Wrap(-kStartDistance);
  readIndexB = ring.Wrap(-kStartDistance - 1);
  samplesProcessed = 0;
  gainA = 1.0f;
  gainB = 0.0f;
}

} // namespace Cloudseed
