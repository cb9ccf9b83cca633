/*
 * Checks how IPlugVST3Parameter presents an IParam to a VST3 host: the ParameterInfo it fills from
 * the IParam, the id and the unit, and text conversion in both directions. Params builds a bool, a
 * six-item enum, a power-curve double and a non-automatable double. Each test wraps them with
 * Steinberg::owned, so the reference-counted wrappers are released at the end of their scope. A
 * last test covers the built-in bypass parameter.
 */
#include "iplug/vst3/IPlugVST3Parameter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

using namespace iplug;
using namespace Steinberg::Vst;

namespace
{

std::u16string Text(const TChar* t)
{
  // The text is read up to its first zero character.
  return std::u16string(reinterpret_cast<const char16_t*>(t));
}

struct Params
{
  IParam boolParam, enumParam, cutoff, fixed;
  Params()
  {
    boolParam.InitBool("Sample A Play", true, "", 0, "Sample A", "off", "on");
    enumParam.InitEnum("Filter Mode", 0, {"Lowpass", "Highpass", "Bandpass", "Notch", "Peak", "Allpass"}, 0, "Filter");
    cutoff.InitDouble("Filter Cutoff", 6200.0, 20.0, 20000.0, 0.1, "Hz", 0, "Filter", IParam::ShapePowCurve(3.0),
                      IParam::kUnitFrequency);
    // Of the four, only this parameter is expected to report no flags at all.
    fixed.InitDouble("Fixed", 0.5, 0.0, 1.0, 0.001, "", IParam::kFlagCannotAutomate);
  }
};

} // namespace

TEST(VST3Parameter, DescribesItsIParamToTheHost)
{
  Params p;
  const struct
  {
    IParam* param;
    // The expected stepCount is the number of values minus one: 1 for the bool, 5 for the six
    // items and 0 for a continuous double.
    int32_t steps;
    int32_t flags;
    const char16_t* title;
    const char16_t* units;
  } cases[] = {
    {&p.boolParam, 1, ParameterInfo::kCanAutomate, u"Sample A Play", u""},
    {&p.enumParam, 5, ParameterInfo::kCanAutomate | ParameterInfo::kIsList, u"Filter Mode", u""},
    {&p.cutoff, 0, ParameterInfo::kCanAutomate, u"Filter Cutoff", u"Hz"},
    {&p.fixed, 0, 0, u"Fixed", u""},
  };
  for (const auto& c : cases)
  {
    // The id 7 and the unit 3 are expected back unchanged in info.id and info.unitId.
    auto host = Steinberg::owned(new IPlugVST3Parameter(c.param, 7, 3));
    const ParameterInfo& info = host->getInfo();
    EXPECT_EQ(info.stepCount, c.steps) << c.param->GetName();
    EXPECT_EQ(info.flags, c.flags) << c.param->GetName();
    EXPECT_EQ(Text(info.title), std::u16string(c.title));
    EXPECT_EQ(Text(info.units), std::u16string(c.units));
    EXPECT_EQ(info.id, 7u);
    EXPECT_EQ(info.unitId, 3);
    // The default is normalised by the IParam itself, so the cutoff's power curve is included.
    EXPECT_DOUBLE_EQ(info.defaultNormalizedValue, c.param->ToNormalized(c.param->GetDefault()));
    EXPECT_DOUBLE_EQ(host->getNormalized(), info.defaultNormalizedValue);
  }
  // The cutoff default lies on the power-3 curve, not on a straight line.
  EXPECT_NEAR(std::pow(p.cutoff.ToNormalized(6200.0), 3.0), (6200.0 - 20.0) / 19980.0, 1e-12);
}

TEST(VST3Parameter, TextsGoThroughTheIParamRules)
{
  Params p;
  auto mode = Steinberg::owned(new IPlugVST3Parameter(&p.enumParam, 23, 0));
  auto play = Steinberg::owned(new IPlugVST3Parameter(&p.boolParam, 0, 0));
  // A text that names no item is refused and leaves the host's value where it was.
  constexpr double kRefused = -1.0;
  const struct
  {
    IPlugVST3Parameter* param;
    const char16_t* text;
    // For the enum this is the item index over 5, so Notch, index 3, gives 0.6. Matching ignores
    // case and surrounding whitespace, and it accepts neither digits nor "true".
    double normalized;
  } cases[] = {
    {mode, u"Notch", 3.0 / 5.0}, {mode, u"NOTCH", 3.0 / 5.0}, {mode, u" Notch\t", 3.0 / 5.0},
    {mode, u"highpass ", 0.2},   {play, u"On ", 1.0},         {mode, u"no such mode", kRefused},
    {mode, u"", kRefused},       {mode, u"3", kRefused},      {play, u"true", kRefused},
  };
  for (const auto& c : cases)
  {
    // The UTF-16 text is printed so that a failing case names its input.
    const std::string shown = testing::PrintToString(std::u16string(c.text));
    ParamValue v = kRefused;
    EXPECT_EQ(c.param->fromString(reinterpret_cast<const TChar*>(c.text), v), c.normalized != kRefused) << shown;
    EXPECT_DOUBLE_EQ(v, c.normalized) << shown;
  }
  ParamValue v = -1.0;
  String128 text{};
  mode->toString(0.4, text); // 0.4 * 5 = 2
  EXPECT_EQ(Text(text), u"Bandpass");

  auto cutoff = Steinberg::owned(new IPlugVST3Parameter(&p.cutoff, 18, 0));
  // The text is taken as plain hertz, and toPlain brings the normalised value back to 1000 within
  // 1e-9.
  EXPECT_TRUE(cutoff->fromString(reinterpret_cast<const TChar*>(u"1000"), v));
  EXPECT_NEAR(cutoff->toPlain(v), 1000.0, 1e-9);
  // 99999 lies above the 20000 maximum and normalises to 1.0.
  EXPECT_TRUE(cutoff->fromString(reinterpret_cast<const TChar*>(u"99999"), v));
  EXPECT_DOUBLE_EQ(v, 1.0);
  cutoff->toString(cutoff->toNormalized(440.0), text);
  EXPECT_EQ(Text(text), u"440.0");
  // A plain value below the 20 minimum normalises to 0.
  EXPECT_DOUBLE_EQ(cutoff->toNormalized(-5.0), 0.0);
}

TEST(VST3Parameter, BypassIsAnAutomatableOffOnList)
{
  auto bypass = Steinberg::owned(new IPlugVST3BypassParameter());
  const ParameterInfo& info = bypass->getInfo();
  EXPECT_EQ(info.id, 0x10000u);
  EXPECT_EQ(info.flags, 0x10009);
  // Like the bool parameter, the bypass has two states and therefore one step.
  EXPECT_EQ(info.stepCount, 1);
  String128 text{};
  bypass->toString(1.0, text);
  EXPECT_EQ(Text(text), u"on");
}
