// Reading VST2 preset and bank files: only regular files of a bounded size are read, and a file
// that is refused changes nothing.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <future>
#include <string>
#include <thread>
#include <vector>

#ifndef _WIN32
#include <sys/stat.h>
#endif

#include "iplug/IPlugFxpFile.h"
#include "tests/iplug/TestPlug.h"

using namespace iplug;
using iplug::test::StatePlug;

namespace
{

std::string TempFile(const char* name)
{
  const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
  const auto dir = std::filesystem::temp_directory_path() / "brimvale-preset-files" / info->name();
  std::filesystem::create_directories(dir);
  const auto path = dir / name;
  std::filesystem::remove(path);
  return path.string();
}

std::vector<char> ReadAll(const std::string& path)
{
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteAll(const std::string& path, const std::vector<char>& bytes)
{
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// Runs a load on a thread of its own. A load that has not returned by the deadline fails the test
// and ends the program there: the thread cannot be stopped, and waiting for it would hang the run.
bool LoadsWithin(std::chrono::seconds deadline, const std::function<bool()>& load)
{
  std::packaged_task<bool()> task(load);
  std::future<bool> result = task.get_future();
  std::thread(std::move(task)).detach();
  if (result.wait_for(deadline) != std::future_status::ready)
  {
    std::fprintf(stderr, "a preset or bank load did not return within %d s\n", static_cast<int>(deadline.count()));
    std::fflush(stderr);
    std::_Exit(1);
  }
  return result.get();
}

// Everything a load may change: the preset list with its names and states, the current preset and
// the parameter values.
std::vector<char> Snapshot(StatePlug& plug)
{
  IByteChunk chunk;
  plug.SerializePresets(chunk);
  plug.SerializeParams(chunk);
  const int current = plug.GetCurrentPresetIdx();
  chunk.Put(&current);
  return {chunk.GetData(), chunk.GetData() + chunk.Size()};
}

} // namespace

TEST(PresetFileReading, OnlyRegularFilesOfABoundedSizeAreRead)
{
  StatePlug writer(3, 1);
  writer.GetParam(0)->Set(7.5);
  const std::string real = TempFile("real.fxp");
  ASSERT_TRUE(writer.SavePresetAsFXP(real.c_str()));

  // A real preset with anything behind it loads; past the bound it is refused unread.
  const std::string tooLarge = TempFile("too-large.fxp");
  std::filesystem::copy_file(real, tooLarge);
  std::filesystem::resize_file(tooLarge, kMaxFxpFileBytes + 1u);

  std::vector<std::string> refused = {tooLarge, std::filesystem::temp_directory_path().string()};
#ifndef _WIN32
  // Opening a FIFO for reading would wait for a writer that never comes; /dev/zero never ends.
  const std::string fifo = TempFile("fifo.fxp");
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  refused.push_back("/dev/zero");
  refused.push_back(fifo);
#endif
  // Far beyond any refusal's time on a loaded machine under Wine, and still short of a hung run.
  constexpr std::chrono::seconds kHung(30);
  for (const std::string& path : refused)
  {
    StatePlug reader(3, 1);
    EXPECT_FALSE(LoadsWithin(kHung, [&] { return reader.LoadPresetFromFXP(path.c_str()); })) << path;
    EXPECT_FALSE(LoadsWithin(kHung, [&] { return reader.LoadBankFromFXB(path.c_str()); })) << path;
    EXPECT_EQ(reader.GetParam(0)->Value(), 1.0) << path;
  }

  StatePlug reader(3, 1);
  ASSERT_TRUE(reader.LoadPresetFromFXP(real.c_str()));
  EXPECT_EQ(reader.GetParam(0)->Value(), 7.5);
}

TEST(PresetFileReading, ARefusedFileChangesNothing)
{
  const struct
  {
    const char* name;
    bool bank;
    bool chunks;
    int writerParams; // a writer with fewer parameters leaves every state too short
    size_t cutTo;     // 0 keeps the whole file
  } cases[] = {
    // Header (28 bytes) and name (28), then the first of three values.
    {"preset, values cut short", false, false, 3, 56 + 4},
    {"preset, state too short", false, true, 2, 0},
    // Bank header (28) and reserved bytes (128), one whole record (56 + 3 * 4), the next cut.
    {"bank, second preset cut short", true, false, 3, 156 + 68 + 60},
    {"bank, states too short", true, true, 2, 0},
  };
  for (const auto& c : cases)
  {
    StatePlug writer(c.writerParams, 2, c.chunks);
    writer.GetParam(0)->Set(4.5);
    writer.ModifyCurrentPreset("One");
    writer.GetParam(0)->Set(9.0);
    ASSERT_TRUE(writer.RestorePreset(1)) << c.name;
    const std::string path = TempFile("damaged");
    ASSERT_TRUE(c.bank ? writer.SaveBankAsFXB(path.c_str()) : writer.SavePresetAsFXP(path.c_str())) << c.name;
    if (c.cutTo > 0)
    {
      std::vector<char> bytes = ReadAll(path);
      ASSERT_GT(bytes.size(), c.cutTo) << c.name;
      bytes.resize(c.cutTo);
      WriteAll(path, bytes);
    }

    StatePlug reader(3, 2, c.chunks);
    reader.MakePreset("Mine", 0.5, 0.5, 1);
    ASSERT_TRUE(reader.RestorePreset(0)) << c.name;
    reader.GetParam(1)->Set(3.0);
    const std::vector<char> before = Snapshot(reader);
    EXPECT_FALSE(c.bank ? reader.LoadBankFromFXB(path.c_str()) : reader.LoadPresetFromFXP(path.c_str())) << c.name;
    EXPECT_EQ(Snapshot(reader), before) << c.name;
  }
}
