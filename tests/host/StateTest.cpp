// Saving and restoring an instance through the host's streams, including streams that are short,
// long, malformed or failing.
#include "tests/host/BrimvaleModuleFixture.h"
#include "tools/host/Render.h"

#include "public.sdk/source/common/memorystream.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <functional>
#include <vector>

using namespace testhost;
using namespace Steinberg;
using namespace Steinberg::Vst;

using StateTest = BrimvaleModuleTest;

namespace
{

// A stream over fixed bytes that can fail its writes or reads after a number of bytes, and
// remembers every seek it was asked for.
class ScriptedStream : public IBStream
{
public:
  // Takes the bytes a later read returns; with no bytes it starts empty, as a sink for getState.
  // The read position starts at 0 and only read and seek move it.
  explicit ScriptedStream(std::vector<char> bytes = {}) : mBytes(std::move(bytes)) { FUNKNOWN_CTOR }
  virtual ~ScriptedStream(){FUNKNOWN_DTOR}

  // A limit on the total bytes the stream holds, not on the bytes of one call. For example, with
  // the limit at 10 and 8 bytes held, a 4-byte write keeps 2 of them and fails.
  int64 failWritesAfter = -1; // bytes accepted before writes fail; -1 never
  // Any read that would carry the position past this many bytes fails entirely, even if some of
  // its bytes lie before the limit; -1 never fails.
  int64 failReadsAfter = -1;
  // Every position passed to seek, in order, whether or not the seek was accepted; tests check it
  // to see whether and where the instance sought.
  std::vector<int64> seeks;

  tresult PLUGIN_API read(void* buffer, int32 numBytes, int32* numBytesRead) override
  {
    // The request is cut to the bytes left after the position, so a read at the end succeeds with
    // 0 bytes rather than failing.
    int64 n = std::min<int64>(numBytes, static_cast<int64>(mBytes.size()) - mPos);
    // For example, with the limit at 100 and the position at 96, an 8-byte read fails, reads
    // nothing and leaves the position at 96.
    if (failReadsAfter >= 0 && mPos + n > failReadsAfter)
    {
      if (numBytesRead)
        *numBytesRead = 0;
      return kResultFalse;
    }
    // Only a negative numBytes can make n negative here; clamping it to zero leaves the buffer and
    // the position untouched.
    n = std::max<int64>(n, 0);
    std::memcpy(buffer, mBytes.data() + mPos, static_cast<size_t>(n));
    mPos += n;
    if (numBytesRead)
      *numBytesRead = static_cast<int32>(n);
    return kResultOk;
  }
  tresult PLUGIN_API write(void* buffer, int32 numBytes, int32* numBytesWritten) override
  {
    // Writes ignore the read position and always append at the end of the held bytes.
    int64 n = numBytes;
    if (failWritesAfter >= 0)
      n = std::max<int64>(0, std::min<int64>(n, failWritesAfter - static_cast<int64>(mBytes.size())));
    mBytes.insert(mBytes.end(), static_cast<char*>(buffer), static_cast<char*>(buffer) + n);
    if (numBytesWritten)
      *numBytesWritten = static_cast<int32>(n);
    // A partial write still keeps the bytes it accepted, reports their count, and fails.
    return n == numBytes ? kResultOk : kResultFalse;
  }
  tresult PLUGIN_API seek(int64 pos, int32 mode, int64* result) override
  {
    // The position is recorded before it is checked, so refused seeks show up in seeks too.
    seeks.push_back(pos);
    // Only absolute seeks within the held bytes are honoured; the end itself is allowed, and a
    // refused seek leaves the position where it was.
    if (mode != kIBSeekSet || pos < 0 || pos > static_cast<int64>(mBytes.size()))
      return kInvalidArgument;
    mPos = pos;
    if (result)
      *result = mPos;
    return kResultOk;
  }
  tresult PLUGIN_API tell(int64* pos) override
  {
    if (pos)
      *pos = mPos;
    return kResultOk;
  }
  // After getState this holds exactly what the instance wrote, the bytes kept before any write
  // failure included.
  const std::vector<char>& Bytes() const { return mBytes; }

  DECLARE_FUNKNOWN_METHODS

private:
  std::vector<char> mBytes;
  int64 mPos = 0;
};

// The stream answers queries for IBStream only; owned() later takes the single reference a new
// object starts with.
IMPLEMENT_FUNKNOWN_METHODS(ScriptedStream, IBStream, IBStream::iid)

template <typename T>
void PutAt(std::vector<char>& bytes, size_t at, T value)
{
  // Copies the value's bytes in the machine's own order, unchecked: at + sizeof(T) must not exceed
  // the vector's size.
  std::memcpy(bytes.data() + at, &value, sizeof(T));
}

// The number of samples in which two renders differ (every sample when their shapes differ).
size_t Differences(const Channels& a, const Channels& b)
{
  // The largest size_t stands for "every sample", so a shape mismatch never passes a test that
  // expects zero differences.
  if (a.size() != b.size())
    return static_cast<size_t>(-1);
  size_t n = 0;
  for (size_t c = 0; c < a.size(); ++c)
  {
    if (a[c].size() != b[c].size())
      return static_cast<size_t>(-1);
    for (size_t i = 0; i < a[c].size(); ++i)
      n += a[c][i] != b[c][i];
  }
  return n;
}

// The loudest sample of one second rendered from the instance.
float Peak(HostedInstance& instance)
{
  // An instance that is already started keeps its block size; -1 marks a failure to start or
  // render, apart from a silent 0.
  if (!instance.Started() && !instance.Start(48000.0, 512))
    return -1.0f;
  Channels out;
  // 48000 frames in blocks of 512 is one second at the 48 kHz rate used to start.
  if (!Render(instance, 48000, 512, {}, out))
    return -1.0f;
  float peak = 0.0f;
  for (const auto& channel : out)
    for (float sample : channel)
      peak = std::max(peak, std::fabs(sample));
  return peak;
}

} // namespace

TEST_F(StateTest, AFreshInstanceSavesHeaderParametersAndBypass)
{
  auto instance = MakeInstance();
  ASSERT_TRUE(instance);
  std::vector<char> bytes;
  ASSERT_TRUE(instance->GetState(bytes));
  // A 16-byte header, two empty paths and 37 doubles of 8 bytes make 16 + 296 = 312 bytes, and the
  // 4-byte bypass flag follows them.
  ASSERT_EQ(bytes.size(), 312u + 4u);
  uint32_t header[4] = {};
  std::memcpy(header, bytes.data(), sizeof(header));
  EXPECT_EQ(header[0], 0x42565331u);
  EXPECT_EQ(header[1], 1u);
  // With both paths empty, the third and fourth words are the two path lengths; path B's length
  // sits right after path A's bytes, which here are none.
  EXPECT_EQ(header[2], 0u);
  EXPECT_EQ(header[3], 0u);
  auto state = BrimvaleState::Parse(bytes);
  ASSERT_TRUE(state);
  ASSERT_EQ(state->params.size(), 37u);
  const struct
  {
    int idx;
    double value;
  } defaults[] = {{0, 1.0},   {1, 0.75}, {4, 1.0},   {16, 0.5}, {18, 6200.0},
                  {24, 0.08}, {27, 1.0}, {34, 0.85}, {36, 1.12}};
  for (const auto& d : defaults)
    EXPECT_DOUBLE_EQ(state->params[d.idx], d.value) << d.idx;
  EXPECT_EQ(state->bypass, 0);
}

TEST_F(StateTest, RoundTripBetweenTwoInstancesKeepsPathsAndValues)
{
  const std::string wavA = WriteTestWav("a.wav");
  const std::string wavB = WriteTestWav("b.wav", 0.5);
  auto source = MakeInstance();
  auto target = MakeInstance();
  ASSERT_TRUE(source && target);
  // The test expects these normalized edits to reach the saved state as 0.45 for id 34 (0.3 × 1.5)
  // and 6.0 for id 26.
  source->Controller().setParamNormalized(34, 0.3);
  source->Controller().setParamNormalized(26, 1.0);
  BrimvaleState s = StateOf(*source);
  s.pathA = wavA;
  s.pathB = wavB;
  ASSERT_EQ(source->SetState(s.Bytes()), kResultOk);

  std::vector<char> saved;
  ASSERT_TRUE(source->GetState(saved));
  ASSERT_EQ(target->SetState(saved), kResultOk);
  std::vector<char> again;
  ASSERT_TRUE(target->GetState(again));
  // A restored state must save back byte for byte, not just to equal values.
  EXPECT_EQ(again, saved);
  auto restored = BrimvaleState::Parse(again);
  ASSERT_TRUE(restored);
  EXPECT_EQ(restored->pathA, wavA);
  EXPECT_EQ(restored->pathB, wavB);
  EXPECT_NEAR(restored->params[34], 0.45, 1e-12);
  EXPECT_DOUBLE_EQ(restored->params[26], 6.0);
  // The host-side values follow the restored ones.
  EXPECT_NEAR(target->Controller().getParamNormalized(34), 0.3, 1e-12);
  EXPECT_DOUBLE_EQ(target->Controller().getParamNormalized(26), 1.0);
}

// An instance restored from another's saved state sounds the same as the other, sample for sample;
// and the state matters: a fresh instance with the same samples sounds different.
TEST_F(StateTest, AnInstanceRestoredFromAnothersStateSoundsTheSame)
{
  const std::string wavA = WriteTestWav("a.wav");
  const std::string wavB = WriteToneWav("b.wav", 330.0, 12001, 0.5f);
  auto source = MakeInstance();
  auto copy = MakeInstance();
  auto fresh = MakeInstance();
  ASSERT_TRUE(source && copy && fresh);
  BrimvaleState s = StateOf(*source);
  const struct
  {
    int idx;
    double value;
  } changed[] = {{3, 0.4},  {4, 1.5},  {9, 0.6},  {10, -40.0}, {15, 1.0}, {16, 0.65}, {18, 2400.0}, {19, 3.0},
                 {23, 2.0}, {24, 2.5}, {26, 6.0}, {27, 0.0},   {17, 0.8}, {32, 0.3},  {35, 3.0},    {36, 0.5}};
  for (const auto& c : changed)
    s.params[c.idx] = c.value;
  s.pathA = wavA;
  s.pathB = wavB;
  ASSERT_EQ(source->SetState(s.Bytes()), kResultOk);
  std::vector<char> saved;
  ASSERT_TRUE(source->GetState(saved));
  ASSERT_EQ(BrimvaleState::Parse(saved)->pathB, wavB);
  ASSERT_EQ(copy->SetState(saved), kResultOk);
  // The fresh instance gets only the samples, so any difference in sound must come from the
  // changed parameters.
  BrimvaleState samplesOnly = StateOf(*fresh);
  samplesOnly.pathA = wavA;
  samplesOnly.pathB = wavB;
  ASSERT_EQ(fresh->SetState(samplesOnly.Bytes()), kResultOk);

  Channels heard[3];
  HostedInstance* instances[3] = {source.get(), copy.get(), fresh.get()};
  for (int i = 0; i < 3; ++i)
  {
    ASSERT_TRUE(instances[i]->Start(48000.0, 512));
    ASSERT_TRUE(Render(*instances[i], 2 * 48000, 512, {}, heard[i]));
    ASSERT_EQ(heard[i].size(), 2u);
  }
  float peak = 0.0f;
  for (float v : heard[0][0])
    peak = std::max(peak, std::fabs(v));
  // Only the left channel of the source is checked, which is enough to show that the comparisons
  // below are made on audible output.
  EXPECT_GT(peak, 1e-2f);
  EXPECT_EQ(Differences(heard[1], heard[0]), 0u);
  // Each channel is 96000 frames, so more than 96000 differing samples means more than half of the
  // 192000 samples in the render differ.
  EXPECT_GT(Differences(heard[2], heard[0]), heard[0][0].size());
}

TEST_F(StateTest, SamplePathsWithNonAsciiCharactersLoadPlayAndRoundTrip)
{
  const std::string wavA = WriteTestWav("Kl\xC3\xA4nge \xE2\x98\x82 A.wav");
  const std::string wavB = WriteTestWav("\xE6\xB0\xB4\xE3\x81\xAE\xE9\x9F\xB3 B.wav", 0.5);
  auto instance = MakeInstance();
  ASSERT_TRUE(instance);
  BrimvaleState s = StateOf(*instance);
  s.pathA = wavA;
  s.pathB = wavB;
  ASSERT_EQ(instance->SetState(s.Bytes()), kResultOk);
  const BrimvaleState restored = StateOf(*instance);
  // Loading must succeed for the path to stay, and the render below must be audible.
  EXPECT_EQ(restored.pathA, wavA); // a path that failed to load would have been cleared
  EXPECT_EQ(restored.pathB, wavB);

  ASSERT_TRUE(instance->Start(48000.0, 512));
  Channels out;
  ASSERT_TRUE(Render(*instance, 48000, 512, {}, out));
  float peak = 0.0f;
  for (const auto& channel : out)
    for (float sample : channel)
      peak = std::max(peak, std::fabs(sample));
  EXPECT_GT(peak, 1e-4f);
}

// A session opened while its sample file is away (a drive not mounted, a folder moved) keeps the
// file's path: saved again it still names the file, and once the file is back the session plays it.
TEST_F(StateTest, ASampleWhoseFileIsAwayKeepsItsPathUntilTheFileIsBack)
{
  const std::string wavA = WriteTestWav("away.wav");
  // Nothing is written to this path; it only gives the file a place to be moved to while it is
  // away.
  const std::string movedAside = TempPath("moved-aside.wav");
  auto recording = MakeInstance();
  ASSERT_TRUE(recording);
  BrimvaleState s = StateOf(*recording);
  s.pathA = wavA;
  s.params[16] = 0.25;
  ASSERT_EQ(recording->SetState(s.Bytes()), kResultOk);
  std::vector<char> saved;
  ASSERT_TRUE(recording->GetState(saved));
  ASSERT_EQ(BrimvaleState::Parse(saved)->pathA, wavA);

  ASSERT_EQ(std::rename(wavA.c_str(), movedAside.c_str()), 0);
  auto reopened = MakeInstance();
  ASSERT_TRUE(reopened);
  ASSERT_EQ(reopened->SetState(saved), kResultOk);
  std::vector<char> savedWithoutTheFile;
  ASSERT_TRUE(reopened->GetState(savedWithoutTheFile));
  // Though the file could not be loaded, the path is saved unchanged, so the bytes equal the
  // original save.
  EXPECT_EQ(savedWithoutTheFile, saved);
  EXPECT_DOUBLE_EQ(StateOf(*reopened).params[16], 0.25);
  // Peak starts the instance, and an exact 0 means that no frame of the second carried any sound.
  EXPECT_EQ(Peak(*reopened), 0.0f) << "the layer whose file is away is silent";

  ASSERT_EQ(std::rename(movedAside.c_str(), wavA.c_str()), 0);
  auto reopenedAgain = MakeInstance();
  ASSERT_TRUE(reopenedAgain);
  ASSERT_EQ(reopenedAgain->SetState(savedWithoutTheFile), kResultOk);
  EXPECT_GT(Peak(*reopenedAgain), 1e-2f);
  // The instance that found no file finds it when the state is applied again.
  ASSERT_EQ(reopened->SetState(savedWithoutTheFile), kResultOk);
  EXPECT_GT(Peak(*reopened), 1e-2f);

  // Applied again to an instance that plays the sample, the state keeps it playing though the
  // file has gone in the meantime.
  ASSERT_EQ(std::rename(wavA.c_str(), movedAside.c_str()), 0);
  // The sample already loaded keeps playing after its file is gone, and the save below still names
  // the file.
  ASSERT_EQ(reopenedAgain->SetState(savedWithoutTheFile), kResultOk);
  EXPECT_GT(Peak(*reopenedAgain), 1e-2f);
  std::vector<char> savedWhilePlaying;
  ASSERT_TRUE(reopenedAgain->GetState(savedWhilePlaying));
  EXPECT_EQ(savedWhilePlaying, saved);
  // Puts the file back where WriteTestWav left it.
  EXPECT_EQ(std::rename(movedAside.c_str(), wavA.c_str()), 0);
}

TEST_F(StateTest, APathWithAnEmbeddedNulRestoresAsTheTextBeforeIt)
{
  const std::string wav = WriteTestWav("a.wav");
  auto instance = MakeInstance();
  ASSERT_TRUE(instance);
  BrimvaleState s = StateOf(*instance);
  // The path is saved with the NUL and the tail, so the path's length in the state counts the tail
  // too.
  s.pathA = wav + std::string(1, '\0') + "tail";
  ASSERT_EQ(instance->SetState(s.Bytes()), kResultOk);
  EXPECT_EQ(StateOf(*instance).pathA, wav);
}

TEST_F(StateTest, BadStreamsAreRefusedAndLeaveAWorkingInstance)
{
  const std::string wav = WriteTestWav("a.wav");
  auto instance = MakeInstance();
  ASSERT_TRUE(instance);
  BrimvaleState good = StateOf(*instance);
  good.pathA = wav;
  good.params[34] = 0.5;
  ASSERT_EQ(instance->SetState(good.Bytes()), kResultOk);
  // The bytes of a state the instance accepted; each damaged case below is cut from these or
  // patched.
  const std::vector<char> before = good.Bytes();

  std::vector<char> wrongVersion = before;
  PutAt<uint32_t>(wrongVersion, 4, 2);
  std::vector<char> hugeLength = before;
  // Path A's length field sits at offset 8; this value points far past the end of the stream.
  PutAt<uint32_t>(hugeLength, 8, 0xFFFFFFF0u);
  BrimvaleState longB = good;
  longB.pathB = "x";
  std::vector<char> pathBPastEnd = longB.Bytes();
  // Path B's length field follows path A's bytes at 12 + its length; path B is given text so that
  // a path B exists to overrun.
  PutAt<uint32_t>(pathBPastEnd, 12 + wav.size(), 100000u);
  // The header, path A, an empty path B and 20 of the 37 values: 16 + path bytes + 160.
  std::vector<char> valuesCut(before.begin(), before.begin() + static_cast<long>(16 + wav.size() + 8 * 20));
  const struct
  {
    const char* name;
    std::vector<char> bytes;
  } cases[] = {
    {"empty", {}},
    {"three bytes", {'B', 'V', 'S'}},
    {"magic only", std::vector<char>(before.begin(), before.begin() + 4)},
    {"wrong version", wrongVersion},
    {"path length past the end", hugeLength},
    {"path B past the end", pathBPastEnd},
    {"values cut short", valuesCut},
  };
  for (const auto& c : cases)
  {
    EXPECT_EQ(instance->SetState(c.bytes), kResultFalse) << c.name;
    // Nothing of the earlier state was lost, and the host-side values agree with it.
    auto now = StateOf(*instance);
    EXPECT_EQ(now.pathA, wav) << c.name;
    EXPECT_DOUBLE_EQ(now.params[34], 0.5) << c.name;
    // The test expects normalized = plain / 1.5 for id 34, so 0.5 plain reads about 0.333 from the
    // controller.
    EXPECT_NEAR(instance->Controller().getParamNormalized(34), 0.5 / 1.5, 1e-12) << c.name;
  }
  // After every refusal the instance must still start and process a block.
  ASSERT_TRUE(instance->Start(48000.0, 256));
  EXPECT_EQ(instance->Process(256), kResultOk);
}

// The host sets bypass through a state or through its bypass id in a block; either way the next
// save carries it, and another instance restored from that save saves the same bytes.
TEST_F(StateTest, TheBypassFlagLastSetIsSavedAndRoundTrips)
{
  // Only the flag changes; every other value and both paths are carried over from the current
  // state.
  const auto byState = [this](HostedInstance& instance, int32_t flag) {
    BrimvaleState s = StateOf(instance);
    s.bypass = flag;
    return instance.SetState(s.Bytes()) == kResultOk;
  };
  const auto byBlock = [](HostedInstance& instance, int32_t flag) {
    ParameterChanges changes(1);
    int32 queueIdx = 0, pointIdx = 0;
    // The point sits at offset 0 and holds the flag itself, 0 or 1.
    changes.addParameterData(0x10000, queueIdx)->addPoint(0, flag, pointIdx);
    // Short-circuit: the instance is started at 64-frame blocks only when it is not running
    // already, so the second call reuses it.
    return (instance.Started() || instance.Start(48000.0, 64)) && instance.Process(64, &changes) == kResultOk;
  };
  const struct
  {
    const char* name;
    std::function<bool(HostedInstance&, int32_t)> setBypass;
  } ways[] = {{"by state", byState}, {"by the bypass id in a block", byBlock}};
  for (const auto& way : ways)
  {
    auto instance = MakeInstance();
    auto copy = MakeInstance();
    ASSERT_TRUE(instance && copy);
    ASSERT_TRUE(way.setBypass(*instance, 1)) << way.name;
    std::vector<char> saved;
    ASSERT_TRUE(instance->GetState(saved));
    EXPECT_EQ(BrimvaleState::Parse(saved)->bypass, 1) << way.name;

    ASSERT_EQ(copy->SetState(saved), kResultOk) << way.name;
    std::vector<char> again;
    ASSERT_TRUE(copy->GetState(again));
    EXPECT_EQ(again, saved) << way.name;

    // Clearing the flag the same way must also be saved, so the flag holds what was set last.
    ASSERT_TRUE(way.setBypass(*instance, 0)) << way.name;
    EXPECT_EQ(StateOf(*instance).bypass, 0) << way.name;
  }
}

TEST_F(StateTest, GarbageWithoutTheMagicIsReadAsClampedParameterValues)
{
  auto instance = MakeInstance();
  ASSERT_TRUE(instance);
  // 37 doubles and a bypass flag, 300 bytes with no header: the size of bare values.
  std::vector<char> garbage(37 * 8 + 4);
  // A fixed pattern, so the test sees the same bytes on every run.
  for (size_t i = 0; i < garbage.size(); ++i)
    garbage[i] = static_cast<char>((i * 131 + 7) % 251);
  PutAt<double>(garbage, 34 * 8, std::nan(""));
  PutAt<double>(garbage, 18 * 8, 1e300);
  EXPECT_EQ(instance->SetState(garbage), kResultOk);
  auto state = StateOf(*instance);
  // 0.85 is the default for id 34, which the fresh instance still held.
  EXPECT_DOUBLE_EQ(state.params[34], 0.85); // not a number: left as it was
  // 1e300 is clamped to 20000, the value the test expects as the top of id 18's range.
  EXPECT_DOUBLE_EQ(state.params[18], 20000.0);
  for (double v : state.params)
    EXPECT_TRUE(std::isfinite(v));
}

TEST_F(StateTest, AFailedReadIsNeverSoughtTo)
{
  auto instance = MakeInstance();
  ASSERT_TRUE(instance);
  BrimvaleState s = StateOf(*instance);
  std::vector<char> bytes = s.Bytes();
  // Only the version word is wrong; the rest is a valid default state.
  PutAt<uint32_t>(bytes, 4, 9); // an unknown version
  auto stream = owned(new ScriptedStream(bytes));
  EXPECT_EQ(instance->Component().setState(stream), kResultFalse);
  int64 readTo = 0;
  stream->tell(&readTo);
  // The refused stream is read to its end: tell reports the position reached after the last read.
  EXPECT_EQ(readTo, static_cast<int64>(bytes.size())) << "the whole stream was read";
  EXPECT_TRUE(stream->seeks.empty()) << "sought to " << (stream->seeks.empty() ? 0 : stream->seeks[0]);

  auto good = owned(new ScriptedStream(s.Bytes()));
  EXPECT_EQ(instance->Component().setState(good), kResultOk);
  ASSERT_EQ(good->seeks.size(), 1u);
  // A default state is sought once, to offset 312, where the 37 values end and the bypass flag
  // starts.
  EXPECT_EQ(good->seeks[0], 312);
}

TEST_F(StateTest, AStreamThatFailsMidwayIsRefused)
{
  auto instance = MakeInstance();
  ASSERT_TRUE(instance);
  auto reading = owned(new ScriptedStream(StateOf(*instance).Bytes()));
  // With empty paths, byte 100 falls inside the values, so the stream fails after the header has
  // been read.
  reading->failReadsAfter = 100;
  EXPECT_EQ(instance->Component().setState(reading), kResultFalse);
  EXPECT_EQ(instance->Component().setState(nullptr), kResultFalse);

  // 0 fails the first write, 10 fails inside the header, and 312 takes everything but the 4-byte
  // bypass flag; each must fail getState.
  for (int64 limit : {int64(0), int64(10), int64(312)})
  {
    auto writing = owned(new ScriptedStream());
    writing->failWritesAfter = limit;
    EXPECT_EQ(instance->Component().getState(writing), kResultFalse) << limit;
  }
  EXPECT_EQ(instance->Component().getState(nullptr), kResultFalse);
}
