#pragma once

// How tests script the sysctl stand-in: what it says of the processor's AVX2
// (hw.optional.avx2_0), which by default is what this machine's processor has.
enum class StandInAvx2Answer
{
  kThisProcessor,
  kPresent,     // the setting reads 1
  kAbsent,      // the setting reads 0, as on an x86_64 Mac without AVX2
  kNameMissing, // no such setting, as on systems that predate it
};

void StandInSetAvx2Answer(StandInAvx2Answer answer);
