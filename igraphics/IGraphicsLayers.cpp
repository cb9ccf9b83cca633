// Off-screen layers, the clip region and the drawing transform.
#include "igraphics/IGraphics.h"

#include "igraphics/IGraphicsBitmap.h"
#include "igraphics/ILayer.h"
#include "igraphics/IPattern.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace iplug
{
namespace igraphics
{

// Snaps r to whole pixels at the backing scale, then sizes the bitmap by rounding each side up
// before and after scaling: a width of 100.3 at scale 2 becomes ceil(101 × 2) = 202 pixels. The
// control's rectangle is stored at this point so that CheckLayer can later notice whether the
// control has moved.
void IGraphics::StartLayer(IControl* pControl, const IRECT& r, bool cacheable)
{
  const float s = GetBackingPixelScale();
  const IRECT bounds = r.PixelAligned(s);
  const int w = static_cast<int>(std::ceil(std::ceil(bounds.W()) * s));
  const int h = static_cast<int>(std::ceil(std::ceil(bounds.H()) * s));
  APIBitmap* pBitmap = CreateAPIBitmap(w, h, GetScreenScale(), GetDrawScale(), cacheable);
  PushLayer(new ILayer(pBitmap, bounds, pControl, pControl ? pControl->GetRECT() : IRECT()));
}

// The layer becomes the drawing target. The transform is reset, the clip is set to the layer's
// bounds and the path is cleared, so drawing inside the layer starts from a known state.
void IGraphics::PushLayer(ILayer* pLayer)
{
  mLayers.push_back(pLayer);
  UpdateLayer();
  PathTransformReset();
  PathClipRegion(pLayer->Bounds());
  PathClear();
}

// Returns the top layer, or nullptr when the stack is empty; the caller then owns it. Drawing goes
// back to the layer below, or to the main surface. The empty clip rectangle widens the clip to
// that whole draw area.
ILayer* IGraphics::PopLayer()
{
  ILayer* pLayer = nullptr;
  if (!mLayers.empty())
  {
    pLayer = mLayers.back();
    mLayers.pop_back();
  }
  UpdateLayer();
  PathTransformReset();
  PathClipRegion();
  PathClear();
  return pLayer;
}

// Wraps the popped layer so the caller owns it; an empty stack yields an empty pointer.
ILayerPtr IGraphics::EndLayer()
{
  return ILayerPtr(PopLayer());
}

// Hands ownership back to the layer stack, so layer stays empty until EndLayer returns it again.
// As with any push, the transform and clip are reset.
void IGraphics::ResumeLayer(ILayerPtr& layer)
{
  if (layer)
    PushLayer(layer.release());
}

// True means the cached pixels can be drawn as they are. The result is false when there is no
// layer or bitmap, when the layer is invalid, or when the bitmap's draw or screen scale differs
// from the current ones. A moved control invalidates the layer; its new rectangle is stored so
// that the next check compares against it.
bool IGraphics::CheckLayer(const ILayerPtr& layer)
{
  if (!layer || !layer->GetAPIBitmap())
    return false;
  if (layer->mControl && layer->mControl->GetRECT() != layer->mControlRECT)
  {
    layer->mControlRECT = layer->mControl->GetRECT();
    layer->Invalidate();
  }
  if (layer->IsInvalid())
    return false;
  const APIBitmap* pBitmap = layer->GetAPIBitmap();
  return pBitmap->GetDrawScale() == GetDrawScale() && pBitmap->GetScale() == GetScreenScale();
}

void IGraphics::DrawLayer(const ILayerPtr& layer, const IBlend* pBlend)
{
  if (!layer || !layer->GetAPIBitmap())
    return;
  // The layer is drawn at its own bounds under the identity transform, so the current transform
  // never shifts it; the previous transform is restored afterwards.
  PathTransformSave();
  PathTransformReset();
  DrawBitmap(layer->GetBitmap(), layer->Bounds(), 0, 0, pBlend);
  PathTransformRestore();
}

void IGraphics::DrawFittedLayer(const ILayerPtr& layer, const IRECT& bounds, const IBlend* pBlend)
{
  if (!layer || !layer->GetAPIBitmap())
    return;
  // The base's fitting, called as such: a back end that fits bitmaps its own way does not fit layers.
  IGraphics::DrawFittedBitmap(layer->GetBitmap(), bounds, pBlend);
}

void IGraphics::DrawRotatedLayer(const ILayerPtr& layer, double angle)
{
  if (!layer || !layer->GetAPIBitmap())
    return;
  // Any transform that DrawRotatedBitmap sets up to rotate about the bounds' centre is undone by
  // the restore.
  PathTransformSave();
  DrawRotatedBitmap(layer->GetBitmap(), layer->Bounds().MW(), layer->Bounds().MH(), angle);
  PathTransformRestore();
}

// Reads the layer's pixels back, blurs their alpha with a separable Gaussian, builds a mask image
// from it and passes that mask to the back end's ApplyShadowMask.
void IGraphics::ApplyLayerDropShadow(ILayerPtr& layer, const IShadow& shadow)
{
  WDL_TypedBuf<uint8_t> data;
  GetLayerBitmapData(layer, data);
  if (!layer || !data.GetSize())
    return;

  const APIBitmap* pBitmap = layer->GetAPIBitmap();
  const int width = pBitmap->GetWidth();
  const int height = pBitmap->GetHeight();
  if (width <= 0 || height <= 0 || data.GetSize() < width * height * 4)
    return;

  // Blur radius in device pixels, plus one. With screen scale 2, draw scale 1 and blur 3, size is
  // 7, which gives 7 taps.
  const float size = std::max(pBitmap->GetScale() * pBitmap->GetDrawScale() * shadow.mBlurSize + 1.f, 1.f);
  const int taps = static_cast<int>(std::ceil(size));
  std::vector<int> kernel(static_cast<size_t>(taps));
  int norm = 0;
  for (int i = 0; i < taps; ++i)
  {
    // The weight falls from 255 at the centre to about 1% of that at i = size; with size 7, i = 3
    // gives about 112. Off-centre taps count twice in norm because each is used at both +i and −i.
    kernel[i] = static_cast<int>(std::lround(255.f * std::exp(-4.5f * i * i / (size * size))));
    norm += i ? 2 * kernel[i] : kernel[i];
  }
  if (norm <= 0)
    return;

  // The alpha channel, as rows of pixels from the top.
  const int alpha = AlphaChannel();
  const bool flipped = FlippedBitmap();
  uint8_t* pixels = data.Get();
  std::vector<uint8_t> a(static_cast<size_t>(width) * height), t(a.size());
  for (int y = 0; y < height; ++y)
  {
    // Read-back rows may run from the bottom; this mapping stores a with its top row first.
    const int row = flipped ? height - 1 - y : y;
    for (int x = 0; x < width; ++x)
      a[static_cast<size_t>(y) * width + x] = pixels[(static_cast<size_t>(row) * width + x) * 4 + alpha];
  }

  // One pass blurs along rows and writes its result transposed, so two passes blur both axes.
  auto pass = [&](const std::vector<uint8_t>& in, std::vector<uint8_t>& out, int w, int h) {
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x)
      {
        int sum = 0;
        for (int d = -(taps - 1); d <= taps - 1; ++d)
        {
          const int xs = x + d;
          if (xs >= 0 && xs < w)
            sum += kernel[static_cast<size_t>(std::abs(d))] * in[static_cast<size_t>(y) * w + xs];
        }
        // Dividing by norm keeps a uniform area unchanged (all 255 sums to 255 × norm). Near the
        // edges, taps outside the image add nothing, so the alpha fades there.
        out[static_cast<size_t>(x) * h + y] = static_cast<uint8_t>(std::min(sum / norm, 255));
      }
  };
  // The first pass treats a as height rows of width pixels and leaves t transposed; the second
  // pass blurs what were columns and transposes the result back into a.
  pass(a, t, width, height);
  pass(t, a, height, width);

  WDL_TypedBuf<uint8_t> mask;
  mask.Resize(width * height * 4);
  // Resize can leave a smaller buffer; in that case no shadow is drawn.
  if (mask.GetSize() != width * height * 4)
    return;
  // The mask becomes an image of its own, so its rows go top first whatever the read-back order.
  uint8_t* m = mask.Get();
  for (int y = 0; y < height; ++y)
  {
    for (int x = 0; x < width; ++x)
    {
      uint8_t* px = &m[(static_cast<size_t>(y) * width + x) * 4];
      px[0] = px[1] = px[2] = 0;
      px[alpha] = a[static_cast<size_t>(y) * width + x];
    }
  }
  ApplyShadowMask(layer, mask, shadow);
}

// The area is the top layer's bounds, otherwise the clip rectangle, otherwise the whole graphics
// bounds when the clip is empty.
IRECT IGraphics::GetDrawArea() const
{
  if (!mLayers.empty())
    return mLayers.back()->Bounds();
  return mClipRECT.Empty() ? GetBounds() : mClipRECT;
}

void IGraphics::PathClipRegion(const IRECT r)
{
  const IRECT drawArea = mLayers.empty() ? mClipRECT : mLayers.back()->Bounds();
  // An empty r means the whole draw area. The clip is set under the identity matrix, so it is in
  // untransformed coordinates; the current transform is put back afterwards.
  const IRECT clip = r.Empty() ? drawArea : r.Intersect(drawArea);
  PathTransformSetMatrix(IMatrix());
  SetClipRegion(clip);
  PathTransformSetMatrix(mTransform);
}

void IGraphics::PathTransformSave()
{
  mTransformStates.push_back(mTransform);
}

void IGraphics::PathTransformRestore()
{
  // A restore without a matching save leaves the transform unchanged.
  if (mTransformStates.empty())
    return;
  mTransform = mTransformStates.back();
  mTransformStates.pop_back();
  PathTransformSetMatrix(mTransform);
}

void IGraphics::PathTransformReset(bool clearStates)
{
  if (clearStates)
    mTransformStates.clear();
  mTransform = IMatrix();
  PathTransformSetMatrix(mTransform);
}

void IGraphics::PathTransformTranslate(float x, float y)
{
  // Each transform step updates mTransform first and then pushes it to the back end, so the two
  // stay in step.
  mTransform.Translate(x, y);
  PathTransformSetMatrix(mTransform);
}

void IGraphics::PathTransformScale(float scaleX, float scaleY)
{
  mTransform.Scale(scaleX, scaleY);
  PathTransformSetMatrix(mTransform);
}

void IGraphics::PathTransformScale(float scale)
{
  PathTransformScale(scale, scale);
}

void IGraphics::PathTransformRotate(float angle)
{
  mTransform.Rotate(angle);
  PathTransformSetMatrix(mTransform);
}

void IGraphics::PathTransformSkew(float xAngle, float yAngle)
{
  mTransform.Skew(xAngle, yAngle);
  PathTransformSetMatrix(mTransform);
}

void IGraphics::PathTransformMatrix(const IMatrix& matrix)
{
  mTransform.Transform(matrix);
  PathTransformSetMatrix(mTransform);
}

} // namespace igraphics
} // namespace iplug
