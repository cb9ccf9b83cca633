// On a Mac the wide builds follow what the system says of the processor (sysctlbyname), here the
// sysctl stand-in as a test scripts it.
#include "engine/cloudseed/WideVectors.h"

#include "StandIns/Sysctl.h"

#include <gtest/gtest.h>

namespace
{
class WideVectorsOnMac : public testing::Test
{
protected:
  void TearDown() override
  {
    StandInSetAvx2Answer(StandInAvx2Answer::kThisProcessor);
    Cloudseed::UseWideVectors(mChosen);
  }

private:
  bool mChosen = Cloudseed::WideVectorsAvailable();
};

TEST_F(WideVectorsOnMac, FollowTheSystemsAnswer)
{
  struct Case
  {
    StandInAvx2Answer answer;
    bool wide;
    const char* what;
  };
  const Case cases[] = {
    {StandInAvx2Answer::kPresent, true, "the processor has AVX2"},
    {StandInAvx2Answer::kAbsent, false, "the processor lacks AVX2"},
    {StandInAvx2Answer::kNameMissing, false, "the system does not know the setting"},
  };
  for (const Case& c : cases)
  {
    StandInSetAvx2Answer(c.answer);
    EXPECT_EQ(Cloudseed::ProcessorHasWideVectors(), c.wide) << c.what;
    EXPECT_EQ(Cloudseed::UseWideVectors(true), c.wide) << c.what;
  }
}
} // namespace
