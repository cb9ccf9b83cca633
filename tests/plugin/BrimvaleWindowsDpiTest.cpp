// The instrument's editor window on a display at 200 %: the host measures its windows in device
// pixels, so its size checks and its resizes must both reach the scale rules in editor units.
#include "plugin/Brimvale.h"
#include "tests/igraphics/platforms/WinEditorFixture.h"

#include "igraphics/IGraphics.h"
#include "pluginterfaces/gui/iplugviewcontentscalesupport.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <vector>

using namespace Steinberg;

namespace
{

struct ReleasePlug
{
  void operator()(Brimvale* plug) const { plug->release(); }
};

struct ReleaseView
{
  void operator()(IPlugView* view) const { view->release(); }
};

/** A host's frame around the view, which records the resizes that the editor asks for. */
class ResizeRecordingFrame : public IPlugFrame
{
public:
  tresult PLUGIN_API resizeView(IPlugView*, ViewRect* newSize) override
  {
    resizes.push_back(*newSize);
    return kResultTrue;
  }
  tresult PLUGIN_API queryInterface(const TUID, void** obj) override
  {
    *obj = nullptr;
    return kNoInterface;
  }
  uint32 PLUGIN_API addRef() override { return 1; }
  uint32 PLUGIN_API release() override { return 1; }

  std::vector<ViewRect> resizes;
};

SIZE WindowSize(HWND window)
{
  RECT r;
  GetWindowRect(window, &r);
  return SIZE{r.right - r.left, r.bottom - r.top};
}

} // namespace

TEST(BrimvaleWindowsDpi, AtTwoHundredPercentHostSizesAreCheckedAndTakenInTheSameUnits)
{
  wintest::PoseAsDpi dpi(192);
  wintest::HostWindow host(1200, 600);
  std::unique_ptr<Brimvale, ReleasePlug> plug(new Brimvale(iplug::InstanceInfo()));
  std::unique_ptr<IPlugView, ReleaseView> view(plug->createView("editor"));
  ASSERT_TRUE(view);
  ASSERT_EQ(view->attached(host.Get(), kPlatformTypeHWND), kResultOk);
  ASSERT_FLOAT_EQ(plug->GetUI()->GetPlatformWindowScale(), 2.f);
  const HWND editorWindow = static_cast<HWND>(plug->GetUI()->GetWindow());

  struct Case
  {
    int w, h;
    int expectedW, expectedH; // twice the editor's size
    float expectedScale;
  } cases[] = {
    {4736, 1152, 4736, 1152, 1.6f}, // the largest scale
    {6000, 2000, 4736, 1152, 1.6f}, // beyond it
    {2960, 720, 2960, 720, 1.f},
    {1000, 300, 1776, 432, 0.6f}, // raised to the smallest scale
  };
  for (const Case& c : cases)
  {
    ViewRect rect(10, 20, 10 + c.w, 20 + c.h);
    EXPECT_EQ(view->checkSizeConstraint(&rect), kResultOk);
    EXPECT_EQ(rect.left, 10);
    EXPECT_EQ(rect.top, 20);
    EXPECT_EQ(rect.getWidth(), c.expectedW) << c.w << "x" << c.h;
    EXPECT_EQ(rect.getHeight(), c.expectedH) << c.w << "x" << c.h;

    // The host takes the checked size: the editor fills it and reports it back.
    ASSERT_EQ(view->onSize(&rect), kResultOk);
    EXPECT_FLOAT_EQ(plug->GetUI()->GetDrawScale(), c.expectedScale) << c.w << "x" << c.h;
    const SIZE window = WindowSize(editorWindow);
    EXPECT_EQ(window.cx, c.expectedW) << c.w << "x" << c.h;
    EXPECT_EQ(window.cy, c.expectedH) << c.w << "x" << c.h;
    ViewRect reported;
    ASSERT_EQ(view->getSize(&reported), kResultOk);
    EXPECT_EQ(reported.getWidth(), c.expectedW) << c.w << "x" << c.h;
    EXPECT_EQ(reported.getHeight(), c.expectedH) << c.w << "x" << c.h;
  }
  EXPECT_EQ(view->removed(), kResultOk);
}

// A host that tells the scale it shows the editor at before attaching sizes its window from the
// view's answer: the editor opens at that size at once and asks for no other. A scale told while
// attached resizes the editor and the host's window with it.
TEST(BrimvaleWindowsDpi, AHostsContentScaleIsTheSizeTheEditorOpensAt)
{
  using ESystem = wintest::PoseAsDpi::ESystem;
  struct Case
  {
    ESystem system;
    UINT dpi;
    float hostScale;
    int w, h; // the editor's 1110 x 270 at the host's scale
  };
  for (const Case& c :
       {Case{ESystem::kWindows10, 144, 1.5f, 1665, 405}, Case{ESystem::kWindows7, 96, 1.25f, 1387, 337}})
  {
    SCOPED_TRACE(c.hostScale);
    wintest::PoseAsDpi dpi(c.dpi, c.system);
    std::unique_ptr<Brimvale, ReleasePlug> plug(new Brimvale(iplug::InstanceInfo()));
    std::unique_ptr<IPlugView, ReleaseView> view(plug->createView("editor"));
    ASSERT_TRUE(view);
    ResizeRecordingFrame frame;
    view->setFrame(&frame);
    FUnknownPtr<IPlugViewContentScaleSupport> scale(view.get());
    ASSERT_TRUE(scale);
    ASSERT_EQ(scale->setContentScaleFactor(c.hostScale), kResultOk);
    ViewRect size;
    ASSERT_EQ(view->getSize(&size), kResultOk);
    EXPECT_EQ(size.getWidth(), c.w);
    EXPECT_EQ(size.getHeight(), c.h);

    wintest::HostWindow host(c.w, c.h);
    ASSERT_EQ(view->attached(host.Get(), kPlatformTypeHWND), kResultOk);
    const HWND editorWindow = static_cast<HWND>(plug->GetUI()->GetWindow());
    wintest::PumpFor(std::chrono::milliseconds(100));
    EXPECT_EQ(WindowSize(editorWindow).cx, c.w);
    EXPECT_EQ(WindowSize(editorWindow).cy, c.h);
    EXPECT_TRUE(frame.resizes.empty()) << frame.resizes.size() << " resizes, the first to "
                                       << (frame.resizes.empty() ? 0 : frame.resizes.front().getWidth());

    ASSERT_EQ(scale->setContentScaleFactor(2.f), kResultOk);
    EXPECT_EQ(WindowSize(editorWindow).cx, 2220);
    EXPECT_EQ(WindowSize(editorWindow).cy, 540);
    ASSERT_EQ(frame.resizes.size(), 1u);
    EXPECT_EQ(frame.resizes.front().getWidth(), 2220);
    EXPECT_EQ(frame.resizes.front().getHeight(), 540);
    ASSERT_EQ(view->getSize(&size), kResultOk);
    EXPECT_EQ(size.getWidth(), 2220);
    EXPECT_EQ(view->removed(), kResultOk);
    view->setFrame(nullptr);
  }
}
