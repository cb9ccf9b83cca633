// Saved states come from hosts, project files and other machines: a live instance must take any
// bytes through setState, and afterwards save a state that restores to itself, and render finite
// audio. A seed names the small sample among the seeds by a relative path, which resolves because
// run-fuzzer works inside the corpus, so the render is checked on sound too, not only on silence.
#include "fuzz/support/LiveInstance.h"

#include "public.sdk/source/common/memorystream.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

using namespace Steinberg;
using namespace Steinberg::Vst;

namespace
{

// The state calls of a live instance, and a block to render after them.
struct StatefulInstance : LiveInstance
{
  AudioBusBuffers bus{};
  ProcessData data{};

  StatefulInstance()
  {
    bus.numChannels = 2;
    bus.channelBuffers32 = channels;
    data.numSamples = kFrames;
    data.symbolicSampleSize = kSample32;
    data.numOutputs = 1;
    data.outputs = &bus;
  }

  // The instance's saved state; aborts when it cannot save.
  std::vector<uint8_t> Saved()
  {
    auto out = owned(new MemoryStream());
    if (plug->getState(out) != kResultOk)
      std::abort();
    int64 size = 0;
    out->tell(&size);
    const auto* bytes = reinterpret_cast<const uint8_t*>(out->getData());
    return std::vector<uint8_t>(bytes, bytes + size);
  }

  tresult Restore(const uint8_t* bytes, size_t size)
  {
    auto in = owned(new MemoryStream(const_cast<uint8_t*>(bytes), static_cast<TSize>(size)));
    return plug->setState(in);
  }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size)
{
  static StatefulInstance live;
  live.Restore(bytes, size); // refused or taken, what follows holds either way

  // Whatever was taken, the instance's own save restores to the very same save.
  const std::vector<uint8_t> saved = live.Saved();
  if (live.Restore(saved.data(), saved.size()) != kResultOk || live.Saved() != saved)
    std::abort();

  live.PoisonOutput();
  live.plug->process(live.data);
  if (!live.OutputIsFinite(LiveInstance::kFrames))
    std::abort();
  return 0;
}
