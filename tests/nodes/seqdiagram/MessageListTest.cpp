// Sequence numbers of messages and the sorted message list.
#include <gtest/gtest.h>

#include <limits>
#include <memory>

#include "gemdi/nodes/CListZVTNMessage.h"
#include "platform/repository/Metaclasses.h"

namespace {
// The order of a message without a usable number: the largest value, so that it sorts behind the
// numbered ones.
constexpr std::uint32_t kLast = std::numeric_limits<std::uint32_t>::max();

// An empty sequence leaves the attribute unset instead of storing an empty value.
std::unique_ptr<IMessage> message(const std::string& sequence)
{
    auto m = std::make_unique<IMessage>();
    if (!sequence.empty()) m->setAttr("Sequence", sequence);
    return m;
}

// Reading stops at the first character that is no digit, so 2a1 gives 2 and a leading space gives
// kLast. 4294967294 is the highest number of its own; larger ones give kLast and do not wrap
// around.
TEST(MessageSequenceNumber, LeadingDigitsOrLast)
{
    const std::pair<const char*, std::uint32_t> cases[] = {
        {"1.", 1},           {"12.3", 12},       {"007", 7},  {"4294967294", 4294967294u},
        {"4294967295", kLast}, {"99999999999", kLast}, {"a", kLast}, {"", kLast}, {" 1", kLast}, {"2a1", 2},
    };
    for (const auto& [sequence, want] : cases) {
        EXPECT_EQ(messageSequenceNumber(message(sequence).get()), want) << '"' << sequence << '"';
    }
    EXPECT_EQ(messageSequenceNumber(nullptr), kLast);
}

TEST(CListZVTNMessage, AscendingWithTheLaterOfEqualOrdersFirst)
{
    auto m3 = message("3."), m1 = message("1."), a = message("a"), tooLong = message("99999999999"),
         other3 = message("3.2");
    // Distinct node addresses stand for the pair nodes.
    auto node = [](int i) { return reinterpret_cast<IZVCollaborationAggregateDouble*>(std::uintptr_t(16 * (i + 1))); };
    CListZVTNMessage list;
    // A missing node or message is refused and leaves no entry, as the final order shows.
    EXPECT_FALSE(list.addSorted(nullptr, m1.get()));
    EXPECT_FALSE(list.addSorted(node(0), nullptr));
    EXPECT_TRUE(list.addSorted(node(1), m3.get()));
    EXPECT_TRUE(list.addSorted(node(2), a.get()));
    EXPECT_TRUE(list.addSorted(node(3), m1.get()));
    EXPECT_TRUE(list.addSorted(node(4), tooLong.get()));
    EXPECT_TRUE(list.addSorted(node(5), other3.get()));
    std::vector<IZVCollaborationAggregateDouble*> order;
    for (const SZVTNMessage& r : list) order.push_back(r.node);
    // The orders are 1, 3, 3, kLast, kLast. 3.2 was added after 3. and so comes before it, and
    // likewise the too long number before a.
    EXPECT_EQ(order, (std::vector<IZVCollaborationAggregateDouble*>{node(3), node(5), node(1), node(4), node(2)}));
}
} // namespace
