// The editor window's scale on displays of other densities: where the system tells the dpi, and
// when it changes under the window.
#include "WinEditorFixture.h"

using namespace iplug::igraphics;

namespace wintest
{
namespace
{

using ESystem = PoseAsDpi::ESystem;

SIZE WindowSize(HWND window)
{
  RECT r;
  GetWindowRect(window, &r);
  return SIZE{r.right - r.left, r.bottom - r.top};
}

// A DPI-aware host at 150 % or 125 % on a system without GetDpiForWindow gets an editor at that
// scale: 8.1 tells the monitor's dpi, 7 the system's.
TEST(WinDpi, SystemsWithoutTheWindowsOwnDpiTellTheMonitorsOrTheSystems)
{
  struct Case
  {
    ESystem system;
    UINT dpi;
    float scale;
    LONG width;
  };
  for (const Case& c : {Case{ESystem::kWindows81, 144, 1.5f, 450}, Case{ESystem::kWindows7, 120, 1.25f, 375}})
  {
    SCOPED_TRACE(c.dpi);
    PoseAsDpi pose(c.dpi, c.system);
    EXPECT_EQ(IGraphicsWin::GetWindowDpiScale(GetDesktopWindow()), c.scale);
    Editor editor(300, 200);
    ASSERT_NE(editor.window, nullptr);
    EXPECT_TRUE(PumpUntil([&] { return editor.graphics->GetScreenScale() == c.scale; }));
    EXPECT_EQ(WindowSize(editor.window).cx, c.width);
  }
}

// The system's own answers, as the module looks them up when nothing poses: the monitor's dpi through
// shcore and the screen's, both real dpi values.
TEST(WinDpi, TheSystemsDpiAnswersAreFound)
{
  ASSERT_NE(IGraphicsWin::sDpiForMonitor, nullptr);
  UINT x = 0;
  UINT y = 0;
  const HMONITOR monitor = MonitorFromWindow(GetDesktopWindow(), MONITOR_DEFAULTTOPRIMARY);
  ASSERT_EQ(IGraphicsWin::sDpiForMonitor(monitor, 0, &x, &y), S_OK);
  EXPECT_GE(x, 72u);
  EXPECT_GE(y, 72u);
  ASSERT_NE(IGraphicsWin::sSystemDpi, nullptr);
  EXPECT_GE(IGraphicsWin::sSystemDpi(), 72u);
}

// The system tells the window that the host's window moved to a monitor of another dpi: the editor
// takes the scale there and then, not on some later tick.
TEST(WinDpi, DpiChangedAfterParentRescalesAtOnce)
{
  PoseAsDpi pose(96);
  Editor editor(300, 200);
  ASSERT_NE(editor.window, nullptr);
  PumpFor(std::chrono::milliseconds(50));
  PoseAsDpi::Set(144);
  SendMessageW(editor.window, WM_DPICHANGED_AFTERPARENT, 0, 0);
  EXPECT_EQ(editor.graphics->GetScreenScale(), 1.5f);
  EXPECT_EQ(WindowSize(editor.window).cx, 450);
  EXPECT_EQ(WindowSize(editor.window).cy, 300);
}

// The host's move loop holds the mouse capture while the user drags its window across monitors: the
// editor rescales on the way, before the button is let go.
TEST(WinDpi, WindowDraggedToAnotherMonitorRescalesDuringTheHostsMoveLoop)
{
  PoseAsDpi pose(96);
  Editor editor(300, 200);
  ASSERT_NE(editor.window, nullptr);
  PumpFor(std::chrono::milliseconds(50));
  SetCapture(editor.host.Get());
  PoseAsDpi::Set(192);
  EXPECT_TRUE(PumpUntil([&] { return editor.graphics->GetScreenScale() == 2.f; }));
  EXPECT_EQ(GetCapture(), editor.host.Get());
  EXPECT_EQ(WindowSize(editor.window).cx, 600);
  ReleaseCapture();
}

// A host that tells the scale it shows the editor at has sized its window for it: the editor opens
// at that size, and the scale stands while the window's dpi stays what it was.
TEST(WinDpi, AScaleTheHostToldOpensAtOnceAndStandsUntilTheDpiChanges)
{
  PoseAsDpi pose(96, ESystem::kWindows7);
  HostWindow host;
  TestDelegate delegate;
  delegate.SetHostContentScale(1.5f);
  IGraphicsWin graphics(delegate, 300, 200, 60, 1.f);
  graphics.SetWinModuleHandle(GetModuleHandleW(nullptr));
  const HWND window = static_cast<HWND>(graphics.OpenWindow(host.Get()));
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(WindowSize(window).cx, 450);
  PumpFor(std::chrono::milliseconds(100));
  EXPECT_EQ(graphics.GetScreenScale(), 1.5f);
  EXPECT_EQ(WindowSize(window).cx, 450);

  PoseAsDpi::Set(192);
  EXPECT_TRUE(PumpUntil([&] { return graphics.GetScreenScale() == 2.f; }));
  EXPECT_EQ(WindowSize(window).cx, 600);
  graphics.CloseWindow();
}

} // namespace
} // namespace wintest
