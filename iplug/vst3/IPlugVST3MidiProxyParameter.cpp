#include "iplug/vst3/IPlugVST3MidiProxyParameter.h"

#include "iplug/IPlugParameterText.h"
#include "iplug/vst3/IPlugVST3Utilities.h"

#include <algorithm>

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
  // A controller's value is 0..1 whatever the host asks about, so the text stays short; written with
  // a point whatever locale the host set, as every parameter's text is.
  constexpr int kMostDecimals = 16;
  const std::string text = FormatDecimal(ClampNormalized(valueNormalized), std::clamp(precision, 0, kMostDecimals),
                                         false);
  UTF8ToUTF16Fixed(string, 128, text.c_str());
}

bool IPlugVST3MidiProxyParameter::fromString(const TChar* string, ParamValue& valueNormalized) const
{
  WDL_String text;
  UTF16ToUTF8(text, string, 128);
  bool found = false;
  const double value = ReadDecimal(text.Get(), &found);
  if (!found)
    return false;
  valueNormalized = ClampNormalized(value);
  return true;
}

} // namespace iplug
