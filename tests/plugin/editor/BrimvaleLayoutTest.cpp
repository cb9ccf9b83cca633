// The instrument's editor opened for real on the headless platform: the controls of its face, the
// layout after a resize, the speed-mode knobs, the sample labels and what a state change refreshes.
#include "plugin/editor/BVFilterDisplayControl.h"
#include "plugin/editor/BVInitButton.h"
#include "plugin/editor/BVKnobControl.h"
#include "plugin/editor/BVPanelControl.h"
#include "plugin/editor/BVSampleLoadControl.h"
#include "plugin/editor/BVSpeedModeButton.h"
#include "plugin/Brimvale.h"
#include "plugin/BrimvaleMessages.h"

#include "tests/host/TestSignal.h"
#include "tools/wav/WavFile.h"

#include "tests/igraphics/platforms/HeadlessEditor.h"

#include "igraphics/IRECTList.h"
#include "igraphics/ITextControl.h"
#include "igraphics/controls/IVMenuButtonControl.h"
#include "igraphics/controls/IVMeterControl.h"
#include "igraphics/controls/IVSwitchControl.h"
#include "igraphics/platforms/IGraphicsHeadless.h"
#include "iplug/IPlugByteChunk.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

using namespace iplug::igraphics;
using brimvale::editor::BVFilterDisplayControl;
using brimvale::editor::BVInitButton;
using brimvale::editor::BVKnobControl;
using brimvale::editor::BVPanelControl;
using brimvale::editor::BVSampleLoadControl;
using brimvale::editor::BVSpeedModeButton;
using brimvale::editor::ShortFileLabel;

namespace
{

// Deleter for the unique_ptr that owns a plug-in: disposes of it through its own release() instead
// of delete.
struct ReleasePlug
{
  void operator()(Brimvale* plug) const { plug->release(); }
};

// Writes MakeTestSignal(48000, 0.2) as a 16-bit PCM WAV at 48000 Hz into gtest's temporary
// directory and returns the path. A failed write only marks the test failed, so the path is
// returned either way.
std::string WriteSampleWav(const std::string& name)
{
  const std::string path = ::testing::TempDir() + name;
  EXPECT_TRUE(wavwriter::WriteWav(path, testhost::MakeTestSignal(48000, 0.2), 48000, wavwriter::EWavFormat::kPcm16));
  return path;
}

// Each test gets a fresh plug-in and opens its editor in SetUp. ui is fetched from the plug-in on
// every Open, so a pointer held from before a CloseWindow is never used after Reopen.
class BrimvaleEditor : public ::testing::Test
{
protected:
  void SetUp() override { Open(); }
  void TearDown() override { plug->CloseWindow(); }

  void Open()
  {
    // An ASSERT here only leaves Open. Called from SetUp, that fatal failure makes gtest skip the
    // test body.
    ASSERT_NE(plug->OpenWindow(&window), nullptr);
    ui = static_cast<IGraphicsHeadless*>(plug->GetUI());
  }

  void Reopen()
  {
    plug->CloseWindow();
    Open();
  }

  // May yield null for a tag that has no control; Shown and Label guard against that.
  IControl* Tagged(int tag) const { return ui->GetControlWithTag(tag); }

  // A missing tag or a control of another class gives a readable marker string, so a comparison
  // fails with text instead of crashing.
  std::string Label(int tag) const
  {
    auto* control = dynamic_cast<BVSampleLoadControl*>(Tagged(tag));
    return control ? control->GetLabel() : "(no load control)";
  }

  /** The controls of the list that belong to no other control. */
  std::vector<IControl*> TopLevel() const
  {
    std::vector<IControl*> controls;
    for (int i = 0; i < ui->NControls(); ++i)
      if (!ui->GetControl(i)->GetParent())
        controls.push_back(ui->GetControl(i));
    return controls;
  }

  // A tag with no control counts as not shown.
  bool Shown(int tag) const { return Tagged(tag) && !Tagged(tag)->IsHidden(); }

  // Clicks the centre of the rectangle through the headless window, so hit-testing and mouse
  // handling run as they would for a real click.
  void Click(const IRECT& r) { headless::ClickAt(window, r.MW(), r.MH()); }

  // Rectangles of every control in list order, nested ones included, so two snapshots can be
  // compared index by index.
  std::vector<IRECT> Rects() const
  {
    std::vector<IRECT> rects;
    for (int i = 0; i < ui->NControls(); ++i)
      rects.push_back(ui->GetControl(i)->GetRECT());
    return rects;
  }

  std::unique_ptr<Brimvale, ReleasePlug> plug{new Brimvale(iplug::InstanceInfo())};
  HeadlessWindow window{};
  IGraphicsHeadless* ui = nullptr;
};

// The concrete control class a row of the face expects; IsKind checks it with dynamic_cast.
enum class EKind
{
  kPanel,
  kInit,
  kLink,
  kLoad,
  kSpeedMode,
  kToggle,
  kKnob,
  kMenu,
  kFilterDisplay,
  kMeter
};

// paramIdx -1 means the control binds no parameter, and tag -1 skips the tag lookup. A null label
// skips the label check, while "" expects an empty label.
struct Row
{
  EKind kind;
  IRECT rect;
  int paramIdx;
  int tag;
  const char* label;
};

// The face in attachment order, after the background panel.
const Row kFace[] = {
  {EKind::kPanel, IRECT(0, 0, 1480, 360), -1, kCtrlTagPanel, nullptr},
  {EKind::kInit, IRECT(1208, 12, 1254, 36), -1, kCtrlTagInit, nullptr},
  {EKind::kLink, IRECT(1262, 12, 1366, 36), -1, kCtrlTagLink, nullptr},
  {EKind::kLoad, IRECT(26, 104, 208, 138), -1, kCtrlTagSampleALoad, nullptr},
  {EKind::kLoad, IRECT(244, 104, 426, 138), -1, kCtrlTagSampleBLoad, nullptr},
  {EKind::kSpeedMode, IRECT(150, 66, 214, 94), kSampleASpeedMode, -1, nullptr},
  {EKind::kSpeedMode, IRECT(368, 66, 432, 94), kSampleBSpeedMode, -1, nullptr},
  {EKind::kToggle, IRECT(26, 154, 104, 182), kSampleAPlay, -1, "Start/Stop"},
  {EKind::kToggle, IRECT(120, 154, 170, 182), kSampleAReverse, -1, "Rev"},
  {EKind::kKnob, IRECT(25, 208, 69, 286), kSampleALevel, -1, "Lvl"},
  {EKind::kKnob, IRECT(73, 208, 117, 286), kSampleAPan, -1, "Pan"},
  {EKind::kKnob, IRECT(121, 208, 165, 286), kSampleAStart, -1, "Start"},
  {EKind::kKnob, IRECT(169, 208, 213, 286), kSampleASpeed, kCtrlTagSampleARate, "Rate"},
  {EKind::kKnob, IRECT(169, 208, 213, 286), kSampleASemitones, kCtrlTagSampleASemi, "Semi"},
  {EKind::kToggle, IRECT(244, 154, 322, 182), kSampleBPlay, -1, "Start/Stop"},
  {EKind::kToggle, IRECT(338, 154, 388, 182), kSampleBReverse, -1, "Rev"},
  {EKind::kKnob, IRECT(243, 208, 287, 286), kSampleBLevel, -1, "Lvl"},
  {EKind::kKnob, IRECT(291, 208, 335, 286), kSampleBPan, -1, "Pan"},
  {EKind::kKnob, IRECT(339, 208, 383, 286), kSampleBStart, -1, "Start"},
  {EKind::kKnob, IRECT(387, 208, 431, 286), kSampleBSpeed, kCtrlTagSampleBRate, "Rate"},
  {EKind::kKnob, IRECT(387, 208, 431, 286), kSampleBSemitones, kCtrlTagSampleBSemi, "Semi"},
  {EKind::kKnob, IRECT(466, 118, 510, 200), kBlend, kCtrlTagBlend, "A/B"},
  {EKind::kKnob, IRECT(518, 118, 562, 200), kBlendLfo, -1, "LFO"},
  {EKind::kMenu, IRECT(822, 70, 926, 92), kFilterMode, -1, ""},
  {EKind::kKnob, IRECT(602, 118, 654, 200), kFilterCutoff, -1, "Cut"},
  {EKind::kKnob, IRECT(666, 118, 718, 200), kFilterResonance, -1, "Res"},
  {EKind::kKnob, IRECT(730, 118, 782, 200), kFilterDrive, -1, "Drive"},
  {EKind::kKnob, IRECT(794, 118, 846, 200), kFilterLfoA, -1, "LFO A"},
  {EKind::kKnob, IRECT(858, 118, 910, 200), kFilterLfoB, -1, "LFO B"},
  {EKind::kFilterDisplay, IRECT(602, 208, 926, 284), kFilterCutoff, kCtrlTagFilterDisplay, nullptr},
  {EKind::kKnob, IRECT(970, 118, 1022, 200), kMotionARate, -1, "A Rate"},
  {EKind::kKnob, IRECT(1030, 118, 1082, 200), kMotionADepth, -1, "A Dpth"},
  {EKind::kMenu, IRECT(1102, 118, 1190, 140), kMotionAShape, -1, ""},
  {EKind::kMenu, IRECT(1102, 144, 1190, 166), kMotionADestination, -1, ""},
  {EKind::kKnob, IRECT(970, 212, 1022, 294), kMotionBRate, -1, "B Rate"},
  {EKind::kKnob, IRECT(1030, 212, 1082, 294), kMotionBDepth, -1, "B Dpth"},
  {EKind::kMenu, IRECT(1102, 212, 1190, 234), kMotionBShape, -1, ""},
  {EKind::kMenu, IRECT(1102, 238, 1190, 260), kMotionBDestination, -1, ""},
  {EKind::kKnob, IRECT(1230, 118, 1282, 200), kSpaceSize, -1, "Size"},
  {EKind::kKnob, IRECT(1298, 118, 1350, 200), kSpaceDecay, -1, "Decay"},
  {EKind::kKnob, IRECT(1230, 212, 1282, 294), kSpaceMix, -1, "Mix"},
  {EKind::kKnob, IRECT(1298, 212, 1350, 294), kSpaceWidth, -1, "Width"},
  {EKind::kKnob, IRECT(1392, 118, 1444, 202), kMaster, -1, "Master"},
  {EKind::kMeter, IRECT(1446, 118, 1460, 286), -1, kCtrlTagMeter, ""},
};

// Each case turns the dynamic_cast result into a bool, so a control of another class, or a null
// control, gives false. The final return is reached only for a value outside the enum.
bool IsKind(IControl* c, EKind kind)
{
  switch (kind)
  {
  case EKind::kPanel: return dynamic_cast<BVPanelControl*>(c);
  case EKind::kInit: return dynamic_cast<BVInitButton*>(c);
  case EKind::kLink: return dynamic_cast<IURLControl*>(c);
  case EKind::kLoad: return dynamic_cast<BVSampleLoadControl*>(c);
  case EKind::kSpeedMode: return dynamic_cast<BVSpeedModeButton*>(c);
  case EKind::kToggle: return dynamic_cast<IVToggleControl*>(c);
  case EKind::kKnob: return dynamic_cast<BVKnobControl*>(c);
  case EKind::kMenu: return dynamic_cast<IVMenuButtonControl*>(c);
  case EKind::kFilterDisplay: return dynamic_cast<BVFilterDisplayControl*>(c);
  case EKind::kMeter: return dynamic_cast<IVPeakAvgMeterControl<2>*>(c);
  }
  return false;
}

// Exact float equality on all four edges with no tolerance, so a layout that rounds a design
// coordinate by any amount fails.
bool SameRect(const IRECT& a, const IRECT& b)
{
  return a.L == b.L && a.T == b.T && a.R == b.R && a.B == b.B;
}

// For failure messages only; std::to_string prints six decimals, e.g.
// "25.000000,208.000000,69.000000,286.000000".
std::string Str(const IRECT& r)
{
  return std::to_string(r.L) + "," + std::to_string(r.T) + "," + std::to_string(r.R) + "," + std::to_string(r.B);
}

} // namespace

// The background plus the 44 rows make 45 top-level controls, and control i+1 must match kFace[i]
// in class, rectangle, first parameter, tag and label. Rows Rate and Semi of each layer share one
// rectangle because only one of the pair is shown at a time.
TEST_F(BrimvaleEditor, TheFaceHoldsEveryControlInOrderAtItsDesignRectangle)
{
  constexpr int kFaceSize = static_cast<int>(sizeof(kFace) / sizeof(kFace[0]));
  // Keeps the table and the count checked below in step, so a row added to kFace without the
  // editor adding a control fails to compile.
  static_assert(kFaceSize == 44, "the face has 44 controls");
  const std::vector<IControl*> controls = TopLevel();
  ASSERT_EQ(controls.size(), 1u + kFaceSize) << "the background panel and the face";
  EXPECT_TRUE(SameRect(controls[0]->GetRECT(), IRECT(0, 0, 1480, 360)));
  for (int i = 0; i < kFaceSize; ++i)
  {
    const Row& row = kFace[i];
    IControl* c = controls[i + 1];
    const std::string what = "row " + std::to_string(i + 1) + " at " + Str(row.rect);
    EXPECT_TRUE(IsKind(c, row.kind)) << what;
    EXPECT_TRUE(SameRect(c->GetRECT(), row.rect)) << what << ": " << Str(c->GetRECT());
    // A control with no parameter reports -1 here, matching the rows that carry -1.
    EXPECT_EQ(c->GetParamIdx(0), row.paramIdx) << what;
    if (row.tag >= 0)
    {
      // Checks that the tag lookup yields this very control, not merely one at the same place.
      EXPECT_EQ(Tagged(row.tag), c) << what;
    }
    // Only vector-based controls carry a label string, and rows with a null label are not checked.
    if (auto* vector = dynamic_cast<IVectorBase*>(c); vector && row.label)
    {
      EXPECT_STREQ(vector->GetLabelStr(), row.label) << what;
    }
  }
  // The filter display follows cutoff, resonance and mode.
  IControl* display = Tagged(kCtrlTagFilterDisplay);
  // Value 0 is checked by the row as kFilterCutoff; values 1 and 2 must be resonance and mode.
  ASSERT_EQ(display->NVals(), 3);
  EXPECT_EQ(display->GetParamIdx(1), kFilterResonance);
  EXPECT_EQ(display->GetParamIdx(2), kFilterMode);
  EXPECT_TRUE(ui->MouseOverEnabled());
  EXPECT_TRUE(ui->TooltipsEnabled());
}

TEST_F(BrimvaleEditor, OpeningWithoutSamplesShowsLoadAudioAndEveryRateKnob)
{
  // With default parameters both speed modes are 0, so each layer shows its Rate knob and hides
  // Semi.
  EXPECT_EQ(Label(kCtrlTagSampleALoad), "Load audio");
  EXPECT_EQ(Label(kCtrlTagSampleBLoad), "Load audio");
  EXPECT_TRUE(Shown(kCtrlTagSampleARate));
  EXPECT_FALSE(Shown(kCtrlTagSampleASemi));
  EXPECT_TRUE(Shown(kCtrlTagSampleBRate));
  EXPECT_FALSE(Shown(kCtrlTagSampleBSemi));
}

// One layer's speed-mode button and parameter, with its own and the other layer's knob tags, so a
// single loop checks both layers and that neither disturbs the other.
struct SpeedLayer
{
  const char* name;
  IRECT button;
  int modeParam;
  int rateTag, semiTag;
  int otherRateTag, otherSemiTag;
};

const SpeedLayer kSpeedLayers[] = {
  {"A", IRECT(150, 66, 214, 94), kSampleASpeedMode, kCtrlTagSampleARate, kCtrlTagSampleASemi, kCtrlTagSampleBRate,
   kCtrlTagSampleBSemi},
  {"B", IRECT(368, 66, 432, 94), kSampleBSpeedMode, kCtrlTagSampleBRate, kCtrlTagSampleBSemi, kCtrlTagSampleARate,
   kCtrlTagSampleASemi},
};

// Each click flips the layer's mode between 0 and 1. The loop ends every layer back at 0 and scale
// 1.0, so layer B starts from the default state.
TEST_F(BrimvaleEditor, SpeedModeSwapsTheKnobsAtOnceAndAfterAResize)
{
  for (const SpeedLayer& layer : kSpeedLayers)
  {
    SCOPED_TRACE(layer.name);
    // For layer A: the button at 150,66 sets kSampleASpeedMode to 1, Semi replaces Rate, and layer
    // B still shows Rate.
    Click(layer.button);
    EXPECT_EQ(plug->GetParam(layer.modeParam)->Value(), 1.0);
    EXPECT_FALSE(Shown(layer.rateTag));
    EXPECT_TRUE(Shown(layer.semiTag));
    EXPECT_TRUE(Shown(layer.otherRateTag)) << "the other layer keeps its mode";
    EXPECT_FALSE(Shown(layer.otherSemiTag));

    // Same logical size at draw scale 1.2; the relayout the rescale causes must keep the knob
    // chosen by the mode.
    ui->Resize(1480, 360, 1.2f, true);
    EXPECT_FALSE(Shown(layer.rateTag));
    EXPECT_TRUE(Shown(layer.semiTag));

    // Opened with the mode already on semitones, the Semi knob is the one shown.
    Reopen();
    // The new editor reads the mode, already 1, when it is built.
    EXPECT_FALSE(Shown(layer.rateTag));
    EXPECT_TRUE(Shown(layer.semiTag));
    EXPECT_TRUE(Shown(layer.otherRateTag));

    // The second click sets the mode back to 0 and Rate returns.
    Click(layer.button);
    EXPECT_EQ(plug->GetParam(layer.modeParam)->Value(), 0.0);
    EXPECT_TRUE(Shown(layer.rateTag));
    EXPECT_FALSE(Shown(layer.semiTag));
    ui->Resize(1480, 360, 1.f, true);
    EXPECT_TRUE(Shown(layer.rateTag));
    EXPECT_FALSE(Shown(layer.semiTag));
  }
}

// The modes are set and the controls moved and hovered behind the editor's back, so only the
// layout that follows a resize can put them right.
TEST_F(BrimvaleEditor, AResizePutsTheAddressedControlsBackAndShowsEachLayersModeKnob)
{
  // A rectangle none of the addressed controls has at design, so a control put back is told apart
  // from one left where it was moved.
  const IRECT away(700, 300, 740, 340);
  // TopLevel()[10] is kFace[9] because the background comes first; the assert keeps that index
  // tied to the table.
  IControl* untagged = TopLevel()[10]; // layer A's level knob
  ASSERT_TRUE(SameRect(untagged->GetRECT(), IRECT(25, 208, 69, 286)));
  // A control's target may be narrower than its rectangle (a knob's excludes its label): the one
  // the first layout gave it.
  struct Placed
  {
    IControl* control;
    IRECT design, target;
  };
  // Design and target rectangles are recorded before anything moves, starting with the background.
  // Every tagged row except Blend's follows, and Blend is neither moved nor checked.
  std::vector<Placed> putBack = {{ui->GetControl(0), IRECT(0, 0, 1480, 360), ui->GetControl(0)->GetTargetRECT()}};
  for (const Row& row : kFace)
    if (row.tag >= 0 && row.tag != kCtrlTagBlend)
      putBack.push_back({Tagged(row.tag), row.rect, Tagged(row.tag)->GetTargetRECT()});
  // Twelve tagged rows in kFace minus Blend gives 11, plus the background gives 12.
  ASSERT_EQ(putBack.size(), 12u) << "the background, the panel and ten tagged controls";

  // Each round sets new modes and a new scale. The last returns to scale 1.0 with both layers on
  // semitones.
  const struct
  {
    double modeA, modeB;
    float scale;
  } rounds[] = {{1.0, 0.0, 1.2f}, {0.0, 1.0, 1.4f}, {1.0, 1.0, 1.f}};
  for (const auto& round : rounds)
  {
    const std::string what = "modes " + std::to_string(round.modeA) + "/" + std::to_string(round.modeB);
    plug->GetParam(kSampleASpeedMode)->Set(round.modeA);
    plug->GetParam(kSampleBSpeedMode)->Set(round.modeB);
    // Each knob pair shows the opposite of its mode.
    for (const SpeedLayer& layer : kSpeedLayers)
    {
      // The knobs are set the wrong way round. With A on semitones, Rate is unhidden and Semi
      // hidden, so the check after the resize shows the layout chose them from the parameter.
      const bool semitones = plug->GetParam(layer.modeParam)->Value() >= 0.5;
      Tagged(layer.rateTag)->Hide(!semitones);
      Tagged(layer.semiTag)->Hide(semitones);
    }
    for (const Placed& p : putBack)
    {
      // Moved away and marked hovered; the resize must bring back both the rectangle and the
      // narrower target, and clear the hover.
      p.control->SetTargetAndDrawRECTs(away);
      p.control->SetMouseIsOver(true);
    }
    // Moved as well but expected to stay away, since the resize repositions only the addressed
    // controls.
    untagged->SetTargetAndDrawRECTs(away);

    ui->Resize(1480, 360, round.scale, true);
    // Guards that the requested scale took effect before the rectangles are judged.
    ASSERT_NEAR(ui->GetDrawScale(), round.scale, 1e-6f) << what;
    for (const Placed& p : putBack)
    {
      // Rectangles stay in design coordinates at any scale.
      EXPECT_TRUE(SameRect(p.control->GetRECT(), p.design)) << what << ": " << Str(p.control->GetRECT());
      EXPECT_TRUE(SameRect(p.control->GetTargetRECT(), p.target)) << what << ": " << Str(p.control->GetTargetRECT());
      EXPECT_FALSE(p.control->GetMouseIsOver()) << what << " at " << Str(p.design);
    }
    EXPECT_TRUE(SameRect(untagged->GetRECT(), away)) << "an untagged control keeps its rectangle";
    for (const SpeedLayer& layer : kSpeedLayers)
    {
      const bool semitones = plug->GetParam(layer.modeParam)->Value() >= 0.5;
      EXPECT_EQ(Shown(layer.rateTag), !semitones) << what << ", layer " << layer.name;
      EXPECT_EQ(Shown(layer.semiTag), semitones) << what << ", layer " << layer.name;
    }
  }
}

// A drag on the corner handle must change only the draw scale, leaving the logical size and every
// control's rectangle as they were.
TEST_F(BrimvaleEditor, ACornerDragRescalesAndLeavesEveryControlAtItsDesignRectangle)
{
  const std::vector<IRECT> before = Rects();
  // From the resizer's handle to 1.2 times as far from the top-left corner.
  const float x = 1475.f, y = 355.f;
  // Mouse down at 1475,355, inside the 1480 by 360 face near its bottom-right corner.
  headless::SendTo(window, kHeadlessMouseDown, x, y);
  // The drag ends at 1770,426 with a delta of 295,71, which is 1.2 times the start's distance from
  // the top-left, hence the expected scale of 1.2.
  headless::SendTo(window, kHeadlessMouseDrag, x * 1.2f, y * 1.2f, kHeadlessLeft, x * 0.2f, y * 0.2f);
  headless::SendTo(window, kHeadlessMouseUp, x * 1.2f, y * 1.2f);

  EXPECT_NEAR(ui->GetDrawScale(), 1.2f, 1e-3f);
  // The logical size stays 1480 by 360 after the drag.
  EXPECT_EQ(ui->Width(), 1480);
  EXPECT_EQ(ui->Height(), 360);
  const std::vector<IRECT> after = Rects();
  ASSERT_EQ(after.size(), before.size());
  for (size_t i = 0; i < before.size(); ++i)
    EXPECT_TRUE(SameRect(before[i], after[i])) << "control " << i << ": " << Str(after[i]);

  // Below the smallest scale the editor holds at it.
  ui->Resize(1480, 360, 0.5f, true);
  // A request of 0.5 is raised to 0.925.
  EXPECT_NEAR(ui->GetDrawScale(), 0.925f, 1e-6f);
}

TEST_F(BrimvaleEditor, DroppedFilesLoadOrSayUnsupportedAndTheLabelsOutliveTheEditor)
{
  // A long name with non-ASCII characters, so the shortened label must cut it while keeping
  // characters such as ä and – whole.
  const std::string good = WriteSampleWav("Kälte – Nachtflug über dem Fjord.wav");
  const IRECT loadA(26, 104, 208, 138);
  // Dropped on the centre of layer A's load field, so the drop goes to that field by position.
  ui->OnDrop(good.c_str(), loadA.MW(), loadA.MH());
  EXPECT_EQ(plug->GetSampleAPath(), good);
  // The field's label is the same function's output for the stored path, and the next line pins
  // that output.
  EXPECT_EQ(Label(kCtrlTagSampleALoad), ShortFileLabel(good.c_str()));
  EXPECT_EQ(Label(kCtrlTagSampleALoad), "Kälte – Na...m Fjord.wav");

  // Files that are no readable WAV: the label says so, the stored path stays.
  const std::string bad = ::testing::TempDir() + "broken.wav";
  // The temporary stream is flushed and closed at the end of the statement, leaving a file that
  // exists but is not a WAV.
  std::ofstream(bad) << "not a wave file";
  // Unreadable content and a path that does not exist must both be rejected the same way.
  for (const std::string& path : {bad, std::string("/no/such/folder/missing.wav")})
  {
    ui->OnDrop(path.c_str(), loadA.MW(), loadA.MH());
    EXPECT_EQ(Label(kCtrlTagSampleALoad), "Unsupported WAV") << path;
    // A rejected drop keeps the sample loaded before.
    EXPECT_EQ(plug->GetSampleAPath(), good) << path;
  }

  // Reopened, the label comes from the plug-in's state again.
  Reopen();
  // The label is rebuilt from the plug-in's stored path, not kept from the closed editor.
  EXPECT_EQ(Label(kCtrlTagSampleALoad), "Kälte – Na...m Fjord.wav");
  EXPECT_EQ(Label(kCtrlTagSampleBLoad), "Load audio");
}

// A state whose sample file is gone: the field marks the layer missing (not empty, not loaded),
// also after the editor reopens, until the file loads again or INIT clears the layer.
TEST_F(BrimvaleEditor, ASampleWhoseFileIsGoneIsShownMissing)
{
  // Another instance loads the file and serializes its state. The file is then deleted, so the
  // state restored here names a path with nothing behind it.
  const std::string wav = WriteSampleWav("gone.wav");
  std::unique_ptr<Brimvale, ReleasePlug> other{new Brimvale(iplug::InstanceInfo())};
  ASSERT_TRUE(other->LoadSampleA(wav.c_str()));
  iplug::IByteChunk chunk;
  ASSERT_TRUE(other->SerializeState(chunk));
  ASSERT_EQ(std::remove(wav.c_str()), 0);

  auto field = [this](int tag) { return dynamic_cast<BVSampleLoadControl*>(Tagged(tag)); };
  // UnserializeState returns the read position, so a value above 0 means the chunk was read;
  // OnRestoreState then brings the editor up to date.
  ASSERT_GT(plug->UnserializeState(chunk, 0), 0);
  plug->OnRestoreState();
  EXPECT_EQ(plug->GetSampleAPath(), wav);
  // The label still names the file, and IsMissing is what marks it.
  EXPECT_EQ(Label(kCtrlTagSampleALoad), "gone.wav");
  EXPECT_TRUE(field(kCtrlTagSampleALoad)->IsMissing());
  EXPECT_EQ(Label(kCtrlTagSampleBLoad), "Load audio");
  // Layer B had no sample in the state, so it is empty rather than missing.
  EXPECT_FALSE(field(kCtrlTagSampleBLoad)->IsMissing()) << "an empty layer is not missing";

  Reopen();
  EXPECT_EQ(Label(kCtrlTagSampleALoad), "gone.wav");
  EXPECT_TRUE(field(kCtrlTagSampleALoad)->IsMissing());

  // The file back, dropped on the field under its own path.
  WriteSampleWav("gone.wav");
  const IRECT loadA(26, 104, 208, 138);
  // Dropping the restored path again loads it, clearing the missing mark.
  ui->OnDrop(wav.c_str(), loadA.MW(), loadA.MH());
  EXPECT_EQ(Label(kCtrlTagSampleALoad), "gone.wav");
  EXPECT_FALSE(field(kCtrlTagSampleALoad)->IsMissing());
  // Recomputing the labels from the plug-in's state must not bring the mark back now that the file
  // loads.
  plug->UpdateSampleLoadLabels();
  EXPECT_FALSE(field(kCtrlTagSampleALoad)->IsMissing()) << "the plug-in plays the file again";

  ASSERT_EQ(std::remove(wav.c_str()), 0);
  ASSERT_GT(plug->UnserializeState(chunk, 0), 0);
  plug->OnRestoreState();
  // Per the expectation, the state names the file the layer already plays, so deleting the file
  // again does not mark it missing.
  EXPECT_FALSE(field(kCtrlTagSampleALoad)->IsMissing()) << "the layer goes on playing the file it has";
  // The INIT button's rectangle from kFace, clicked by position.
  Click(IRECT(1208, 12, 1254, 36));
  EXPECT_EQ(Label(kCtrlTagSampleALoad), "Load audio");
  EXPECT_FALSE(field(kCtrlTagSampleALoad)->IsMissing());
}

TEST_F(BrimvaleEditor, InitClearsTheSamplesAndEveryParameter)
{
  const std::string good = WriteSampleWav("init.wav");
  ASSERT_TRUE(plug->LoadSampleB(good.c_str()));
  plug->UpdateSampleLoadLabels();
  EXPECT_EQ(Label(kCtrlTagSampleBLoad), "init.wav");
  // Clicking layer A's speed-mode button puts it on semitones, so INIT must also swap the knobs
  // back.
  Click(IRECT(150, 66, 214, 94));
  // Sent as the UI would send it, moving Blend off its default.
  plug->SendParameterValueFromUI(kBlend, 0.9);
  EXPECT_TRUE(Shown(kCtrlTagSampleASemi));

  Click(IRECT(1208, 12, 1254, 36));
  EXPECT_EQ(plug->GetSampleBPath(), "");
  EXPECT_EQ(Label(kCtrlTagSampleBLoad), "Load audio");
  // Compared in plain values, so every parameter must be exactly at its default after INIT.
  for (int i = 0; i < kNumParams; ++i)
    EXPECT_EQ(plug->GetParam(i)->Value(), plug->GetParam(i)->GetDefault()) << plug->GetParam(i)->GetName();
  EXPECT_TRUE(Shown(kCtrlTagSampleARate));
  EXPECT_FALSE(Shown(kCtrlTagSampleASemi));
  // The Blend knob must show the reset value, not the 0.9 it was given.
  EXPECT_DOUBLE_EQ(Tagged(kCtrlTagBlend)->GetValue(), plug->GetParamNormalized(kBlend));
}

TEST_F(BrimvaleEditor, AStateRestoredWhileOpenRefreshesLabelsKnobsAndValues)
{
  // The state of another instance: a sample on B and every parameter away from its default, so
  // both layers on semitones.
  std::unique_ptr<Brimvale, ReleasePlug> other{new Brimvale(iplug::InstanceInfo())};
  const std::string good = WriteSampleWav("restored.wav");
  ASSERT_TRUE(other->LoadSampleB(good.c_str()));
  // Each parameter is moved to the far side of its default. A speed mode whose default is
  // normalized 0 is set to 0.8, which is value 1 and semitones, as the asserts below require.
  for (int i = 0; i < kNumParams; ++i)
  {
    iplug::IParam& param = *other->GetParam(i);
    const double defaultNormalized = param.ToNormalized(param.GetDefault());
    param.SetNormalized(defaultNormalized < 0.5 ? 0.8 : 0.2);
    ASSERT_NE(param.GetNormalized(), defaultNormalized) << param.GetName();
  }
  ASSERT_EQ(other->GetParam(kSampleASpeedMode)->Value(), 1.0);
  ASSERT_EQ(other->GetParam(kSampleBSpeedMode)->Value(), 1.0);
  iplug::IByteChunk chunk;
  ASSERT_TRUE(other->SerializeState(chunk));

  ASSERT_GT(plug->UnserializeState(chunk, 0), 0);
  plug->OnRestoreState();
  // Labels follow the restored paths: B gets the file's name, and A, empty in the state, gets the
  // prompt.
  EXPECT_EQ(Label(kCtrlTagSampleBLoad), "restored.wav");
  EXPECT_EQ(Label(kCtrlTagSampleALoad), "Load audio");
  for (const SpeedLayer& layer : kSpeedLayers)
  {
    EXPECT_TRUE(Shown(layer.semiTag)) << layer.name;
    EXPECT_FALSE(Shown(layer.rateTag)) << layer.name;
  }
  // Counts every control value bound to a parameter; hidden Rate and Semi knobs count too, since
  // TopLevel includes them.
  int bound = 0;
  for (IControl* c : TopLevel())
    for (int v = 0; v < c->NVals(); ++v)
    {
      const int idx = c->GetParamIdx(v);
      if (idx < 0)
        continue;
      ++bound;
      // Compared with the other instance's normalized value, so each control must have been
      // refreshed from the restored state.
      EXPECT_DOUBLE_EQ(c->GetValue(v), other->GetParamNormalized(idx))
        << plug->GetParam(idx)->GetName() << " at " << Str(c->GetRECT());
    }
  // Each parameter binds to one control value, and the filter display's cutoff, resonance and mode
  // are bound a second time.
  EXPECT_EQ(bound, kNumParams + 3) << "every parameter once, and the filter display's three again";
}

// What each message from the plug-in repaints: its control's rectangle, nothing else.
TEST_F(BrimvaleEditor, EachMessageRepaintsOnlyItsControl)
{
  // A message for the control with the given tag, its raw payload and the rectangles it must
  // dirty.
  struct Case
  {
    int tag, msgTag;
    std::vector<unsigned char> data;
    std::vector<IRECT> repainted;
  };
  const double cutoff = 0.3;
  // Raw payload bytes for the panel's scope message.
  PanelScopePayload scope{0.5, 1.0, 0.1, 0.2, 1.0, 1.0, 1, 2};
  // sizeof includes the terminating zero, so the label travels as a C string.
  const char label[] = "pad.wav";
  // Copies the raw bytes of a value into a payload.
  const auto bytes = [](const void* p, size_t n) {
    const auto* b = static_cast<const unsigned char*>(p);
    return std::vector<unsigned char>(b, b + n);
  };
  const Case cases[] = {
    {kCtrlTagFilterDisplay, kMsgTagFilterDisplay, bytes(&cutoff, sizeof(cutoff)), {IRECT(602, 208, 926, 284)}},
    // The panel's previews alone: the Blend preview and the two Motion scopes.
    {kCtrlTagPanel,
     kMsgTagPanelScope,
     bytes(&scope, sizeof(scope)),
     {IRECT(462, 226, 562, 280), IRECT(1102, 168, 1190, 200), IRECT(1102, 262, 1190, 294)}},
    {kCtrlTagSampleALoad, kMsgTagSampleLabel, bytes(label, sizeof(label)), {IRECT(26, 104, 208, 138)}},
  };
  for (const Case& c : cases)
  {
    // A tick draws whatever is pending, so the assert that follows starts each case from a clean
    // editor.
    ui->Tick();
    IRECTList clean;
    ASSERT_FALSE(ui->IsDirty(clean));
    plug->SendControlMsgFromDelegate(c.tag, c.msgTag, static_cast<int>(c.data.size()), c.data.data());
    IRECTList dirty;
    ASSERT_TRUE(ui->IsDirty(dirty)) << c.msgTag;
    // The count must match exactly, so a message that also dirtied some other area fails here.
    ASSERT_EQ(dirty.Size(), static_cast<int>(c.repainted.size())) << c.msgTag;
    // Drawn rectangles take in the pixel around them for antialiased edges.
    for (int i = 0; i < dirty.Size(); ++i)
    {
      const IRECT& r = c.repainted[static_cast<size_t>(i)];
      // Containment both ways bounds each dirty rectangle: for the filter display, 601,207,927,285
      // passes, while anything larger or smaller fails.
      EXPECT_TRUE(dirty.Get(i).Contains(r) && r.GetPadded(1.f).Contains(dirty.Get(i)))
        << c.msgTag << ": " << Str(dirty.Get(i));
    }
  }
}
