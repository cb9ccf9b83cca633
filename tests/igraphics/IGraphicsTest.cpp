/*
 * Exercises the graphics surface's control list and its coordination of controls, delegate and
 * platform through the SurfaceFixture. Each test attaches logging test controls and drives attach,
 * value changes, capture, resize, removal, iteration or dirty tracking, then compares the ordered
 * log entries, control counts and deletion counters. The cache test builds two surfaces of its own
 * to check that the shared bitmap cache survives until the last of them closes.
 */
#include <functional>
#include <memory>

#include "SurfaceFixture.h"
#include "igraphics/IBubbleControl.h"
#include "igraphics/ICornerResizerControl.h"

using namespace iplug;
using namespace iplug::igraphics;

namespace
{

using Surface = SurfaceFixture;

// Attaching runs the control's init, resize, rescale and attached hooks in that order. It then
// gives the control the surface and delegate, and registers its group and its tag 7 for lookup.
TEST_F(Surface, AttachRunsTheHooksInOrderAndSetsTheGroup)
{
  TestControl* pControl = Attach("a", 0, 7, "knobs");
  ASSERT_NE(pControl, nullptr);
  EXPECT_EQ(log.events, (std::vector<std::string>{"a init", "a resize", "a rescale", "a attached"}));
  EXPECT_EQ(pControl->GetUI(), &g);
  EXPECT_EQ(pControl->GetDelegate(), &dlg);
  EXPECT_STREQ(pControl->GetGroup(), "knobs");
  EXPECT_EQ(g.GetControlWithTag(7), pControl);
}

// A second control with tag 3 is refused: Attach returns nullptr, the surface deletes it (sDeleted
// rises by one), and its attached hook never runs. Controls without tags never collide with one
// another.
TEST_F(Surface, DuplicateTagIsRefusedAndTheRefusedControlIsNotLeaked)
{
  TestControl* pFirst = Attach("first", 0, 3);
  const int deletedBefore = TestControl::sDeleted;

  EXPECT_EQ(Attach("second", 1, 3), nullptr);

  EXPECT_EQ(TestControl::sDeleted, deletedBefore + 1);
  EXPECT_EQ(g.NControls(), 1);
  EXPECT_EQ(g.GetControlWithTag(3), pFirst);
  EXPECT_FALSE(Logged("second attached"));

  EXPECT_NE(Attach("untagged 1"), nullptr);
  EXPECT_NE(Attach("untagged 2"), nullptr);
  EXPECT_EQ(g.NControls(), 3);
}

// The background control is inserted at index 0, shifting earlier controls up by one. An index
// past the end gives nullptr.
TEST_F(Surface, BackgroundGoesFirstWhateverTheAttachOrder)
{
  TestControl* pA = Attach("a");
  TestControl* pB = Attach("b");
  IControl* pBackground = g.AttachBackgroundControl(new TestControl(log, "bg", g.GetBounds()));

  ASSERT_EQ(g.NControls(), 3);
  EXPECT_EQ(g.GetControl(0), pBackground);
  EXPECT_EQ(g.GetControl(1), pA);
  EXPECT_EQ(g.GetControl(2), pB);
  EXPECT_EQ(g.GetControl(3), nullptr);
}

// A user edit goes first to the delegate, then to peers on the same parameter, and last to the
// control's action. The control on parameter 1 is not touched.
TEST_F(Surface, UserChangeReachesTheDelegateThenThePeersThenTheAction)
{
  TestControl* pPeer = Attach("peer", 0);
  Attach("other", 1);
  auto* pKnob = static_cast<TestControl*>(g.AttachControl(
    new TestControl(log, "knob", IRECT(0.f, 0.f, 10.f, 10.f), 0, [this](IControl*) { log.Add("action"); })));
  log.Clear();

  pKnob->SetValueFromUserInput(0.5);

  EXPECT_EQ(log.events, (std::vector<std::string>{"send 0 0.500000", "peer from delegate 0 0.500000", "action"}));
  EXPECT_EQ(pPeer->GetValue(), 0.5);
  EXPECT_DOUBLE_EQ(dlg.GetParam(0)->Value(), 0.5);
}

// A user value equal to the stored one sends nothing, runs no action and does not dirty the
// control.
TEST_F(Surface, EqualValueFromTheUserDoesNothing)
{
  auto* pKnob = static_cast<TestControl*>(g.AttachControl(
    new TestControl(log, "knob", IRECT(0.f, 0.f, 10.f, 10.f), 0, [this](IControl*) { log.Add("action"); })));
  pKnob->SetValue(0.3);
  pKnob->SetClean();
  log.Clear();

  pKnob->SetValueFromUserInput(0.3);

  EXPECT_TRUE(log.events.empty());
  EXPECT_FALSE(pKnob->IsDirty());
}

// Dirtying every value with the action sends each value to the delegate and updates its peers
// before moving on to the next value index.
TEST_F(Surface, MultiValueChangeUpdatesThePeersOfEveryValue)
{
  auto* pPad = static_cast<TestControl*>(
    g.AttachControl(new TestControl(log, "pad", IRECT(0.f, 0.f, 10.f, 10.f), {0, 1})));
  TestControl* pGainPeer = Attach("gain", 0);
  TestControl* pPanPeer = Attach("pan", 1);
  pPad->SetValue(0.2, 0);
  pPad->SetValue(0.9, 1);

  pPad->SetDirty(true, kNoValIdx);

  EXPECT_EQ(pGainPeer->GetValue(), 0.2);
  EXPECT_EQ(pPanPeer->GetValue(), 0.9);
  EXPECT_LT(IndexOf("send 0 0.200000"), IndexOf("gain from delegate 0 0.200000"));
  EXPECT_LT(IndexOf("gain from delegate 0 0.200000"), IndexOf("send 1 0.900000"));
}

// UpdatePeers does nothing for kNoValIdx, for a value index the caller lacks, or for a caller with
// no parameter.
TEST_F(Surface, UpdatePeersIgnoresAValueIndexTheCallerDoesNotHave)
{
  TestControl* pCaller = Attach("caller", 0);
  Attach("peer", 0);
  Attach("unlinked 1");
  Attach("unlinked 2");
  log.Clear();

  g.UpdatePeers(pCaller, kNoValIdx);
  g.UpdatePeers(pCaller, 5);
  g.UpdatePeers(g.GetControl(2), 0);

  EXPECT_TRUE(log.events.empty());
}

// While captured, a control ignores delegate values, so a host echo cannot fight the drag. After
// release, the same value is stored.
TEST_F(Surface, CapturedControlIgnoresTheDelegateUntilReleased)
{
  TestControl* pKnob = Attach("knob", 0);
  g.Capture(0, pKnob);

  pKnob->SetValueFromDelegate(0.7);
  EXPECT_EQ(pKnob->GetValue(), 0.);

  g.ReleaseMouseCapture();
  pKnob->SetValueFromDelegate(0.7);
  EXPECT_EQ(pKnob->GetValue(), 0.7);
}

// Releasing the capture also shows a cursor that was hidden for the drag.
TEST_F(Surface, ReleasingCapturesShowsAHiddenCursor)
{
  g.Capture(0, Attach("knob", 0));
  g.SetCursorHidden(true);
  g.ReleaseMouseCapture();
  EXPECT_EQ(g.NCaptures(), 0);
  EXPECT_TRUE(Logged("show cursor"));
}

// The host is asked for the size times the draw scale, so 600 x 200 at 1.5 gives 900 x 300. The
// platform and each control resize before the drawing surface, and the post-resize hook runs last.
TEST_F(Surface, ResizeCallsThePlatformThenTheDrawingSurface)
{
  Attach("a");
  log.Clear();

  g.Resize(600, 200, 1.5f);

  EXPECT_EQ(g.Width(), 600);
  EXPECT_EQ(g.Height(), 200);
  EXPECT_EQ(g.GetDrawScale(), 1.5f);
  EXPECT_EQ(log.events, (std::vector<std::string>{"host resize 900x300 platform", "platform resize parent", "a resize",
                                                  "draw resize", "post resize"}));
}

// Backing scale is screen scale times draw scale, 2 x 1.5 = 3. The host size stays 400 x 300 x
// 1.5, and controls are rescaled rather than resized.
TEST_F(Surface, ScreenScaleResizesThePlatformAndRescalesEveryControl)
{
  Attach("a");
  g.Resize(400, 300, 1.5f);
  log.Clear();

  g.SetScreenScale(2.f);

  EXPECT_EQ(g.GetBackingPixelScale(), 3.f);
  EXPECT_EQ(log.events, (std::vector<std::string>{"host resize 600x450 platform", "platform resize parent", "a rescale",
                                                  "draw resize"}));
}

// The asked scale is bounded by the constraints, so 10 gives 4 within 0.5..4. With inverted bounds
// of 2 and 1, 10 gives 2 and 0.1 gives 1. Width 401 makes each resize differ from the current
// size, and the delegate's maximum width caps 900 at 500.
TEST_F(Surface, ResizeClampsTheScaleAndRespectsTheDelegatesLimits)
{
  const struct
  {
    float lo, hi, asked, want;
  } cases[] = {
    {0.5f, 4.f, 10.f, 4.f},
    {2.f, 1.f, 10.f, 2.f},
    {2.f, 1.f, 0.1f, 1.f},
    {0.5f, 4.f, 0.75f, 0.75f},
  };
  for (const auto& c : cases)
  {
    g.SetScaleConstraints(c.lo, c.hi);
    g.Resize(401, 300, c.asked);
    EXPECT_EQ(g.GetDrawScale(), c.want) << c.asked;
    g.Resize(400, 300, 1.f);
  }

  dlg.mMaxWidth = 500;
  g.Resize(900, 300, 1.f);
  EXPECT_EQ(g.Width(), 500);
}

// A resize to the current size and scale, including 0.25 x 4, which is exactly 1, is skipped
// entirely and keeps the capture.
TEST_F(Surface, ResizeToTheCurrentSizeAndScaleDoesNothing)
{
  Attach("a");
  g.Capture(0, g.GetControl(0));
  log.Clear();

  g.Resize(400, 300, 1.f);
  g.Resize(400, 300, 0.25f * 4.f);

  EXPECT_TRUE(log.events.empty());
  EXPECT_EQ(g.NCaptures(), 1);
}

// Layout runs on resize only after SetLayoutOnResize(true), and then only after the drawing
// surface has resized.
TEST_F(Surface, ResizeRunsTheLayoutAgainOnlyWhenAsked)
{
  g.Resize(500, 300, 1.f);
  EXPECT_FALSE(Logged("layout"));
  g.SetLayoutOnResize(true);
  g.Resize(600, 300, 1.f);
  EXPECT_LT(IndexOf("draw resize"), IndexOf("layout"));
}

// A resize during a drag first ends the host gesture the press began, then releases the capture.
TEST_F(Surface, ResizeDuringADragEndsTheHostGesture)
{
  TestControl* pKnob = Attach("knob", 3);
  g.BeginHostGesture(3); // as the press that captured it did
  g.Capture(0, pKnob);
  log.Clear();

  g.Resize(500, 300, 1.f);

  EXPECT_EQ(log.events.front(), "end 3");
  EXPECT_EQ(g.NCaptures(), 0);
}

// Removing a captured control ends the gesture of every captured control, releases every capture
// and clears hover, with -1 as the hover index. Tag 9 becomes free to attach again.
TEST_F(Surface, RemovingACapturedControlEndsEveryGestureAndReleasesEveryCapture)
{
  TestControl* pKnob = Attach("knob", 3);
  TestControl* pOther = Attach("other", 1, 9);
  g.BeginHostGesture(3); // as the presses that captured them did
  g.BeginHostGesture(1);
  g.Capture(0, pKnob);
  g.Capture(1, pOther);
  g.Hover(pOther);
  log.Clear();

  g.RemoveControlWithTag(9);

  EXPECT_TRUE(Logged("end 3"));
  EXPECT_TRUE(Logged("end 1"));
  EXPECT_EQ(g.NCaptures(), 0);
  EXPECT_EQ(g.GetMouseOver(), nullptr);
  EXPECT_EQ(g.GetMouseOverIdx(), -1);
  EXPECT_EQ(g.GetControlWithTag(9), nullptr);
  EXPECT_EQ(g.NControls(), 1);
  EXPECT_NE(Attach("again", 1, 9), nullptr);
}

// Removing a control that holds no capture leaves the drag and its gesture running. The remaining
// control is dirtied to repaint.
TEST_F(Surface, RemovingAnUncapturedControlLeavesTheDragAlone)
{
  TestControl* pKnob = Attach("knob", 3);
  Attach("other", 1);
  g.Capture(0, pKnob);
  log.Clear();

  g.RemoveControl(1);

  EXPECT_FALSE(Logged("end 3"));
  EXPECT_EQ(g.NCaptures(), 1);
  EXPECT_TRUE(pKnob->IsDirty());
}

TEST_F(Surface, RemoveControlsDeletesFromTheEnd)
{
  for (const char* name : {"a", "b", "c", "d"})
    Attach(name, kNoParameter, name[0]);
  const int deletedBefore = TestControl::sDeleted;

  // RemoveControls(2) deletes the two controls attached last, c and d, and leaves a and b.
  g.RemoveControls(2);

  EXPECT_EQ(TestControl::sDeleted, deletedBefore + 2);
  EXPECT_EQ(g.NControls(), 2);
  EXPECT_EQ(g.GetControlWithTag('c'), nullptr);
  EXPECT_NE(g.GetControlWithTag('b'), nullptr);
}

// Counts deletions so the test can see that a refused corner resizer is destroyed.
struct CountedResizer : ICornerResizerControl
{
  explicit CountedResizer(const IRECT& bounds) : ICornerResizerControl(bounds, 20.f) {}
  ~CountedResizer() override { ++sDeleted; }
  static inline int sDeleted = 0;
};

// Only the first corner resizer is kept, with its mode and layout flag. The second is deleted on
// attach, and iteration visits the resizer after the ordinary controls.
TEST_F(Surface, CornerResizerIsKeptOnceAndIteratedAfterTheOrdinaryControls)
{
  Attach("a");
  auto* pResizer = new CountedResizer(g.GetBounds());
  g.AttachCornerResizer(pResizer, EUIResizerMode::Size, true);
  const int deletedBefore = CountedResizer::sDeleted;
  g.AttachCornerResizer(new CountedResizer(g.GetBounds()), EUIResizerMode::Scale, false);

  EXPECT_EQ(CountedResizer::sDeleted, deletedBefore + 1);
  EXPECT_EQ(g.GetCornerResizer(), pResizer);
  EXPECT_EQ(g.GetResizerMode(), EUIResizerMode::Size);
  EXPECT_TRUE(g.GetLayoutOnResize());

  std::vector<IControl*> order;
  g.ForAllControlsFunc([&order](IControl* pControl) { order.push_back(pControl); });
  EXPECT_EQ(order, (std::vector<IControl*>{g.GetControl(0), pResizer}));
}

// The pad is linked to both parameters, so asking for {0, 1} visits it twice among four visits,
// and it is the first control found for parameter 1. The empty group name matches no control, not
// even ungrouped ones. Hiding by parameter 0 hides both the pad and the gain control.
TEST_F(Surface, IterationByParameterAndGroup)
{
  auto* pPad = g.AttachControl(new TestControl(log, "pad", IRECT(0.f, 0.f, 10.f, 10.f), {0, 1}));
  IControl* pGain = Attach("gain", 0, kNoTag, "left");
  Attach("pan", 1, kNoTag, "right");
  Attach("plain");

  int visits = 0;
  g.ForControlWithParam({0, 1}, [&visits](IControl*) { ++visits; });
  EXPECT_EQ(visits, 4);

  std::vector<IControl*> gainControls;
  g.ForControlWithParam(0, [&](IControl* pControl) { gainControls.push_back(pControl); });
  EXPECT_EQ(gainControls, (std::vector<IControl*>{pPad, pGain}));
  EXPECT_EQ(g.GetControlWithParamIdx(1), pPad);

  std::vector<IControl*> left;
  g.ForControlInGroup("left", [&](IControl* pControl) { left.push_back(pControl); });
  EXPECT_EQ(left, (std::vector<IControl*>{pGain}));
  int ungrouped = 0;
  g.ForControlInGroup("", [&](IControl*) { ++ungrouped; });
  EXPECT_EQ(ungrouped, 0);

  g.HideControl(0, true);
  EXPECT_TRUE(pPad->IsHidden() && pGain->IsHidden());
  EXPECT_FALSE(g.GetControl(2)->IsHidden());
}

// Each iterator calls the function without checking it, so an empty std::function throws
// std::bad_function_call.
TEST_F(Surface, IteratingWithAnEmptyFunctionIsAnError)
{
  EXPECT_THROW(g.ForStandardControlsFunc(nullptr), std::bad_function_call);
  EXPECT_THROW(g.ForAllControlsFunc(nullptr), std::bad_function_call);
  EXPECT_THROW(g.ForControlInGroup("x", nullptr), std::bad_function_call);
}

// A control with a parameter gets the parameter name as its tooltip; one without gets an empty
// tooltip. Enabling tooltips also enables mouse-over tracking.
TEST_F(Surface, ParameterNamesBecomeTooltips)
{
  IControl* pGain = Attach("gain", 0);
  IControl* pPlain = Attach("plain");
  g.EnableTooltips(true);
  g.AssignParamNameToolTips();
  EXPECT_STREQ(pGain->GetTooltip(), "Gain");
  EXPECT_STREQ(pPlain->GetTooltip(), "");
  EXPECT_TRUE(g.MouseOverEnabled());
}

TEST_F(Surface, DirtyAndCleanReachEveryControl)
{
  IControl* pA = Attach("a");
  // Bubble controls are covered too, not only the ordinary controls.
  g.AttachBubbleControl(new IBubbleControl());
  g.SetAllControlsClean();
  EXPECT_FALSE(pA->IsDirty() || g.GetBubbleControl(0)->IsDirty());
  g.SetAllControlsDirty();
  EXPECT_TRUE(pA->IsDirty() && g.GetBubbleControl(0)->IsDirty());
}

// A control that marks parts of itself repaints those parts alone, each padded as a whole control
// is and kept within the control; marked wholly, or asked for too many parts, it repaints all of
// itself once. A part asked for again is kept once, so parts asked for on every tick while nothing
// draws do not pile up.
TEST_F(Surface, DirtyPartsOfAControlAreItsOnlyRegions)
{
  enum EWhole
  {
    kPartsOnly,
    kWholeFirst,
    kWholeAfter
  };
  // Each dirty region is padded by 0.75, so a at (12, 14, 20, 22) repaints as (11.25, 13.25,
  // 20.75, 22.75).
  const IRECT a(12, 14, 20, 22), b(30, 30, 40, 44), whole(10, 10, 50, 50);
  std::vector<IRECT> many;
  // The loop builds kMaxDirtyParts + 1 parts, one more than a control keeps.
  for (int i = 0; i <= static_cast<int>(IControl::kMaxDirtyParts); ++i)
    many.emplace_back(12.f + i, 12.f, 14.f + i, 14.f);
  const struct
  {
    const char* what;
    std::vector<IRECT> parts;
    EWhole whole;
    std::vector<IRECT> regions;
    size_t kept;
  } cases[] = {
    {"two parts", {a, b}, kPartsOnly, {a.GetPadded(0.75f), b.GetPadded(0.75f)}, 2},
    {"a part across the edge", {{40, 0, 70, 20}}, kPartsOnly, {IRECT(39.25f, 9.25f, 50.75f, 20.75f)}, 1},
    {"a part outside", {{60, 60, 70, 70}}, kPartsOnly, {}, 1},
    {"a part asked for again", {a, b, a}, kPartsOnly, {a.GetPadded(0.75f), b.GetPadded(0.75f)}, 2},
    {"more parts than are kept", many, kPartsOnly, {whole.GetPadded(0.75f)}, 0},
    {"parts of a control marked wholly", {a}, kWholeAfter, {whole.GetPadded(0.75f)}, 1},
    {"parts of a control already wholly dirty", {a}, kWholeFirst, {whole.GetPadded(0.75f)}, 0},
  };
  // The part (40, 0, 70, 20) is cut to the control's (10, 10, 50, 50) as (40, 10, 50, 20) before
  // padding. A part wholly outside is still kept but gives no region.
  IControl* pControl = Attach("parted"); // at the whole rectangle above
  for (const auto& c : cases)
  {
    SCOPED_TRACE(c.what);
    g.SetAllControlsClean();
    // Marking the whole control before or after the parts discards the parts, and the single
    // region is the padded whole.
    if (c.whole == kWholeFirst)
      pControl->SetDirty(false);
    for (const IRECT& part : c.parts)
      pControl->SetDirtyPart(part);
    if (c.whole == kWholeAfter)
      pControl->SetDirty(false);
    EXPECT_EQ(pControl->GetDirtyParts().size(), c.kept);
    IRECTList rects;
    EXPECT_EQ(g.IsDirty(rects), !c.regions.empty());
    std::vector<IRECT> regions;
    for (int i = 0; i < rects.Size(); ++i)
      regions.push_back(rects.Get(i));
    EXPECT_EQ(regions, c.regions);
  }
  g.SetAllControlsClean();
  IRECTList rects;
  EXPECT_FALSE(g.IsDirty(rects)) << "clean forgets the parts";
}

// Counts its own destruction into the caller's counter, to check when the shared cache deletes its
// bitmaps.
struct CountedBitmap : APIBitmap
{
  explicit CountedBitmap(int& deleted) : mDeleted(deleted) {}
  ~CountedBitmap() override { ++mDeleted; }
  int& mDeleted;
};

// Both surfaces are users of the static bitmap cache. Closing the first keeps the cached bitmap
// alive, and closing the last deletes it, empties the cache and leaves no users.
TEST(SurfaceCaches, TheLastSurfaceToCloseEmptiesTheSharedCaches)
{
  EventLog log;
  FakeEditorDelegate dlg(log, 0);
  int deleted = 0;
  auto pFirst = std::make_unique<RecordingGraphics>(log, dlg, 100, 100);
  auto pSecond = std::make_unique<RecordingGraphics>(log, dlg, 100, 100);
  {
    // The accessor is scoped so that it is released before either surface closes.
    StaticStorage<APIBitmap>::Accessor cache(IGraphics::BitmapCache());
    cache.Add(new CountedBitmap(deleted), "knob.png");
  }

  pFirst.reset();
  {
    StaticStorage<APIBitmap>::Accessor cache(IGraphics::BitmapCache());
    EXPECT_EQ(cache.Size(), 1);
    EXPECT_EQ(deleted, 0);
  }

  pSecond.reset();
  StaticStorage<APIBitmap>::Accessor cache(IGraphics::BitmapCache());
  EXPECT_EQ(cache.Size(), 0);
  EXPECT_EQ(cache.Users(), 0);
  EXPECT_EQ(deleted, 1);
}

} // namespace
