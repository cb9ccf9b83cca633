// A press and release that does not turn one of the instrument's knobs, while the knob shows a
// value that is not its parameter's: the host hears of no such value, and the parameter keeps its
// own, as the host reads it and as the state is saved.
#include "tests/host/BrimvaleEditorRoadFixture.h"
#include "tests/host/BrimvaleEditorSpots.h"
#include "tests/host/HostCallChecks.h"
#include "tools/host/Render.h"

#include <functional>
#include <string>

namespace testhost
{
namespace
{

using iplug::igraphics::IRECT;

constexpr Steinberg::Vst::ParamID kBlend = 16, kSpaceMix = 33;

class BrimvaleKnobPress : public BrimvaleEditorRoadFixture
{};

} // namespace

TEST_F(BrimvaleKnobPress, APressThatDoesNotTurnTheKnobWritesNoValueItMerelyShows)
{
  const struct
  {
    const char* what;
    const IRECT& knob;
    Steinberg::Vst::ParamID id;
    std::function<void()> arrange;
  } rows[] = {
    {"Motion A moves the blend knob", kBlendKnob, kBlend,
     [this] {
       AnimateTheBlendKnob();
       Idle(40.f); // a tick of the preview: the knob shows the moving blend
     }},
    {"automation that reached only the audio thread", kSpaceMixKnob, kSpaceMix,
     [this] {
       ASSERT_TRUE(instance->Start(48000.0, 480));
       Channels out;
       ASSERT_TRUE(Render(*instance, 480, 480, {{0, kSpaceMix, 0.2}}, out));
       ASSERT_DOUBLE_EQ(State().params[kSpaceMix], 0.2) << "the plug-in took the automation";
       Idle(40.f); // and its editor was not told: the knob still shows the default
     }},
  };
  for (const auto& row : rows)
  {
    SCOPED_TRACE(row.what);
    ASSERT_NO_FATAL_FAILURE(row.arrange());
    const double hostValue = Normalized(row.id);
    const double savedValue = State().params[row.id];
    const size_t first = handler->Calls().size();

    Click(row.knob.MW(), row.knob.MH());

    const std::vector<RecordingComponentHandler::Call> calls(handler->Calls().begin() + first, handler->Calls().end());
    for (const auto& call : calls)
    {
      if (call.kind != Kind::kPerform)
        continue;
      EXPECT_DOUBLE_EQ(instance->Controller().normalizedParamToPlain(call.id, call.value), savedValue)
        << "performEdit of a value the knob merely shows: " << Describe(call);
    }
    EXPECT_EQ(GestureFault(calls, EmptyGestures::kAllowed), "");
    EXPECT_DOUBLE_EQ(Normalized(row.id), hostValue) << "the parameter as the host reads it";
    EXPECT_DOUBLE_EQ(State().params[row.id], savedValue) << "the parameter as it is saved";
  }
}

} // namespace testhost
