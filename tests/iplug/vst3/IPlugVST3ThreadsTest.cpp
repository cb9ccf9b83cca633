// A host with three threads of its own: the audio thread processes with automation and bypass
// changes, a third thread saves the state and sets and reads parameters, and the main thread
// restores states and runs the timer. The ThreadSanitizer lane runs this to find any unguarded
// sharing of the host-side values, the bypass flag or the queue to the editor. Beside it: a restore
// on a host's thread reaches the editor's side only on the timer's thread, and the timer never
// ticks an instance that is not whole, however the host's threads make and release instances.
#include "iplug/IPlugManualTimer.h"
#include "iplug/vst3/IPlugVST3.h"
#include "iplug/vst3/IPlugVST3Constants.h"

#include "public.sdk/source/common/memorystream.h"
#include "public.sdk/source/vst/hosting/parameterchanges.h"

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <mutex>
#include <set>
#include <thread>

using namespace iplug;
using namespace Steinberg;
using namespace Steinberg::Vst;

namespace
{

Config TwoParamEffect()
{
  Config c;
  c.nParams = 2;
  c.nPresets = 1;
  c.channelIOStr = "2-2";
  c.pluginName = "Threads";
  c.plugType = kEffect;
  c.plugDoesChunks = true;
  return c;
}

class ThreadsEffect : public IPlugVST3<IEditorDelegate>
{
public:
  ThreadsEffect() : IPlugVST3(InstanceInfo(), TwoParamEffect())
  {
    GetParam(0)->InitDouble("Gain", 0.5, 0.0, 1.0, 0.001);
    GetParam(1)->InitDouble("Tone", 0.5, 0.0, 1.0, 0.001);
  }
  // Unguarded on purpose: a value sent to the editor off the main thread is a race the lane reports.
  void SendParameterValueFromDelegate(int, double, bool) override { ++editorValues; }
  void OnParamChangeUI(int, EParamSource) override { ++editorValues; }
  int editorValues = 0;
};

struct Release
{
  void operator()(ThreadsEffect* p) const { p->release(); }
};

TEST(IPlugVST3Threads, AudioStateAndParameterThreadsShareNothingUnguarded)
{
  std::unique_ptr<ThreadsEffect, Release> plug(new ThreadsEffect());
  ASSERT_EQ(plug->initialize(nullptr), kResultOk);
  ProcessSetup setup{kRealtime, kSample32, 64, 48000.0};
  ASSERT_EQ(plug->setupProcessing(setup), kResultOk);
  plug->activateBus(kAudio, Steinberg::Vst::kInput, 0, true);
  plug->activateBus(kAudio, Steinberg::Vst::kOutput, 0, true);
  plug->setActive(true);
  plug->setProcessing(true);
  auto saved = owned(new MemoryStream());
  ASSERT_EQ(plug->getState(saved), kResultOk);

  constexpr int kRounds = 300;
  std::atomic<int> finished{0};
  std::thread audio([&] {
    float in[2][64] = {}, out[2][64] = {};
    float* ins[2] = {in[0], in[1]};
    float* outs[2] = {out[0], out[1]};
    AudioBusBuffers inBus, outBus;
    inBus.numChannels = outBus.numChannels = 2;
    inBus.channelBuffers32 = ins;
    outBus.channelBuffers32 = outs;
    for (int i = 0; i < kRounds; ++i)
    {
      ParameterChanges changes(2);
      int32 q = 0, p = 0;
      changes.addParameterData(kBypassParam, q)->addPoint(0, i % 2, p);
      changes.addParameterData(1, q)->addPoint(10, (i % 10) / 10.0, p);
      ProcessData data{};
      data.numSamples = 64;
      data.symbolicSampleSize = kSample32;
      data.numInputs = data.numOutputs = 1;
      data.inputs = &inBus;
      data.outputs = &outBus;
      data.inputParameterChanges = &changes;
      plug->process(data);
    }
    ++finished;
  });
  std::thread third([&] {
    for (int i = 0; i < kRounds; ++i)
    {
      auto state = owned(new MemoryStream());
      EXPECT_EQ(plug->getState(state), kResultOk);
      EXPECT_EQ(plug->setParamNormalized(0, (i % 4) / 4.0), kResultOk);
      const double gain = plug->getParamNormalized(0);
      EXPECT_TRUE(gain >= 0.0 && gain <= 1.0) << gain;
    }
    ++finished;
  });

  ManualTimer timer([](Timer&) {}, 20);
  while (finished.load() < 2)
  {
    saved->seek(0, IBStream::kIBSeekSet, nullptr);
    EXPECT_EQ(plug->setState(saved), kResultOk);
    plug->OnTimer(timer);
  }
  audio.join();
  third.join();
  plug->OnTimer(timer);

  // Quiet again: a host's value is the plug-in's value and the one the host reads back.
  ASSERT_EQ(plug->setParamNormalized(0, 0.25), kResultOk);
  EXPECT_DOUBLE_EQ(plug->GetParam(0)->Value(), 0.25);
  EXPECT_DOUBLE_EQ(plug->getParamNormalized(0), 0.25);
  plug->setProcessing(false);
  plug->setActive(false);
  plug->terminate();
}

// Records the threads that reach the editor's side of the plug-in.
class EditorThreadsEffect : public ThreadsEffect
{
public:
  void SendParameterValueFromDelegate(int, double, bool) override { Record(); }
  void OnParamChangeUI(int, EParamSource) override { Record(); }
  void OnRestoreState() override
  {
    Record();
    ++restores;
  }
  std::set<std::thread::id> Threads()
  {
    std::lock_guard<std::mutex> lock(mMutex);
    return mThreads;
  }
  std::atomic<int> restores{0};

private:
  void Record()
  {
    std::lock_guard<std::mutex> lock(mMutex);
    mThreads.insert(std::this_thread::get_id());
  }
  std::mutex mMutex;
  std::set<std::thread::id> mThreads;
};

TEST(IPlugVST3Threads, ARestoreOnAHostsThreadReachesTheEditorsSideOnlyOnTheTimer)
{
  std::unique_ptr<EditorThreadsEffect, Release> plug(new EditorThreadsEffect());
  ASSERT_EQ(plug->initialize(nullptr), kResultOk);
  plug->GetParam(0)->Set(0.75);
  auto saved = owned(new MemoryStream());
  ASSERT_EQ(plug->getState(saved), kResultOk);
  plug->GetParam(0)->Set(0.25);
  const std::set<std::thread::id> beforeRestores = plug->Threads();

  std::thread host([&] {
    for (int i = 0; i < 50; ++i)
    {
      saved->seek(0, IBStream::kIBSeekSet, nullptr);
      EXPECT_EQ(plug->setState(saved), kResultOk);
    }
  });
  host.join();
  EXPECT_DOUBLE_EQ(plug->GetParam(0)->Value(), 0.75) << "the state is the plug-in's at once";
  EXPECT_EQ(plug->Threads(), beforeRestores) << "the host's thread touched the editor's side";
  EXPECT_EQ(plug->restores.load(), 0);

  ManualTimer timer([](Timer&) {}, 20);
  plug->OnTimer(timer);
  EXPECT_EQ(plug->restores.load(), 1) << "the editor hears of the restores once, on the timer";
  EXPECT_EQ(plug->Threads(), std::set<std::thread::id>{std::this_thread::get_id()});
  plug->OnTimer(timer);
  EXPECT_EQ(plug->restores.load(), 1);
  plug->terminate();
}

// Counts the ticks that reach an instance outside its lifetime: before its constructor's body has
// run or after its destructor's has begun, when its members are not there.
class LifetimeEffect : public ThreadsEffect
{
public:
  LifetimeEffect() { mWhole = kWhole; }
  ~LifetimeEffect() override
  {
    StopTimer(); // as every plug-in class does first, before its members go
    mWhole = 0;
    std::this_thread::yield(); // the base's own destruction follows: let a stray tick come
  }
  void OnIdle() override
  {
    ++ticks;
    if (mWhole.load() != kWhole)
      ++sStrayTicks;
  }
  std::atomic<int> ticks{0};
  static std::atomic<int> sStrayTicks;

private:
  static constexpr int kWhole = 0x5157;
  std::atomic<int> mWhole{0};
};
std::atomic<int> LifetimeEffect::sStrayTicks{0};

struct ReleaseLifetime
{
  void operator()(LifetimeEffect* p) const { p->release(); }
};

TEST(IPlugVST3Threads, TheTimerTicksOnlyBetweenInitializeAndTerminate)
{
  std::unique_ptr<Timer> probe(Timer::Create([](Timer&) {}, 20));
  if (!dynamic_cast<ManualTimer*>(probe.get()))
    GTEST_SKIP() << "this platform's own timer drives the plug-in; it is tested with the platform";
  probe.reset();

  std::unique_ptr<LifetimeEffect, ReleaseLifetime> plug(new LifetimeEffect());
  ManualTimer::AdvanceAll(100);
  EXPECT_EQ(plug->ticks.load(), 0) << "made but not initialised";
  ASSERT_EQ(plug->initialize(nullptr), kResultOk);
  ManualTimer::AdvanceAll(100);
  EXPECT_EQ(plug->ticks.load(), 5);
  plug->terminate();
  ManualTimer::AdvanceAll(100);
  EXPECT_EQ(plug->ticks.load(), 5) << "terminated";
}

TEST(IPlugVST3Threads, InstancesMadeAndReleasedOnAWorkerNeverTickHalfMade)
{
  std::unique_ptr<Timer> probe(Timer::Create([](Timer&) {}, 20));
  if (!dynamic_cast<ManualTimer*>(probe.get()))
    GTEST_SKIP() << "this platform's own timer drives the plug-in; it is tested with the platform";
  probe.reset();

  LifetimeEffect::sStrayTicks = 0;
  std::unique_ptr<LifetimeEffect, ReleaseLifetime> shown(new LifetimeEffect());
  ASSERT_EQ(shown->initialize(nullptr), kResultOk);
  std::atomic<bool> done{false};
  std::thread worker([&] {
    // As hosts do it: some instances terminated first, some released without it.
    for (int i = 0; i < 300; ++i)
    {
      auto* plug = new LifetimeEffect();
      EXPECT_EQ(plug->initialize(nullptr), kResultOk);
      std::this_thread::yield();
      if (i % 2)
        plug->terminate();
      plug->release();
    }
    done = true;
  });
  int rounds = 0;
  while (!done.load() || rounds < 10)
  {
    ManualTimer::AdvanceAll(20); // the UI thread ticks every timer of the module
    ++rounds;
  }
  worker.join();
  EXPECT_GT(shown->ticks.load(), 0);
  EXPECT_EQ(LifetimeEffect::sStrayTicks.load(), 0);
  shown->terminate();
}

} // namespace
