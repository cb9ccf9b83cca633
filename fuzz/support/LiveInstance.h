// A Brimvale instance set up as a host plays it: initialised, 48 kHz in blocks of up to kFrames
// 32-bit frames, its stereo output on, processing. It lives for the whole fuzz run, as an instance
// lives through a session.
#pragma once

#include "plugin/Brimvale.h"

#include <cmath>
#include <cstring>

struct LiveInstance
{
  static constexpr Steinberg::int32 kFrames = 64;

  Brimvale* plug = new Brimvale(iplug::InstanceInfo());
  float left[kFrames] = {};
  float right[kFrames] = {};
  float* channels[2] = {left, right};

  LiveInstance()
  {
    using namespace Steinberg::Vst;
    plug->initialize(nullptr);
    ProcessSetup setup{kRealtime, kSample32, kFrames, 48000.0};
    plug->setupProcessing(setup);
    plug->activateBus(kAudio, kOutput, 0, true);
    plug->setActive(true);
    plug->setProcessing(true);
  }

  // Fills the output with NaN, so that a block must write over every frame it renders.
  void PoisonOutput()
  {
    std::memset(left, 0xFF, sizeof(left));
    std::memset(right, 0xFF, sizeof(right));
  }

  bool OutputIsFinite(Steinberg::int32 frames) const
  {
    for (Steinberg::int32 i = 0; i < frames; ++i)
      if (!std::isfinite(left[i]) || !std::isfinite(right[i]))
        return false;
    return true;
  }
};
