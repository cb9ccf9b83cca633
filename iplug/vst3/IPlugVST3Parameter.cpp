/*
 * Adapts the plug-in's own parameters, plus a fixed bypass switch, to the SDK's parameter class so
 * the host sees their names, units, steps and texts. Each IPlugVST3Parameter keeps a reference to
 * its IParam and routes every conversion through it. Normalised results are clamped to 0..1.
 */
#include "iplug/vst3/IPlugVST3Parameter.h"

#include "iplug/vst3/IPlugVST3Constants.h"
#include "iplug/vst3/IPlugVST3Utilities.h"

namespace iplug
{

using namespace Steinberg;
using namespace Steinberg::Vst;

namespace
{

// Double parameters report 0 steps, which VST3 reads as continuous. Others report max minus min:
// an int from 0 to 10 gives 10 steps, which is 11 values.
int32 StepCount(const IParam& p)
{
  if (p.Type() == IParam::kTypeDouble)
    return 0;
  return static_cast<int32>(p.GetMax() - p.GetMin());
}

} // namespace

IPlugVST3Parameter::IPlugVST3Parameter(IParam* pParam, ParamID tag, UnitID unitID) : mIPlugParam(*pParam)
{
  UTF8ToUTF16Fixed(info.title, 128, pParam->GetName());
  UTF8ToUTF16Fixed(info.units, 128, pParam->GetLabel());
  precision = pParam->GetDisplayPrecision();
  info.stepCount = StepCount(*pParam);
  // The default is clamped after normalising, so a default outside the range still gives the host
  // a value in 0..1. The current value starts equal to it.
  info.defaultNormalizedValue = valueNormalized = ClampNormalized(pParam->ToNormalized(pParam->GetDefault()));
  info.flags = pParam->GetCanAutomate() ? ParameterInfo::kCanAutomate : 0;
  // Enum parameters are flagged as lists so the host can offer their items as choices.
  if (pParam->Type() == IParam::kTypeEnum)
    info.flags |= ParameterInfo::kIsList;
  info.id = tag;
  info.unitId = unitID;
}

void IPlugVST3Parameter::toString(ParamValue valueNormalized, String128 string) const
{
  WDL_String display;
  mIPlugParam.GetDisplay(valueNormalized, true, display, true);
  UTF8ToUTF16Fixed(string, 128, display.Get());
}

bool IPlugVST3Parameter::fromString(const TChar* string, ParamValue& valueNormalized) const
{
  WDL_String text;
  UTF16ToUTF8(text, string, 128);
  bool found = false;
  const double value = mIPlugParam.StringToValue(text.Get(), &found);
  // Refused, a list's text that names none of its items leaves the host's value as it was.
  if (!found)
    return false;
  valueNormalized = ClampNormalized(mIPlugParam.ToNormalized(value));
  return true;
}

ParamValue IPlugVST3Parameter::toPlain(ParamValue valueNormalized) const
{
  return mIPlugParam.FromNormalized(valueNormalized);
}

ParamValue IPlugVST3Parameter::toNormalized(ParamValue plainValue) const
{
  // Clamped as in fromString, so a plain value past either end maps to 0 or 1.
  return ClampNormalized(mIPlugParam.ToNormalized(plainValue));
}

// kIsBypass lets the host treat this as the plug-in's bypass. Item 0 is off and item 1 is on, so
// normalised 0 and 1 select them.
IPlugVST3BypassParameter::IPlugVST3BypassParameter()
: StringListParameter(STR16("Bypass"), kBypassParam, nullptr,
                      ParameterInfo::kCanAutomate | ParameterInfo::kIsBypass | ParameterInfo::kIsList)
{
  appendString(STR16("off"));
  appendString(STR16("on"));
}

} // namespace iplug
