// The surface's own rules seen through the NanoVG back end: which regions a frame redraws,
// where images are looked for and how they are cached, and shapes that draw nothing.
#include "../platforms/HeadlessEditor.h"

#include <glad/gl.h>
#include <gtest/gtest.h>
#include <stb_image_write.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <sys/stat.h>
#include <vector>

using namespace headless;
using namespace iplug::igraphics;
using iplug::kAbsolutePath;
using iplug::kNotFound;

namespace
{

const IColor kRed(255, 255, 0, 0), kGreen(255, 0, 255, 0), kBlue(255, 0, 0, 255), kBlack(255, 0, 0, 0);

std::string OutputPath(const std::string& name)
{
  return std::string(TEST_OUTPUT_DIR) + "/" + name;
}

void WritePNG(const std::string& path, int w, int h, const IColor& c)
{
  // Four bytes per pixel in R, G, B, A order, rows of w * 4 bytes with no padding; a 30 x 30 image
  // needs 3600 bytes.
  std::vector<uint8_t> px(static_cast<size_t>(w) * h * 4);
  for (size_t i = 0; i < px.size(); i += 4)
    px[i] = uint8_t(c.R), px[i + 1] = uint8_t(c.G), px[i + 2] = uint8_t(c.B), px[i + 3] = uint8_t(c.A);
  // An ASSERT in a helper returning void leaves only the helper on failure; the calling test goes
  // on and fails later on the missing file.
  ASSERT_TRUE(stbi_write_png(path.c_str(), w, h, 4, px.data(), w * 4));
}

DrawFuncControl::DrawFunc Fill(const IColor* color)
{
  // The colour is held by pointer, so a test can change what the next frame paints by assigning to
  // the variable; that variable must live as long as the editor draws.
  return [color](IGraphics& g, DrawFuncControl& self) { g.FillRect(*color, self.GetRECT()); };
}

} // namespace

// Both controls are hidden, yet red shows at x = 5 and at x = 30: the control at index 0 is still
// drawn, while the hidden green one over 20..40 is not.
TEST(SurfaceOnNanoVG, HiddenBackgroundIsStillDrawn)
{
  Editor e(60, 20);
  IColor colors[3] = {kRed, kGreen, kBlue};
  DrawFuncControl* background = e.Add(IRECT(0, 0, 60, 20), Fill(&colors[0]));
  DrawFuncControl* hidden = e.Add(IRECT(20, 0, 40, 20), Fill(&colors[1]));
  background->Hide(true);
  hidden->Hide(true);
  e.graphics->Tick();
  EXPECT_TRUE(Near(e.graphics->PixelAt(5, 10), kRed)) << "a hidden control at index 0";
  EXPECT_TRUE(Near(e.graphics->PixelAt(30, 10), kRed)) << "a hidden control elsewhere";
}

TEST(SurfaceOnNanoVG, StrictDrawingRedrawsTheSpanOfAllDirtyControls)
{
  // The same scene is built fresh for each mode, so the two runs differ only in the strict flag.
  for (bool strict : {false, true})
  {
    Editor e(90, 20);
    IColor left = kRed, middle = kRed, right = kRed;
    DrawFuncControl* a = e.Add(IRECT(0, 0, 10, 20), Fill(&left));
    e.Add(IRECT(40, 0, 50, 20), Fill(&middle));
    DrawFuncControl* c = e.Add(IRECT(80, 0, 90, 20), Fill(&right));
    e.graphics->SetStrictDrawing(strict);
    e.graphics->Tick();
    // Each control is clean after the first tick, so the middle one is drawn again only if the
    // redraw region reaches x = 40..50.
    middle = kBlue; // changed but clean: shows only when the region spans it
    a->SetDirty(false);
    c->SetDirty(false);
    e.graphics->Tick();
    // Dirty rects 0..10 and 80..90: strict drawing redraws their span 0..90, which takes in x = 45
    // and turns it blue; otherwise only the two rects are drawn and 45 stays red.
    EXPECT_EQ(Near(e.graphics->PixelAt(45, 10), kBlue), strict) << "strict " << strict;
  }
}

// The headless window keeps its pixels, so a frame brings onto it only the areas it drew in, and
// the rest keeps what the window held: here a colour painted over it behind the editor's back. A new
// window, on opening or after a resize, gets the whole frame.
TEST(SurfaceOnNanoVG, AFrameBringsOnlyWhatItDrewOntoAWindowThatKeepsItsPixels)
{
  Editor e(60, 20);
  IColor blue = kBlue;
  DrawFuncControl* c = e.Add(IRECT(20, 0, 40, 20), Fill(&blue));
  auto paintWindowGreen = [&e] {
    static_cast<const HeadlessGLContext*>(e.graphics->GetWindow())->BindWindowFramebuffer();
    glClearColor(0.f, 1.f, 0.f, 1.f);
    glClear(GL_COLOR_BUFFER_BIT);
  };
  // For each frame, before runs first, then the window is cleared green, then the frame is drawn;
  // keeps says whether the green outside the control survives that frame.
  const struct
  {
    const char* what;
    std::function<void()> before;
    bool keeps;
  } frames[] = {
    {"the first frame", [] {}, false},
    {"a later frame", [c] { c->SetDirty(false); }, true},
    {"after a resize", [&e] { e.graphics->Resize(60, 20, 1.5f); }, false},
    {"a frame after that", [c] { c->SetDirty(false); }, true},
  };
  for (const auto& f : frames)
  {
    f.before();
    paintWindowGreen();
    ASSERT_TRUE(e.graphics->Tick()) << f.what;
    // After the resize the scale is 1.5, so the unit point (30, 10) is read at pixel (45, 15).
    const float s = e.graphics->GetDrawScale();
    EXPECT_TRUE(Near(e.graphics->PixelAt(int(30 * s), int(10 * s)), kBlue)) << f.what << ": drawn";
    // 18 and 42 lie two units outside the control's edges at 20 and 40; 5 and 55 lie near the
    // window's edges.
    for (int x : {5, 18, 42, 55})
      EXPECT_EQ(Near(e.graphics->PixelAt(int(x * s), int(10 * s)), kGreen), f.keeps) << f.what << " at " << x;
  }
}

TEST(SurfaceOnNanoVG, ImagesAreLookedForAtTheTargetScaleThenFromTheTop)
{
  const std::string name = OutputPath("search.png");
  std::remove(name.c_str());
  std::remove(OutputPath("search@2x.png").c_str());
  WritePNG(OutputPath("search@3x.png"), 30, 30, kGreen);
  Editor e(10, 10);

  iplug::WDL_String found;
  int scale = 0;
  // Only the @3x file exists, and a target of 2 still finds it and reports scale 3.
  EXPECT_EQ(e.graphics->SearchImageResource(name.c_str(), "png", found, 2, scale), kAbsolutePath);
  EXPECT_EQ(scale, 3);
  EXPECT_EQ(std::string(found.Get()), OutputPath("search@3x.png"));
  WritePNG(name, 10, 10, kRed);
  EXPECT_EQ(e.graphics->SearchImageResource(name.c_str(), "png", found, 2, scale), kAbsolutePath);
  EXPECT_EQ(scale, 3) << "3 comes before 1 when the target is 2";
  // With the plain file present, a target of 1 takes it at scale 1.
  EXPECT_EQ(e.graphics->SearchImageResource(name.c_str(), "png", found, 1, scale), kAbsolutePath);
  EXPECT_EQ(scale, 1);
  // A target of 0 finds nothing even though two of the files exist.
  EXPECT_EQ(e.graphics->SearchImageResource(name.c_str(), "png", found, 0, scale), kNotFound);

  // A dot before the last separator is no extension: the scale goes at the end.
  const std::string dir = OutputPath("skins.dark");
  // The return value is ignored, so a directory left by an earlier run does not stop the test.
  mkdir(dir.c_str(), 0755);
  std::ofstream(dir + "/knob@2x") << "x";
  // With an empty extension the path is taken as it is, and @2x is appended after knob, not inside
  // skins.dark.
  EXPECT_EQ(e.graphics->SearchImageResource((dir + "/knob").c_str(), "", found, 2, scale), kAbsolutePath);
  EXPECT_EQ(std::string(found.Get()), dir + "/knob@2x");
}

TEST(SurfaceOnNanoVG, BitmapFoundAtAnotherScaleIsCachedUnderTheKeyAskedFor)
{
  const std::string name = OutputPath("only2x.png");
  std::remove(name.c_str());
  WritePNG(OutputPath("only2x@2x.png"), 8, 8, kBlue);
  Editor e(10, 10);
  // Scale 1 is asked for, but only the @2x file exists: 8 pixels at scale 2 give a width of 4
  // units.
  const IBitmap first = e.graphics->LoadBitmap(name.c_str(), 1, false, 1);
  ASSERT_TRUE(first.IsValid());
  EXPECT_EQ(first.GetScale(), 2.f);
  EXPECT_EQ(first.W(), 4);
  // The second load, at the same name and scale, returns the same API bitmap, so the first result
  // was stored under scale 1.
  EXPECT_EQ(e.graphics->LoadBitmap(name.c_str(), 1, false, 1).GetAPIBitmap(), first.GetAPIBitmap());
}

TEST(SurfaceOnNanoVG, ScalingABitmapKeepsTheScreenScale)
{
  const std::string name = OutputPath("rescaled.png");
  WritePNG(name, 6, 6, kRed);
  Editor e(10, 10);
  e.graphics->SetScreenScale(1.5f);
  const IBitmap source = e.graphics->LoadBitmap(name.c_str(), 1, false, 1);
  ASSERT_TRUE(source.IsValid());
  // A 6-pixel source at scale 1 taken to scale 3 gives 18 pixels, still 6 units wide.
  const IBitmap scaled = e.graphics->ScaleBitmap(source, "rescaled-copy", 3);
  EXPECT_EQ(e.graphics->GetScreenScale(), 1.5f);
  EXPECT_EQ(scaled.GetScale(), 3.f);
  EXPECT_EQ(scaled.W(), 6);
  ASSERT_NE(scaled.GetAPIBitmap(), nullptr);
  EXPECT_EQ(scaled.GetAPIBitmap()->GetWidth(), 18); // kept by the editor's cache until it closes
}

TEST(SurfaceOnNanoVG, BitmapFromMemoryAtAnotherScaleIsScaledOnce)
{
  const std::string name = OutputPath("memory.png");
  WritePNG(name, 4, 4, kGreen);
  std::ifstream in(name, std::ios::binary);
  const std::vector<char> bytes((std::istreambuf_iterator<char>(in)), {});
  Editor e(10, 10);
  // The bytes decode as 4 pixels at scale 1; asking for scale 2 gives 8 pixels, which is still 4
  // units.
  const IBitmap scaled = e.graphics->LoadBitmap("memory-image", bytes.data(), int(bytes.size()), 1, false, 2);
  ASSERT_TRUE(scaled.IsValid());
  EXPECT_EQ(scaled.GetScale(), 2.f);
  EXPECT_EQ(scaled.W(), 4);
  // Closing the editor frees the decoded source and the scaled copy exactly once each.
  e.graphics->CloseWindow();
}

TEST(SurfaceOnNanoVG, ResourcesAndSVGsThatCannotBeRead)
{
  const std::string path = OutputPath("resource.bin");
  std::ofstream(path, std::ios::binary) << "12345";
  Editor e(10, 10);
  // The file holds the five bytes of "12345", and an absent file gives size 0.
  EXPECT_EQ(e.graphics->LoadResource(path.c_str(), "bin").GetSize(), 5);
  EXPECT_EQ(e.graphics->LoadResource(OutputPath("absent.bin").c_str(), "bin").GetSize(), 0);
  EXPECT_FALSE(e.graphics->LoadSVG(OutputPath("absent.svg").c_str()).IsValid());
  const char notSVG[] = "plain text";
  // sizeof counts the terminating zero, so eleven bytes are passed.
  EXPECT_FALSE(e.graphics->LoadSVG("broken", notSVG, sizeof(notSVG)).IsValid());
}

TEST(SurfaceOnNanoVG, DegenerateShapesDrawNothing)
{
  Editor e(40, 40);
  e.Add(IRECT(0, 0, 40, 40), [](IGraphics& g, DrawFuncControl&) {
    g.FillRect(kBlack, g.GetBounds());
    g.DrawGrid(kRed, g.GetBounds(), 1.f, 0.5f, nullptr, 3.f);
    float y = 0.5f;
    g.DrawData(kRed, g.GetBounds(), &y, 1, nullptr, nullptr, 3.f);
    // Each red call here is expected to draw nothing: a grid of spacings 1 and 0.5, a data line of
    // a single point, an ellipse of zero first radius, and empty text.
    g.FillEllipse(kRed, 20, 20, 0, 10);
    g.DrawText(DEFAULT_TEXT, "", IRECT(0, 0, 40, 40));
    g.DrawHorizontalLine(kGreen, IRECT(0, 0, 40, 40), 0.f, nullptr, 2.f); // on the bottom edge
  });
  e.graphics->Tick();
  const auto px = e.graphics->ReadPixels();
  int red = 0;
  // A pixel counts as red when its first byte, R, is above 40; the black background keeps every
  // other pixel at 0.
  for (size_t i = 0; i < px.size(); i += 4)
    red += px[i] > 40;
  EXPECT_EQ(red, 0);
  // The green line at y = 0 of the rect lies on its bottom edge and must still reach the last row,
  // y = 39.
  EXPECT_GT(e.graphics->PixelAt(20, 39).G, 100);
}
