// Two changes of an instance's state that race end as the order they started in would leave them.
// The first is held between its slow half and its commit while the second runs to its end; then
// the first commits. What the instance saves then (paths, values and the bypass flag) must be what
// the two give run one after the other, in the order they started, on a fresh instance.
#include "plugin/Brimvale.h"
#include "tests/host/TestSignal.h"
#include "tests/plugin/ParkedChanges.h"
#include "tests/plugin/StateStreams.h"
#include "tools/wav/WavFile.h"

#include "iplug/vst3/IPlugVST3Constants.h"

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

struct Files
{
  std::string start, x, y, z, dropped, recalled;
};

const Files& WrittenFiles()
{
  static const Files files = [] {
    const auto dir = std::filesystem::temp_directory_path() / "brimvale-change-order";
    std::filesystem::create_directories(dir);
    auto at = [&dir](const char* name) { return (dir / name).string(); };
    Files f{at("start.wav"), at("x.wav"), at("y.wav"), at("z.wav"), at("dropped.wav"), at("recalled.wav")};
    for (const std::string* path : {&f.start, &f.x, &f.y, &f.z, &f.dropped, &f.recalled})
      EXPECT_TRUE(
        wavwriter::WriteWav(*path, testhost::MakeTestSignal(8000, 0.05), 8000, wavwriter::EWavFormat::kPcm16));
    return f;
  }();
  return files;
}

// What the restores and the preset hold, made once from a fresh instance's state.
struct Inputs
{
  std::vector<char> full;   // x and y, Blend 0.9, bypass off
  std::vector<char> bare;   // values alone (Blend 0.3), bypass off: the samples stay as they are
  std::vector<char> bypass; // z and no B, Blend 0.6, bypass on
  iplug::IByteChunk preset; // the recalled file and no B, Blend 0.2; a preset holds no bypass flag
};

const Inputs& MadeInputs()
{
  static const Inputs inputs = [] {
    const Files& files = WrittenFiles();
    ParkedPtr plug(new ParkedRestores());
    Inputs in;
    in.full = StateBytes(*plug, files.x, files.y, 0.9);
    const std::vector<char> values = StateBytes(*plug, "", "", 0.3);
    const long header = 16; // magic, version and two empty paths
    in.bare.assign(values.begin() + header, values.end());
    in.bypass = StateBytes(*plug, files.z, "", 0.6);
    in.bypass.back() = 1; // the flag is little-endian
    const std::vector<char> preset = StateBytes(*plug, files.recalled, "", 0.2);
    in.preset.PutBytes(preset.data(), static_cast<int>(preset.size()) - 4);
    return in;
  }();
  return inputs;
}

// Where a change that starts first is held: in a restore's preparation, in a sample's decoding,
// or nowhere, for INIT, which commits as it starts.
enum class EHeldIn
{
  kPreparation,
  kDecoding,
  kNowhere
};

struct Change
{
  const char* name;
  EHeldIn heldIn;
  std::function<void(ParkedRestores&)> run;
};

const std::vector<Change>& Changes()
{
  static const std::vector<Change> changes = {
    {"a full restore", EHeldIn::kPreparation,
     [](ParkedRestores& plug) { EXPECT_EQ(SetState(plug, MadeInputs().full), kResultOk); }},
    {"a bare-chunk restore", EHeldIn::kPreparation,
     [](ParkedRestores& plug) { EXPECT_EQ(SetState(plug, MadeInputs().bare), kResultOk); }},
    {"a restore with bypass on", EHeldIn::kPreparation,
     [](ParkedRestores& plug) { EXPECT_EQ(SetState(plug, MadeInputs().bypass), kResultOk); }},
    {"a drop on B", EHeldIn::kDecoding,
     [](ParkedRestores& plug) { EXPECT_TRUE(plug.LoadSampleB(WrittenFiles().dropped.c_str())); }},
    {"INIT", EHeldIn::kNowhere, [](ParkedRestores& plug) { plug.ResetToInitState(); }},
    {"the host's preset recall", EHeldIn::kPreparation,
     [](ParkedRestores& plug) { EXPECT_EQ(plug.setParamNormalized(iplug::kPresetParam, 0.0), kResultOk); }},
    {"a recall through RestorePreset", EHeldIn::kPreparation,
     [](ParkedRestores& plug) { EXPECT_TRUE(plug.RestorePreset(0)); }},
  };
  return changes;
}

// A fresh instance playing a sample on A, with a preset to recall.
ParkedPtr Fresh()
{
  ParkedPtr plug(new ParkedRestores());
  EXPECT_EQ(plug->initialize(nullptr), kResultOk);
  EXPECT_TRUE(plug->LoadSampleA(WrittenFiles().start.c_str()));
  plug->MakePresetFromChunk("Recalled", MadeInputs().preset);
  return plug;
}

std::string FileName(const std::string& path)
{
  return path.empty() ? "No sample" : std::filesystem::path(path).filename().string();
}

// What the instance saves, once each layer is checked to play what its saved path names.
std::vector<char> Ended(ParkedRestores& plug, const std::string& what)
{
  std::string a, b;
  EXPECT_TRUE(SavedPaths(plug, a, b)) << what;
  EXPECT_EQ(plug.GetEngine().GetSampleA().name, FileName(a)) << what;
  EXPECT_EQ(plug.GetEngine().GetSampleB().name, FileName(b)) << what;
  std::vector<char> saved = SavedBytes(plug);
  plug.terminate();
  return saved;
}

std::vector<char> OneAfterTheOther(const Change& first, const Change& second, const std::string& what)
{
  ParkedPtr plug = Fresh();
  first.run(*plug);
  second.run(*plug);
  return Ended(*plug, what + ", one after the other");
}

std::vector<char> Raced(const Change& first, const Change& second, const std::string& what)
{
  ParkedPtr plug = Fresh();
  if (first.heldIn == EHeldIn::kNowhere)
  {
    first.run(*plug);
    second.run(*plug);
    return Ended(*plug, what);
  }
  Park park;
  if (first.heldIn == EHeldIn::kPreparation)
    plug->parks = {&park};
  else
    plug->nextDecode = &park;
  std::thread host([&] { first.run(*plug); });
  EXPECT_TRUE(park.arrived.Wait()) << what;
  second.run(*plug);
  park.release.Open();
  host.join();
  EXPECT_FALSE(park.heldTooLong.load()) << what << ": the second change waited for the first's slow half";
  return Ended(*plug, what);
}

TEST(BrimvaleChangeOrder, EveryPairOfChangesEndsAsTheOrderTheyStartedInWouldLeaveIt)
{
  for (const Change& first : Changes())
    for (const Change& second : Changes())
    {
      if (&first == &second)
        continue;
      const std::string what = std::string(first.name) + " raced by " + second.name;
      EXPECT_EQ(Raced(first, second, what), OneAfterTheOther(first, second, what)) << what;
    }
}

} // namespace
