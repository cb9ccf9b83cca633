#pragma once

#include "iplug/IPlugByteChunk.h"
#include "iplug/IPlugEditorDelegate.h"

namespace iplug
{

// The parameter chunk: every parameter's value as a 64-bit float, in index order, nothing else.

/** Appends every value; true when the last append succeeded (true with no parameters). */
bool SerializeParamValues(const IEditorDelegate& dlg, IByteChunk& chunk);

/** Reads values into the parameters in index order and returns the position after the last, or -1
 *  when the chunk ends first (the parameters read so far keep their new values). A negative start
 *  or no parameters reads nothing and returns startPos. Nobody is notified. */
int UnserializeParamValues(IEditorDelegate& dlg, const IByteChunk& chunk, int startPos);

/** Where the values starting at startPos end, or -1 when the chunk ends first or startPos is negative;
 *  reads nothing into the parameters. */
int ParamValuesEnd(const IEditorDelegate& dlg, const IByteChunk& chunk, int startPos);

/** Stores a value read from outside: rounded to the step, clamped. A value that is not a finite
 *  number leaves the parameter as it was. */
void SetParamFromStored(IParam& param, double value);

/** The value a normalised value read from outside stands for: mapped, rounded, clamped; the
 *  parameter's current value when it is not a finite number. */
double ValueFromStoredNormalized(const IParam& param, double normalized);

} // namespace iplug
