/*
 * Implements the parameter. Every Init call ends in InitDouble, which copies the name, label and
 * group into fixed fields, widens the range, stores the constrained default, takes the display
 * precision from the step, and clones and initialises the shape. Values move between real units
 * and 0..1 through the shape, with Constrain's step rounding and clamping on the real side. One
 * list of value and text pairs serves both for showing a value and for reading typed text back.
 * GetJSON writes the description from the same fields.
 */
#include "iplug/IPlugParameter.h"

#include "iplug/IPlugParameterText.h"

#include <algorithm>
#include <cmath>
#include <cstdarg>
#include <cstring>
#include <string>

namespace iplug
{
namespace
{
// Copies text into a fixed field, cut so that it always ends in a NUL inside the field.
template <int N>
void CopyField(char (&field)[N], const char* text)
{
  const char* src = text ? text : "";
  size_t n = 0;
  // At most N-1 characters are counted, so a 40-character name going into a 32-byte field keeps 31
  // characters and a NUL.
  while (n < N - 1 && src[n])
    ++n;
  // memmove allows text to be the field itself, as when Init copies a parameter onto itself and
  // passes source.mLabel.
  std::memmove(field, src, n);
  field[n] = 0;
}

// Number of decimals a step needs: 0 for a whole step, else how many multiplications by ten make
// it whole (checked after one to five), 6 when five are not enough.
int PrecisionForStep(double step)
{
  // Example: step 0.25 is not whole, 2.5 is not whole, and 25 is whole, so 2 decimals are used. A
  // zero step is whole and gives 0.
  if (step == std::trunc(step))
    return 0;
  for (int decimals = 1; decimals <= 5; ++decimals)
  {
    step *= 10.0;
    if (step == std::trunc(step))
      return decimals;
  }
  return 6;
}

// The natural notes carry a trailing blank so that every name is two characters.
const char* const kNoteNames[12] = {"C ", "C#", "D ", "D#", "E ", "F ", "F#", "G ", "G#", "A ", "A#", "B "};
} // namespace

// ---- shapes

double IParam::ShapeLinear::NormalizedToValue(double normalized, const IParam& param) const
{
  // Example: range -60..0 with normalized 0.5 gives -30.
  return param.GetMin() + normalized * (param.GetMax() - param.GetMin());
}

double IParam::ShapeLinear::ValueToNormalized(double value, const IParam& param) const
{
  // A range of zero width would divide by zero; its only value sits at 0.
  const double range = param.GetMax() - param.GetMin();
  return range != 0.0 ? (value - param.GetMin()) / range : 0.0;
}

IParam::EDisplayType IParam::ShapePowCurve::GetDisplayType() const
{
  // Picks the named curve nearest the exponent: 3 gives cubed, 2 squared, 1 linear, 0.5 square
  // root and 0.3 cube root.
  if (mShape > 2.5)
    return kDisplayCubed;
  if (mShape > 1.5)
    return kDisplaySquared;
  if (mShape < 0.4)
    return kDisplayCubeRoot;
  if (mShape < 2.0 / 3.0)
    return kDisplaySquareRoot;
  return kDisplayLinear;
}

double IParam::ShapePowCurve::NormalizedToValue(double normalized, const IParam& param) const
{
  // Example: range 0..100 with exponent 2 and normalized 0.5 gives 25.
  return param.GetMin() + std::pow(normalized, mShape) * (param.GetMax() - param.GetMin());
}

double IParam::ShapePowCurve::ValueToNormalized(double value, const IParam& param) const
{
  const double range = param.GetMax() - param.GetMin();
  // The inverse of the mapping: value 25 in range 0..100 with exponent 2 gives 0.25 to the power
  // 1/2, which is 0.5.
  return range != 0.0 ? std::pow((value - param.GetMin()) / range, 1.0 / mShape) : 0.0;
}

void IParam::ShapeExp::Init(const IParam& param)
{
  // The logarithm needs a positive start. Example: range 20..20000 gives mAdd = ln 20 and mMul =
  // ln 1000, so normalized 0.5 maps to 20 times the square root of 1000, about 632.5.
  const double lo = param.GetMin() > 0.0 ? param.GetMin() : 1e-8;
  mAdd = std::log(lo);
  mMul = std::log(param.GetMax() / lo);
}

double IParam::ShapeExp::NormalizedToValue(double normalized, const IParam&) const
{
  return std::exp(mAdd + normalized * mMul);
}

double IParam::ShapeExp::ValueToNormalized(double value, const IParam&) const
{
  return (std::log(value) - mAdd) / mMul;
}

// ---- initialisation

IParam::IParam() : mShape(std::make_unique<ShapeLinear>())
{}

void IParam::InitBool(const char* name, bool defaultValue, const char* label, int flags, const char* group,
                      const char* offText, const char* onText)
{
  // The type is set before InitDouble, so InitDouble does not mark the parameter a double. A type
  // set by an earlier call stays.
  if (mType == kTypeNone)
    mType = kTypeBool;
  // The range is 0..1 with step 1. The off text belongs to 0 and the on text to 1.
  InitDouble(name, defaultValue ? 1.0 : 0.0, 0.0, 1.0, 1.0, label, flags | kFlagStepped, group);
  SetDisplayText(0.0, offText);
  SetDisplayText(1.0, onText);
}

void IParam::InitEnum(const char* name, int defaultValue, const std::initializer_list<const char*>& items, int flags,
                      const char* group)
{
  if (mType == kTypeNone)
    mType = kTypeEnum;
  const int count = static_cast<int>(items.size());
  // Three items give the range 0..2, with texts at 0, 1 and 2. An empty list still ends up with
  // range 0..1, because InitDouble widens the maximum.
  InitDouble(name, defaultValue, 0.0, count - 1.0, 1.0, "", flags | kFlagStepped, group);
  int i = 0;
  for (const char* item : items)
    SetDisplayText(i++, item);
}

void IParam::InitEnum(const char* name, int defaultValue, int nEnums, const char* label, int flags, const char* group,
                      const char* firstItem, ...)
{
  if (mType == kTypeNone)
    mType = kTypeEnum;
  InitDouble(name, defaultValue, 0.0, nEnums - 1.0, 1.0, label, flags | kFlagStepped, group);
  // When a first item is given, the caller must pass nEnums texts in all, because nEnums-1 more
  // arguments are read.
  if (firstItem == nullptr)
    return;
  SetDisplayText(0.0, firstItem);
  va_list args;
  va_start(args, firstItem);
  for (int i = 1; i < nEnums; ++i)
    SetDisplayText(i, va_arg(args, const char*));
  va_end(args);
}

void IParam::InitInt(const char* name, int defaultValue, int minVal, int maxVal, const char* label, int flags,
                     const char* group)
{
  if (mType == kTypeNone)
    mType = kTypeInt;
  InitDouble(name, defaultValue, minVal, maxVal, 1.0, label, flags | kFlagStepped, group);
}

void IParam::InitDouble(const char* name, double defaultVal, double minVal, double maxVal, double step,
                        const char* label, int flags, const char* group, const Shape& shape, EParamUnit unit,
                        DisplayFunc displayFunc)
{
  if (mType == kTypeNone)
    mType = kTypeDouble;
  CopyField(mName, name);
  CopyField(mLabel, label);
  CopyField(mGroup, group);
  mMin = minVal;
  // The maximum is kept at least one step above the minimum. Example: min 5, max 5 and step 1 give
  // max 6.
  mMax = std::max(minVal + step, maxVal);
  mStep = step;
  mDefault = defaultVal;
  mUnit = unit;
  mFlags = flags;
  mDisplayFunction = std::move(displayFunc);
  // Constrain reads mFlags, mStep, mMin and mMax, so these must be assigned before this call.
  // mDefault keeps the default as passed, unconstrained.
  Set(Constrain(defaultVal));
  mDisplayPrecision = PrecisionForStep(step);
  // The clone is made before the assignment. This matters when shape is this parameter's own
  // shape, as in Init copying onto itself: the old object is destroyed only after it has been
  // copied.
  mShape = shape.Clone();
  // Init runs after mMin and mMax are set, because ShapeExp reads them.
  mShape->Init(*this);
}

void IParam::InitFrequency(const char* name, double defaultVal, double minVal, double maxVal, double step, int flags,
                           const char* group)
{
  InitDouble(name, defaultVal, minVal, maxVal, step, "Hz", flags, group, ShapeExp(), kUnitFrequency);
}

void IParam::InitSeconds(const char* name, double defaultVal, double minVal, double maxVal, double step, int flags,
                         const char* group)
{
  InitDouble(name, defaultVal, minVal, maxVal, step, "Seconds", flags, group, ShapeLinear(), kUnitSeconds);
}

void IParam::InitMilliseconds(const char* name, double defaultVal, double minVal, double maxVal, int flags,
                              const char* group)
{
  InitDouble(name, defaultVal, minVal, maxVal, 1.0, "ms", flags, group, ShapeLinear(), kUnitMilliseconds);
}

void IParam::InitGain(const char* name, double defaultVal, double minVal, double maxVal, double step, int flags,
                      const char* group)
{
  InitDouble(name, defaultVal, minVal, maxVal, step, "dB", flags, group, ShapeLinear(), kUnitDB);
}

void IParam::InitPercentage(const char* name, double defaultVal, double minVal, double maxVal, int flags,
                            const char* group)
{
  InitDouble(name, defaultVal, minVal, maxVal, 1.0, "%", flags, group, ShapeLinear(), kUnitPercentage);
}

void IParam::InitAngleDegrees(const char* name, double defaultVal, double minVal, double maxVal, int flags,
                              const char* group)
{
  InitDouble(name, defaultVal, minVal, maxVal, 1.0, "degrees", flags, group, ShapeLinear(), kUnitDegrees);
}

void IParam::InitPitch(const char* name, int defaultNote, int lowestNote, int highestNote, int flags, const char* group,
                       bool middleCisC4)
{
  if (mType == kTypeNone)
    mType = kTypeEnum;
  // Values are offsets from lowestNote, and defaultNote is constrained to
  // 0..highestNote-lowestNote as it stands.
  InitDouble(name, defaultNote, 0.0, highestNote - lowestNote, 1.0, "", flags | kFlagStepped, group);
  const int octaveOffset = middleCisC4 ? 1 : 2;
  for (int i = 0; i <= highestNote - lowestNote; ++i)
  {
    // Floor division keeps notes below 0 inside the name table and in the octave below.
    const int note = lowestNote + i;
    // Example: note -1 gives octave -((11+1)/12) = -1 and table index -1+12 = 11, which is "B ".
    // Note 60 gives octave 5 and index 0, shown as "C 3", or as "C 4" when middleCisC4 is set.
    const int octave = note >= 0 ? note / 12 : -((11 - note) / 12);
    WDL_String text;
    text.SetFormatted(MAX_PARAM_DISPLAY_LEN - 1, "%s%i", kNoteNames[note - octave * 12], octave - octaveOffset);
    SetDisplayText(i, text.Get());
  }
}

void IParam::Init(const IParam& source, const char* searchStr, const char* replaceStr, const char* newGroup)
{
  if (mType == kTypeNone)
    mType = source.mType;

  WDL_String name(source.mName);
  // A null or empty search text leaves the name unchanged. Only the first occurrence is replaced.
  const char* found = searchStr && *searchStr ? std::strstr(source.mName, searchStr) : nullptr;
  if (found != nullptr)
  {
    const int prefixLen = static_cast<int>(found - source.mName);
    // Example: "Gain L" with search "L" and replacement "R" keeps the prefix "Gain " and becomes
    // "Gain R".
    name.Set(prefixLen > 0 ? source.mName : "", prefixLen);
    name.Append(replaceStr);
    name.Append(found + std::strlen(searchStr));
  }
  // An empty or null newGroup keeps the source's group.
  const char* group = newGroup && *newGroup ? newGroup : source.mGroup;
  InitDouble(name.Get(), source.mDefault, source.mMin, source.mMax, source.mStep, source.mLabel, source.mFlags, group,
             *source.mShape, source.mUnit, source.mDisplayFunction);
  // Counted first: a parameter copied onto itself must not walk the texts it is appending.
  const int nTexts = source.NDisplayTexts();
  for (int i = 0; i < nTexts; ++i)
  {
    double value = 0.0;
    const char* text = source.GetDisplayTextAtIdx(i, &value);
    SetDisplayText(value, text);
  }
}

// ---- values

double IParam::RoundToStep(double value) const
{
  // A zero step has no grid to round to.
  return mStep != 0.0 ? std::round(value / mStep) * mStep : value;
}

double IParam::Constrain(double value) const
{
  // Rounding happens only for stepped parameters. Example: step 0.5 turns 1.3 into 1.5, and the
  // clamp follows.
  if (GetStepped())
    value = RoundToStep(value);
  return std::clamp(value, mMin, mMax);
}

double IParam::FromNormalized(double normalized) const
{
  // The result is constrained after the shape, so a normalized value outside 0..1 still lands
  // inside the range.
  return Constrain(mShape->NormalizedToValue(normalized, *this));
}

double IParam::ToNormalized(double value) const
{
  return mShape->ValueToNormalized(Constrain(value), *this);
}

// ---- display texts

void IParam::SetDisplayText(double value, const char* text)
{
  DisplayText entry{};
  entry.mValue = value;
  CopyField(entry.mText, text);
  // Entries are only appended. A second text for the same value is kept, but lookups return the
  // first match.
  mDisplayTexts.Add(entry);
}

const char* IParam::GetDisplayTextAtIdx(int idx, double* value) const
{
  // Outside the list, *value is left untouched.
  if (idx < 0 || idx >= NDisplayTexts())
    return "";
  const DisplayText& entry = mDisplayTexts.Get()[idx];
  if (value)
    *value = entry.mValue;
  return entry.mText;
}

const char* IParam::GetDisplayText(double value) const
{
  // Values are compared for exact equality, so 0.9999 does not find the text stored for 1.
  for (int i = 0; i < NDisplayTexts(); ++i)
    if (mDisplayTexts.Get()[i].mValue == value)
      return mDisplayTexts.Get()[i].mText;
  return "";
}

bool IParam::MapDisplayText(const char* text, double* value) const
{
  return FindDisplayText(
    text, [](const char* a, const char* b) { return std::strcmp(a, b) == 0; }, value);
}

bool IParam::FindDisplayText(const char* text, bool (*same)(const char*, const char*), double* value) const
{
  // A null text skips the loop and returns false.
  for (int i = 0; i < NDisplayTexts() && text; ++i)
  {
    if (same(mDisplayTexts.Get()[i].mText, text))
    {
      if (value)
        *value = mDisplayTexts.Get()[i].mValue;
      return true;
    }
  }
  return false;
}

// ---- text

const char* IParam::GetLabel() const
{
  // The value is truncated first. Example: 0.7 looks up the text for 0, and a non-empty text there
  // hides the label.
  return *GetDisplayText(std::trunc(Value())) ? "" : mLabel;
}

void IParam::GetDisplay(double value, bool normalized, WDL_String& out, bool withDisplayText) const
{
  // A normalized input is mapped and constrained before anything is shown.
  if (normalized)
    value = FromNormalized(value);

  // A display function takes precedence over both the texts and the number formatting.
  if (mDisplayFunction)
  {
    mDisplayFunction(value, out);
    return;
  }

  if (withDisplayText)
  {
    const char* text = GetDisplayText(value);
    if (*text)
    {
      out.Set(text, MAX_PARAM_DISPLAY_LEN);
      return;
    }
  }

  // Negation applies only to the shown number. Example: value 3 with the negate flag shows -3.
  const double shown = GetNegateDisplay() ? -value : value;
  // Whole numbers round halves away from zero, as stepping does, and never carry a forced sign.
  const bool whole = mDisplayPrecision == 0;
  out.Set(FormatDecimal(whole ? std::round(shown) : shown, mDisplayPrecision, GetSignDisplay() && !whole).c_str(),
          MAX_PARAM_DISPLAY_LEN);
}

void IParam::GetDisplayWithLabel(WDL_String& out, bool withDisplayText) const
{
  GetDisplay(Value(), false, out, withDisplayText);
  const char* label = GetLabel();
  // The label is appended with a blank only when it is non-empty.
  if (*label)
  {
    out.Append(" ");
    out.Append(label);
  }
}

double IParam::StringToValue(const char* text, bool* found) const
{
  // Blanks around a typed text are no part of it (an entry field or a host may leave them), and a
  // typed "ON" or "lowpass" means the text it differs from only in case; an exact match wins.
  const std::string typed = TrimBlanks(text ? text : "");
  double value = 0.0;
  // The exact match is tried first, so if both "On" and "ON" are texts, typing "ON" picks its own
  // entry.
  const bool named = MapDisplayText(typed.c_str(), &value) || FindDisplayText(typed.c_str(), EqualIgnoringCase, &value);
  // A list or a switch holds nothing but its items: taking some item for a text that names none
  // would change the value behind the user's back.
  const bool itemsOnly = mType == kTypeBool || mType == kTypeEnum;
  if (found)
    *found = named || !itemsOnly;
  if (named || itemsOnly)
    return value;
  value = ReadDecimal(typed.c_str());
  // Undoes the display negation. Example: with the negate flag set, typing -3 gives 3.
  if (GetNegateDisplay())
    value = -value;
  // The typed number is rounded and clamped like any stored value.
  return Constrain(value);
}

void IParam::GetJSON(WDL_String& json, int index) const
{
  // Indexed by EParamType. Index 0, for none, is null and is skipped by the range check below.
  static const char* const kTypeNames[] = {nullptr, "bool", "int", "enum", "float"};
  json.AppendFormatted(MAX_PARAM_JSON_PIECE_LEN, "{");
  json.AppendFormatted(MAX_PARAM_JSON_PIECE_LEN, "\"id\":%i, ", index);
  json.AppendFormatted(MAX_PARAM_JSON_PIECE_LEN, "\"name\":\"%s\", ", mName);
  if (mType > kTypeNone && mType <= kTypeDouble)
    json.AppendFormatted(MAX_PARAM_JSON_PIECE_LEN, "\"type\":\"%s\", ", kTypeNames[mType]);
  // Range and default are written with 6 decimals and no forced sign.
  json.AppendFormatted(MAX_PARAM_JSON_PIECE_LEN, "\"min\":%s, ", FormatDecimal(mMin, 6, false).c_str());
  json.AppendFormatted(MAX_PARAM_JSON_PIECE_LEN, "\"max\":%s, ", FormatDecimal(mMax, 6, false).c_str());
  json.AppendFormatted(MAX_PARAM_JSON_PIECE_LEN, "\"default\":%s, ", FormatDecimal(mDefault, 6, false).c_str());
  // The curve is written as its EDisplayType number.
  json.AppendFormatted(MAX_PARAM_JSON_PIECE_LEN, "\"display_type\":%i, ", static_cast<int>(mShape->GetDisplayType()));
  json.AppendFormatted(MAX_PARAM_JSON_PIECE_LEN, "\"rate\":\"control\"");
  json.AppendFormatted(MAX_PARAM_JSON_PIECE_LEN, "}");
}

// ---- accessors

void IParam::GetBounds(double& lo, double& hi) const
{
  lo = mMin;
  hi = mMax;
}

IParam::EShapeIDs IParam::GetShapeID() const
{
  // Only these exact shape classes are recognised. Any other shape gives kShapeUnknown.
  if (dynamic_cast<const ShapeLinear*>(mShape.get()))
    return kShapeLinear;
  if (dynamic_cast<const ShapePowCurve*>(mShape.get()))
    return kShapePowCurve;
  if (dynamic_cast<const ShapeExp*>(mShape.get()))
    return kShapeExponential;
  return kShapeUnknown;
}

double IParam::GetShapeValue() const
{
  const auto* pow = dynamic_cast<const ShapePowCurve*>(mShape.get());
  // Any shape other than a power curve gives 0.
  return pow ? pow->mShape : 0.0;
}

} // namespace iplug
