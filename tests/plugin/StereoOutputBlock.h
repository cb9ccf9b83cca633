// One block of 32-bit stereo output for an instance's process call, laid out as a host hands it
// over: one output bus of two channels, no inputs.
#pragma once

#include "pluginterfaces/vst/ivstaudioprocessor.h"

#include <vector>

namespace brimvaletest
{

struct StereoOutputBlock
{
  explicit StereoOutputBlock(Steinberg::int32 frames) : left(frames), right(frames)
  {
    bus.numChannels = 2;
    bus.channelBuffers32 = channels;
    data.numSamples = frames;
    data.symbolicSampleSize = Steinberg::Vst::kSample32;
    data.numOutputs = 1;
    data.outputs = &bus;
  }
  StereoOutputBlock(const StereoOutputBlock&) = delete;
  StereoOutputBlock& operator=(const StereoOutputBlock&) = delete;

  std::vector<float> left, right;
  float* channels[2] = {left.data(), right.data()};
  Steinberg::Vst::AudioBusBuffers bus{};
  Steinberg::Vst::ProcessData data{};
};

} // namespace brimvaletest
