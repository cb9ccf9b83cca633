// The members of the NanoVG back end that talk to OpenGL directly.
#include "igraphics/drawing/IGraphicsNanoVG.h"

#include "igraphics/drawing/NanoVGRenderer.h"

#include <cmath>

namespace iplug
{
namespace igraphics
{

// Returns null for a missing context, a width or height of zero or less, or a failed allocation.
// Otherwise the new framebuffer is cleared to transparent black in colour and stencil, and is
// still bound, with the viewport at its size, when this returns; the caller must bind its own
// target again.
NVGLUframebuffer* CreateClearedFramebuffer(NVGcontext* pContext, int width, int height)
{
  if (!pContext || width <= 0 || height <= 0)
    return nullptr;
  NVGLUframebuffer* pBuffer = nvgluCreateFramebuffer(pContext, width, height, 0);
  if (!pBuffer)
    return nullptr;
  // glClear acts only on the bound framebuffer, so the new one is bound first.
  glBindFramebuffer(GL_FRAMEBUFFER, pBuffer->fbo);
  glViewport(0, 0, width, height);
  glClearColor(0.f, 0.f, 0.f, 0.f);
  glClear(GL_COLOR_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
  // An empty frame, so that NanoVG's own state for this target is set up.
  nvgBeginFrame(pContext, static_cast<float>(width), static_cast<float>(height), 1.f);
  nvgEndFrame(pContext);
  return pBuffer;
}

// The counterpart of CreateClearedFramebuffer; it frees through NanoVG's GL utilities like the
// back end's other framebuffers.
void DeleteFramebuffer(NVGLUframebuffer* pBuffer)
{
  nvgluDeleteFramebuffer(pBuffer);
}

int CreateFontFaceMem(NVGcontext* pContext, const char* fontID, const IFontData& data)
{
  // A freeData flag of 0 means NanoVG does not take the bytes, so data must outlive this font's
  // use in the context. The const_cast only fits NanoVG's non-const parameter.
  return nvgCreateFontMemAtIndex(pContext, fontID, const_cast<unsigned char*>(data.Get()), data.GetSize(), 0,
                                 data.GetFaceIdx());
}

namespace
{

/** Clears the given areas (design units) of the bound window to transparent black. */
void ClearWindowAreas(const IRECTList& areas, float pixelScale, int windowPixelHeight)
{
  // The scissor limits each glClear to one area. GL's origin is bottom left, so the top edge
  // becomes windowPixelHeight - t - h. For example, at scale 2 an area with T=10 and B=30 gives
  // t=20 and h=40, and in a 600-pixel window the scissor starts at y=540.
  glEnable(GL_SCISSOR_TEST);
  glClearColor(0.f, 0.f, 0.f, 0.f);
  for (int i = 0; i < areas.Size(); ++i)
  {
    const IRECT& r = areas.Get(i);
    // Each edge is rounded on its own rather than the width, so two areas sharing an edge meet at
    // the same pixel with no gap or overlap.
    const long l = std::lround(r.L * pixelScale), t = std::lround(r.T * pixelScale);
    const long w = std::lround(r.R * pixelScale) - l, h = std::lround(r.B * pixelScale) - t;
    glScissor(static_cast<GLint>(l), static_cast<GLint>(windowPixelHeight - t - h), static_cast<GLsizei>(w),
              static_cast<GLsizei>(h));
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
  }
  // Turned off again so later clears and NanoVG drawing are not clipped to the last area.
  glDisable(GL_SCISSOR_TEST);
}

} // namespace

void IGraphicsNanoVG::OnViewInitialized(void* /*pContext*/)
{
  // No main framebuffer is made here; until DrawResize makes one, BindMainFramebuffer falls back
  // to the window's framebuffer. Resetting mWindowHoldsFrame makes the first frame clear and
  // composite the whole window.
  mNanoContext = nvgCreateGL2(NVG_ANTIALIAS);
  mWindowHoldsFrame = false;
}

void IGraphicsNanoVG::OnViewDestroyed()
{
  // Controls go first, while the NanoVG context still exists, so anything they hold that refers to
  // it is released before the context is deleted.
  RemoveAllControls();
  {
    // Queued framebuffers are freed under the same lock that guards the queue.
    std::lock_guard<std::mutex> lock(mDeferredDeleteMutex);
    while (!mDeferredDeletes.empty())
    {
      nvgluDeleteFramebuffer(mDeferredDeletes.back());
      mDeferredDeletes.pop_back();
    }
  }
  {
    StaticStorage<APIBitmap>::Accessor images(mImageCache);
    images.Clear();
  }
  nvgluDeleteFramebuffer(mFrameTarget);
  mFrameTarget = nullptr;
  // The context is deleted last, after every framebuffer and cached image made in it. Resetting
  // mDefaultFBO to -1 makes the next first frame read the driver's binding again.
  if (mNanoContext)
    nvgDeleteGL2(mNanoContext);
  mNanoContext = nullptr;
  mDefaultFBO = -1;
}

void IGraphicsNanoVG::DrawResize()
{
  // A resized window no longer shows the last frame, so the next frame composites everything. The
  // main framebuffer is made in device pixels: a 300x200 window at screen scale 2 gets 600x400.
  // With no NanoVG context, mFrameTarget stays null and frames draw straight into the window.
  mWindowHoldsFrame = false;
  ActivateGLContext();
  nvgluDeleteFramebuffer(mFrameTarget);
  mFrameTarget = nullptr;
  if (mNanoContext)
  {
    const int w = static_cast<int>(WindowWidth() * GetScreenScale());
    const int h = static_cast<int>(WindowHeight() * GetScreenScale());
    mFrameTarget = nvgluCreateFramebuffer(mNanoContext, w, h, 0);
  }
  DeactivateGLContext();
}

void IGraphicsNanoVG::BindMainFramebuffer()
{
  glBindFramebuffer(GL_FRAMEBUFFER, mFrameTarget ? mFrameTarget->fbo : static_cast<GLuint>(mDefaultFBO));
}

// Resumes the main frame after the last layer is popped. The viewport is in device pixels, while
// NanoVG takes window units with the screen scale as its pixel ratio.
void IGraphicsNanoVG::BeginMainFrame()
{
  glViewport(0, 0, static_cast<GLsizei>(WindowWidth() * GetScreenScale()),
             static_cast<GLsizei>(WindowHeight() * GetScreenScale()));
  BindMainFramebuffer();
  nvgBeginFrame(mNanoContext, static_cast<float>(WindowWidth()), static_cast<float>(WindowHeight()), GetScreenScale());
}

void IGraphicsNanoVG::BeginFrame()
{
  // Until mFrameOpen is cleared in EndFrame, deleting a framebuffer is deferred.
  mFrameOpen = true;
  IGraphics::BeginFrame();
  // The viewport and the clear below act on the framebuffer bound on entry, the window's, not on
  // the main framebuffer.
  glViewport(0, 0, static_cast<GLsizei>(WindowWidth() * GetScreenScale()),
             static_cast<GLsizei>(WindowHeight() * GetScreenScale()));
  // A window that still shows the last frame is cleared only where this frame changes it, at its end.
  mCompositeChangedOnly = mWindowHoldsFrame;
  if (!mCompositeChangedOnly)
  {
    glClearColor(0.f, 0.f, 0.f, 0.f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
  }
  // The window's framebuffer is read once, while it is still bound; reading it after
  // BindMainFramebuffer would record the main framebuffer instead.
  if (mDefaultFBO < 0)
  {
    GLint current = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &current);
    mDefaultFBO = current;
  }
  BindMainFramebuffer();
  nvgBeginFrame(mNanoContext, static_cast<float>(WindowWidth()), static_cast<float>(WindowHeight()), GetScreenScale());
}

void IGraphicsNanoVG::EndFrame()
{
  // Ending the NanoVG frame flushes its drawing into the main framebuffer. The window's
  // framebuffer is then bound as the target of the composite.
  nvgEndFrame(mNanoContext);
  glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(mDefaultFBO));

  if (mFrameTarget)
  {
    if (mCompositeChangedOnly)
    {
      // Painting the whole window costs as much as a small frame on a software renderer.
      mChangedAreas.Optimize();
      // mChangedAreas are in design units; they are cleared on the window, then scaled by the draw
      // scale into window units for the composite. For example, at draw scale 1.5 an area from
      // L=10 to R=20 becomes 15 to 30.
      ClearWindowAreas(mChangedAreas, GetBackingPixelScale(), static_cast<int>(WindowHeight() * GetScreenScale()));
      const float s = GetDrawScale();
      IRECTList areas;
      for (int i = 0; i < mChangedAreas.Size(); ++i)
      {
        const IRECT& r = mChangedAreas.Get(i);
        areas.Add(IRECT(r.L * s, r.T * s, r.R * s, r.B * s));
      }
      CompositeFrameTarget(areas);
    }
    else
      CompositeFrameTarget();
    // Without a main framebuffer, drawing went straight to the window and mWindowHoldsFrame is
    // left as it was.
    mWindowHoldsFrame = WindowKeepsPixels();
  }
  mCompositeChangedOnly = false;
  mChangedAreas.Clear();
  mFrameOpen = false;
  // Runs after mFrameOpen is cleared.
  ClearFBOStack();
}

void IGraphicsNanoVG::UpdateLayer()
{
  // NanoVG draws its batch into the framebuffer bound at the end of a frame, so the current frame
  // is closed before the target changes.
  nvgEndFrame(mNanoContext);
  if (mLayers.empty())
  {
    BeginMainFrame();
    return;
  }
  // The top layer, at the back of mLayers, becomes the target. Its viewport is in backing pixels
  // (100x50 at scale 2 gives 200x100), and NanoVG's frame size is the bounds times the draw scale.
  const ILayer* pLayer = mLayers.back();
  const IRECT& r = pLayer->Bounds();
  const float s = GetBackingPixelScale();
  glViewport(0, 0, static_cast<GLsizei>(r.W() * s), static_cast<GLsizei>(r.H() * s));
  const auto* pBitmap = static_cast<const Bitmap*>(pLayer->GetAPIBitmap());
  glBindFramebuffer(GL_FRAMEBUFFER, pBitmap->GetFBO() ? pBitmap->GetFBO()->fbo : 0);
  nvgBeginFrame(mNanoContext, r.W() * GetDrawScale(), r.H() * GetDrawScale(), GetScreenScale());
}

void IGraphicsNanoVG::GetLayerBitmapData(const ILayerPtr& layer, WDL_TypedBuf<uint8_t>& data)
{
  // A null layer or bitmap leaves data as it was. If the resize fails or there is no framebuffer,
  // data keeps its new size but is not filled.
  if (!layer || !layer->GetAPIBitmap())
    return;
  const auto* pBitmap = static_cast<const Bitmap*>(layer->GetAPIBitmap());
  const int w = pBitmap->GetWidth();
  const int h = pBitmap->GetHeight();
  const int size = w * h * 4;
  data.Resize(size);
  if (data.GetSize() != size || !pBitmap->GetFBO())
    return;

  GLint previous = 0;
  glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
  glBindFramebuffer(GL_FRAMEBUFFER, pBitmap->GetFBO()->fbo);
  // A pack alignment of 1 gives tightly packed rows of w*4 bytes with no padding. Rows come bottom
  // first, as FlippedBitmap reports.
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, data.Get());
  // The caller's framebuffer binding is restored, since this may run in the middle of a frame.
  glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous));
}

} // namespace igraphics
} // namespace iplug
