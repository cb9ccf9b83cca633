// Every parameter's text, as a host shows it and reads a typed or stored one back, under the
// comma-decimal locale a host may have set for the whole process.
#include "tests/plugin/ObservedBrimvale.h"
#include "tests/support/CommaDecimalLocale.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <sstream>

TEST(BrimvaleParamText, EveryValueReadsBackFromItsTextWithinHalfAStep)
{
  const CommaDecimalLocale locale;
  if (!locale.Unavailable().empty())
    GTEST_SKIP() << "no comma-decimal locale: " << locale.Unavailable();

  auto plug = MakeObserved();
  ASSERT_EQ(plug->NParams(), 37);
  constexpr int kPoints = 20000;
  for (int i = 0; i < plug->NParams(); ++i)
  {
    const iplug::IParam& param = *plug->GetParam(i);
    // The text is the value rounded to the step's decimals, so reading it back lands within half a
    // step (less the rounding of the arithmetic itself).
    const double tolerance = param.GetStep() / 2.0 + 1e-9 * std::max(std::abs(param.GetMin()), param.GetMax());
    int misses = 0;
    std::ostringstream first;
    for (int k = 0; k <= kPoints; ++k)
    {
      const double normalized = static_cast<double>(k) / kPoints;
      const double value = param.FromNormalized(normalized);
      iplug::WDL_String text;
      param.GetDisplay(normalized, true, text);
      const double back = param.StringToValue(text.Get());
      if (std::abs(back - value) > tolerance && misses++ == 0)
        first << value << " shows \"" << text.Get() << "\", which reads as " << back;
    }
    EXPECT_EQ(misses, 0) << param.GetName() << ": " << first.str();
  }
}
