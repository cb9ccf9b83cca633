// The editor window's life, its redraw tick and painting.
#include "igraphics/platforms/IGraphicsWin.h"

#include "igraphics/IGraphicsEditorDelegate.h"

#include <glad/gl.h>
#include <glad/wgl.h>

#include <commctrl.h>

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

namespace iplug
{
namespace igraphics
{

namespace
{

constexpr const wchar_t* kWndClassName = L"IPlugWndClass";
constexpr int kMaxTooltipWidth = 250;
// What a file dropped from another process brings along besides WM_DROPFILES and WM_COPYDATA.
constexpr UINT kCopyGlobalData = 0x0049;

// Editors open in this process; the window class lives while there is one.
int sOpenWindowCount = 0;

// GetProcAddress gives a FARPROC; going through the generic function type keeps the cast honest.
template <typename F>
F GetProc(HMODULE module, const char* name)
{
  return module ? reinterpret_cast<F>(reinterpret_cast<void (*)()>(GetProcAddress(module, name))) : nullptr;
}

// False when the class could not be registered; it then has no more users than before.
bool RetainWindowClass(HINSTANCE instance)
{
  if (sOpenWindowCount > 0)
  {
    ++sOpenWindowCount;
    return true;
  }
  WNDCLASSW wc = {};
  wc.style = CS_DBLCLKS | CS_OWNDC;
  wc.lpfnWndProc = IGraphicsWin::WndProc;
  wc.hInstance = instance;
  wc.lpszClassName = kWndClassName;
  // A class left registered (its last window outlived the unregistering) is ours and serves.
  if (!RegisterClassW(&wc) && GetLastError() != ERROR_CLASS_ALREADY_EXISTS)
    return false;
  ++sOpenWindowCount;
  return true;
}

void ReleaseWindowClass(HINSTANCE instance)
{
  if (--sOpenWindowCount == 0)
    UnregisterClassW(kWndClassName, instance);
}

bool IsWindows8OrLater()
{
  OSVERSIONINFOEXW version = {};
  version.dwOSVersionInfoSize = sizeof(version);
  version.dwMajorVersion = 6;
  version.dwMinorVersion = 2;
  DWORDLONG mask = 0;
  mask = VerSetConditionMask(mask, VER_MAJORVERSION, VER_GREATER_EQUAL);
  mask = VerSetConditionMask(mask, VER_MINORVERSION, VER_GREATER_EQUAL);
  mask = VerSetConditionMask(mask, VER_SERVICEPACKMAJOR, VER_GREATER_EQUAL);
  return VerifyVersionInfoW(&version, VER_MAJORVERSION | VER_MINORVERSION | VER_SERVICEPACKMAJOR, mask) != FALSE;
}

// wglGetProcAddress answers only for what came after OpenGL 1.1 (and some drivers answer 1, 2, 3
// or -1 instead of null); the 1.1 functions are exported by opengl32 itself.
GLADapiproc LoadGLProc(void* pOpenGL32, const char* name)
{
  PROC proc = IGraphicsWin::sGLProcAddress(name);
  const auto value = reinterpret_cast<intptr_t>(proc);
  if (value >= -1 && value <= 3)
    proc = GetProcAddress(static_cast<HMODULE>(pOpenGL32), name);
  return reinterpret_cast<GLADapiproc>(reinterpret_cast<void (*)()>(proc));
}

template <typename... F>
bool AllFound(F... functions)
{
  return ((functions != nullptr) && ...);
}

// NanoVG's GL2 renderer and the drawing back end call OpenGL 2.0 and the framebuffer functions
// under their core names. Microsoft's own renderer (no display driver, many remote sessions) has
// OpenGL 1.1 alone, and an older driver may offer framebuffers under their EXT names only: NanoVG
// would call through null pointers there. glad leaves what it does not look up as it was, so both
// what it found and the pointers themselves count.
bool CanDrawWithNanoVG()
{
  return GLAD_GL_VERSION_2_0 && GLAD_GL_ARB_framebuffer_object &&
         AllFound(glActiveTexture, glAttachShader, glBindAttribLocation, glBindBuffer, glBlendFuncSeparate,
                  glBufferData, glCompileShader, glCreateProgram, glCreateShader, glDeleteBuffers, glDeleteProgram,
                  glDeleteShader, glDisableVertexAttribArray, glEnableVertexAttribArray, glGenBuffers,
                  glGetProgramInfoLog, glGetProgramiv, glGetShaderInfoLog, glGetShaderiv, glGetUniformLocation,
                  glLinkProgram, glShaderSource, glStencilOpSeparate, glUniform1i, glUniform2fv, glUniform4fv,
                  glUseProgram, glVertexAttribPointer) &&
         AllFound(glBindFramebuffer, glBindRenderbuffer, glCheckFramebufferStatus, glDeleteFramebuffers,
                  glDeleteRenderbuffers, glFramebufferRenderbuffer, glFramebufferTexture2D, glGenFramebuffers,
                  glGenRenderbuffers, glRenderbufferStorage);
}

// glad's entry points are process-wide, and they are those of the driver of the context current
// when they were loaded. They are loaded for the first editor that opens and kept while any editor
// uses them: NanoVG calls them for every editor. An editor whose context is another driver's (a
// monitor on an adapter of another vendor) would call the first driver with its own objects.
struct GLEntryPoint
{
  const char* name; // glad's own, as long-lived as the program
  GLADapiproc proc;
};
std::vector<GLEntryPoint> sGLEntryPoints;
int sGLEntryPointUsers = 0;

GLADapiproc LoadAndKeepGLProc(void* pOpenGL32, const char* name)
{
  const GLADapiproc proc = LoadGLProc(pOpenGL32, name);
  sGLEntryPoints.push_back({name, proc});
  return proc;
}

/** Whether the current context can draw with the entry points of the editors open, which are
 * loaded for it when there are none. */
bool UseGLEntryPoints()
{
  HMODULE openGL32 = LoadLibraryW(L"opengl32.dll");
  if (!openGL32)
    return false;
  bool usable = true;
  if (sGLEntryPointUsers > 0)
  {
    for (const GLEntryPoint& entryPoint : sGLEntryPoints)
      usable = usable && LoadGLProc(openGL32, entryPoint.name) == entryPoint.proc;
  }
  else
  {
    sGLEntryPoints.clear();
    usable = gladLoadGLUserPtr(LoadAndKeepGLProc, openGL32) != 0 && CanDrawWithNanoVG();
  }
  FreeLibrary(openGL32);
  if (usable)
    ++sGLEntryPointUsers;
  return usable;
}

// An elevated host still takes files dropped from Explorer, which runs at a lower integrity level:
// the system holds these messages back from the window unless it lets them through.
void AllowDropsFromLowerIntegrity(HWND window)
{
  if (!IGraphicsWin::sChangeWindowMessageFilterEx)
    return;
  for (UINT msg : {static_cast<UINT>(WM_DROPFILES), static_cast<UINT>(WM_COPYDATA), kCopyGlobalData})
    IGraphicsWin::sChangeWindowMessageFilterEx(window, msg, MSGFLT_ALLOW, nullptr);
}

// The redraw source paces the frames already (the vertical-blank thread waits for the blank, the
// timer keeps its own rate): SwapBuffers waiting for the display's refresh as well would halve the
// frame rate whenever a frame misses a blank.
void SwapWithoutWaiting(HDC dc)
{
  if (gladLoaderLoadWGL(dc) && GLAD_WGL_EXT_swap_control)
    wglSwapIntervalEXT(0);
}

/** Makes the context current at construction current again at destruction (none when none was). */
class KeepCurrentGLContext
{
public:
  KeepCurrentGLContext() : mDC(wglGetCurrentDC()), mContext(wglGetCurrentContext()) {}
  ~KeepCurrentGLContext() { Restore(); }
  KeepCurrentGLContext(const KeepCurrentGLContext&) = delete;
  KeepCurrentGLContext& operator=(const KeepCurrentGLContext&) = delete;

  /** Makes the earlier context current now (and only once). */
  void Restore()
  {
    if (std::exchange(mRestored, true))
      return;
    wglMakeCurrent(mDC, mContext);
  }

private:
  HDC mDC;
  HGLRC mContext;
  bool mRestored = false;
};

// shcore is no dependency of the module (Windows 7 has none) and is loaded on first use: loading a
// library while the module itself loads is not allowed. Only the system's copy: on Windows 7 a
// shcore.dll in the host's folder would be someone else's. It stays loaded for the process.
HRESULT WINAPI DpiForMonitorOfShcore(HMONITOR monitor, int dpiType, UINT* dpiX, UINT* dpiY)
{
  static const auto function = GetProc<IGraphicsWin::DpiForMonitorFunc>(
    LoadLibraryExW(L"shcore.dll", nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32), "GetDpiForMonitor");
  return function ? function(monitor, dpiType, dpiX, dpiY) : E_NOTIMPL;
}

UINT WINAPI ScreenDpi()
{
  HDC screen = GetDC(nullptr);
  if (!screen)
    return 0;
  const int dpi = GetDeviceCaps(screen, LOGPIXELSX);
  ReleaseDC(nullptr, screen);
  return dpi > 0 ? static_cast<UINT>(dpi) : 0;
}

} // namespace

IGraphicsWin::DpiForWindowFunc IGraphicsWin::sDpiForWindow = GetProc<IGraphicsWin::DpiForWindowFunc>(
  GetModuleHandleW(L"user32.dll"), "GetDpiForWindow");
IGraphicsWin::DpiForMonitorFunc IGraphicsWin::sDpiForMonitor = DpiForMonitorOfShcore;
IGraphicsWin::SystemDpiFunc IGraphicsWin::sSystemDpi = ScreenDpi;
IGraphicsWin::GLProcAddressFunc IGraphicsWin::sGLProcAddress = wglGetProcAddress;
IGraphicsWin::MessageFilterFunc IGraphicsWin::sChangeWindowMessageFilterEx = GetProc<IGraphicsWin::MessageFilterFunc>(
  GetModuleHandleW(L"user32.dll"), "ChangeWindowMessageFilterEx");
// The module draws through gdi32, so it is loaded before anything here runs.
IGraphicsWin::OpenAdapterFunc IGraphicsWin::sOpenAdapterFromHdc = GetProc<IGraphicsWin::OpenAdapterFunc>(
  GetModuleHandleW(L"gdi32.dll"), "D3DKMTOpenAdapterFromHdc");
IGraphicsWin::CloseAdapterFunc IGraphicsWin::sCloseAdapter = GetProc<IGraphicsWin::CloseAdapterFunc>(
  GetModuleHandleW(L"gdi32.dll"), "D3DKMTCloseAdapter");
IGraphicsWin::WaitForVBlankFunc IGraphicsWin::sWaitForVBlank = GetProc<IGraphicsWin::WaitForVBlankFunc>(
  GetModuleHandleW(L"gdi32.dll"), "D3DKMTWaitForVerticalBlankEvent");
IGraphicsWin::MonitorFromWindowFunc IGraphicsWin::sMonitorFromWindow = ::MonitorFromWindow;

IGraphicsWin::IGraphicsWin(IGEditorDelegate& dlg, int w, int h, int fps, float scale)
: IGraphicsNanoVG(dlg, w, h, fps, scale)
, mVSYNCEnabled(IsWindows8OrLater())
, mEditText(DEFAULT_TEXT_SIZE, DEFAULT_TEXT_FGCOLOR, DEFAULT_FONT, kAlignCenter, kVAlignMiddle)
{
  RetainFontCaches();
}

IGraphicsWin::~IGraphicsWin()
{
  ReleaseFontCaches();
  DestroyEditWindow();
  CloseWindow();
}

void* IGraphicsWin::OpenWindow(void* pParent)
{
  // A host that draws with OpenGL itself finds its context current again, however the opening ends.
  KeepCurrentGLContext hostContext;
  mParentWnd = static_cast<HWND>(pParent);
  // A host that tells the scale it shows the editor at sized its window for that scale already
  // (the view's size answered at it), and the scale stands until the window's dpi changes.
  // Otherwise the window opens at a whole scale and the first tick applies the exact one; below
  // 96 dpi that would be 0, a window of no size.
  const float dpiScale = GetWindowDpiScale(mParentWnd);
  const float hostScale = GetDelegate()->GetHostContentScale();
  const float screenScale = hostScale > 0.f ? hostScale : static_cast<float>(std::max(1, static_cast<int>(dpiScale)));
  mWindowDpiScale = hostScale > 0.f ? dpiScale : screenScale;
  int x = 0;
  int y = 0;
  int w = static_cast<int>(WindowWidth() * screenScale);
  int h = static_cast<int>(WindowHeight() * screenScale);
  if (mPlugWnd)
  {
    RECT r;
    GetWindowRect(mPlugWnd, &r);
    MapWindowPoints(HWND_DESKTOP, GetParent(mPlugWnd), reinterpret_cast<POINT*>(&r), 2);
    x = r.left;
    y = r.top;
    w = r.right - r.left;
    h = r.bottom - r.top;
  }
  // Also what is left of a window that the host destroyed with its own.
  CloseWindow();

  if (!RetainWindowClass(mHInstance))
    return nullptr;
  mHoldsWindowClass = true;
  // The window procedure takes the window and starts its redraw source on WM_CREATE.
  if (!CreateWindowExW(0, kWndClassName, L"IPlug", WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN, x, y, w,
                       h, mParentWnd, nullptr, mHInstance, this))
  {
    // A window that died after its WM_CREATE went through WM_DESTROY, which stopped its redraw
    // source; the class's count goes back.
    CloseWindow();
    return nullptr;
  }
  AllowDropsFromLowerIntegrity(mPlugWnd);

  if (CreateGLContext())
    OnViewInitialized(nullptr);
  if (!GetDrawContext())
  {
    // Everything made so far goes again: the window, its redraw source, the class's count.
    CloseWindow();
    return nullptr;
  }
  SetScreenScale(screenScale);
  GetDelegate()->LayoutUI(this);
  mTouchWindow = MultiTouchEnabled() && PlatformSupportsMultiTouch() && sRegisterTouchWindow(mPlugWnd, 0);
  SetAllControlsDirty();
  if (TooltipsEnabled())
    CreateTooltipWindow();
  hostContext.Restore();
  GetDelegate()->OnUIOpen();
  return mPlugWnd;
}

void IGraphicsWin::CloseWindow()
{
  const HWND window = mPlugWnd;
  if (window)
    StopRedrawSource();
  // A window that the host destroyed inside one of the editor's own calls left its drawing behind:
  // the controls were still in use then.
  if (window || mHGLRC)
    DestroyDrawing();
  if (window)
  {
    ForgetWindow();
    DestroyWindow(window);
  }
  if (std::exchange(mHoldsWindowClass, false))
    ReleaseWindowClass(mHInstance);
}

void IGraphicsWin::DestroyDrawing()
{
  ActivateGLContext();
  OnViewDestroyed();
  DeactivateGLContext();
  DestroyGLContext();
}

void IGraphicsWin::ForgetWindow()
{
  DestroyTooltipWindow();
  // The EDIT dies with its parent; a handle kept past that would block every later text entry.
  DestroyEditWindow();
  mParamEditMsg = kNone;
  // Whatever reaches the window while it goes down finds no editor behind it.
  SetWindowLongPtrW(mPlugWnd, GWLP_USERDATA, 0);
  mPlugWnd = nullptr;
}

void IGraphicsWin::OnWindowDestroyed()
{
  StopRedrawSource();
  // The drawing goes on our own context while the window and its device context still exist;
  // afterwards its GL calls could only run with no context current. Inside another of the editor's
  // own calls (a menu, a dialog) the controls are still in use, so CloseWindow takes it later.
  if (mPlatformCalls <= 1)
    DestroyDrawing();
  ForgetWindow();
  mParentWnd = nullptr;
}

void IGraphicsWin::ReleaseParentWindow()
{
  if (!mPlugWnd)
    return;
  StopRedrawSource();
  // The editor is closing: a tick already queued (the timer's, the vertical-blank thread's, a paint)
  // or anything else that reaches the window until CloseWindow finds no editor behind it.
  SetWindowLongPtrW(mPlugWnd, GWLP_USERDATA, 0);
  ShowWindow(mPlugWnd, SW_HIDE);
  // A message-only window is no child of the host's, so the host may destroy its own window now
  // without taking ours, which CloseWindow destroys later.
  SetParent(mPlugWnd, HWND_MESSAGE);
  mParentWnd = nullptr;
}

bool IGraphicsWin::CreateGLContext()
{
  mPlatformContext = GetDC(mPlugWnd);
  ReleaseDC(mPlugWnd, mPlatformContext);
  if (!mPlatformContext)
    return false;
  PIXELFORMATDESCRIPTOR pfd = {};
  pfd.nSize = sizeof(pfd);
  pfd.nVersion = 1;
  pfd.dwFlags = PFD_DRAW_TO_WINDOW | PFD_SUPPORT_OPENGL | PFD_DOUBLEBUFFER;
  pfd.iPixelType = PFD_TYPE_RGBA;
  pfd.cColorBits = 32;
  pfd.cDepthBits = 24;
  pfd.cStencilBits = 8;
  pfd.iLayerType = PFD_MAIN_PLANE;
  const int format = ChoosePixelFormat(mPlatformContext, &pfd);
  if (!format || !SetPixelFormat(mPlatformContext, format, &pfd))
    return false;
  mHGLRC = wglCreateContext(mPlatformContext);
  if (!mHGLRC || !wglMakeCurrent(mPlatformContext, mHGLRC))
    return false;
  SwapWithoutWaiting(mPlatformContext);
  mUsesGLEntryPoints = UseGLEntryPoints();
  return mUsesGLEntryPoints;
}

void IGraphicsWin::DestroyGLContext()
{
  // Only our own context is let go: the host's, current again after a teardown, stays current.
  if (mHGLRC && wglGetCurrentContext() == mHGLRC)
    wglMakeCurrent(nullptr, nullptr);
  if (mHGLRC)
    wglDeleteContext(mHGLRC);
  mHGLRC = nullptr;
  mPlatformContext = nullptr;
  if (std::exchange(mUsesGLEntryPoints, false))
    --sGLEntryPointUsers;
}

void IGraphicsWin::CreateTooltipWindow()
{
  const INITCOMMONCONTROLSEX controls = {sizeof(INITCOMMONCONTROLSEX), ICC_BAR_CLASSES};
  if (InitCommonControlsEx(&controls))
    mTooltipWnd = CreateWindowExW(
      0, TOOLTIPS_CLASSW, nullptr, WS_POPUP | WS_CLIPSIBLINGS | WS_CLIPCHILDREN | TTS_ALWAYSTIP | TTS_NOPREFIX,
      CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, mPlugWnd, nullptr, mHInstance, nullptr);
  if (mTooltipWnd)
    SetWindowPos(mTooltipWnd, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  if (!mTooltipWnd || !SendToolMessage(TTM_ADDTOOLW, L""))
  {
    DestroyTooltipWindow();
    EnableTooltips(false);
    return;
  }
  SendMessageW(mTooltipWnd, TTM_SETMAXTIPWIDTH, 0, kMaxTooltipWidth);
}

void IGraphicsWin::DestroyTooltipWindow()
{
  if (mTooltipWnd)
    DestroyWindow(mTooltipWnd);
  mTooltipWnd = nullptr;
  mShowingTooltip = false;
  mTooltipIdx = -1;
}

void IGraphicsWin::PlatformResize(bool parentHasResized)
{
  if (!mPlugWnd)
    return;
  RECT r;
  GetWindowRect(mPlugWnd, &r);
  const int dw = static_cast<int>(WindowWidth() * GetScreenScale()) - (r.right - r.left);
  const int dh = static_cast<int>(WindowHeight() * GetScreenScale()) - (r.bottom - r.top);
  if (dw == 0 && dh == 0)
    return;
  const auto isPlainChild = [](HWND wnd) {
    return (GetWindowLongW(wnd, GWL_STYLE) & WS_CHILD) && !(GetWindowLongW(wnd, GWL_EXSTYLE) & WS_EX_MDICHILD);
  };
  const auto grow = [dw, dh](HWND wnd) {
    RECT wr;
    GetWindowRect(wnd, &wr);
    SetWindowPos(wnd, nullptr, 0, 0, wr.right - wr.left + dw, wr.bottom - wr.top + dh,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  };
  HWND parent = isPlainChild(mPlugWnd) ? GetParent(mPlugWnd) : nullptr;
  HWND grandparent = parent && isPlainChild(parent) ? GetParent(parent) : nullptr;
  grow(mPlugWnd);
  if (parentHasResized)
    return;
  for (HWND wnd : {parent, grandparent})
    if (wnd)
      grow(wnd);
}

void IGraphicsWin::ActivateGLContext()
{
  mStartHDC = wglGetCurrentDC();
  mStartHGLRC = wglGetCurrentContext();
  // What follows runs on our context or on none. A make-current that fails (our window went with
  // the host's) may leave the host's context current, where NanoVG's deletes would take the host's
  // objects of the same names; without a current context a GL call does nothing.
  if (!IsWindow(mPlugWnd) || !wglMakeCurrent(mPlatformContext, mHGLRC) || wglGetCurrentContext() != mHGLRC)
    wglMakeCurrent(nullptr, nullptr);
}

void IGraphicsWin::DeactivateGLContext()
{
  ReleaseDC(mPlugWnd, mPlatformContext);
  wglMakeCurrent(mStartHDC, mStartHGLRC);
}

bool IGraphicsWin::PlatformSupportsMultiTouch() const
{
  return (sSystemMetrics(SM_DIGITIZER) & NID_MULTI_INPUT) != 0;
}

float IGraphicsWin::GetWindowDpiScale(HWND hWnd)
{
  constexpr int kEffectiveDpi = 0; // MDT_EFFECTIVE_DPI: the dpi the user's scale setting makes
  UINT dpi = 0;
  UINT dpiY = 0;
  if (sDpiForWindow)
    dpi = sDpiForWindow(hWnd);
  else if (!sDpiForMonitor ||
           FAILED(sDpiForMonitor(sMonitorFromWindow(hWnd, MONITOR_DEFAULTTONEAREST), kEffectiveDpi, &dpi, &dpiY)))
    dpi = sSystemDpi();
  // 0 is the system's answer for a window it cannot tell about: a plain display then.
  return dpi ? static_cast<float>(dpi) / 96.f : 1.f;
}

UINT IGraphicsWin::TimerIntervalForFPS(int fps)
{
  constexpr UINT kFastest = 15;
  if (fps <= 0)
    return kFastest;
  const UINT interval = 1000 / static_cast<UINT>(fps);
  return interval < 20 ? kFastest : interval;
}

void IGraphicsWin::StartRedrawSource()
{
  if (mVSYNCEnabled)
  {
    mVBlankThread = WinVBlankThread::Start(mPlugWnd, kVBlankMessage);
    if (mVBlankThread)
      return;
  }
  // Without a thread (or where it could not start) the timer drives the redraws.
  SetTimer(mPlugWnd, kRedrawTimerID, TimerIntervalForFPS(FPS()), nullptr);
}

void IGraphicsWin::StopRedrawSource()
{
  KillTimer(mPlugWnd, kRedrawTimerID);
  mVBlankThread.reset();
}

RECT IGraphicsWin::ToPixelRect(const IRECT& r) const
{
  const float f = PixelScale();
  return RECT{static_cast<LONG>(std::floor(r.L * f)), static_cast<LONG>(std::floor(r.T * f)),
              static_cast<LONG>(std::ceil(r.R * f)), static_cast<LONG>(std::ceil(r.B * f))};
}

void IGraphicsWin::OnDisplayTimer(int vBlankCount)
{
  // Without the thread (it could not start) the timer's ticks carry the count 0.
  const int currentCount = mVBlankThread ? mVBlankThread->Count() : 0;
  if (mVSYNCEnabled)
  {
    if (mVBlankSkipUntil != 0 && currentCount < mVBlankSkipUntil)
      return;
    mVBlankSkipUntil = 0;
    if (vBlankCount != currentCount)
      return;
  }
  if (mParamEditWnd && mParamEditMsg != kNone)
  {
    FinishTextEntry();
    return;
  }
  // A drag in the editor measures in the pixels it started in; a capture of the host's (its move
  // loop, a monitor crossed on the way) does not hold the rescale back.
  if (GetCapture() != mPlugWnd)
    FollowWindowDpi();
  IRECTList rects;
  if (IsDirty(rects))
  {
    SetAllControlsClean();
    for (int i = 0; i < rects.Size(); ++i)
    {
      const RECT r = ToPixelRect(rects.Get(i));
      InvalidateRect(mPlugWnd, &r, FALSE);
    }
  }
  if (mParamEditWnd)
  {
    // The EDIT paints itself; drawing the editor under it would flicker through.
    const RECT r = ToPixelRect(mEditRECT);
    ValidateRect(mPlugWnd, &r);
    UpdateWindow(mPlugWnd);
    mParamEditMsg = kUpdate;
    return;
  }
  UpdateWindow(mPlugWnd);
  if (mVSYNCEnabled && mVBlankThread && vBlankCount != mVBlankThread->Count())
    mVBlankSkipUntil = mVBlankThread->Count() + 1;
}

void IGraphicsWin::FollowWindowDpi()
{
  const float scale = GetWindowDpiScale(mPlugWnd);
  if (scale == mWindowDpiScale)
    return;
  mWindowDpiScale = scale;
  if (scale != GetScreenScale())
    SetScreenScale(scale);
}

IRECTList IGraphicsWin::UpdateRects(HRGN region, int regionType) const
{
  std::vector<RECT> pixels;
  if (regionType == COMPLEXREGION)
  {
    // A region of many pieces needs more room than any fixed buffer: its size is asked first.
    const DWORD size = GetRegionData(region, 0, nullptr);
    std::vector<DWORD> data((size + sizeof(DWORD) - 1) / sizeof(DWORD));
    auto* pData = reinterpret_cast<RGNDATA*>(data.data());
    if (size && GetRegionData(region, size, pData) == size)
    {
      const auto* pRects = reinterpret_cast<const RECT*>(pData->Buffer);
      pixels.assign(pRects, pRects + pData->rdh.nCount);
    }
  }
  if (pixels.empty())
  {
    RECT box;
    GetRgnBox(region, &box);
    pixels.push_back(box);
  }
  const float f = PixelScale();
  IRECTList rects;
  for (const RECT& r : pixels)
    rects.Add(IRECT(std::floor(r.left / f), std::floor(r.top / f), std::ceil(r.right / f), std::ceil(r.bottom / f)));
  return rects;
}

void IGraphicsWin::Paint()
{
  HRGN region = CreateRectRgn(0, 0, 0, 0);
  const int regionType = GetUpdateRgn(mPlugWnd, region, FALSE);
  if (regionType == SIMPLEREGION || regionType == COMPLEXREGION)
  {
    IRECTList rects = UpdateRects(region, regionType);
    PAINTSTRUCT ps;
    BeginPaint(mPlugWnd, &ps);
    ActivateGLContext();
    Draw(rects);
    SwapBuffers(mPlatformContext);
    DeactivateGLContext();
    EndPaint(mPlugWnd, &ps);
  }
  ValidateRect(mPlugWnd, nullptr);
  DeleteObject(region);
}

} // namespace igraphics
} // namespace iplug
