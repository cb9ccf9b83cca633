// Parameter values as text under a host's comma-decimal locale: written with a point, read with a
// point or a comma, and display texts found whatever their letter case and the blanks around them.
#include "iplug/IPlugParameter.h"

#include "tests/support/CommaDecimalLocale.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <optional>
#include <string>

using iplug::IParam;
using iplug::WDL_String;

namespace
{
// Holds a CommaDecimalLocale for the whole of each test. SetUp skips the test when Unavailable()
// gives a reason, because without a comma locale these checks would prove nothing.
class IParamTextUnderCommaLocale : public testing::Test
{
protected:
  void SetUp() override
  {
    if (!mLocale.Unavailable().empty())
      GTEST_SKIP() << "no comma-decimal locale: " << mLocale.Unavailable();
  }

  CommaDecimalLocale mLocale;
};

TEST_F(IParamTextUnderCommaLocale, NumbersAreWrittenWithAPointAndZeroHasNoSign)
{
  const struct
  {
    const char* name;
    int flags;
    double step;
    double value;
    const char* expected;
  } cases[] = {
    {"a plain fraction", 0, 0.001, 0.75, "0.750"},
    {"just below zero", 0, 0.1, -0.04, "0.0"},
    {"just below zero, two places", 0, 0.01, -0.004, "0.00"},
    {"negated just above zero", IParam::kFlagNegateDisplay, 0.1, 0.04, "0.0"},
    {"forced sign on a value shown as zero", IParam::kFlagSignDisplay, 0.01, 0.004, "0.00"},
    {"forced sign below zero shown as zero", IParam::kFlagSignDisplay, 0.01, -0.004, "0.00"},
    {"forced sign", IParam::kFlagSignDisplay, 0.1, 12.26, "+12.3"},
    {"negative", 0, 0.1, -3.25001, "-3.3"},
    {"rounding carries into the whole part", 0, 0.1, 6199.96, "6200.0"},
    {"the exact binary value decides: 2.675 is below the half", 0, 0.01, 2.675, "2.67"},
    {"and 0.0005 above it", 0, 0.001, 0.0005, "0.001"},
    {"an exact tie goes to the even digit", 0, 0.01, 0.125, "0.12"},
    {"whole numbers round halves away from zero", 0, 1.0, -2.5, "-3"},
    {"a whole number just below zero", 0, 1.0, -0.4, "0"},
    {"the smallest double", 0, 1e-7, -5e-324, "0.000000"},
    {"a large value keeps every digit", 0, 0.01, 1e20, "100000000000000000000.00"},
    {"the largest double, cut to the field", 0, 1.0, DBL_MAX, "17976931348623157081452742373170"},
  };
  // Values round to the step's places from their exact binary value, with exact ties going to the
  // even digit, while whole steps round halves away from zero. Anything that rounds to zero prints
  // unsigned, even with the sign flag or negation. Large values keep every digit, and DBL_MAX is
  // cut to 32 characters.
  for (const auto& c : cases)
  {
    IParam p;
    p.InitDouble("x", 0.0, -10.0, 10.0, c.step, "", c.flags);
    WDL_String out;
    p.GetDisplay(c.value, false, out);
    EXPECT_STREQ(out.Get(), c.expected) << c.name;
  }
}

TEST_F(IParamTextUnderCommaLocale, NumbersAreReadWithAPointOrAComma)
{
  IParam gain;
  gain.InitGain("Gain", 0.0, -60.0, 12.0, 0.1);
  IParam wide;
  wide.InitDouble("Wide", 0.0, -1e30, 1e30, 0.0);
  const struct
  {
    const IParam* param;
    const char* text;
    double expected;
  } cases[] = {
    {&gain, "0,75", 0.75},
    {&gain, "0.75", 0.75},
    {&gain, "-6,5 dB", -6.5},
    {&gain, "  -0,25", -0.25},
    {&gain, ",5", 0.5},
    {&gain, "3,", 3.0},
    {&wide, "1,5e1", 15.0},
    {&gain, "1.000,5", 1.0},
    {&gain, "1e999", 12.0},
    {&gain, ",", 0.0},
    {&wide, "0,1234567890123456789012345", 0.12345678901234568},
    {&wide, "123456789012345678901234567", 1.2345678901234568e26},
    {&wide, "2,5E-3", 0.0025},
    {&wide, "-1,5e-30", -1.5e-30},
    {&wide, "2e25", 2e25},
  };
  // Either a comma or a point is taken as the decimal mark, with leading blanks, trailing units, a
  // bare leading or trailing mark, and exponents. "1.000,5" stops at the second mark and gives 1,
  // and a lone comma gives 0. Long digit strings round to the nearest double, and 1e999 clamps to
  // the gain maximum.
  for (const auto& c : cases)
    EXPECT_DOUBLE_EQ(c.param->StringToValue(c.text), c.expected) << c.param->GetName() << ": " << c.text;
}

// Runs under whatever locale is current. found reports whether the text named an item, or, for a
// numeric parameter, whether a number was read.
TEST(IParamText, TypedTextsNameItemsInAnyCaseAndWithinBlanks)
{
  IParam mode;
  mode.InitEnum("Mode", 0, {"Lowpass", "Highpass", "Ramp Up"});
  IParam speedMode;
  speedMode.InitBool("Speed Mode", false, "", 0, "", "RATE", "SEMI");
  IParam play;
  play.InitBool("Play", false);
  IParam twins;
  twins.InitEnum("Twins", 0, {"a", "A", "b"});
  IParam gain;
  gain.InitGain("Gain", 0.0, -60.0, 12.0, 0.1);
  // An empty optional marks a case where found must stay false.
  const std::optional<double> kNamesNoItem;
  const struct
  {
    const IParam* param;
    const char* text;
    std::optional<double> expected;
  } cases[] = {
    // Exact, then in other letter case, where an exact match wins ("a" and "A" are both items).
    {&mode, "Highpass", 1.0},
    {&twins, "A", 1.0},
    {&mode, "HIGHPASS", 1.0},
    {&mode, "ramp up", 2.0},
    {&mode, "rAMP uP", 2.0},
    {&speedMode, "semi", 1.0},
    {&speedMode, "Rate", 0.0},
    {&play, "ON", 1.0},
    {&twins, "B", 2.0},
    // Blanks around the item.
    {&mode, "Highpass ", 1.0},
    {&mode, " \tramp up\r\n", 2.0},
    {&play, "On ", 1.0},
    {&twins, " A ", 1.0},
    // No item: blanks inside one count, and a number is none.
    {&mode, "Ramp", kNamesNoItem},
    {&mode, "Ramp  Up", kNamesNoItem},
    {&mode, "", kNamesNoItem},
    {&mode, "  ", kNamesNoItem},
    {&mode, "1", kNamesNoItem},
    {&play, "yes", kNamesNoItem},
    // A numeric parameter reads its number as before.
    {&gain, " -6.5 dB ", -6.5},
  };
  for (const auto& c : cases)
  {
    bool found = false;
    const double value = c.param->StringToValue(c.text, &found);
    EXPECT_EQ(found, c.expected.has_value()) << c.param->GetName() << ": \"" << c.text << '"';
    // The value is checked only when something is expected to be found.
    if (c.expected)
    {
      EXPECT_EQ(value, *c.expected) << c.param->GetName() << ": \"" << c.text << '"';
    }
  }
}

TEST_F(IParamTextUnderCommaLocale, JsonNumbersUseAPoint)
{
  IParam p;
  p.InitDouble("Cutoff", 6200.5, 20.0, 20000.0, 0.1);
  WDL_String json;
  // Under the comma locale the numbers still use a point, so the output stays valid JSON.
  p.GetJSON(json, 0);
  EXPECT_NE(std::string(json.Get()).find("\"min\":20.000000, \"max\":20000.000000, \"default\":6200.500000, "),
            std::string::npos)
    << json.Get();
}
} // namespace
