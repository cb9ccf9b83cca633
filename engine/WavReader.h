#pragma once

#include "engine/ByteSource.h"
#include "engine/SampleBuffer.h"

#include <cstdint>

namespace brimvale::engine
{

// Decodes a RIFF/WAVE stream of 16-, 24- or 32-bit PCM or 32-bit float, mono or stereo, into the
// channels and rate of out (its name is the caller's). False when the stream is not such a file or
// its sample is longer than kMaxSampleFrames; out is then unchanged. The memory set aside is the
// sample's floats and one piece of the stream's bytes (256 KiB at most), decoded a piece at a time;
// a body that is not kept is never read.
bool ReadWavSamples(ByteSource& source, SampleBuffer& out);

} // namespace brimvale::engine
