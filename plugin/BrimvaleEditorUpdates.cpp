// What the plug-in tells its open editor when its state changes behind the controls' backs: the
// parameter values, the sample labels and which of each layer's Rate and Semi knobs is shown.
#include "plugin/Brimvale.h"

#include "plugin/editor/BVSampleLoadControl.h"
#include "plugin/BrimvaleMessages.h"

#include "igraphics/IGraphics.h"

#include <string>

using brimvale::editor::ShortFileLabel;
using iplug::igraphics::IControl;

void Brimvale::OnRestoreState()
{
  SendParameterValuesToEditor();
  UpdateSampleLoadLabels();
  UpdateSampleSpeedModeControls();
}

void Brimvale::SendParameterValuesToEditor()
{
  // Sends the normalised value of every parameter, so each control shows what a restore changed
  // without going through it.
  for (int i = 0; i < NParams(); ++i)
    SendParameterValueFromDelegate(i, GetParamNormalized(i), true);
}

void Brimvale::UpdateSampleLoadLabels()
{
  if (!GetUI())
    return;
  // The label travels as its bytes plus the terminating NUL, hence size + 1. A sample whose file
  // did not load goes under its own message tag.
  auto send = [this](int ctrlTag, const std::string& path, bool missing) {
    const std::string label = ShortFileLabel(path.c_str());
    SendControlMsgFromDelegate(ctrlTag, missing ? kMsgTagMissingSampleLabel : kMsgTagSampleLabel,
                               static_cast<int>(label.size() + 1), label.c_str());
  };
  send(kCtrlTagSampleALoad, GetSampleAPath(), IsSampleAMissing());
  send(kCtrlTagSampleBLoad, GetSampleBPath(), IsSampleBMissing());
}

void Brimvale::UpdateSampleSpeedModeControls()
{
  iplug::igraphics::IGraphics* pGraphics = GetUI();
  if (!pGraphics)
    return;
  auto update = [&](int rateTag, int semiTag, int speedModeParam) {
    IControl* rate = pGraphics->GetControlWithTag(rateTag);
    IControl* semi = pGraphics->GetControlWithTag(semiTag);
    // If a layout lacks either knob, that layer's pair is left as it is.
    if (!rate || !semi)
      return;
    // A speed mode of 0.5 or above means semitones: Semi shows and Rate hides. Below 0.5 it is the
    // reverse, so a value of 1 hides Rate.
    const bool semitones = GetParam(speedModeParam)->Value() >= 0.5;
    rate->Hide(semitones);
    semi->Hide(!semitones);
    // Both are marked for redraw without triggering their actions, so showing a knob sends no
    // value back to the plug-in.
    rate->SetDirty(false);
    semi->SetDirty(false);
  };
  update(kCtrlTagSampleARate, kCtrlTagSampleASemi, kSampleASpeedMode);
  update(kCtrlTagSampleBRate, kCtrlTagSampleBSemi, kSampleBSpeedMode);
}
