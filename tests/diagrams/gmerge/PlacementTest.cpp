// Placing an item merged into a sequence chart and re-stacking the chart below it, read from
// the merged chart's items.
#include <gtest/gtest.h>

#include "platform/repository/Undoer.h"
#include "platform/util/QlNotify.h"
#include "tests/diagrams/gmerge/SeqMergeFixture.h"

namespace {
using namespace sdtest;

class Placement : public ::testing::Test {
protected:
    static void SetUpTestSuite() { install(); }
    void SetUp() override { qlResetNotifyForTests(); }
    void TearDown() override { qlResetNotifyForTests(); }
};

// m1 to m4 with their occurrences, as the base and one side have them.
SideMsgs common(int y0 = 2000, int step = 2000)
{
    return {{"m1", "a", "b", y0, Shape::Arrow, true},
            {"m2", "b", "c", y0 + step, Shape::Arrow, true},
            {"m3", "c", "a", y0 + 2 * step, Shape::Arrow, true},
            {"m4", "a", "b", y0 + 3 * step, Shape::Arrow, true}};
}

// The common messages with extra inserted before the one at index at.
SideMsgs with(SideMsgs msgs, std::size_t at, Msg extra)
{
    msgs.insert(msgs.begin() + std::ptrdiff_t(at), std::move(extra));
    return msgs;
}

TEST_F(Placement, AMessageTakenFromTheLeftLands1000BelowThePrecedingMessage)
{
    Talk talk(common(), with(common(1000, 3000), 1, {"M", "b", "c", 1500, Shape::Arrow, true}), common());
    ASSERT_NE(talk.openMerged(ModelSide::Right), nullptr);
    ASSERT_EQ(talk.mergedItem("M"), nullptr);
    CGIObject* copy = talk.take(ModelSide::Left, "M");
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(talk.mergedItem("M"), copy);
    EXPECT_EQ(talk.startY("m1"), 2000) << "nothing before the preceding anchor moves";
    EXPECT_EQ(talk.startY("M"), 3000);
    EXPECT_EQ(talk.endY("M"), 3000);
    EXPECT_EQ(talk.startY("m2"), 5000);
    EXPECT_EQ(talk.startY("m3"), 7000);
    EXPECT_EQ(talk.startY("m4"), 9000);
}

} // namespace
