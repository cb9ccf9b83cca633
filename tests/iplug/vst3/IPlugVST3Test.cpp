// The VST3 binding with a small effect plug-in of its own: the paths an instrument never takes
// (bypass, pass-through) and the host-facing hooks the instrument relies on.
#include "iplug/IPlugManualTimer.h"
#include "iplug/vst3/IPlugVST3.h"
#include "iplug/vst3/IPlugVST3Constants.h"

#include "pluginterfaces/vst/ivstmidicontrollers.h"

#include "public.sdk/source/common/memorystream.h"
#include "public.sdk/source/vst/hosting/eventlist.h"
#include "public.sdk/source/vst/hosting/hostclasses.h"
#include "public.sdk/source/vst/hosting/parameterchanges.h"
#include "public.sdk/source/vst/utility/stringconvert.h"

#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <vector>

using namespace iplug;
using namespace Steinberg;
using namespace Steinberg::Vst;

namespace
{

// Builds the configuration for every TestEffect; only midiOut varies. With it set, the plug-in
// reports one event output bus (checked in ProcessedMessagesLeaveAsEventsInTheirBlock). nParams
// must stay 2, because the constructor initialises exactly parameters 0 and 1.
Config EffectConfig(bool midiOut)
{
  Config c;
  c.plugDoesMidiOut = midiOut;
  c.nParams = 2;
  c.nPresets = 1;
  c.channelIOStr = "2-2";
  c.pluginName = "Test Effect";
  c.plugType = kEffect;
  c.plugDoesMidiIn = true;
  c.plugDoesChunks = true;
  return c;
}

class TestEffect : public IPlugVST3<IEditorDelegate>
{
public:
  // midiOut defaults to false, so the fixture's plug-in has no MIDI output; the IPlugVST3MidiOut
  // tests pass true.
  explicit TestEffect(bool midiOut = false) : IPlugVST3(InstanceInfo(), EffectConfig(midiOut))
  {
    // The gain runs from 0 to 2, so a normalized value n gives a gain of 2n. For example, 0.25
    // gives 0.5 and 0.75 gives 1.5, figures the tests below rely on.
    GetParam(0)->InitDouble("Gain", 0.5, 0.0, 2.0, 0.01, "", 0, "Main");
    // With three entries the enum's normalized 1.0 lands on index 2, which
    // HostAndEditorEditsReachTheOtherSide checks.
    GetParam(1)->InitEnum("Mode", 0, {"One", "Two", "Three"}, 0, "Main");
    // The test expects this tail size to come back from getTailSamples as kInfiniteTail.
    SetTailSize(0x7FFFFFFF);
  }

  // Scales both channels by the gain. At the default of 0.5, an input of 4 becomes 2, as the
  // bypass test checks before it turns bypass on.
  void ProcessBlock(double** inputs, double** outputs, int nFrames) override
  {
    const double gain = GetParam(0)->Value();
    for (int c = 0; c < 2; ++c)
      for (int i = 0; i < nFrames; ++i)
        outputs[c][i] = inputs[c][i] * gain;
  }
  // Records each incoming message and sends it straight back out. The echo is why
  // MidiMsgsFromProcessor holds two messages in the proxy test, and why a midiOut instance turns
  // input events into output events.
  void ProcessMidiMsg(const IMidiMsg& msg) override
  {
    midi.push_back(msg);
    SendMidiMsg(msg);
  }
  // Keeps the sample offset that the host's automation arrives with, so the tests can check which
  // point of a queue was applied.
  void OnParamChange(int idx, EParamSource source, int offset) override { changes.push_back({idx, source, offset}); }
  // The offset is recorded as 0 because this path carries none.
  void OnParamChangeUI(int idx, EParamSource source) override { uiChanges.push_back({idx, source, 0}); }
  // Stores every value in normalized form, converting plain values through the parameter. Sends
  // from either form then compare equally, like the 1.0 checked after the timer tick.
  void SendParameterValueFromDelegate(int idx, double value, bool normalized) override
  {
    delegateSends.push_back({idx, normalized ? value : GetParam(idx)->ToNormalized(value)});
  }

  // One recorded parameter notification: the parameter index, who caused it, and the sample
  // offset, which is 0 for editor-side calls.
  struct Change
  {
    int idx;
    EParamSource source;
    int offset;
  };
  std::vector<IMidiMsg> midi;
  std::vector<Change> changes;
  std::vector<Change> uiChanges;
  std::vector<std::pair<int, double>> delegateSends;
};

// The plug-in is reference counted, so the unique_ptr ends its life with release() instead of
// delete.
struct Release
{
  void operator()(TestEffect* p) const { p->release(); }
};

// A component handler that logs each host callback as one character: b, p and e for begin, perform
// and end edit, r for restart, and [ and ] for a group edit. Tests compare the sequence through
// Kinds().
class Handler : public IComponentHandler, public IComponentHandler2
{
public:
  Handler() = default;
  virtual ~Handler() = default;
  tresult PLUGIN_API beginEdit(ParamID id) override { return Log('b', id, 0); }
  tresult PLUGIN_API performEdit(ParamID id, ParamValue v) override { return Log('p', id, v); }
  tresult PLUGIN_API endEdit(ParamID id) override { return Log('e', id, 0); }
  // The restart flags are stored in the id slot, so tests can read which restart was asked for
  // from calls[i].id.
  tresult PLUGIN_API restartComponent(int32 flags) override { return Log('r', static_cast<ParamID>(flags), 0); }
  tresult PLUGIN_API setDirty(TBool) override { return kResultOk; }
  tresult PLUGIN_API requestOpenEditor(FIDString) override { return kResultOk; }
  tresult PLUGIN_API startGroupEdit() override { return Log('[', 0, 0); }
  tresult PLUGIN_API finishGroupEdit() override { return Log(']', 0, 0); }
  struct Call
  {
    char kind;
    ParamID id;
    double value;
  };
  std::vector<Call> calls;
  // Joins the logged kinds in call order. A begin, perform, end sequence reads "bpe".
  std::string Kinds() const
  {
    std::string s;
    for (const auto& c : calls)
      s += c.kind;
    return s;
  }
  // A request for FUnknown is answered with the IComponentHandler face. Unknown interfaces clear
  // obj and return kNoInterface.
  tresult PLUGIN_API queryInterface(const TUID iid, void** obj) override
  {
    QUERY_INTERFACE(iid, obj, FUnknown::iid, IComponentHandler)
    QUERY_INTERFACE(iid, obj, IComponentHandler::iid, IComponentHandler)
    QUERY_INTERFACE(iid, obj, IComponentHandler2::iid, IComponentHandler2)
    *obj = nullptr;
    return kNoInterface;
  }
  // The count starts at 1 for the creator. Once the creator releases after handing the handler to
  // the plug-in, only the plug-in's reference keeps it alive.
  uint32 PLUGIN_API addRef() override { return ++mRefs; }
  uint32 PLUGIN_API release() override
  {
    if (--mRefs == 0)
    {
      delete this;
      return 0;
    }
    return mRefs;
  }

private:
  tresult Log(char kind, ParamID id, double value)
  {
    calls.push_back({kind, id, value});
    return kResultOk;
  }
  uint32 mRefs = 1;
};

// A host application whose getName reports the name it was built with, so the plug-in's host
// detection can be steered.
class NamedHost : public HostApplication
{
public:
  explicit NamedHost(const char* name) : mName(name) {}
  tresult PLUGIN_API getName(String128 name) override
  {
    // The conversion fills the fixed 128-character buffer. A name that cannot be converted yields
    // kResultFalse.
    return VST3::StringConvert::convert(mName, name) ? kResultOk : kResultFalse;
  }

private:
  std::string mName;
};

// A memory stream whose read still copies the bytes but always returns kResultFalse, to check that
// state loading goes by the bytes delivered.
class ComplainingStream : public MemoryStream
{
public:
  tresult PLUGIN_API read(void* buffer, int32 numBytes, int32* numBytesRead) override
  {
    MemoryStream::read(buffer, numBytes, numBytesRead);
    return kResultFalse;
  }
};

class IPlugVST3Test : public ::testing::Test
{
protected:
  void SetUp() override
  {
    // Each test gets a fresh instance, initialised with the member host, so no state carries over
    // between tests.
    plug.reset(new TestEffect());
    ASSERT_EQ(plug->initialize(&host), kResultOk);
  }
  void TearDown() override
  {
    // The handler is set to null before terminate, so no test's Handler is still attached when the
    // instance shuts down.
    plug->setComponentHandler(nullptr);
    plug->terminate();
  }
  // Follows the VST3 order: setupProcessing first, then bus activation, setActive, and
  // setProcessing last. The block size argument is the maximum the host promises.
  void Start(int32 block)
  {
    ProcessSetup setup{kRealtime, kSample32, block, 48000.0};
    ASSERT_EQ(plug->setupProcessing(setup), kResultOk);
    plug->activateBus(kAudio, Steinberg::Vst::kInput, 0, true);
    plug->activateBus(kAudio, Steinberg::Vst::kOutput, 0, true);
    plug->setActive(true);
    plug->setProcessing(true);
  }
  NamedHost host{"WaveLab 11.2"}; // the SDK's host object is not reference counted
  std::unique_ptr<TestEffect, Release> plug;
};

} // namespace

TEST_F(IPlugVST3Test, TheHostIsIdentifiedByTheNameItGives)
{
  // The host kind is derived from the name string given at initialize.
  EXPECT_EQ(plug->GetHost(), kHostWaveLab);
  EXPECT_STREQ(plug->GetHostName(), "WaveLab 11.2");
}

TEST_F(IPlugVST3Test, AnEffectGetsABypassParameterAndPassesAudioThroughWhenBypassed)
{
  ParameterInfo info{};
  // Tag 0x10000 is the one that turns bypass on below; only its flags value is checked here, not
  // each flag.
  ASSERT_EQ(plug->getParameterInfoByTag(0x10000, info), kResultOk);
  EXPECT_EQ(info.flags, 0x10009);
  EXPECT_EQ(plug->getParameterCount(), 3 + 130);
  EXPECT_EQ(plug->getBusCount(kAudio, Steinberg::Vst::kInput), 1);
  EXPECT_EQ(plug->getTailSamples(), kInfiniteTail);

  Start(4);
  // With gain 0.5 the unbypassed output at frame 3 is 4 * 0.5 = 2, and -4 * 0.5 = -2.
  float in0[4] = {1, 2, 3, 4}, in1[4] = {-1, -2, -3, -4}, out0[4] = {}, out1[4] = {};
  float* ins[2] = {in0, in1};
  float* outs[2] = {out0, out1};
  AudioBusBuffers inBus{}, outBus{};
  inBus.numChannels = outBus.numChannels = 2;
  inBus.channelBuffers32 = ins;
  outBus.channelBuffers32 = outs;
  ProcessData data{};
  data.numSamples = 4;
  data.symbolicSampleSize = kSample32;
  data.numInputs = data.numOutputs = 1;
  data.inputs = &inBus;
  data.outputs = &outBus;

  ASSERT_EQ(plug->process(data), kResultOk);
  EXPECT_FLOAT_EQ(out0[3], 2.0f); // gain 0.5
  EXPECT_FLOAT_EQ(out1[3], -2.0f);

  ParameterChanges changes(1);
  int32 q = 0, p = 0;
  // Sets a single point at offset 0 with value 1.0 on the bypass tag. It takes effect in the same
  // process call.
  changes.addParameterData(0x10000, q)->addPoint(0, 1.0, p);
  data.inputParameterChanges = &changes;
  ASSERT_EQ(plug->process(data), kResultOk);
  EXPECT_TRUE(plug->GetBypassed());
  // Bypassed, the input passes through unscaled: frame 3 reads 4 instead of 2, and channel 1's
  // frame 0 stays -1.
  EXPECT_FLOAT_EQ(out0[3], 4.0f);
  EXPECT_FLOAT_EQ(out1[0], -1.0f);

  // A block without input buffers reads silence, not the last block's input again.
  data.numInputs = 0;
  // The parameter changes are removed too, so bypass stays on and the zeros come from the missing
  // input, not from the gain.
  data.inputs = nullptr;
  data.inputParameterChanges = nullptr;
  ASSERT_EQ(plug->process(data), kResultOk);
  for (int i = 0; i < 4; ++i)
  {
    EXPECT_FLOAT_EQ(out0[i], 0.0f) << i;
    EXPECT_FLOAT_EQ(out1[i], 0.0f) << i;
  }
}

TEST_F(IPlugVST3Test, AutomationAppliesTheLastPointWithItsOffset)
{
  Start(64);
  ParameterChanges changes(1);
  int32 q = 0, p = 0;
  // Three points arrive for the gain in one block. Only the last, 0.25 at offset 40, is expected
  // to be applied; that gives a plain gain of 2 * 0.25 = 0.5.
  IParamValueQueue* queue = changes.addParameterData(0, q);
  queue->addPoint(1, 0.1, p);
  queue->addPoint(20, 0.9, p);
  queue->addPoint(40, 0.25, p);
  ProcessData data{};
  data.symbolicSampleSize = kSample32;
  data.inputParameterChanges = &changes;
  // The setup calls may already have caused notifications; they are cleared so only this block's
  // are counted.
  plug->changes.clear();
  plug->uiChanges.clear();
  ASSERT_EQ(plug->process(data), kResultOk);
  EXPECT_DOUBLE_EQ(plug->GetParam(0)->Value(), 0.5);
  // One notification, not three, means the earlier points at offsets 1 and 20 are not delivered on
  // their own.
  ASSERT_EQ(plug->changes.size(), 1u);
  EXPECT_EQ(plug->changes[0].idx, 0);
  EXPECT_EQ(plug->changes[0].source, kHost);
  EXPECT_EQ(plug->changes[0].offset, 40);
  EXPECT_TRUE(plug->uiChanges.empty()) << "nothing goes to the editor from the audio thread";
}

TEST_F(IPlugVST3Test, ProxyValuesAndNoteEventsBecomeMidiMessages)
{
  Start(64);
  ParameterChanges changes(2);
  int32 q = 0, p = 0;
  // The first proxy becomes a pitch bend (status 0xE0). A normalized 0.5 becomes data2 64 with
  // data1 0, at the point's offset 5.
  changes.addParameterData(0x10002 + 129, q)->addPoint(5, 0.5, p);
  changes.addParameterData(0x10002 + 130, q)->addPoint(5, 1.0, p); // channel 2: not registered
  EventList events(4);
  Event off{};
  off.type = Event::kNoteOffEvent;
  off.sampleOffset = 9;
  // The note-off is on channel 2 at offset 9, so the expected status is 0x82. The velocity of 1.0
  // is not carried over; data2 is expected to be 0.
  off.noteOff = {2, 64, 1.0f, -1, 0.0f};
  events.addEvent(off);
  ProcessData data{};
  data.symbolicSampleSize = kSample32;
  data.inputParameterChanges = &changes;
  data.inputEvents = &events;
  ASSERT_EQ(plug->process(data), kResultOk);
  ASSERT_EQ(plug->midi.size(), 2u);
  EXPECT_EQ(plug->midi[0].mStatus, 0xE0);
  EXPECT_EQ(plug->midi[0].mData1, 0);
  EXPECT_EQ(plug->midi[0].mData2, 64);
  EXPECT_EQ(plug->midi[0].mOffset, 5);
  EXPECT_EQ(plug->midi[1].mStatus, 0x82);
  EXPECT_EQ(plug->midi[1].mData2, 0) << "a note-off carries no velocity";
  EXPECT_EQ(plug->midi[1].mOffset, 9);
  IMidiMsg queued;
  int nQueued = 0;
  // Both converted messages pass through ProcessMidiMsg, which echoes them with SendMidiMsg. That
  // is why the queue to the editor holds two.
  while (plug->MidiMsgsFromProcessor().Pop(queued))
    ++nQueued;
  EXPECT_EQ(nQueued, 2);
}

TEST_F(IPlugVST3Test, HostAndEditorEditsReachTheOtherSide)
{
  auto* handler = new Handler();
  plug->setComponentHandler(handler);
  // The plug-in's reference now keeps the handler alive, so handler stays usable until TearDown
  // detaches it.
  handler->release(); // the plug-in holds it now
  plug->uiChanges.clear();

  // Normalized 1.0 on the three-entry enum sets index 2.
  ASSERT_EQ(plug->setParamNormalized(1, 1.0), kResultOk);
  EXPECT_DOUBLE_EQ(plug->GetParam(1)->Value(), 2.0);
  EXPECT_TRUE(plug->uiChanges.empty() && plug->delegateSends.empty()) << "the editor waits for the main thread";
  ManualTimer timer([](Timer&) {}, 20);
  // A single tick of the main-thread timer delivers the host's change to the editor side: one
  // OnParamChangeUI with source kHost, and one delegate send of the normalized 1.0.
  plug->OnTimer(timer);
  ASSERT_EQ(plug->uiChanges.size(), 1u);
  EXPECT_EQ(plug->uiChanges[0].source, kHost);
  ASSERT_EQ(plug->delegateSends.size(), 1u);
  EXPECT_DOUBLE_EQ(plug->delegateSends[0].second, 1.0);
  // A value that came from the host is not reported back to the host.
  EXPECT_TRUE(handler->calls.empty());

  plug->BeginInformHostOfParamChangeFromUI(0);
  // The UI sends a normalized 0.75. The host sees it as the p between b and e, and the gain
  // becomes 2 * 0.75 = 1.5.
  plug->SendParameterValueFromUI(0, 0.75);
  plug->EndInformHostOfParamChangeFromUI(0);
  EXPECT_EQ(handler->Kinds(), "bpe");
  EXPECT_DOUBLE_EQ(handler->calls[1].value, 0.75);
  EXPECT_DOUBLE_EQ(plug->getParamNormalized(0), 0.75);
  EXPECT_DOUBLE_EQ(plug->GetParam(0)->Value(), 1.5);

  handler->calls.clear();
  plug->DirtyParametersFromUI();
  // The whole set of parameters is reported inside one group edit: two performEdit calls between [
  // and ].
  EXPECT_EQ(handler->Kinds(), "[pp]");

  handler->calls.clear();
  plug->SetLatency(32);
  // The latency restart is logged before the parameter-titles restart, and getLatencySamples
  // returns the new 32.
  plug->InformHostOfParameterDetailsChange();
  ASSERT_EQ(handler->Kinds(), "rr");
  EXPECT_EQ(handler->calls[0].id, static_cast<ParamID>(kLatencyChanged));
  EXPECT_EQ(handler->calls[1].id, static_cast<ParamID>(kParamTitlesChanged));
  EXPECT_EQ(plug->getLatencySamples(), 32u);
}

TEST_F(IPlugVST3Test, HostValuesThatAreNoNumbersAreRefusedAndChangeNothing)
{
  auto* handler = new Handler();
  plug->setComponentHandler(handler);
  handler->release();
  // Gain normalized 0.25 means plain 0.5. These values are what every refused call below must
  // leave unchanged.
  ASSERT_EQ(plug->setParamNormalized(0, 0.25), kResultOk);
  ASSERT_EQ(plug->setParamNormalized(kMIDICCParamStartIdx + 1, 0.5), kResultOk);
  ManualTimer timer([](Timer&) {}, 20);
  // This tick flushes the two valid changes to the editor, and the lists are then cleared.
  // Anything seen after the next tick would have come from a bad value.
  plug->OnTimer(timer);
  plug->uiChanges.clear();
  plug->delegateSends.clear();

  for (double bad : {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity(),
                     -std::numeric_limits<double>::infinity()})
  {
    // The gain, a MIDI CC proxy and the preset parameter must all refuse NaN and both infinities.
    for (ParamID id : {ParamID(0), kMIDICCParamStartIdx + 1, kPresetParam})
      EXPECT_EQ(plug->setParamNormalized(id, bad), kResultFalse) << id << " " << bad;
    EXPECT_DOUBLE_EQ(plug->getParamNormalized(0), 0.25) << bad;
    EXPECT_DOUBLE_EQ(plug->getParamNormalized(kMIDICCParamStartIdx + 1), 0.5) << bad;
    EXPECT_DOUBLE_EQ(plug->GetParam(0)->Value(), 0.5) << bad;
    // A conversion of no number answers with the parameter's current value.
    EXPECT_DOUBLE_EQ(plug->normalizedParamToPlain(0, bad), 0.5) << bad;
    EXPECT_DOUBLE_EQ(plug->plainParamToNormalized(0, bad), 0.25) << bad;
    // An id the plug-in does not know converts to 0.0.
    EXPECT_DOUBLE_EQ(plug->normalizedParamToPlain(kBypassParam + 1000, bad), 0.0) << "an unknown id, " << bad;
    String128 text{};
    // Formatting a bad value gives no text and reports kResultFalse.
    EXPECT_EQ(plug->getParamStringByValue(0, bad, text), kResultFalse) << bad;
  }
  plug->OnTimer(timer);
  EXPECT_TRUE(plug->uiChanges.empty() && plug->delegateSends.empty()) << "the editor keeps its values";
  EXPECT_TRUE(handler->calls.empty());
}

TEST_F(IPlugVST3Test, AutomationPointsThatAreNoNumbersAreSkipped)
{
  Start(64);
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  const struct
  {
    const char* what;
    std::vector<std::pair<int32, double>> points;
    double value; // of the gain, 0..2
    int offset;   // of the change, -1 for none
  } cases[] = {
    {"the last number before a NaN", {{1, 0.25}, {40, nan}}, 0.5, 1},
    {"only infinity", {{10, inf}}, 1.0, -1},
    {"nothing but no numbers", {{5, -inf}, {9, nan}}, 1.0, -1},
  };
  for (const auto& c : cases)
  {
    // The gain is reset to 1.0 before each case, so an expected value of 1.0 means no point was
    // applied.
    plug->GetParam(0)->Set(1.0);
    ParameterChanges changes(2);
    int32 q = 0, p = 0;
    IParamValueQueue* queue = changes.addParameterData(0, q);
    // The same points go to a MIDI CC proxy. Skipped points must produce no MIDI message, just as
    // they produce no parameter change.
    IParamValueQueue* proxy = changes.addParameterData(kMIDICCParamStartIdx + 1, q);
    // In the first case, the NaN at offset 40 is dropped. The 0.25 at offset 1 is kept, giving a
    // gain of 0.5 and a change and message at offset 1.
    for (const auto& [offset, value] : c.points)
    {
      queue->addPoint(offset, value, p);
      proxy->addPoint(offset, value, p);
    }
    ProcessData data{};
    data.symbolicSampleSize = kSample32;
    data.inputParameterChanges = &changes;
    plug->changes.clear();
    plug->midi.clear();
    ASSERT_EQ(plug->process(data), kResultOk);
    EXPECT_DOUBLE_EQ(plug->GetParam(0)->Value(), c.value) << c.what;
    ASSERT_EQ(plug->changes.size(), c.offset < 0 ? 0u : 1u) << c.what;
    ASSERT_EQ(plug->midi.size(), c.offset < 0 ? 0u : 1u) << c.what;
    if (c.offset >= 0)
    {
      EXPECT_EQ(plug->changes[0].offset, c.offset) << c.what;
      EXPECT_EQ(plug->midi[0].mOffset, c.offset) << c.what;
    }
  }
}

TEST_F(IPlugVST3Test, TheChannelContextIsKept)
{
  auto list = HostAttributeList::make();
  const std::u16string name = u"Drums \u00e9";
  // The name is stored as UTF-16, with its length of 7 characters under a separate key.
  list->setString(ChannelContext::kChannelNameKey, reinterpret_cast<const TChar*>(name.c_str()));
  list->setInt(ChannelContext::kChannelNameLengthKey, static_cast<int64>(name.size()));
  list->setInt(ChannelContext::kChannelIndexKey, 7);
  // The color is packed as 0xFF102030; only the three low bytes come back, as red 0x10, green 0x20
  // and blue 0x30.
  list->setInt(ChannelContext::kChannelColorKey, 0xFF102030);
  EXPECT_EQ(plug->setChannelContextInfos(list), kResultTrue);
  // A null attribute list is refused.
  EXPECT_EQ(plug->setChannelContextInfos(nullptr), kResultFalse);
  WDL_String text;
  plug->GetTrackName(text);
  // The UTF-16 name is read back as UTF-8, so the accented letter becomes two bytes.
  EXPECT_STREQ(text.Get(), "Drums \xC3\xA9");
  EXPECT_EQ(plug->GetTrackIndex(), 7);
  int r = 0, g = 0, b = 0;
  plug->GetTrackColor(r, g, b);
  EXPECT_EQ(r, 0x10);
  EXPECT_EQ(g, 0x20);
  EXPECT_EQ(b, 0x30);
}

TEST_F(IPlugVST3Test, StateFramingWritesTheBypassFlagAndToleratesWaveLabStreams)
{
  plug->GetParam(0)->Set(1.25);
  auto stream = owned(new MemoryStream());
  ASSERT_EQ(plug->getState(stream), kResultOk);
  int64 size = 0;
  stream->tell(&size);
  // Twenty bytes: 2 * 8 for the two parameters, plus 4 more that the test name assigns to the
  // bypass flag.
  EXPECT_EQ(size, 2 * 8 + 4);

  // WaveLab's streams report errors on reads that did deliver; its states still load.
  auto complaining = owned(new ComplainingStream());
  int32 written = 0;
  complaining->write(stream->getData(), static_cast<int32>(size), &written);
  complaining->seek(0, IBStream::kIBSeekSet, nullptr);
  plug->GetParam(0)->Set(0.0);
  // The load must go by the bytes delivered, not by the kResultFalse every read returns. Otherwise
  // the restore would fail at its first read.
  ASSERT_EQ(plug->setState(complaining), kResultOk) << "the bypass flag is read past the complaint too";
  EXPECT_DOUBLE_EQ(plug->GetParam(0)->Value(), 1.25);
  // A plain gain of 1.25 on the 0..2 range is 1.25 / 2 = 0.625 normalized, and the host-side value
  // is expected to be updated with it.
  EXPECT_DOUBLE_EQ(plug->getParamNormalized(0), 0.625);

  plug->GetParam(0)->Set(0.0);
  stream->seek(0, IBStream::kIBSeekSet, nullptr);
  // The same bytes through a well-behaved stream restore the same value.
  ASSERT_EQ(plug->setState(stream), kResultOk);
  EXPECT_DOUBLE_EQ(plug->GetParam(0)->Value(), 1.25);
}

// A host may send a block longer than the size it set up: every frame of it is processed, in
// 32 and in 64 bits.
TEST_F(IPlugVST3Test, ABlockLongerThanTheSetUpSizeIsProcessedToItsEnd)
{
  // Both precisions run on one instance. Each round ends with setProcessing(false) and
  // setActive(false) so the next setupProcessing is made while the instance is inactive.
  for (int32 sampleSize : {kSample32, kSample64})
  {
    // The setup promises at most 4 frames, while the block below carries 10.
    ProcessSetup setup{kRealtime, sampleSize, 4, 48000.0};
    ASSERT_EQ(plug->setupProcessing(setup), kResultOk);
    plug->activateBus(kAudio, Steinberg::Vst::kInput, 0, true);
    plug->activateBus(kAudio, Steinberg::Vst::kOutput, 0, true);
    plug->setActive(true);
    plug->setProcessing(true);

    constexpr int kFrames = 10;
    float in32[2][kFrames], out32[2][kFrames];
    double in64[2][kFrames], out64[2][kFrames];
    for (int c = 0; c < 2; ++c)
      for (int f = 0; f < kFrames; ++f)
      {
        in32[c][f] = static_cast<float>((c ? -1 : 1) * (f + 1));
        in64[c][f] = in32[c][f];
        // Every output is prefilled with 7, so any frame left unwritten fails the check against
        // half its input.
        out32[c][f] = 7.0f;
        out64[c][f] = 7.0;
      }
    float* ins32[2] = {in32[0], in32[1]};
    float* outs32[2] = {out32[0], out32[1]};
    double* ins64[2] = {in64[0], in64[1]};
    double* outs64[2] = {out64[0], out64[1]};
    AudioBusBuffers inBus{}, outBus{};
    inBus.numChannels = outBus.numChannels = 2;
    inBus.channelBuffers32 = ins32;
    outBus.channelBuffers32 = outs32;
    // In 32-bit mode only the 32-bit buffer pointers are set. The 64-bit ones stay null from the
    // brace initialisation.
    if (sampleSize == kSample64)
    {
      inBus.channelBuffers64 = ins64;
      outBus.channelBuffers64 = outs64;
    }
    ProcessData data{};
    data.numSamples = kFrames;
    data.symbolicSampleSize = sampleSize;
    data.numInputs = data.numOutputs = 1;
    data.inputs = &inBus;
    data.outputs = &outBus;
    ASSERT_EQ(plug->process(data), kResultOk);

    for (int c = 0; c < 2; ++c)
      for (int f = 0; f < kFrames; ++f)
      {
        const double heard = sampleSize == kSample64 ? out64[c][f] : out32[c][f];
        EXPECT_DOUBLE_EQ(heard, 0.5 * in64[c][f]) << "sample size " << sampleSize << " channel " << c << " frame " << f;
      }
    plug->setProcessing(false);
    plug->setActive(false);
  }
}

// A message that ProcessBlock sends counts from the start of its piece of a long block; the
// host gets it at its place in the whole block.
TEST(IPlugVST3MidiOut, MessagesSentWhileProcessingALongBlockKeepTheirPlace)
{
  // Sends one note-on at offset 1 from each ProcessBlock call, so each piece of a split block
  // leaves a mark at its own start plus 1.
  struct Sender : TestEffect
  {
    Sender() : TestEffect(true) {}
    void ProcessBlock(double** inputs, double** outputs, int nFrames) override
    {
      TestEffect::ProcessBlock(inputs, outputs, nFrames);
      SendMidiMsg(IMidiMsg(1, 0x90, 60, 100));
    }
  };
  std::unique_ptr<TestEffect, Release> plug(new Sender());
  // This test runs without a host object and without setActive or setProcessing. Only the setup
  // and the output bus matter here.
  ASSERT_EQ(plug->initialize(nullptr), kResultOk);
  ProcessSetup setup{kRealtime, kSample32, 4, 48000.0};
  ASSERT_EQ(plug->setupProcessing(setup), kResultOk);
  plug->activateBus(kAudio, Steinberg::Vst::kOutput, 0, true);

  float out0[10] = {}, out1[10] = {};
  float* outs[2] = {out0, out1};
  AudioBusBuffers outBus{};
  outBus.numChannels = 2;
  outBus.channelBuffers32 = outs;
  EventList out(16);
  ProcessData data{};
  data.numSamples = 10;
  data.symbolicSampleSize = kSample32;
  data.numOutputs = 1;
  data.outputs = &outBus;
  data.outputEvents = &out;
  // The 10-frame block is processed in pieces of at most 4, starting at frames 0, 4 and 8. Offset
  // 1 in each piece becomes 1, 5 and 9 in the whole block.
  ASSERT_EQ(plug->process(data), kResultOk);

  std::vector<int32> offsets;
  for (int32 i = 0; i < out.getEventCount(); ++i)
  {
    Event e{};
    out.getEvent(i, e);
    offsets.push_back(e.sampleOffset);
  }
  EXPECT_EQ(offsets, (std::vector<int32>{1, 5, 9}));
  plug->terminate();
}

TEST(IPlugVST3MidiOut, ProcessedMessagesLeaveAsEventsInTheirBlock)
{
  std::unique_ptr<TestEffect, Release> plug(new TestEffect(true));
  ASSERT_EQ(plug->initialize(nullptr), kResultOk);
  EXPECT_EQ(plug->getBusCount(kEvent, Steinberg::Vst::kOutput), 1);
  ProcessSetup setup{kRealtime, kSample32, 64, 48000.0};
  ASSERT_EQ(plug->setupProcessing(setup), kResultOk);

  EventList in(4), out(16);
  Event on{};
  on.type = Event::kNoteOnEvent;
  on.sampleOffset = 3;
  // A note-on with velocity 1.0 at offset 3. It comes back out through the echo in ProcessMidiMsg.
  on.noteOn = {1, 60, 0.0f, 1.0f, 0, -1};
  in.addEvent(on);
  ParameterChanges changes(2);
  int32 q = 0, p = 0;
  // A full-scale 1.0 on this controller leaves as value 127 at offset 4.
  changes.addParameterData(0x10002 + 7, q)->addPoint(4, 1.0, p);   // main volume
  changes.addParameterData(0x10002 + 129, q)->addPoint(5, 1.0, p); // pitch bend up
  // Queued before processing with offset 100. It does not fall inside this 64-frame block.
  plug->SendMidiMsg(IMidiMsg(100, 0xC2, 9, 0));                    // beyond this block
  ProcessData data{};
  data.numSamples = 64;
  data.symbolicSampleSize = kSample32;
  data.inputEvents = &in;
  data.outputEvents = &out;
  data.inputParameterChanges = &changes;
  ASSERT_EQ(plug->process(data), kResultOk);

  // The queue keeps them in offset order, whatever order they came in.
  ASSERT_EQ(out.getEventCount(), 3);
  Event e{};
  out.getEvent(0, e);
  EXPECT_EQ(e.type, Event::kNoteOnEvent);
  EXPECT_EQ(e.noteOn.channel, 1);
  EXPECT_EQ(e.noteOn.pitch, 60);
  EXPECT_FLOAT_EQ(e.noteOn.velocity, 1.0f);
  EXPECT_EQ(e.sampleOffset, 3);
  out.getEvent(1, e);
  EXPECT_EQ(e.type, Event::kLegacyMIDICCOutEvent);
  EXPECT_EQ(e.midiCCOut.controlNumber, 7);
  EXPECT_EQ(e.midiCCOut.value, 127);
  EXPECT_EQ(e.sampleOffset, 4);
  out.getEvent(2, e);
  EXPECT_EQ(e.midiCCOut.controlNumber, kPitchBend);
  // Normalized 1.0 on the pitch-bend proxy leaves as 125 and 127; only these two values are
  // checked.
  EXPECT_EQ(e.midiCCOut.value, 125);
  EXPECT_EQ(e.midiCCOut.value2, 127);
  EXPECT_EQ(e.sampleOffset, 5);

  out.clear();
  data.inputEvents = nullptr;
  data.inputParameterChanges = nullptr;
  // The second block carries no input, so only the held program change leaves. Its offset is moved
  // back by one block: 100 - 64 = 36.
  ASSERT_EQ(plug->process(data), kResultOk);
  ASSERT_EQ(out.getEventCount(), 1);
  out.getEvent(0, e);
  EXPECT_EQ(e.midiCCOut.controlNumber, kCtrlProgramChange);
  EXPECT_EQ(e.midiCCOut.value, 9);
  EXPECT_EQ(e.sampleOffset, 36);
  plug->terminate();
}
