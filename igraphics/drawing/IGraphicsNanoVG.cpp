/*
 * Implements the NanoVG drawing back end: bitmaps that wrap a NanoVG image, an offscreen
 * framebuffer or pixels created from memory, and the loading of images and fonts into caches.
 * Fonts are kept in one static cache shared by every editor; each editor retains it on
 * construction and releases it on destruction. Images are kept in a cache owned by each editor.
 * Framebuffers released while a frame is open are queued under a mutex and freed later by
 * ClearFBOStack. Layer shadows are composited here from the alpha mask built by the base class.
 */
#include "igraphics/drawing/IGraphicsNanoVG.h"

#include "igraphics/drawing/NanoVGRenderer.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstring>

namespace iplug
{
namespace igraphics
{

// A function-local static, created on first use and shared by all instances.
StaticStorage<IFontData>& NanoVGFontCache()
{
  static StaticStorage<IFontData> sFontCache;
  return sFontCache;
}

namespace
{

// Each helper asks for both dimensions and keeps one, so the results can be passed directly as
// constructor arguments.
int ImageWidth(NVGcontext* pContext, int image)
{
  int w = 0, h = 0;
  nvgImageSize(pContext, image, &w, &h);
  return w;
}

int ImageHeight(NVGcontext* pContext, int image)
{
  int w = 0, h = 0;
  nvgImageSize(pContext, image, &w, &h);
  return h;
}

} // namespace

// Wraps an existing image ID at draw scale 1. A shared texture is never deleted by this object.
IGraphicsNanoVG::Bitmap::Bitmap(NVGcontext* pContext, const char* /*path*/, double sourceScale, int nvgImageID,
                                bool shared)
: mVG(pContext)
, mSharedTexture(shared)
{
  SetBitmap(nvgImageID, ImageWidth(pContext, nvgImageID), ImageHeight(pContext, nvgImageID),
            static_cast<float>(sourceScale), 1.f);
}

// Backed by a new, cleared framebuffer. If creating it fails, the image ID is 0. The owning
// graphics object is kept so that destruction can go through DeleteFBO.
IGraphicsNanoVG::Bitmap::Bitmap(IGraphicsNanoVG* pGraphics, NVGcontext* pContext, int width, int height, float scale,
                                float drawScale)
: mGraphics(pGraphics)
, mVG(pContext)
{
  mFBO = CreateClearedFramebuffer(pContext, width, height);
  SetBitmap(mFBO ? mFBO->image : 0, width, height, scale, drawScale);
}

IGraphicsNanoVG::Bitmap::Bitmap(NVGcontext* pContext, int width, int height, const unsigned char* pData, float scale,
                                float drawScale)
: mVG(pContext)
{
  SetBitmap(nvgCreateImageRGBA(pContext, width, height, 0, pData), width, height, scale, drawScale);
}

// A shared texture is left alone. A framebuffer goes through DeleteFBO, which may defer freeing
// it. A plain image is deleted only when its ID is positive.
IGraphicsNanoVG::Bitmap::~Bitmap()
{
  if (mSharedTexture)
    return;
  if (mFBO)
    mGraphics->DeleteFBO(mFBO);
  else if (GetBitmap() > 0)
    nvgDeleteImage(mVG, GetBitmap());
}

IGraphicsNanoVG::IGraphicsNanoVG(IGEditorDelegate& dlg, int w, int h, int fps, float scale)
: IGraphics(dlg, w, h, fps, scale)
{
  StaticStorage<IFontData>::Accessor fonts(NanoVGFontCache());
  fonts.Retain();
}

// The deferred framebuffers are freed before the image cache is cleared.
IGraphicsNanoVG::~IGraphicsNanoVG()
{
  {
    StaticStorage<IFontData>::Accessor fonts(NanoVGFontCache());
    fonts.Release();
  }
  ClearFBOStack();
  StaticStorage<APIBitmap>::Accessor images(mImageCache);
  images.Clear();
}

bool IGraphicsNanoVG::BitmapExtSupported(const char* ext)
{
  if (!ext)
    return false;
  // Extensions come from resource names; only as much as fits is compared.
  char lower[32] = {};
  // At most 31 characters are lowercased. Any substring match counts, so "PNG" or "backup.png"
  // both pass; "jpeg" needs its own test because it does not contain "jpg".
  for (size_t i = 0; i + 1 < sizeof(lower) && ext[i]; ++i)
    lower[i] = static_cast<char>(std::tolower(static_cast<unsigned char>(ext[i])));
  return std::strstr(lower, "png") || std::strstr(lower, "jpg") || std::strstr(lower, "jpeg");
}

IBitmap IGraphicsNanoVG::LoadBitmap(const char* name, int nStates, bool framesAreHorizontal, int targetScale)
{
  if (!name)
    return IBitmap();
  // A target scale of 0 means the screen scale rounded up; for example, 1.5 becomes 2.
  if (targetScale == 0)
    targetScale = static_cast<int>(std::ceil(GetScreenScale()));

  StaticStorage<APIBitmap>::Accessor cache(mImageCache);
  APIBitmap* pAPIBitmap = cache.Find(name, targetScale);

  if (!pAPIBitmap)
  {
    const char* dot = std::strrchr(name, '.');
    const char* ext = dot ? dot + 1 : "";
    WDL_String fullPath;
    int foundScale = 0;
    const EResourceLocation location = SearchImageResource(name, ext, fullPath, targetScale, foundScale);
    // A name that is not found, or whose extension is unsupported, yields an empty bitmap.
    if (location == kNotFound || !BitmapExtSupported(ext))
      return IBitmap();

    pAPIBitmap = LoadAPIBitmap(fullPath.Get(), foundScale, location, ext);
    if (!pAPIBitmap || pAPIBitmap->GetWidth() <= 0)
    {
      delete pAPIBitmap; // a file that does not decode is not cached
      return IBitmap();
    }
    // Stored under the key it is looked up by, so the next load finds it whatever scale the
    // file had.
    cache.Add(pAPIBitmap, name, targetScale);
  }
  return IBitmap(pAPIBitmap, nStates, framesAreHorizontal, name);
}

// Images made for this editor (scaled copies among them) need an owner, or they would leak;
// the editor's own cache is it. An image it already holds is not added twice.
void IGraphicsNanoVG::RetainBitmap(const IBitmap& bitmap, const char* cacheName)
{
  StaticStorage<APIBitmap>::Accessor cache(mImageCache);
  if (bitmap.GetAPIBitmap() && !cache.Holds(bitmap.GetAPIBitmap()))
    cache.Add(bitmap.GetAPIBitmap(), cacheName, bitmap.GetScale());
}

void IGraphicsNanoVG::ReleaseBitmap(const IBitmap& bitmap)
{
  StaticStorage<APIBitmap>::Accessor cache(mImageCache);
  cache.Remove(bitmap.GetAPIBitmap());
}

APIBitmap* IGraphicsNanoVG::LoadAPIBitmap(const char* fileNameOrResID, int scale, EResourceLocation location,
                                          const char* /*ext*/)
{
  int image = 0;
  // Only absolute paths are decoded here, with the GL context made current around the decode.
  // Other locations leave image at 0, and a preloaded texture is marked shared so that its
  // destructor deletes nothing.
  if (location == kAbsolutePath && mNanoContext)
  {
    ActivateGLContext();
    image = nvgCreateImage(mNanoContext, fileNameOrResID, 0);
    DeactivateGLContext();
  }
  return new Bitmap(mNanoContext, fileNameOrResID, scale, image, location == kPreloadedTexture);
}

APIBitmap* IGraphicsNanoVG::LoadAPIBitmap(const char* name, const void* pData, int dataSize, int scale)
{
  StaticStorage<APIBitmap>::Accessor cache(mImageCache);
  // A cache hit returns the existing bitmap without decoding pData. A new bitmap is returned only
  // if the cache accepts it.
  if (APIBitmap* pCached = cache.Find(name, scale))
    return pCached;
  if (!mNanoContext || !pData || dataSize <= 0)
    return nullptr;

  ActivateGLContext();
  const int image = nvgCreateImageMem(mNanoContext, 0, static_cast<unsigned char*>(const_cast<void*>(pData)), dataSize);
  DeactivateGLContext();
  if (image <= 0)
    return nullptr;
  auto* pBitmap = new Bitmap(mNanoContext, name, scale, image);
  return cache.Add(pBitmap, name, scale) ? pBitmap : nullptr;
}

bool IGraphicsNanoVG::LoadAPIFont(const char* fontID, const PlatformFontPtr& font)
{
  if (!mNanoContext || !fontID)
    return false;
  StaticStorage<IFontData>::Accessor fonts(NanoVGFontCache());

  // The face is registered again in this context from bytes already cached by another editor.
  if (IFontData* pCached = fonts.Find(fontID))
    // NanoVG keeps a pointer to the cached bytes and never frees them.
    return CreateFontFaceMem(mNanoContext, fontID, *pCached) != -1;

  if (!font)
    return false;
  IFontDataPtr data = font->GetFontData();
  if (!data || data->GetSize() <= 0 || data->GetFaceIdx() < 0 || !data->IsValid())
    return false;
  if (CreateFontFaceMem(mNanoContext, fontID, *data) == -1)
    return false;
  // Once the face is registered, ownership of the bytes moves into the shared cache.
  return fonts.Add(data.release(), fontID);
}

// A layer's framebuffer is made between frames: an open frame is closed and then begun again on
// the main framebuffer.
APIBitmap* IGraphicsNanoVG::CreateAPIBitmap(int width, int height, float scale, double drawScale, bool /*cacheable*/)
{
  // The open frame is ended so the framebuffer can be created, and the main frame is begun again
  // afterwards.
  if (mFrameOpen)
    nvgEndFrame(mNanoContext);
  APIBitmap* pBitmap = new Bitmap(this, mNanoContext, width, height, scale, static_cast<float>(drawScale));
  if (mFrameOpen)
    BeginMainFrame();
  return pBitmap;
}

void IGraphicsNanoVG::CompleteRegion(const IRECT& r)
{
  // Changed areas are recorded only when compositing is limited to them.
  if (mCompositeChangedOnly)
    mChangedAreas.Add(r);
}

void IGraphicsNanoVG::CompositeFrameTarget()
{
  IRECTList whole;
  whole.Add(IRECT(0.f, 0.f, static_cast<float>(WindowWidth()), static_cast<float>(WindowHeight())));
  CompositeFrameTarget(whole);
}

void IGraphicsNanoVG::CompositeFrameTarget(const IRECTList& areas)
{
  const float w = static_cast<float>(WindowWidth());
  const float h = static_cast<float>(WindowHeight());
  nvgBeginFrame(mNanoContext, w, h, GetScreenScale());
  // The frame target's image is mapped over the whole window and each area is filled with it. The
  // transform is reset so that the rectangles are in window coordinates.
  const NVGpaint image = nvgImagePattern(mNanoContext, 0, 0, w, h, 0, mFrameTarget->image, 1.f);
  nvgSave(mNanoContext);
  nvgResetTransform(mNanoContext);
  for (int i = 0; i < areas.Size(); ++i)
  {
    const IRECT& r = areas.Get(i);
    nvgBeginPath(mNanoContext);
    nvgRect(mNanoContext, r.L, r.T, r.W(), r.H());
    nvgFillPaint(mNanoContext, image);
    nvgFill(mNanoContext);
  }
  nvgRestore(mNanoContext);
  nvgEndFrame(mNanoContext);
}

void IGraphicsNanoVG::DeleteFBO(NVGframebuffer* pBuffer)
{
  // Outside a frame the framebuffer is freed at once; during a frame it is queued.
  if (!mFrameOpen)
  {
    DeleteFramebuffer(pBuffer);
    return;
  }
  std::lock_guard<std::mutex> lock(mDeferredDeleteMutex);
  mDeferredDeletes.push_back(pBuffer);
}

void IGraphicsNanoVG::ClearFBOStack()
{
  std::lock_guard<std::mutex> lock(mDeferredDeleteMutex);
  while (!mDeferredDeletes.empty())
  {
    DeleteFramebuffer(mDeferredDeletes.back());
    mDeferredDeletes.pop_back();
  }
}

int IGraphicsNanoVG::NumDeferredFBOs()
{
  std::lock_guard<std::mutex> lock(mDeferredDeleteMutex);
  return static_cast<int>(mDeferredDeletes.size());
}

void IGraphicsNanoVG::ApplyShadowMask(ILayerPtr& layer, WDL_TypedBuf<uint8_t>& mask, const IShadow& shadow)
{
  if (!layer || !layer->GetAPIBitmap())
    return;
  const APIBitmap* pBitmap = layer->GetAPIBitmap();
  const int width = pBitmap->GetWidth();
  const int height = pBitmap->GetHeight();
  const float scale = pBitmap->GetScale();
  const float drawScale = pBitmap->GetDrawScale();
  if (mask.GetSize() < width * height * 4)
    return;

  const IRECT bounds = layer->Bounds();

  // Without the foreground, the layer is first cleared: the zero/zero blend turns every pixel in
  // bounds fully transparent.
  if (!shadow.mDrawForeground)
  {
    PushLayer(layer.release());
    nvgGlobalCompositeBlendFunc(mNanoContext, NVG_ZERO, NVG_ZERO);
    PathRect(bounds);
    nvgFillColor(mNanoContext, nvgRGBA(0, 0, 0, 0));
    nvgFill(mNanoContext);
    nvgGlobalCompositeOperation(mNanoContext, NVG_SOURCE_OVER);
    layer.reset(PopLayer());
  }

  // The blurred alpha becomes a bitmap, and a fresh layer of the same size will receive the
  // shadow.
  IBitmap maskBitmap(new Bitmap(mNanoContext, width, height, mask.Get(), scale, drawScale), 1, false);
  ILayerPtr shadowLayer = std::make_unique<ILayer>(CreateAPIBitmap(width, height, scale, drawScale), bounds, nullptr,
                                                   IRECT());

  PathTransformSave();
  PushLayer(layer.release());
  PushLayer(shadowLayer.release());
  DrawBitmap(maskBitmap, bounds, 0, 0, nullptr);
  PathRect(bounds);
  // The fill's pattern is shifted against the offset at which the shadow layer is later drawn, so
  // the pattern appears where it would be without the offset.
  PathTransformTranslate(-shadow.mXOffset, -shadow.mYOffset);
  const IBlend sourceIn(EBlend::SrcIn, 1.f);
  // Source-in keeps the pattern only where the mask has alpha.
  PathFill(shadow.mPattern, IFillOptions(), &sourceIn);
  shadowLayer.reset(PopLayer());
  // Destination-over places the shadow beneath the layer's existing pixels, at an opacity clamped
  // to the range 0 to 1.
  const IBlend destinationOver(EBlend::DstOver, std::clamp(shadow.mOpacity, 0.f, 1.f));
  DrawBitmap(shadowLayer->GetBitmap(), bounds.GetTranslated(shadow.mXOffset, shadow.mYOffset), 0, 0, &destinationOver);
  layer.reset(PopLayer());
  PathTransformRestore();

  // The mask's image is in no cache, so it is deleted here.
  delete maskBitmap.GetAPIBitmap();
  // The shadow's framebuffer goes with its layer; during a frame it is freed once the frame ends.
}

} // namespace igraphics
} // namespace iplug
