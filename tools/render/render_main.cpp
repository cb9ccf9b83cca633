// brimvale_render: loads a VST3 bundle, optionally gives the instance two sample files through its
// saved state, applies parameter values and automation, renders, and writes a 32-bit float WAV;
// optionally also a picture of the instance's editor after the render. Prints how many times faster
// than real time the render ran. Fails, naming the layer and why, when a sample it was given does
// not load.
#include "tools/host/BrimvaleState.h"
#include "tools/host/ModuleExport.h"
#include "tools/host/ModuleHost.h"
#include "tools/host/Render.h"
#include "tools/render/EditorSnapshot.h"
#include "tools/wav/WavFile.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

using namespace testhost;
using wavwriter::EWavFormat;
using wavwriter::WriteWav;

namespace
{

struct Options
{
  std::string bundle;
  std::string output;
  double seconds = 10.0;
  int rate = 48000;
  int block = 512;
  std::string sampleA;
  std::string sampleB;
  std::string editorPng;
  std::vector<AutomationPoint> automation;
};

int Usage()
{
  std::fprintf(stderr, "usage: brimvale_render BUNDLE OUT.wav [--seconds S] [--rate HZ] [--block N]\n"
                       "         [--sample-a WAV] [--sample-b WAV] [--param ID=NORM] [--at FRAME:ID=NORM]\n"
                       "         [--editor OUT.png]\n");
  return 2;
}

bool ParsePoint(const std::string& text, int64_t frame, std::vector<AutomationPoint>& points)
{
  unsigned id = 0;
  double value = 0.0;
  if (std::sscanf(text.c_str(), "%u=%lf", &id, &value) != 2 || value < 0.0 || value > 1.0)
    return false;
  points.push_back({frame, id, value});
  return true;
}

bool ParseArgs(int argc, char** argv, Options& o)
{
  if (argc < 3)
    return false;
  o.bundle = argv[1];
  o.output = argv[2];
  for (int i = 3; i < argc; ++i)
  {
    const std::string flag = argv[i];
    if (i + 1 >= argc)
      return false;
    const std::string value = argv[++i];
    if (flag == "--seconds")
      o.seconds = std::atof(value.c_str());
    else if (flag == "--rate")
      o.rate = std::atoi(value.c_str());
    else if (flag == "--block")
      o.block = std::atoi(value.c_str());
    else if (flag == "--sample-a")
      o.sampleA = value;
    else if (flag == "--sample-b")
      o.sampleB = value;
    else if (flag == "--editor")
      o.editorPng = value;
    else if (flag == "--param")
    {
      if (!ParsePoint(value, 0, o.automation))
        return false;
    }
    else if (flag == "--at")
    {
      const size_t colon = value.find(':');
      if (colon == std::string::npos ||
          !ParsePoint(value.substr(colon + 1), std::atoll(value.substr(0, colon).c_str()), o.automation))
        return false;
    }
    else
      return false;
  }
  return o.seconds > 0.0 && o.rate > 0 && o.block > 0;
}

// Below -80 dBFS nothing is heard: a render with samples loaded must rise above it.
constexpr double kSilentPeak = 1e-4;

struct Level
{
  double peak = 0.0;
  double rms = 0.0;
};

// Peak and RMS over all channels; a non-finite sample makes the peak non-finite.
Level Measure(const Channels& out)
{
  Level level;
  double sum = 0.0;
  size_t count = 0;
  for (const auto& channel : out)
    for (float s : channel)
    {
      const double magnitude = std::fabs(static_cast<double>(s));
      level.peak = std::isfinite(magnitude) ? std::max(level.peak, magnitude) : magnitude;
      sum += magnitude * magnitude;
      ++count;
    }
  level.rms = count ? std::sqrt(sum / static_cast<double>(count)) : 0.0;
  return level;
}

double Decibels(double value)
{
  return 20.0 * std::log10(std::max(value, 1e-12));
}

template <typename Function>
Function ModuleFunction(HostedInstance& instance, const char* name)
{
  return reinterpret_cast<Function>(FindModuleExport(instance.Component(), name));
}

#if defined(_WIN32)
// Prints which build of its vector loops the loaded module chose, as the module tells through its
// one export for that, so that the render comparison checks the choice itself rather than guessing
// it from a speed.
void PrintVectorBuild(HostedInstance& instance)
{
  if (const auto chosen = ModuleFunction<int (*)()>(instance, "BrimvaleWideVectorsChosen"))
    std::printf("vector builds: %s\n", chosen() != 0 ? "wide" : "baseline");
}
#endif

// Why a file given as a sample plays nothing, once the instance has said that it does not.
const char* WhyNotLoaded(const std::string& path)
{
  std::error_code error;
  const auto status = std::filesystem::status(path, error);
  if (!std::filesystem::exists(status))
    return "no such file";
  if (std::filesystem::is_directory(status))
    return "a folder, not a file";
  if (!std::ifstream(path, std::ios::binary))
    return "the file cannot be read";
  return "not a WAV the plug-in reads: damaged, or of a kind it does not take";
}

// Whether every layer given a sample plays one. The instance keeps the path of a file that did not
// load (a session finds the file again once it is back), so its state cannot tell: the module's
// own export asks the instance what each layer plays.
bool SamplesPlay(HostedInstance& instance, const Options& o)
{
  using LayerPlaysSample = int (*)(Steinberg::Vst::IComponent*, int);
  const auto plays = ModuleFunction<LayerPlaysSample>(instance, "BrimvaleLayerPlaysSample");
  if (!plays)
  {
    std::fprintf(stderr, "the module does not tell whether its layers play their samples\n");
    return false;
  }
  bool all = true;
  const struct
  {
    int layer;
    char name;
    const std::string& path;
  } given[] = {{0, 'A', o.sampleA}, {1, 'B', o.sampleB}};
  for (const auto& g : given)
  {
    if (g.path.empty() || plays(&instance.Component(), g.layer) == 1)
      continue;
    std::fprintf(stderr, "sample %c did not load (%s): %s\n", g.name, WhyNotLoaded(g.path), g.path.c_str());
    all = false;
  }
  return all;
}
} // namespace

int main(int argc, char** argv)
{
  Options o;
  if (!ParseArgs(argc, argv, o))
    return Usage();

  std::string error;
  auto module = LoadedModule::Load(o.bundle, error);
  if (!module)
  {
    std::fprintf(stderr, "cannot load %s: %s\n", o.bundle.c_str(), error.c_str());
    return 1;
  }
  auto classes = module->AudioClasses();
  if (classes.empty())
  {
    std::fprintf(stderr, "%s has no audio class\n", o.bundle.c_str());
    return 1;
  }
  NamedHostApplication host;
  auto instance = HostedInstance::Create(module, classes.front().ID(), &host, error);
  if (!instance)
  {
    std::fprintf(stderr, "cannot create the instance: %s\n", error.c_str());
    return 1;
  }
#if defined(_WIN32)
  PrintVectorBuild(*instance);
#endif

  if (!o.sampleA.empty() || !o.sampleB.empty())
  {
    std::vector<char> bytes;
    auto state = instance->GetState(bytes) ? BrimvaleState::Parse(bytes) : std::nullopt;
    if (!state)
    {
      std::fprintf(stderr, "the instance's state has an unknown layout\n");
      return 1;
    }
    state->pathA = o.sampleA;
    state->pathB = o.sampleB;
    if (instance->SetState(state->Bytes()) != Steinberg::kResultOk)
    {
      std::fprintf(stderr, "the instance refused the state\n");
      return 1;
    }
    if (!SamplesPlay(*instance, o))
      return 1;
  }

  if (!instance->Start(o.rate, o.block))
  {
    std::fprintf(stderr, "the instance refused the processing set-up\n");
    return 1;
  }
  Channels out;
  const auto frames = static_cast<int64_t>(std::llround(o.seconds * o.rate));
  // Only the render is timed, so that the figure compares the modules' processing and not the
  // loading of samples or the writing of the file.
  const auto renderStart = std::chrono::steady_clock::now();
  if (!Render(*instance, frames, o.block, o.automation, out))
  {
    std::fprintf(stderr, "a process call failed\n");
    return 1;
  }
  const double renderSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - renderStart).count();
  const double audioSeconds = static_cast<double>(frames) / o.rate;
  std::printf("rendered %.1f s of audio in %.2f s: %.1fx real time\n", audioSeconds, renderSeconds,
              audioSeconds / std::max(renderSeconds, 1e-9));
  instance->Stop();
  if (!o.editorPng.empty() && !WriteEditorSnapshot(*instance, o.editorPng, error))
  {
    std::fprintf(stderr, "editor picture: %s\n", error.c_str());
    return 1;
  }
  if (!WriteWav(o.output, out, o.rate, EWavFormat::kFloat32))
  {
    std::fprintf(stderr, "cannot write %s\n", o.output.c_str());
    return 1;
  }

  const Level level = Measure(out);
  std::printf("%s: %lld frames, %zu channels, peak %.4f (%.1f dBFS), rms %.4f (%.1f dBFS)\n", o.output.c_str(),
              static_cast<long long>(frames), out.size(), level.peak, Decibels(level.peak), level.rms,
              Decibels(level.rms));
  std::fflush(stdout); // the level stands before any verdict on it in a shared log
  if (!std::isfinite(level.peak))
  {
    std::fprintf(stderr, "the render holds samples that are not finite numbers\n");
    return 1;
  }
  if ((!o.sampleA.empty() || !o.sampleB.empty()) && level.peak < kSilentPeak)
  {
    std::fprintf(stderr, "the render is silent although samples were loaded\n");
    return 1;
  }
  return 0;
}
