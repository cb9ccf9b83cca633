// A host recalls presets on a thread of its own while another thread makes, stores, prunes, loads
// and saves them: the ThreadSanitizer lane runs this to find a preset read or changed outside the
// state lock. Each function of the table runs a bounded number of times against the host's recalls.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <ostream>
#include <string>
#include <thread>

#include "tests/iplug/TestPlug.h"

using namespace iplug;
using iplug::test::StatePlug;

namespace
{

constexpr int kPresets = 6;
constexpr int kRounds = 32;

/** What the functions read: files and a preset list of a plug-in like the one raced, and a file to write. */
struct Inputs
{
  std::string chunkFxp, paramsFxp, chunkFxb, paramsFxb, out;
  IByteChunk list, state;
};

struct PresetCall
{
  const char* name;
  bool chunks;
  std::function<void(StatePlug&, const Inputs&)> call;
};

// Named, so that the cases are listed by the function rather than by the row's bytes.
void PrintTo(const PresetCall& call, std::ostream* out)
{
  *out << call.name;
}

const PresetCall kCalls[] = {
  {"ModifyCurrentPreset", true, [](StatePlug& p, const Inputs&) { p.ModifyCurrentPreset("Modified"); }},
  {"MakePreset", true, [](StatePlug& p, const Inputs&) { p.MakePreset("Made", 2.5, 7.0, 3); }},
  {"MakePresetFromNamedParams", true,
   [](StatePlug& p, const Inputs&) { p.MakePresetFromNamedParams("Named", 1, 0, 6.0); }},
  {"MakePresetFromChunk", true, [](StatePlug& p, const Inputs& in) { p.MakePresetFromChunk("Chunk", in.state); }},
  {"MakePresetFromBlob", true,
   [](StatePlug& p, const Inputs&) { p.MakePresetFromBlob("Blob", "AAAAAAAAEEAAAAAAAAAIQAAAAAAAAABA", 24); }},
  {"MakeDefaultPreset", true, [](StatePlug& p, const Inputs&) { p.MakeDefaultPreset("Default", 2); }},
  {"PruneUninitializedPresets", true, [](StatePlug& p, const Inputs&) { p.PruneUninitializedPresets(); }},
  {"UnserializePresets", true, [](StatePlug& p, const Inputs& in) { p.UnserializePresets(in.list, 0); }},
  {"LoadPresetFromChunkFxp", true, [](StatePlug& p, const Inputs& in) { p.LoadPresetFromFXP(in.chunkFxp.c_str()); }},
  {"LoadPresetFromParamsFxp", true, [](StatePlug& p, const Inputs& in) { p.LoadPresetFromFXP(in.paramsFxp.c_str()); }},
  {"LoadBankFromChunkFxb", true, [](StatePlug& p, const Inputs& in) { p.LoadBankFromFXB(in.chunkFxb.c_str()); }},
  {"LoadBankFromParamsFxb", true, [](StatePlug& p, const Inputs& in) { p.LoadBankFromFXB(in.paramsFxb.c_str()); }},
  {"SerializePresets", true,
   [](StatePlug& p, const Inputs&) {
     IByteChunk list;
     p.SerializePresets(list);
   }},
  {"DumpPresetBlob", true, [](StatePlug& p, const Inputs& in) { p.DumpPresetBlob(in.out.c_str()); }},
  {"DumpMakePresetSrc", true, [](StatePlug& p, const Inputs& in) { p.DumpMakePresetSrc(in.out.c_str()); }},
  {"DumpMakePresetFromNamedParamsSrc", true,
   [](StatePlug& p, const Inputs& in) { p.DumpMakePresetFromNamedParamsSrc(in.out.c_str(), nullptr); }},
  {"SaveChunkPresetAsFXP", true, [](StatePlug& p, const Inputs& in) { p.SavePresetAsFXP(in.out.c_str()); }},
  {"SaveParamsPresetAsFXP", false, [](StatePlug& p, const Inputs& in) { p.SavePresetAsFXP(in.out.c_str()); }},
  {"SaveChunkBankAsFXB", true, [](StatePlug& p, const Inputs& in) { p.SaveBankAsFXB(in.out.c_str()); }},
  {"SaveParamsBankAsFXB", false, [](StatePlug& p, const Inputs& in) { p.SaveBankAsFXB(in.out.c_str()); }},
  // The name a host's first recall gives the last preset: the search reads every name.
  {"RestorePresetByName", true, [](StatePlug& p, const Inputs&) { p.RestorePreset("user preset 3"); }},
};

/** Half the presets hold a state, so that the host's recalls copy states and also name and fill
 *  presets, as a first recall of an empty preset does. */
void HoldHalf(StatePlug& plug)
{
  for (int i = 0; i < kPresets / 2; ++i)
    plug.MakePreset("Held", 0.5 * i, 1.0, i % 5);
}

class PresetRace : public ::testing::TestWithParam<PresetCall>
{
protected:
  void SetUp() override
  {
    const auto dir = std::filesystem::path(::testing::TempDir()) / "brimvale-preset-race" / GetParam().name;
    std::filesystem::create_directories(dir);
    const auto path = [&](const char* name) { return (dir / name).string(); };
    in.chunkFxp = path("chunk.fxp");
    in.paramsFxp = path("params.fxp");
    in.chunkFxb = path("chunk.fxb");
    in.paramsFxb = path("params.fxb");
    in.out = path("out");
    std::remove(in.out.c_str());
    for (bool chunks : {true, false})
    {
      StatePlug writer(3, kPresets, chunks);
      HoldHalf(writer);
      writer.GetParam(0)->Set(4.5);
      ASSERT_TRUE(writer.SavePresetAsFXP((chunks ? in.chunkFxp : in.paramsFxp).c_str()));
      ASSERT_TRUE(writer.SaveBankAsFXB((chunks ? in.chunkFxb : in.paramsFxb).c_str()));
      if (chunks)
      {
        ASSERT_TRUE(writer.SerializePresets(in.list));
        ASSERT_TRUE(writer.SerializeState(in.state));
      }
    }
  }

  Inputs in;
};

} // namespace

TEST_P(PresetRace, AgainstRecallsOnAHostThread)
{
  StatePlug plug(3, kPresets, GetParam().chunks);
  HoldHalf(plug);
  std::thread host([&plug] {
    for (int round = 0; round < kRounds; ++round)
      for (int i = 0; i < kPresets; ++i)
        plug.RestorePreset(i);
  });
  for (int round = 0; round < kRounds; ++round)
    GetParam().call(plug, in);
  host.join();

  // However the two interleaved, every preset holds a whole state, so the list reads back.
  IByteChunk list;
  ASSERT_TRUE(plug.SerializePresets(list));
  StatePlug reader(3, plug.NPresets(), GetParam().chunks);
  EXPECT_EQ(reader.UnserializePresets(list, 0), list.Size());
}

INSTANTIATE_TEST_SUITE_P(PresetFunctions, PresetRace, ::testing::ValuesIn(kCalls),
                         [](const ::testing::TestParamInfo<PresetCall>& info) { return info.param.name; });
