// The "Order" rows of the messages of a compared sequence diagram.
#include <gtest/gtest.h>

#include "tests/nodes/seqdiagram/SeqDiagramTestModel.h"

namespace {
using namespace seqtest;

// The order in which the messages are made, which decides between equal sequence numbers. m6 is
// not in the base and serves as the added message.
const std::vector<std::string> kMade{"m1", "m2", "m3", "m4", "m5", "m6"};
// The first list is the order of the messages; the second, empty here, gives single messages a
// sequence text of their own.
const SideMessages kBase{{"m1", "m2", "m3", "m4", "m5"}, {}};

// One comparison and the rows expected from it, by message name as left text, bar, right text. A
// message without a row is not listed.
struct OrderCase {
    const char* what;
    bool threeWay;
    SideMessages base, left, right;
    std::map<std::string, std::string> rows;
};

class MessageOrder : public ::testing::TestWithParam<OrderCase> {
protected:
    static void SetUpTestSuite() { install(); }
};

TEST_P(MessageOrder, RowsAsTheMovesSay)
{
    const OrderCase& c = GetParam();
    ThreeWayComparison cmp(sequenceVersion(c.base, c.left, c.right, kMade), c.threeWay, false);
    EXPECT_EQ(orderRows(cmp.root()), c.rows) << c.what;
}

// Without a base the texts say only that the place changed, not which way. Where m2 and m3 both
// have 2., the later made m3 comes first, so m2 counts as moved down. With the too long number m1
// and m2 both sort last; m2 was made later and precedes m1, which is the base's order, so no row
// appears.
const OrderCase kCases[] = {
    {"two-way: third on the left, first on the right", false, kBase, kBase,
     {{"m3", "m1", "m2", "m4", "m5"}, {}},
     {{"m3", "Changed on the Left|Changed on the Right"}}},
    {"from 2 to 4 on the left only; the passed messages are not marked", true, kBase,
     {{"m1", "m3", "m4", "m2", "m5"}, {}}, kBase, {{"m2", "Moved Down on the Left|"}}},
    {"up on the right only", true, kBase, kBase, {{"m4", "m1", "m2", "m3", "m5"}, {}},
     {{"m4", "|Moved Up on the Right"}}},
    {"moved on both sides: both texts in one row", true, kBase, {{"m1", "m3", "m4", "m2", "m5"}, {}},
     {{"m2", "m1", "m3", "m4", "m5"}, {}}, {{"m2", "Moved Down on the Left|Moved Up on the Right"}}},
    {"a sequence without digits sorts last", true, kBase, {{"m1", "m2", "m3", "m4", "m5"}, {{"m1", "a"}}}, kBase,
     {{"m1", "Moved Down on the Left|"}}},
    {"of two equal orders the later made comes first", true, kBase,
     {{"m1", "m2", "m3", "m4", "m5"}, {{"m2", "2."}, {"m3", "2."}}}, kBase, {{"m2", "Moved Down on the Left|"}}},
    {"a number too long sorts with the unnumbered messages", true, {{"m3", "m4", "m5", "m2", "m1"}, {}},
     {{"m3", "m4", "m5", "m2", "m1"}, {{"m1", "99999999999"}, {"m2", "x"}}}, {{"m3", "m4", "m5", "m2", "m1"}, {}},
     {}},
    {"renumbered in the same order: no row", true, kBase,
     {{"m1", "m2", "m3", "m4", "m5"}, {{"m1", "10."}, {"m2", "20."}, {"m3", "30."}, {"m4", "40."}, {"m5", "50."}}},
     kBase, {}},
    {"a deleted and an added message move nobody", true, kBase, {{"m1", "m3", "m4", "m5"}, {}},
     {{"m1", "m2", "m6", "m3", "m4", "m5"}, {}}, {}},
};

INSTANTIATE_TEST_SUITE_P(Cases, MessageOrder, ::testing::ValuesIn(kCases));

class SequenceAttribute : public ::testing::Test {
protected:
    static void SetUpTestSuite() { install(); }
};

TEST_F(SequenceAttribute, NeverShowsAsAnAttributeDifference)
{
    // The left side moves m2 behind m4, so there is a real change of order to show.
    ThreeWayComparison cmp(sequenceVersion(kBase, {{"m1", "m3", "m4", "m2", "m5"}, {}}, kBase, kMade), true, false);
    ASSERT_EQ(orderRows(cmp.root()).size(), 1u);
    int messages = 0;
    for (IZVTreeNode* node : messageNodes(sequenceNode(cmp.root()))) {
        ++messages;
        const CZVAttrRows* rows = node->getAttributeRows();
        ASSERT_NE(rows, nullptr);
        // The find result -1 means there is no such row; the move shows in the Order row instead.
        EXPECT_EQ(rows->find("Sequence"), -1) << node->getName();
        const bool moved = node->getName() == "m2";
        // Only m2 counts as changed; m3 and m4, which it passed, stay equal.
        EXPECT_EQ(node->isEqual(false), !moved) << node->getName();
    }
    // Makes sure that the loop saw all five messages and did not pass for lack of nodes.
    EXPECT_EQ(messages, 5);
}

} // namespace
