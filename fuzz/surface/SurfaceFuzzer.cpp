// The VST3 surface of a live instance, as a faulty host calls it: blocks whose parameter changes
// and events claim more entries than they hold and carry values that are no number or far out of
// range, texts to and from values with any double and any UTF-16, bus calls with any index, type
// and direction, host edits, and state saved and restored. Whatever the calls, the instance answers
// each with a result code, and every block that has an active output fills it with finite audio.
#include "fuzz/support/LiveInstance.h"
#include "tools/host/ClaimingLists.h"

#include "public.sdk/source/common/memorystream.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <memory>
#include <vector>

using namespace Steinberg;
using namespace Steinberg::Vst;
using testhost::ClaimingEventList;
using testhost::ClaimingParameterChanges;
using testhost::ClaimingQueue;

namespace
{

constexpr int32 kFrames = LiveInstance::kFrames;
constexpr int kMaxEntries = 6;

// Mostly the values that break conversions, otherwise any bit pattern.
double AnyDouble(FuzzedDataProvider& in)
{
  using Limits = std::numeric_limits<double>;
  static const double kEdges[] = {0.0,
                                  0.5,
                                  1.0,
                                  -0.0,
                                  -1.0,
                                  2.0,
                                  1e123,
                                  -1e123,
                                  Limits::max(),
                                  Limits::lowest(),
                                  Limits::denorm_min(),
                                  Limits::infinity(),
                                  -Limits::infinity(),
                                  Limits::quiet_NaN()};
  if (in.ConsumeBool())
    return in.PickValueInArray(kEdges);
  const uint64_t bits = in.ConsumeIntegral<uint64_t>();
  double value;
  std::memcpy(&value, &bits, sizeof(value));
  return value;
}

// A count that is the real one or, as often, any claim at all.
int32 Claimed(FuzzedDataProvider& in, size_t real)
{
  return in.ConsumeBool() ? static_cast<int32>(real) : in.ConsumeIntegral<int32>();
}

// Mostly ids the instance has: its parameters, bypass, presets and the controller proxies.
ParamID AnyParamID(FuzzedDataProvider& in)
{
  switch (in.ConsumeIntegralInRange<int>(0, 2))
  {
  case 0: return in.ConsumeIntegralInRange<ParamID>(0, 40);
  case 1: return in.ConsumeIntegralInRange<ParamID>(0x10000, 0x10002 + 130 + 1);
  default: return in.ConsumeIntegral<ParamID>();
  }
}

Event AnyEvent(FuzzedDataProvider& in, std::vector<std::vector<uint8>>& sysexBytes)
{
  static const uint16 kTypes[] = {Event::kNoteOnEvent, Event::kNoteOffEvent, Event::kPolyPressureEvent,
                                  Event::kDataEvent, Event::kNoteExpressionValueEvent};
  Event e{};
  e.type = in.ConsumeBool() ? in.PickValueInArray(kTypes) : in.ConsumeIntegral<uint16>();
  e.busIndex = in.ConsumeIntegral<int32>();
  e.sampleOffset = in.ConsumeIntegral<int32>();
  switch (e.type)
  {
  case Event::kNoteOnEvent:
  case Event::kNoteOffEvent:
  case Event::kPolyPressureEvent:
    // The note events share their leading fields: channel, pitch, then a float.
    e.noteOn.channel = in.ConsumeIntegral<int16>();
    e.noteOn.pitch = in.ConsumeIntegral<int16>();
    e.noteOn.tuning = static_cast<float>(AnyDouble(in));
    e.noteOn.velocity = static_cast<float>(AnyDouble(in));
    e.noteOn.length = in.ConsumeIntegral<int32>();
    e.noteOn.noteId = in.ConsumeIntegral<int32>();
    break;
  case Event::kDataEvent:
  {
    // The size is the host's word for its bytes: a lie about it cannot be told from the outside.
    sysexBytes.push_back(in.ConsumeBytes<uint8>(in.ConsumeIntegralInRange<size_t>(0, 64)));
    e.data.type = in.ConsumeBool() ? DataEvent::kMidiSysEx : in.ConsumeIntegral<uint32>();
    e.data.size = static_cast<uint32>(sysexBytes.back().size());
    e.data.bytes = sysexBytes.back().empty() ? nullptr : sysexBytes.back().data();
    break;
  }
  default: break;
  }
  return e;
}

void Block(LiveInstance& live, FuzzedDataProvider& in)
{
  std::vector<std::unique_ptr<ClaimingQueue>> queues;
  std::vector<ClaimingQueue*> queuePointers;
  const size_t nQueues = in.ConsumeIntegralInRange<size_t>(0, kMaxEntries);
  size_t nPoints = 0;
  for (size_t q = 0; q < nQueues; ++q)
  {
    const ParamID id = AnyParamID(in);
    std::vector<ClaimingQueue::Point> points(in.ConsumeIntegralInRange<size_t>(0, kMaxEntries));
    for (auto& point : points)
      point = {in.ConsumeIntegral<int32>(), AnyDouble(in)};
    nPoints += points.size();
    const int32 claimed = Claimed(in, points.size());
    queues.push_back(std::make_unique<ClaimingQueue>(id, std::move(points), claimed));
    queuePointers.push_back(queues.back().get());
  }
  ClaimingParameterChanges changes(queuePointers, Claimed(in, nQueues));

  std::vector<std::vector<uint8>> sysexBytes;
  sysexBytes.reserve(kMaxEntries); // the events point into these
  std::vector<Event> eventEntries(in.ConsumeIntegralInRange<size_t>(0, kMaxEntries));
  for (auto& e : eventEntries)
    e = AnyEvent(in, sysexBytes);
  const size_t nEvents = eventEntries.size();
  ClaimingEventList events(std::move(eventEntries), Claimed(in, nEvents));

  // A host activates the output before it processes; a call before may have changed the buses.
  const bool outputActive = live.plug->activateBus(kAudio, kOutput, 0, true) == kResultTrue;
  AudioBusBuffers bus{};
  bus.numChannels = 2;
  bus.channelBuffers32 = live.channels;
  ProcessData data{};
  data.numSamples = in.ConsumeIntegralInRange<int32>(0, kFrames);
  data.symbolicSampleSize = kSample32;
  data.numOutputs = 1;
  data.outputs = &bus;
  data.inputParameterChanges = &changes;
  data.inputEvents = &events;
  live.PoisonOutput();
  if (live.plug->process(data) != kResultOk)
    std::abort();

  // However much was claimed, a block reads at most one entry past the real ones of each list.
  long long pointReads = 0;
  for (const auto& queue : queues)
    pointReads += queue->Reads();
  if (changes.Reads() > static_cast<long long>(nQueues) + 1 || pointReads > static_cast<long long>(nPoints + nQueues) ||
      events.Reads() > static_cast<long long>(nEvents) + 1)
    std::abort();
  if (outputActive && !live.OutputIsFinite(data.numSamples))
    std::abort();
}

void TextCalls(Brimvale& plug, FuzzedDataProvider& in)
{
  const ParamID id = AnyParamID(in);
  String128 text; // the host's buffer, exactly: the sanitizer sees any write past it
  plug.getParamStringByValue(id, AnyDouble(in), text);

  // Any UTF-16 units, unpaired surrogates included, ended where the host ends them.
  std::vector<TChar> units(in.ConsumeIntegralInRange<size_t>(0, 130));
  for (auto& unit : units)
    unit = static_cast<TChar>(in.ConsumeIntegral<uint16>());
  units.push_back(0);
  ParamValue value = 0.0;
  plug.getParamValueByString(id, units.data(), value);

  plug.normalizedParamToPlain(id, AnyDouble(in));
  plug.plainParamToNormalized(id, AnyDouble(in));
  ParameterInfo info{};
  plug.getParameterInfo(in.ConsumeIntegral<int32>(), info);
}

void BusCalls(Brimvale& plug, FuzzedDataProvider& in)
{
  const auto type = in.ConsumeIntegralInRange<MediaType>(-1, 2);
  const auto dir = in.ConsumeIntegralInRange<BusDirection>(-1, 2);
  const int32 index = in.ConsumeBool() ? in.ConsumeIntegralInRange<int32>(-2, 2) : in.ConsumeIntegral<int32>();
  BusInfo info{};
  plug.getBusInfo(type, dir, index, info);
  plug.activateBus(type, dir, index, in.ConsumeBool());
  SpeakerArrangement arrangement = 0;
  plug.getBusArrangement(dir, index, arrangement);

  std::vector<SpeakerArrangement> ins(in.ConsumeIntegralInRange<size_t>(0, 2));
  std::vector<SpeakerArrangement> outs(in.ConsumeIntegralInRange<size_t>(0, 2));
  for (auto& arr : ins)
    arr = in.ConsumeIntegral<SpeakerArrangement>();
  for (auto& arr : outs)
    arr = in.ConsumeBool() ? SpeakerArr::kStereo : in.ConsumeIntegral<SpeakerArrangement>();
  plug.setBusArrangements(ins.data(), static_cast<int32>(ins.size()), outs.data(), static_cast<int32>(outs.size()));
}

void StateCalls(Brimvale& plug, FuzzedDataProvider& in)
{
  if (in.ConsumeBool())
  {
    auto out = owned(new MemoryStream());
    if (plug.getState(out) != kResultOk)
      std::abort();
    return;
  }
  std::vector<uint8_t> bytes = in.ConsumeBytes<uint8_t>(in.ConsumeIntegralInRange<size_t>(0, 512));
  auto stream = owned(new MemoryStream(bytes.data(), static_cast<TSize>(bytes.size())));
  plug.setState(stream);
}

void HostEdit(Brimvale& plug, FuzzedDataProvider& in)
{
  const ParamID id = AnyParamID(in);
  plug.setParamNormalized(id, AnyDouble(in));
  plug.getParamNormalized(id);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size)
{
  static LiveInstance live;
  FuzzedDataProvider in(bytes, size);
  while (in.remaining_bytes() > 0)
  {
    switch (in.ConsumeIntegralInRange<int>(0, 4))
    {
    case 0: Block(live, in); break;
    case 1: TextCalls(*live.plug, in); break;
    case 2: BusCalls(*live.plug, in); break;
    case 3: StateCalls(*live.plug, in); break;
    default: HostEdit(*live.plug, in); break;
    }
  }
  return 0;
}
