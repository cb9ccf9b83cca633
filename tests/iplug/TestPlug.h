/*
 * A test plug-in on the framework bases, tagged as VST3, whose overridden hooks each append one
 * text line to events, in call order. It also keeps the values sent from the delegate and the
 * normalised values reported to the host in lists of their own. MakeTestConfig builds the Config
 * from a parameter count, a preset count and a chunk flag. StatePlug passes that Config on and
 * then sets up its parameters.
 */
#pragma once

#include <string>
#include <vector>

#include "iplug/IPlugAPIBase.h"

namespace iplug::test
{

/** A plug-in object on the framework bases that records what reaches its hooks. */
class TestPlug : public IPlugAPIBase<IEditorDelegate>
{
public:
  explicit TestPlug(const Config& config) : IPlugAPIBase<IEditorDelegate>(config, kAPIVST3) {}

  void OnParamChange(int paramIdx, EParamSource source, int sampleOffset) override
  {
    // Each line holds the hook's name and its arguments as integers, so tests compare whole event
    // sequences as strings.
    events.push_back("change " + std::to_string(paramIdx) + " " + std::to_string(source) + " " +
                     std::to_string(sampleOffset));
  }
  void OnParamChangeUI(int paramIdx, EParamSource source) override
  {
    events.push_back("changeUI " + std::to_string(paramIdx) + " " + std::to_string(source));
  }
  void SendParameterValueFromDelegate(int paramIdx, double value, bool normalized) override
  {
    delegateValues.push_back(value);
    // The value is recorded first and then handed to the base, so the framework's own handling
    // still runs.
    IPlugAPIBase<IEditorDelegate>::SendParameterValueFromDelegate(paramIdx, value, normalized);
  }
  bool OnMessage(int msgTag, int ctrlTag, int dataSize, const void*) override
  {
    events.push_back("message " + std::to_string(msgTag) + " " + std::to_string(ctrlTag) + " " +
                     std::to_string(dataSize));
    // Every message is reported as handled.
    return true;
  }
  void OnMidiMsgUI(const IMidiMsg& msg) override { events.push_back("midi " + std::to_string(msg.mData1)); }
  void OnSysexMsgUI(const ISysEx& msg) override { events.push_back("sysex " + std::to_string(msg.mSize)); }
  void OnIdle() override { events.push_back("idle"); }
  void OnRestoreState() override { events.push_back("restore"); }
  void InformHostOfParamChange(int idx, double normalized) override
  {
    events.push_back("host " + std::to_string(idx));
    // Only this hook adds to informedNormalized, so its nth entry belongs to the nth "host" line
    // in events.
    informedNormalized.push_back(normalized);
  }
  void HostSpecificInit() override { events.push_back("hostInit"); }
  void OnHostIdentified() override { events.push_back("hostIdentified"); }
  void BeginInformHostOfParamChange(int idx) override { events.push_back("begin " + std::to_string(idx)); }
  void EndInformHostOfParamChange(int idx) override { events.push_back("end " + std::to_string(idx)); }

  std::vector<std::string> events;
  std::vector<double> delegateValues;
  std::vector<double> informedNormalized;
};

// The uniqueID here is the one the preset tests write into the file headers they build, so those
// files match a StatePlug.
inline Config MakeTestConfig(int nParams, int nPresets = 1, bool chunks = false)
{
  Config config;
  config.nParams = nParams;
  config.nPresets = nPresets;
  config.channelIOStr = "0-2";
  config.pluginName = "TestPlug";
  config.mfrName = "Tester";
  config.vendorVersion = 0x00010203;
  config.uniqueID = 0x54737431;
  config.plugDoesChunks = chunks;
  return config;
}

/** A plug-in with n doubles 0..10 (step 0.5, default 1) and, last, a stepped int 0..4. */
struct StatePlug : TestPlug
{
  explicit StatePlug(int nParams, int nPresets = 1, bool chunks = false)
  : TestPlug(MakeTestConfig(nParams, nPresets, chunks))
  {
    // Every parameter but the last is a double 0..10 with step 0.5 and default 1, so nParams must
    // be at least 1; with exactly 1 the only parameter is the int.
    for (int i = 0; i < nParams - 1; ++i)
      GetParam(i)->InitDouble("D", 1.0, 0.0, 10.0, 0.5);
    // The int's default is 0, and its range 0..4 holds five stepped values.
    GetParam(nParams - 1)->InitInt("I", 0, 0, 4);
  }
};

} // namespace iplug::test
