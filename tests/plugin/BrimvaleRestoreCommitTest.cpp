// A restore decodes its samples before it takes the state lock, and commits them with the values
// as one step: the UI thread's save, drop and INIT never wait for its decoding, and whichever
// change started last wins, whichever commits first. Restores are parked between their decoding
// and their commit, so each interleaving is made on purpose rather than hoped for.
#include "plugin/Brimvale.h"
#include "tests/host/TestSignal.h"
#include "tests/host/TestTempPath.h"
#include "tests/plugin/ParkedChanges.h"
#include "tests/plugin/StateStreams.h"
#include "tools/wav/WavFile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <thread>
#include <vector>

using namespace Steinberg;
using namespace parkedchanges;
using namespace statestreams;

namespace
{

struct Samples
{
  std::string a, b, other, dropped;
};

// Written afresh in the running test's own folder: the tests run side by side, and one rewriting a
// file another is loading would fail that load.
Samples WrittenSamples()
{
  auto at = [](const char* name) { return testhost::TestTempPath("brimvale-restore-commit", name); };
  Samples s{at("a.wav"), at("b.wav"), at("other.wav"), at("dropped.wav")};
  for (const std::string* path : {&s.a, &s.b, &s.other, &s.dropped})
    EXPECT_TRUE(wavwriter::WriteWav(*path, testhost::MakeTestSignal(8000, 0.05), 8000, wavwriter::EWavFormat::kPcm16));
  return s;
}

std::string FileName(const std::string& path)
{
  return std::filesystem::path(path).filename().string();
}

// The states a case restores or expects, made while the instance still names no samples, as
// StateBytes needs.
struct CaseStates
{
  std::vector<char> restored, restoredWithDrop, other;
};

// What the UI thread does while a restore is parked, and the state it must end in: given the
// states made up front and the save taken right after the action.
struct UICase
{
  const char* name;
  std::function<void(ParkedRestores&, const CaseStates&)> act;
  std::function<std::vector<char>(const CaseStates&, const std::vector<char>& afterAct)> expected;
};

TEST(BrimvaleRestoreCommit, TheUIThreadNeverWaitsForARestoresDecodingAndTheLaterChangeWins)
{
  const Samples files = WrittenSamples();
  const std::vector<UICase> cases = {
    {"a drop on layer B keeps B, the restore sets A and the values",
     [&](ParkedRestores& plug, const CaseStates&) { EXPECT_TRUE(plug.LoadSampleB(files.dropped.c_str())); },
     [](const CaseStates& states, const std::vector<char>&) { return states.restoredWithDrop; }},
    {"INIT, which started later, is what stays",
     [](ParkedRestores& plug, const CaseStates&) { plug.ResetToInitState(); },
     [](const CaseStates&, const std::vector<char>& afterAct) { return afterAct; }},
    {"a restore that started later and committed first is what stays",
     [](ParkedRestores& plug, const CaseStates& states) { EXPECT_EQ(SetState(plug, states.other), kResultOk); },
     [](const CaseStates& states, const std::vector<char>&) { return states.other; }},
  };
  for (const UICase& c : cases)
  {
    std::unique_ptr<ParkedRestores, ReleaseParked> plug(new ParkedRestores());
    ASSERT_EQ(plug->initialize(nullptr), kResultOk);
    const CaseStates states{StateBytes(*plug, files.a, files.b, 0.9), StateBytes(*plug, files.a, files.dropped, 0.9),
                            StateBytes(*plug, files.other, files.other, 0.1)};
    ASSERT_TRUE(plug->LoadSampleA(files.other.c_str()));
    const std::vector<char> before = SavedBytes(*plug);
    Park park;
    plug->parks = {&park};

    std::thread host([&] { EXPECT_EQ(SetState(*plug, states.restored), kResultOk) << c.name; });
    ASSERT_TRUE(park.arrived.Wait()) << c.name;
    // While the restore holds its decoded samples: a save is the state before it.
    EXPECT_EQ(SavedBytes(*plug), before) << c.name;
    c.act(*plug, states);
    const std::vector<char> afterAct = SavedBytes(*plug);
    park.release.Open();
    host.join();

    EXPECT_FALSE(park.heldTooLong.load()) << c.name << ": the UI thread waited for the restore";
    EXPECT_EQ(SavedBytes(*plug), c.expected(states, afterAct)) << c.name;
    std::string a, b;
    ASSERT_TRUE(SavedPaths(*plug, a, b)) << c.name;
    EXPECT_EQ(plug->GetEngine().GetSampleA().name, a.empty() ? "No sample" : FileName(a)) << c.name;
    EXPECT_EQ(plug->GetEngine().GetSampleB().name, b.empty() ? "No sample" : FileName(b)) << c.name;
    plug->terminate();
  }
}

// A restore that finds its layer already playing the file it names decodes nothing. When a restore
// that started earlier sets that layer before the later one commits, the later one must decode the
// file after all, and still win.
TEST(BrimvaleRestoreCommit, ALayerFoundPlayingItsFileButChangedSinceIsDecodedAfterAll)
{
  const Samples files = WrittenSamples();
  std::unique_ptr<ParkedRestores, ReleaseParked> plug(new ParkedRestores());
  ASSERT_EQ(plug->initialize(nullptr), kResultOk);
  const std::vector<char> earlier = StateBytes(*plug, files.other, "", 0.2);
  const std::vector<char> later = StateBytes(*plug, files.a, "", 0.7);
  ASSERT_TRUE(plug->LoadSampleA(files.a.c_str()));
  Park first, second;
  plug->parks = {&first, &second};

  std::thread earlierHost([&] { EXPECT_EQ(SetState(*plug, earlier), kResultOk); });
  ASSERT_TRUE(first.arrived.Wait());
  std::thread laterHost([&] { EXPECT_EQ(SetState(*plug, later), kResultOk); });
  ASSERT_TRUE(second.arrived.Wait());
  first.release.Open();
  earlierHost.join();
  EXPECT_EQ(plug->GetEngine().GetSampleA().name, FileName(files.other)) << "the earlier restore commits first";
  second.release.Open();
  laterHost.join();

  EXPECT_EQ(SavedBytes(*plug), later);
  EXPECT_EQ(plug->GetEngine().GetSampleA().name, FileName(files.a));
  EXPECT_EQ(plug->GetEngine().GetSampleB().name, "No sample");
  plug->terminate();
}

} // namespace
