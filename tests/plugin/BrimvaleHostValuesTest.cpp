// After INIT and after a preset recall, the host reads the values that play: its side of every
// parameter follows at once, and it is asked once, from the UI thread and with no lock held, to
// read them again. No edit is reported: the user did not edit a parameter.
#include "plugin/Brimvale.h"
#include "tests/plugin/StateStreams.h"
#include "tools/host/HostContext.h"

#include "iplug/IPlugManualTimer.h"
#include "iplug/vst3/IPlugVST3Constants.h"

#include <gtest/gtest.h>

#include <functional>
#include <thread>
#include <vector>

using namespace Steinberg;
using namespace statestreams;

namespace
{

// Records, with each restart, whether another thread could have taken the state lock then: a
// host may answer a restart by calling back in from a thread of its own.
class LockCheckingHandler : public testhost::RecordingComponentHandler
{
public:
  explicit LockCheckingHandler(Brimvale& plug) : mPlug(plug) {}

  tresult PLUGIN_API restartComponent(int32 flags) override
  {
    bool free = false;
    std::thread other([&] {
      free = mPlug.StateMutex().try_lock();
      if (free)
        mPlug.StateMutex().unlock();
    });
    other.join();
    lockFreeAtRestart.push_back(free);
    return RecordingComponentHandler::restartComponent(flags);
  }

  std::vector<bool> lockFreeAtRestart;

private:
  Brimvale& mPlug;
};

struct Recall
{
  const char* name;
  std::function<void(Brimvale&)> run;
  double blend; // what Blend plays after it
};

TEST(BrimvaleHostValues, AfterINITOrAPresetRecallTheHostReadsTheValuesThatPlay)
{
  const std::vector<Recall> recalls = {
    {"INIT", [](Brimvale& plug) { plug.ResetToInitState(); }, 0.5},
    {"the host's preset recall",
     [](Brimvale& plug) { EXPECT_EQ(plug.setParamNormalized(iplug::kPresetParam, 0.0), kResultOk); }, 0.2},
    {"a recall through RestorePreset", [](Brimvale& plug) { EXPECT_TRUE(plug.RestorePreset(0)); }, 0.2},
  };
  for (const Recall& recall : recalls)
  {
    std::unique_ptr<Brimvale, ReleasePlug> plug(new Brimvale(iplug::InstanceInfo()));
    ASSERT_EQ(plug->initialize(nullptr), kResultOk);
    const std::vector<char> preset = StateBytes(*plug, "", "", 0.2);
    iplug::IByteChunk presetState;
    presetState.PutBytes(preset.data(), static_cast<int>(preset.size()) - 4); // no bypass flag
    plug->MakePresetFromChunk("Recalled", presetState);
    ASSERT_EQ(SetState(*plug, StateBytes(*plug, "", "", 0.9)), kResultOk);
    auto handler = owned(new LockCheckingHandler(*plug));
    plug->setComponentHandler(handler);

    recall.run(*plug);
    EXPECT_DOUBLE_EQ(plug->GetParam(kBlend)->Value(), recall.blend) << recall.name;
    for (int i = 0; i < plug->NParams(); ++i)
      EXPECT_DOUBLE_EQ(plug->getParamNormalized(static_cast<Vst::ParamID>(i)), plug->GetParamNormalized(i))
        << recall.name << ", parameter " << i;
    // A recall may come on any thread; the timer's tick is the UI thread's.
    iplug::ManualTimer timer([](iplug::Timer&) {}, 20);
    plug->OnTimer(timer);
    plug->OnTimer(timer);

    ASSERT_EQ(handler->Calls().size(), 1u) << recall.name << ": one restart, and no edit";
    EXPECT_EQ(handler->Calls()[0].kind, testhost::RecordingComponentHandler::EKind::kRestart) << recall.name;
    EXPECT_EQ(handler->Calls()[0].id, static_cast<Vst::ParamID>(Vst::kParamValuesChanged)) << recall.name;
    EXPECT_EQ(handler->lockFreeAtRestart, std::vector<bool>{true}) << recall.name;
    plug->setComponentHandler(nullptr);
    plug->terminate();
  }
}

} // namespace
