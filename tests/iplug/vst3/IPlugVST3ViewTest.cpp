// The editor view with a small plug-in whose editor only records what the view asks of it.
#include "iplug/vst3/IPlugVST3.h"
#include "iplug/vst3/IPlugVST3View.h"
#include "tools/host/HostContext.h"
#include "tools/host/HostedView.h"

#include "pluginterfaces/base/keycodes.h"

#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

using namespace iplug;
using namespace Steinberg;
using namespace Steinberg::Vst;

namespace
{

#if defined(_WIN32)
// The one platform window type the view must accept on this build; other builds get the headless
// type.
const char* const kOurType = kPlatformTypeHWND;
#elif defined(BRIMVALE_MACOS)
const char* const kOurType = kPlatformTypeNSView;
#else
const char* const kOurType = kPlatformTypeHeadless;
#endif

// Later cases depend on these numbers: 400 x 300 to start, widths clamped to 200..800 and heights
// to 150..600.
Config ViewConfig(bool hasUI, bool hostResize)
{
  Config c;
  c.nParams = 1;
  c.channelIOStr = "0-2";
  c.pluginName = "View Test";
  c.plugType = kInstrument;
  c.plugHasUI = hasUI;
  c.plugWidth = 400;
  c.plugHeight = 300;
  c.plugMinWidth = 200;
  c.plugMaxWidth = 800;
  c.plugMinHeight = 150;
  c.plugMaxHeight = 600;
  c.plugHostResize = hostResize;
  return c;
}

// A plug-in whose editor only records what the view asks: the calls to open and close, parent
// resizes, size checks and key presses.
class EditorPlug : public IPlugVST3<IEditorDelegate>
{
public:
  explicit EditorPlug(bool hasUI = true, bool hostResize = true)
  : IPlugVST3(InstanceInfo(), ViewConfig(hasUI, hostResize))
  {
    GetParam(0)->InitDouble("Gain", 0.5, 0.0, 1.0, 0.01);
  }

  // Returns the window field as the editor's window, so a null window stands for an editor that
  // failed to open one.
  void* OpenWindow(void* parent) override
  {
    calls += "open ";
    openedIn = parent;
    return window;
  }
  void CloseWindow() override { calls += "close "; }
  void OnParentWindowResize(int w, int h) override { parentResizes.push_back({w, h}); }
  bool OnKeyDown(const IKeyPress& key) override { return Key(key, "down"); }
  bool OnKeyUp(const IKeyPress& key) override { return Key(key, "up"); }
  // Records the size before the base class clamps it. The record therefore shows what the view
  // passed in, not the result.
  bool ConstrainEditorResize(int& w, int& h) const override
  {
    constrained.push_back({w, h});
    return IPlugVST3::ConstrainEditorResize(w, h);
  }

  // By default the window points at a private int, so it is non-null without any real window
  // behind it.
  void* window = &windowObject; // null: the editor fails to make its window
  bool handlesKeys = true;
  std::string calls;
  void* openedIn = nullptr;
  std::vector<std::pair<int, int>> parentResizes;
  // Mutable because ConstrainEditorResize is const.
  mutable std::vector<std::pair<int, int>> constrained;
  std::vector<std::pair<std::string, IKeyPress>> keys;

private:
  // The view's key results follow handlesKeys, which tests flip to see both answers.
  bool Key(const IKeyPress& key, const char* direction)
  {
    keys.push_back({direction, key});
    return handlesKeys;
  }
  int windowObject = 0;
};

// A context-menu target that records the tag of each item the menu executes.
class MenuTarget : public FObject, public IContextMenuTarget
{
public:
  tresult PLUGIN_API executeMenuItem(int32 tag) override
  {
    executed.push_back(tag);
    return kResultOk;
  }
  std::vector<int32> executed;

  // The FObject macros supply the interface lookup and reference counting. They let the object be
  // handed to the menu as an IContextMenuTarget.
  OBJ_METHODS(MenuTarget, FObject)
  DEFINE_INTERFACES
  DEF_INTERFACE(IContextMenuTarget)
  END_DEFINE_INTERFACES(FObject)
  REFCOUNT_METHODS(FObject)
};

// A deleter that calls release() instead of delete, for the reference-counted view and plug-in.
struct Release
{
  template <class T>
  void operator()(T* p) const
  {
    p->release();
  }
};
using ViewPtr = std::unique_ptr<IPlugView, Release>;

class IPlugVST3ViewTest : public ::testing::Test
{
protected:
  // A fresh plug-in in place of the current one.
  void Make(bool hasUI = true, bool hostResize = true, const char* hostName = "Brimvale Test Host")
  {
    // The old plug-in is terminated first, while the host it was initialized with still exists;
    // the host is replaced only after that.
    Terminate();
    host = std::make_unique<testhost::NamedHostApplication>(hostName);
    plug.reset(new EditorPlug(hasUI, hostResize));
    ASSERT_EQ(plug->initialize(host.get()), kResultOk);
  }
  void SetUp() override { Make(); }
  void TearDown() override { Terminate(); }
  void Terminate()
  {
    if (!plug)
      return;
    // Drops any component handler a test installed before the plug-in is terminated.
    plug->setComponentHandler(nullptr);
    plug->terminate();
    plug.reset();
  }
  ViewPtr MakeView() { return ViewPtr(plug->createView(ViewType::kEditor)); }

  std::unique_ptr<testhost::NamedHostApplication> host; // the SDK's host object is not reference counted
  std::unique_ptr<EditorPlug, Release> plug;
  int parentObject = 0;
  // An opaque non-null parent: the editor only records it and never draws into it.
  void* const parent = &parentObject;
};

} // namespace

// Only the exact name "Editor" makes a view; case, trailing spaces, empty and null names are
// refused. GetView follows the latest view made, and a released view clears the entry only if it
// is still the current one.
TEST_F(IPlugVST3ViewTest, OnlyTheEditorNameMakesAViewAndTheControllerKnowsIt)
{
  for (const char* name : {"Editor", "editor ", "", "parameters"})
    EXPECT_EQ(plug->createView(name), nullptr) << name;
  EXPECT_EQ(plug->createView(nullptr), nullptr);
  EXPECT_EQ(plug->GetView(), nullptr);

  ViewPtr first = MakeView();
  ASSERT_TRUE(first);
  EXPECT_EQ(static_cast<IPlugView*>(plug->GetView()), first.get());
  ViewPtr second = MakeView();
  first.reset();
  EXPECT_EQ(static_cast<IPlugView*>(plug->GetView()), second.get()) << "an older view forgets only itself";
  second.reset();
  EXPECT_EQ(plug->GetView(), nullptr);
}

TEST_F(IPlugVST3ViewTest, APluginWithoutAnEditorHasNoViewAndIgnoresResizes)
{
  Make(false);
  EXPECT_EQ(plug->createView(ViewType::kEditor), nullptr);
  // With no editor the resize still returns true, but the stored size stays 400 x 300.
  EXPECT_TRUE(plug->EditorResizeFromUI(500, 350, true));
  EXPECT_EQ(plug->GetEditorWidth(), 400);
  EXPECT_EQ(plug->GetEditorHeight(), 300);
}

TEST_F(IPlugVST3ViewTest, OnlyThisPlatformsWindowTypeIsSupported)
{
  ViewPtr view = MakeView();
  EXPECT_EQ(view->isPlatformTypeSupported(kOurType), kResultTrue);
  // Every known type other than this build's own, including an invented name, must be refused.
  for (FIDString type : {kPlatformTypeHWND, kPlatformTypeNSView, kPlatformTypeHIView, kPlatformTypeX11EmbedWindowID,
                         kPlatformTypeUIView, "BrimvaleHeadless"})
  {
    if (std::string(type) != kOurType)
    {
      EXPECT_EQ(view->isPlatformTypeSupported(type), kResultFalse) << type;
    }
  }
  EXPECT_EQ(view->isPlatformTypeSupported(nullptr), kResultFalse);
}

TEST_F(IPlugVST3ViewTest, AttachingOpensTheEditorInTheParentAndRemovingClosesIt)
{
  ViewPtr view = MakeView();
  // Any type other than ours will do; choosing between HWND and NSView guarantees it differs.
  const char* otherType = std::string(kOurType) == kPlatformTypeHWND ? kPlatformTypeNSView : kPlatformTypeHWND;
  EXPECT_EQ(view->attached(parent, otherType), kResultFalse);
  EXPECT_EQ(view->attached(nullptr, kOurType), kResultFalse);
  EXPECT_EQ(plug->calls, "") << "a refused attach opens nothing";

  ASSERT_EQ(view->attached(parent, kOurType), kResultOk);
  EXPECT_EQ(plug->openedIn, parent);
  // A second attach while already attached is refused without opening again.
  EXPECT_EQ(view->attached(parent, kOurType), kResultFalse) << "one window at a time";
  EXPECT_EQ(view->removed(), kResultOk);
  EXPECT_EQ(view->removed(), kResultFalse) << "nothing left to close";
  EXPECT_EQ(plug->calls, "open close ");
}

// The editor may fail to make its window; the host must hear so, and the view must not close a
// window that never opened.
TEST_F(IPlugVST3ViewTest, AnEditorThatMadeNoWindowLeavesTheViewUnattached)
{
  ViewPtr view = MakeView();
  // The editor will return no window, so the attach must fail after one call to open.
  plug->window = nullptr;
  EXPECT_EQ(view->attached(parent, kOurType), kResultFalse);
  EXPECT_EQ(view->removed(), kResultFalse);
  EXPECT_EQ(plug->calls, "open ");

  plug->calls.clear();
  // Any non-null pointer works as the window here.
  plug->window = parent;
  ASSERT_EQ(view->attached(parent, kOurType), kResultOk) << "a later attach is not refused";
  // Releasing a view that is still attached closes the editor on its way out.
  view.reset();
  EXPECT_EQ(plug->calls, "open close ");
}

TEST_F(IPlugVST3ViewTest, GetSizeGivesTheEditorSize)
{
  ViewPtr view = MakeView();
  // The rectangle starts with arbitrary values to show that getSize overwrites all four sides.
  ViewRect rect(5, 5, 6, 6);
  ASSERT_EQ(view->getSize(&rect), kResultOk);
  EXPECT_EQ(rect.left, 0);
  EXPECT_EQ(rect.top, 0);
  EXPECT_EQ(rect.right, 400);
  EXPECT_EQ(rect.bottom, 300);
  EXPECT_EQ(view->getSize(nullptr), kInvalidArgument);
}

TEST_F(IPlugVST3ViewTest, HostResizesReachTheEditorOnlyWhenTheHostMayResize)
{
  for (bool hostResize : {true, false})
  {
    Make(true, hostResize);
    ViewPtr view = MakeView();
    // This rectangle is 500 x 400 with its corner at 10,20. The editor receives only the size, and
    // the view keeps the corner when it accepts the rectangle. When refused, the view's own
    // rectangle keeps left 0.
    ViewRect rect(10, 20, 510, 420);
    EXPECT_EQ(view->canResize(), hostResize ? kResultTrue : kResultFalse);
    EXPECT_EQ(view->onSize(&rect), hostResize ? kResultOk : kResultFalse);
    EXPECT_EQ(view->onSize(nullptr), kResultFalse);
    using Sizes = std::vector<std::pair<int, int>>;
    EXPECT_EQ(plug->parentResizes, (hostResize ? Sizes{{500, 400}} : Sizes{})) << hostResize;
    EXPECT_EQ(static_cast<IPlugVST3View*>(view.get())->getRect().left, hostResize ? 10 : 0);
  }
}

// The editor bounds decide these cases. 100 x 300 is too narrow, so the width is raised to 200 and
// right becomes 10 + 200 = 210. 900 x 100 becomes 800 x 150, so right is -5 + 800 = 795 and bottom
// is 7 + 150 = 157. The corner never moves.
TEST_F(IPlugVST3ViewTest, CheckSizeConstraintWidensATooSmallRectangleFromItsCorner)
{
  ViewPtr view = MakeView();
  const struct
  {
    ViewRect in;
    ViewRect out;
  } cases[] = {
    {{10, 20, 110, 320}, {10, 20, 210, 320}}, // too narrow
    {{-5, 7, 895, 107}, {-5, 7, 795, 157}},   // too wide and too low
    {{10, 20, 510, 420}, {10, 20, 510, 420}}, // within bounds
  };
  for (const auto& c : cases)
  {
    ViewRect rect = c.in;
    EXPECT_EQ(view->checkSizeConstraint(&rect), kResultOk);
    EXPECT_EQ(rect.left, c.out.left);
    EXPECT_EQ(rect.top, c.out.top);
    EXPECT_EQ(rect.right, c.out.right) << c.in.left << "," << c.in.top;
    EXPECT_EQ(rect.bottom, c.out.bottom) << c.in.left << "," << c.in.top;
  }
  using Sizes = std::vector<std::pair<int, int>>;
  // The editor sees each requested size, in order and before clamping.
  EXPECT_EQ(plug->constrained, (Sizes{{100, 300}, {900, 100}, {500, 400}}));
  EXPECT_EQ(view->checkSizeConstraint(nullptr), kInvalidArgument);
}

// Sizes like kMax - kMin overflow int32, and negative sizes are refused as well. Neither onSize
// nor checkSizeConstraint may then touch the rectangle, the view's kept 500 x 400, or the editor.
TEST_F(IPlugVST3ViewTest, ARectangleWhoseSizeOrCornerLiesBeyondTheIntegersIsRefusedAndChangesNothing)
{
  ViewPtr view = MakeView();
  ViewRect current(10, 20, 510, 420);
  ASSERT_EQ(view->onSize(&current), kResultOk);
  plug->parentResizes.clear();
  constexpr int32 kMax = std::numeric_limits<int32>::max();
  constexpr int32 kMin = std::numeric_limits<int32>::min();
  const struct
  {
    const char* what;
    ViewRect rect;
  } cases[] = {
    {"wider than the integers", {kMin, 0, kMax, 300}},
    {"taller than the integers", {0, kMin, 400, kMax}},
    {"of negative width", {kMax, 0, kMin, 300}},
    {"of negative height", {0, 300, 400, 0}},
  };
  for (const auto& c : cases)
  {
    ViewRect rect = c.rect;
    EXPECT_EQ(view->onSize(&rect), kResultFalse) << c.what;
    EXPECT_EQ(view->checkSizeConstraint(&rect), kInvalidArgument) << c.what;
    EXPECT_EQ(rect.left, c.rect.left) << c.what;
    EXPECT_EQ(rect.top, c.rect.top) << c.what;
    EXPECT_EQ(rect.right, c.rect.right) << c.what;
    EXPECT_EQ(rect.bottom, c.rect.bottom) << c.what;
    const ViewRect kept = static_cast<IPlugVST3View*>(view.get())->getRect();
    EXPECT_EQ(kept.getWidth(), 500) << c.what;
    EXPECT_EQ(kept.getHeight(), 400) << c.what;
  }
  // Both records stay empty, so the refusal comes before the editor is asked anything.
  EXPECT_TRUE(plug->parentResizes.empty());
  EXPECT_TRUE(plug->constrained.empty());

  // 100 x 50 fits, but widened to the smallest editor its corner would lie beyond the integers.
  ViewRect nearTheEnd(kMax - 100, kMax - 50, kMax, kMax);
  // 100 x 50 is raised to the smallest 200 x 150, which puts right at kMax - 100 + 200, past kMax.
  // The call refuses and leaves the rectangle as given.
  EXPECT_EQ(view->checkSizeConstraint(&nearTheEnd), kInvalidArgument);
  EXPECT_EQ(nearTheEnd.right, kMax);
  EXPECT_EQ(nearTheEnd.bottom, kMax);
}

// With key code 0 the character decides: letters map to their upper-case ASCII code, digits to
// their own code, and other characters to 0. A letter also wins over KEY_EQUALS. Codes from 128 up
// map to code - 128 + '0' whatever the character, so 128 gives 48 and 300 gives 220. 127, negative
// codes, KEY_CONTEXTMENU and KEY_SUPER give 0.
TEST(IPlugVST3ViewKeys, VST3KeyCodesBecomeWindowsVirtualKeys)
{
  const struct
  {
    int keyCode;
    char ch;
    int vk;
  } cases[] = {
    {0, 'a', 65},
    {0, 'A', 65},
    {0, 'z', 90},
    {0, '7', 55},
    {0, '=', 0},
    {0, 0, 0},
    {KEY_EQUALS, '=', 0},
    {KEY_EQUALS, 'q', 81},
    {KEY_BACK, 0, 8},
    {KEY_TAB, 0, 9},
    {KEY_CLEAR, 0, 12},
    {KEY_RETURN, 0, 13},
    {KEY_ENTER, 0, 13},
    {KEY_PAUSE, 0, 19},
    {KEY_ESCAPE, 0, 27},
    {KEY_SPACE, 0, 32},
    {KEY_NEXT, 0, 34},
    {KEY_PAGEDOWN, 0, 34},
    {KEY_PAGEUP, 0, 33},
    {KEY_END, 0, 35},
    {KEY_HOME, 0, 36},
    {KEY_LEFT, 0, 37},
    {KEY_DOWN, 0, 40},
    {KEY_SELECT, 0, 41},
    {KEY_PRINT, 0, 42},
    {KEY_SNAPSHOT, 0, 44},
    {KEY_HELP, 0, 47},
    {KEY_NUMPAD0, 0, 96},
    {KEY_NUMPAD9, 0, 105},
    {KEY_MULTIPLY, 0, 106},
    {KEY_DIVIDE, 0, 111},
    {KEY_F1, 0, 112},
    {KEY_F12, 0, 123},
    {KEY_NUMLOCK, 0, 144},
    {KEY_SCROLL, 0, 145},
    {KEY_SHIFT, 0, 16},
    {KEY_CONTROL, 0, 17},
    {KEY_ALT, 0, 18},
    {KEY_CONTEXTMENU, 0, 0},
    {KEY_SUPER, 0, 0},
    {127, 0, 0},
    {-3, 0, 0},
    {128, 0, 48},
    {128 + 'A' - '0', 0, 65},
    {300, 'x', 220},
  };
  for (const auto& c : cases)
    EXPECT_EQ(VSTKeyCodeToVK(c.keyCode, c.ch), c.vk) << "key code " << c.keyCode << " char " << int(c.ch);
}

// Shift, command and alternate set S, C and A; the control key sets none of them. Text comes from
// the character, or else from the key code: space gives " ", and 128 + 'Q' - '0' gives "Q" with VK
// 81. A character that needs two or more bytes in UTF-8 gives no text and VK 0. 255 gives VK 255 -
// 128 + 48 = 175.
TEST(IPlugVST3ViewKeys, HostKeyEventsBecomeKeyPresses)
{
  const struct
  {
    char16 key;
    int16 keyCode;
    int16 modifiers;
    const char* text;
    int vk;
    bool s, c, a;
  } cases[] = {
    {0, KEY_SPACE, 0, " ", 32, false, false, false},
    {u'a', 0, kShiftKey, "a", 65, true, false, false},
    {u'=', KEY_EQUALS, kCommandKey, "=", 0, false, true, false},
    {0, 128 + 'Q' - '0', kAlternateKey, "Q", 81, false, false, true},
    {0, 0x100 + 128, 0, "0", 0x100 + 48, false, false, false}, // only the low byte names the character
    {0, KEY_F5, kShiftKey | kCommandKey | kAlternateKey, "", 116, true, true, true},
    {0, KEY_LEFT, kControlKey, "", 37, false, false, false}, // the Mac control key is no modifier here
    {u'\u00e9', 0, 0, "", 0, false, false, false},           // two bytes in UTF-8: no text
    {u'\u20ac', 0, 0, "", 0, false, false, false},
    {0, 255, 0, "", 175, false, false, false},
  };
  // The field named t.c is checked against C, the flag that kCommandKey sets.
  for (const auto& t : cases)
  {
    const IKeyPress press = TranslateKeyMessage(t.key, t.keyCode, t.modifiers);
    EXPECT_STREQ(press.utf8, t.text) << t.keyCode;
    EXPECT_EQ(press.VK, t.vk) << t.keyCode;
    EXPECT_EQ(press.S, t.s) << t.keyCode;
    EXPECT_EQ(press.C, t.c) << t.keyCode;
    EXPECT_EQ(press.A, t.a) << t.keyCode;
  }
}

TEST_F(IPlugVST3ViewTest, KeysGoToTheEditorWhichDecidesWhetherTheyAreHandled)
{
  ViewPtr view = MakeView();
  // handlesKeys is still true here, so the key down reports handled.
  EXPECT_EQ(view->onKeyDown(u'a', 0, kShiftKey), kResultOk);
  plug->handlesKeys = false;
  // With handlesKeys false the editor declines, and the view must report the key unhandled.
  EXPECT_EQ(view->onKeyUp(0, KEY_RETURN, 0), kResultFalse);
  ASSERT_EQ(plug->keys.size(), 2u);
  EXPECT_EQ(plug->keys[0].first, "down");
  EXPECT_STREQ(plug->keys[0].second.utf8, "a");
  EXPECT_TRUE(plug->keys[0].second.S);
  EXPECT_EQ(plug->keys[1].first, "up");
  EXPECT_EQ(plug->keys[1].second.VK, 13);
}

TEST_F(IPlugVST3ViewTest, InReaperOnlyTheSpaceBarReachesTheEditor)
{
  // The host name "REAPER" makes the plug-in take the host for Reaper.
  Make(true, true, "REAPER");
  ASSERT_EQ(plug->GetHost(), kHostReaper);
  ViewPtr view = MakeView();
  EXPECT_EQ(view->onKeyDown(u'a', 0, 0), kResultFalse);
  EXPECT_EQ(view->onKeyDown(0, KEY_RETURN, 0), kResultFalse);
  // Refused keys never reach the editor at all.
  EXPECT_TRUE(plug->keys.empty());
  // Space passes even with an 'x' character: the text becomes " " while the shift state is kept.
  EXPECT_EQ(view->onKeyDown(u'x', KEY_SPACE, kShiftKey), kResultOk);
  EXPECT_EQ(view->onKeyUp(0, KEY_SPACE, 0), kResultOk);
  ASSERT_EQ(plug->keys.size(), 2u);
  EXPECT_STREQ(plug->keys[0].second.utf8, " ");
  EXPECT_EQ(plug->keys[0].second.VK, 32);
  EXPECT_TRUE(plug->keys[0].second.S);
  EXPECT_EQ(plug->keys[1].first, "up");
}

TEST_F(IPlugVST3ViewTest, ReleasingAnAttachedViewClosesTheEditorOnceAndLetsGoOfThePlugin)
{
  // Making a view adds one reference to the plug-in, and releasing it must give that reference
  // back.
  const uint32 refsBefore = plug->getRefCount();
  ViewPtr view = MakeView();
  EXPECT_EQ(plug->getRefCount(), refsBefore + 1);
  ASSERT_EQ(view->attached(parent, kOurType), kResultOk);
  view.reset();
  EXPECT_EQ(plug->calls, "open close ");
  EXPECT_EQ(plug->getRefCount(), refsBefore);
  EXPECT_EQ(plug->GetView(), nullptr);
}

TEST_F(IPlugVST3ViewTest, AViewCanBeAttachedAndRemovedAgainAndAgain)
{
  ViewPtr view = MakeView();
  std::string expected;
  for (int i = 0; i < 20; ++i)
  {
    // Twenty cycles check that each attach opens again and each remove closes again, with no state
    // left between rounds.
    ASSERT_EQ(view->attached(parent, kOurType), kResultOk) << i;
    ASSERT_EQ(view->removed(), kResultOk) << i;
    expected += "open close ";
  }
  EXPECT_EQ(plug->calls, expected);
}

// A host moving the editor between a floating window and a dock attaches one view and removes the
// other, in either order: the editor moves to the view attached last, and only the view it shows in
// closes it. Steps: '+' attaches a view in a parent of its own, '-' removes it.
TEST_F(IPlugVST3ViewTest, OnlyTheViewThatShowsTheEditorClosesIt)
{
  // Tracing the third case: +A opens, +B opens again, and -A does nothing because the editor now
  // shows in B. The second +A opens once more, -B does nothing, and the last -A closes.
  const struct
  {
    const char* steps;
    const char* calls;
  } cases[] = {
    {"+A +B -A -B", "open open close "},
    {"+A -A +B -B", "open close open close "},
    {"+A +B -A +A -B -A", "open open open close "},
    {"+A +B -B +B -A -B", "open open close open close "},
  };
  for (const auto& c : cases)
  {
    // Each case starts with two fresh views, each with a distinct parent, so openedIn shows which
    // view the editor opened in.
    ViewPtr views[2] = {MakeView(), MakeView()};
    int parents[2] = {};
    plug->calls.clear();
    std::istringstream steps(c.steps);
    std::string step;
    while (steps >> step)
    {
      // The letter after the sign names the view: 'A' is index 0 and 'B' is index 1.
      const int v = step[1] - 'A';
      if (step[0] == '+')
      {
        ASSERT_EQ(views[v]->attached(&parents[v], kOurType), kResultOk) << c.steps << " at " << step;
        EXPECT_EQ(plug->openedIn, &parents[v]) << c.steps << " at " << step;
      }
      else
      {
        ASSERT_EQ(views[v]->removed(), kResultOk) << c.steps << " at " << step;
      }
    }
    EXPECT_EQ(plug->calls, c.calls) << c.steps;
  }
}

// Once the editor has moved to a second view, the first one's window no longer shows it: the
// editor's resizes go to the second view's frame, and the first one's sizes and scale leave it be.
TEST_F(IPlugVST3ViewTest, AViewTheEditorMovedAwayFromNoLongerDrivesIt)
{
  ViewPtr first = MakeView();
  auto firstFrame = owned(new testhost::RecordingPlugFrame());
  first->setFrame(firstFrame);
  ASSERT_EQ(first->attached(parent, kOurType), kResultOk);
  int secondParent = 0;
  ViewPtr second = MakeView();
  // Made after both others, so the resize target is the view attached last, not the one created
  // last.
  ViewPtr unattached = MakeView(); // made last, shown nowhere
  auto secondFrame = owned(new testhost::RecordingPlugFrame());
  second->setFrame(secondFrame);
  ASSERT_EQ(second->attached(&secondParent, kOurType), kResultOk);

  // The editor's own resize must go only to the frame of the view that now shows it.
  EXPECT_TRUE(plug->EditorResizeFromUI(500, 350, true));
  EXPECT_TRUE(firstFrame->Resizes().empty());
  ASSERT_EQ(secondFrame->Resizes().size(), 1u);
  EXPECT_EQ(secondFrame->Resizes()[0].view, second.get());

  ViewRect rect(0, 0, 640, 480);
  const size_t parentResizes = plug->parentResizes.size();
  // The first view refuses a host resize, and the editor hears nothing of it.
  EXPECT_EQ(first->onSize(&rect), kResultFalse);
  EXPECT_EQ(plug->parentResizes.size(), parentResizes);
  FUnknownPtr<IPlugViewContentScaleSupport> firstScale(first.get());
  ASSERT_TRUE(firstScale);
  // The scale is accepted, yet the plug-in's host content scale stays 0, so it never reached the
  // editor.
  EXPECT_EQ(firstScale->setContentScaleFactor(2.f), kResultOk);
  EXPECT_EQ(plug->GetHostContentScale(), 0.f);
  EXPECT_EQ(second->onSize(&rect), kResultOk);
  EXPECT_EQ(plug->parentResizes.size(), parentResizes + 1);

  EXPECT_EQ(first->removed(), kResultOk);
  EXPECT_EQ(second->removed(), kResultOk);
  // Detaches the frames from the views before the test's objects go out of scope.
  first->setFrame(nullptr);
  second->setFrame(nullptr);
}

TEST_F(IPlugVST3ViewTest, TheViewAnswersForBothOfItsInterfaces)
{
  ViewPtr view = MakeView();
  // Each supported interface answers with an added reference, which is released at once.
  for (const FUID* iid : {&FUnknown::iid, &IPlugView::iid, &IPlugViewContentScaleSupport::iid})
  {
    void* obj = nullptr;
    ASSERT_EQ(view->queryInterface(iid->toTUID(), &obj), kResultOk);
    ASSERT_NE(obj, nullptr);
    static_cast<FUnknown*>(obj)->release();
  }
  void* obj = nullptr;
  EXPECT_EQ(view->queryInterface(IPlugFrame::iid, &obj), kNoInterface);
  auto* ours = static_cast<IPlugVST3View*>(view.get());
  EXPECT_TRUE(ours->isTypeOf(CPluginView::getFClassID()));
  EXPECT_TRUE(ours->isA(IPlugVST3View::getFClassID()));

  FUnknownPtr<IPlugViewContentScaleSupport> scale(view.get());
  ASSERT_TRUE(scale);
  // Zero, negative and NaN factors are refused.
  for (const float factor : {0.f, -1.f, std::numeric_limits<float>::quiet_NaN()})
    EXPECT_EQ(scale->setContentScaleFactor(factor), kInvalidArgument) << factor;
  // With factor 2 the reported width doubles, from 400 to 800, except on macOS.
  EXPECT_EQ(scale->setContentScaleFactor(2.0f), kResultOk);
  for (int asked = 1; asked <= 3; ++asked) // hosts ask again and again: the answer stands
  {
    ViewRect rect;
    view->getSize(&rect);
#if defined(BRIMVALE_MACOS)
    EXPECT_EQ(rect.getWidth(), 400) << "the scale comes from the view's backing scale";
#else
    EXPECT_EQ(rect.getWidth(), 800) << "the host's scale, before the view is attached; asked " << asked;
#endif
  }
  // The view does not handle the wheel or focus.
  EXPECT_EQ(view->onWheel(1.0f), kResultFalse);
  EXPECT_EQ(view->onFocus(true), kResultFalse);
}

TEST_F(IPlugVST3ViewTest, EditorResizesAskTheHostFrameOnlyWhenTheSizeChanges)
{
  ViewPtr view = MakeView();
  // Without a frame the new size is stored and the call still succeeds.
  EXPECT_TRUE(plug->EditorResizeFromUI(450, 320, true)) << "no frame yet";
  EXPECT_EQ(plug->GetEditorWidth(), 450);

  auto frame = owned(new testhost::RecordingPlugFrame());
  view->setFrame(frame);
  ASSERT_EQ(view->attached(parent, kOurType), kResultOk);
  EXPECT_TRUE(plug->EditorResizeFromUI(500, 350, true));
  // Repeating the same size must not ask the frame a second time.
  EXPECT_TRUE(plug->EditorResizeFromUI(500, 350, true));
  ASSERT_EQ(frame->Resizes().size(), 1u);
  EXPECT_EQ(frame->Resizes()[0].view, view.get());
  // The frame is asked for a rectangle at 0,0 with the new size.
  const ViewRect& asked = frame->Resizes()[0].rect;
  EXPECT_EQ(asked.left, 0);
  EXPECT_EQ(asked.top, 0);
  EXPECT_EQ(asked.right, 500);
  EXPECT_EQ(asked.bottom, 350);
  EXPECT_EQ(plug->GetEditorWidth(), 500);
  EXPECT_EQ(plug->GetEditorHeight(), 350);
  view->removed();
  view->setFrame(nullptr);

  view.reset();
  // With no view left the size is simply stored.
  EXPECT_TRUE(plug->EditorResizeFromUI(300, 200, true)) << "no view";
  EXPECT_EQ(plug->GetEditorWidth(), 300);
  EXPECT_EQ(plug->GetEditorHeight(), 200);
}

// The editor asks the host for its context menu through the controller's component handler.
TEST_F(IPlugVST3ViewTest, TheHostsContextMenuIsReachedThroughTheComponentHandler)
{
  // No component handler exists until one is set.
  EXPECT_EQ(plug->GetComponentHandler(), nullptr);
  auto handler = owned(new testhost::RecordingComponentHandler());
  plug->setComponentHandler(handler);
  ASSERT_NE(plug->GetComponentHandler(), nullptr);
  FUnknownPtr<IComponentHandler3> handler3(plug->GetComponentHandler());
  ASSERT_TRUE(handler3);

  auto target = owned(new MenuTarget());
  ViewPtr view = MakeView();
  // Makes the recording handler choose tag 2 when the menu pops up, which target->executed then
  // confirms.
  handler->ChooseOnPopup(2);
  const ParamID param = 0;
  // The menu is made for this view and parameter 0, and both reach the handler.
  IContextMenu* menu = handler3->createContextMenu(view.get(), &param);
  ASSERT_NE(menu, nullptr);
  IContextMenuItem item{};
  item.tag = 1;
  menu->addItem(item, target);
  item.tag = 2;
  // The second item is checked, and the flag must reach the handler's record of the menu items.
  item.flags = IContextMenuItem::kIsChecked;
  menu->addItem(item, target);
  EXPECT_EQ(menu->popup(12, 34), kResultOk);
  menu->release();

  EXPECT_EQ(target->executed, std::vector<int32>{2});
  const auto& calls = handler->Calls();
  // Exactly two calls are expected: making the menu, with its view and id, and then the popup at
  // 12,34.
  ASSERT_EQ(calls.size(), 2u);
  EXPECT_EQ(calls[0].kind, testhost::RecordingComponentHandler::EKind::kContextMenu);
  EXPECT_EQ(calls[0].id, param);
  EXPECT_TRUE(calls[0].withView);
  EXPECT_EQ(calls[1].kind, testhost::RecordingComponentHandler::EKind::kPopup);
  EXPECT_EQ(calls[1].x, 12);
  EXPECT_EQ(calls[1].y, 34);
  ASSERT_EQ(handler->MenuItems().size(), 2u);
  EXPECT_EQ(handler->MenuItems()[1].flags, IContextMenuItem::kIsChecked);
  EXPECT_EQ(handler->MenuItems()[1].target, target.get());
}
