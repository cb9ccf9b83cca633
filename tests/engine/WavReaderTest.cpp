/*
 * Decodes RIFF/WAVE bytes read through a MemoryByteSource into a SampleBuffer of left and right
 * floats plus a sample rate, and checks every way ReadWavSamples can take such a file. Files are
 * assembled chunk by chunk with WavBuilder, and a table of cases fixes which layouts are accepted
 * and what frame count, rate and first frame each must give; a refused file must leave the buffer
 * exactly as it was. Other tests cut a good file at every length, read a long data chunk that has
 * a chunk after it, and pin full-scale codes. The last test compares every accepted layout bit for
 * bit against a per-sample reference decoder, over swept or spread raw values.
 */
#include "engine/SampleFiles.h"
#include "engine/WavReader.h"
#include "tools/wav/WavBuilder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

using brimvale::engine::MemoryByteSource;
using brimvale::engine::ReadWavSamples;
using brimvale::engine::SampleBuffer;
using wavwriter::WavBuilder;

namespace
{
using Bytes = std::vector<uint8_t>;

// The four bytes of v, lowest first, for writing a chunk size by hand through Raw; for example 40
// gives {40, 0, 0, 0}.
Bytes U32(uint32_t v)
{
  return {static_cast<uint8_t>(v), static_cast<uint8_t>(v >> 8), static_cast<uint8_t>(v >> 16),
          static_cast<uint8_t>(v >> 24)};
}

// One file and what reading it must give. A refused row carries zeros for frames, rate and
// samples, and the test never checks those zeros.
struct Case
{
  const char* name;
  Bytes bytes;
  bool accepted;
  // Frames each channel must hold after a successful read.
  size_t frames;
  double rate;
  // First frame's values. Mono rows give the same value for both sides, because the one channel is
  // read into left and right alike.
  float firstLeft;
  float firstRight;
};

std::vector<Case> Cases()
{
  // Four interleaved values, so two stereo frames: 0.5 and -0.25, then 0.125 and 0.75.
  const std::vector<double> stereo = {0.5, -0.25, 0.125, 0.75};
  const std::vector<double> mono = {0.5, -0.25, 0.125};
  // 0.5 and -0.25 written as 16-bit codes over 32768, the scale 16-bit decoding uses; both come
  // out exact.
  const float q16 = 16384.0f / 32768.0f, m16 = -8192.0f / 32768.0f;
  // Accepted here: PCM at 16, 24 and 32 bits and 32-bit float, plain or extensible, in one or two
  // channels. Refused: 8-, 20- and 64-bit, 16-bit float, ADPCM, three or zero channels, a zero
  // rate, and files with no usable fmt or data. The walk skips unknown chunks and their pad byte,
  // takes data before fmt, and lets a later fmt or data chunk replace an earlier one. A truncated
  // later data chunk leaves the earlier good one in place. Eleven bytes of 16-bit stereo give two
  // frames, and the three bytes left over are dropped.
  return {
    {"pcm16 mono", WavBuilder().Header().Fmt(1, 1, 44100, 16).Data(mono).Bytes(), true, 3, 44100, q16, q16},
    {"pcm16 stereo", WavBuilder().Header().Fmt(1, 2, 48000, 16).Data(stereo).Bytes(), true, 2, 48000, q16, m16},
    {"pcm24 stereo 96k", WavBuilder().Header().Fmt(1, 2, 96000, 24).Data(stereo).Bytes(), true, 2, 96000, 0.5f, -0.25f},
    {"pcm32", WavBuilder().Header().Fmt(1, 2, 48000, 32).Data(stereo).Bytes(), true, 2, 48000, 0.5f, -0.25f},
    {"float32", WavBuilder().Header().Fmt(3, 1, 22050, 32).Data(mono).Bytes(), true, 3, 22050, 0.5f, 0.5f},
    {"extensible float", WavBuilder().Header().FmtExtensible(3, 2, 48000, 32).Data(stereo).Bytes(), true, 2, 48000,
     0.5f, -0.25f},
    {"extensible pcm24", WavBuilder().Header().FmtExtensible(1, 1, 48000, 24).Data(mono).Bytes(), true, 3, 48000, 0.5f,
     0.5f},
    {"pcm8", WavBuilder().Header().Fmt(1, 1, 44100, 8).Data(mono).Bytes(), false, 0, 0, 0, 0},
    {"three channels", WavBuilder().Header().Fmt(1, 3, 44100, 16).Data({0.1, 0.2, 0.3}).Bytes(), false, 0, 0, 0, 0},
    {"zero channels", WavBuilder().Header().Fmt(1, 0, 44100, 16).Data(mono).Bytes(), false, 0, 0, 0, 0},
    {"rate zero", WavBuilder().Header().Fmt(1, 1, 0, 16).Data(mono).Bytes(), false, 0, 0, 0, 0},
    {"float64", WavBuilder().Header().Fmt(3, 1, 44100, 64).Chunk("data", Bytes(16, 0)).Bytes(), false, 0, 0, 0, 0},
    {"adpcm", WavBuilder().Header().Fmt(2, 1, 44100, 16).Chunk("data", Bytes(6, 0)).Bytes(), false, 0, 0, 0, 0},
    {"float16", WavBuilder().Header().Fmt(3, 1, 44100, 16).Chunk("data", Bytes(6, 0)).Bytes(), false, 0, 0, 0, 0},
    {"pcm20", WavBuilder().Header().Fmt(1, 1, 44100, 20).Chunk("data", Bytes(12, 0)).Bytes(), false, 0, 0, 0, 0},
    {"list between fmt and data",
     WavBuilder().Header().Fmt(1, 1, 44100, 16).Chunk("LIST", Bytes(10, 7)).Data(mono).Bytes(), true, 3, 44100, q16,
     q16},
    {"odd chunk with pad byte",
     WavBuilder().Header().Chunk("junk", Bytes(5, 1)).Fmt(1, 1, 44100, 16).Data(mono).Bytes(), true, 3, 44100, q16,
     q16},
    {"data before fmt", WavBuilder().Header().Data(mono).Fmt(1, 1, 8000, 16).Bytes(), true, 3, 8000, q16, q16},
    {"two data chunks", WavBuilder().Header().Fmt(1, 1, 44100, 16).Data(mono).Data({-0.5, 0.25}).Bytes(), true, 2,
     44100, -0.5f, -0.5f},
    {"a later fmt overrides", WavBuilder().Header().Fmt(1, 2, 44100, 16).Fmt(1, 1, 32000, 16).Data(mono).Bytes(), true,
     3, 32000, q16, q16},
    {"short fmt is skipped", WavBuilder().Header().Chunk("fmt ", Bytes(14, 1)).Data(mono).Bytes(), false, 0, 0, 0, 0},
    {"no data", WavBuilder().Header().Fmt(1, 1, 44100, 16).Bytes(), false, 0, 0, 0, 0},
    {"empty data", WavBuilder().Header().Fmt(1, 1, 44100, 16).Chunk("data", {}).Bytes(), false, 0, 0, 0, 0},
    {"less than a frame", WavBuilder().Header().Fmt(1, 2, 44100, 16).Chunk("data", Bytes(3, 0)).Bytes(), false, 0, 0, 0,
     0},
    {"trailing partial frame", WavBuilder().Header().Fmt(1, 2, 44100, 16).Chunk("data", Bytes(11, 0)).Bytes(), true, 2,
     44100, 0, 0},
    {"truncated data alone", WavBuilder().Header().Fmt(1, 1, 44100, 16).Chunk("data", Bytes(6, 0), 4000).Bytes(), false,
     0, 0, 0, 0},
    {"truncated data after good data",
     WavBuilder().Header().Fmt(1, 1, 44100, 16).Data(mono).Chunk("data", Bytes(6, 0), 4000).Bytes(), true, 3, 44100,
     q16, q16},
    {"huge declared chunk ends the walk",
     WavBuilder().Header().Fmt(1, 1, 44100, 16).Data(mono).Chunk("LIST", Bytes(4, 0), 0xffffffffu).Bytes(), true, 3,
     44100, q16, q16},
    {"huge declared data",
     WavBuilder()
       .Header()
       .Fmt(1, 1, 44100, 16)
       .Raw({'d', 'a', 't', 'a'})
       .Raw(U32(0xfffffff0u))
       .Raw(Bytes(64, 1))
       .Bytes(),
     false, 0, 0, 0, 0},
    {"truncated fmt", WavBuilder().Header().Raw({'f', 'm', 't', ' '}).Raw(U32(40)).Raw(Bytes(20, 1)).Bytes(), false, 0,
     0, 0, 0},
    {"truncated header", WavBuilder().Header().Truncate(10).Bytes(), false, 0, 0, 0, 0},
    {"empty file", Bytes(), false, 0, 0, 0, 0},
    {"not riff", WavBuilder().Header("RIFX").Fmt(1, 1, 44100, 16).Data(mono).Bytes(), false, 0, 0, 0, 0},
    {"not wave", WavBuilder().Header("RIFF", "AVI ").Fmt(1, 1, 44100, 16).Data(mono).Bytes(), false, 0, 0, 0, 0},
    {"float values are clamped", WavBuilder().Header().Fmt(3, 2, 44100, 32).Data({2.0, -3.0}).Bytes(), true, 1, 44100,
     1.0f, -1.0f},
    {"nan plays as silence",
     WavBuilder()
       .Header()
       .Fmt(3, 2, 44100, 32)
       .Data({std::numeric_limits<double>::quiet_NaN(), -std::numeric_limits<double>::infinity()})
       .Bytes(),
     true, 1, 44100, 0.0f, -1.0f},
  };
}

// Each row is read into a buffer already holding data, so the refused rows can show that nothing
// was written.
TEST(WavReader, Layouts)
{
  for (const Case& c : Cases())
  {
    // The single 0.3 and the odd rate 12345 could never be the result of a successful read, so any
    // change to them shows the reader wrote to the buffer.
    SampleBuffer out;
    out.left = {0.3f};
    out.right = {0.3f};
    out.sampleRate = 12345.0;
    MemoryByteSource source(c.bytes.data(), c.bytes.size());
    // ASSERT ends the whole test at the first row whose acceptance is wrong, and the streamed name
    // tells which row it was.
    ASSERT_EQ(ReadWavSamples(source, out), c.accepted) << c.name;
    if (!c.accepted)
    {
      EXPECT_EQ(out.left, std::vector<float>{0.3f}) << c.name << ": a refused file changes nothing";
      EXPECT_EQ(out.sampleRate, 12345.0) << c.name;
      continue;
    }
    // These sizes must hold before index 0 is read below.
    ASSERT_EQ(out.left.size(), c.frames) << c.name;
    ASSERT_EQ(out.right.size(), c.frames) << c.name;
    EXPECT_EQ(out.sampleRate, c.rate) << c.name;
    EXPECT_FLOAT_EQ(out.left[0], c.firstLeft) << c.name;
    EXPECT_FLOAT_EQ(out.right[0], c.firstRight) << c.name;
  }
}

// Reads each prefix of one good file, from zero bytes up to the whole, and only the whole file may
// be accepted. Every shorter prefix ends inside the header, the fmt, the odd nine-byte LIST with
// its pad, or the data chunk, whose declared size then runs past the end, as in the truncated rows
// of the table.
TEST(WavReader, EveryTruncationOfAGoodFileIsHandled)
{
  const Bytes good =
    WavBuilder().Header().Fmt(1, 2, 44100, 24).Chunk("LIST", Bytes(9, 2)).Data({0.1, 0.2, 0.3, 0.4, 0.5, 0.6}).Bytes();
  for (size_t size = 0; size <= good.size(); ++size)
  {
    // A fresh buffer each time, so one prefix's result cannot carry into the next.
    SampleBuffer out;
    MemoryByteSource source(good.data(), size);
    const bool accepted = ReadWavSamples(source, out);
    EXPECT_EQ(accepted, size == good.size()) << size;
  }
}

// Long enough to be decoded in several pieces for every layout, with a chunk after it, so the walk
// passes the body and comes back for it.
TEST(WavReader, ALongDataChunkKeepsEveryFrame)
{
  // formatTag 1 is integer PCM and 3 is float, as PerSampleDecode below treats them.
  struct Layout
  {
    uint16_t formatTag;
    uint16_t channels;
    uint16_t bits;
  };
  const Layout layouts[] = {{1, 1, 16}, {1, 2, 16}, {1, 2, 24}, {1, 1, 32}, {3, 2, 32}};
  constexpr size_t kFrames = 10007;
  // Multiples of 2^-10 are exact in every layout.
  auto value = [](size_t frame, size_t channel) {
    // Gives (frame*37 + channel*501) % 2001 shifted to -1000..1000, then divided by 1024. For
    // example, frame 0, channel 1 gives 501 - 1000 = -499, so -499/1024. Every result stays within
    // ±1000/1024, inside full scale.
    return static_cast<double>(static_cast<int>((frame * 37 + channel * 501) % 2001) - 1000) / 1024.0;
  };
  for (const Layout& layout : layouts)
  {
    SCOPED_TRACE(testing::Message() << layout.formatTag << "/" << layout.channels << "/" << layout.bits);
    std::vector<double> samples;
    for (size_t frame = 0; frame < kFrames; ++frame)
      for (size_t channel = 0; channel < layout.channels; ++channel)
        samples.push_back(value(frame, channel));
    // The LIST after the data makes the reader carry on past a long body before it finishes.
    const Bytes bytes = WavBuilder()
                          .Header()
                          .Fmt(layout.formatTag, layout.channels, 48000, layout.bits)
                          .Data(samples)
                          .Chunk("LIST", Bytes(10, 7))
                          .Bytes();
    SampleBuffer out;
    MemoryByteSource source(bytes.data(), bytes.size());
    ASSERT_TRUE(ReadWavSamples(source, out));
    ASSERT_EQ(out.left.size(), kFrames);
    // Counts the frames that differ instead of failing on each one, so a broken layout reports one
    // number. For mono, channel - 1 is 0, so the right side is checked against the same value as
    // the left.
    size_t wrong = 0;
    for (size_t frame = 0; frame < kFrames; ++frame)
      if (out.left[frame] != static_cast<float>(value(frame, 0)) ||
          out.right[frame] != static_cast<float>(value(frame, layout.channels - 1)))
        ++wrong;
    EXPECT_EQ(wrong, 0u);
  }
}

// A mono file whose only data chunk is exactly the bytes given, so the test sets a sample's raw
// bits directly.
Bytes OneMonoSample(const Bytes& sample, uint16_t formatTag, uint16_t bits)
{
  return WavBuilder().Header().Fmt(formatTag, 1, 44100, bits).Chunk("data", sample).Bytes();
}

TEST(WavReader, FullScaleEnds)
{
  struct Case
  {
    Bytes bytes;
    uint16_t formatTag;
    uint16_t bits;
    float expected;
  };
  // The floats' bytes are copied in the host's byte order and written as the file's sample.
  const float half = 0.5f, big = 7.0f;
  Bytes halfBytes(4), bigBytes(4);
  std::memcpy(halfBytes.data(), &half, 4);
  std::memcpy(bigBytes.data(), &big, 4);
  // 0x8000 is -32768, so -1.0; 0x7fff stops one step below 1. 24-bit 0xffffff sign-extends to -1,
  // so -1/8388608. 32-bit 0x40000000 is 2^30, so 0.5. The float 7.0 is clamped to 1.0.
  const Case cases[] = {
    {{0x00, 0x80}, 1, 16, -1.0f},
    {{0xff, 0x7f}, 1, 16, 32767.0f / 32768.0f},
    {{0x01, 0x00}, 1, 16, 1.0f / 32768.0f},
    {{0x00, 0x00, 0x80}, 1, 24, -1.0f},
    {{0xff, 0xff, 0x7f}, 1, 24, 8388607.0f / 8388608.0f},
    {{0xff, 0xff, 0xff}, 1, 24, -1.0f / 8388608.0f},
    {{0x00, 0x00, 0x00, 0x80}, 1, 32, -1.0f},
    {{0x00, 0x00, 0x00, 0x40}, 1, 32, 0.5f},
    {halfBytes, 3, 32, 0.5f},
    {bigBytes, 3, 32, 1.0f},
  };
  for (const Case& c : cases)
  {
    const Bytes file = OneMonoSample(c.bytes, c.formatTag, c.bits);
    SampleBuffer out;
    MemoryByteSource source(file.data(), file.size());
    ASSERT_TRUE(ReadWavSamples(source, out)) << c.formatTag << "/" << c.bits;
    EXPECT_EQ(out.left, std::vector<float>{c.expected}) << c.formatTag << "/" << c.bits;
  }
}

// How every sample was decoded before each layout got a loop of its own: in double, the format
// chosen again for each sample, NaN and clamping for every format. The reader must give the very
// same floats.
double PerSampleDecode(const uint8_t* bytes, uint16_t formatTag, uint16_t bitsPerSample)
{
  // Any layout not listed below leaves the value at 0.
  double value = 0.0;
  if (formatTag == 3 && bitsPerSample == 32)
  {
    float f;
    std::memcpy(&f, bytes, sizeof(f));
    value = f;
  }
  else if (formatTag == 1 && bitsPerSample == 16)
  {
    // Low byte first; the int16_t cast makes codes from 0x8000 negative. For example, {0x00, 0x80}
    // gives -32768 and so -1.0.
    value = static_cast<int16_t>(bytes[0] | (bytes[1] << 8)) * (1.0 / 32768.0);
  }
  else if (formatTag == 1 && bitsPerSample == 24)
  {
    // Bit 23 is the sign. Subtracting 2^24 sign-extends, so 0xffffff becomes -1 and 0x800000
    // becomes -8388608, which scales to -1.0.
    int32_t v = bytes[0] | (bytes[1] << 8) | (bytes[2] << 16);
    if (v & 0x800000)
      v -= 0x1000000;
    value = v * (1.0 / 8388608.0);
  }
  else if (formatTag == 1 && bitsPerSample == 32)
  {
    uint32_t raw;
    std::memcpy(&raw, bytes, sizeof(raw));
    // Read as signed and scaled by 2^-31, so 0x80000000 is exactly -1.0.
    value = static_cast<int32_t>(raw) * (1.0 / 2147483648.0);
  }
  // NaN becomes 0. Infinities and anything at or past full scale become ±1. A negative zero passes
  // both comparisons, so it comes back with its sign, which the bit-for-bit test relies on.
  return std::isnan(value) ? 0.0 : (value > -1.0 ? (value < 1.0 ? value : 1.0) : -1.0);
}

// The values as little-endian samples of size bytes, count of them, from the first again when
// count runs past them.
Bytes SampleBytes(const std::vector<uint32_t>& values, size_t size, size_t count)
{
  // Writes count samples, low byte first, wrapping to the first value when count runs past them.
  // Bits above size bytes are dropped. For example, {0x1234} with size 2 and count 3 gives 34 12
  // 34 12 34 12.
  Bytes bytes(count * size);
  for (size_t i = 0; i < count; ++i)
    for (size_t b = 0; b < size; ++b)
      bytes[i * size + b] = static_cast<uint8_t>(values[i % values.size()] >> (8 * b));
  return bytes;
}

// memcpy reads the float's bits without breaking the aliasing rules.
uint32_t FloatBits(float f)
{
  uint32_t bits;
  std::memcpy(&bits, &f, sizeof(bits));
  return bits;
}

// Every 16- and 24-bit value. 32-bit PCM cannot be swept whole: the ends, each power of two with its
// neighbours, and at every magnitude the values halfway between two floats (which the one rounding
// must break to even, as the old rounding from double did) and a spread of others.
std::vector<uint32_t> PcmValues(uint16_t bits)
{
  // Below 32 bits every code is listed: 65536 for 16 bits and 16777216 for 24 bits. The codes are
  // unsigned here, and SampleBytes keeps only the low bytes.
  std::vector<uint32_t> values;
  if (bits < 32)
  {
    for (uint32_t v = 0; v < (1u << bits); ++v)
      values.push_back(v);
    return values;
  }
  // Both ends of the signed range, the codes either side of them, and zero, 1 and -1.
  for (uint32_t v : {0x80000000u, 0x80000001u, 0x7fffffffu, 0x7ffffffeu, 0xffffffffu, 0u, 1u})
    values.push_back(v);
  for (int exponent = 0; exponent < 31; ++exponent)
  {
    const uint32_t power = 1u << exponent;
    for (int64_t delta = -3; delta <= 3; ++delta)
      for (int64_t sign : {1, -1})
        values.push_back(static_cast<uint32_t>(sign * (static_cast<int64_t>(power) + delta)));
    // Above 2^24 a float's step is 2^(exponent - 23): halfway values, onto even and odd steps.
    if (exponent >= 24)
    {
      // At exponent 24 the step is 2, so the offsets are 1, 0 and 2. At exponent 30 the step is
      // 128, so the offsets are 64, 63 and 65. With k running over 64 steps, the halfway points
      // fall on both even and odd steps.
      const uint32_t step = 1u << (exponent - 23);
      for (uint32_t k = 0; k < 64; ++k)
        for (uint32_t offset : {step / 2, step / 2 - 1, step / 2 + 1})
          for (int64_t sign : {1, -1})
            values.push_back(static_cast<uint32_t>(sign * (static_cast<int64_t>(power + k * step + offset))));
    }
  }
  // A fixed-seed linear congruential sequence of 2^20 words, the same on every run.
  uint32_t noise = 12345;
  for (int i = 0; i < 1 << 20; ++i)
    values.push_back(noise = noise * 1664525u + 1013904223u);
  return values;
}

// The ends of every class of float (zeros, the smallest and largest subnormals and normals, full
// scale and just past it, infinities, NaNs of either sign, quiet and signalling with payloads) and a
// spread of raw bit patterns, which reach every class again.
std::vector<uint32_t> FloatValues()
{
  const float kMax = std::numeric_limits<float>::max();
  const float kMin = std::numeric_limits<float>::min();
  const float kTiny = std::numeric_limits<float>::denorm_min();
  const float kInf = std::numeric_limits<float>::infinity();
  std::vector<uint32_t> values;
  // Each value goes in with its negation as well, so both zeros and both infinities are included.
  // kMin - kTiny is the largest subnormal.
  for (float f : {0.0f, kTiny, kMin - kTiny, kMin, 0.5f, std::nextafter(1.0f, 0.0f), 1.0f, std::nextafter(1.0f, 2.0f),
                  2.0f, 3.0f, kMax, kInf})
  {
    values.push_back(FloatBits(f));
    values.push_back(FloatBits(-f));
  }
  // Each NaN pattern is also added with its sign bit set.
  for (uint32_t nan : {0x7fc00000u, 0x7f800001u, 0x7fbfffffu, 0x7fffffffu, 0x7fc12345u})
  {
    values.push_back(nan);
    values.push_back(nan | 0x80000000u);
  }
  // 2^20 pseudo-random patterns from the same generator with another seed.
  uint32_t noise = 54321;
  for (int i = 0; i < 1 << 20; ++i)
    values.push_back(noise = noise * 1664525u + 1013904223u);
  return values;
}

// Each accepted layout, mono and stereo, over every value above; the whole run and short files of
// each length up to a few vectors' width, so that no loop's tail goes untried. Compared bit for bit,
// so that a zero's sign counts too.
TEST(WavReader, EveryLayoutDecodesAsThePerSampleDecodeDid)
{
  struct Layout
  {
    uint16_t formatTag;
    uint16_t bits;
  };
  const Layout layouts[] = {{1, 16}, {1, 24}, {1, 32}, {3, 32}};
  for (const Layout& layout : layouts)
  {
    // Bytes per sample: 2, 3 or 4.
    const size_t size = layout.bits / 8u;
    const std::vector<uint32_t> values = layout.formatTag == 3 ? FloatValues() : PcmValues(layout.bits);
    // Every file below takes its data from the start of these.
    const Bytes samples = SampleBytes(values, size, values.size() + 2);
    for (uint16_t channels : {1, 2})
    {
      // An odd number of frames.
      const size_t allFrames = (values.size() / channels) | 1u;
      // Short lengths, each tried on its own, plus the full run.
      for (size_t frames :
           {size_t{1}, size_t{2}, size_t{3}, size_t{5}, size_t{8}, size_t{15}, size_t{17}, size_t{33}, allFrames})
      {
        SCOPED_TRACE(testing::Message() << layout.formatTag << "/" << layout.bits << ", " << channels << " channels, "
                                        << frames << " frames");
        // Every file starts from the first sample, so the reference below can index samples
        // directly.
        const Bytes data(samples.begin(), samples.begin() + static_cast<std::ptrdiff_t>(frames * channels * size));
        const Bytes file =
          WavBuilder().Header().Fmt(layout.formatTag, channels, 48000, layout.bits).Chunk("data", data).Bytes();
        SampleBuffer out;
        MemoryByteSource source(file.data(), file.size());
        ASSERT_TRUE(ReadWavSamples(source, out));
        ASSERT_EQ(out.left.size(), frames);
        ASSERT_EQ(out.right.size(), frames);
        // firstWrong stays equal to frames when nothing differs.
        size_t wrong = 0, firstWrong = frames;
        for (size_t frame = 0; frame < frames; ++frame)
        {
          // The reference decodes the same bytes the file holds. In mono the right side must
          // repeat the left.
          const uint8_t* bytes = samples.data() + frame * channels * size;
          const float left = static_cast<float>(PerSampleDecode(bytes, layout.formatTag, layout.bits));
          const float right = channels == 2
                                ? static_cast<float>(PerSampleDecode(bytes + size, layout.formatTag, layout.bits))
                                : left;
          // Comparing bits rather than values makes -0.0 and 0.0 count as different.
          if (FloatBits(out.left[frame]) != FloatBits(left) || FloatBits(out.right[frame]) != FloatBits(right))
          {
            firstWrong = std::min(firstWrong, frame);
            ++wrong;
          }
        }
        EXPECT_EQ(wrong, 0u) << "first at frame " << firstWrong;
      }
    }
  }
}
} // namespace
