// The editor's face: four control styles from the palette and the 44 controls of the design grid.
#include "plugin/editor/BrimvaleLayout.h"

#include "plugin/editor/BVFilterDisplayControl.h"
#include "plugin/editor/BVInitButton.h"
#include "plugin/editor/BVKnobControl.h"
#include "plugin/editor/BVPalette.h"
#include "plugin/editor/BVPanelControl.h"
#include "plugin/editor/BVSampleLoadControl.h"
#include "plugin/editor/BVSpeedModeButton.h"
#include "plugin/editor/BrimvaleEditorSizes.h"
#include "plugin/BrimvaleIDs.h"
#include "plugin/BrimvaleVersion.h"

#include "igraphics/IGraphics.h"
#include "igraphics/ITextControl.h"
#include "igraphics/MakeGraphics.h"
#include "igraphics/controls/IVMenuButtonControl.h"
#include "igraphics/controls/IVMeterControl.h"
#include "igraphics/controls/IVSwitchControl.h"
#if defined(BRIMVALE_MACOS)
#include "igraphics/platforms/IGraphicsMac.h"
#include "iplug/IPlugPluginBaseCore.h"
#endif

#include <string>

using namespace iplug::igraphics;
using iplug::kNoTag;

namespace brimvale::editor
{
namespace
{

// The base of the four styles: no shadows, a 1 px frame, the palette's colours, and 12 pt label
// text on top with the value text at the bottom. ToggleStyle, MenuStyle and MeterStyle each start
// from a copy of it and change only a few fields.
IVStyle KnobStyle()
{
  IVStyle s = DEFAULT_STYLE;
  s.drawShadows = false;
  s.roundness = 0.12f;
  s.frameThickness = 1.f;
  s.colorSpec.SetColor(kBG, COLOR_BV_PANEL_DARK);
  s.colorSpec.SetColor(kFG, COLOR_BV_CYAN);
  s.colorSpec.SetColor(kPR, COLOR_BV_PINK);
  s.colorSpec.SetColor(kFR, COLOR_BV_FRAME);
  s.colorSpec.SetColor(kHL, WithAlpha(COLOR_BV_CYAN, 81));
  s.colorSpec.SetColor(kSH, WithAlpha(COLOR_BLACK, 0));
  s.labelText = PanelText(12.f, COLOR_BV_TEXT, kAlignCenter, kVAlignTop);
  s.valueText = PanelText(12.f, COLOR_BV_TEXT, kAlignCenter, kVAlignBottom);
  return s;
}

// Toggles keep the knob style but draw their widget in 72% of their rectangle, with a grey
// foreground and amber as the pressed colour.
IVStyle ToggleStyle()
{
  IVStyle s = KnobStyle();
  s.widgetFrac = 0.72f;
  s.colorSpec.SetColor(kFG, IColor(255, 73, 79, 83));
  s.colorSpec.SetColor(kPR, COLOR_BV_AMBER);
  return s;
}

// Menus show their value centred vertically in black text, filling 82% of their rectangle.
IVStyle MenuStyle()
{
  IVStyle s = KnobStyle();
  s.showValue = true;
  s.roundness = 0.08f;
  s.widgetFrac = 0.82f;
  s.valueText.mFGColor = COLOR_BLACK;
  s.valueText.mVAlign = kVAlignMiddle;
  return s;
}

// The meter shows no label, so its well holds only the bars.
IVStyle MeterStyle()
{
  IVStyle s = KnobStyle();
  s.showLabel = false;
  s.colorSpec.SetColor(kFG, WithAlpha(COLOR_BV_ORANGE, 198));
  s.colorSpec.SetColor(kPR, COLOR_BV_ORANGE);
  return s;
}

// The design rectangles of the controls that are put back in place after every resize.
const IRECT kInitRect(1208, 12, 1254, 36);
const IRECT kLinkRect(1262, 12, 1366, 36);
const IRECT kSampleALoadRect(26, 104, 208, 138);
const IRECT kSampleBLoadRect(244, 104, 426, 138);
const IRECT kFilterDisplayRect(602, 208, 926, 284);
// Each layer's Rate and Semi knobs share this slot. UpdateSampleSpeedModeControls shows the one
// that suits the speed mode.
const IRECT kSampleASpeedSlot(169, 208, 213, 286);
const IRECT kSampleBSpeedSlot(387, 208, 431, 286);

// One knob's place, parameter and caption. A tag other than kNoTag lets the knob be found again by
// tag after attachment.
struct KnobPlace
{
  IRECT rect;
  int paramIdx;
  const char* label;
  int tag;
};

// In attachment order; the Rate and Semi knobs of a layer share its fourth slot.
const KnobPlace kSampleAKnobs[] = {
  {IRECT(25, 208, 69, 286), kSampleALevel, "Lvl", kNoTag},
  {IRECT(73, 208, 117, 286), kSampleAPan, "Pan", kNoTag},
  {IRECT(121, 208, 165, 286), kSampleAStart, "Start", kNoTag},
  {kSampleASpeedSlot, kSampleASpeed, "Rate", kCtrlTagSampleARate},
  {kSampleASpeedSlot, kSampleASemitones, "Semi", kCtrlTagSampleASemi},
};
// Layer B's row is layer A's moved 218 px to the right: 25 becomes 243 and 73 becomes 291. Its
// load field moves the same way, from 26 to 244.
const KnobPlace kSampleBKnobs[] = {
  {IRECT(243, 208, 287, 286), kSampleBLevel, "Lvl", kNoTag},
  {IRECT(291, 208, 335, 286), kSampleBPan, "Pan", kNoTag},
  {IRECT(339, 208, 383, 286), kSampleBStart, "Start", kNoTag},
  {kSampleBSpeedSlot, kSampleBSpeed, "Rate", kCtrlTagSampleBRate},
  {kSampleBSpeedSlot, kSampleBSemitones, "Semi", kCtrlTagSampleBSemi},
};
const KnobPlace kBlendKnobs[] = {
  {IRECT(466, 118, 510, 200), kBlend, "A/B", kCtrlTagBlend},
  {IRECT(518, 118, 562, 200), kBlendLfo, "LFO", kNoTag},
};
const KnobPlace kFilterKnobs[] = {
  {IRECT(602, 118, 654, 200), kFilterCutoff, "Cut", kNoTag},
  {IRECT(666, 118, 718, 200), kFilterResonance, "Res", kNoTag},
  {IRECT(730, 118, 782, 200), kFilterDrive, "Drive", kNoTag},
  {IRECT(794, 118, 846, 200), kFilterLfoA, "LFO A", kNoTag},
  {IRECT(858, 118, 910, 200), kFilterLfoB, "LFO B", kNoTag},
};
const KnobPlace kMotionAKnobs[] = {
  {IRECT(970, 118, 1022, 200), kMotionARate, "A Rate", kNoTag},
  {IRECT(1030, 118, 1082, 200), kMotionADepth, "A Dpth", kNoTag},
};
const KnobPlace kMotionBKnobs[] = {
  {IRECT(970, 212, 1022, 294), kMotionBRate, "B Rate", kNoTag},
  {IRECT(1030, 212, 1082, 294), kMotionBDepth, "B Dpth", kNoTag},
};
// Master sits in the Output section, at x 1392 past its left edge of 1380, but it is attached with
// the Space knobs.
const KnobPlace kSpaceKnobs[] = {
  {IRECT(1230, 118, 1282, 200), kSpaceSize, "Size", kNoTag},
  {IRECT(1298, 118, 1350, 200), kSpaceDecay, "Decay", kNoTag},
  {IRECT(1230, 212, 1282, 294), kSpaceMix, "Mix", kNoTag},
  {IRECT(1298, 212, 1350, 294), kSpaceWidth, "Width", kNoTag},
  {IRECT(1392, 118, 1444, 202), kMaster, "Master", kNoTag},
};

// Built once for each AttachFace call, so every control of one kind gets the same style.
struct Styles
{
  IVStyle knob = KnobStyle();
  IVStyle toggle = ToggleStyle();
  IVStyle menu = MenuStyle();
  IVStyle meter = MeterStyle();
};

// The array size is deduced, so a whole table is attached in its listed order. Each knob passes
// its tag, so a tagged knob can be found by tag later.
template <size_t N>
void AttachKnobs(IGraphics& g, const KnobPlace (&knobs)[N], const IVStyle& style)
{
  for (const KnobPlace& k : knobs)
    g.AttachControl(new BVKnobControl(k.rect, k.paramIdx, k.label, style, true, false, -135.f, 135.f, -135.f,
                                      EDirection::Vertical, 4.0, 2.f),
                    k.tag);
}

// Empty off and on texts leave only the label on the toggle.
void AttachToggle(IGraphics& g, const IRECT& r, int paramIdx, const char* label, const IVStyle& style)
{
  g.AttachControl(new IVToggleControl(r, paramIdx, label, style, "", ""));
}

// An empty label: the menu shows only its current value.
void AttachMenu(IGraphics& g, const IRECT& r, int paramIdx, const IVStyle& style)
{
  g.AttachControl(new IVMenuButtonControl(r, paramIdx, "", style, EVShape::Rectangle));
}

// The button gives itself its tooltip.
void AttachSpeedModeButton(IGraphics& g, const IRECT& r, int paramIdx)
{
  g.AttachControl(new BVSpeedModeButton(r, paramIdx));
}

// A layer's load function: the engine decides, and only a path that loaded is kept.
BVSampleLoadControl::LoadFunc SampleLoader(EditorHost& plug, bool layerA)
{
  // Holds plug by reference, so the plug-in must outlive the field. The result is the host's
  // answer, and a false one makes the field show "Unsupported WAV".
  return [&plug, layerA](const char* path) { return layerA ? plug.LoadSampleA(path) : plug.LoadSampleB(path); };
}

// A layer's field, labelled as the plug-in's state has it.
BVSampleLoadControl* SampleLoadField(EditorHost& plug, bool layerA)
{
  // The field opens with the stored path's short name. An empty path gives "Load audio".
  const std::string path = layerA ? plug.GetSampleAPath() : plug.GetSampleBPath();
  // A kept path whose file did not load opens marked "missing" rather than as a playing sample.
  const bool missing = layerA ? plug.IsSampleAMissing() : plug.IsSampleBMissing();
  // The temporary label string lives until the end of this statement, and the constructor copies
  // it into the field.
  return new BVSampleLoadControl(layerA ? kSampleALoadRect : kSampleBLoadRect, ShortFileLabel(path.c_str()).c_str(),
                                 SampleLoader(plug, layerA), missing);
}

// Controls draw in attachment order, so the panel comes first and lies under everything after it.
// It ignores the mouse, so clicks reach the controls above it.
void AttachFace(EditorHost& plug, IGraphics& g)
{
  const Styles styles;
  const IRECT bounds = g.GetBounds();

  g.AttachControl(new BVPanelControl(bounds), kCtrlTagPanel);
  // The lambda holds plug by reference, just as the load functions do.
  g.AttachControl(new BVInitButton(kInitRect, [&plug] { plug.ResetToInitState(); }), kCtrlTagInit);
  auto* link = new IURLControl(kLinkRect, (std::string("by ") + brimvale::kMakerName).c_str(), brimvale::kMakerURL,
                               PanelText(11.f, COLOR_BV_MUTED, kAlignNear, kVAlignMiddle), COLOR_TRANSPARENT,
                               COLOR_BV_CYAN, COLOR_BV_AMBER);
  link->SetTooltip((std::string("Visit ") + brimvale::kMakerName + " on the web").c_str());
  g.AttachControl(link, kCtrlTagLink);
  // The tags let the plug-in send label messages to each field, and let LaterLayout put the field
  // back.
  g.AttachControl(SampleLoadField(plug, true), kCtrlTagSampleALoad);
  g.AttachControl(SampleLoadField(plug, false), kCtrlTagSampleBLoad);
  AttachSpeedModeButton(g, IRECT(150, 66, 214, 94), kSampleASpeedMode);
  AttachSpeedModeButton(g, IRECT(368, 66, 432, 94), kSampleBSpeedMode);

  AttachToggle(g, IRECT(26, 154, 104, 182), kSampleAPlay, "Start/Stop", styles.toggle);
  AttachToggle(g, IRECT(120, 154, 170, 182), kSampleAReverse, "Rev", styles.toggle);
  AttachKnobs(g, kSampleAKnobs, styles.knob);
  AttachToggle(g, IRECT(244, 154, 322, 182), kSampleBPlay, "Start/Stop", styles.toggle);
  AttachToggle(g, IRECT(338, 154, 388, 182), kSampleBReverse, "Rev", styles.toggle);
  AttachKnobs(g, kSampleBKnobs, styles.knob);

  AttachKnobs(g, kBlendKnobs, styles.knob);
  AttachMenu(g, IRECT(822, 70, 926, 92), kFilterMode, styles.menu);
  AttachKnobs(g, kFilterKnobs, styles.knob);
  // The display follows the same cutoff, resonance and mode parameters as the knobs and menu above
  // it.
  g.AttachControl(new BVFilterDisplayControl(kFilterDisplayRect, kFilterCutoff, kFilterResonance, kFilterMode),
                  kCtrlTagFilterDisplay);

  AttachKnobs(g, kMotionAKnobs, styles.knob);
  AttachMenu(g, IRECT(1102, 118, 1190, 140), kMotionAShape, styles.menu);
  AttachMenu(g, IRECT(1102, 144, 1190, 166), kMotionADestination, styles.menu);
  AttachKnobs(g, kMotionBKnobs, styles.knob);
  AttachMenu(g, IRECT(1102, 212, 1190, 234), kMotionBShape, styles.menu);
  AttachMenu(g, IRECT(1102, 238, 1190, 260), kMotionBDestination, styles.menu);

  AttachKnobs(g, kSpaceKnobs, styles.knob);
  // The meter takes the same rectangle that the panel draws as a dark well, so its two channels, L
  // and R, fill that well exactly.
  g.AttachControl(
    new IVPeakAvgMeterControl<2>(BVPanelControl::MeterWell(), "", styles.meter, EDirection::Vertical, {"L", "R"}),
    kCtrlTagMeter);
}

// Runs only while the editor has no controls. Layout on resize makes the layout function run again
// after each resize, and those later calls go to LaterLayout.
void FirstLayout(EditorHost& plug, IGraphics& g)
{
  g.SetLayoutOnResize(true);
  g.SetScaleConstraints(static_cast<float>(kMinScale), static_cast<float>(kMaxScale));
  g.AttachCornerResizer(EUIResizerMode::Scale, true, WithAlpha(COLOR_BV_CYAN_DIM, 107), COLOR_BV_CYAN, COLOR_BV_AMBER,
                        22.f);
  g.AttachPanelBackground(IPattern(COLOR_BV_BG));
  g.AttachTextEntryControl();
  IText menuText = DEFAULT_LABEL_TEXT;
  menuText.mFGColor = COLOR_BV_TEXT;
  // An empty rectangle for the popup menu control.
  g.AttachPopupMenuControl(menuText, IRECT());
  g.AttachBubbleControl(DEFAULT_TEXT);
  g.EnableMouseOver(true);
  g.EnableTooltips(true);
  g.LoadFont(brimvale::kFontName, brimvale::kFontFile);
  AttachFace(plug, g);
  // Called last, because it needs the tagged Rate and Semi knobs to be attached already.
  plug.UpdateSampleSpeedModeControls();
}

// A missing control, one not found by its tag, is skipped. Clearing mouse-over stops a hover state
// from staying on after the resize, and OnResize lets the control work out its layout again.
void PutBack(IControl* pControl, const IRECT& r)
{
  if (!pControl)
    return;
  pControl->SetTargetAndDrawRECTs(r);
  pControl->SetMouseIsOver(false);
  pControl->OnResize();
}

// After a resize only the drawing scale has changed: the controls the plug-in addresses go back
// to their design rectangles, the others keep theirs.
void LaterLayout(EditorHost& plug, IGraphics& g)
{
  const IRECT bounds = g.GetBounds();
  // Control 0 and the panel are stretched to the new bounds. Every other entry goes back to a
  // fixed design rectangle.
  PutBack(g.GetControl(0), bounds);
  PutBack(g.GetControlWithTag(kCtrlTagPanel), bounds);
  // The Rate and Semi knobs of a layer all go back to their one shared slot.
  const std::pair<int, IRECT> tagged[] = {
    {kCtrlTagInit, kInitRect},
    {kCtrlTagLink, kLinkRect},
    {kCtrlTagSampleALoad, kSampleALoadRect},
    {kCtrlTagSampleBLoad, kSampleBLoadRect},
    {kCtrlTagFilterDisplay, kFilterDisplayRect},
    {kCtrlTagMeter, BVPanelControl::MeterWell()},
    {kCtrlTagSampleARate, kSampleASpeedSlot},
    {kCtrlTagSampleASemi, kSampleASpeedSlot},
    {kCtrlTagSampleBRate, kSampleBSpeedSlot},
    {kCtrlTagSampleBSemi, kSampleBSpeedSlot},
  };
  for (const auto& [tag, rect] : tagged)
    PutBack(g.GetControlWithTag(tag), rect);
  // The shared slot now holds both knobs again, so the speed mode decides once more which one
  // shows.
  plug.UpdateSampleSpeedModeControls();
}

} // namespace

IGraphics* MakeBrimvaleGraphics(IGEditorDelegate& delegate, [[maybe_unused]] const iplug::IPluginBaseCore& identity)
{
  // The editor opens at the design size and kOpenScale and redraws at 60 frames per second.
  IGraphics* pGraphics = MakeGraphics(delegate, kDesignWidth, kDesignHeight, 60, kOpenScale);
#if defined(BRIMVALE_MACOS)
  // The bundle's identity finds its resources and fonts, and the shared folder is named after the
  // plug-in; on Windows the module's own resources serve instead.
  auto* pMacGraphics = static_cast<IGraphicsMac*>(pGraphics);
  // Only the macOS build uses identity. On other builds the [[maybe_unused]] keeps the unused
  // parameter from raising a warning.
  pMacGraphics->SetBundleID(identity.GetBundleID());
  pMacGraphics->SetAppGroupID(identity.GetAppGroupID());
  pMacGraphics->SetSharedResourcesSubPath(identity.GetPluginName());
#endif
  return pGraphics;
}

void LayoutBrimvaleEditor(EditorHost& plug, IGraphics* pGraphics)
{
  // With no graphics there is nothing to lay out.
  if (!pGraphics)
    return;
  // The first call builds the face; each later call, after a resize, only puts the addressed
  // controls back in place.
  if (pGraphics->NControls() == 0)
    FirstLayout(plug, *pGraphics);
  else
    LaterLayout(plug, *pGraphics);
}

} // namespace brimvale::editor
