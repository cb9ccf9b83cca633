// A host may set parameters on a thread of its own while the main thread opens and closes the
// editor: the value is the plug-in's at once, and the editor hears of it only from the main
// thread's timer. The ThreadSanitizer lane runs this to find any editor object touched off it.
#include "tests/plugin/ObservedBrimvale.h"

#include "iplug/IPlugManualTimer.h"

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <thread>

namespace
{

using iplug::ManualTimer;
using iplug::Timer;
using iplug::igraphics::IControl;
using iplug::igraphics::IGraphics;
using iplug::igraphics::IRECT;

class Probe : public IControl
{
public:
  using IControl::IControl;
  void Draw(IGraphics&) override {}
};

// An editor whose controls take the values the delegate hands them, as the layout's controls do:
// one on the Blend and layer A's two speed knobs, which the Speed Mode shows one at a time.
class EditorWithControls : public ObservedBrimvale
{
public:
  void SendParameterValueFromDelegate(int paramIdx, double value, bool normalized) override
  {
    Brimvale::SendParameterValueFromDelegate(paramIdx, value, normalized);
  }

  void Open()
  {
    ASSERT_TRUE(OpenEditor());
    blend = GetUI()->AttachControl(new Probe(IRECT(0.f, 0.f, 10.f, 10.f), kBlend));
    rate = GetUI()->AttachControl(new Probe(IRECT(10.f, 0.f, 20.f, 10.f), kSampleASpeed), kCtrlTagSampleARate);
    semi = GetUI()->AttachControl(new Probe(IRECT(20.f, 0.f, 30.f, 10.f), kSampleASemitones), kCtrlTagSampleASemi);
    OnUIOpen();
    UpdateSampleSpeedModeControls();
  }

  IControl* blend = nullptr;
  IControl* rate = nullptr;
  IControl* semi = nullptr;
};

using EditorPtr = std::unique_ptr<EditorWithControls, ReleasePlug>;

TEST(BrimvaleHostThread, AValueSetOnTheHostsThreadIsStoredAtOnceAndMovesTheControlsOnTheTimer)
{
  EditorPtr plug(new EditorWithControls());
  ASSERT_EQ(plug->initialize(nullptr), Steinberg::kResultOk);
  plug->Open();
  const double blendShown = plug->blend->GetValue();
  ASSERT_NE(blendShown, 0.3);
  ASSERT_FALSE(plug->rate->IsHidden());

  std::thread host([&plug] {
    plug->setParamNormalized(kBlend, 0.3);
    plug->setParamNormalized(kSampleASpeedMode, 1.0);
  });
  host.join();
  EXPECT_NEAR(plug->GetParamNormalized(kBlend), 0.3, 1e-9);
  EXPECT_DOUBLE_EQ(plug->GetParam(kSampleASpeedMode)->Value(), 1.0);
  EXPECT_EQ(plug->blend->GetValue(), blendShown) << "no control moves on the host's thread";
  EXPECT_FALSE(plug->rate->IsHidden());

  ManualTimer timer([](Timer&) {}, 20);
  plug->OnTimer(timer);
  EXPECT_NEAR(plug->blend->GetValue(), 0.3, 1e-9);
  EXPECT_TRUE(plug->rate->IsHidden());
  EXPECT_FALSE(plug->semi->IsHidden());
  plug->CloseWindow();
  plug->terminate();
}

TEST(BrimvaleHostThread, TheEditorOpensAndClosesWhileAHostThreadSetsParameters)
{
  EditorPtr plug(new EditorWithControls());
  ASSERT_EQ(plug->initialize(nullptr), Steinberg::kResultOk);
  constexpr int kSets = 2000;
  std::atomic<bool> done{false};
  std::thread host([&plug, &done] {
    for (int i = 0; i < kSets; ++i)
    {
      plug->setParamNormalized(kBlend, (i % 10) / 10.0);
      plug->setParamNormalized(kSampleASpeedMode, i % 2);
    }
    done = true;
  });

  // At least once, however soon the host thread is through.
  ManualTimer timer([](Timer&) {}, 20);
  do
  {
    plug->Open();
    plug->OnTimer(timer);
    plug->CloseWindow();
    plug->OnTimer(timer); // values queued for an editor that has gone touch nothing
  } while (!done.load());
  host.join();

  // Opened again, the controls stand on the last values the host set.
  plug->Open();
  plug->OnTimer(timer);
  EXPECT_NEAR(plug->blend->GetValue(), 0.9, 1e-9);
  EXPECT_TRUE(plug->rate->IsHidden());
  EXPECT_FALSE(plug->semi->IsHidden());
  plug->CloseWindow();
  plug->terminate();
}

} // namespace
