#include "iplug/vst3/IPlugVST3MidiProxyParameter.h"

#include "iplug/vst3/IPlugVST3Utilities.h"

#include <cmath>
#include <cstdio>

namespace iplug
{

using namespace Steinberg;
using namespace Steinberg::Vst;

IPlugVST3MidiProxyParameter::IPlugVST3MidiProxyParameter(const TChar* title, ParamID tag, ParamValue defaultValue,
                                                         UnitID unitID)
: Parameter(title, tag, nullptr, defaultValue, 0, 0, unitID)
{}

void IPlugVST3MidiProxyParameter::toString(ParamValue valueNormalized, String128 string) const
{
  char text[128];
  std::snprintf(text, sizeof(text), "%.*f", static_cast<int>(precision), ClampNormalized(valueNormalized));
  UTF8ToUTF16Fixed(string, 128, text);
}

bool IPlugVST3MidiProxyParameter::fromString(const TChar* string, ParamValue& valueNormalized) const
{
  WDL_String text;
  UTF16ToUTF8(text, string, 128);
  double value = 0.0;
  if (std::sscanf(text.Get(), "%lf", &value) != 1 || std::isnan(value))
    return false;
  valueNormalized = ClampNormalized(value);
  return true;
}

} // namespace iplug
