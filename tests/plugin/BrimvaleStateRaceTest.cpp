// A host may restore a state, which reloads both samples, on its own thread while the audio
// thread processes, and save one on a third thread while the main thread changes the samples: the
// ThreadSanitizer lane runs this to find any unguarded sharing.
#include "plugin/Brimvale.h"
#include "tests/host/TestSignal.h"
#include "tools/wav/WavFile.h"

#include "public.sdk/source/common/memorystream.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

using namespace Steinberg;
using namespace Steinberg::Vst;

namespace
{
struct ReleasePlug
{
  void operator()(Brimvale* plug) const { plug->release(); }
};

// A saved state naming two samples, with Blend and Master set: header, paths, 37 values, bypass.
std::vector<char> StateBytes(Brimvale& plug, const std::string& a, const std::string& b, double blend)
{
  auto out = owned(new MemoryStream());
  EXPECT_EQ(plug.getState(out), kResultOk);
  int64 size = 0;
  out->tell(&size);
  std::vector<char> bytes(out->getData(), out->getData() + size);
  std::vector<char> state;
  auto put = [&state](const void* p, size_t n) {
    state.insert(state.end(), static_cast<const char*>(p), static_cast<const char*>(p) + n);
  };
  state.insert(state.end(), bytes.begin(), bytes.begin() + 8); // magic and version
  for (const std::string* path : {&a, &b})
  {
    const auto length = static_cast<uint32_t>(path->size());
    put(&length, sizeof(length));
    put(path->data(), path->size());
  }
  const long freshHeader = 16; // magic, version and two empty paths
  state.insert(state.end(), bytes.begin() + freshHeader, bytes.end());
  std::memcpy(state.data() + state.size() - 4 - 37 * 8 + 16 * 8, &blend, sizeof(blend));
  return state;
}

tresult SetState(Brimvale& plug, const std::vector<char>& bytes)
{
  auto in = owned(new MemoryStream(const_cast<char*>(bytes.data()), static_cast<TSize>(bytes.size())));
  return plug.setState(in);
}

TEST(BrimvaleStateRace, RestoringStatesWhileProcessing)
{
  const auto dir = std::filesystem::temp_directory_path() / "brimvale-state-race";
  std::filesystem::create_directories(dir);
  const std::string low = (dir / "low.wav").string(), high = (dir / "high.wav").string();
  ASSERT_TRUE(wavwriter::WriteWav(low, testhost::MakeTestSignal(48000, 0.3), 48000, wavwriter::EWavFormat::kPcm16));
  ASSERT_TRUE(wavwriter::WriteWav(high, testhost::MakeTestSignal(44100, 0.2), 44100, wavwriter::EWavFormat::kFloat32));

  std::unique_ptr<Brimvale, ReleasePlug> plug(new Brimvale(iplug::InstanceInfo()));
  ASSERT_EQ(plug->initialize(nullptr), kResultOk);
  ProcessSetup setup{kRealtime, kSample32, 256, 48000.0};
  ASSERT_EQ(plug->setupProcessing(setup), kResultOk);
  ASSERT_EQ(plug->activateBus(kAudio, kOutput, 0, true), kResultOk);
  ASSERT_EQ(plug->setActive(true), kResultOk);
  ASSERT_EQ(plug->setProcessing(true), kResultOk);
  const std::vector<char> states[2] = {StateBytes(*plug, low, high, 0.2), StateBytes(*plug, high, low, 0.9)};

  std::atomic<bool> done{false};
  std::atomic<int> blocks{0};
  std::atomic<bool> finite{true};
  std::thread audio([&] {
    float left[256], right[256];
    float* channels[2] = {left, right};
    AudioBusBuffers bus{};
    bus.numChannels = 2;
    bus.channelBuffers32 = channels;
    ProcessData data{};
    data.numSamples = 256;
    data.symbolicSampleSize = kSample32;
    data.numOutputs = 1;
    data.outputs = &bus;
    while (!done.load())
    {
      std::fill(left, left + 256, std::nanf("")); // each block must write over every frame
      std::fill(right, right + 256, std::nanf(""));
      if (plug->process(data) != kResultOk)
        finite = false;
      for (int i = 0; i < 256; ++i)
        if (!std::isfinite(left[i]) || !std::isfinite(right[i]))
          finite = false;
      ++blocks;
    }
  });

  int restored = 0;
  for (int i = 0; i < 40 || blocks.load() < 40; ++i)
  {
    EXPECT_EQ(SetState(*plug, states[i % 2]), kResultOk) << i;
    ++restored;
  }
  done = true;
  audio.join();
  EXPECT_TRUE(finite.load());

  // The instance ends on the last state restored, as a later save shows.
  auto out = owned(new MemoryStream());
  ASSERT_EQ(plug->getState(out), kResultOk);
  int64 size = 0;
  out->tell(&size);
  EXPECT_EQ(std::vector<char>(out->getData(), out->getData() + size), states[(restored - 1) % 2]);
  plug->setProcessing(false);
  plug->setActive(false);
  plug->terminate();
}

// The two paths of a saved state, or nothing when the state is not one.
bool SavedPaths(Brimvale& plug, std::string& a, std::string& b)
{
  auto out = owned(new MemoryStream());
  if (plug.getState(out) != kResultOk)
    return false;
  int64 size = 0;
  out->tell(&size);
  const char* bytes = out->getData();
  int64 pos = 8; // magic and version
  for (std::string* path : {&a, &b})
  {
    uint32_t length = 0;
    if (pos + 4 > size)
      return false;
    std::memcpy(&length, bytes + pos, sizeof(length));
    pos += 4;
    if (pos + length > size)
      return false;
    path->assign(bytes + pos, length);
    pos += length;
  }
  return true;
}

TEST(BrimvaleStateRace, SavingOnAnotherThreadWhileTheSamplesChangeNeverTearsAPath)
{
  // Lengths far apart, beyond any string's inline buffer, so that a torn read shows.
  const auto dir = std::filesystem::temp_directory_path() / "brimvale-save-race";
  std::filesystem::create_directories(dir);
  const std::string shortPath = (dir / "s.wav").string();
  const std::string longPath =
    (dir / ("a-sample-whose-name-is-much-longer-than-the-other" + std::string(64, 'x') + ".wav")).string();
  for (const std::string* path : {&shortPath, &longPath})
    ASSERT_TRUE(wavwriter::WriteWav(*path, testhost::MakeTestSignal(8000, 0.3), 8000, wavwriter::EWavFormat::kPcm16));

  std::unique_ptr<Brimvale, ReleasePlug> plug(new Brimvale(iplug::InstanceInfo()));
  ASSERT_EQ(plug->initialize(nullptr), kResultOk);
  const std::vector<char> restored = StateBytes(*plug, longPath, shortPath, 0.5);

  std::atomic<bool> done{false};
  std::atomic<int> saves{0};
  std::thread saver([&] {
    while (!done.load())
    {
      std::string a, b;
      EXPECT_TRUE(SavedPaths(*plug, a, b));
      for (const std::string* path : {&a, &b})
        EXPECT_TRUE(path->empty() || *path == shortPath || *path == longPath) << *path;
      ++saves;
    }
  });

  // Every way the main thread changes a path: a load from the editor, a restore, the INIT button.
  for (int i = 0; i < 30 || saves.load() < 30; ++i)
  {
    ASSERT_TRUE(plug->LoadSampleA(i % 2 ? shortPath.c_str() : longPath.c_str()));
    ASSERT_TRUE(plug->LoadSampleB(i % 2 ? longPath.c_str() : shortPath.c_str()));
    ASSERT_EQ(SetState(*plug, restored), kResultOk);
    plug->ResetToInitState();
  }
  done = true;
  saver.join();
  plug->terminate();
}
} // namespace
