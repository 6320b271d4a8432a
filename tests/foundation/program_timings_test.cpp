// The program's long waits keep the values the dialogs and the instance channel are made with unless a
// test shortens them.
#include "foundation/program_timings.h"

#include <gtest/gtest.h>

TEST(ProgramTimings, DefaultsAreTheProgramsOwnWaits)
{
    const ProgramTimings& timings = GetProgramTimings();
    EXPECT_EQ(4000, timings.alertLifeMs);
    EXPECT_EQ(2000, timings.progressNoticeMs);
    EXPECT_EQ(2000, timings.instancePeerTimeoutMs);
    EXPECT_EQ(5000, timings.attentionMs);
    EXPECT_EQ(2000, timings.instanceConnectAttempts * timings.instanceConnectPauseMs)
        << "a second start looks for the first for two seconds";
}
