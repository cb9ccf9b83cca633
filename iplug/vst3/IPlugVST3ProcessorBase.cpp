/*
 * Carries out the processor side of a VST3 plug-in: building and rearranging buses, processing
 * setup, and turning the host's ProcessData into parameter changes, MIDI and audio for the
 * IPlugProcessor base. Process handles each block in a fixed order. It reads the time context
 * first, then parameter changes and incoming MIDI so they take effect before audio. Audio follows,
 * with buses reconnected for that block, then outgoing MIDI. Host parameter changes reach the
 * plug-in through mPlug. Received MIDI is also pushed to mMidiFromProcessor, while mMidiFromEditor
 * is drained into the processor. Outgoing messages wait in mMidiOutputQueue from SendMidiMsg until
 * ProcessMidiOut.
 */
#include "iplug/vst3/IPlugVST3ProcessorBase.h"

#include "iplug/vst3/IPlugVST3Constants.h"
#include "iplug/vst3/IPlugVST3Utilities.h"

#include "pluginterfaces/vst/ivstevents.h"
#include "pluginterfaces/vst/ivstparameterchanges.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace iplug
{

using namespace Steinberg;
using namespace Steinberg::Vst;

namespace
{

// The last point of a queue that is a number, clamped to 0..1: a point that is no number is the
// host's fault and must not reach a parameter, so the point before it stands. A point that cannot be
// read ends the search, so a count that claims more points than the queue holds costs one call.
bool LastFinitePoint(IParamValueQueue& queue, int32& offset, ParamValue& value)
{
  const int32 count = queue.getPointCount();
  // Walks back from the last point. A count of 0 or less starts at -1, so the loop never runs and
  // false is returned.
  for (int32 i = count > 0 ? count - 1 : -1; i >= 0; --i)
  {
    if (queue.getPoint(i, offset, value) != kResultTrue)
      return false;
    if (std::isfinite(value))
    {
      value = ClampNormalized(value);
      return true;
    }
  }
  return false;
}

// Whether the host gave a usable buffer for every channel of a bus.
template <typename Sample>
bool HasAllBuffers(Sample** buffers, int32 nChans)
{
  // A null channel array fails even when nChans is 0.
  if (!buffers)
    return false;
  for (int32 c = 0; c < nChans; ++c)
  {
    if (!buffers[c])
      return false;
  }
  return true;
}

} // namespace

// mMaxNInChans is the widest the main input bus can be; ConnectInputs puts sidechain channels from
// that index on. Every channel starts connected, and a 512-sample block is set until the host's
// setup arrives.
IPlugVST3ProcessorBase::IPlugVST3ProcessorBase(const Config& config, IEditorDelegate& plug,
                                               IPlugQueue<IMidiMsg>& midiFromEditor,
                                               IPlugQueue<IMidiMsg>& midiFromProcessor)
: IPlugProcessor(config)
, mMaxNInChans(MaxNChannelsForBus(kInput, 0))
, mPlug(plug)
, mMidiFromEditor(midiFromEditor)
, mMidiFromProcessor(midiFromProcessor)
{
  SetChannelConnections(kInput, 0, MaxNChannels(kInput), true);
  SetChannelConnections(kOutput, 0, MaxNChannels(kOutput), true);
  InitLatencyDelay();
  SetBlockSize(512);
}

void IPlugVST3ProcessorBase::AddAudioBuses(SingleComponentEffect& effect, ERoute direction, int configIdx)
{
  // An unknown config index leaves the effect's buses unchanged.
  const IOConfig* config = GetIOConfig(configIdx);
  if (!config)
    return;
  const int nBuses = config->NBuses(direction);
  for (int i = 0; i < nBuses; ++i)
  {
    WDL_String name;
    GetBusName(direction, i, nBuses, name);
    String128 name16{};
    UTF8ToUTF16Fixed(name16, 128, name.Get());
    const SpeakerArrangement arr = GetVSTSpeakerArrangement(config->GetBusInfo(direction, i)->mNChans);
    // Bus 0 is the main bus and the only one active by default; the rest are aux. A width with no
    // arrangement, such as 11, gets the empty one.
    const BusType type = i == 0 ? kMain : kAux;
    const int32 flags = i == 0 ? BusInfo::kDefaultActive : 0;
    if (direction == kInput)
      effect.addAudioInput(name16, arr, type, flags);
    else
      effect.addAudioOutput(name16, arr, type, flags);
  }
}

void IPlugVST3ProcessorBase::CreateBuses(SingleComponentEffect& effect)
{
  int inConfigIdx = 0, outConfigIdx = 0;
  MaxNBuses(kInput, &inConfigIdx);
  // MaxNBuses writes back the config index each direction's buses are built from.
  const int nOutBuses = MaxNBuses(kOutput, &outConfigIdx);
  AddAudioBuses(effect, kInput, inConfigIdx);
  AddAudioBuses(effect, kOutput, outConfigIdx);

  // A MIDI effect without audio outputs still gets an empty main output.
  if (GetPluginType() == kMIDIEffect && nOutBuses == 0)
    effect.addAudioOutput(STR16("Dummy Output"), SpeakerArr::kEmpty, kMain, 0);
  if (DoesMIDIIn())
    effect.addEventInput(STR16("MIDI Input"), 1, kMain, BusInfo::kDefaultActive);
  if (DoesMIDIOut())
    effect.addEventOutput(STR16("MIDI Output"), 1, kMain, BusInfo::kDefaultActive);
}

bool IPlugVST3ProcessorBase::SetBusArrangements(SingleComponentEffect& effect, EHost host, SpeakerArrangement* inputs,
                                                int32 numIns, SpeakerArrangement* outputs, int32 numOuts)
{
  // Ardour and Mixbus are answered yes and nothing changes.
  if (host == kHostArdour || host == kHostMixbus)
    return true;

  // All channels are disconnected first, so a refused arrangement leaves none connected until the
  // next block connects them.
  SetChannelConnections(kInput, 0, MaxNChannels(kInput), false);
  SetChannelConnections(kOutput, 0, MaxNChannels(kOutput), false);

  // Negative or excessive counts, and null arrays with positive counts, are refused before any
  // arrangement is read.
  if (numIns < 0 || numOuts < 0 || numIns > MaxNBuses(kInput) || numOuts > MaxNBuses(kOutput))
    return false;
  if ((numIns > 0 && !inputs) || (numOuts > 0 && !outputs))
    return false;

  std::vector<int> inChans, outChans;
  for (int32 i = 0; i < numIns; ++i)
    inChans.push_back(SpeakerArr::getChannelCount(inputs[i]));
  for (int32 i = 0; i < numOuts; ++i)
    outChans.push_back(SpeakerArr::getChannelCount(outputs[i]));

  // With one stereo input and one stereo output the counts are {2} and {2}. A config with those
  // counts rebuilds both directions' buses; with none, false.
  const int configIdx = GetIOConfigWithChanCounts(inChans, outChans);
  if (configIdx < 0)
    return false;

  effect.removeAudioBusses();
  AddAudioBuses(effect, kInput, configIdx);
  AddAudioBuses(effect, kOutput, configIdx);
  return true;
}

bool IPlugVST3ProcessorBase::SetupProcessing(const ProcessSetup& setup)
{
  // A rate that is not a positive number would reach every rate-dependent computation.
  if (!CanProcessSampleSize(setup.symbolicSampleSize) || !(setup.sampleRate > 0.0) || !std::isfinite(setup.sampleRate))
    return false;
  mProcessSetup = setup;
  SetSampleRate(setup.sampleRate);
  // A negative maximum gives a block size of 0, while the MIDI output queue keeps room for at
  // least one message.
  SetBlockSize(std::max(setup.maxSamplesPerBlock, 0));
  mMidiOutputQueue.Resize(std::max(setup.maxSamplesPerBlock, 1));
  // Reset runs after the new rate and block size are in place.
  OnReset();
  return true;
}

void IPlugVST3ProcessorBase::SetProcessing(bool state)
{
  // Only a stop resets; starting does nothing here.
  if (!state)
    OnReset();
}

bool IPlugVST3ProcessorBase::CanProcessSampleSize(int32 symbolicSampleSize)
{
  return symbolicSampleSize == kSample32 || symbolicSampleSize == kSample64;
}

bool IPlugVST3ProcessorBase::SendMidiMsg(const IMidiMsg& msg)
{
  // Offsets from ProcessBlock count from its piece of the host's block.
  IMidiMsg inBlock = msg;
  inBlock.mOffset += GetPieceStart();
  // Always accepted; the message waits in mMidiOutputQueue until ProcessMidiOut.
  mMidiOutputQueue.Add(inBlock);
  return true;
}

void IPlugVST3ProcessorBase::PrepareProcessContext(ProcessData& data)
{
  // A block without a context reuses the last one stored, so the time info keeps its previous
  // values.
  if (data.processContext)
    mProcessContext = *data.processContext;

  ITimeInfo timeInfo;
  const ProcessContext& c = mProcessContext;
  timeInfo.mTempo = c.tempo;
  // The sample position is -1 unless the host marks musical project time valid.
  timeInfo.mSamplePos = (c.state & ProcessContext::kProjectTimeMusicValid) ? static_cast<double>(c.projectTimeSamples)
                                                                           : -1.0;
  timeInfo.mPPQPos = c.projectTimeMusic;
  timeInfo.mLastBar = c.barPositionMusic;
  timeInfo.mCycleStart = c.cycleStartMusic;
  timeInfo.mCycleEnd = c.cycleEndMusic;
  timeInfo.mNumerator = c.timeSigNumerator;
  timeInfo.mDenominator = c.timeSigDenominator;
  timeInfo.mTransportIsRunning = (c.state & ProcessContext::kPlaying) != 0;
  timeInfo.mTransportLoopEnabled = (c.state & ProcessContext::kCycleActive) != 0;
  SetTimeInfo(timeInfo);
  SetRenderingOffline(data.processMode == kOffline);
}

void IPlugVST3ProcessorBase::ProcessParameterChanges(IParameterChanges* changes)
{
  if (!changes)
    return;
  // A count may claim more queues than the host has: the first missing one ends the walk, so that
  // a block costs only the queues that exist.
  const int32 nQueues = changes->getParameterCount();
  for (int32 q = 0; q < nQueues; ++q)
  {
    IParamValueQueue* queue = changes->getParameterData(q);
    if (!queue)
      break;
    int32 offset = 0;
    ParamValue value = 0.0;
    // Only the last usable point of each queue is applied, at its offset; earlier points in the
    // block are dropped.
    if (!LastFinitePoint(*queue, offset, value))
      continue;
    const ParamID id = queue->getParameterId();
    if (id == kBypassParam)
    {
      // Bypass turns on above one half: 0.6 turns it on, 0.5 leaves it off.
      SetBypassed(value > 0.5);
    }
    else if (id < static_cast<ParamID>(mPlug.NParams()))
    {
      // Ids below NParams are plug-in parameters. The value is converted and constrained before
      // Set, and OnParamChange receives the point's offset.
      IParam* param = mPlug.GetParam(static_cast<int>(id));
      param->Set(param->Constrain(param->FromNormalized(value)));
      mPlug.OnParamChange(static_cast<int>(id), kHost, offset);
    }
    else
    {
      IMidiMsg msg;
      // Any other id is tried as a MIDI controller proxy. A mapped message goes to the editor
      // queue and to the plug-in.
      if (DoesMIDIIn() && MidiMsgFromProxyParam(id, value, offset, msg))
      {
        mMidiFromProcessor.Push(msg);
        ProcessMidiMsg(msg);
      }
    }
  }
}

void IPlugVST3ProcessorBase::ProcessMidiIn(IEventList* events)
{
  if (!DoesMIDIIn())
    return;
  if (events)
  {
    // As with parameter changes, the first event that cannot be read ends the walk.
    const int32 nEvents = events->getEventCount();
    for (int32 i = 0; i < nEvents; ++i)
    {
      Event event{};
      if (events->getEvent(i, event) != kResultOk)
        break;
      IMidiMsg msg;
      // Note events are handed to the plug-in first, then queued for the editor.
      if (MidiMsgFromEvent(event, msg))
      {
        ProcessMidiMsg(msg);
        mMidiFromProcessor.Push(msg);
      }
      else if (event.type == Event::kDataEvent && event.data.type == DataEvent::kMidiSysEx && event.data.bytes)
      {
        ProcessSysEx(ISysEx(event.sampleOffset, event.data.bytes, static_cast<int>(event.data.size)));
      }
    }
  }
  IMidiMsg msg;
  // Editor messages are drained after the host's events, even when the host gave no event list.
  while (mMidiFromEditor.Pop(msg))
    ProcessMidiMsg(msg);
}

void IPlugVST3ProcessorBase::ConnectInputs(ProcessData& data, BusList& audioInputs)
{
  const bool hostGivesInputs = data.numInputs > 0 && data.inputs;
  // mInputsGiven holds the previous block's state, so this reset happens once, when inputs go
  // away.
  if (!hostGivesInputs && mInputsGiven)
  {
    // Unconnected inputs read the scratch buffers, which must not replay the last input.
    SetChannelConnections(kInput, 0, MaxNChannels(kInput), false);
    ZeroScratchBuffers();
  }
  mInputsGiven = hostGivesInputs;
  if (!hostGivesInputs)
    return;
  const bool is32 = data.symbolicSampleSize == kSample32;
  // All input channels are disconnected before attaching, so any channel the host does not supply
  // this block reads scratch.
  SetChannelConnections(kInput, 0, MaxNChannels(kInput), false);

  const AudioBusBuffers& main = data.inputs[0];
  const bool mainOk = is32 ? HasAllBuffers(main.channelBuffers32, main.numChannels)
                           : HasAllBuffers(main.channelBuffers64, main.numChannels);
  // A main bus with any null channel is left unconnected rather than partly attached.
  if (mainOk)
  {
    SetChannelConnections(kInput, 0, main.numChannels, true);
    if (is32)
      AttachBuffers(kInput, 0, main.numChannels, main.channelBuffers32, data.numSamples);
    else
      AttachBuffers(kInput, 0, main.numChannels, main.channelBuffers64, data.numSamples);
  }

  if (data.numInputs < 2)
    return;
  // The sidechain needs bus 1 active in the component's list and every buffer present. With a main
  // bus of at most 2 channels, a stereo sidechain fills channels 2 and 3.
  const bool sidechainActive = audioInputs.size() > 1 && audioInputs[1]->isActive();
  const AudioBusBuffers& side = data.inputs[1];
  const bool sideOk = is32 ? HasAllBuffers(side.channelBuffers32, side.numChannels)
                           : HasAllBuffers(side.channelBuffers64, side.numChannels);
  if (sidechainActive && sideOk)
  {
    mSidechainActive = true;
    SetChannelConnections(kInput, mMaxNInChans, side.numChannels, true);
    if (is32)
      AttachBuffers(kInput, mMaxNInChans, side.numChannels, side.channelBuffers32, data.numSamples);
    else
      AttachBuffers(kInput, mMaxNInChans, side.numChannels, side.channelBuffers64, data.numSamples);
  }
  else if (mSidechainActive)
  {
    ZeroScratchBuffers();
    mSidechainActive = false;
  }
}

void IPlugVST3ProcessorBase::ConnectOutputs(ProcessData& data, BusList& audioOutputs)
{
  const bool is32 = data.symbolicSampleSize == kSample32;
  const int maxChans = MaxNChannels(kOutput);
  int chanOffset = 0;
  // Host output buses are laid end to end over the plug-in's output channels, each trimmed to what
  // is left. With 4 channels and buses of 2 and 4, bus 0 takes 0..1, bus 1 is cut to 2 and takes
  // 2..3, and the walk ends.
  for (int32 b = 0; data.outputs && b < data.numOutputs && chanOffset < maxChans; ++b)
  {
    const AudioBusBuffers& bus = data.outputs[b];
    const int nChans = std::min<int>(std::max<int32>(bus.numChannels, 0), maxChans - chanOffset);
    const bool buffersOk = is32 ? HasAllBuffers(bus.channelBuffers32, nChans)
                                : HasAllBuffers(bus.channelBuffers64, nChans);
    const bool active = static_cast<size_t>(b) < audioOutputs.size() && audioOutputs[b]->isActive();
    SetChannelConnections(kOutput, chanOffset, nChans, active && buffersOk);
    // Channels after this bus are disconnected for now; a later bus reconnects its own range.
    SetChannelConnections(kOutput, chanOffset + nChans, maxChans - (chanOffset + nChans), false);
    if (active && buffersOk)
    {
      if (is32)
        AttachBuffers(kOutput, chanOffset, nChans, bus.channelBuffers32, data.numSamples);
      else
        AttachBuffers(kOutput, chanOffset, nChans, bus.channelBuffers64, data.numSamples);
    }
    chanOffset += nChans;
  }
  // With no host outputs, every output channel stays disconnected.
  if (chanOffset == 0)
    SetChannelConnections(kOutput, 0, maxChans, false);
}

void IPlugVST3ProcessorBase::ProcessAudio(ProcessData& data, BusList& audioInputs, BusList& audioOutputs)
{
  // An unsupported sample size or an empty block skips audio altogether, bus connection included.
  if (!CanProcessSampleSize(data.symbolicSampleSize) || data.numSamples < 1)
    return;
  ConnectInputs(data, audioInputs);
  ConnectOutputs(data, audioOutputs);
  const int nFrames = data.numSamples;
  if (data.symbolicSampleSize == kSample32)
  {
    // The zero argument only picks the sample type, float here and double below.
    if (GetBypassed())
      PassThroughBuffers(0.0f, nFrames);
    else
      ProcessBuffers(0.0f, nFrames);
  }
  else
  {
    if (GetBypassed())
      PassThroughBuffers(0.0, nFrames);
    else
      ProcessBuffers(0.0, nFrames);
  }
}

void IPlugVST3ProcessorBase::Process(ProcessData& data, BusList& audioInputs, BusList& audioOutputs)
{
  PrepareProcessContext(data);
  ProcessParameterChanges(data.inputParameterChanges);
  ProcessMidiIn(data.inputEvents);
  ProcessAudio(data, audioInputs, audioOutputs);
  if (DoesMIDIOut())
    ProcessMidiOut(data.outputEvents, std::max(data.numSamples, 0));
  else
    mMidiOutputQueue.Clear(); // nothing would ever take these messages, so they must not pile up
}

void IPlugVST3ProcessorBase::ProcessMidiOut(IEventList* events, int nFrames)
{
  // Messages meant for a later block wait for it; the flush moves their offsets along.
  while (!mMidiOutputQueue.Empty() && mMidiOutputQueue.Peek().mOffset < nFrames)
  {
    Event event{};
    if (events && EventFromMidiMsg(mMidiOutputQueue.Peek(), event))
      events->addEvent(event);
    mMidiOutputQueue.Remove();
  }
  mMidiOutputQueue.Flush(nFrames);
}

} // namespace iplug
