/*
 * Implements the VST3 entry points of a single-component effect by forwarding them to the API
 * core, the processor half and the controller half. initialize builds buses and parameters, learns
 * the host's name and starts the timer, which terminate stops before the SDK teardown. State is
 * saved as the plug-in's chunk followed by the bypass flag, and restored only after both parts
 * read cleanly. Host-side values are read and written under the host-values lock, non-finite
 * values are refused or replaced, and the request to re-read values is flagged and sent later.
 */
#include "iplug/vst3/IPlugVST3Core.h"

#include "iplug/vst3/IPlugVST3Constants.h"
#include "iplug/vst3/IPlugVST3State.h"
#include "iplug/vst3/IPlugVST3Utilities.h"
#include "iplug/vst3/IPlugVST3View.h"

#include "pluginterfaces/vst/ivstcontextmenu.h"
#include "pluginterfaces/vst/ivsthostapplication.h"

#include <cmath>
#include <cstring>
#include <mutex>

namespace iplug
{

using namespace Steinberg;
using namespace Steinberg::Vst;

// Bases are built in declaration order, so the API core exists before its two MIDI queues are
// handed to the processor half.
IPlugVST3Core::IPlugVST3Core(IEditorDelegate& delegate, const Config& config, EAPI plugAPI)
: IPlugAPIBaseCore(delegate, config, plugAPI)
, IPlugVST3ProcessorBase(config, delegate, MidiMsgsFromEditor(), MidiMsgsFromProcessor())
{}

tresult PLUGIN_API IPlugVST3Core::initialize(FUnknown* context)
{
  // The SDK base initializes first: it holds the parameter container and bus lists that the next
  // steps fill.
  if (SingleComponentEffect::initialize(context) != kResultOk)
    return kResultFalse;
  CreateBuses(*this);
  IPlugVST3ControllerBase::Initialize(*this, parameters, Delegate(), IsInstrument(), DoesMIDIIn(),
                                      [this](const char* group) { return AddParamGroup(group); });
  if (GetHost() == kHostUninit)
  {
    FUnknownPtr<IHostApplication> app(context);
    String128 name16{};
    if (app && app->getName(name16) == kResultOk)
    {
      WDL_String name;
      UTF16ToUTF8(name, name16, 128);
      SetHost(name.Get(), 0);
    }
  }
  OnHostIdentified();
  Delegate().OnParamReset(kReset);
  CreateTimer();
  return kResultOk;
}

tresult PLUGIN_API IPlugVST3Core::terminate()
{
  StopTimer();
  return SingleComponentEffect::terminate();
}

tresult PLUGIN_API IPlugVST3Core::setActive(TBool state)
{
  OnActivate(state != 0);
  return kResultOk;
}

tresult PLUGIN_API IPlugVST3Core::getState(IBStream* state)
{
  IByteChunk chunk;
  bool bypassed = false;
  {
    // The chunk and the flag are taken under one state lock so a save pairs them from the same
    // change; the stream is written after the lock is released.
    std::lock_guard<std::recursive_mutex> lock(StateMutex());
    if (!SerializeState(chunk))
      return kResultFalse;
    bypassed = GetBypassed();
  }
  return WriteVST3State(state, chunk, bypassed) ? kResultOk : kResultFalse;
}

tresult PLUGIN_API IPlugVST3Core::setState(IBStream* state)
{
  const bool tolerateErrors = GetHost() == kHostWaveLab;
  IByteChunk chunk;
  if (!ReadVST3Stream(state, chunk, tolerateErrors))
    return kResultFalse;
  // Everything is read and checked before anything changes, so that a refused state leaves the
  // parameters, the samples and the bypass flag as they were.
  bool bypassed = false;
  // The bypass flag is stored after the chunk's state, so it is read from where that state ends; a
  // negative end refuses the stream before anything changes.
  const int pos = StateEnd(chunk, 0);
  if (pos < 0 || !ReadVST3Bypass(state, pos, tolerateErrors, bypassed))
    return kResultFalse;
  // The bypass flag and the host-side values commit with the state, so that a save never pairs
  // one restore's values with another's flag. The flag is a part of the state of its own: a change
  // that started later and set it already keeps it, and one that does not set it (a preset
  // recall, a reset) leaves it. The host-side values follow whatever values the commit left.
  const int end = RestoreState(chunk, 0, [&](uint64_t ticket) {
    if (ClaimStatePart(mBypassTicket, ticket))
      SetBypassed(bypassed);
    // GetBypassed rather than bypassed: when the claim fails, a later change owns the flag, and
    // the host-side values must show that one.
    UpdateParams(parameters, Delegate(), GetBypassed());
    OnStateRestored();
  });
  return end < 0 ? kResultFalse : kResultOk;
}

bool IPlugVST3Core::HasBus(MediaType type, BusDirection dir, int32 index)
{
  const BusList* buses = getBusList(type, dir);
  // A negative index is refused before the cast to size_t, and a missing list counts as no bus.
  return buses && index >= 0 && static_cast<size_t>(index) < buses->size();
}

tresult PLUGIN_API IPlugVST3Core::getBusInfo(MediaType type, BusDirection dir, int32 index, BusInfo& info)
{
  return HasBus(type, dir, index) ? SingleComponentEffect::getBusInfo(type, dir, index, info) : kInvalidArgument;
}

tresult PLUGIN_API IPlugVST3Core::activateBus(MediaType type, BusDirection dir, int32 index, TBool state)
{
  return HasBus(type, dir, index) ? SingleComponentEffect::activateBus(type, dir, index, state) : kInvalidArgument;
}

tresult PLUGIN_API IPlugVST3Core::getBusArrangement(BusDirection dir, int32 index, SpeakerArrangement& arr)
{
  return HasBus(kAudio, dir, index) ? SingleComponentEffect::getBusArrangement(dir, index, arr) : kInvalidArgument;
}

tresult PLUGIN_API IPlugVST3Core::setBusArrangements(SpeakerArrangement* inputs, int32 numIns,
                                                     SpeakerArrangement* outputs, int32 numOuts)
{
  return SetBusArrangements(*this, GetHost(), inputs, numIns, outputs, numOuts) ? kResultTrue : kResultFalse;
}

tresult PLUGIN_API IPlugVST3Core::setupProcessing(ProcessSetup& setup)
{
  return SetupProcessing(setup) ? kResultOk : kResultFalse;
}

tresult PLUGIN_API IPlugVST3Core::setProcessing(TBool state)
{
  SetProcessing(state != 0);
  return kResultOk;
}

tresult PLUGIN_API IPlugVST3Core::canProcessSampleSize(int32 symbolicSampleSize)
{
  return CanProcessSampleSize(symbolicSampleSize) ? kResultTrue : kResultFalse;
}

uint32 PLUGIN_API IPlugVST3Core::getLatencySamples()
{
  return static_cast<uint32>(GetLatency());
}

uint32 PLUGIN_API IPlugVST3Core::getTailSamples()
{
  // A tail size of 0x7FFFFFFF is reported as the SDK's infinite tail; any other value is passed as
  // is.
  return GetTailSize() == 0x7FFFFFFF ? kInfiniteTail : static_cast<uint32>(GetTailSize());
}

tresult PLUGIN_API IPlugVST3Core::process(ProcessData& data)
{
  Process(data, audioInputs, audioOutputs);
  return kResultOk;
}

ParamValue PLUGIN_API IPlugVST3Core::getParamNormalized(ParamID tag)
{
  std::lock_guard<std::mutex> lock(HostValuesMutex());
  return EditController::getParamNormalized(tag);
}

tresult PLUGIN_API IPlugVST3Core::setParamNormalized(ParamID tag, ParamValue value)
{
  // NaN would pass the SDK's clamp, be kept as the host-side value and reach the editor's knobs.
  if (!std::isfinite(value))
    return kResultFalse;
  if (tag == kPresetParam)
  {
    if (NPresets() > 0)
    {
      // The value is clamped to 0..1 and scaled to the last preset index: with 5 presets, 0.6
      // gives 2.4, which rounds to preset 2. The preset tag's host-side value is never stored, and
      // with no presets the call still succeeds.
      const double v = value > 0.0 ? (value < 1.0 ? value : 1.0) : 0.0;
      RestorePreset(static_cast<int>(std::round(v * (NPresets() - 1))));
    }
    return kResultOk;
  }
  // Held until the change is queued, so that the host-side value, the plug-in's value and the
  // editor all end on the last of two hosts' threads setting one parameter at once.
  std::lock_guard<std::mutex> lock(HostValuesMutex());
  if (EditController::setParamNormalized(tag, value) != kResultOk)
    return kResultFalse;
  // Tags at or above the plug-in's parameter count only keep the host-side value set above.
  if (tag < static_cast<ParamID>(Delegate().NParams()))
  {
    const int paramIdx = static_cast<int>(tag);
    SendParameterValueFromAPI(paramIdx, SetPlugParamFromHost(Delegate(), paramIdx, value), false);
  }
  return kResultOk;
}

ParamValue PLUGIN_API IPlugVST3Core::normalizedParamToPlain(ParamID tag, ParamValue valueNormalized)
{
  // A non-finite value converts as the current one; getParamNormalized takes the host-values lock
  // itself, which is not held here.
  return EditController::normalizedParamToPlain(tag, std::isfinite(valueNormalized) ? valueNormalized
                                                                                    : getParamNormalized(tag));
}

ParamValue PLUGIN_API IPlugVST3Core::plainParamToNormalized(ParamID tag, ParamValue plainValue)
{
  if (!std::isfinite(plainValue))
    return getParamNormalized(tag);
  return EditController::plainParamToNormalized(tag, plainValue);
}

tresult PLUGIN_API IPlugVST3Core::getParamStringByValue(ParamID tag, ParamValue valueNormalized, String128 string)
{
  if (!std::isfinite(valueNormalized))
    return kResultFalse;
  return EditController::getParamStringByValue(tag, valueNormalized, string);
}

IPlugView* PLUGIN_API IPlugVST3Core::createView(FIDString name)
{
  if (!HasUI() || !name || std::strcmp(name, ViewType::kEditor) != 0)
    return nullptr;
  auto* view = new IPlugVST3View(*this, Delegate());
  SetView(view);
  return view;
}

tresult PLUGIN_API IPlugVST3Core::setComponentState(IBStream*)
{
  // Processor and controller are one object, so the state setState applied already serves both;
  // nothing more is read.
  return kResultOk;
}

int32 PLUGIN_API IPlugVST3Core::getProgramListCount()
{
  return 0;
}

tresult PLUGIN_API IPlugVST3Core::getProgramListInfo(int32, ProgramListInfo&)
{
  return kResultFalse;
}

tresult PLUGIN_API IPlugVST3Core::getProgramName(ProgramListID listId, int32 programIndex, String128 name)
{
  WDL_String preset;
  // Names exist only for the list whose id equals the preset parameter's, and only for indices
  // CopyPresetName can fill.
  if (listId != static_cast<ProgramListID>(kPresetParam) || !name || !CopyPresetName(programIndex, preset))
    return kResultFalse;
  UTF8ToUTF16Fixed(name, 128, preset.Get());
  return kResultOk;
}

tresult PLUGIN_API IPlugVST3Core::getMidiControllerAssignment(int32 busIndex, int16 channel, CtrlNumber midiCCNumber,
                                                              ParamID& tag)
{
  return GetMidiControllerAssignment(busIndex, channel, midiCCNumber, tag) ? kResultTrue : kResultFalse;
}

tresult PLUGIN_API IPlugVST3Core::setChannelContextInfos(IAttributeList* list)
{
  return SetChannelContextInfos(list) ? kResultTrue : kResultFalse;
}

void IPlugVST3Core::BeginInformHostOfParamChange(int idx)
{
  // Parameter ids equal plug-in indices, as Initialize lays them out, so the index casts straight
  // to the id.
  beginEdit(static_cast<ParamID>(idx));
}

void IPlugVST3Core::InformHostOfParamChange(int idx, double normalizedValue)
{
  performEdit(static_cast<ParamID>(idx), normalizedValue);
}

void IPlugVST3Core::EndInformHostOfParamChange(int idx)
{
  endEdit(static_cast<ParamID>(idx));
}

void IPlugVST3Core::InformHostOfParameterDetailsChange()
{
  if (auto* handler = getComponentHandler())
    handler->restartComponent(kParamTitlesChanged);
}

void IPlugVST3Core::InformHostOfParamValuesChange()
{
  UpdateParams(parameters, Delegate(), GetBypassed());
  // Only a flag is set here; the restart is sent from SendPendingHostNotifications, and many calls
  // before it collapse into one.
  mHostMustReadValues = true;
}

void IPlugVST3Core::SendPendingHostNotifications()
{
  // exchange reads and clears the flag in one step, so two callers never both send the restart for
  // one request.
  if (!mHostMustReadValues.exchange(false))
    return;
  if (auto* handler = getComponentHandler())
    handler->restartComponent(kParamValuesChanged);
}

void IPlugVST3Core::SetLatency(int latency)
{
  // The new latency is stored before the host is told, so a host reading getLatencySamples in
  // reply sees it.
  IPlugProcessor::SetLatency(latency);
  if (auto* handler = getComponentHandler())
    handler->restartComponent(kLatencyChanged);
}

void IPlugVST3Core::GetTrackColor(int& r, int& g, int& b)
{
  GetChannelColor(r, g, b);
}

void IPlugVST3Core::GetTrackName(WDL_String& str)
{
  str.Set(GetChannelName());
}

int IPlugVST3Core::GetTrackIndex()
{
  return GetChannelIndex();
}

void IPlugVST3Core::GetTrackNamespace(WDL_String& str)
{
  str.Set(GetChannelNamespace());
}

int IPlugVST3Core::GetTrackNamespaceIndex()
{
  return GetChannelNamespaceIndex();
}

void IPlugVST3Core::SendParameterValueFromUI(int paramIdx, double normalizedValue)
{
  if (auto* host = getParameterObject(static_cast<ParamID>(paramIdx)))
  {
    // The lock is released before the base call, which may report the edit to the host; a host
    // answering by setting the value would otherwise try to take this lock again.
    std::lock_guard<std::mutex> lock(HostValuesMutex());
    host->setNormalized(normalizedValue);
  }
  IPlugAPIBaseCore::SendParameterValueFromUI(paramIdx, normalizedValue);
}

void IPlugVST3Core::DirtyParametersFromUI()
{
  // Host-side values are refreshed first, and the base's notifications are bracketed as one group
  // edit.
  UpdateParams(parameters, Delegate(), GetBypassed());
  startGroupEdit();
  IPlugAPIBaseCore::DirtyParametersFromUI();
  finishGroupEdit();
}

bool IPlugVST3Core::EditorResize(int viewWidth, int viewHeight)
{
  if (!HasUI())
    return true;
  // The size is compared before it is stored, so the host is asked only on a real change and only
  // while a view exists; the size is stored and true returned either way.
  const bool changed = viewWidth != Delegate().GetEditorWidth() || viewHeight != Delegate().GetEditorHeight();
  if (changed && GetActiveView())
    GetActiveView()->RequestHostResize(viewWidth, viewHeight);
  Delegate().SetEditorSize(viewWidth, viewHeight);
  return true;
}

IContextMenu* IPlugVST3Core::CreateHostContextMenuForParam(int paramIdx)
{
  // A host offers a menu for a parameter only while it has our view.
  if (!GetComponentHandler() || !GetActiveView())
    return nullptr;
  // Context menus need IComponentHandler3; a handler without it gets no menu.
  FUnknownPtr<IComponentHandler3> handler(GetComponentHandler());
  if (!handler)
    return nullptr;
  ParamID paramID = static_cast<ParamID>(paramIdx);
  return handler->createContextMenu(GetActiveView(), &paramID);
}

} // namespace iplug
