/*
 * Checks IParam on its own: its defaults, the Init calls that set range, step, shape, unit and
 * texts, the mapping between normalized and real values, the text it shows and the text it reads
 * back, and its JSON description. Each test builds a fresh IParam, calls an Init, then queries it.
 * The two helpers turn GetDisplay and GetDisplayWithLabel output into std::string so results
 * compare with EXPECT_EQ. Only the first Init fixes the type, so tests that need another type use
 * a new parameter.
 */
#include "iplug/IPlugParameter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

using iplug::IParam;
using iplug::WDL_String;

namespace
{
std::string Display(const IParam& p, double value, bool normalized = false, bool withDisplayText = true)
{
  WDL_String out;
  p.GetDisplay(value, normalized, out, withDisplayText);
  return out.Get();
}

// Returns the text for the parameter's current value followed by its label, as GetDisplayWithLabel
// writes it.
std::string DisplayWithLabel(const IParam& p)
{
  WDL_String out;
  p.GetDisplayWithLabel(out);
  return out.Get();
}

TEST(IParam, ANewParameterIsANeutralLinearRange)
{
  IParam p;
  EXPECT_EQ(p.Type(), IParam::kTypeNone);
  EXPECT_EQ(p.Unit(), IParam::kUnitCustom);
  EXPECT_EQ(p.Value(), 0.0);
  EXPECT_EQ(p.GetMin(), 0.0);
  EXPECT_EQ(p.GetMax(), 1.0);
  EXPECT_EQ(p.GetStep(), 1.0);
  EXPECT_EQ(p.GetShapeID(), IParam::kShapeLinear);
  EXPECT_EQ(p.NDisplayTexts(), 0);
  EXPECT_STREQ(p.GetName(), "");
}

TEST(IParam, InitDoubleRaisesAMaxBelowMinPlusStep)
{
  IParam p;
  // Max 2.1 is less than min plus step (2.0 + 0.5 = 2.5), so the maximum is raised to 2.5. The
  // default 0.0 lies below the new minimum and is clamped up to 2.0.
  p.InitDouble("x", 0.0, 2.0, 2.1, 0.5);
  EXPECT_EQ(p.GetMax(), 2.5);
  double lo = 0, hi = 0;
  p.GetBounds(lo, hi);
  EXPECT_EQ(lo, 2.0);
  EXPECT_EQ(hi, 2.5);
  EXPECT_EQ(p.Value(), 2.0) << "the default is clamped into the range";
}

TEST(IParam, DisplayPrecisionFollowsTheStep)
{
  const struct
  {
    double step;
    int precision;
  } cases[] = {{0.001, 3}, {0.25, 2}, {1e-7, 6}, {5.0, 0}, {0.1, 1}, {0.01, 2}, {0.5, 1}, {0.00001, 5}, {1.0, 0}};
  for (const auto& c : cases)
  {
    IParam p;
    p.InitDouble("x", 0.0, 0.0, 100.0, c.step);
    EXPECT_EQ(p.GetDisplayPrecision(), c.precision) << c.step;
  }
}

TEST(IParam, SteppedValuesRoundHalvesAwayFromZeroThenClamp)
{
  IParam p;
  p.InitInt("Steps", 0, 0, 10);
  // Normalized 0.25 over 0..10 is 2.5, and the half rounds away from zero to 3.
  EXPECT_EQ(p.FromNormalized(0.25), 3.0);
  EXPECT_EQ(Display(p, 0.25, true), "3");
  p.SetNormalized(0.25);
  EXPECT_EQ(p.Value(), 3.0);
  // -2.5 rounds to -3 and is then clamped to the minimum 0; 7.5 rounds to 8; 12 is past the
  // maximum and clamps to 10.
  EXPECT_EQ(p.Constrain(-2.5), 0.0);
  EXPECT_EQ(p.Constrain(7.5), 8.0);
  EXPECT_EQ(p.Constrain(12.0), 10.0);
  // ToNormalized works on the stepped value: 2.5 becomes 3, and 3 over the span of 10 is 0.3.
  EXPECT_EQ(p.ToNormalized(2.5), 0.3);

  IParam negative;
  negative.InitInt("Negative", 0, -10, 10);
  // With a range that reaches below zero, the rounding away from zero is visible: -2.5 stays at -3
  // instead of being clamped.
  EXPECT_EQ(negative.Constrain(-2.5), -3.0);
}

TEST(IParam, UnsteppedValuesAreOnlyClamped)
{
  IParam p;
  p.InitDouble("Level", 0.75, 0.0, 1.5, 0.001);
  // Step 0.001 without the stepped flag does not snap: 0.3333 of 1.5 stays 0.49995 rather than
  // becoming 0.500.
  EXPECT_DOUBLE_EQ(p.FromNormalized(0.3333), 0.49995);
  // Normalized inputs outside 0..1 clamp to the ends of the range.
  EXPECT_EQ(p.FromNormalized(2.0), 1.5);
  EXPECT_EQ(p.FromNormalized(-1.0), 0.0);
  EXPECT_DOUBLE_EQ(p.GetNormalized(), 0.5);
}

TEST(IParam, NumbersAreFormattedByPrecisionAndFlags)
{
  const struct
  {
    const char* name;
    int flags;
    double step;
    double value;
    const char* expected;
  } cases[] = {
    {"negative zero shows unsigned", 0, 0.01, -0.0, "0.00"},
    {"plain decimals", 0, 0.01, 1.5, "1.50"},
    {"sign flag, zero unsigned", IParam::kFlagSignDisplay, 0.01, 0.0, "0.00"},
    {"sign flag, positive", IParam::kFlagSignDisplay, 0.01, 1.5, "+1.50"},
    {"sign flag, negative", IParam::kFlagSignDisplay, 0.01, -1.5, "-1.50"},
    {"negate flag", IParam::kFlagNegateDisplay, 0.01, 1.5, "-1.50"},
    {"negate flag, zero", IParam::kFlagNegateDisplay, 0.01, 0.0, "0.00"},
    {"whole step, half rounds away", 0, 1.0, 2.5, "3"},
    {"whole step, negative half", 0, 1.0, -2.5, "-3"},
    {"whole step, small negative", 0, 1.0, -0.4, "0"},
    {"whole step, beyond int range", 0, 1.0, 1e12, "1000000000000"},
    {"unclamped value", 0, 0.01, 15.0, "15.00"},
    {"six decimals", 0, 1e-7, 0.1234567, "0.123457"},
  };
  // Every case uses the range -10..10, and 15.00 shows that values outside it are not clamped for
  // display. The step sets the decimals. The sign flag puts a + before positive values, and the
  // negate flag flips the sign. Zero never carries a sign, and a whole step prints every digit of
  // 1e12.
  for (const auto& c : cases)
  {
    IParam p;
    p.InitDouble("x", 0.0, -10.0, 10.0, c.step, "", c.flags);
    EXPECT_EQ(Display(p, c.value), c.expected) << c.name;
  }
}

TEST(IParam, DisplayTextsReplaceNumbersOnlyOnExactValues)
{
  IParam p;
  p.InitDouble("x", 0.0, 0.0, 10.0, 0.5);
  // A second text for the same value is kept as a separate entry (index 1 holds "uno"), but
  // display uses the first match, "one".
  p.SetDisplayText(1.0, "one");
  p.SetDisplayText(1.0, "uno");
  p.SetDisplayText(2.0, "");
  EXPECT_EQ(Display(p, 1.0), "one");
  EXPECT_EQ(Display(p, 1.0, false, false), "1.0");
  EXPECT_EQ(Display(p, 1.5), "1.5");
  EXPECT_EQ(Display(p, 2.0), "2.0") << "an empty text falls back to the number";
  EXPECT_EQ(Display(p, 0.1, true), "one") << "normalised 0.1 maps to 1.0";
  // A value without a text gives an empty string, not a null pointer.
  EXPECT_STREQ(p.GetDisplayText(3.0), "");
  double value = 0;
  EXPECT_STREQ(p.GetDisplayTextAtIdx(1, &value), "uno");
  EXPECT_EQ(value, 1.0);
  // Index 3 is past the three entries (1.0, 1.0 and 2.0), so an empty string comes back.
  EXPECT_STREQ(p.GetDisplayTextAtIdx(3), "");
  // MapDisplayText reports whether some text matches exactly and, when one does, puts its value in
  // value.
  EXPECT_TRUE(p.MapDisplayText("uno", &value));
  EXPECT_FALSE(p.MapDisplayText("UNO", &value)) << "matching is case-sensitive";
  EXPECT_FALSE(p.MapDisplayText(nullptr, &value));
}

TEST(IParam, ADisplayFunctionReplacesAllFormatting)
{
  IParam p;
  // The display function receives the real value and writes the whole output. Neither the display
  // text for 5.0 nor the step's precision applies, and normalized 0.25 is turned into 2.5 before
  // the function is called.
  p.InitDouble("x", 0.0, 0.0, 10.0, 1.0, "", 0, "", IParam::ShapeLinear(), IParam::kUnitCustom,
               [](double v, WDL_String& out) { out.SetFormatted(32, "<%g>", v); });
  p.SetDisplayText(5.0, "five");
  EXPECT_EQ(Display(p, 5.0), "<5>");
  EXPECT_EQ(Display(p, 0.25, true), "<2.5>");
}

TEST(IParam, BoolAndEnumTakeTheirTextsAndHideTheLabel)
{
  IParam play;
  // The label "switch" is dropped: a bool shows its text alone, so the label is empty and the
  // display is just "on".
  play.InitBool("Play", true, "switch", 0, "Sample A", "off", "on");
  EXPECT_EQ(play.Type(), IParam::kTypeBool);
  EXPECT_TRUE(play.GetStepped());
  EXPECT_EQ(play.Value(), 1.0);
  EXPECT_STREQ(play.GetLabel(), "");
  EXPECT_EQ(DisplayWithLabel(play), "on");

  IParam mode;
  // An enum's maximum is the item count minus one, here 2 for three items.
  mode.InitEnum("Mode", 1, {"Lowpass", "Highpass", "Bandpass"}, 0, "Filter");
  EXPECT_EQ(mode.Type(), IParam::kTypeEnum);
  EXPECT_EQ(mode.GetMax(), 2.0);
  EXPECT_STREQ(mode.GetGroup(), "Filter");
  EXPECT_EQ(DisplayWithLabel(mode), "Highpass");

  IParam counted;
  // The count form takes the item texts as trailing arguments. Without them, as in bare, there are
  // no texts, and the number is shown with the label, which the enum keeps in that case.
  counted.InitEnum("Counted", 0, 3, "lbl", 0, "", "a", "b", "c");
  EXPECT_EQ(counted.NDisplayTexts(), 3);
  EXPECT_STREQ(counted.GetDisplayText(2.0), "c");
  IParam bare;
  bare.InitEnum("Bare", 0, 4, "steps");
  EXPECT_EQ(bare.NDisplayTexts(), 0);
  EXPECT_EQ(DisplayWithLabel(bare), "0 steps");
}

TEST(IParam, TextInputMapsToValues)
{
  IParam mode;
  mode.InitEnum("Mode", 0, {"Sine", "Triangle", "Ramp Up"});
  IParam gain;
  gain.InitGain("Gain", 0.0, -60.0, 12.0, 0.1);
  IParam negated;
  negated.InitDouble("Neg", 0.0, -10.0, 10.0, 0.5, "", IParam::kFlagNegateDisplay | IParam::kFlagStepped);
  const struct
  {
    const IParam* param;
    const char* text;
    double expected;
  } cases[] = {
    {&mode, "Ramp Up", 2.0}, {&mode, "ramp up", 2.0}, {&mode, "1", 0.0},       {&gain, "-6.5 dB", -6.5},
    {&gain, "  3", 3.0},     {&gain, "none", 0.0},    {&gain, "0x10", 0.0},    {&gain, "nan", 0.0},
    {&gain, "1e999", 12.0},  {&gain, "-100", -60.0},  {&negated, "3.3", -3.5},
  };
  // Enum texts match in any letter case, and a digit string is not read as an index ("1" gives 0).
  // Numbers are read after leading blanks, and trailing units are ignored. "none", "0x10" and
  // "nan" give 0. An overflow clamps to the maximum and -100 to the minimum. The negated parameter
  // reads 3.3 as -3.3, which then steps to -3.5.
  for (const auto& c : cases)
    EXPECT_DOUBLE_EQ(c.param->StringToValue(c.text), c.expected) << c.param->GetName() << ": " << c.text;
}

TEST(IParam, LabelIsAppendedAfterOneBlank)
{
  IParam cutoff;
  cutoff.InitDouble("Cutoff", 6200.0, 20.0, 20000.0, 0.1, "Hz", 0, "Filter", IParam::ShapePowCurve(3.0),
                    IParam::kUnitFrequency);
  EXPECT_EQ(DisplayWithLabel(cutoff), "6200.0 Hz");
  IParam none;
  none.InitDouble("Blend", 0.5, 0.0, 1.0, 0.001);
  // An empty label adds nothing, not even the blank.
  EXPECT_EQ(DisplayWithLabel(none), "0.500");
}

TEST(IParam, PitchTextsNameEachNote)
{
  const struct
  {
    bool middleCisC4;
    const char* texts[3];
  } cases[] = {{true, {"B 3", "C 4", "C#4"}}, {false, {"B 2", "C 3", "C#3"}}};
  for (const auto& c : cases)
  {
    IParam p;
    // Notes 59..61 are held as an enum of three entries indexed from 0, so the maximum is 2.
    // middleCisC4 shifts every octave number by one.
    p.InitPitch("Note", 60, 59, 61, 0, "", c.middleCisC4);
    EXPECT_EQ(p.Type(), IParam::kTypeEnum);
    EXPECT_EQ(p.GetMax(), 2.0);
    ASSERT_EQ(p.NDisplayTexts(), 3);
    for (int i = 0; i < 3; ++i)
      EXPECT_STREQ(p.GetDisplayTextAtIdx(i), c.texts[i]) << i;
  }
  IParam low;
  low.InitPitch("Low", 0, -1, 0, 0, "", true);
  EXPECT_STREQ(low.GetDisplayTextAtIdx(0), "B -2") << "a note below 0 still has a name";
}

TEST(IParam, ShapesMapBothWays)
{
  const struct
  {
    const char* name;
    const IParam::Shape& shape;
    double min, max, normalized, value;
  } cases[] = {
    {"linear", IParam::ShapeLinear(), -100.0, 100.0, 0.75, 50.0},
    {"power 3", IParam::ShapePowCurve(3.0), 20.0, 20000.0, 0.5, 20.0 + 0.125 * 19980.0},
    {"power 0.5", IParam::ShapePowCurve(0.5), 0.0, 4.0, 0.25, 2.0},
    {"exponential", IParam::ShapeExp(), 20.0, 20000.0, 0.5, std::sqrt(20.0 * 20000.0)},
    {"exponential from 0", IParam::ShapeExp(), 0.0, 1.0, 0.0, 1e-8},
  };
  // Each shape is checked at one point in both directions and at the top end. Power 3 at 0.5 gives
  // 0.5^3 = 0.125 of the span. Power 0.5 at 0.25 gives sqrt(0.25) = 0.5 of 4, that is 2. The
  // exponential shape at 0.5 gives the geometric mean of 20 and 20000. From a minimum of 0, its
  // bottom value is 1e-8.
  for (const auto& c : cases)
  {
    IParam p;
    // Step 0 leaves values unsnapped, so the shape alone decides the results; the default is the
    // minimum.
    p.InitDouble(c.name, c.min, c.min, c.max, 0.0, "", 0, "", c.shape);
    // The tolerance scales with the value, and the tiny absolute term keeps the bound above zero
    // when the value is near zero.
    EXPECT_NEAR(p.FromNormalized(c.normalized), c.value, 1e-9 * std::abs(c.value) + 1e-15) << c.name;
    EXPECT_NEAR(p.GetShape().ValueToNormalized(c.value, p), c.normalized, 1e-12) << c.name;
    EXPECT_NEAR(p.FromNormalized(1.0), c.max, 1e-9 * c.max) << c.name;
  }
}

TEST(IParam, PowerCurveDisplayTypesFollowTheExponent)
{
  const struct
  {
    double exponent;
    int displayType;
  } cases[] = {{3.0, 6}, {2.6, 6}, {2.5, 4}, {2.0, 4}, {1.5, 0}, {1.0, 0}, {0.7, 0}, {0.5, 3}, {0.4, 3}, {0.3, 5}};
  // The display type follows the exponent: 6 at 2.6 and 3, 4 at 2 and 2.5, 0 from 0.7 to 1.5, 3 at
  // 0.4 and 0.5, and 5 at 0.3. It is the display_type that GetJSON writes.
  for (const auto& c : cases)
    EXPECT_EQ(IParam::ShapePowCurve(c.exponent).GetDisplayType(), c.displayType) << c.exponent;
  EXPECT_EQ(IParam::ShapeLinear().GetDisplayType(), 0);
  EXPECT_EQ(IParam::ShapeExp().GetDisplayType(), 1);
}

TEST(IParam, ShapeIdentityIsReported)
{
  IParam p;
  p.InitDouble("x", 0.0, 0.0, 1.0, 0.01, "", 0, "", IParam::ShapePowCurve(3.0));
  EXPECT_EQ(p.GetShapeID(), IParam::kShapePowCurve);
  EXPECT_EQ(p.GetShapeValue(), 3.0);
  // Re-initialising the same parameter as a frequency replaces its shape with the exponential one,
  // whose shape value is 0, and sets the frequency unit and the "Hz" label.
  p.InitFrequency("f", 1000.0, 20.0, 20000.0, 0.1);
  EXPECT_EQ(p.GetShapeID(), IParam::kShapeExponential);
  EXPECT_EQ(p.GetShapeValue(), 0.0);
  EXPECT_EQ(p.Unit(), IParam::kUnitFrequency);
  EXPECT_STREQ(p.GetLabel(), "Hz");
}

TEST(IParam, ConvenienceInitsSetLabelUnitAndStep)
{
  const struct
  {
    const char* name;
    void (*init)(IParam&);
    const char* label;
    IParam::EParamUnit unit;
    double step;
  } cases[] = {
    {"seconds", [](IParam& p) { p.InitSeconds("s", 1.0, 0.0, 10.0, 0.01); }, "Seconds", IParam::kUnitSeconds, 0.01},
    {"milliseconds", [](IParam& p) { p.InitMilliseconds("ms", 1.0, 0.0, 10.0); }, "ms", IParam::kUnitMilliseconds, 1.0},
    {"gain", [](IParam& p) { p.InitGain("g", 0.0, -60.0, 12.0, 0.5); }, "dB", IParam::kUnitDB, 0.5},
    {"percentage", [](IParam& p) { p.InitPercentage("pc", 50.0, 0.0, 100.0); }, "%", IParam::kUnitPercentage, 1.0},
    {"degrees", [](IParam& p) { p.InitAngleDegrees("a", 0.0, 0.0, 360.0); }, "degrees", IParam::kUnitDegrees, 1.0},
  };
  // Each convenience Init makes a double with its own label and unit and no stepped flag. Where no
  // step is passed (milliseconds, percentage, degrees), the step is 1.
  for (const auto& c : cases)
  {
    IParam p;
    c.init(p);
    EXPECT_EQ(p.Type(), IParam::kTypeDouble) << c.name;
    EXPECT_STREQ(p.GetLabel(), c.label) << c.name;
    EXPECT_EQ(p.Unit(), c.unit) << c.name;
    EXPECT_EQ(p.GetStep(), c.step) << c.name;
    EXPECT_FALSE(p.GetStepped()) << c.name;
  }
}

TEST(IParam, TheFirstInitFixesTheType)
{
  IParam p;
  p.InitInt("Count", 2, 0, 8);
  p.InitDouble("Count", 0.5, 0.0, 1.0, 0.1);
  EXPECT_EQ(p.Type(), IParam::kTypeInt);
}

TEST(IParam, CopyInitRenamesRegroupsAndKeepsTexts)
{
  IParam source;
  source.InitEnum("Motion A Shape", 2, {"Sine", "Triangle", "Ramp Up"}, 0, "Motion");
  IParam copy;
  // Initialising from another parameter replaces "A" with "B" in the name and takes the new group,
  // while the type, value and display texts are carried over.
  copy.Init(source, "A", "B", "Motion B");
  EXPECT_STREQ(copy.GetName(), "Motion B Shape");
  EXPECT_STREQ(copy.GetGroup(), "Motion B");
  EXPECT_EQ(copy.Type(), IParam::kTypeEnum);
  EXPECT_EQ(copy.Value(), 2.0);
  EXPECT_EQ(copy.NDisplayTexts(), 3);
  EXPECT_STREQ(copy.GetDisplayText(1.0), "Triangle");

  IParam curve;
  curve.InitDouble("Rate", 0.08, 0.01, 20.0, 0.001, "Hz", 0, "Motion", IParam::ShapePowCurve(3.0));
  IParam unchanged;
  // When the search text is absent the name stays as it is, and an empty group keeps the source's
  // group, shape and label.
  unchanged.Init(curve, "missing", "x", "");
  EXPECT_STREQ(unchanged.GetName(), "Rate");
  EXPECT_STREQ(unchanged.GetGroup(), "Motion");
  EXPECT_EQ(unchanged.GetShapeValue(), 3.0);
  EXPECT_STREQ(unchanged.GetLabel(), "Hz");

  // Copying onto itself with empty strings leaves a parameter that had no display texts still with
  // none.
  curve.Init(curve, "", "", "");
  EXPECT_EQ(curve.NDisplayTexts(), 0) << "a copy onto itself terminates";
}

TEST(IParam, OverlongTextsAreCutToTheirFields)
{
  const std::string longText(60, 'n');
  IParam p;
  // Name, group and display text are each cut to their first 31 characters.
  p.InitBool(longText.c_str(), false, longText.c_str(), 0, longText.c_str(), longText.c_str(), "on");
  EXPECT_EQ(std::string(p.GetName()), longText.substr(0, 31));
  EXPECT_EQ(std::string(p.GetGroup()), longText.substr(0, 31));
  EXPECT_EQ(std::string(p.GetDisplayText(0.0)), longText.substr(0, 31));
}

TEST(IParam, AZeroWidthRangeNormalisesToZero)
{
  IParam p;
  // With min equal to max the span is zero: GetNormalized gives 0, and every normalized input maps
  // back to 3.
  p.InitDouble("Fixed", 3.0, 3.0, 3.0, 0.0);
  EXPECT_EQ(p.GetNormalized(), 0.0);
  EXPECT_EQ(p.FromNormalized(0.7), 3.0);
}

TEST(IParam, JsonDescribesTheParameter)
{
  IParam p;
  p.InitDouble("Cutoff", 6200.0, 20.0, 20000.0, 0.1, "Hz", 0, "", IParam::ShapePowCurve(3.0));
  WDL_String json("[");
  // GetJSON appends to what the string already holds (the "["). It writes id, name, type, range
  // and default to six decimals, then the shape's display type and the rate.
  p.GetJSON(json, 18);
  EXPECT_STREQ(json.Get(), "[{\"id\":18, \"name\":\"Cutoff\", \"type\":\"float\", \"min\":20.000000, "
                           "\"max\":20000.000000, \"default\":6200.000000, \"display_type\":6, "
                           "\"rate\":\"control\"}");
  IParam untyped;
  WDL_String bare;
  // A parameter with no type writes no "type" field at all.
  untyped.GetJSON(bare, 0);
  EXPECT_EQ(std::string(bare.Get()).find("type\":\""), std::string::npos);
}
} // namespace
