#pragma once

#include "engine/BrimvaleEngine.h"
#include "engine/EngineMath.h"
#include "engine/FrameSetting.h"

namespace brimvale::engine
{

// n frames of a layer, each as BrimvaleEngine::RenderLayerWithGains with that frame's start and
// speed gives it, left and right side by side.
void RenderLayerFrames(const SampleBuffer& buffer, BrimvaleEngine::LayerState& state, bool play, bool reverse,
                       BrimvaleEngine::StereoSample gains, FrameSetting start, FrameSetting speed, double hostRate,
                       Double2* out, int n);

} // namespace brimvale::engine
