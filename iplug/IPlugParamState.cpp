/*
 * Copies every parameter's value to and from a byte chunk as raw doubles in index order. Values
 * read from outside pass through rounding and clamping before a parameter takes them.
 */
#include "iplug/IPlugParamState.h"

#include <cmath>

namespace iplug
{

bool SerializeParamValues(const IEditorDelegate& dlg, IByteChunk& chunk)
{
  bool ok = true;
  for (int i = 0; i < dlg.NParams(); ++i)
  {
    const double value = dlg.GetParam(i)->Value();
    const int before = chunk.Size();
    // ok is overwritten on each pass, so only the last append decides the result.
    ok = chunk.Put(&value) == before + static_cast<int>(sizeof(value));
  }
  return ok;
}

int UnserializeParamValues(IEditorDelegate& dlg, const IByteChunk& chunk, int startPos)
{
  if (startPos < 0)
    return startPos;
  int pos = startPos;
  for (int i = 0; i < dlg.NParams(); ++i)
  {
    double value = 0.0;
    pos = chunk.Get(&value, pos);
    if (pos < 0)
      return -1;
    SetParamFromStored(*dlg.GetParam(i), value);
  }
  return pos;
}

int ParamValuesEnd(const IEditorDelegate& dlg, const IByteChunk& chunk, int startPos)
{
  const int size = dlg.NParams() * static_cast<int>(sizeof(double));
  // For example, 3 parameters starting at position 8 need 24 bytes: a 32-byte chunk gives 32, and
  // a 31-byte chunk gives -1.
  return startPos >= 0 && size <= chunk.Size() - startPos ? startPos + size : -1;
}

void SetParamFromStored(IParam& param, double value)
{
  if (std::isfinite(value))
    param.Set(param.Constrain(value));
}

double ValueFromStoredNormalized(const IParam& param, double normalized)
{
  return std::isfinite(normalized) ? param.FromNormalized(normalized) : param.Value();
}

} // namespace iplug
