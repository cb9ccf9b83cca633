#pragma once

// The extended string encodings that the VST3 SDK names.
#include <CoreFoundation/CoreFoundation.h>
enum
{
  kCFStringEncodingMacCentralEurRoman = 29,
  kCFStringEncodingWindowsLatin1 = 0x0500,
  kCFStringEncodingShiftJIS_X0213_00 = 0x0628
};
