// What the open editor repaints. A timer tick repaints the Motion scopes, the Blend preview, the
// filter curve and the meter alone, and any one control repainted with what lies under it gives the
// pixels a full repaint of the same state gives. The headless window keeps its pixels between
// frames, so a marker colour painted over it before a frame shows what that frame left alone.
#include "plugin/Brimvale.h"

#include "igraphics/platforms/HeadlessWindow.h"
#include "igraphics/platforms/IGraphicsHeadless.h"
#include "iplug/IPlugPeakAvgSender.h"

#include <glad/gl.h>
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

using namespace iplug::igraphics;

namespace
{

struct ReleasePlug
{
  void operator()(Brimvale* plug) const { plug->release(); }
};

const uint8_t kMarker[4] = {255, 0, 255, 255}; // a colour the editor never draws

const IRECT kBlendPreview(462, 226, 562, 280);
const IRECT kScopeA(1102, 168, 1190, 200);
const IRECT kScopeB(1102, 262, 1190, 294);
const IRECT kFilterDisplay(602, 208, 926, 284);
const IRECT kMeter(1446, 118, 1460, 286);

class EditorRepaint : public ::testing::Test
{
protected:
  void TearDown() override { plug->CloseWindow(); }

  void Open()
  {
    ASSERT_NE(plug->OpenWindow(&window), nullptr);
    ui = static_cast<IGraphicsHeadless*>(plug->GetUI());
    ASSERT_TRUE(ui->Tick());
  }

  void MarkWindow() const
  {
    static_cast<const HeadlessGLContext*>(ui->GetWindow())->BindWindowFramebuffer();
    glClearColor(kMarker[0] / 255.f, kMarker[1] / 255.f, kMarker[2] / 255.f, kMarker[3] / 255.f);
    glClear(GL_COLOR_BUFFER_BIT);
  }

  std::vector<uint8_t> FullRepaint() const
  {
    ui->SetAllControlsDirty();
    ui->Tick();
    return ui->ReadPixels();
  }

  /** A frame drawn over the marker against a full repaint of the same state: every pixel of the
   * changed rectangles was repainted, none more than a pixel beyond them, and each repainted
   * pixel is the full repaint's. */
  void ExpectRepaintedOnly(const std::vector<IRECT>& changed, const std::vector<uint8_t>& partial,
                           const std::vector<uint8_t>& full) const
  {
    ASSERT_EQ(partial.size(), full.size());
    const int w = ui->WindowPixelWidth(), h = ui->WindowPixelHeight();
    int stale = 0, beyond = 0, unlike = 0;
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x)
      {
        bool inside = false, near = false;
        for (const IRECT& r : changed)
        {
          inside = inside || r.Contains(x + 0.5f, y + 0.5f);
          near = near || r.GetPadded(1.f).Contains(x + 0.5f, y + 0.5f);
        }
        const size_t i = (static_cast<size_t>(y) * w + x) * 4;
        if (std::memcmp(&partial[i], kMarker, 4) == 0)
          stale += inside;
        else
        {
          beyond += !near;
          unlike += std::memcmp(&partial[i], &full[i], 4) != 0;
        }
      }
    EXPECT_EQ(stale, 0) << "pixels of what changed left as they were";
    EXPECT_EQ(beyond, 0) << "pixels repainted beyond what changed";
    EXPECT_EQ(unlike, 0) << "repainted pixels unlike a full repaint's";
  }

  std::unique_ptr<Brimvale, ReleasePlug> plug{new Brimvale(iplug::InstanceInfo())};
  HeadlessWindow window{};
  IGraphicsHeadless* ui = nullptr;
};

} // namespace

TEST_F(EditorRepaint, ATimerTickRepaintsWhatMovesAloneAsAFullRepaintWould)
{
  // Motion A a quarter cycle per tick at full depth on the cutoff, with the Ramp's jump; Motion B
  // the Random steps; the blend preview at full depth.
  const struct
  {
    int param;
    double value;
  } settings[] = {{kMotionARate, 5.0},        {kMotionADepth, 1.0}, {kMotionAShape, 2.0},
                  {kMotionADestination, 1.0}, {kFilterLfoA, 1.0},   {kMotionBRate, 3.0},
                  {kMotionBDepth, 1.0},       {kMotionBShape, 4.0}, {kBlendLfo, 1.0}};
  for (const auto& s : settings)
    plug->GetParam(s.param)->Set(s.value);
  Open();

  for (int tick = 0; tick < 4; ++tick)
  {
    SCOPED_TRACE("tick " + std::to_string(tick));
    MarkWindow();
    // As the plug-in's timer brings them: the meter sender's record, then the idle code's previews.
    iplug::ISenderData<2, iplug::IPeakAvg> meter{kCtrlTagMeter, 2, 0};
    meter.vals[0] = {0.9f - 0.2f * tick, 0.5f - 0.1f * tick};
    meter.vals[1] = {0.2f + 0.2f * tick, 0.1f + 0.1f * tick};
    plug->SendControlMsgFromDelegate(kCtrlTagMeter, 0, static_cast<int>(sizeof(meter)), &meter);
    plug->OnIdle();
    ASSERT_TRUE(ui->Tick());
    const std::vector<uint8_t> partial = ui->ReadPixels();
    ExpectRepaintedOnly({kBlendPreview, kScopeA, kScopeB, kFilterDisplay, kMeter}, partial, FullRepaint());
  }
}

// Each control of the face repainted on its own: the panel and whatever else lies under it are drawn
// again within it, and nothing around it.
TEST_F(EditorRepaint, AnyOneControlRepaintedAloneGivesTheFullRepaintsPixels)
{
  Open();
  const std::vector<uint8_t> full = FullRepaint();
  for (int i = 0; i < ui->NControls(); ++i)
  {
    IControl* control = ui->GetControl(i);
    const IRECT& r = control->GetRECT();
    SCOPED_TRACE("control " + std::to_string(i) + " at " + std::to_string(r.L) + ", " + std::to_string(r.T));
    MarkWindow();
    control->SetDirty(false);
    ASSERT_TRUE(ui->Tick());
    ExpectRepaintedOnly({r}, ui->ReadPixels(), full);
  }
}
