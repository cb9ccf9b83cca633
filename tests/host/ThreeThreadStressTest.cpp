// Three threads drive one instance of the built module as a busy host does. The audio thread
// processes blocks with automation and notes, and now and then stops and starts processing between
// two blocks, as hosts may do on that thread. The main thread opens and closes the editor, answers
// its file prompt, drops samples on it, drags a knob, runs the framework's timer, and saves and
// restores the state with the editor open and closed. A third thread saves and restores the state
// and sets parameter values, as hosts do from their own threads (autosave, session recall, remote
// control surfaces), with the editor open and ticking. Beside it, a worker makes and releases
// instances of the module while another instance's editor ticks.
// The ThreadSanitizer lane runs it, its deadlock detection on, to find what the threads share
// unguarded; every lane checks that each state saved on the third thread names a sample that was
// really loaded, never a torn path.
#include "tests/host/BrimvaleEditorSpots.h"
#include "tests/host/EditorRoadFixture.h"
#include "tests/host/HostCallChecks.h"
#include "tests/host/TestSignal.h"
#include "tests/host/TestTempPath.h"
#include "tools/host/BrimvaleState.h"
#include "tools/wav/WavFile.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <functional>
#include <iterator>
#include <mutex>
#include <thread>

namespace testhost
{
namespace
{

using namespace Steinberg;
using namespace Steinberg::Vst;
using Clock = std::chrono::steady_clock;

constexpr double kRate = 48000.0;
constexpr int32 kBlock = 256;
constexpr size_t kParams = 37;
constexpr ParamID kBypassId = 0x10000;
// The main thread's rounds of editor and state work: at least the minimum, then more while the
// budget lasts. The other two threads run until the main thread is done, within their own caps.
constexpr int kMinRounds = 4;
constexpr int kMaxRounds = 40;
constexpr auto kBudget = std::chrono::seconds(4);
constexpr size_t kDropsPerRound = 24;
constexpr long kMaxBlocks = 1000000;
constexpr long kMaxSaves = 1000000;

/** Runs the given loops on threads of their own; stops and joins them however the test leaves. */
class StoppableThreads
{
public:
  explicit StoppableThreads(std::initializer_list<std::function<void(const std::atomic<bool>& stop)>> loops)
  {
    for (const auto& loop : loops)
      mThreads.emplace_back([this, loop] { loop(mStop); });
  }
  ~StoppableThreads() { Join(); }
  void Join()
  {
    mStop = true;
    for (auto& t : mThreads)
      if (t.joinable())
        t.join();
  }

private:
  std::atomic<bool> mStop{false};
  std::vector<std::thread> mThreads;
};

class ThreeThreadStress : public EditorRoadFixture
{
protected:
  ThreeThreadStress() : EditorRoadFixture(BRIMVALE_BUNDLE_PATH) {}

  /** Short samples under names of different lengths, so that a torn path cannot pass for one. */
  void WriteSamples()
  {
    const struct
    {
      const char* name;
      int rate;
      double seconds;
      wavwriter::EWavFormat format;
    } samples[] = {
      {"a.wav", 48000, 0.05, wavwriter::EWavFormat::kPcm16},
      {"a sample with a much longer name than the others.wav", 44100, 0.1, wavwriter::EWavFormat::kFloat32},
      {"dröne – c.wav", 48000, 0.15, wavwriter::EWavFormat::kPcm16},
    };
    for (const auto& s : samples)
    {
      mPaths.push_back(TestTempPath("brimvale-stress", s.name));
      ASSERT_TRUE(wavwriter::WriteWav(mPaths.back(), MakeTestSignal(s.rate, s.seconds), s.rate, s.format));
    }
  }

  bool Loaded(const std::string& path) const
  {
    return path.empty() || std::find(mPaths.begin(), mPaths.end(), path) != mPaths.end();
  }

  /** Blocks with a few parameters automated (two points each), "not bypassed" as a host with a
   * bypass switch of its own sends it, and a note in every fourth block. */
  void Audio(const std::atomic<bool>& stop)
  {
    const ParamID automated[] = {2, 16, 18, 23, 24, 33, 34};
    constexpr long kAutomated = static_cast<long>(std::size(automated));
    ParameterChanges changes(8);
    EventList events(4);
    for (long block = 0; !stop && block < kMaxBlocks; ++block)
    {
      changes.clearQueue();
      int32 queueIdx = 0, pointIdx = 0;
      for (long k = 0; k < 3; ++k)
      {
        IParamValueQueue* queue = changes.addParameterData(automated[(block + 2 * k) % kAutomated], queueIdx);
        queue->addPoint(0, static_cast<double>((block + k) % 10) / 10.0, pointIdx);
        queue->addPoint(kBlock / 2, static_cast<double>((block + k + 3) % 10) / 10.0, pointIdx);
      }
      changes.addParameterData(kBypassId, queueIdx)->addPoint(0, 0.0, pointIdx);
      events.clear();
      if (block % 4 == 0)
      {
        const auto pitch = static_cast<int16>(48 + block % 24);
        Event on{};
        on.type = Event::kNoteOnEvent;
        on.noteOn = {0, pitch, 0.0f, 0.8f, 0, -1};
        events.addEvent(on);
        Event off{};
        off.type = Event::kNoteOffEvent;
        off.sampleOffset = kBlock - 1;
        off.noteOff = {0, pitch, 0.5f, -1, 0.0f};
        events.addEvent(off);
      }
      if (instance->Process(kBlock, &changes, &events) != kResultOk)
        ++mFailedBlocks;
      ++mBlocks;
      if (block % 16 == 15)
      {
        instance->Processor().setProcessing(false);
        instance->Processor().setProcessing(true);
      }
      std::this_thread::yield();
    }
  }

  /** Saves the state, now and then restores one it saved, and sets one parameter after another,
   * keeping every path it saw that was never loaded. */
  void SaveRestoreAndSet(const std::atomic<bool>& stop)
  {
    std::vector<char> restorable;
    for (long i = 0; !stop && i < kMaxSaves; ++i)
    {
      std::vector<char> bytes;
      const auto state = instance->GetState(bytes) ? BrimvaleState::Parse(bytes) : std::nullopt;
      if (!state || state->params.size() != kParams)
        ++mUnreadableSaves;
      else
      {
        for (const std::string* path : {&state->pathA, &state->pathB})
          if (!Loaded(*path) && mTornPaths.size() < 5)
            mTornPaths.push_back(*path);
      }
      ++mSaves;
      if (i % 64 == 0)
        restorable = bytes;
      if (i % 64 == 32)
      {
        // Not once the main thread's last round has begun: it checks what that round loaded.
        std::lock_guard<std::mutex> lock(mRestoresMutex);
        if (mRestoresAllowed && !restorable.empty())
        {
          mFailedRestores += instance->SetState(restorable) != kResultOk;
          ++mRestores;
        }
      }
      const auto id = static_cast<ParamID>(i % static_cast<long>(kParams));
      instance->Controller().setParamNormalized(id, static_cast<double>(i % 11) / 10.0);
      std::this_thread::yield();
    }
  }

  void StopRestores()
  {
    std::lock_guard<std::mutex> lock(mRestoresMutex);
    mRestoresAllowed = false;
  }

  std::vector<std::string> mPaths;
  std::atomic<long> mBlocks{0}, mFailedBlocks{0}, mSaves{0}, mUnreadableSaves{0}, mRestores{0}, mFailedRestores{0};
  std::mutex mRestoresMutex;
  bool mRestoresAllowed = true;
  std::vector<std::string> mTornPaths; // the third thread's until it is joined
};

} // namespace

TEST_F(ThreeThreadStress, AudioEditorAndStateThreadsShareOneInstance)
{
  WriteSamples();
  ASSERT_EQ(mPaths.size(), 3u);
  ASSERT_TRUE(instance->Start(kRate, kBlock));
  std::vector<char> previous;
  ASSERT_TRUE(instance->GetState(previous));

  int rounds = 0;
  {
    StoppableThreads threads{[this](const std::atomic<bool>& stop) { Audio(stop); },
                             [this](const std::atomic<bool>& stop) { SaveRestoreAndSet(stop); }};
    const auto deadline = Clock::now() + kBudget;
    for (bool last = false; !last; ++rounds)
    {
      // Decided before the round, so that no restore of the third thread's lands in the last one.
      last = rounds + 1 >= kMinRounds && (rounds + 1 >= kMaxRounds || Clock::now() >= deadline);
      if (last)
        StopRestores();
      script.chosenFile = mPaths[rounds % mPaths.size()].c_str();
      // A burst of drops: each loaded path replaces one of another length.
      for (size_t drop = 0; drop < kDropsPerRound; ++drop)
        Drop(drop % 2 ? kLoadA : kLoadB, mPaths[(rounds + drop) % mPaths.size()]);
      Click(kLoadA.MW(), kLoadA.MH()); // the file prompt, answered with a sample
      Drop(kLoadB, mPaths[(rounds + 1) % mPaths.size()]);
      DragUp(kBlendKnob, 3);
      Idle(20.f); // a timer tick and a frame of the whole editor

      // Saved and restored with the editor open, then restored again with it closed.
      std::vector<char> saved;
      ASSERT_TRUE(instance->GetState(saved));
      EXPECT_EQ(instance->SetState(previous), kResultOk);
      Close();
      EXPECT_EQ(instance->SetState(saved), kResultOk);
      previous = saved;
      Reopen();
      ASSERT_FALSE(HasFatalFailure()) << "the editor did not open again";
    }
    threads.Join();
  }

  EXPECT_GT(mBlocks, 0);
  EXPECT_EQ(mFailedBlocks, 0);
  EXPECT_GT(mSaves, 0);
  EXPECT_EQ(mUnreadableSaves, 0) << "of " << mSaves << " states saved on the third thread";
  EXPECT_GT(mRestores, 0);
  EXPECT_EQ(mFailedRestores, 0) << "of " << mRestores << " states restored on the third thread";
  for (const std::string& torn : mTornPaths)
    ADD_FAILURE() << "a state saved on the third thread names a sample never loaded: \"" << torn << "\"";
  const BrimvaleState last = BrimvaleState::Parse(previous).value_or(BrimvaleState{});
  EXPECT_EQ(last.pathA, mPaths[(rounds - 1) % mPaths.size()]) << "the prompt's file was loaded";
  EXPECT_EQ(last.pathB, mPaths[rounds % mPaths.size()]) << "the dropped file was loaded";
  EXPECT_EQ(GestureFault(handler->Calls()), "");
  std::printf("%d editor rounds, %ld blocks, %ld states saved and %ld restored on the third thread\n", rounds,
              mBlocks.load(), mSaves.load(), mRestores.load());
}

// Hosts make and release instances on worker threads while an editor is open: the module's timers
// tick on the UI thread all the while, and none may reach an instance being built or torn down.
TEST_F(ThreeThreadStress, InstancesMadeAndReleasedOnAWorkerWhileAnotherInstancesEditorTicks)
{
  constexpr int kInstances = 100;
  std::atomic<int> made{0}, failed{0};
  std::thread worker([this, &made, &failed] {
    for (int i = 0; i < kInstances; ++i)
    {
      std::string error;
      auto other = HostedInstance::Create(module, module->AudioClasses().front().ID(), &host, error);
      failed += !other;
      if (other && i % 2 == 0)
        failed += !other->Start(kRate, kBlock); // processing set up and running as it is released
      ++made;
    }
  });
  // The module's timers as often as the UI thread can tick them, a frame of the editor now and then.
  HeadlessEvent tick{};
  tick.type = kHeadlessIdle;
  tick.delta = 20.f;
  int ticks = 0;
  while (made.load() < kInstances || ticks < 10)
  {
    window.send(window.editor, &tick);
    if (++ticks % 16 == 0)
      Send(kHeadlessTick, 0.f, 0.f);
  }
  worker.join();
  EXPECT_EQ(failed, 0);
  std::vector<char> state;
  EXPECT_TRUE(instance->GetState(state)) << "the instance with the editor lives on";
}

} // namespace testhost
