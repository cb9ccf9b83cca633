/*
 * Implements the shared behaviour of every control: values linked to parameters, redraw marking,
 * the path an edit by the user takes out to the delegate, default mouse handling, animation timing
 * and gesture dispatch. Each control keeps its values in mVals, and SetValue only stores one.
 * SetDirty is the single point that clamps the values, marks the control for redraw and, when
 * asked, sends the values to the delegate, updates peers and runs the action function. Animations
 * are timed against sAnimationClock, so the clock can be swapped without touching any control.
 */
#include "igraphics/IControl.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <stdexcept>

#include "igraphics/IGraphics.h"
#include "igraphics/IGraphicsEditorDelegate.h"
#include "igraphics/IPopupMenu.h"
#include "iplug/IPlugParameter.h"

namespace iplug
{
namespace igraphics
{

namespace
{

// Milliseconds since the steady clock's epoch; only differences between two readings are used, so
// the epoch itself does not matter.
double NowMs()
{
  using namespace std::chrono;
  return duration<double, std::milli>(steady_clock::now().time_since_epoch()).count();
}

} // namespace

// The default clock; tests may assign another function here before starting animations.
IControl::AnimationClockFunc IControl::sAnimationClock = NowMs;

// Always exactly one value, even for kNoParameter, so NVals() is 1 and index 0 is valid.
IControl::IControl(const IRECT& bounds, int paramIdx, IActionFunction actionFunc)
: mRect(bounds)
, mTargetRect(bounds)
, mActionFunc(std::move(actionFunc))
, mVals{{paramIdx, 0.0}}
{}

IControl::IControl(const IRECT& bounds, std::initializer_list<int> params, IActionFunction actionFunc)
: mRect(bounds)
, mTargetRect(bounds)
, mActionFunc(std::move(actionFunc))
{
  // One value per listed parameter, in list order; an empty list leaves the control with no
  // values.
  for (int paramIdx : params)
    mVals.push_back({paramIdx, 0.0});
}

IControl::IControl(const IRECT& bounds, IActionFunction actionFunc)
: IControl(bounds, kNoParameter, std::move(actionFunc))
{}

Steinberg::tresult PLUGIN_API IControl::queryInterface(const Steinberg::TUID iid, void** obj)
{
  QUERY_INTERFACE(iid, obj, Steinberg::Vst::IContextMenuTarget::iid, Steinberg::Vst::IContextMenuTarget)
  return FObject::queryInterface(iid, obj);
}

Steinberg::tresult PLUGIN_API IControl::executeMenuItem(Steinberg::int32 tag)
{
  OnContextSelection(tag);
  return Steinberg::kResultOk;
}

void IControl::OnMouseDown(float x, float y, const IMouseMod& mod)
{
  // A right click prompts for the value under the pointer; with several values the default
  // GetValIdxForPos gives kNoValIdx, which PromptUserInput rejects.
  if (mod.R)
    PromptUserInput(GetValIdxForPos(x, y));
}

void IControl::OnMouseDblClick(float x, float y, const IMouseMod& /*mod*/)
{
  // With several values and the default GetValIdxForPos, kNoValIdx resets every value.
  SetValueToDefault(GetValIdxForPos(x, y));
}

void IControl::OnMouseOver(float /*x*/, float /*y*/, const IMouseMod& /*mod*/)
{
  const bool wasOver = mMouseIsOver;
  mMouseIsOver = true;
  // A redraw is asked for only when the hover state actually changes, not on every move.
  if (!wasOver)
    SetDirty(false);
}

void IControl::OnMouseOut()
{
  const bool wasOver = mMouseIsOver;
  mMouseIsOver = false;
  if (wasOver)
    SetDirty(false);
}

void IControl::OnDropMultiple(const std::vector<const char*>& paths)
{
  if (!paths.empty())
    OnDrop(paths.front());
}

bool IControl::OnGesture(const IGestureInfo& info)
{
  auto it = mGestureFuncs.find(info.type);
  // An unregistered gesture type leaves mLastGesture unchanged and reports the gesture as not
  // handled.
  if (it == mGestureFuncs.end())
    return false;
  mLastGesture = info.type;
  it->second(this, info);
  return true;
}

void IControl::OnPopupMenuSelection(IPopupMenu* pSelectedMenu, int valIdx)
{
  if (!pSelectedMenu || valIdx < 0 || valIdx >= NVals() || GetParamIdx(valIdx) < 0 || mDisablePrompt)
    return;
  // The menu was filled from this value's parameter, so its item index converts with that same
  // parameter; an index outside the delegate's list has none and the choice is dropped.
  const IParam* pParam = GetParam(valIdx);
  if (!pParam)
    return;
  // The chosen item index is treated as the parameter's plain value and normalised, then clamped
  // into 0..1.
  const double normalized = std::clamp(pParam->ToNormalized(pSelectedMenu->GetChosenItemIdx()), 0.0, 1.0);
  SetValueFromUserInput(normalized, valIdx);
}

void IControl::DrawPTHighlight(IGraphics& g)
{
  if (mPTisHighlighted)
    g.FillCircle(mPTHighlightColor, mTargetRect.R - 5.f, mTargetRect.T + 5.f, 2.f);
}

void IControl::SetParamIdx(int paramIdx, int valIdx)
{
  if (valIdx < 0 || valIdx >= NVals())
    throw std::out_of_range("IControl::SetParamIdx: no such value index");
  // Only the link changes; the stored value stays until the delegate sends a new one.
  mVals[valIdx].idx = paramIdx;
  SetDirty(false);
}

void IControl::SetValueFromDelegate(double value, int valIdx)
{
  // While the control is captured by the mouse, values from the delegate are dropped so that they
  // cannot fight the drag in progress.
  if (mGraphics && mGraphics->ControlIsCaptured(this))
    return;
  if (GetValue(valIdx) != value)
  {
    SetValue(value, valIdx);
    SetDirty(false);
  }
}

void IControl::SetValueFromUserInput(double value, int valIdx)
{
  // Unlike the delegate path, a change here goes on to the delegate and the action function
  // through SetDirty(true).
  if (GetValue(valIdx) != value)
  {
    SetValue(value, valIdx);
    SetDirty(true, valIdx);
  }
}

void IControl::SetValueToDefault(int valIdx)
{
  // A single-value control maps any index, kNoValIdx included, to its only value.
  if (NVals() == 1)
    valIdx = 0;
  ForValIdx(valIdx, [this](int v) {
    // Unlinked values keep what they hold, yet SetDirty still sends every linked one.
    if (const IParam* pParam = GetParam(v))
      SetValue(std::clamp(pParam->ToNormalized(pParam->GetDefault()), 0.0, 1.0), v);
  });
  SetDirty(true, valIdx);
}

void IControl::SetPosition(float x, float y)
{
  x = std::max(x, 0.f);
  y = std::max(y, 0.f);
  // The target rectangle keeps its offset from the draw rectangle: with mRect.L = 10 and
  // mTargetRect.L = 15, moving to x = 100 puts the target at 105.
  const float targetOffsetX = mTargetRect.L - mRect.L;
  const float targetOffsetY = mTargetRect.T - mRect.T;
  mRect = IRECT(x, y, x + mRect.W(), y + mRect.H());
  mMouseIsOver = false;
  OnResize();
  const float tx = x + targetOffsetX;
  const float ty = y + targetOffsetY;
  mTargetRect = IRECT(tx, ty, tx + mTargetRect.W(), ty + mTargetRect.H());
}

void IControl::SetSize(float w, float h)
{
  w = std::max(w, 0.f);
  h = std::max(h, 0.f);
  mRect = IRECT(mRect.L, mRect.T, mRect.L + w, mRect.T + h);
  // Unlike SetPosition, resizing drops any separate target rectangle, so the whole draw rectangle
  // becomes clickable.
  mTargetRect = mRect;
  mMouseIsOver = false;
  OnResize();
}

void IControl::Hide(bool hide)
{
  mHide = hide;
  SetDirty(false);
}

void IControl::SetDisabled(bool disable)
{
  mDisabled = disable;
  // A disabled control draws at a quarter of its blend weight.
  mBlend.mWeight = disable ? 0.25f : 1.f;
  SetDirty(false);
}

void IControl::SetDirty(bool triggerAction, int valIdx)
{
  if (NVals() == 1)
    valIdx = 0;

  // Stored values are clamped before anything reads them: a value of 1.2 becomes 1.0, and -0.3
  // becomes 0.0.
  ForValIdx(valIdx, [this](int v) { SetValue(std::clamp(GetValue(v), 0.0, 1.0), v); });
  mDirty = true;

  if (!triggerAction)
    return;

  // Peers are updated per value index: asking the surface with kNoValIdx would name no value.
  ForValIdx(valIdx, [this](int v) {
    const int paramIdx = GetParamIdx(v);
    if (paramIdx < 0)
      return;
    if (mGraphics)
      mGraphics->BeforeParamEditFromUI(paramIdx);
    if (mDelegate)
      mDelegate->SendParameterValueFromUI(paramIdx, GetValue(v));
    if (mGraphics)
      mGraphics->UpdatePeers(this, v);
  });

  // The action function runs once per call, however many values were sent.
  if (mActionFunc)
    mActionFunc(this);
}

void IControl::SetDirtyPart(const IRECT& part)
{
  // Until the next frame takes them, parts asked for again (each timer tick, say, while a window
  // draws nothing) are kept once, and a control wholly dirty needs none.
  if (mDirty || std::find(mDirtyParts.begin(), mDirtyParts.end(), part) != mDirtyParts.end())
    return;
  // The ninth distinct part clears the list and marks the whole control dirty instead.
  if (mDirtyParts.size() == kMaxDirtyParts)
  {
    mDirtyParts.clear();
    mDirty = true;
    return;
  }
  mDirtyParts.push_back(part);
}

bool IControl::IsDirty()
{
  // A running animation keeps the control dirty, so it is redrawn every frame until OnEndAnimation
  // clears the function.
  if (mAnimationFunc)
    return true;
  return mDirty;
}

void IControl::SnapToMouse(float x, float y, EDirection direction, const IRECT& bounds, int valIdx, double minClip,
                           double maxClip)
{
  x = std::clamp(x, bounds.L, bounds.R);
  y = std::clamp(y, bounds.T, bounds.B);

  // A track without length has no position along it: its value does not move.
  const float length = direction == EDirection::Vertical ? bounds.H() : bounds.W();
  if (!(length > 0.f))
    return;
  // Vertical tracks put 1 at the top: with T = 0, B = 100 and y = 25, v is 1 - 0.25 = 0.75.
  double v = direction == EDirection::Vertical ? 1.0 - (y - bounds.T) / (bounds.B - bounds.T)
                                               : (x - bounds.L) / (bounds.R - bounds.L);
  // Rounded to thousandths, so 0.12345 becomes 0.123.
  v = std::round(v * 1000.0) / 1000.0;
  v = std::min(maxClip, std::max(minClip, v));

  ForValIdx(valIdx, [this, v](int idx) { SetValue(v, idx); });
  SetDirty(true, valIdx);
}

void IControl::OnEndAnimation()
{
  // The function is cleared before the end action runs, so IsDirty stops reporting an animation.
  mAnimationFunc = nullptr;
  SetDirty(false);
  if (mAnimationEndActionFunc)
    mAnimationEndActionFunc(this);
}

int IControl::LinkedToParam(int paramIdx) const
{
  // Several values may share a parameter; only the lowest index is returned.
  for (int v = 0; v < NVals(); ++v)
    if (mVals[v].idx == paramIdx)
      return v;
  return kNoValIdx;
}

IParam* IControl::GetParam(int valIdx) const
{
  if (valIdx < 0 || valIdx >= NVals() || !mDelegate)
    return nullptr;
  const int paramIdx = mVals[valIdx].idx;
  if (paramIdx < 0 || paramIdx >= mDelegate->NParams())
    return nullptr;
  return mDelegate->GetParam(paramIdx);
}

double IControl::GetAnimationProgress() const
{
  if (!mAnimationFunc)
    return 0.;
  // Elapsed time over duration: starting at 1000 ms, read at 1250 ms with a duration of 500 ms,
  // this gives 0.5.
  return (sAnimationClock() - mAnimationStartTime) / mAnimationDuration;
}

void IControl::StartAnimation(int durationMs)
{
  // Only the timing is recorded; progress stays 0 until SetAnimation installs a function.
  mAnimationStartTime = sAnimationClock();
  mAnimationDuration = durationMs;
}

void IControl::Animate()
{
  if (mAnimationFunc)
  {
    // A copy, so the function may clear or replace itself while it runs.
    IAnimationFunction func = mAnimationFunc;
    func(this);
  }
}

IControl* IControl::AttachGestureRecognizer(EGestureType type, IGestureFunc func)
{
  // emplace keeps an existing entry, so a second function for the same gesture type is ignored.
  mGestureFuncs.emplace(type, std::move(func));
  if (mGraphics)
    mGraphics->AttachGestureRecognizer(type);
  return this;
}

void IControl::PromptUserInput(int valIdx)
{
  if (valIdx < 0 || valIdx >= NVals() || GetParamIdx(valIdx) < 0 || mDisablePrompt)
    return;
  const IParam* pParam = GetParam(valIdx);
  if (!pParam)
    return;

  // Parameters with display texts get the whole control as the prompt's area; the others get a 40
  // by 16 box centred on the control.
  if (pParam->NDisplayTexts() > 0)
    PromptUserInput(mRect, valIdx);
  else
    PromptUserInput(IRECT(mRect.MW() - 20.f, mRect.MH() - 8.f, mRect.MW() + 20.f, mRect.MH() + 8.f), valIdx);

  SetDirty(false);
}

void IControl::PromptUserInput(const IRECT& bounds, int valIdx)
{
  if (valIdx < 0 || valIdx >= NVals() || GetParamIdx(valIdx) < 0 || mDisablePrompt || !mGraphics)
    return;
  mGraphics->PromptUserInput(*this, bounds, valIdx);
}

void IControl::SetPTParameterHighlight(bool isHighlighted, int colorIdx)
{
  // Indices 0 to 3 pick a colour; any other index keeps the previous colour but still sets the
  // highlight flag.
  switch (colorIdx)
  {
  case 0: mPTHighlightColor = COLOR_RED; break;
  case 1: mPTHighlightColor = COLOR_BLUE; break;
  case 2: mPTHighlightColor = COLOR_GREEN; break;
  case 3: mPTHighlightColor = COLOR_YELLOW; break;
  default: break;
  }
  mPTisHighlighted = isHighlighted;
  SetDirty(false);
}

} // namespace igraphics
} // namespace iplug
