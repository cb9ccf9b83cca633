// The sample layer's load field: the label rule, how prompt answers and drops become loads, the
// label message, and the field drawn for real on the headless editor.
#include "plugin/editor/BVSampleLoadControl.h"
#include "plugin/editor/BVPalette.h"

#include "tests/igraphics/platforms/HeadlessEditor.h"
#include "iplug/wdl/WdlString.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

using namespace headless;
using namespace iplug::igraphics;
using brimvale::editor::BVSampleLoadControl;
using brimvale::editor::COLOR_BV_PANEL_DARK;
using brimvale::editor::COLOR_BV_TEXT;
using brimvale::editor::ShortFileLabel;
using iplug::WDL_String;

namespace
{

// The field spans x 20 to 220 and y 10 to 40 of the 240 by 50 editor, so its centre, where clicks
// land and where the label's centre is checked, is (120, 25).
const IRECT kFieldRect(20, 10, 220, 40);

/** A field on an open editor whose load function records every path it is given. A test that
 * scripts the prompts passes its window: the editor reopens on it before the field is attached. */
struct LoadField
{
  explicit LoadField(bool withLoadFunc = true, HeadlessWindow* window = nullptr) : editor(240, 50)
  {
    if (window)
      editor.graphics->OpenWindow(window);
    // Left empty when withLoadFunc is false, so the field is built with no function to call; the
    // cannotLoad check relies on that.
    BVSampleLoadControl::LoadFunc load;
    if (withLoadFunc)
      load = [this](const char* path) {
        loaded.push_back(path);
        return loadSucceeds;
      };
    editor.Add(IRECT(0, 0, 240, 50), [](IGraphics&, DrawFuncControl&) {}); // the background never takes hover
    field = static_cast<BVSampleLoadControl*>(
      editor.graphics->AttachControl(new BVSampleLoadControl(kFieldRect, "Load audio", std::move(load))));
    // The tick here consumes whatever attaching made dirty, so a later Tick that returns true
    // shows that the test's own action asked for a redraw.
    editor.graphics->Tick();
  }

  Editor editor;
  BVSampleLoadControl* field = nullptr;
  std::vector<std::string> loaded;
  bool loadSucceeds = true;
};

} // namespace

TEST(ShortFileLabel, KeepsTheFileNameAndShortensItByWholeCharacters)
{
  struct Case
  {
    const char* path;
    const char* label;
  };
  // Labels hold at most 24 characters; a longer name keeps its first 10, then "...", then its last
  // 11, as 10 + 3 + 11 = 24. Characters are UTF-8 sequences, so the 28-byte accented name still
  // fits, while bytes that form no sequence count singly.
  const Case cases[] = {
    {nullptr, "Load audio"},
    {"", "Load audio"},
    {"/Users/me/Samples/", "Load audio"},
    {"C:\\Samples\\", "Load audio"},
    {"Pad.wav", "Pad.wav"},
    {"/Users/me/Samples/Pad.wav", "Pad.wav"},
    {"C:\\Users\\me\\Samples\\Pad.wav", "Pad.wav"},
    {"/mixed\\dir/sub\\Pad.wav", "Pad.wav"},
    {"/s/abcdefghijklmnopqrst.wav", "abcdefghijklmnopqrst.wav"},           // 24: whole
    {"/s/abcdefghijklmnopqrstu.wav", "abcdefghij...opqrstu.wav"},          // 25: shortened to 24
    {"/s/Atmospheric_Pad_Long_Take_0001.wav", "Atmospheri...ke_0001.wav"}, // 34
    {"/s/Café_Crème_Brûlée_01.wav", "Café_Crème_Brûlée_01.wav"},           // 24 characters, 28 bytes
    {"/s/Café_Crème_Brûlée_001.wav", "Café_Crème...lée_001.wav"},          // 25 characters
    {"/s/あいうえおかきくけこさしすせそたちつてとなにぬねのは.wav", "あいうえおかきくけこ...となにぬねのは.wav"}, // 30
    // Bytes that are no UTF-8 count one each.
    {"/s/\xff\xff\xff\xff\xff\xff\xff\xff\xff\xff\xff\xff\xff\xff\xff\xff\xff\xff\xff\xff\xff\xff\xff\xff\xff",
     "\xff\xff\xff\xff\xff\xff\xff\xff\xff\xff...\xff\xff\xff\xff\xff\xff\xff\xff\xff\xff\xff"},
    // A sequence cut short at the end: its two bytes are two characters.
    {"/s/abcdefghijklmnopqrstuvw\xe3\x81", "abcdefghij...opqrstuvw\xe3\x81"},
  };
  // A null path is printed as "(null)" because streaming a null char pointer is undefined.
  for (const Case& c : cases)
    EXPECT_EQ(ShortFileLabel(c.path), c.label) << (c.path ? c.path : "(null)");
}

TEST(BVSampleLoadControl, PromptAnswerIsJoinedIntoTheLoadedPath)
{
  struct Case
  {
    const char* fileName;
    const char* folder;
    const char* loaded; // null: nothing is loaded
  };
  // A name holding a separator, a colon or a scheme is taken as it stands; in the other cases it
  // is appended to the folder, with a separator added only when the folder has no trailing one,
  // and an empty folder leaves the name alone. An empty name is a cancelled prompt.
  const Case cases[] = {
    {"Pad.wav", "/Users/me/Samples", "/Users/me/Samples/Pad.wav"},
    {"Pad.wav", "/Users/me/Samples/", "/Users/me/Samples/Pad.wav"},
    {"Pad.wav", "C:\\Samples\\", "C:\\Samples\\Pad.wav"},
    {"Pad.wav", "", "Pad.wav"},
    {"/Users/me/Pad.wav", "/elsewhere", "/Users/me/Pad.wav"},
    {"C:\\Samples\\Pad.wav", "C:\\Samples", "C:\\Samples\\Pad.wav"},
    {"Pad:1.wav", "/Users/me", "Pad:1.wav"},
    {"file:///Users/me/Pad.wav", "/elsewhere", "file:///Users/me/Pad.wav"},
    {"", "/Users/me/Samples", nullptr}, // cancelled
  };
  for (const Case& c : cases)
  {
    // A fresh field for each case, so one case's load or label cannot carry into the next.
    LoadField f;
    f.field->OnFileChosen(WDL_String(c.fileName), WDL_String(c.folder));
    if (!c.loaded)
    {
      EXPECT_TRUE(f.loaded.empty()) << c.fileName;
      EXPECT_EQ(f.field->GetLabel(), "Load audio");
      EXPECT_FALSE(f.editor.graphics->Tick()) << "a cancelled prompt redraws nothing";
      continue;
    }
    EXPECT_EQ(f.loaded, std::vector<std::string>{c.loaded}) << c.fileName << " in " << c.folder;
    EXPECT_EQ(f.field->GetLabel(), ShortFileLabel(c.loaded));
    EXPECT_TRUE(f.editor.graphics->Tick());
  }
}

TEST(BVSampleLoadControl, FailedLoadShowsUnsupported)
{
  LoadField f;
  f.field->OnDrop("/s/Pad.wav");
  ASSERT_EQ(f.field->GetLabel(), "Pad.wav");
  // Ticking here clears the first load's redraw, so the Tick at the end shows that the failed load
  // asked for its own.
  f.editor.graphics->Tick();
  f.loadSucceeds = false;
  f.field->OnDrop("/s/Broken.wav");
  EXPECT_EQ(f.field->GetLabel(), "Unsupported WAV");
  EXPECT_EQ(f.loaded, (std::vector<std::string>{"/s/Pad.wav", "/s/Broken.wav"}));
  EXPECT_TRUE(f.editor.graphics->Tick());
}

TEST(BVSampleLoadControl, DropsLoadOnlyTheFirstUsablePath)
{
  struct Case
  {
    const char* what;
    std::vector<const char*> paths;
    bool asList;
    std::vector<std::string> loaded;
  };
  // asList sends the paths through OnDropMultiple, otherwise the first one goes to OnDrop; only
  // the first path of a list is loaded, and a null or empty path loads nothing and keeps the
  // default label.
  const Case cases[] = {
    {"one path", {"/s/a.wav"}, false, {"/s/a.wav"}},
    {"three paths", {"/s/a.wav", "/s/b.wav", "/s/c.wav"}, true, {"/s/a.wav"}},
    {"an empty list", {}, true, {}},
    {"a null path", {nullptr}, false, {}},
    {"an empty path", {""}, false, {}},
    {"a list of an empty path", {""}, true, {}},
  };
  for (const Case& c : cases)
  {
    LoadField f;
    if (c.asList)
      f.field->OnDropMultiple(c.paths);
    else
      f.field->OnDrop(c.paths.front());
    EXPECT_EQ(f.loaded, c.loaded) << c.what;
    EXPECT_EQ(f.field->GetLabel(), c.loaded.empty() ? "Load audio" : "a.wav") << c.what;
  }

  // With no load function neither a drop nor a prompt answer changes the label or asks for a
  // redraw.
  LoadField cannotLoad(false);
  cannotLoad.field->OnDrop("/s/a.wav");
  cannotLoad.field->OnFileChosen(WDL_String("a.wav"), WDL_String("/s"));
  EXPECT_EQ(cannotLoad.field->GetLabel(), "Load audio");
  EXPECT_FALSE(cannotLoad.editor.graphics->Tick());
}

TEST(BVSampleLoadControl, LabelMessageIsReadWithinItsSize)
{
  struct Case
  {
    const char* what;
    int tag;
    std::string bytes; // the buffer, longer than the message where the size says so
    int size;
    const char* label;
  };
  // Tag 1003 sets the label from at most size bytes, stopping at the first NUL: "one byte" reads 1
  // byte of "Xylophone" and gives "X", and "no terminator" stops after 7 bytes, before "TRAILING".
  // A size of 0 or less, or another tag, keeps the default label and asks for no redraw.
  const Case cases[] = {
    {"terminated", 1003, std::string("Pad.wav\0", 8), 8, "Pad.wav"},
    {"no terminator", 1003, "Pad.wavTRAILING", 7, "Pad.wav"},
    {"embedded NUL", 1003, std::string("Pad\0.wav", 8), 8, "Pad"},
    {"one byte", 1003, "Xylophone", 1, "X"},
    {"size 0", 1003, "Pad.wav", 0, nullptr},
    {"negative size", 1003, "Pad.wav", -1, nullptr},
    {"another message", 1002, "Pad.wav", 7, nullptr},
  };
  for (const Case& c : cases)
  {
    LoadField f;
    f.field->OnMsgFromDelegate(c.tag, c.size, c.bytes.data());
    EXPECT_EQ(f.field->GetLabel(), c.label ? c.label : "Load audio") << c.what;
    EXPECT_EQ(f.editor.graphics->Tick(), c.label != nullptr) << c.what;
  }
  LoadField f;
  // A null buffer with a positive size also leaves the label as it was.
  f.field->OnMsgFromDelegate(1003, 8, nullptr);
  EXPECT_EQ(f.field->GetLabel(), "Load audio");
}

// Any click asks for a "wav" file; the headless window's script answers the prompt.
TEST(BVSampleLoadControl, ClickPromptsForAWavAndLoadsTheAnswer)
{
  struct Script
  {
    const char* answer = nullptr;
    std::string askedExtension;
    // A plain function with the host pointer as its context, so the test routes it back to this
    // Script through window.host; it records the extension asked for and returns answer, where
    // null is a cancelled prompt.
    static const char* File(void* host, const char* ext)
    {
      auto* script = static_cast<Script*>(host);
      script->askedExtension = ext ? ext : "";
      return script->answer;
    }
  } script;
  HeadlessWindow window{};
  window.host = &script;
  window.answerFilePrompt = &Script::File;

  LoadField f(true, &window);
  ASSERT_NE(window.send, nullptr);
  auto click = [&](int modifiers) { ClickAt(window, kFieldRect.MW(), kFieldRect.MH(), modifiers); };

  click(kHeadlessLeft); // cancelled
  EXPECT_EQ(script.askedExtension, "wav");
  EXPECT_TRUE(f.loaded.empty());
  EXPECT_EQ(f.field->GetLabel(), "Load audio");

  script.answer = "/Users/me/Samples/Pad.wav";
  // A right click with Shift and Alt held prompts just as the plain left click did, and this time
  // the answer is loaded.
  click(kHeadlessRight | kHeadlessShift | kHeadlessAlt);
  EXPECT_EQ(f.loaded, std::vector<std::string>{"/Users/me/Samples/Pad.wav"});
  EXPECT_EQ(f.field->GetLabel(), "Pad.wav");
  EXPECT_EQ(f.editor.graphics->GetRecord().fileOrColorPrompts, 2);
  f.editor.graphics->CloseWindow();
}

TEST(BVSampleLoadControl, DrawsTheLabelCentredAndTheHoverFill)
{
  LoadField f;
  ASSERT_TRUE(f.editor.fontLoaded);
  // A size of 8 covers "Pad.wav" and its terminator, so the label becomes "Pad.wav".
  f.field->OnMsgFromDelegate(1003, 8, "Pad.wav");
  f.editor.graphics->Tick();
  IGraphicsHeadless& g = *f.editor.graphics;
  EXPECT_TRUE(g.WritePNG((std::string(SNAPSHOT_DIR) + "/sample_load.png").c_str()));

  // (25, 14) lies inside the field, clear of the frame and the centred text, so it shows the bare
  // panel fill.
  EXPECT_TRUE(Near(g.PixelAt(25, 14), COLOR_BV_PANEL_DARK, 2)) << Str(g.PixelAt(25, 14));
  // The 1 wide frame straddles the left edge: half frame, half panel.
  EXPECT_TRUE(Near(g.PixelAt(20, 25), IColor(255, 32, 41, 53), 3)) << Str(g.PixelAt(20, 25));

  // The text's pixels: bright, within R inset by 6, centred on R.
  const std::vector<uint8_t> px = g.ReadPixels();
  // The bounds start inverted so the first bright pixel sets them all; maxX stays -1 when no pixel
  // qualifies.
  int minX = 10000, maxX = -1, minY = 10000, maxY = -1;
  for (int y = 0; y < g.WindowPixelHeight(); ++y)
    for (int x = 0; x < g.WindowPixelWidth(); ++x)
      if (px[(static_cast<size_t>(y) * g.WindowPixelWidth() + x) * 4] > 150) // only the text is this red
      {
        minX = std::min(minX, x);
        maxX = std::max(maxX, x);
        minY = std::min(minY, y);
        maxY = std::max(maxY, y);
      }
  ASSERT_GE(maxX, 0) << "no label drawn";
  // (minX + maxX + 1) / 2 is the centre of the covered pixel span: pixels 100 to 139 give 120, the
  // field's MW.
  EXPECT_NEAR((minX + maxX + 1) / 2.0, kFieldRect.MW(), 2.0);
  EXPECT_NEAR((minY + maxY + 1) / 2.0, kFieldRect.MH(), 2.5);
  EXPECT_GT(maxX - minX, 30) << "\"Pad.wav\" in size 13";
  EXPECT_LT(maxX - minX, 60);

  g.EnableMouseOver(true); // as the instrument's layout does
  HeadlessEvent over{};
  over.type = kHeadlessMouseOver;
  over.x = 30;
  over.y = 20;
  // (30, 20) is inside the field, so the field takes the hover rather than the background control.
  ASSERT_TRUE(g.Send(over));
  ASSERT_TRUE(g.Tick());
  // Cyan-dim at alpha 56 over the dark panel.
  EXPECT_TRUE(Near(g.PixelAt(25, 14), IColor(255, 8, 38, 47), 3)) << Str(g.PixelAt(25, 14));
  HeadlessEvent out{};
  out.type = kHeadlessMouseOut;
  g.Send(out);
  g.Tick();
  EXPECT_TRUE(Near(g.PixelAt(25, 14), COLOR_BV_PANEL_DARK, 2));
}

// A layer whose file did not load shows the file's name with an amber "missing" mark and without
// the bright label of a loaded layer, until a load replaces it.
TEST(BVSampleLoadControl, AMissingSampleIsMarkedUntilALoadReplacesIt)
{
  LoadField f;
  ASSERT_TRUE(f.editor.fontLoaded);
  IGraphicsHeadless& g = *f.editor.graphics;
  struct Look
  {
    int bright = 0, amber = 0;
  };
  // Ticks first so the latest change is drawn, then counts, over the field only, pixels near the
  // loaded text colour and pixels of a clearly amber hue.
  auto look = [&] {
    g.Tick();
    Look seen;
    for (int y = static_cast<int>(kFieldRect.T); y < static_cast<int>(kFieldRect.B); ++y)
      for (int x = static_cast<int>(kFieldRect.L); x < static_cast<int>(kFieldRect.R); ++x)
      {
        const IColor c = g.PixelAt(x, y);
        seen.bright += Near(c, COLOR_BV_TEXT, 40);
        // The mark's small text is blended into the panel at its edges: any clearly amber hue.
        seen.amber += c.R > 100 && c.R > c.G && c.G > c.B && 2 * c.B < c.R;
      }
    return seen;
  };
  const char label[] = "Pad.wav";

  // Tag 1004 shows the name marked missing; sizeof(label) is 8, the terminator included.
  f.field->OnMsgFromDelegate(1004, sizeof(label), label);
  EXPECT_TRUE(f.field->IsMissing());
  EXPECT_EQ(f.field->GetLabel(), "Pad.wav");
  const Look missing = look();
  EXPECT_TRUE(g.WritePNG((std::string(SNAPSHOT_DIR) + "/sample_load_missing.png").c_str()));
  EXPECT_GT(missing.amber, 5) << "the mark";
  EXPECT_EQ(missing.bright, 0) << "the name is dimmed";

  struct Case
  {
    const char* what;
    std::function<void()> act;
    const char* label;
  };
  const Case replaced[] = {
    {"the label of a loaded sample", [&] { f.field->OnMsgFromDelegate(1003, sizeof(label), label); }, "Pad.wav"},
    {"a load", [&] { f.field->OnDrop("/s/Other.wav"); }, "Other.wav"},
    {"a load that fails",
     [&] {
       f.loadSucceeds = false;
       f.field->OnDrop("/s/Broken.wav");
     },
     "Unsupported WAV"},
  };
  for (const Case& c : replaced)
  {
    // Each case first marks the layer missing again and draws that, so the change seen after act
    // comes from act alone.
    f.field->OnMsgFromDelegate(1004, sizeof(label), label);
    ASSERT_TRUE(f.field->IsMissing());
    look();
    c.act();
    // Even a failed load clears the mark, showing "Unsupported WAV" in place of the name.
    EXPECT_FALSE(f.field->IsMissing()) << c.what;
    EXPECT_EQ(f.field->GetLabel(), c.label) << c.what;
    const Look now = look();
    EXPECT_EQ(now.amber, 0) << c.what;
    EXPECT_GT(now.bright, 5) << c.what;
  }
}
