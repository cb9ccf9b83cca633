// A host may restore a state, which reloads both samples, on its own thread while the audio
// thread processes, and save one on a third thread while the main thread changes the samples: the
// ThreadSanitizer lane runs this to find any unguarded sharing.
#include "plugin/Brimvale.h"
#include "tests/host/TestSignal.h"
#include "tests/plugin/StateStreams.h"
#include "tests/plugin/StereoOutputBlock.h"
#include "tests/support/UnderSanitizer.h"
#include "tools/wav/WavFile.h"

#include "public.sdk/source/common/memorystream.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

using namespace Steinberg;
using namespace Steinberg::Vst;
using namespace statestreams;

namespace
{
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
    brimvaletest::StereoOutputBlock block(256);
    std::vector<float>& left = block.left;
    std::vector<float>& right = block.right;
    while (!done.load())
    {
      std::fill(left.begin(), left.end(), std::nanf("")); // each block must write over every frame
      std::fill(right.begin(), right.end(), std::nanf(""));
      if (plug->process(block.data) != kResultOk)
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

// A host saving on one thread while another restores gets the state before the restore or the
// one after it: never new paths with old values, nor either with the other's bypass flag.
TEST(BrimvaleStateRace, ASaveDuringARestoreIsTheOldStateOrTheNewNeverAMix)
{
  const auto dir = std::filesystem::temp_directory_path() / "brimvale-save-during-restore";
  std::filesystem::create_directories(dir);
  const std::string first = (dir / "first.wav").string(), second = (dir / "second, a longer name.wav").string();
  for (const std::string* path : {&first, &second})
    ASSERT_TRUE(wavwriter::WriteWav(*path, testhost::MakeTestSignal(8000, 0.2), 8000, wavwriter::EWavFormat::kPcm16));

  std::unique_ptr<Brimvale, ReleasePlug> plug(new Brimvale(iplug::InstanceInfo()));
  ASSERT_EQ(plug->initialize(nullptr), kResultOk);
  std::vector<char> states[2] = {StateBytes(*plug, first, second, 0.2), StateBytes(*plug, second, first, 0.9)};
  states[1][states[1].size() - 4] = 1; // bypassed
  ASSERT_EQ(SetState(*plug, states[0]), kResultOk);

  std::atomic<bool> done{false};
  std::thread host([&] {
    for (int i = 1; i <= 300; ++i)
      EXPECT_EQ(SetState(*plug, states[i % 2]), kResultOk);
    done = true;
  });
  int saves = 0, mixes = 0;
  while (!done.load() || saves < 100)
  {
    const std::vector<char> saved = SavedBytes(*plug);
    mixes += saved != states[0] && saved != states[1];
    ++saves;
  }
  host.join();
  EXPECT_EQ(mixes, 0) << "of " << saves << " saves";
  EXPECT_EQ(SavedBytes(*plug), states[0]) << "the last restore";
  plug->terminate();
}

std::string FileName(const std::string& path)
{
  return std::filesystem::path(path).filename().string();
}

// A sample dropped on the editor while the host restores a state that names another file for the
// same layer, both replacing a long sample, whose release widens any gap between the swap of the
// sample and the update of its path. Whichever comes last wins, and the saved path names what the
// layer plays; restoring the state again plays what it names.
TEST(BrimvaleStateRace, ADropRacingARestoreLeavesTheSavedPathNamingWhatPlays)
{
  const auto dir = std::filesystem::temp_directory_path() / "brimvale-drop-race";
  std::filesystem::create_directories(dir);
  const std::string longPath = (dir / "ten minutes.wav").string();
  const std::string dropped = (dir / "dropped.wav").string(), restored = (dir / "restored.wav").string();
  ASSERT_TRUE(
    wavwriter::WriteWav(longPath, testhost::MakeTestSignal(8000, 600.0), 8000, wavwriter::EWavFormat::kPcm16));
  for (const std::string* path : {&dropped, &restored})
    ASSERT_TRUE(wavwriter::WriteWav(*path, testhost::MakeTestSignal(8000, 0.05), 8000, wavwriter::EWavFormat::kPcm16));

  std::unique_ptr<Brimvale, ReleasePlug> plug(new Brimvale(iplug::InstanceInfo()));
  ASSERT_EQ(plug->initialize(nullptr), kResultOk);
  const std::vector<char> state = StateBytes(*plug, restored, "", 0.5);
  const auto plays = [&plug] { return plug->GetEngine().GetSampleA().name; };

  // Fewer under the sanitizers, which look for unguarded sharing and misused memory and need no
  // more rounds to find them, but decode the long sample many times slower.
  constexpr int kRounds = testsupport::kUnderSanitizer ? 30 : 200;
  int lastWins[2] = {0, 0};
  for (int round = 0; round < kRounds; ++round)
  {
    ASSERT_TRUE(plug->LoadSampleA(longPath.c_str()));
    // One of the two starts a little later, round by round, so that each lands in every part of
    // the other's load, the long release included.
    const auto delay = std::chrono::microseconds(100 * (round % 10));
    const bool dropWaits = (round / 10) % 2 == 1;
    std::atomic<int> ready{0};
    const auto startTogether = [&ready](std::chrono::microseconds wait) {
      ++ready;
      while (ready.load() < 2)
        std::this_thread::yield();
      const auto start = std::chrono::steady_clock::now();
      while (std::chrono::steady_clock::now() - start < wait)
        std::this_thread::yield();
    };
    std::thread drop([&] {
      startTogether(dropWaits ? delay : std::chrono::microseconds(0));
      EXPECT_TRUE(plug->LoadSampleA(dropped.c_str()));
    });
    startTogether(dropWaits ? std::chrono::microseconds(0) : delay);
    EXPECT_EQ(SetState(*plug, state), kResultOk);
    drop.join();

    std::string a, b;
    ASSERT_TRUE(SavedPaths(*plug, a, b));
    ASSERT_EQ(FileName(a), plays()) << "round " << round << ": the saved path names another file than plays";
    ++lastWins[a == dropped ? 0 : 1];

    ASSERT_EQ(SetState(*plug, state), kResultOk);
    ASSERT_EQ(plays(), FileName(restored)) << "round " << round << ": a restore plays what it names";
  }
  std::printf("of %d rounds the drop came last in %d, the restore in %d\n", kRounds, lastWins[0], lastWins[1]);
  plug->terminate();
}
} // namespace
