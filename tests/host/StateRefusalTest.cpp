// A state the instance refuses leaves it exactly as it was: every parameter, both samples and their
// paths, and the bypass flag it saves.
#include "tests/host/BrimvaleModuleFixture.h"

#include <cstring>
#include <vector>

using namespace testhost;
using namespace Steinberg;

using StateRefusalTest = BrimvaleModuleTest;

namespace
{

std::vector<char> Cut(const std::vector<char>& bytes, size_t size)
{
  return {bytes.begin(), bytes.begin() + static_cast<long>(size)};
}

} // namespace

TEST_F(StateRefusalTest, ARefusedStateChangesNothing)
{
  const std::string wavA = WriteTestWav("a.wav");
  const std::string wavB = WriteTestWav("b.wav", 0.5);
  auto instance = MakeInstance();
  auto donor = MakeInstance();
  ASSERT_TRUE(instance && donor);

  BrimvaleState kept = StateOf(*instance);
  kept.pathA = wavA;
  kept.pathB = wavB;
  kept.params[34] = 0.5;
  kept.params[16] = 0.25;
  kept.bypass = 1;
  ASSERT_EQ(instance->SetState(kept.Bytes()), kResultOk);
  const BrimvaleState was = StateOf(*instance);
  std::vector<char> before;
  ASSERT_TRUE(instance->GetState(before));

  // A real saved state that differs from the instance's in every parameter, path and the bypass
  // flag, so that anything taken from a damaged copy of it shows.
  BrimvaleState other = StateOf(*donor);
  other.pathA = wavB;
  other.pathB = wavA;
  for (size_t i = 0; i < other.params.size(); ++i)
    other.params[i] = was.params[i] == 0.0 ? 0.5 : was.params[i] * 0.75;
  ASSERT_EQ(donor->SetState(other.Bytes()), kResultOk);
  std::vector<char> saved;
  ASSERT_TRUE(donor->GetState(saved));
  ASSERT_NE(saved, before);

  const size_t pathsEnd = 16 + wavA.size() + wavB.size();
  std::vector<char> wrongVersion = saved;
  wrongVersion[4] = 2;
  // The values alone, without the header, and another plug-in's state: both read as bare values.
  const std::vector<char> bareValues(saved.begin() + static_cast<long>(pathsEnd), saved.end() - 4);
  std::vector<char> foreign = {'O', 't', 'h', 'r', 1, 0, 0, 0};
  foreign.insert(foreign.end(), bareValues.begin(), bareValues.begin() + 20 * 8);
  const struct
  {
    const char* name;
    std::vector<char> bytes;
  } cases[] = {
    {"cut inside the magic", Cut(saved, 2)},
    {"cut inside path A", Cut(saved, 12 + wavA.size() / 2)},
    {"cut inside path B", Cut(saved, pathsEnd - 3)},
    {"cut inside the values", Cut(saved, pathsEnd + 8 * 20 + 3)},
    {"cut inside the bypass flag", Cut(saved, saved.size() - 2)},
    {"no bypass flag", Cut(saved, saved.size() - 4)},
    {"wrong version", wrongVersion},
    {"bare values without a bypass flag", bareValues},
    {"bare values cut short", Cut(bareValues, 8 * 30)},
    {"another plug-in's state", foreign},
  };
  for (const auto& c : cases)
  {
    EXPECT_EQ(instance->SetState(c.bytes), kResultFalse) << c.name;
    const BrimvaleState now = StateOf(*instance);
    EXPECT_EQ(now.pathA, wavA) << c.name;
    EXPECT_EQ(now.pathB, wavB) << c.name;
    for (size_t i = 0; i < was.params.size(); ++i)
      EXPECT_DOUBLE_EQ(now.params[i], was.params[i]) << c.name << ", parameter " << i;
    std::vector<char> after;
    ASSERT_TRUE(instance->GetState(after));
    EXPECT_EQ(after, before) << c.name;
  }
}
