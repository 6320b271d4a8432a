/*
 * Checks where CAlertPositionTable puts each new alert and how it forgets closed ones. An owner is
 * handed over as an address, and each address has its own stack. InsertInMap picks and records a
 * place, RemoveFromMap takes it out, and later inserts build on what is still recorded, so the
 * order of calls decides the expected points.
 */
#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "shell/logic/desktop_alert_table.h"

namespace {

// The expected points rest on these sizes and a margin of 5: x is 800 - 300 - 5 = 495 and the
// first y is 600 - 60 - 5 = 535. Each further alert lies 60 + 5 = 65 higher.
const AlertRect kOwner{0, 0, 800, 600};
const AlertRect kAlert{0, 0, 300, 60};

class AlertStackTest : public ::testing::Test {
protected:
    CAlertPositionTable table;
    int owner = 0;   // stands for a window
    int other = 0;
};

TEST_F(AlertStackTest, AlertsStackUpwardsFromTheOwnersBottomRight)
{
    struct Step {
        int id;
        AlertPoint expected;
    };
    const Step steps[] = {{1, {495, 535}}, {2, {495, 470}}, {3, {495, 405}}};
    for (const Step& s : steps)
        EXPECT_EQ(table.InsertInMap(&owner, s.id, &kOwner, kAlert), s.expected) << "alert " << s.id;
    EXPECT_EQ(table.CountFor(&owner), 3u);
}

TEST_F(AlertStackTest, AClosedAlertLeavesAGapThatIsNotRefilled)
{
    table.InsertInMap(&owner, 1, &kOwner, kAlert);
    table.InsertInMap(&owner, 2, &kOwner, kAlert);
    table.InsertInMap(&owner, 3, &kOwner, kAlert);
    EXPECT_TRUE(table.RemoveFromMap(&owner, 2));
    EXPECT_FALSE(table.Contains(&owner, 2));
    // Alert 3 is still at 405, so the next lands at 405 - 65 = 340 and the free place at 470 is
    // passed over.
    EXPECT_EQ(table.InsertInMap(&owner, 4, &kOwner, kAlert), (AlertPoint{495, 340}));
    // With the highest closed, the next goes above the highest still open.
    EXPECT_TRUE(table.RemoveFromMap(&owner, 4));
    EXPECT_EQ(table.InsertInMap(&owner, 5, &kOwner, kAlert), (AlertPoint{495, 340}));
}

TEST_F(AlertStackTest, OwnerWithoutAlertsIsForgottenAndStartsAtTheBottomAgain)
{
    table.InsertInMap(&owner, 1, &kOwner, kAlert);
    table.InsertInMap(&owner, 2, &kOwner, kAlert);
    EXPECT_TRUE(table.RemoveFromMap(&owner, 1));
    EXPECT_TRUE(table.RemoveFromMap(&owner, 2));
    EXPECT_EQ(table.OwnerCount(), 0u);
    EXPECT_EQ(table.InsertInMap(&owner, 3, &kOwner, kAlert), (AlertPoint{495, 535}));
}

TEST_F(AlertStackTest, OwnersStackIndependently)
{
    const AlertRect otherRect{1000, 100, 400, 300};
    table.InsertInMap(&owner, 1, &kOwner, kAlert);
    EXPECT_EQ(table.InsertInMap(&other, 2, &otherRect, kAlert), (AlertPoint{1095, 335}));
    EXPECT_EQ(table.InsertInMap(&owner, 3, &kOwner, kAlert), (AlertPoint{495, 470}));
    EXPECT_EQ(table.OwnerCount(), 2u);
}

// With no rectangle to align to, the first alert's own position is the base of the stack; the
// second goes to 200 - 65 = 135.
TEST_F(AlertStackTest, WithoutOwnerTheAlertKeepsItsPlaceThenStacksAboveIt)
{
    const AlertRect own{100, 200, 300, 60};
    EXPECT_EQ(table.InsertInMap(nullptr, 1, nullptr, own), (AlertPoint{100, 200}));
    EXPECT_EQ(table.InsertInMap(nullptr, 2, nullptr, own), (AlertPoint{100, 135}));
}

TEST_F(AlertStackTest, RemovingAnUnknownAlertIsReportedAndChangesNothing)
{
    table.InsertInMap(&owner, 1, &kOwner, kAlert);
    EXPECT_FALSE(table.RemoveFromMap(&other, 1));
    EXPECT_FALSE(table.RemoveFromMap(&owner, 9));
    EXPECT_TRUE(table.Contains(&owner, 1));
}

TEST(AlertSequence, IdsIncrease)
{
    const int first = NextAlertSequenceId();
    // Other callers in the process may have drawn ids before, so the first value has just a lower
    // bound.
    EXPECT_GE(first, 1);
    EXPECT_EQ(NextAlertSequenceId(), first + 1);
}

TEST(AlertTableLock, ConcurrentInsertAndRemoveKeepTheTableConsistent)
{
    CAlertPositionTable table;
    std::vector<int> owners(4);
    std::vector<std::thread> threads;
    for (std::size_t t = 0; t < owners.size(); ++t) {
        // t is copied because the loop changes it while the threads run. The table is shared, and
        // owners keeps its size, so the addresses used as keys stay valid.
        threads.emplace_back([&, t] {
            for (int i = 0; i < 500; ++i) {
                table.InsertInMap(&owners[t], i, &kOwner, kAlert);
                // Each odd i removes the even id before it, so the 250 odd ids out of 500 remain.
                if (i % 2 == 1)
                    table.RemoveFromMap(&owners[t], i - 1);
            }
        });
    }
    for (auto& th : threads)
        th.join();
    // The reference matters: a copy would have another address and so name another owner.
    for (const int& o : owners)
        EXPECT_EQ(table.CountFor(&o), 250u);
}

}  // namespace
