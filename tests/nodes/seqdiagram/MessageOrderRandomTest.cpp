// Message order on random three-way cases: the order loop ends, gives the same rows every run,
// leaves a side equal to the base without text and marks a single far move alone.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "tests/nodes/seqdiagram/SeqDiagramTestModel.h"

namespace {
using namespace seqtest;

// The setup runs once before the first test of the suite, not before each test.
class MessageOrderRandom : public ::testing::Test {
protected:
    static void SetUpTestSuite() { install(); }
};

// Consecutive names: names(3) gives m1, m2, m3.
std::vector<std::string> names(std::size_t n, std::size_t from = 1)
{
    std::vector<std::string> out;
    for (std::size_t i = 0; i < n; ++i) out.push_back("m" + std::to_string(from + i));
    return out;
}

// A reordered copy with some messages deleted and some added (added names from "n100").
std::vector<std::string> edited(std::vector<std::string> order, std::mt19937& rng, std::size_t& added)
{
    std::uniform_int_distribution<int> kind(0, 9);
    const int edits = std::uniform_int_distribution<int>(1, 6)(rng);
    // Stops when deletions have emptied the list, because the remainder by a size of zero is
    // undefined.
    for (int e = 0; e < edits && !order.empty(); ++e) {
        const std::size_t at = rng() % order.size();
        const int k = kind(rng);
        // Of the ten equally likely values six move a message, two delete one and two add one.
        if (k < 6) {
            // A copy, since erasing the element would leave a reference to it invalid.
            std::string m = order[at];
            order.erase(order.begin() + std::ptrdiff_t(at));
            // The size is read after the erase, and the added one allows the place behind the last
            // message. It also keeps the divisor above zero when the only message was taken out.
            order.insert(order.begin() + std::ptrdiff_t(rng() % (order.size() + 1)), m);
        } else if (k < 8) {
            order.erase(order.begin() + std::ptrdiff_t(at));
        } else {
            // The counter belongs to the caller and runs on over both sides, so left and right do
            // not add messages of the same name.
            order.insert(order.begin() + std::ptrdiff_t(at), "n" + std::to_string(100 + added++));
        }
    }
    // One time in ten the whole order is shuffled on top of the single edits.
    if (kind(rng) == 0) std::shuffle(order.begin(), order.end(), rng);
    return order;
}

std::map<std::string, std::string> compare(const SideMessages& base, const SideMessages& left,
                                           const SideMessages& right, const std::vector<std::string>& made)
{
    ThreeWayComparison cmp(sequenceVersion(base, left, right, made), true, false);
    return orderRows(cmp.root());
}

TEST_F(MessageOrderRandom, EndsRepeatsAndKeepsAnUnchangedSideClean)
{
    // A fixed seed, so that a failing round number can be run again with the same library.
    std::mt19937 rng(20261216);
    for (int round = 0; round < 500; ++round) {
        const std::size_t n = 1 + rng() % 40;
        SideMessages base{names(n), {}};
        std::size_t added = 0;
        std::vector<std::string> made = names(n);
        SideMessages left{edited(base.order, rng, added), {}};
        const bool rightUnchanged = rng() % 3 == 0;
        SideMessages right{rightUnchanged ? base.order : edited(base.order, rng, added), {}};
        // Names the added messages only after both sides are edited, when the counter is final.
        // made then holds each name that can occur on a side.
        for (std::size_t i = 0; i < added; ++i) made.push_back("n" + std::to_string(100 + i));
        // Some rounds make the messages in another order than the base's.
        if (rng() % 4 == 0) std::shuffle(made.begin(), made.end(), rng);

        const auto rows = compare(base, left, right, made);
        // Builds the whole comparison a second time from the same input; rows that depended on
        // memory addresses, for example, could differ here.
        ASSERT_EQ(compare(base, left, right, made), rows) << "round " << round;
        for (const auto& [message, texts] : rows) {
            // A row holds the left text, a bar and the right text. A bar alone would be a row that
            // says nothing.
            EXPECT_NE(texts, "|") << "round " << round << " " << message;
            if (rightUnchanged) {
                // The right side equals the base, so nothing may follow the bar.
                EXPECT_EQ(texts.back(), '|') << "round " << round << " " << message << " " << texts;
            }
        }
        // With the sides swapped the unchanged one is on the left, and its text before the bar
        // must be empty.
        const auto mirrored = compare(base, right, left, made);
        for (const auto& [message, texts] : mirrored)
            if (rightUnchanged) {
                EXPECT_EQ(texts.front(), '|') << "round " << round << " " << message << " " << texts;
            }
    }
}

TEST_F(MessageOrderRandom, OneMessageMovedFarIsTheOnlyOneMarked)
{
    std::mt19937 rng(7);
    for (int round = 0; round < 200; ++round) {
        const std::size_t n = 3 + rng() % 38;
        SideMessages base{names(n), {}};
        std::size_t from = rng() % n, to = rng() % n;
        while ((from > to ? from - to : to - from) < 2) to = rng() % n;
        std::vector<std::string> order = base.order;
        const std::string moved = order[from];
        order.erase(order.begin() + std::ptrdiff_t(from));
        // Inserting after the erase makes to the final index in both directions. From 0 to 2 in
        // m1, m2, m3, m4 gives m2, m3, m1, m4.
        order.insert(order.begin() + std::ptrdiff_t(to), moved);
        const bool onLeft = rng() % 2 == 0;
        const SideMessages changed{order, {}};
        const auto rows = compare(base, onLeft ? changed : base, onLeft ? base : changed, names(n));
        const std::string text = std::string(to > from ? "Moved Down on the " : "Moved Up on the ") +
                                 (onLeft ? "Left" : "Right");
        // The whole map is compared, so a row for a message that was merely passed fails the test
        // too.
        const std::map<std::string, std::string> want{{moved, onLeft ? text + "|" : "|" + text}};
        EXPECT_EQ(rows, want) << "round " << round << " n " << n << " from " << from << " to " << to;
    }
}
} // namespace
