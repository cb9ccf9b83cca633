// Loading a preset list, a bank or a preset file stores the states it read, byte for byte, and
// recalls the current preset once, as a restore: a host's restore that commits while the load is
// under way never ends up in a preset.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "iplug/IPlugFxpFile.h"
#include "tests/iplug/InterruptedPlug.h"

using namespace iplug;
using namespace iplug::test;

namespace
{

/** A preset list chunk of initialised presets. */
IByteChunk ListOf(const std::vector<std::pair<const char*, Values>>& presets)
{
  IByteChunk list;
  for (const auto& [name, values] : presets)
  {
    const bool initialized = true;
    const IByteChunk state = ChunkOf(values);
    list.PutStr(name);
    list.Put(&initialized);
    list.PutChunk(&state);
  }
  return list;
}

void PutFxpHeader(IByteChunk& out, int32_t byteSize, int32_t formTag, int32_t count)
{
  for (int32_t field :
       {kFxpFileTag, byteSize, formTag, kFxpFormatVersion, MakeTestConfig(0).uniqueID, int32_t{1}, count})
    PutBigEndian(out, field);
}

IByteChunk ParamsRecord(const char* name, const std::vector<float>& normalized)
{
  IByteChunk out;
  PutFxpHeader(out, 0, kFxpParamsTag, static_cast<int32_t>(normalized.size()));
  PutFixedName(out, name, kFxpNameLen);
  for (float value : normalized)
    PutBigEndian(out, value);
  return out;
}

/** A chunk-form file: its header, then the name of a preset or a bank's reserved bytes, then the
 *  chunk with its prefix. */
IByteChunk ChunkFile(int32_t formTag, const char* presetName, const IByteChunk& payload)
{
  IByteChunk chunk;
  PutChunkPrefix(chunk);
  chunk.PutChunk(&payload);
  IByteChunk out;
  PutFxpHeader(out, chunk.Size(), formTag, 2);
  if (presetName)
    PutFixedName(out, presetName, kFxpNameLen);
  else
    out.Resize(out.Size() + kFxbReservedLen);
  PutBigEndian(out, chunk.Size());
  out.PutChunk(&chunk);
  return out;
}

IByteChunk ParamsBank(const std::vector<IByteChunk>& records)
{
  IByteChunk out;
  PutFxpHeader(out, 0, kFxbParamsTag, static_cast<int32_t>(records.size()));
  out.Resize(out.Size() + kFxbReservedLen);
  for (const IByteChunk& record : records)
    out.PutChunk(&record);
  return out;
}

std::string WriteFile(const IByteChunk& bytes)
{
  const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
  const auto dir = std::filesystem::path(::testing::TempDir()) / "brimvale-preset-load";
  std::filesystem::create_directories(dir);
  const std::string path = (dir / info->name()).string();
  FILE* file = std::fopen(path.c_str(), "wb");
  if (file)
  {
    std::fwrite(bytes.GetData(), 1, static_cast<size_t>(bytes.Size()), file);
    std::fclose(file);
  }
  return path;
}

std::vector<unsigned char> BytesOf(const IByteChunk& chunk)
{
  return {chunk.GetData(), chunk.GetData() + chunk.Size()};
}

const float kNaN = std::numeric_limits<float>::quiet_NaN();

// Neither normalised nor rounded by the load: 99 lies above the first parameter's range, and the
// third is a stepped int 0..4.
const Values kRaw = {99.0, 2.6, 7.0};

struct LoadCase
{
  const char* what;
  std::function<bool(StatePlug&)> load;
  IByteChunk expectedList; // what the presets hold afterwards
};

} // namespace

TEST(PresetLoad, KeepsTheStatesItReadAndAHostRestoreMeanwhileStaysOutOfThePresets)
{
  const IByteChunk rawList = ListOf({{"Loud", kRaw}, {"Soft", {0.5, 1.5, 1.0}}});
  // The reader's second preset, which a preset file leaves alone.
  const std::pair<const char*, Values> yours = {"Yours", {3.0, 4.0, 2.0}};
  const LoadCase cases[] = {
    {"preset list", [&](StatePlug& p) { return p.UnserializePresets(rawList, 0) == rawList.Size(); }, rawList},
    {"bank, chunk form",
     [&](StatePlug& p) { return p.LoadBankFromFXB(WriteFile(ChunkFile(kFxbChunkTag, nullptr, rawList)).c_str()); },
     rawList},
    // A value the record lacks, or that is not a number, is the parameter's current value (3 for
    // the second, 4 for the third), whatever an earlier record held.
    {"bank, parameter form",
     [](StatePlug& p) {
       const IByteChunk bank = ParamsBank(
         {ParamsRecord("Loud", {0.25f, 1.0f, 0.5f}), ParamsRecord("Soft", {0.0f, kNaN})});
       return p.LoadBankFromFXB(WriteFile(bank).c_str());
     },
     ListOf({{"Loud", {2.5, 10.0, 2.0}}, {"Soft", {0.0, 3.0, 4.0}}})},
    {"preset file, chunk form",
     [](StatePlug& p) {
       return p.LoadPresetFromFXP(WriteFile(ChunkFile(kFxpChunkTag, "Loud", ChunkOf(kRaw))).c_str());
     },
     ListOf({{"Loud", kRaw}, yours})},
    {"preset file, parameter form",
     [](StatePlug& p) {
       return p.LoadPresetFromFXP(WriteFile(ParamsRecord("Loud", {0.25f, kNaN})).c_str());
     },
     ListOf({{"Loud", {2.5, 3.0, 4.0}}, yours})},
  };
  const Values hostValues = {6.0, 6.0, 1.0};
  const IByteChunk hostState = ChunkOf(hostValues);
  for (const LoadCase& c : cases)
  {
    InterruptedPlug plug(3, 2, true, true);
    plug.MakePreset("Mine", 1.0, 2.0, 1);
    plug.MakePreset(yours.first, 3.0, 4.0, 2);
    plug.GetParam(1)->Set(3.0);
    plug.GetParam(2)->Set(4.0);
    plug.duringPreparation = [&] { plug.RestoreState(hostState, 0); };

    ASSERT_TRUE(c.load(plug)) << c.what;
    EXPECT_FALSE(plug.duringPreparation) << c.what << ": the load restores through RestoreState";
    IByteChunk list;
    ASSERT_TRUE(plug.SerializePresets(list)) << c.what;
    EXPECT_EQ(BytesOf(list), BytesOf(c.expectedList)) << c.what;
    // The host's restore started after the load's recall, which it overtakes; no second restore of
    // the load's follows it.
    EXPECT_EQ(LiveValues(plug), hostValues) << c.what;
  }
}

TEST(PresetLoad, APresetFileLoadsIntoAPlugInWithoutPresetsAndTheHostIsToldAsForARecall)
{
  struct HostValuesPlug : StatePlug
  {
    using StatePlug::StatePlug;
    void InformHostOfParamValuesChange() override { ++hostValuesChanges; }
    int hostValuesChanges = 0;
  } plug(3, 0, true);
  ASSERT_TRUE(plug.LoadPresetFromFXP(WriteFile(ChunkFile(kFxpChunkTag, "Loud", ChunkOf({2.5, 3.0, 4.0}))).c_str()));
  EXPECT_EQ(LiveValues(plug), (Values{2.5, 3.0, 4.0}));
  EXPECT_EQ(plug.hostValuesChanges, 1) << "the host reads the values the file set";
}
