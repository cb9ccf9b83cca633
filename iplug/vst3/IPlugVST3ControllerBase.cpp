/*
 * Builds the host-visible side of a VST3 edit controller and keeps it in step with the plug-in.
 * Initialize lays out a root unit, one unit per parameter group, the plug-in parameters under ids
 * equal to their index, a bypass parameter for effects and, with MIDI input, one unit per channel
 * of CC proxy parameters. Host edits reach plug-in values through SetPlugParamFromHost, and
 * UpdateParams copies plug-in values back under the host-values lock.
 */
#include "iplug/vst3/IPlugVST3ControllerBase.h"

#include "iplug/vst3/IPlugVST3Constants.h"
#include "iplug/vst3/IPlugVST3MidiProxyParameter.h"
#include "iplug/vst3/IPlugVST3Parameter.h"
#include "iplug/vst3/IPlugVST3Utilities.h"

#include "pluginterfaces/vst/ivstchannelcontextinfo.h"

namespace iplug
{

using namespace Steinberg;
using namespace Steinberg::Vst;

namespace
{

// The name is converted into a fixed 128-unit UTF-16 buffer before the new unit is handed to the
// controller.
void AddUnit(EditControllerEx1& controller, const char* name, UnitID id, UnitID parent)
{
  String128 name16{};
  UTF8ToUTF16Fixed(name16, 128, name);
  controller.addUnit(new Unit(name16, id, parent));
}

} // namespace

void IPlugVST3ControllerBase::Initialize(EditControllerEx1& controller, ParameterContainer& parameters,
                                         IEditorDelegate& plug, bool isInstrument, bool midiIn,
                                         const AddParamGroupFunc& addParamGroup)
{
  AddUnit(controller, "Root", kRootUnitId, kNoParentUnitId);

  if (!isInstrument)
    parameters.addParameter(new IPlugVST3BypassParameter());

  for (int i = 0; i < plug.NParams(); ++i)
  {
    IParam* param = plug.GetParam(i);
    UnitID unitID = kRootUnitId;
    const char* group = param->GetGroup();
    if (group && *group)
    {
      // Every unit so far except the root is a group unit, so this counts the known groups: with
      // root plus two groups it is 2, a new group then gets index 2 and unit 3 is added, while the
      // first existing group returns 0 and reuses unit 1.
      const int nGroupsBefore = controller.getUnitCount() - 1;
      const int groupIdx = addParamGroup(group);
      unitID = groupIdx + 1;
      if (groupIdx >= nGroupsBefore)
        AddUnit(controller, group, unitID, kRootUnitId);
    }
    parameters.addParameter(new IPlugVST3Parameter(param, static_cast<ParamID>(i), unitID));
  }

  if (!midiIn)
    return;
  // One above the unit count is above every id given so far: with two groups the MIDI unit is 4,
  // channel 1 gets 5 and channel 2 gets 6.
  const UnitID midiUnit = controller.getUnitCount() + 1;
  AddUnit(controller, "MIDI CCs", midiUnit, kRootUnitId);
  for (int channel = 0; channel < kNumRegisteredCCChannels; ++channel)
  {
    WDL_String channelName;
    channelName.SetFormatted(32, "CH%i", channel + 1);
    const UnitID channelUnit = controller.getUnitCount() + 1;
    AddUnit(controller, channelName.Get(), channelUnit, midiUnit);
    for (int k = 0; k < kCountCCParams; ++k)
    {
      // Same formula as GetMidiControllerAssignment, so a host's CC mapping lands on this proxy;
      // each channel owns a block of kCountCCParams ids.
      const ParamID id = kMIDICCParamStartIdx + static_cast<ParamID>(channel * kCountCCParams + k);
      const char* name = k == kAftertouchCCParam  ? "Channel Aftertouch"
                         : k == kPitchBendCCParam ? "Pitch Bend"
                                                  : IMidiMsg::CCNameStr(k);
      String128 name16{};
      UTF8ToUTF16Fixed(name16, 128, name);
      const double defaultValue = k == kPitchBendCCParam ? 0.5 : 0.0;
      parameters.addParameter(new IPlugVST3MidiProxyParameter(name16, id, defaultValue, channelUnit));
    }
  }
}

// Clamps the normalized value, converts it to the plain range and constrains it before storing;
// the plain value is returned for the caller to pass on.
double IPlugVST3ControllerBase::SetPlugParamFromHost(IEditorDelegate& plug, int paramIdx, double normalized)
{
  IParam* param = plug.GetParam(paramIdx);
  if (!param)
    return 0.0;
  const double value = param->Constrain(param->FromNormalized(ClampNormalized(normalized)));
  param->Set(value);
  return value;
}

void IPlugVST3ControllerBase::UpdateParams(ParameterContainer& parameters, const IEditorDelegate& plug, bool bypassed)
{
  std::lock_guard<std::mutex> lock(mHostValuesMutex);
  for (int i = 0; i < plug.NParams(); ++i)
  {
    if (Parameter* host = parameters.getParameter(static_cast<ParamID>(i)))
      host->setNormalized(ClampNormalized(plug.GetParamNormalized(i)));
  }
  // Instruments get no bypass parameter, so this step is then skipped.
  if (Parameter* bypass = parameters.getParameter(kBypassParam))
    bypass->setNormalized(bypassed ? 1.0 : 0.0);
}

bool IPlugVST3ControllerBase::GetMidiControllerAssignment(int32 busIndex, int16 channel, CtrlNumber midiCCNumber,
                                                          ParamID& tag)
{
  // Only bus 0 and the registered channel and CC ranges map; otherwise false is returned and tag
  // is left as it was.
  if (busIndex != 0 || channel < 0 || channel >= kNumRegisteredCCChannels || midiCCNumber < 0 ||
      midiCCNumber >= kCountCCParams)
    return false;
  tag = kMIDICCParamStartIdx + static_cast<ParamID>(channel * kCountCCParams + midiCCNumber);
  return true;
}

bool IPlugVST3ControllerBase::SetChannelContextInfos(IAttributeList* list)
{
  if (!list)
    return false;

  // Reads a text attribute whose length, when given, limits the characters taken.
  auto readText = [list](IAttributeList::AttrID lengthKey, IAttributeList::AttrID key, WDL_String& out) {
    int64 length = 128;
    list->getInt(lengthKey, length);
    String128 text{};
    // Text is taken only when the host supplies it, with the reported length clamped to 0..128: a
    // length of 300 takes 128 characters, -5 takes none.
    if (list->getString(key, text, sizeof(text)) == kResultTrue)
      UTF16ToUTF8(out, text, static_cast<int>(length < 0 ? 0 : (length > 128 ? 128 : length)));
  };
  readText(ChannelContext::kChannelNameLengthKey, ChannelContext::kChannelNameKey, mChannelName);
  readText(ChannelContext::kChannelUIDLengthKey, ChannelContext::kChannelUIDKey, mChannelUID);
  readText(ChannelContext::kChannelIndexNamespaceLengthKey, ChannelContext::kChannelIndexNamespaceKey,
           mChannelNamespace);

  int64 value = 0;
  if (list->getInt(ChannelContext::kChannelIndexKey, value) == kResultTrue)
    mChannelIndex = static_cast<int32>(value);
  if (list->getInt(ChannelContext::kChannelIndexNamespaceOrderKey, value) == kResultTrue)
    mChannelNamespaceIndex = static_cast<int32>(value);
  if (list->getInt(ChannelContext::kChannelColorKey, value) == kResultTrue)
  {
    // The packed colour is split into red, green and blue bytes; nothing else of it is kept.
    const auto color = static_cast<ChannelContext::ColorSpec>(value);
    mChannelColor[0] = ChannelContext::GetRed(color);
    mChannelColor[1] = ChannelContext::GetGreen(color);
    mChannelColor[2] = ChannelContext::GetBlue(color);
  }
  return true;
}

void IPlugVST3ControllerBase::GetChannelColor(int& r, int& g, int& b) const
{
  r = mChannelColor[0];
  g = mChannelColor[1];
  b = mChannelColor[2];
}

} // namespace iplug
