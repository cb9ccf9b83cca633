#include "engine/WavReader.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <vector>

namespace brimvale::engine
{

namespace
{
constexpr uint16_t kFormatPcm = 1;
constexpr uint16_t kFormatFloat = 3;
constexpr uint16_t kFormatExtensible = 65534;
constexpr uint32_t kFmtMinimum = 16;
constexpr uint32_t kFmtExtensibleSize = 40;

uint16_t U16(const uint8_t* p)
{
  return static_cast<uint16_t>(p[0] | (p[1] << 8));
}

uint32_t U32(const uint8_t* p)
{
  return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) | (static_cast<uint32_t>(p[2]) << 16) |
         (static_cast<uint32_t>(p[3]) << 24);
}

struct Format
{
  bool present = false;
  uint16_t formatTag = 0;
  uint16_t channels = 0;
  uint32_t sampleRate = 0;
  uint16_t bitsPerSample = 0;
};

// Reads a "fmt " body already known to fit in the source.
bool ReadFormat(ByteSource& source, uint32_t size, Format& format)
{
  uint8_t body[kFmtExtensibleSize] = {};
  const uint32_t kept = size < kFmtExtensibleSize ? size : kFmtExtensibleSize;
  if (!source.Read(body, kept) || !source.Skip(size - kept))
    return false;
  format.present = true;
  format.formatTag = U16(body);
  format.channels = U16(body + 2);
  format.sampleRate = U32(body + 4);
  format.bitsPerSample = U16(body + 14);
  if (format.formatTag == kFormatExtensible && size >= kFmtExtensibleSize)
    format.formatTag = U16(body + 24);
  return true;
}

// Where the body of the "data" chunk lies in the source; size 0 when there is none.
struct DataChunk
{
  uint64_t position = 0;
  uint32_t size = 0;
};

size_t FrameSize(const Format& f)
{
  return f.channels * (f.bitsPerSample / 8u);
}

// Each accepted sample layout as one value in -1..1, the same float that scaling the integer in
// double and rounding once gave: the integers are exact in float up to 24 bits, and a power-of-two
// scale commutes with the one rounding of 32-bit PCM, so no layout needs the double step.
struct Pcm16
{
  static constexpr size_t kBytes = 2;
  static constexpr size_t kSlack = 0;
  static float Decode(const uint8_t* p) { return static_cast<float>(static_cast<int16_t>(U16(p))) * 0x1p-15f; }
};

struct Pcm24
{
  static constexpr size_t kBytes = 3;
  // The sample's three bytes land at the top of a 32-bit load, so that the sign comes with them; the
  // load takes one byte past the sample, shifted out again, which the piece holds room for.
  static constexpr size_t kSlack = 1;
  static float Decode(const uint8_t* p) { return static_cast<float>(static_cast<int32_t>(U32(p) << 8)) * 0x1p-31f; }
};

struct Pcm32
{
  static constexpr size_t kBytes = 4;
  static constexpr size_t kSlack = 0;
  static float Decode(const uint8_t* p) { return static_cast<float>(static_cast<int32_t>(U32(p))) * 0x1p-31f; }
};

struct Float32
{
  static constexpr size_t kBytes = 4;
  static constexpr size_t kSlack = 0;
  // A NaN read from a file would poison the filters and the reverb for good: it plays as silence.
  static float Decode(const uint8_t* p)
  {
    const uint32_t raw = U32(p);
    float f;
    std::memcpy(&f, &raw, sizeof(f));
    return std::isnan(f) ? 0.0f : (f > -1.0f ? (f < 1.0f ? f : 1.0f) : -1.0f);
  }
};

// Bytes read at a time: whole frames of every accepted layout, few enough to stay in a core's cache
// and many enough that the system's reads cost little beside the decoding (a piece of 16 KiB took
// about a third of the time of a stereo load in reads alone).
constexpr size_t kPieceBytes = 262144;
// Walks one channel of a piece's frames, decoding each sample as it is read: a channel's insert
// writes each sample once, straight from the file's bytes, where zero-filling the channel first, or
// decoding into a block and copying that in, wrote its memory twice (the integer layouts load about
// a third faster so than through blocks of 512 frames).
template <typename Sample, size_t kFrameSize>
class DecodingIterator
{
public:
  using iterator_category = std::forward_iterator_tag;
  using value_type = float;
  using difference_type = std::ptrdiff_t;
  using pointer = const float*;
  using reference = float;

  explicit DecodingIterator(const uint8_t* bytes) : mBytes(bytes) {}
  float operator*() const { return Sample::Decode(mBytes); }
  DecodingIterator& operator++()
  {
    mBytes += kFrameSize;
    return *this;
  }
  DecodingIterator operator++(int)
  {
    DecodingIterator before = *this;
    ++*this;
    return before;
  }
  bool operator==(const DecodingIterator& other) const { return mBytes == other.mBytes; }
  bool operator!=(const DecodingIterator& other) const { return mBytes != other.mBytes; }

private:
  const uint8_t* mBytes;
};

// Appends the source's next frames to left and right, which hold room for them already.
template <typename Sample, size_t kChannels>
bool DecodeFrames(ByteSource& source, size_t frames, std::vector<float>& left, std::vector<float>& right)
{
  constexpr size_t kFrameSize = Sample::kBytes * kChannels;
  const size_t framesPerPiece = std::min(kPieceBytes / kFrameSize, frames);
  // Not zero-filled either: each piece is read whole before it is decoded; only the slack past the
  // largest piece is set, once, since the decode reads it.
  const std::unique_ptr<uint8_t[]> piece(new uint8_t[framesPerPiece * kFrameSize + Sample::kSlack]);
  std::fill_n(piece.get() + framesPerPiece * kFrameSize, Sample::kSlack, uint8_t{0});
  for (size_t done = 0; done < frames;)
  {
    const size_t count = std::min(framesPerPiece, frames - done);
    if (!source.Read(piece.get(), count * kFrameSize))
      return false;
    using Channel = DecodingIterator<Sample, kFrameSize>;
    const uint8_t* bytes = piece.get();
    const uint8_t* end = bytes + count * kFrameSize;
    left.insert(left.end(), Channel(bytes), Channel(end));
    if constexpr (kChannels == 2)
      right.insert(right.end(), Channel(bytes + Sample::kBytes), Channel(end + Sample::kBytes));
    else
      right.insert(right.end(), left.end() - static_cast<std::ptrdiff_t>(count), left.end());
    done += count;
  }
  return true;
}

using FrameDecoder = bool (*)(ByteSource&, size_t, std::vector<float>&, std::vector<float>&);

template <typename Sample>
FrameDecoder ForChannels(uint16_t channels)
{
  return channels == 1 ? &DecodeFrames<Sample, 1> : channels == 2 ? &DecodeFrames<Sample, 2> : nullptr;
}

// The loop for the file's layout, chosen once; null for a layout that is not accepted.
FrameDecoder DecoderFor(const Format& f)
{
  if (f.formatTag == kFormatFloat && f.bitsPerSample == 32)
    return ForChannels<Float32>(f.channels);
  if (f.formatTag != kFormatPcm)
    return nullptr;
  switch (f.bitsPerSample)
  {
  case 16: return ForChannels<Pcm16>(f.channels);
  case 24: return ForChannels<Pcm24>(f.channels);
  case 32: return ForChannels<Pcm32>(f.channels);
  default: return nullptr;
  }
}
} // namespace

bool ReadWavSamples(ByteSource& source, SampleBuffer& out)
{
  uint8_t header[12];
  if (!source.Read(header, sizeof(header)) || std::memcmp(header, "RIFF", 4) != 0 ||
      std::memcmp(header + 8, "WAVE", 4) != 0)
    return false;

  // The walk only notes where the kept "data" body lies: a body that a later chunk replaces, or one
  // too long to keep, is never read.
  Format format;
  DataChunk data;
  for (;;)
  {
    uint8_t chunk[8];
    if (!source.Read(chunk, sizeof(chunk)))
      break;
    const uint32_t size = U32(chunk + 4);
    // A body the source cannot hold ends the walk before anything is set aside for it.
    if (size > source.Remaining())
      break;

    if (std::memcmp(chunk, "fmt ", 4) == 0 && size >= kFmtMinimum)
    {
      Format next;
      if (!ReadFormat(source, size, next))
        break;
      format = next;
    }
    else
    {
      const uint64_t body = source.Position();
      if (!source.Skip(size))
        break;
      if (std::memcmp(chunk, "data", 4) == 0)
        data = {body, size};
    }

    if ((size & 1u) != 0 && !source.Skip(1))
      break;
  }

  const FrameDecoder decode = format.present && format.sampleRate != 0 ? DecoderFor(format) : nullptr;
  if (decode == nullptr)
    return false;
  const size_t frames = data.size / FrameSize(format);
  if (frames < 1 || frames > kMaxSampleFrames)
    return false;

  std::vector<float> left;
  std::vector<float> right;
  left.reserve(frames);
  right.reserve(frames);
  if (!source.Seek(data.position) || !decode(source, frames, left, right))
    return false;

  out.left.swap(left);
  out.right.swap(right);
  out.sampleRate = static_cast<double>(format.sampleRate);
  return true;
}

} // namespace brimvale::engine
