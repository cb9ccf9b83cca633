/*
 * Exercises IControl through the SurfaceFixture, driving one control at a time and then comparing
 * the fixture's logged events, the control's values and the delegate's parameter values. The tests
 * cover value storage per parameter, dirtying with and without the action, default reset, mouse
 * snapping, geometry, disabled blending, popup menu and text entry prompts, animation, gestures,
 * the VST3 context menu target, automation highlight and hover. The expected numbers follow the
 * fixture's parameters: index 3 maps normalized 0.9 to 90, and index 2 is a four-item list whose
 * item 2 normalizes to 2/3.
 */
#include "SurfaceFixture.h"
#include "igraphics/IPopupMenu.h"

using namespace iplug;
using namespace iplug::igraphics;

namespace
{

using Control = SurfaceFixture;

// The constructor takes one parameter index, a list of them or an empty list, giving one stored
// value per index. LinkedToParam maps a parameter index back to the value index linked to it: in
// {3, 1}, parameter 1 sits at value index 1, and parameter 0 is linked to none.
TEST_F(Control, ConstructionGivesOneValuePerParameter)
{
  TestControl single(log, "single", IRECT(0.f, 0.f, 1.f, 1.f), 2);
  TestControl pair(log, "pair", IRECT(0.f, 0.f, 1.f, 1.f), {3, 1});
  // The explicit initializer_list type makes the empty list select the list constructor, giving a
  // control with no values.
  TestControl none(log, "none", IRECT(0.f, 0.f, 1.f, 1.f), std::initializer_list<int>{});

  EXPECT_EQ(single.NVals(), 1);
  EXPECT_EQ(single.GetParamIdx(), 2);
  EXPECT_EQ(pair.NVals(), 2);
  EXPECT_EQ(pair.GetParamIdx(1), 1);
  EXPECT_EQ(pair.LinkedToParam(1), 1);
  EXPECT_EQ(pair.LinkedToParam(0), kNoValIdx);
  EXPECT_EQ(none.NVals(), 0);
  // A new control's target rectangle equals its drawing rectangle, and it starts dirty so that it
  // draws at least once.
  EXPECT_EQ(single.GetTargetRECT(), single.GetRECT());
  EXPECT_TRUE(single.IsDirty());
}

// Dirtying without the action still clamps the stored 1.7 to the normalized maximum 1. However,
// the action does not run, nothing reaches the delegate, and the peer on parameter 0 keeps 0.
TEST_F(Control, DirtyWithoutActionClampsButSendsNothing)
{
  TestControl* pPeer = Attach("peer", 0);
  auto* pKnob = static_cast<TestControl*>(g.AttachControl(
    new TestControl(log, "knob", IRECT(0.f, 0.f, 10.f, 10.f), 0, [this](IControl*) { log.Add("action"); })));
  pKnob->SetValue(1.7);
  pKnob->SetClean();
  log.Clear();

  pKnob->SetDirty(false, 5);

  EXPECT_EQ(pKnob->GetValue(), 1.);
  EXPECT_TRUE(pKnob->IsDirty());
  EXPECT_TRUE(log.events.empty());
  EXPECT_EQ(pPeer->GetValue(), 0.);
}

// A value coming from the delegate is stored and logged by the control's own hook only. It sends
// nothing back, runs no action and updates no peer, so the log holds exactly one entry.
TEST_F(Control, DelegateValueIsStoredWithoutActionOrEcho)
{
  auto* pKnob = static_cast<TestControl*>(g.AttachControl(
    new TestControl(log, "knob", IRECT(0.f, 0.f, 10.f, 10.f), 0, [this](IControl*) { log.Add("action"); })));
  Attach("peer", 0);
  log.Clear();

  pKnob->SetValueFromDelegate(0.4);

  EXPECT_EQ(log.events, (std::vector<std::string>{"knob from delegate 0 0.400000"}));
  EXPECT_EQ(pKnob->GetValue(), 0.4);
}

TEST_F(Control, DoubleClickResetsToTheDefaultAndTheDefaultReachesTheParameter)
{
  TestControl* pCutoff = Attach("cutoff", 3);
  // Parameter 3 maps normalized 0.9 to 90, which shows that user input reaches the parameter
  // before the reset is tried.
  pCutoff->SetValueFromUserInput(0.9);
  ASSERT_DOUBLE_EQ(dlg.GetParam(3)->Value(), 90.);

  // A double-click puts the parameter's default, normalized 0.5 or 50 in plain units, into both
  // the control and the parameter.
  pCutoff->OnMouseDblClick(20.f, 20.f, IMouseMod());

  EXPECT_DOUBLE_EQ(pCutoff->GetValue(), 0.5);
  EXPECT_DOUBLE_EQ(dlg.GetParam(3)->Value(), 50.);
}

// Value 0 of the pad is linked to parameter 0, and value 1 to index 42, for which GetParam returns
// nullptr. Resetting with kNoValIdx visits every value, so value 0 takes its parameter's default
// 0.25 while value 1 keeps 0.8.
TEST_F(Control, SetValueToDefaultSkipsValuesWithoutAParameter)
{
  auto* pPad = g.AttachControl(new TestControl(log, "pad", IRECT(0.f, 0.f, 10.f, 10.f), {0, 42}));
  pPad->SetValue(0.9, 0);
  pPad->SetValue(0.8, 1);

  pPad->SetValueToDefault(kNoValIdx);

  EXPECT_DOUBLE_EQ(pPad->GetValue(0), 0.25);
  EXPECT_DOUBLE_EQ(pPad->GetValue(1), 0.8);
  EXPECT_EQ(pPad->GetParam(1), nullptr);
}

// The value is the mouse position along the track, with y inverted so that the top gives 1.
// Vertically, y = 150 on the 100..200 track gives 0.5, and y = 133.3 gives (200 - 133.3) / 100 =
// 0.667. Horizontally, x = 50 on 0..200 gives 0.25. Positions off the track clamp to 0 or 1, and x
// = 190 gives 0.95, which the clip range 0.1..0.9 cuts to 0.9.
TEST_F(Control, SnapToMouse)
{
  const IRECT track(0.f, 100.f, 200.f, 200.f);
  const struct
  {
    EDirection dir;
    float x, y;
    double minClip, maxClip, want;
  } cases[] = {
    {EDirection::Vertical, 50.f, 100.f, 0., 1., 1.},       {EDirection::Vertical, 50.f, 200.f, 0., 1., 0.},
    {EDirection::Vertical, 50.f, 150.f, 0., 1., 0.5},      {EDirection::Vertical, 50.f, 20.f, 0., 1., 1.},
    {EDirection::Vertical, 50.f, 900.f, 0., 1., 0.},       {EDirection::Vertical, 50.f, 133.3f, 0., 1., 0.667},
    {EDirection::Horizontal, 50.f, 150.f, 0., 1., 0.25},   {EDirection::Horizontal, -10.f, 150.f, 0., 1., 0.},
    {EDirection::Horizontal, 190.f, 150.f, 0.1, 0.9, 0.9},
  };
  TestControl* pSlider = Attach("slider", 1);
  for (const auto& c : cases)
  {
    pSlider->SnapToMouse(c.x, c.y, c.dir, track, kNoValIdx, c.minClip, c.maxClip);
    EXPECT_NEAR(pSlider->GetValue(), c.want, 1e-12) << c.x << ", " << c.y;
  }
  // Only the last case's value reaches parameter 1, unscaled, so each snap also writes through to
  // the delegate.
  EXPECT_NEAR(dlg.GetParam(1)->Value(), 0.9, 1e-9);
}

// A track without length along the drag has no position on it: the value stays, never NaN.
TEST_F(Control, SnapToMouseOnATrackWithoutLengthLeavesTheValue)
{
  TestControl* pSlider = Attach("slider", 1);
  // This first snap sets 0.25 as the baseline. The next two calls use a track of zero height (top
  // and bottom both 150) and then one of zero width (left and right both 50).
  pSlider->SnapToMouse(50.f, 150.f, EDirection::Horizontal, IRECT(0.f, 100.f, 200.f, 200.f), kNoValIdx);
  ASSERT_NEAR(pSlider->GetValue(), 0.25, 1e-12);
  pSlider->SnapToMouse(50.f, 150.f, EDirection::Vertical, IRECT(0.f, 150.f, 200.f, 150.f), kNoValIdx);
  pSlider->SnapToMouse(50.f, 150.f, EDirection::Horizontal, IRECT(50.f, 100.f, 50.f, 200.f), kNoValIdx);
  EXPECT_NEAR(pSlider->GetValue(), 0.25, 1e-12);
}

// SetPosition clamps x = -5 to 0 and keeps the 30 by 40 size, giving (0, 10, 40, 50). The target
// rectangle moves by the same offset of -10 in x and 0 in y. SetSize clamps the width of -3 to 0
// and resets the target rectangle to the new drawing rectangle.
TEST_F(Control, PositionAndSize)
{
  TestControl* pControl = Attach("c");
  pControl->SetTargetRECT(IRECT(15.f, 12.f, 45.f, 40.f));

  pControl->SetPosition(-5.f, 10.f);
  EXPECT_EQ(pControl->GetRECT(), IRECT(0.f, 10.f, 40.f, 50.f));
  EXPECT_EQ(pControl->GetTargetRECT(), IRECT(5.f, 12.f, 35.f, 40.f));

  pControl->SetSize(-3.f, 20.f);
  EXPECT_EQ(pControl->GetRECT(), IRECT(0.f, 10.f, 0.f, 30.f));
  EXPECT_EQ(pControl->GetTargetRECT(), pControl->GetRECT());
}

// Disabling forces the blend weight to 0.25 and enabling forces it to 1, whatever weight was set
// before.
TEST_F(Control, DisablingSetsTheBlendWeight)
{
  TestControl* pControl = Attach("c");
  const struct
  {
    float before;
    bool disable;
    float want;
  } cases[] = {{1.f, true, 0.25f}, {0.6f, true, 0.25f}, {0.25f, false, 1.f}, {0.1f, false, 1.f}};
  for (const auto& c : cases)
  {
    pControl->SetBlend(IBlend(EBlend::Default, c.before));
    pControl->SetDisabled(c.disable);
    EXPECT_EQ(pControl->GetBlend().mWeight, c.want);
    EXPECT_EQ(pControl->IsDisabled(), c.disable);
  }
}

// A value index outside the control's single value, whether 1 or -1, throws std::out_of_range. The
// one-argument form sets value index 0.
TEST_F(Control, SetParamIdxRefusesAMissingValueIndex)
{
  TestControl* pControl = Attach("c", 0);
  EXPECT_THROW(pControl->SetParamIdx(1, 1), std::out_of_range);
  EXPECT_THROW(pControl->SetParamIdx(1, -1), std::out_of_range);
  pControl->SetParamIdx(2);
  EXPECT_EQ(pControl->GetParamIdx(), 2);
}

// Choosing item 2 of four stores 2 / (4 - 1) = 2/3 as the normalized value, which is 2 in the
// parameter's plain units. DisablePrompt(false) is what lets the selection through.
TEST_F(Control, MenuSelectionSetsTheChosenItemAsTheValue)
{
  TestControl* pMode = Attach("mode", 2);
  pMode->DisablePrompt(false);
  IPopupMenu menu("", 0, false, {"A", "B", "C", "D"});
  menu.SetChosenItemIdx(2);

  pMode->OnPopupMenuSelection(&menu, 0);

  EXPECT_DOUBLE_EQ(pMode->GetValue(), 2. / 3.);
  EXPECT_DOUBLE_EQ(dlg.GetParam(2)->Value(), 2.);
}

// Each call lacks one requirement. Value 0 of the pad links to parameter 42, which the delegate
// lacks. Value index 7 is past the pad's two values. The menu is null. The last control never had
// DisablePrompt(false) called. Nothing may be logged and the pad's value stays 0.
TEST_F(Control, MenuSelectionWithoutAParameterChangesNothing)
{
  IPopupMenu menu("", 0, false, {"A", "B"});
  menu.SetChosenItemIdx(1);
  auto* pPad = g.AttachControl(new TestControl(log, "pad", IRECT(0.f, 0.f, 10.f, 10.f), {42, 2}));
  pPad->DisablePrompt(false);
  TestControl* pPrompting = Attach("prompting", 2);
  log.Clear();

  pPad->OnPopupMenuSelection(&menu, 0);
  pPad->OnPopupMenuSelection(&menu, 7);
  pPad->OnPopupMenuSelection(nullptr, 1);
  pPrompting->OnPopupMenuSelection(&menu, 0);

  EXPECT_TRUE(log.events.empty());
  EXPECT_EQ(pPad->GetValue(0), 0.);
}

// IMouseMod(false, true) is a right-button press. A list parameter opens a menu of its four items,
// titled with the parameter name, with the current item 1 checked; the fixture's choice 3 becomes
// the parameter value and the gesture on parameter 2 ends. Any other parameter opens text entry
// prefilled with its display text and label. Typing 150 is clamped to the parameter's 100.
TEST_F(Control, RightClickPromptsWithAMenuForAnEnumAndATextEntryOtherwise)
{
  TestControl* pMode = Attach("mode", 2);
  TestControl* pCutoff = Attach("cutoff", 3);
  TestControl* pSilent = Attach("silent", 0);
  pMode->DisablePrompt(false);
  pCutoff->DisablePrompt(false);
  pCutoff->SetPromptShowsParamLabel(true);
  g.mMenuChoice = 3;
  log.Clear();

  pMode->OnMouseDown(20.f, 20.f, IMouseMod(false, true));
  EXPECT_EQ(log.events.front(), "menu 4");
  EXPECT_STREQ(g.GetPromptMenu().GetRootTitle(), "Mode");
  EXPECT_TRUE(g.GetPromptMenu().GetItem(1)->GetChecked());
  EXPECT_DOUBLE_EQ(dlg.GetParam(2)->Value(), 3.);
  EXPECT_TRUE(Logged("end 2"));
  EXPECT_EQ(g.GetControlInPopupMenu(), nullptr);

  log.Clear();
  pCutoff->OnMouseDown(20.f, 20.f, IMouseMod(false, true));
  EXPECT_EQ(log.events.front(), "text entry 3 50.0 Hz");
  g.SetControlValueAfterTextEdit("150");
  EXPECT_DOUBLE_EQ(dlg.GetParam(3)->Value(), 100.);
  EXPECT_EQ(g.GetControlInTextEntry(), nullptr);

  log.Clear();
  // The control without the prompt enabled ignores the right click, and a left click never
  // prompts.
  pSilent->OnMouseDown(20.f, 20.f, IMouseMod(false, true));
  pCutoff->OnMouseDown(20.f, 20.f, IMouseMod(true, false));
  EXPECT_TRUE(log.events.empty());
}

TEST_F(Control, DismissedMenuDeliversNoChoice)
{
  TestControl* pMode = Attach("mode", 2);
  pMode->DisablePrompt(false);
  pMode->SetValueFromUserInput(1. / 3.);
  // A menu choice of -1 stands for a dismissed menu, which must leave the stored 1/3 unchanged.
  g.mMenuChoice = -1;

  // Opened by a press, the dismissed menu ends the press's gesture.
  g.BeginHostGesture(2);
  pMode->PromptUserInput(0);

  EXPECT_DOUBLE_EQ(pMode->GetValue(), 1. / 3.);
  EXPECT_TRUE(Logged("end 2"));

  // Opened without one, it neither begins nor ends a gesture.
  log.Clear();
  pMode->PromptUserInput(0);
  EXPECT_FALSE(Logged("begin 2"));
  EXPECT_FALSE(Logged("end 2"));
}

// Typed text names an item when it matches an item's label after trimming whitespace and ignoring
// case. A number, an unknown label, an empty string or two labels match nothing. Each round first
// selects item 1 ("B"), and a matched item i is stored as i / 3 normalized.
TEST_F(Control, TypedTextForAListNamesAnItemOrChangesNothing)
{
  TestControl* pMode = Attach("mode", 2);
  constexpr double kNamesNoItem = -1.;
  const struct
  {
    const char* typed;
    double value;
  } cases[] = {
    {"C", 2.},           {"c", 2.},          {" D\t", 3.},        {"a ", 0.},
    {"E", kNamesNoItem}, {"", kNamesNoItem}, {"2", kNamesNoItem}, {"C D", kNamesNoItem},
  };
  for (const auto& c : cases)
  {
    pMode->SetValueFromUserInput(1. / 3.);
    log.Clear();
    g.CreateTextEntry(*pMode, DEFAULT_TEXT, pMode->GetRECT(), "B", 0);
    g.SetControlValueAfterTextEdit(c.typed);

    // A text that names no item leaves "B", and tells the host of no edit.
    const bool named = c.value != kNamesNoItem;
    EXPECT_DOUBLE_EQ(dlg.GetParam(2)->Value(), named ? c.value : 1.) << '"' << c.typed << '"';
    EXPECT_DOUBLE_EQ(pMode->GetValue(), named ? c.value / 3. : 1. / 3.) << '"' << c.typed << '"';
    EXPECT_EQ(Logged("begin 2"), named) << '"' << c.typed << '"';
    EXPECT_EQ(g.GetControlInTextEntry(), nullptr);
  }
}

// With no parameter, text entry logs -1 as the parameter index, and the typed text goes back to
// the control's own hook for value index 0.
TEST_F(Control, TextEntryForAControlWithoutParameterGoesToTheControl)
{
  TestControl* pControl = Attach("c");
  g.CreateTextEntry(*pControl, DEFAULT_TEXT, IRECT(0.f, 0.f, 40.f, 16.f), "abc", 0);
  EXPECT_TRUE(Logged("text entry -1 abc"));
  g.SetControlValueAfterTextEdit("typed");
  EXPECT_TRUE(Logged("c text typed 0"));
}

// StartAnimation(0) puts progress above 1 at once and keeps the control dirty even after SetClean.
// The first Animate runs the function, whose call to OnEndAnimation runs the end action and clears
// the function while a copy is still running. The second Animate then finds nothing to run, so
// ticks stays 1.
TEST_F(Control, AnimationRunsACopyAndEndsWithTheEndAction)
{
  TestControl* pControl = Attach("c");
  EXPECT_EQ(pControl->GetAnimationProgress(), 0.);
  int ticks = 0;
  pControl->SetAnimation([&ticks](IControl* pCaller) {
    ++ticks;
    pCaller->OnEndAnimation();
  });
  pControl->SetAnimationEndActionFunction([this](IControl*) { log.Add("animation end"); });
  pControl->StartAnimation(0);
  pControl->SetClean();
  EXPECT_TRUE(pControl->IsDirty());
  EXPECT_GT(pControl->GetAnimationProgress(), 1.);

  pControl->Animate();
  pControl->Animate();

  EXPECT_EQ(ticks, 1);
  EXPECT_TRUE(Logged("animation end"));
  EXPECT_FALSE(pControl->GetAnimationFunction());
}

// Attaching a recognizer turns on GetWantsGestures. A second handler for Pinch leaves the first in
// place, as calls reaching 1 shows. A gesture with no handler returns false, and the last gesture
// recorded is the one that was handled.
TEST_F(Control, GesturesGoToTheirHandler)
{
  TestControl* pControl = Attach("c");
  EXPECT_FALSE(pControl->GetWantsGestures());
  int calls = 0;
  pControl->AttachGestureRecognizer(EGestureType::Pinch, [&calls](IControl*, const IGestureInfo&) { ++calls; });
  pControl->AttachGestureRecognizer(EGestureType::Pinch, [](IControl*, const IGestureInfo&) {});

  IGestureInfo info;
  info.type = EGestureType::Pinch;
  EXPECT_TRUE(pControl->OnGesture(info));
  info.type = EGestureType::Rotate;
  EXPECT_FALSE(pControl->OnGesture(info));
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(pControl->GetLastGesture(), EGestureType::Pinch);
  EXPECT_TRUE(pControl->GetWantsGestures());
}

TEST_F(Control, HostContextMenuChoiceReachesTheControl)
{
  TestControl* pControl = Attach("c");
  void* pTarget = nullptr;
  // queryInterface hands out the VST3 IContextMenuTarget with a reference taken, which release()
  // gives back. executeMenuItem passes the tag 4 to the control.
  ASSERT_EQ(pControl->queryInterface(Steinberg::Vst::IContextMenuTarget::iid, &pTarget), Steinberg::kResultOk);
  auto* pMenuTarget = static_cast<Steinberg::Vst::IContextMenuTarget*>(pTarget);

  EXPECT_EQ(pMenuTarget->executeMenuItem(4), Steinberg::kResultOk);
  EXPECT_TRUE(Logged("c context 4"));
  pMenuTarget->release();

  // isTypeOf with true also matches base classes, so FObject is found only when the ancestors are
  // searched.
  EXPECT_STREQ(pControl->isA(), "IControl");
  EXPECT_TRUE(pControl->isTypeOf("FObject", true));
  EXPECT_FALSE(pControl->isTypeOf("FObject", false));
}

// Colour indexes 1 and 7 both give blue, 3 gives yellow, and 0 gives red.
TEST_F(Control, AutomationHighlight)
{
  TestControl* pControl = Attach("c");
  const struct
  {
    int colorIdx;
    IColor want;
  } cases[] = {{1, COLOR_BLUE}, {7, COLOR_BLUE}, {3, COLOR_YELLOW}, {0, COLOR_RED}};
  for (const auto& c : cases)
  {
    pControl->SetPTParameterHighlight(true, c.colorIdx);
    EXPECT_EQ(pControl->GetPTHighlightColor(), c.want);
  }

  // The highlight is a filled circle of radius 2 at (45, 15), five units in from the top right
  // corner of the control's 10..50 square, and it is not drawn once the highlight is switched off.
  pControl->DrawPTHighlight(g);
  EXPECT_TRUE(Logged("fill circle 45.000000 15.000000 2.000000"));
  pControl->SetPTParameterHighlight(false, 0);
  log.Clear();
  pControl->DrawPTHighlight(g);
  EXPECT_TRUE(log.events.empty());
}

// Moving within the control after the first hover does not dirty it. Leaving it clears the hover
// flag and dirties it for a redraw.
TEST_F(Control, HoverRedrawsOnlyOnChange)
{
  TestControl* pControl = Attach("c");
  pControl->OnMouseOver(20.f, 20.f, IMouseMod());
  EXPECT_TRUE(pControl->GetMouseIsOver());
  pControl->SetClean();
  pControl->OnMouseOver(21.f, 20.f, IMouseMod());
  EXPECT_FALSE(pControl->IsDirty());
  pControl->OnMouseOut();
  EXPECT_TRUE(pControl->IsDirty());
  EXPECT_FALSE(pControl->GetMouseIsOver());
}

} // namespace
