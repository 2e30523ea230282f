/*
 * Checks the register of held recomputes. While a Scope is open for a key, find returns its Hold,
 * on which a caller notes with owe that a recompute was put off, or with settle that one has run.
 * release ends the hold early and answers whether a recompute is still owed. Each test declares a
 * Tag type of its own, which keeps its holds apart from those of the other tests.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "gemdi/engine/support/ZVHeldRecomputes.h"

namespace {

struct Node {};

TEST(HeldRecomputesTest, AHoldIsFoundForItsKeyUntilItEnds)
{
    struct Tag;
    using Holds = ZVHeldRecomputes<Node, int, Tag>;
    Node a, b;
    EXPECT_EQ(Holds::find(&a), nullptr);
    {
        Holds::Scope hold(&a, 7);
        ASSERT_NE(Holds::find(&a), nullptr);
        EXPECT_EQ(Holds::find(&a)->arg, 7);
        EXPECT_EQ(Holds::find(&b), nullptr);
        EXPECT_FALSE(Holds::find(&a)->owed);
    }
    EXPECT_EQ(Holds::find(&a), nullptr) << "ended with its scope";
    Holds::Scope none(nullptr, 1);
    EXPECT_FALSE(none.release()) << "a null key holds nothing";
}

TEST(HeldRecomputesTest, ReleaseAnswersWhetherTheLastCallWasHeld)
{
    struct Tag;
    using Holds = ZVHeldRecomputes<Node, int, Tag>;
    Node a;
    // Each row: the calls in order (true: held back, false: run at once).
    const std::vector<std::vector<bool>> rows = {{}, {true}, {false}, {true, false}, {false, true}, {true, true, false, true}};
    // In the row {true, false} the later run settles what was owed, so release answers false. In
    // {true, true, false, true} three calls are held and the last one is still owed, so it answers
    // true.
    for (const auto& calls : rows) {
        // The counter keeps running across scopes, so only its growth within the row can be
        // compared.
        const std::uint64_t before = Holds::heldCalls();
        Holds::Scope hold(&a, 0);
        std::uint64_t held = 0;
        for (bool h : calls) {
            Holds::Hold* open = Holds::find(&a);
            ASSERT_NE(open, nullptr);
            if (h) {
                open->owe();
                ++held;
            } else {
                open->settle();
            }
        }
        const bool lastHeld = !calls.empty() && calls.back();
        EXPECT_EQ(hold.release(), lastHeld);
        EXPECT_EQ(Holds::find(&a), nullptr) << "released";
        EXPECT_FALSE(hold.release()) << "once only";
        EXPECT_EQ(Holds::heldCalls() - before, held);
    }
}

TEST(HeldRecomputesTest, AHeldKeyIsNotHeldAgainAndOthersNest)
{
    struct Tag;
    using Holds = ZVHeldRecomputes<Node, int, Tag>;
    Node a, b;
    Holds::Scope outer(&a, 1);
    {
        // A second scope on a held key is inert: its argument 2 is dropped, its release answers
        // false, and ending it leaves the outer hold in place.
        Holds::Scope again(&a, 2);
        EXPECT_EQ(Holds::find(&a)->arg, 1) << "the outer hold stays the one";
        Holds::Scope inner(&b, 3);
        Holds::find(&b)->owe();
        EXPECT_TRUE(inner.release());
        EXPECT_FALSE(again.release());
        EXPECT_NE(Holds::find(&a), nullptr);
    }
    Holds::find(&a)->owe();
    EXPECT_TRUE(outer.release());
}

TEST(HeldRecomputesTest, NothingIsHeldWhileSwitchedOff)
{
    struct Tag;
    using Holds = ZVHeldRecomputes<Node, int, Tag>;
    Node a;
    Holds::setEnabled(false);
    {
        Holds::Scope hold(&a, 1);
        EXPECT_EQ(Holds::find(&a), nullptr);
    }
    // The switch is static and would stay off for later scopes of this type.
    Holds::setEnabled(true);
    EXPECT_TRUE(Holds::isEnabled());
    Holds::Scope hold(&a, 1);
    EXPECT_NE(Holds::find(&a), nullptr);
}

} // namespace
