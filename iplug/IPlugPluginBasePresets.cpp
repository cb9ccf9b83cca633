// The preset list of IPluginBaseCore: recalling and storing presets, making them from values,
// chunks and Base64 text, writing them out as source text, and the preset list chunk.
#include "iplug/IPlugPluginBaseCore.h"

#include <cstdarg>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "iplug/IPlugBase64.h"
#include "iplug/IPlugFxpFile.h"
#include "iplug/IPlugParameterText.h"

namespace iplug
{

void IPluginBaseCore::SetPresetName(IPreset& preset, const char* name)
{
  // Names longer than the buffer are cut short, and a null name becomes an empty one.
  std::snprintf(preset.mName, sizeof(preset.mName), "%s", name ? name : "");
}

bool IPluginBaseCore::RestorePreset(int idx)
{
  // Runs only once the preset's state is in the instance. It makes idx current and tells the host
  // about the new preset and the new parameter values.
  const auto recalled = [this, idx] {
    mCurrentPresetIdx = idx;
    InformHostOfPresetChange();
    InformHostOfParamValuesChange();
    OnStateRestored();
  };
  IByteChunk state;
  {
    std::lock_guard<std::recursive_mutex> lock(mStateMutex);
    IPreset* preset = mPresets.Get(idx);
    if (!preset)
      return false;

    // A preset that holds no state yet takes the instance's current state, so recalling it changes
    // nothing audible. It is named by counting every preset whose name contains "user preset":
    // with two such names already, it becomes "user preset 3".
    if (!preset->mInitialized)
    {
      preset->mInitialized = true;
      int nUserPresets = 0;
      for (int i = 0; i < NPresets(); ++i)
        nUserPresets += std::strstr(mPresets.Get(i)->mName, "user preset") ? 1 : 0;
      std::snprintf(preset->mName, sizeof(preset->mName), "%s %d", "user preset", nUserPresets + 1);
      preset->mChunk.Clear();
      // On failure the recall callback is not run, so the current index stays as it was.
      if (!SerializeState(preset->mChunk))
        return false;
      recalled();
      return true;
    }
    // A copy, restored with no lock held: the preset may change meanwhile.
    state.PutChunk(&preset->mChunk);
  }
  // A result of 0 counts as a failure, as does a negative one. The callback runs only when the
  // commit took place.
  return RestoreState(state, 0, [&](uint64_t) { recalled(); }) >= 1;
}

// The first preset whose name matches exactly wins. The lock is let go before the recall by index,
// which takes it again.
bool IPluginBaseCore::RestorePreset(const char* name)
{
  if (!name || !*name)
    return false;
  int idx = -1;
  {
    std::lock_guard<std::recursive_mutex> lock(mStateMutex);
    for (int i = 0; i < NPresets() && idx < 0; ++i)
      if (std::strcmp(mPresets.Get(i)->mName, name) == 0)
        idx = i;
  }
  return idx >= 0 && RestorePreset(idx);
}

// Takes no lock and returns a pointer into the preset's own buffer, so the callers in this file
// hold the state lock while they use it.
const char* IPluginBaseCore::GetPresetName(int idx) const
{
  const IPreset* preset = mPresets.Get(idx);
  return preset ? preset->mName : "";
}

// Copies under the lock, for callers that don't hold it.
bool IPluginBaseCore::CopyPresetName(int idx, WDL_String& name) const
{
  std::lock_guard<std::recursive_mutex> lock(mStateMutex);
  const IPreset* preset = mPresets.Get(idx);
  if (!preset)
    return false;
  name.Set(preset->mName);
  return true;
}

void IPluginBaseCore::ModifyCurrentPreset(const char* name)
{
  std::lock_guard<std::recursive_mutex> lock(mStateMutex);
  IPreset* preset = mPresets.Get(mCurrentPresetIdx);
  if (!preset)
    return;
  preset->mChunk.Clear();
  SerializeState(preset->mChunk);
  // It holds a state now; left uninitialised, the next RestorePreset would rename and overwrite it.
  preset->mInitialized = true;
  if (name && *name)
    SetPresetName(*preset, name);
}

// Takes no lock. The callers here hold the state lock across the search and the store that follows
// it.
IPreset* IPluginBaseCore::FirstUninitializedPreset()
{
  for (int i = 0; i < NPresets(); ++i)
    if (!mPresets.Get(i)->mInitialized)
      return mPresets.Get(i);
  return nullptr;
}

void IPluginBaseCore::StoreInUninitializedPreset(const char* name, const IByteChunk& state)
{
  std::lock_guard<std::recursive_mutex> lock(mStateMutex);
  IPreset* preset = FirstUninitializedPreset();
  if (!preset)
    return;
  preset->mInitialized = true;
  SetPresetName(*preset, name);
  preset->mChunk.Clear();
  preset->mChunk.PutChunk(&state);
}

void IPluginBaseCore::StoreCurrentStateIn(IPreset& preset, const char* name)
{
  preset.mInitialized = true;
  SetPresetName(preset, name);
  preset.mChunk.Clear();
  SerializeState(preset.mChunk);
}

// Each pass fills the next empty preset with the same current state. Passes left over once no
// empty preset remains do nothing.
void IPluginBaseCore::MakeDefaultPreset(const char* name, int nPresets)
{
  std::lock_guard<std::recursive_mutex> lock(mStateMutex);
  for (int i = 0; i < nPresets; ++i)
    if (IPreset* preset = FirstUninitializedPreset())
      StoreCurrentStateIn(*preset, name ? name : "Empty");
}

void IPluginBaseCore::PruneUninitializedPresets()
{
  std::lock_guard<std::recursive_mutex> lock(mStateMutex);
  // Walks backwards so that deleting an entry doesn't shift the indexes still to be visited.
  for (int i = NPresets() - 1; i >= 0; --i)
    if (!mPresets.Get(i)->mInitialized)
      mPresets.Delete(i, true);
}

// Takes exactly one argument per parameter, in parameter order. Bool, int and enum parameters are
// read as int, and the others as double. Every value is stored as a double, so an int parameter
// given 3 is stored as 3.0.
void IPluginBaseCore::MakePreset(const char* name, ...)
{
  IByteChunk state;
  va_list args;
  va_start(args, name);
  for (int i = 0; i < mDelegate.NParams(); ++i)
  {
    const IParam::EParamType type = mDelegate.GetParam(i)->Type();
    const bool whole = type == IParam::kTypeBool || type == IParam::kTypeInt || type == IParam::kTypeEnum;
    const double value = whole ? static_cast<double>(va_arg(args, int)) : va_arg(args, double);
    state.Put(&value);
  }
  va_end(args);
  StoreInUninitializedPreset(name, state);
}

void IPluginBaseCore::MakePresetFromNamedParams(const char* name, int nParamsNamed, ...)
{
  const int nParams = mDelegate.NParams();
  std::vector<double> values;
  // The values not named are those of the current state, all of one restore.
  std::lock_guard<std::recursive_mutex> lock(mStateMutex);
  // The lock is held to the end, across the store, which locks again on the same recursive mutex.
  ForParamInRange(0, nParams - 1, [&](int, IParam& param) { values.push_back(param.Value()); });

  va_list args;
  va_start(args, nParamsNamed);
  // Each pair is an int index and a double value. A pair whose index is out of range is still
  // read, but it changes nothing.
  for (int i = 0; i < nParamsNamed; ++i)
  {
    const int idx = va_arg(args, int);
    const double value = va_arg(args, double);
    if (idx >= 0 && idx < nParams)
      values[static_cast<size_t>(idx)] = value;
  }
  va_end(args);

  IByteChunk state;
  for (double value : values)
    state.Put(&value);
  StoreInUninitializedPreset(name, state);
}

void IPluginBaseCore::MakePresetFromChunk(const char* name, const IByteChunk& chunk)
{
  StoreInUninitializedPreset(name, chunk);
}

void IPluginBaseCore::MakePresetFromBlob(const char* name, const char* blob, int sizeOfChunk)
{
  IByteChunk state;
  // With a size of 0 or less, or a failed resize, an empty state is stored, and a preset slot is
  // still used up.
  if (sizeOfChunk > 0 && state.Resize(sizeOfChunk) == sizeOfChunk)
    Base64Decode(blob, state.GetData(), sizeOfChunk);
  StoreInUninitializedPreset(name, state);
}

// The dumps take the preset's name and the values as one save, under the state lock, and write with
// no lock held.
bool IPluginBaseCore::DumpMakePresetSrc(const char* path) const
{
  std::unique_lock<std::recursive_mutex> lock(mStateMutex);
  std::string line = std::string("MakePreset(\"") + GetPresetName(mCurrentPresetIdx) + "\"";
  for (int i = 0; i < mDelegate.NParams(); ++i)
  {
    const IParam& param = *mDelegate.GetParam(i);
    std::string value;
    switch (param.Type())
    {
    // Values of 0.5 or more are written as true. Int and enum values are truncated, so 2.7 is
    // written as 2.
    case IParam::kTypeBool: value = param.Value() >= 0.5 ? "true" : "false"; break;
    case IParam::kTypeInt:
    case IParam::kTypeEnum: value = std::to_string(static_cast<int>(param.Value())); break;
    // Written with a point whatever locale the host set: the line is C++ source.
    default: value = FormatDecimal(param.Value(), 6, false); break;
    }
    line += ", " + value;
  }
  line += ");";
  // The line is complete, so the file is written without the lock.
  lock.unlock();
  return AppendLineToFile(path, line.c_str());
}

bool IPluginBaseCore::DumpMakePresetFromNamedParamsSrc(const char* path, const char* paramEnumNames[]) const
{
  std::unique_lock<std::recursive_mutex> lock(mStateMutex);
  // Writes the count, then a name and value pair for each parameter. paramEnumNames needs one
  // entry per parameter, and a null entry leaves the name empty.
  std::string line = std::string("MakePresetFromNamedParams(\"") + GetPresetName(mCurrentPresetIdx) + "\", " +
                     std::to_string(mDelegate.NParams());
  for (int i = 0; i < mDelegate.NParams(); ++i)
  {
    const std::string value = FormatDecimal(mDelegate.GetParam(i)->Value(), 6, false);
    line += std::string(", ") + (paramEnumNames && paramEnumNames[i] ? paramEnumNames[i] : "") + ", " + value;
  }
  line += ");";
  lock.unlock();
  return AppendLineToFile(path, line.c_str());
}

bool IPluginBaseCore::DumpPresetBlob(const char* path) const
{
  std::unique_lock<std::recursive_mutex> lock(mStateMutex);
  const IPreset* preset = mPresets.Get(mCurrentPresetIdx);
  if (!preset)
    return false;
  // Writes the name, the state as Base64 and its byte count, in the order MakePresetFromBlob takes
  // them.
  const std::string line = std::string("MakePresetFromBlob(\"") + preset->mName + "\", \"" +
                           Base64Encode(preset->mChunk.GetData(), preset->mChunk.Size()) + "\", " +
                           std::to_string(preset->mChunk.Size()) + ");";
  lock.unlock();
  return AppendLineToFile(path, line.c_str());
}

bool IPluginBaseCore::SerializePresets(IByteChunk& chunk) const
{
  std::lock_guard<std::recursive_mutex> lock(mStateMutex);
  bool ok = true;
  // Each preset is written as its name, its initialised flag and, only when that flag is set, its
  // state.
  for (int i = 0; i < NPresets(); ++i)
  {
    const IPreset* preset = mPresets.Get(i);
    const int before = chunk.Size();
    chunk.PutStr(preset->mName);
    chunk.Put(&preset->mInitialized);
    if (preset->mInitialized)
      chunk.PutChunk(&preset->mChunk);
    // The expected growth counts a 4-byte length field before the name's characters and one byte
    // for the flag.
    const int expected = before + 4 + static_cast<int>(std::strlen(preset->mName)) + 1 +
                         (preset->mInitialized ? preset->mChunk.Size() : 0);
    ok = chunk.Size() == expected;
  }
  return ok;
}

int IPluginBaseCore::CopyStateAt(const IByteChunk& chunk, int startPos, IByteChunk& state) const
{
  // StateEnd reports where the state starting at startPos ends. A negative end fails the check
  // below, since startPos is never negative here.
  const int end = StateEnd(chunk, startPos);
  state.Clear();
  if (end < startPos || state.PutBytes(chunk.GetData() + startPos, end - startPos) != end - startPos)
    return -1;
  return end;
}

// Fills exactly presets.size() entries and touches no live preset. It returns the position after
// the last entry, or -1.
int IPluginBaseCore::ReadPresetList(const IByteChunk& chunk, int startPos, std::vector<IPreset>& presets) const
{
  int pos = startPos;
  for (IPreset& preset : presets)
  {
    WDL_String name;
    // Read as a byte: any byte but 0 is a bool's true, and a bool must not be given another.
    uint8_t initialized = 0;
    // The name is read first, and the flag's position depends on it.
    pos = chunk.Get(&initialized, chunk.GetStr(name, pos));
    if (pos < 0)
      return -1;
    preset.mInitialized = initialized != 0;
    SetPresetName(preset, name.Get());
    if (preset.mInitialized && (pos = CopyStateAt(chunk, pos, preset.mChunk)) < 0)
      return -1;
  }
  return pos;
}

void IPluginBaseCore::CommitLoadedPresets(std::vector<IPreset>& loaded)
{
  int current = 0;
  {
    std::lock_guard<std::recursive_mutex> lock(mStateMutex);
    // Swaps rather than copies, so loaded ends up holding the replaced presets, which are freed
    // with the caller's vector. Loaded entries beyond NPresets are ignored, and presets beyond
    // loaded.size() keep their contents.
    for (int i = 0; i < NPresets() && i < static_cast<int>(loaded.size()); ++i)
      std::swap(*mPresets.Get(i), loaded[static_cast<size_t>(i)]);
    current = mCurrentPresetIdx;
  }
  // The loaded states reach the instance through one restore, which takes its own ticket.
  RestorePreset(current);
}

// Each preset keeps the bytes it was loaded with: restoring them into the instance and saving the
// instance back would let a host's restore that commits in between take the preset's place.
int IPluginBaseCore::UnserializePresets(const IByteChunk& chunk, int startPos)
{
  // The list must hold one entry per preset. A short or damaged list returns -1 before anything is
  // committed.
  std::vector<IPreset> loaded(static_cast<size_t>(NPresets()));
  const int end = ReadPresetList(chunk, startPos, loaded);
  if (end < 0)
    return -1;
  CommitLoadedPresets(loaded);
  return end;
}

} // namespace iplug
