// The older VST2 preset (".fxp") and bank (".fxb") files of IPluginBaseCore, in their parameter
// form and their chunk form.
#include "iplug/IPlugPluginBaseCore.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "iplug/IPlugFxpFile.h"
#include "iplug/IPlugParamState.h"

namespace iplug
{

namespace
{
/** The fields that preset and bank files begin with. */
struct FxpHeader
{
  int32_t fileTag = 0;
  int32_t byteSize = 0;
  int32_t formTag = 0;
  int32_t formatVersion = 0;
  int32_t uniqueID = 0;
  int32_t pluginVersion = 0;
  int32_t count = 0;
};

int GetFxpHeader(const IByteChunk& file, FxpHeader& header, int pos)
{
  for (int32_t* field : {&header.fileTag, &header.byteSize, &header.formTag, &header.formatVersion, &header.uniqueID,
                         &header.pluginVersion, &header.count})
    pos = GetBigEndian(file, *field, pos);
  return pos;
}

/** The chunk of a chunk-form file, after its size field at pos; false when it runs past the file. */
bool GetFxpChunk(const IByteChunk& file, int pos, IByteChunk& chunk)
{
  int32_t size = 0;
  pos = GetBigEndian(file, size, pos);
  if (pos < 0 || size < 0 || size > file.Size() - pos)
    return false;
  chunk.Clear();
  return chunk.PutBytes(file.GetData() + pos, size) == size;
}

/** The chunk of a chunk-form file with its prefix checked: where its payload starts, or -1. */
int GetFxpPayload(const IByteChunk& file, int pos, IByteChunk& chunk)
{
  return GetFxpChunk(file, pos, chunk) ? CheckChunkPrefix(chunk, 0) : -1;
}

/** Reads one parameter-form preset record at pos: the position after it, or -1 when it is malformed
 *  or runs past the file. */
int GetFxpParamsRecord(const IByteChunk& file, int pos, FxpParamsRecord& record)
{
  FxpHeader header;
  pos = GetFxpHeader(file, header, pos);
  pos = GetFixedName(file, record.name, kFxpNameLen, pos);
  const int valueSize = static_cast<int>(sizeof(float));
  if (pos < 0 || header.fileTag != kFxpFileTag || header.formTag != kFxpParamsTag || header.count < 0 ||
      header.count > (file.Size() - pos) / valueSize)
    return -1;
  record.values.resize(static_cast<size_t>(header.count));
  for (float& value : record.values)
    pos = GetBigEndian(file, value, pos);
  return pos;
}

/** Whether a preset or bank file header is of the format this reader knows, for this plug-in. */
bool IsOwnFxpHeader(const FxpHeader& header, int32_t uniqueID)
{
  return header.fileTag == kFxpFileTag && header.formatVersion == kFxpFormatVersion && header.uniqueID == uniqueID;
}

/** Reads the file at path and its header: the position after the header, or -1 when the file cannot
 *  be read or is not a preset or bank file of the plug-in with uniqueID. */
int ReadOwnFxpFile(const char* path, int32_t uniqueID, IByteChunk& file, FxpHeader& header)
{
  if (!ReadFileToChunk(path, file))
    return -1;
  const int pos = GetFxpHeader(file, header, 0);
  return pos >= 0 && IsOwnFxpHeader(header, uniqueID) ? pos : -1;
}
} // namespace

void IPluginBaseCore::PutFxpParamsRecord(IByteChunk& out, const IPreset* preset) const
{
  PutBigEndian(out, kFxpFileTag);
  PutBigEndian(out, 0);
  PutBigEndian(out, kFxpParamsTag);
  PutBigEndian(out, kFxpFormatVersion);
  PutBigEndian(out, mUniqueID);
  PutBigEndian(out, GetPluginVersion(true));
  PutBigEndian(out, mDelegate.NParams());
  PutFixedName(out, preset ? preset->mName : "", kFxpNameLen);
  int pos = 0;
  for (int i = 0; i < mDelegate.NParams(); ++i)
  {
    const IParam& param = *mDelegate.GetParam(i);
    // A preset holds its values as the parameter chunk; the current value stands in where it doesn't.
    double value = param.Value();
    if (preset && pos >= 0)
      pos = preset->mChunk.Get(&value, pos);
    if (pos < 0)
      value = param.Value();
    PutBigEndian(out, static_cast<float>(std::clamp(param.ToNormalized(value), 0.0, 1.0)));
  }
}

// The saves take the names and states they write as one save, under the state lock, and write the
// file with no lock held.
bool IPluginBaseCore::SavePresetAsFXP(const char* path) const
{
  IByteChunk out;
  {
    std::lock_guard<std::recursive_mutex> lock(mStateMutex);
    const char* name = GetPresetName(mCurrentPresetIdx);
    if (!DoesStateChunks())
    {
      IPreset current;
      SetPresetName(current, name);
      SerializeParams(current.mChunk);
      PutFxpParamsRecord(out, &current);
    }
    else
    {
      IByteChunk state;
      PutChunkPrefix(state);
      if (!SerializeState(state))
        return false;
      PutBigEndian(out, kFxpFileTag);
      PutBigEndian(out, state.Size() + kFxpChunkHeaderSize);
      PutBigEndian(out, kFxpChunkTag);
      PutBigEndian(out, kFxpFormatVersion);
      PutBigEndian(out, mUniqueID);
      PutBigEndian(out, GetPluginVersion(true));
      PutBigEndian(out, mDelegate.NParams());
      PutFixedName(out, name, kFxpNameLen);
      PutBigEndian(out, state.Size());
      out.PutChunk(&state);
    }
  }
  return WriteChunkToFile(path, out);
}

bool IPluginBaseCore::SaveBankAsFXB(const char* path) const
{
  IByteChunk out;
  {
    std::lock_guard<std::recursive_mutex> lock(mStateMutex);
    IByteChunk state;
    if (DoesStateChunks())
    {
      PutChunkPrefix(state);
      if (!SerializePresets(state))
        return false;
    }

    PutBigEndian(out, kFxpFileTag);
    PutBigEndian(out, DoesStateChunks() ? state.Size() + kFxbChunkHeaderSize : 0);
    PutBigEndian(out, DoesStateChunks() ? kFxbChunkTag : kFxbParamsTag);
    PutBigEndian(out, kFxpFormatVersion);
    PutBigEndian(out, mUniqueID);
    PutBigEndian(out, GetPluginVersion(true));
    PutBigEndian(out, NPresets());
    const char reserved[kFxbReservedLen] = {};
    out.PutBytes(reserved, kFxbReservedLen);

    if (DoesStateChunks())
    {
      PutBigEndian(out, state.Size());
      out.PutChunk(&state);
    }
    else
    {
      for (int i = 0; i < NPresets(); ++i)
        PutFxpParamsRecord(out, mPresets.Get(i));
    }
  }
  return WriteChunkToFile(path, out);
}

IPreset IPluginBaseCore::PresetFromFxpRecord(const FxpParamsRecord& record) const
{
  IPreset preset;
  preset.mInitialized = true;
  SetPresetName(preset, record.name);
  for (int i = 0; i < mDelegate.NParams(); ++i)
  {
    const IParam& param = *mDelegate.GetParam(i);
    const double value = i < static_cast<int>(record.values.size())
                           ? ValueFromStoredNormalized(param, record.values[static_cast<size_t>(i)])
                           : param.Value();
    preset.mChunk.Put(&value);
  }
  return preset;
}

// Both readers check the whole file before they change anything, so that a file refused anywhere
// leaves the parameters and presets as they were. What a file holds goes into the presets, and
// reaches the instance only through one recall of the current preset: restoring it into the
// instance first and saving the instance into the preset would let a host's restore that commits
// in between take the preset's place, or undo a host's restore that started after the first.
bool IPluginBaseCore::LoadPresetFromFXP(const char* path)
{
  IByteChunk file;
  FxpHeader header;
  char name[kFxpNameLen + 1] = {};
  int pos = ReadOwnFxpFile(path, mUniqueID, file, header);
  pos = GetFixedName(file, name, kFxpNameLen, pos);
  if (pos < 0)
    return false;

  IPreset loaded;
  FxpParamsRecord record;
  const bool chunkForm = header.formTag == kFxpChunkTag && DoesStateChunks();
  if (chunkForm)
  {
    IByteChunk payload;
    const int statePos = GetFxpPayload(file, pos, payload);
    if (statePos < 0 || CopyStateAt(payload, statePos, loaded.mChunk) < 0)
      return false;
    loaded.mInitialized = true;
    SetPresetName(loaded, name);
  }
  else if (header.formTag != kFxpParamsTag || GetFxpParamsRecord(file, 0, record) < 0)
  {
    return false;
  }

  int current = -1;
  {
    std::lock_guard<std::recursive_mutex> lock(mStateMutex);
    if (!chunkForm)
      loaded = PresetFromFxpRecord(record);
    if (IPreset* preset = mPresets.Get(mCurrentPresetIdx))
    {
      std::swap(*preset, loaded);
      current = mCurrentPresetIdx;
    }
  }
  // Without a preset to keep it, the file's state is restored as a recall would restore it.
  if (current < 0)
    return RestoreState(loaded.mChunk, 0, [this](uint64_t) {
             InformHostOfParamValuesChange();
             OnStateRestored();
           }) >= 0;
  RestorePreset(current);
  return true;
}

bool IPluginBaseCore::LoadBankFromFXB(const char* path)
{
  IByteChunk file;
  FxpHeader header;
  char reserved[kFxbReservedLen];
  int pos = ReadOwnFxpFile(path, mUniqueID, file, header);
  pos = file.GetBytes(reserved, kFxbReservedLen, pos);
  if (pos < 0)
    return false;

  if (header.formTag == kFxbChunkTag && DoesStateChunks())
  {
    IByteChunk list;
    const int listPos = GetFxpPayload(file, pos, list);
    return listPos >= 0 && UnserializePresets(list, listPos) >= 0;
  }
  if (header.formTag != kFxbParamsTag)
    return false;

  std::vector<FxpParamsRecord> records(static_cast<size_t>(std::clamp(header.count, 0, NPresets())));
  for (FxpParamsRecord& record : records)
    if ((pos = GetFxpParamsRecord(file, pos, record)) < 0)
      return false;
  std::vector<IPreset> loaded;
  {
    std::lock_guard<std::recursive_mutex> lock(mStateMutex);
    for (const FxpParamsRecord& record : records)
      loaded.push_back(PresetFromFxpRecord(record));
  }
  CommitLoadedPresets(loaded);
  return true;
}

} // namespace iplug
