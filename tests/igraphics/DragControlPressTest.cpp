// Every kind of knob, and the sliders that do not jump to the pointer, pressed through the surface
// while they show a value that is not their parameter's: the plug-in animates the control, or the
// host's automation reached the parameter without the editor being told.
#include <functional>
#include <string>
#include <vector>

#include "SurfaceFixture.h"
#include "igraphics/controls/IBitmapControls.h"
#include "igraphics/controls/ISVGControls.h"
#include "igraphics/controls/IVKnobControl.h"
#include "igraphics/controls/IVSliderControl.h"

using namespace iplug;
using namespace iplug::igraphics;

namespace
{

constexpr int kPan = 1;
constexpr int kMode = 2; // an enum of four: normalised steps of a third

struct Kind
{
  const char* name;
  std::function<IControl*(const IBitmap& frame, int paramIdx)> make;
  int paramIdx;
  double own;   // the parameter's value
  double shown; // what the control shows instead
  float drag;   // pixels upwards that move the parameter partway, short of either end
};

// A continuous slider jumps to the pointer on the press, an edit of its own, so the sliders here
// have a stepped parameter, which only moves by dragging.
const Kind kKinds[] = {
  {"vector knob", [](const IBitmap&, int p) { return new IVKnobControl(IRECT(0.f, 0.f, 100.f, 100.f), p); }, kPan, 0.5,
   0.725, 40.f},
  {"vector slider", [](const IBitmap&, int p) { return new IVSliderControl(IRECT(0.f, 0.f, 40.f, 200.f), p); }, kMode,
   0., 2. / 3., 240.f},
  {"bitmap knob", [](const IBitmap& frame, int p) { return new IBKnobControl(IRECT(0.f, 0.f, 60.f, 60.f), frame, p); },
   kPan, 0.5, 0.725, 40.f},
  {"bitmap slider",
   [](const IBitmap& frame, int p) { return new IBSliderControl(IRECT(0.f, 0.f, 60.f, 200.f), frame, IBitmap(), p); },
   kMode, 0., 2. / 3., 240.f},
  {"SVG knob", [](const IBitmap&, int p) { return new ISVGKnobControl(IRECT(0.f, 0.f, 60.f, 60.f), ISVG(), p); }, kPan,
   0.5, 0.725, 40.f},
};

struct Situation
{
  const char* name;
  std::function<void(IControl&, IParam&, const Kind&)> arrange;
};

// What the delegate does when the host sets a parameter: the control shows the new value.
void FromHost(IControl& control, IParam& param, double normalized)
{
  param.SetNormalized(normalized);
  control.SetValueFromDelegate(normalized);
}

const Situation kSituations[] = {
  {"the plug-in shows a moving value",
   [](IControl& control, IParam& param, const Kind& k) {
     FromHost(control, param, k.own);
     control.SetValueFromDelegate(k.shown);
   }},
  {"automation reached only the audio thread",
   [](IControl& control, IParam& param, const Kind& k) {
     FromHost(control, param, k.shown);
     param.SetNormalized(k.own);
   }},
};

class DragControlPress : public SurfaceFixture
{
protected:
  IControl* Add(const Kind& k) { return g.AttachControl(k.make(mFrame, k.paramIdx)); }

  IParam& Param(const Kind& k) { return *dlg.GetParam(k.paramIdx); }

  // A press in the middle of the control, dragged upwards by dy in ten moves, and its release.
  void PressAndDrag(const IControl& control, float dy)
  {
    const float x = control.GetRECT().MW(), y = control.GetRECT().MH();
    g.OnMouseDown({LeftButtonAt(x, y, 0.f, 0.f)});
    for (int i = 1; i <= 10 && dy != 0.f; ++i)
      g.OnMouseDrag({LeftButtonAt(x, y - dy * i / 10.f, 0.f, -dy / 10.f)});
    g.OnMouseUp({LeftButtonAt(x, y - dy, 0.f, 0.f)});
  }

  // What the host heard about the parameter, in order: its gestures and the values sent to it.
  std::vector<std::string> HostEvents(int paramIdx) const
  {
    const std::string p = " " + std::to_string(paramIdx);
    std::vector<std::string> events;
    for (const std::string& e : log.events)
      if (e == "begin" + p || e == "end" + p || e.rfind("send" + p + " ", 0) == 0)
        events.push_back(e);
    return events;
  }

  static std::string Send(int paramIdx, double normalized)
  {
    return "send " + std::to_string(paramIdx) + " " + std::to_string(normalized);
  }

  // Where the same drag takes the parameter from its own value on a control that shows it.
  double DragFromOwnValue(const Kind& k)
  {
    IControl* pControl = Add(k);
    FromHost(*pControl, Param(k), k.own);
    PressAndDrag(*pControl, k.drag);
    const double reached = Param(k).GetNormalized();
    g.RemoveControl(pControl);
    return reached;
  }

private:
  APIBitmap mFrameImage{1, 40, 40, 1.f, 1.f};
  IBitmap mFrame{&mFrameImage, 1, false};
};

TEST_F(DragControlPress, APressThatMovesNothingSendsNoValueTheControlMerelyShows)
{
  for (const Kind& k : kKinds)
    for (const Situation& s : kSituations)
    {
      SCOPED_TRACE(std::string(k.name) + ", " + s.name);
      IControl* pControl = Add(k);
      s.arrange(*pControl, Param(k), k);
      log.Clear();

      PressAndDrag(*pControl, 0.f);

      // The press may open and close the host's gesture, carrying the parameter's own value at most.
      const std::vector<std::string> events = HostEvents(k.paramIdx);
      ASSERT_GE(events.size(), 2u);
      EXPECT_EQ(events.front(), "begin " + std::to_string(k.paramIdx));
      EXPECT_EQ(events.back(), "end " + std::to_string(k.paramIdx));
      for (size_t i = 1; i + 1 < events.size(); ++i)
        EXPECT_EQ(events[i], Send(k.paramIdx, k.own));
      EXPECT_DOUBLE_EQ(Param(k).GetNormalized(), k.own);
      g.RemoveControl(pControl);
    }
}

TEST_F(DragControlPress, ADragMovesTheParameterFromItsOwnValueAndSendsWhereItEnds)
{
  for (const Kind& k : kKinds)
    for (const Situation& s : kSituations)
    {
      SCOPED_TRACE(std::string(k.name) + ", " + s.name);
      const double expected = DragFromOwnValue(k);
      ASSERT_NE(expected, k.own) << "the drag moves the control";
      IControl* pControl = Add(k);
      s.arrange(*pControl, Param(k), k);
      log.Clear();

      PressAndDrag(*pControl, k.drag);

      EXPECT_DOUBLE_EQ(Param(k).GetNormalized(), expected);
      const std::vector<std::string> events = HostEvents(k.paramIdx);
      ASSERT_GE(events.size(), 3u);
      EXPECT_EQ(events.front(), "begin " + std::to_string(k.paramIdx));
      EXPECT_EQ(events[events.size() - 2], Send(k.paramIdx, expected));
      EXPECT_EQ(events.back(), "end " + std::to_string(k.paramIdx));
      g.RemoveControl(pControl);
    }
}

} // namespace
