// The host-side parameters that stand for MIDI controllers, channel pressure and pitch bend.
#pragma once

#include "public.sdk/source/vst/vstparameters.h"

namespace iplug
{

/** A MIDI controller proxy: a plain normalised value, whose texts are the value clamped to 0..1 —
 *  the value the processor takes from it. The SDK's own conversions print any double the host
 *  asks about, which for huge values runs past the host's 128 characters, and read the host's text
 *  through a conversion that throws on unpaired surrogates. */
class IPlugVST3MidiProxyParameter : public Steinberg::Vst::Parameter
{
public:
  IPlugVST3MidiProxyParameter(const Steinberg::Vst::TChar* title, Steinberg::Vst::ParamID tag,
                              Steinberg::Vst::ParamValue defaultValue, Steinberg::Vst::UnitID unitID);

  void toString(Steinberg::Vst::ParamValue valueNormalized, Steinberg::Vst::String128 string) const override;
  /** False for a text that does not begin with a number, or names no number ("nan"). */
  bool fromString(const Steinberg::Vst::TChar* string, Steinberg::Vst::ParamValue& valueNormalized) const override;

  OBJ_METHODS(IPlugVST3MidiProxyParameter, Parameter)
};

} // namespace iplug
