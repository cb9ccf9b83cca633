/*
 * Tests the engine's sample-file handling: normalising file URLs and percent escapes, taking the
 * file name from a path, loading by plain path, URL and non-ASCII name, trying a plain path as
 * written before it is decoded, loading a long path on Windows, and keeping the loaded layer when
 * a load fails. Each test writes its files into a TempFolder with ConstantWav, giving files
 * different frame counts so a load shows which file it read. Loads that could block on FIFOs or
 * devices run on a thread of their own under a ten-second watchdog, which releases a stuck load
 * before joining it.
 */
#include "engine/SampleFiles.h"
#include "tests/engine/support/EngineRender.h"
#include "tools/wav/WavBuilder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <future>
#include <thread>

#ifdef _WIN32
#include <windows.h>

#include <cstdio>
#else
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

using brimvale::engine::BrimvaleEngine;
using brimvale::engine::FileNameFromPath;
using brimvale::engine::LoadWavFile;
using brimvale::engine::NormalizeAudioFilePath;
using namespace enginetest;
using wavwriter::WavBuilder;

namespace
{
TEST(SampleFiles, NormalizeAudioFilePath)
{
  const std::pair<const char*, const char*> cases[] = {
    {"file:///Users/a%20b.wav", "/Users/a b.wav"},
    {"file://localhost/tmp/x.wav", "/tmp/x.wav"},
    {"file://relative/x.wav", "/relative/x.wav"},
    {"file://localhost", "/localhost"},
    {"file://", ""},
    {"C:\\Samples\\pad.wav", "C:\\Samples\\pad.wav"},
    {"/tmp/100%.wav", "/tmp/100%.wav"},
    {"/tmp/%zz.wav", "/tmp/%zz.wav"},
    {"/tmp/a%2", "/tmp/a%2"},
    {"/tmp/%41%62%2F", "/tmp/Ab/"},
    {"", ""},
  };
  for (const auto& c : cases)
    EXPECT_EQ(NormalizeAudioFilePath(c.first), c.second) << c.first;
  EXPECT_EQ(NormalizeAudioFilePath(nullptr), "");
}

TEST(SampleFiles, FileNameFromPath)
{
  // Either separator ends the folder part, and a trailing separator leaves an empty name.
  const std::pair<const char*, const char*> cases[] = {
    {"/a/b/c.wav", "c.wav"},
    {"C:\\x\\y.wav", "y.wav"},
    {"a\\b/c", "c"},
    {"dir/", ""},
    {"plain.wav", "plain.wav"},
    {"", ""},
  };
  for (const auto& c : cases)
    EXPECT_EQ(FileNameFromPath(c.first), c.second) << c.first;
  EXPECT_EQ(FileNameFromPath(nullptr), "");
}

TEST(SampleFiles, LoadsByPathUrlAndNonAsciiName)
{
  TempFolder folder;
  // 100 frames at 22050 Hz, which later checks compare against.
  const std::vector<uint8_t> wav = ConstantWav(22050, 100, 0.5);
  struct Case
  {
    std::string file;
    bool asUrl;
  };
  const Case cases[] = {
    {"plain.wav", false},
    {"with space.wav", true},
    {"Kl\xc3\xa4nge \xe2\x80\x93 \xe9\x9f\xb3.wav", false}, // "Klänge – 音.wav"
  };
  for (const Case& c : cases)
  {
    std::string path = folder.Write(c.file, wav);
    if (c.asUrl)
    {
      std::string url = path[0] == '/' ? "file://" : "file:///";
      for (char ch : path)
        url += ch == ' ' ? std::string("%20") : std::string(1, ch == '\\' ? '/' : ch);
      path = url;
    }
    BrimvaleEngine::SampleBuffer out;
    ASSERT_TRUE(LoadWavFile(path.c_str(), out, "Starter A")) << c.file;
    // The name is the decoded file name, with its UTF-8 bytes kept.
    EXPECT_EQ(out.name, c.file);
    EXPECT_EQ(out.left.size(), 100u);
    EXPECT_EQ(out.sampleRate, 22050.0);
  }
}

// A percent sign in a plain path is part of the file's name; the path is read as percent-encoded
// only when no file has the name as written. A file URL is always decoded.
TEST(SampleFiles, APlainPathIsOpenedAsWrittenBeforeItIsDecoded)
{
  const std::string written = "Kick%20Final.wav", decoded = "Kick Final.wav";
  struct Case
  {
    const char* what;
    bool writtenExists, decodedExists, asUrl;
    // The last case fails because a URL is only tried decoded, and no file has the decoded name.
    const char* loads; // the file's name, or null when nothing loads
  };
  const Case cases[] = {
    {"the written name only", true, false, false, "Kick%20Final.wav"},
    {"both names: the written one wins", true, true, false, "Kick%20Final.wav"},
    {"the decoded name only", false, true, false, "Kick Final.wav"},
    {"a file URL, both names", true, true, true, "Kick Final.wav"},
    {"a file URL, the written name only", true, false, true, nullptr},
  };
  for (const Case& c : cases)
  {
    // A new folder for each case means only that case's files exist.
    TempFolder folder;
    // Told apart by their lengths as well as by their names.
    if (c.writtenExists)
      folder.Write(written, ConstantWav(22050, 100, 0.5));
    if (c.decodedExists)
      folder.Write(decoded, ConstantWav(22050, 200, 0.5));
    // The path always names the written form, "Kick%20Final.wav".
    std::string path = folder.Path() + "/" + written;
    if (c.asUrl)
    {
      std::replace(path.begin(), path.end(), '\\', '/');
      path = (path[0] == '/' ? "file://" : "file:///") + path;
    }

    BrimvaleEngine::SampleBuffer out;
    const bool loaded = LoadWavFile(path.c_str(), out, "Starter A");
    EXPECT_EQ(loaded, c.loads != nullptr) << c.what;
    // Without a load there is no name or length to check.
    if (!loaded || !c.loads)
      continue;
    EXPECT_EQ(out.name, c.loads) << c.what;
    // 100 frames mark the written file and 200 mark the decoded one.
    EXPECT_EQ(out.left.size(), out.name == written ? 100u : 200u) << c.what;
  }
}

#ifdef _WIN32
TEST(SampleFiles, LoadsAPathBeyondMaxPathOnWindows)
{
  TempFolder folder;
  std::string dir = folder.Path();
  for (char& ch : dir)
    if (ch == '/')
      ch = '\\';
  // 180 characters of folder plus about 100 of file name take the path past 260 characters.
  dir += "\\" + std::string(180, 'd');
  const std::string path = dir + "\\" + std::string(100, 'f') + " \xc3\xa4.wav";
  ASSERT_GT(path.size(), 260u);

  // Only the long form of a name reaches that far; the test writes the file through it.
  auto longForm = [](const std::string& utf8) {
    std::wstring wide(utf8.size(), L'\0');
    wide.resize(static_cast<size_t>(
      MultiByteToWideChar(CP_UTF8, 0, utf8.c_str(), -1, &wide[0], static_cast<int>(wide.size()) + 1) - 1));
    return L"\\\\?\\" + wide;
  };
  ASSERT_TRUE(CreateDirectoryW(longForm(dir).c_str(), nullptr));
  const std::vector<uint8_t> wav = ConstantWav(22050, 100, 0.5);
  FILE* file = _wfopen(longForm(path).c_str(), L"wb");
  ASSERT_NE(file, nullptr);
  std::fwrite(wav.data(), 1, wav.size(), file);
  std::fclose(file);

  BrimvaleEngine::SampleBuffer out;
  // The loader is given the plain UTF-8 path and must still reach the file.
  EXPECT_TRUE(LoadWavFile(path.c_str(), out, "Starter A"));
  EXPECT_EQ(out.left.size(), 100u);
  EXPECT_TRUE(DeleteFileW(longForm(path).c_str()));
  EXPECT_TRUE(RemoveDirectoryW(longForm(dir).c_str()));
}
#endif

TEST(SampleFiles, FailedLoadsKeepTheLayer)
{
  TempFolder folder;
  const std::string good = folder.Write("good.wav", ConstantWav(44100, 64, 0.25));
  // An 8-bit PCM file is expected to be refused.
  const std::string eightBit = folder.Write("eight.wav",
                                            WavBuilder().Header().Fmt(1, 1, 44100, 8).Data({0.1, 0.2}).Bytes());
  const std::string text = folder.Write("notes.wav", {'h', 'e', 'l', 'l', 'o'});
  // Its decoded form holds a nul byte; no such file is written, and the load is expected to fail.
  const std::string embeddedNul = folder.Path() + "/good%00.wav";

  auto engine = std::make_unique<BrimvaleEngine>();
  ASSERT_TRUE(engine->LoadSampleA(good.c_str()));
  const char* failing[] = {nullptr,
                           "",
                           eightBit.c_str(),
                           text.c_str(),
                           embeddedNul.c_str(),
                           "/nonexistent/brimvale/missing.wav",
                           folder.Path().c_str()};
  for (const char* path : failing)
  {
    EXPECT_FALSE(engine->LoadSampleA(path)) << (path ? path : "null");
    // After every failure, layer A still holds the 64-frame good.wav.
    EXPECT_EQ(engine->GetSampleA().name, "good.wav");
    EXPECT_EQ(engine->GetSampleA().left.size(), 64u);
  }
  // Layer B loads on its own, unaffected by A's failures.
  EXPECT_TRUE(engine->LoadSampleB(good.c_str()));
  EXPECT_EQ(engine->GetSampleB().name, "good.wav");
}

// Loads on a thread of its own, so that a load that blocks fails the test instead of hanging it;
// unblock then lets the stuck load return.
struct WatchedLoad
{
  // Whether the load returned within the watchdog time.
  bool returned;
  // LoadSampleA's result, valid only once the thread has finished.
  bool loaded;
};

WatchedLoad LoadWithWatchdog(BrimvaleEngine& engine, const std::string& path, const std::function<void()>& unblock)
{
  std::promise<bool> result;
  std::future<bool> done = result.get_future();
  // The thread captures by reference, which is why the join comes before the function returns.
  std::thread loader([&] { result.set_value(engine.LoadSampleA(path.c_str())); });
  const bool returned = done.wait_for(std::chrono::seconds(10)) == std::future_status::ready;
  // Unblocking only on a timeout frees the stuck load so that the join can complete.
  if (!returned)
    unblock();
  loader.join();
  return {returned, done.get()};
}

// Sample paths come from states: one naming a FIFO, a device or a folder must fail at once,
// never wait for a writer.
TEST(SampleFiles, PathsThatAreNoRegularFileFailAtOnce)
{
  TempFolder folder;
  const std::string good = folder.Write("good.wav", ConstantWav(44100, 64, 0.25));
  struct Case
  {
    std::string path;
    std::function<void()> unblock;
  };
  std::vector<Case> cases = {{folder.Path(), [] {}}};
#ifdef _WIN32
  cases.push_back({"NUL", [] {}});
  cases.push_back({"\\\\.\\NUL", [] {}});
#else
  const std::string fifo = folder.Path() + "/pipe.wav";
  // Opening a FIFO for reading waits until a writer opens it, so a load that opens it would hang.
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  // A writer that opens and closes again releases a reader stuck in its open.
  const auto releaseFifo = [fifo] {
    for (int attempt = 0; attempt < 1000; ++attempt)
    {
      // A non-blocking open for writing fails until a reader holds the FIFO, so it is retried
      // every 10 ms for up to about ten seconds.
      const int writer = open(fifo.c_str(), O_WRONLY | O_NONBLOCK);
      if (writer >= 0)
      {
        close(writer);
        return;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
  };
  cases.push_back({fifo, releaseFifo});
  // A device that reads as empty, not a regular file.
  cases.push_back({"/dev/null", [] {}});
#endif

  auto engine = std::make_unique<BrimvaleEngine>();
  ASSERT_TRUE(engine->LoadSampleA(good.c_str()));
  for (const Case& c : cases)
  {
    const WatchedLoad load = LoadWithWatchdog(*engine, c.path, c.unblock);
    EXPECT_TRUE(load.returned) << c.path << ": the load blocked";
    EXPECT_FALSE(load.loaded) << c.path;
    EXPECT_EQ(engine->GetSampleA().name, "good.wav") << c.path;
    EXPECT_EQ(engine->GetSampleA().left.size(), 64u) << c.path;
  }
  // The engine still loads a real file after all those refusals.
  EXPECT_TRUE(engine->LoadSampleA(good.c_str()));
}
} // namespace
