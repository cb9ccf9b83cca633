/*
 * Default behaviour for the plug-in's editor side. The delegate owns the parameters it creates,
 * and deletes them when it is destroyed. Most notification and messaging hooks are empty or
 * forward to one another, so a plug-in overrides only the hooks it needs. OnUIOpen and
 * OnRestoreState push every parameter to the controls. The size helpers convert host window pixels
 * to editor units by the platform window scale, clamp in editor units, then convert back.
 */
#include "iplug/IPlugEditorDelegate.h"

#include <algorithm>
#include <cmath>

namespace iplug
{

IEditorDelegate::IEditorDelegate(int nParams)
{
  for (int i = 0; i < nParams; ++i)
  {
    auto* param = new IParam();
    // A parameter the list fails to take is deleted, not leaked, and NParams then reports fewer
    // than nParams.
    if (!mParams.Add(param))
      delete param;
  }
}

IEditorDelegate::~IEditorDelegate()
{
  // Passing true makes the list delete each parameter it holds.
  mParams.Empty(true);
}

double IEditorDelegate::GetParamNormalized(int paramIdx) const
{
  const IParam* param = GetParam(paramIdx);
  // The clamp keeps a mapping that strays past its range inside 0..1; for example, 1.02 is
  // returned as 1.0.
  return param ? std::clamp(param->ToNormalized(param->Value()), 0.0, 1.0) : 0.0;
}

void* IEditorDelegate::OpenWindow(void*)
{
  OnUIOpen();
  return nullptr;
}

void IEditorDelegate::CloseWindow()
{
  OnUIClose();
}

void IEditorDelegate::OnParentWindowResize(int, int)
{}

void IEditorDelegate::OnUIOpen()
{
  for (int i = 0; i < NParams(); ++i)
    SendParameterValueFromDelegate(i, GetParamNormalized(i), true);
}

void IEditorDelegate::OnParamChange(int paramIdx, EParamSource, int)
{
  // Drops the source and the sample offset, so a plug-in that overrides only the one-argument form
  // still hears every change.
  OnParamChange(paramIdx);
}

void IEditorDelegate::OnParamChange(int)
{}

void IEditorDelegate::OnParamChangeUI(int, EParamSource)
{}

void IEditorDelegate::OnParamReset(EParamSource source)
{
  for (int i = 0; i < NParams(); ++i)
  {
    OnParamChange(i, source, -1);
    OnParamChangeUI(i, source);
  }
}

void IEditorDelegate::OnMidiMsgUI(const IMidiMsg&)
{}

void IEditorDelegate::OnSysexMsgUI(const ISysEx&)
{}

bool IEditorDelegate::OnMessage(int, int, int, const void*)
{
  return false;
}

void IEditorDelegate::OnRestoreState()
{
  OnUIOpen();
}

bool IEditorDelegate::OnKeyDown(const IKeyPress&)
{
  return false;
}

bool IEditorDelegate::OnKeyUp(const IKeyPress&)
{
  return false;
}

void IEditorDelegate::SendControlValueFromDelegate(int, double)
{}

void IEditorDelegate::SendControlMsgFromDelegate(int ctrlTag, int msgTag, int dataSize, const void* pData)
{
  // The parameter order differs between the two calls: ctrlTag comes first here, but msgTag comes
  // first for OnMessage.
  OnMessage(msgTag, ctrlTag, dataSize, pData);
}

void IEditorDelegate::SendArbitraryMsgFromDelegate(int msgTag, int dataSize, const void* pData)
{
  OnMessage(msgTag, kNoTag, dataSize, pData);
}

void IEditorDelegate::SendMidiMsgFromDelegate(const IMidiMsg& msg)
{
  OnMidiMsgUI(msg);
}

void IEditorDelegate::SendSysexMsgFromDelegate(const ISysEx& msg)
{
  OnSysexMsgUI(msg);
}

void IEditorDelegate::SendParameterValueFromDelegate(int paramIdx, double, bool)
{
  OnParamChangeUI(paramIdx, kDelegate);
}

void IEditorDelegate::DirtyParametersFromUI()
{}

void IEditorDelegate::SendParameterValueFromUI(int paramIdx, double normalizedValue)
{
  IParam* param = GetParam(paramIdx);
  if (!param)
    return;
  // The value is stored as mapped from the normalised value, and nothing is told to the host from
  // here.
  param->Set(param->FromNormalized(normalizedValue));
  OnParamChangeUI(paramIdx, kUI);
}

bool IEditorDelegate::EditorResizeFromUI(int, int, bool)
{
  return false;
}

void IEditorDelegate::SendMidiMsgFromUI(const IMidiMsg&)
{}

void IEditorDelegate::SendSysexMsgFromUI(const ISysEx&)
{}

void IEditorDelegate::SendArbitraryMsgFromUI(int, int, int, const void*)
{}

void IEditorDelegate::DeferMidiMsg(const IMidiMsg&)
{}

void IEditorDelegate::DeferSysexMsg(const ISysEx&)
{}

bool IEditorDelegate::ConstrainEditorResize(int& w, int& h) const
{
  // When the size is already within limits, w and h are left exactly as given.
  if (w >= mMinWidth && w <= mMaxWidth && h >= mMinHeight && h <= mMaxHeight)
    return true;
  // With width limits 400..800, a w of 900 becomes 800 and the result is false.
  w = std::clamp(w, mMinWidth, mMaxWidth);
  h = std::clamp(h, mMinHeight, mMaxHeight);
  return false;
}

namespace
{

float ParentWindowScale(const IEditorDelegate& delegate)
{
  // Any scale below 1, including 0, counts as 1, so the division never enlarges a size and never
  // divides by zero.
  return std::max(1.f, delegate.GetPlatformWindowScale());
}

// std::lround rounds halves away from zero.
int Rounded(double size)
{
  return static_cast<int>(std::lround(size));
}

} // namespace

void IEditorDelegate::ParentWindowSizeToEditorUnits(int& w, int& h) const
{
  const double scale = ParentWindowScale(*this);
  // At scale 1.5, a w of 601 becomes 400.67, which rounds to 401.
  w = Rounded(w / scale);
  h = Rounded(h / scale);
}

bool IEditorDelegate::ConstrainParentWindowSize(int& w, int& h) const
{
  int editorW = w;
  int editorH = h;
  ParentWindowSizeToEditorUnits(editorW, editorH);
  if (ConstrainEditorResize(editorW, editorH))
    return true;
  const double scale = ParentWindowScale(*this);
  // An editor width clamped to 800 at scale 1.5 gives back 1200 host pixels.
  w = Rounded(editorW * scale);
  h = Rounded(editorH * scale);
  return false;
}

bool IEditorDelegate::SerializeEditorState(IByteChunk&) const
{
  return true;
}

int IEditorDelegate::UnserializeEditorState(const IByteChunk&, int startPos)
{
  // No editor state is read, so the caller's reading position is handed back unchanged.
  return startPos;
}

void IEditorDelegate::SetScreenScale(float)
{}

void IEditorDelegate::GetWindowSizeAtScale(float scale, int& w, int& h)
{
  // The cast truncates: an editor width of 333 at scale 1.5 gives 499.5, which becomes 499.
  w = static_cast<int>(mEditorWidth * scale);
  h = static_cast<int>(mEditorHeight * scale);
}

Steinberg::Vst::IContextMenu* IEditorDelegate::CreateHostContextMenuForParam(int)
{
  return nullptr;
}

void IEditorDelegate::SetEditorSize(int width, int height)
{
  mEditorWidth = width;
  mEditorHeight = height;
}

void IEditorDelegate::SetSizeConstraints(int widthLo, int widthHi, int heightLo, int heightHi)
{
  // The limits may be given in either order; 800, 400 stores a minimum of 400 and a maximum of
  // 800.
  mMinWidth = std::min(widthLo, widthHi);
  mMaxWidth = std::max(widthLo, widthHi);
  mMinHeight = std::min(heightLo, heightHi);
  mMaxHeight = std::max(heightLo, heightHi);
}

} // namespace iplug
