// Which control receives each event, the captures and hover that carry a gesture, the host's edit
// gestures around them, and the computer keyboard played as a MIDI keyboard.
#include "SurfaceFixture.h"

#include "igraphics/controls/IVKnobControl.h"
#include "igraphics/controls/IVSliderControl.h"
#include "iplug/IPlugMidi.h"

#include <functional>
#include <limits>

using namespace iplug::igraphics;

namespace
{

// A control that logs the input it receives.
class InputControl : public TestControl
{
public:
  // The base is initialized before mName, so TestControl receives name before the move empties it;
  // the copy kept here prefixes every entry this control logs.
  InputControl(EventLog& log, std::string name, const IRECT& bounds, int paramIdx = iplug::kNoParameter)
  : TestControl(log, name, bounds, paramIdx)
  , mLog(log)
  , mName(std::move(name))
  {}

  // The R flag on the modifier picks the entry, so a right press logs "button right down" and a
  // left press "button down".
  void OnMouseDown(float, float, const IMouseMod& mod) override { mLog.Add(mName + (mod.R ? " right down" : " down")); }
  void OnMouseUp(float, float, const IMouseMod&) override { mLog.Add(mName + " up"); }
  void OnMouseDrag(float x, float y, float, float, const IMouseMod&) override
  {
    // Coordinates are truncated to whole numbers so entries compare exactly; a drag to (200.f,
    // 250.f) logs "knob drag 200,250".
    mLog.Add(mName + " drag " + std::to_string(static_cast<int>(x)) + "," + std::to_string(static_cast<int>(y)));
  }
  void OnMouseDblClick(float, float, const IMouseMod&) override { mLog.Add(mName + " double"); }
  // A tenth of the range per notch, as a knob turns.
  void OnMouseWheel(float, float, const IMouseMod&, float d) override
  {
    // std::to_string of a float prints six decimals, so a notch of 1.f logs "wheel 1.000000".
    mLog.Add(mName + " wheel " + std::to_string(d));
    // Adds to the control's own value, not the parameter's: from 0 one notch sends 0.1, and a
    // notch of -1 from there sends 0.
    SetValueFromUserInput(GetValue() + d / 10.);
  }
  void OnMouseOver(float x, float y, const IMouseMod& mod) override
  {
    // Tested before the base call updates the hover state, so only the move that enters the
    // control logs "over", not every later move inside it.
    if (!GetMouseIsOver())
      mLog.Add(mName + " over");
    IControl::OnMouseOver(x, y, mod);
  }
  void OnMouseOut() override
  {
    // Logs "out" only when the control was hovered, so an out sent to a control that was never
    // entered leaves no entry.
    if (GetMouseIsOver())
      mLog.Add(mName + " out");
    IControl::OnMouseOut();
  }
  bool OnKeyDown(float, float, const IKeyPress& key) override
  {
    mLog.Add(mName + " key " + std::to_string(key.VK));
    // The return tells the surface whether the key was consumed; with false the editor's key
    // handler is still asked afterwards.
    return mHandlesKeys;
  }
  void OnTouchCancelled(float, float, const IMouseMod&) override { mLog.Add(mName + " cancelled"); }
  void OnDrop(const char* str) override { mLog.Add(mName + " drop " + str); }
  // Logs instead of adding menu items; a right press on a parameter control reaches this and not
  // OnMouseDown.
  void CreateContextMenu(IPopupMenu&) override { mLog.Add(mName + " context menu"); }

  // Public so a test can switch key handling on partway through.
  bool mHandlesKeys = false;

private:
  // The fixture declares log before the surface g, so the log outlives every control that g
  // destroys.
  EventLog& mLog;
  std::string mName;
};

// Defaults to a left-button press; dX and dY keep whatever IMouseInfo starts them at.
IMouseInfo Point(float x, float y, IMouseMod mod = IMouseMod(true))
{
  IMouseInfo info;
  info.x = x;
  info.y = y;
  info.ms = mod;
  return info;
}

// The deltas matter to the surface: a drag whose deltas are both zero is not delivered.
IMouseInfo Move(float x, float y, float dX, float dY, IMouseMod mod = IMouseMod(true))
{
  IMouseInfo info = Point(x, y, mod);
  info.dX = dX;
  info.dY = dY;
  return info;
}

class InputDispatch : public SurfaceFixture
{
protected:
  InputControl* Add(const std::string& name, const IRECT& r, int paramIdx = iplug::kNoParameter)
  {
    // The cast back to InputControl holds because the attached object was built as one.
    return static_cast<InputControl*>(g.AttachControl(new InputControl(log, name, r, paramIdx)));
  }

  void Click(float x, float y, IMouseMod mod = IMouseMod(true))
  {
    // Down and up at the same point with the same modifier, so a plain click logs the pair "X
    // down", "X up".
    g.OnMouseDown({Point(x, y, mod)});
    g.OnMouseUp({Point(x, y, mod)});
  }

  // The events logged since the last call, without the hover and attach noise.
  std::vector<std::string> Taken()
  {
    std::vector<std::string> taken;
    // Hover entries are dropped by substring, so any other entry containing " over" or " out"
    // would be dropped as well.
    for (const std::string& e : log.events)
      if (e.find(" over") == std::string::npos && e.find(" out") == std::string::npos)
        taken.push_back(e);
    log.Clear();
    return taken;
  }
};

} // namespace

TEST_F(InputDispatch, TheTopmostVisibleControlThatTakesTheMouseIsHit)
{
  Add("bg", IRECT(0, 0, 400, 300));
  Add("lower", IRECT(10, 10, 100, 100));
  InputControl* upper = Add("upper", IRECT(50, 50, 150, 150));
  log.Clear();

  // Each change builds on the previous case's state: the third unhides but ignores the mouse, the
  // fourth takes the mouse again but disables, the fifth stays disabled while allowing events.
  struct Case
  {
    const char* what;
    std::function<void()> change;
    const char* expected;
  } cases[] = {
    {"overlap: the later control", [] {}, "upper down"},
    {"hidden on top", [&] { upper->Hide(true); }, "lower down"},
    {"ignores the mouse on top", [&] { upper->Hide(false), upper->SetIgnoreMouse(true); }, "lower down"},
    {"disabled on top", [&] { upper->SetIgnoreMouse(false), upper->SetDisabled(true); }, "lower down"},
    {"disabled but takes events", [&] { upper->SetMouseEventsWhenDisabled(true); }, "upper down"},
  };
  for (const Case& c : cases)
  {
    c.change();
    log.Clear();
    Click(60, 60);
    // The expected release is the press entry with "down" replaced by "up", e.g. "upper down"
    // becomes "upper up".
    EXPECT_EQ(Taken(), (std::vector<std::string>{
                         c.expected, std::string(c.expected).replace(std::string(c.expected).find("down"), 4, "up")}))
      << c.what;
  }
  // Outside every control but the background, the background takes the click.
  Click(300, 250);
  EXPECT_EQ(Taken(), (std::vector<std::string>{"bg down", "bg up"}));
}

TEST_F(InputDispatch, HoverNeverReachesTheBackgroundAndFollowsTheMouse)
{
  g.EnableMouseOver(true);
  Add("bg", IRECT(0, 0, 400, 300));
  Add("knob", IRECT(10, 10, 50, 50));
  log.Clear();

  // The point lies only over the background, so OnMouseOver reports nothing hovered.
  EXPECT_FALSE(g.OnMouseOver(300, 250, IMouseMod()));
  EXPECT_EQ(g.GetMouseOver(), nullptr);
  EXPECT_TRUE(g.OnMouseOver(20, 20, IMouseMod()));
  // Attach order gives the background index 0 and the knob index 1.
  EXPECT_EQ(g.GetMouseOverIdx(), 1);
  EXPECT_FALSE(g.OnMouseOver(300, 250, IMouseMod()));
  // The raw log is read here, so the hover entries Taken would hide are checked: one entry each
  // way.
  EXPECT_EQ(log.events, (std::vector<std::string>{"knob over", "knob out"}));

  g.OnMouseOver(20, 20, IMouseMod());
  // OnMouseOut clears both the hovered control and its index, which goes to -1.
  g.OnMouseOut();
  EXPECT_EQ(g.GetMouseOver(), nullptr);
  EXPECT_EQ(g.GetMouseOverIdx(), -1);

  // With hover switched off nothing is hovered.
  g.EnableMouseOver(false);
  EXPECT_FALSE(g.OnMouseOver(20, 20, IMouseMod()));
}

TEST_F(InputDispatch, APressOnAParameterControlIsOneHostGesture)
{
  Add("knob", IRECT(10, 10, 50, 50), 0);
  log.Clear();

  // On a control with a parameter, the press opens the host gesture before the control sees the
  // down.
  g.OnMouseDown({Point(20, 20)});
  g.OnMouseDrag({Move(200, 250, 0, 30)}); // far outside: the captured control still drags
  g.OnMouseDrag({Move(200, 250, 0, 0)});  // no movement: not delivered
  g.OnMouseUp({Point(200, 250)});
  g.OnMouseDrag({Move(20, 20, 0, 5)}); // released: nothing is captured
  // The gesture brackets the press: "begin 0" before the down and "end 0" after the up, with the
  // drag after release absent.
  EXPECT_EQ(Taken(), (std::vector<std::string>{"begin 0", "knob down", "knob drag 200,250", "knob up", "end 0"}));
  EXPECT_FALSE(g.HostGestureIsOpen(0));
}

TEST_F(InputDispatch, RightClickOnAParameterGoesToTheHostMenuWithoutAGesture)
{
  Add("knob", IRECT(10, 10, 50, 50), 0);
  Add("button", IRECT(100, 10, 150, 50));
  log.Clear();

  // The second constructor argument sets R, the right button, with the left one off.
  const IMouseMod right(false, true);
  Click(20, 20, right);
  // No host here to show a menu: the control only adds its items, and no edit begins.
  EXPECT_EQ(Taken(), (std::vector<std::string>{"knob context menu"}));
  // A right press on a parameter control leaves nothing captured, so a later release has no
  // control to reach.
  EXPECT_EQ(g.NCaptures(), 0);

  Click(120, 20, right);
  // Without a parameter the right press is an ordinary press, logged with its right flag.
  EXPECT_EQ(Taken(), (std::vector<std::string>{"button right down", "button up"}));
}

TEST_F(InputDispatch, DoubleClicks)
{
  // Treating a double click as a single one makes the surface capture the control and open the
  // parameter's gesture, as a press would.
  InputControl* single = Add("switch", IRECT(10, 10, 50, 50), 1);
  single->SetDblAsSingleClick(true);
  Add("knob", IRECT(100, 10, 150, 50), 0);
  log.Clear();

  EXPECT_TRUE(g.OnMouseDblClick(20, 20, IMouseMod(true)));
  // The release closes the capture and gesture that the double click opened.
  g.OnMouseUp({Point(20, 20)});
  EXPECT_EQ(Taken(), (std::vector<std::string>{"begin 1", "switch down", "switch up", "end 1"}));

  EXPECT_TRUE(g.OnMouseDblClick(120, 20, IMouseMod(true)));
  // Without that setting the control gets only its double-click handler: no gesture and no
  // capture.
  EXPECT_EQ(Taken(), (std::vector<std::string>{"knob double"}));
  EXPECT_EQ(g.NCaptures(), 0);

  // No control lies under this point, so nothing takes the double click.
  EXPECT_FALSE(g.OnMouseDblClick(300, 250, IMouseMod(true)));
}

TEST_F(InputDispatch, ADoubleClickToTheDefaultAndAWheelTurnAreEditsOfTheirOwnAndNothingWhenTheyEditNothing)
{
  // IControl's own double click: back to the parameter's default (Gain, 0.25); no wheel.
  TestControl* knob = Attach("knob", 0);
  // The control's value moves away from the default so that the double click has something to
  // send.
  knob->SetValue(0.8);
  log.Clear();

  EXPECT_TRUE(g.OnMouseDblClick(20, 20, IMouseMod(true)));
  g.OnMouseUp({Point(20, 20)});
  // The reset is one whole gesture: begin, the send of Gain's default 0.25, end.
  EXPECT_EQ(Taken(), (std::vector<std::string>{"begin 0", "send 0 0.250000", "end 0"}));
  EXPECT_DOUBLE_EQ(dlg.GetParam(0)->Value(), 0.25);

  EXPECT_TRUE(g.OnMouseWheel(20, 20, IMouseMod(), 1.f));
  EXPECT_TRUE(Taken().empty()) << "a wheel the control ignores tells the host nothing";
}

TEST_F(InputDispatch, WhatDropsAHeldKnobsCaptureEndsItsGesture)
{
  g.EnableMultiTouch(true);
  Add("knob", IRECT(10, 10, 50, 50), 0);
  Add("other", IRECT(100, 10, 150, 50), 1);
  // The sixth argument is the touch id: the plain mouse has none, and the first finger is touch 1.
  const IMouseMod mouse(true), first(true, false, false, false, false, 1);
  // A right press from touch 2, so it is a second pointer and not the finger holding the knob.
  const IMouseMod right(false, true), secondRight(false, true, false, false, false, 2);
  struct Case
  {
    const char* what;
    IMouseMod holding;
    std::function<void()> drop;
    std::vector<std::string> expected;
  } cases[] = {
    {"a right click on the dragged knob",
     mouse,
     [&] { g.OnMouseDown({Point(20, 20, right)}); },
     {"end 0", "knob context menu"}},
    {"a second touch's right click on another knob",
     first,
     [&] { g.OnMouseDown({Point(120, 20, secondRight)}); },
     {"end 0", "other context menu"}},
    {"a double click on another knob",
     first,
     [&] { g.OnMouseDblClick(120, 20, IMouseMod(true)); },
     {"other double", "end 0"}},
  };
  // Each case presses and drags the knob so its gesture is open, then sends the event that should
  // drop the capture.
  for (const Case& c : cases)
  {
    SCOPED_TRACE(c.what);
    g.OnMouseDown({Point(20, 20, c.holding)});
    g.OnMouseDrag({Move(20, 10, 0, -10, c.holding)});
    log.Clear();
    c.drop();
    // After its capture was dropped, the holding pointer's release must add nothing, in particular
    // no second "end 0".
    g.OnMouseUp({Point(20, 10, c.holding)});
    // The right-click cases end the gesture before the menu, while the double click on the other
    // knob is logged before the end.
    EXPECT_EQ(Taken(), c.expected);
    EXPECT_EQ(g.NCaptures(), 0);
    EXPECT_FALSE(g.HostGestureIsOpen(0));
  }
}

TEST_F(InputDispatch, WheelKeysAndDropsGoToTheControlUnderThePoint)
{
  Add("bg", IRECT(0, 0, 400, 300));
  InputControl* knob = Add("knob", IRECT(10, 10, 50, 50), 0);
  std::vector<std::string> handled;
  // The handler accepts every key and records its VK and direction, so the test can see which keys
  // reached it.
  g.SetKeyHandlerFunc([&](const IKeyPress& key, bool isUp) {
    handled.push_back(std::to_string(key.VK) + (isUp ? " up" : " down"));
    return true;
  });
  log.Clear();

  EXPECT_TRUE(g.OnMouseWheel(20, 20, IMouseMod(), 1.f));
  // The drop goes to the knob at the point, not to the background that also lies under it.
  g.OnDrop("/tmp/a.wav", 20, 20);
  // The wheel's edit is a host gesture of its own, begun at the edit.
  EXPECT_EQ(Taken(), (std::vector<std::string>{"knob wheel 1.000000", "begin 0", "send 0 0.100000", "end 0",
                                               "knob drop /tmp/a.wav"}));
  // During a press on the control, the press's gesture covers it.
  g.OnMouseDown({Point(20, 20)});
  g.OnMouseWheel(20, 20, IMouseMod(), -1.f);
  g.OnMouseUp({Point(20, 20)});
  EXPECT_EQ(Taken(), (std::vector<std::string>{"begin 0", "knob down", "knob wheel -1.000000", "send 0 0.000000",
                                               "knob up", "end 0"}));

  // A key over the background goes straight to the editor's handler.
  EXPECT_TRUE(g.OnKeyDown(300, 250, IKeyPress("a", 'A')));
  EXPECT_TRUE(Taken().empty());
  // Over a control that does not take it, the handler decides after the control.
  EXPECT_TRUE(g.OnKeyDown(20, 20, IKeyPress("b", 'B')));
  knob->mHandlesKeys = true;
  // Now the knob consumes 67, and the handler never receives it.
  EXPECT_TRUE(g.OnKeyDown(20, 20, IKeyPress("c", 'C')));
  EXPECT_EQ(Taken(), (std::vector<std::string>{"knob key 66", "knob key 67"}));
  EXPECT_EQ(handled, (std::vector<std::string>{"65 down", "66 down"}));

  g.SetKeyHandlerFunc(nullptr);
  // With the handler cleared, a key over the background is reported as not taken.
  EXPECT_FALSE(g.OnKeyUp(300, 250, IKeyPress("a", 'A')));
}

TEST_F(InputDispatch, ASecondTouchOnASingleTouchControlFindsNothing)
{
  g.EnableMultiTouch(true);
  InputControl* knob = Add("knob", IRECT(10, 10, 50, 50), 0);
  log.Clear();

  // Both touches land on the knob in one call; only touch 1 is delivered, so one begin and one
  // down are logged.
  g.OnMouseDown({Point(20, 20, IMouseMod(true, false, false, false, false, 1)),
                 Point(30, 30, IMouseMod(true, false, false, false, false, 2))});
  EXPECT_EQ(Taken(), (std::vector<std::string>{"begin 0", "knob down"}));

  // Once the knob accepts several touches, touch 3 reaches it without another begin, because the
  // gesture for parameter 0 is already open.
  knob->SetWantsMultiTouch(true);
  g.OnMouseDown({Point(30, 30, IMouseMod(true, false, false, false, false, 3))});
  EXPECT_EQ(Taken(), (std::vector<std::string>{"knob down"}));
  // Touches 1 and 3 are now both captured.
  EXPECT_EQ(g.NCaptures(), 2);
}

TEST_F(InputDispatch, ACancelledTouchStillEndsTheHostGesture)
{
  Add("knob", IRECT(10, 10, 50, 50), 0);
  log.Clear();
  // Touch 7 lets the cancellation match the touch that pressed.
  const IMouseMod touch(true, false, false, false, false, 7);
  g.OnMouseDown({Point(20, 20, touch)});
  g.OnTouchCancelled({Point(20, 20, touch)});
  // The cancellation reaches the control and still closes the gesture, as a release would.
  EXPECT_EQ(Taken(), (std::vector<std::string>{"begin 0", "knob down", "knob cancelled", "end 0"}));
  EXPECT_EQ(g.NCaptures(), 0);
}

TEST_F(InputDispatch, PositionsAndDeltasThatAreNoNumbersChangeNoValueAndLeaveNoGestureOpen)
{
  // Real vector controls on Gain and Pan, so their own mouse handling is what meets the values
  // that are not numbers.
  IControl* knob = g.AttachControl(new IVKnobControl(IRECT(10, 10, 50, 50), 0));
  // A finger on a slider is followed to where it is, not moved by its deltas.
  IControl* slider = g.AttachControl(new IVSliderControl(IRECT(100, 10, 150, 210), 1));
  const IMouseMod touch(true, false, false, false, false, 1);
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  const struct
  {
    const char* what;
    std::vector<IMouseInfo> press; // before the event; its own effect is kept
    std::function<void()> event;
  } cases[] = {
    {"a wheel turn of NaN", {}, [&] { g.OnMouseWheel(20, 20, IMouseMod(), nan); }},
    {"a wheel turn of infinity", {}, [&] { g.OnMouseWheel(20, 20, IMouseMod(), -inf); }},
    {"a drag by NaN", {Point(20, 20)}, [&] { g.OnMouseDrag({Move(20, 30, 0, nan)}); }},
    {"a drag by infinity", {Point(20, 20)}, [&] { g.OnMouseDrag({Move(20, 30, 0, inf)}); }},
    {"a drag of a finger to NaN", {Point(120, 100, touch)}, [&] { g.OnMouseDrag({Move(120, nan, 0, 5, touch)}); }},
    {"a press of a finger at NaN", {}, [&] { g.OnMouseDown({Point(120, nan, touch)}); }},
    {"a release at NaN", {Point(20, 20)}, [&] { g.OnMouseUp({Point(nan, nan)}); }},
  };
  for (const auto& c : cases)
  {
    // Parameters and controls are reset in every case, so one case's effect cannot leak into the
    // next.
    dlg.GetParam(0)->Set(0.25);
    dlg.GetParam(1)->Set(0.5);
    knob->SetValue(0.25);
    slider->SetValue(0.5);
    g.OnMouseDown(c.press);
    // Values are read after the press; a finger pressed on the slider may already have moved Pan.
    const double gain = dlg.GetParam(0)->Value();
    const double pan = dlg.GetParam(1)->Value();
    c.event();
    EXPECT_EQ(dlg.GetParam(0)->Value(), gain) << c.what;
    EXPECT_EQ(dlg.GetParam(1)->Value(), pan) << c.what;
    EXPECT_EQ(knob->GetValue(), gain) << c.what;
    EXPECT_EQ(slider->GetValue(), pan) << c.what;
    // Each pressed point is released with its own modifier, so a touch release carries the same
    // touch id as its press.
    for (const IMouseInfo& point : c.press)
      g.OnMouseUp({Point(point.x, point.y, point.ms)});
    EXPECT_FALSE(g.HostGestureIsOpen(0) || g.HostGestureIsOpen(1)) << c.what;
    EXPECT_EQ(g.NCaptures(), 0) << c.what;
  }
}

TEST_F(InputDispatch, EventsAfterTheirControlWasRemovedReachNothing)
{
  InputControl* knob = Add("knob", IRECT(10, 10, 50, 50), 0);
  log.Clear();
  g.OnMouseDown({Point(20, 20)});
  // The control is removed while it holds the capture.
  g.RemoveControl(knob);
  g.OnMouseDrag({Move(25, 25, 5, 5)});
  g.OnMouseUp({Point(25, 25)});
  // Its gesture still ends, but the drag and the up reach nothing.
  EXPECT_EQ(Taken(), (std::vector<std::string>{"begin 0", "knob down", "end 0"}));
}

TEST_F(InputDispatch, EachHostGestureBeginsAndEndsOnce)
{
  g.BeginHostGesture(2);
  g.BeginHostGesture(2);
  // kNoParameter opens no gesture and logs nothing.
  g.BeginHostGesture(iplug::kNoParameter);
  g.BeginHostGesture(3);
  g.EndHostGesture(2);
  g.EndHostGesture(2);
  // The second end of 2 logs nothing, and EndHostGestures closes only 3, the one still open.
  g.EndHostGestures();
  EXPECT_EQ(log.events, (std::vector<std::string>{"begin 2", "begin 3", "end 2", "end 3"}));
}

namespace
{

std::string Note(const iplug::IMidiMsg& msg)
{
  // Status 0x90 is a MIDI note-on on the first channel; every other status prints as "off",
  // followed by pitch and velocity.
  return (msg.mStatus == 0x90 ? "on " : "off ") + std::to_string(msg.mData1) + " " + std::to_string(msg.mData2);
}

// A plug-in that keeps the notes its editor sends it.
class MidiDelegate : public FakeEditorDelegate
{
public:
  using FakeEditorDelegate::FakeEditorDelegate;
  // Kept separately from the editor function's list, so the two can be compared.
  void SendMidiMsgFromUI(const iplug::IMidiMsg& msg) override { notes.push_back(Note(msg)); }
  std::vector<std::string> notes;
};

} // namespace

TEST(QwertyMidi, LettersPlayNotesAndZAndXChangeTheOctave)
{
  EventLog log;
  // A plug-in with no parameters; only the MIDI path is used.
  MidiDelegate dlg(log, 0);
  RecordingGraphics g(log, dlg, 100, 100);
  std::vector<std::string> notes;
  g.SetQwertyMidiKeyHandlerFunc([&](const iplug::IMidiMsg& msg) { notes.push_back(Note(msg)); });
  // The key's VK is the character and its text is empty.
  auto down = [&](char c) { return g.OnKeyDown(50, 50, IKeyPress("", c)); };
  auto up = [&](char c) { return g.OnKeyUp(50, 50, IKeyPress("", c)); };
  // Checks that the plug-in and the editor function heard the same notes, then clears both lists
  // for the next step.
  auto take = [&] {
    EXPECT_EQ(dlg.notes, notes) << "the plug-in is sent each note the editor's function hears";
    auto taken = notes;
    notes.clear();
    dlg.notes.clear();
    return taken;
  };
  using Notes = std::vector<std::string>;

  // Every key is taken, even those without a role.
  EXPECT_TRUE(down('B'));
  // Keys without a role still return true but play nothing.
  EXPECT_TRUE(down('1'));
  EXPECT_TRUE(take().empty());

  down('A');
  down('A'); // a repeat while held sounds nothing more
  down('L');
  // At the starting base, A plays 48 and L plays 62, both at velocity 127; note-offs carry
  // velocity 0.
  EXPECT_EQ(take(), (Notes{"on 48 127", "on 62 127"}));
  up('L');
  EXPECT_EQ(take(), (Notes{"off 62 0"}));

  // An octave change stops the held note; its key-up then sends nothing (pitch 60 is not held).
  down('X');
  // X raises the base by an octave and sends the off for 48, which was still held.
  EXPECT_EQ(take(), (Notes{"off 48 0"}));
  up('A');
  EXPECT_TRUE(take().empty());

  // Back in the first octave, the same key plays again.
  down('Z');
  down('A');
  up('A');
  EXPECT_EQ(take(), (Notes{"on 48 127", "off 48 0"}));

  // The base stays between 24 and 96.
  for (int i = 0; i < 5; ++i)
    down('Z');
  down('A');
  up('A');
  // Ten rises from 24 stop at 96, so A then plays 96.
  for (int i = 0; i < 10; ++i)
    down('X');
  down('A');
  up('A');
  EXPECT_EQ(take(), (Notes{"on 24 127", "off 24 0", "on 96 127", "off 96 0"}));

  // Leave the process-wide base where the next editor expects it.
  for (int i = 0; i < 4; ++i)
    down('Z');
}

TEST(CornerDragResize, ScaleModeTakesTheSmallerRatioOfTheDrag)
{
  struct ResizingGraphics : RecordingGraphics
  {
    using RecordingGraphics::RecordingGraphics;
    // Sets the two members the following drag reads, so that drag is handled as a resize in the
    // given mode.
    void StartDragResize(EUIResizerMode mode)
    {
      mGUISizeMode = mode;
      mResizingInProcess = true;
    }
  };
  EventLog log;
  FakeEditorDelegate dlg(log, 0);
  // The surface size matches the press point used below, giving round ratios.
  ResizingGraphics g(log, dlg, 1480, 360);

  IMouseInfo down;
  down.x = 1000.f;
  down.y = 300.f;
  g.OnMouseDown({down});
  g.StartDragResize(EUIResizerMode::Scale);
  IMouseInfo drag = down;
  drag.x = 1500.f;
  drag.y = 360.f;
  drag.dX = 500.f;
  g.OnMouseDrag({drag});
  // In Scale mode the ratio is drag point over press point: 1500/1000 = 1.5 and 360/300 = 1.2, and
  // the smaller one, 1.2, becomes the draw scale.
  EXPECT_FLOAT_EQ(g.GetDrawScale(), 1.2f);
  // Width is the unscaled size, so scaling leaves it at 1480.
  EXPECT_EQ(g.Width(), 1480);
  g.OnMouseUp({drag});

  // Size mode takes the pointer as the new size at the same scale.
  g.OnMouseDown({down});
  g.StartDragResize(EUIResizerMode::Size);
  // The drag still carries dX = 500 from before, yet the size follows the pointer's position, not
  // the delta.
  drag.x = 1200.f;
  drag.y = 340.f;
  g.OnMouseDrag({drag});
  EXPECT_EQ(g.Width(), 1200);
  EXPECT_EQ(g.Height(), 340);
  EXPECT_FLOAT_EQ(g.GetDrawScale(), 1.2f);
}

TEST_F(InputDispatch, TheHostsAutomationProtocolFindsAndHighlightsParameterControls)
{
  Add("bg", IRECT(0, 0, 400, 300));
  // Two controls share parameter 3, so the highlight below must reach both.
  InputControl* knob = Add("knob", IRECT(10, 10, 50, 50), 3);
  InputControl* twin = Add("twin", IRECT(60, 10, 100, 50), 3);

  // The lookup at the knob both answers 3 and records it as the last clicked parameter.
  EXPECT_EQ(g.GetParamIdxForPTAutomation(20, 20), 3);
  EXPECT_EQ(g.GetLastClickedParamForPTAutomation(), 3);
  // The last clicked parameter is cleared once it is read.
  EXPECT_EQ(g.GetLastClickedParamForPTAutomation(), iplug::kNoParameter); // read once
  EXPECT_EQ(g.GetParamIdxForPTAutomation(300, 250), iplug::kNoParameter); // the background has none

  // Highlights every control of parameter 3; with the color argument 2 the test expects green.
  g.SetPTParameterHighlight(3, true, 2);
  EXPECT_TRUE(knob->GetPTParameterHighlighted());
  EXPECT_TRUE(twin->GetPTParameterHighlighted());
  EXPECT_EQ(knob->GetPTHighlightColor(), COLOR_GREEN);
}
