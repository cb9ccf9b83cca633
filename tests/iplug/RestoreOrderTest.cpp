// A restore refused as damaged changes nothing, so it takes nothing from a restore that started
// before it and commits after it: the two end as the order they started in would leave them.
#include <gtest/gtest.h>

#include "tests/iplug/InterruptedPlug.h"

using namespace iplug;
using namespace iplug::test;

TEST(RestoreOrder, ARefusedRestoreLeavesTheValuesToARestoreThatStartedBeforeIt)
{
  for (bool ownCommit : {false, true})
  {
    SCOPED_TRACE(ownCommit ? "a CommitState of the plug-in's own" : "the framework's CommitState");
    InterruptedPlug plug(3, 1, false, ownCommit);
    const Values before = LiveValues(plug);
    const IByteChunk earlier = ChunkOf({2.0, 3.0, 1.0});
    const IByteChunk cutShort = ChunkOf({7.0, 8.0}); // the third value is missing
    plug.duringPreparation = [&] {
      EXPECT_EQ(plug.RestoreState(cutShort, 0), -1);
      EXPECT_EQ(LiveValues(plug), before) << "a refused state changes nothing";
    };

    EXPECT_EQ(plug.RestoreState(earlier, 0), earlier.Size());
    EXPECT_FALSE(plug.duringPreparation) << "the refused restore ran while the earlier one prepared";
    EXPECT_EQ(LiveValues(plug), (Values{2.0, 3.0, 1.0}));
  }
}
