// The instrument's own editor, attached on the headless platform through the built module, with
// the instance's saved state at hand.
#pragma once

#include "tests/host/EditorRoadFixture.h"
#include "tools/host/BrimvaleState.h"

#include <vector>

namespace testhost
{

class BrimvaleEditorRoadFixture : public EditorRoadFixture
{
protected:
  BrimvaleEditorRoadFixture() : EditorRoadFixture(BRIMVALE_BUNDLE_PATH) {}

  BrimvaleState State()
  {
    std::vector<char> bytes;
    EXPECT_TRUE(instance->GetState(bytes));
    auto state = BrimvaleState::Parse(bytes);
    EXPECT_TRUE(state);
    return state ? *state : BrimvaleState{};
  }

  /** A host's restore, then the timer tick on which the open editor shows it. */
  void SetStateAndTick(const BrimvaleState& state)
  {
    ASSERT_EQ(instance->SetState(state.Bytes()), Steinberg::kResultOk);
    Idle(20.f);
  }

  /** Motion A on the blend at full depth, a cycle a second: from the next tick on, the blend knob
   *  shows the blend 0.325 away from the parameter, on one side or the other. */
  void AnimateTheBlendKnob()
  {
    BrimvaleState state = State();
    state.params[17] = 1.0; // Blend LFO
    state.params[24] = 1.0; // Motion A Rate
    state.params[25] = 1.0; // Motion A Depth
    state.params[26] = 4.0; // Motion A Shape: Random, always 0.65 away from the middle
    state.params[27] = 0.0; // Motion A Destination: Blend
    SetStateAndTick(state);
  }
};

} // namespace testhost
