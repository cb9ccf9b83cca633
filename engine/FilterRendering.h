#pragma once

#include "engine/Biquad.h"
#include "engine/EngineMath.h"
#include "engine/FilterMode.h"
#include "engine/FrameSetting.h"
#include "engine/StateVariableFilter.h"

namespace brimvale::engine
{

// One channel's records of the filter bank.
struct FilterChannel
{
  StateVariableFilter& stage1;
  StateVariableFilter& stage2;
  Biquad& allpass;
};

// What stands still through a block.
struct FilterSettings
{
  double fs; // at least 1000 Hz
  double resonance;
  double emphasis;
  FilterMode mode; // may hold a value outside the list: it passes the signal through
};

// n frames of the driven mix (left and right side by side) through stage 1 and the mode's output,
// limited to +-4 for the Space stage. The coefficients follow each frame's cutoff; a record the
// mode leaves idle keeps its coefficients and state.
void FilterFrames(const FilterChannel& left, const FilterChannel& right, const FilterSettings& settings,
                  FrameSetting cutoff, const Double2* driven, float* dryLeft, float* dryRight, int n);

} // namespace brimvale::engine
