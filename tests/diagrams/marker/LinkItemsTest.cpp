// Folding the items of lines into the items of their links, and the colours of the items.
#include <gtest/gtest.h>

#include "gemdi/app/ZVSettings.h"
#include "gemdi/diagrams/marker/CZVDiagramMarker.h"
#include "gemdi/diagrams/marker/ZVDiagramLinkItems.h"
#include "platform/graphics/CGIChart.h"
#include "platform/graphics/CGIItems.h"
#include "platform/graphics/GraphicsMetaclasses.h"
#include "platform/repository/Metaclasses.h"
#include "tests/support/ModelBuilder.h"

namespace {

// Works on hand-made item lists, without a comparison or a view. The three classes serve as
// different ends for the associations.
class LinkItemsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        registerGraphicsMetaclasses();
        ZVSettings::ResetForTests();
        ISubsystem* p = b.package("P");
        from = b.cls(p, "From");
        to = b.cls(p, "To");
        other = b.cls(p, "Other");
        chart = b.make<CGIClassChart>(b.make<IDiagram>(p, "D"));
    }
    // Adds an arrow to the chart that shows the element. The arrow is what ties a list entry to
    // its link.
    CGIArrow* line(IDObject* element)
    {
        auto* arrow = b.make<CGIArrow>(chart);
        arrow->SetModelObject(element);
        return arrow;
    }

    ModelBuilder b;
    IClass* from = nullptr;
    IClass* to = nullptr;
    IClass* other = nullptr;
    CGIClassChart* chart = nullptr;
};

TEST_F(LinkItemsTest, LeftOnlyAndRightOnlyEntriesOfOneLinkBecomeOneItem)
{
    // Same owner and name but another far end, To against Other, so the two sides were not paired
    // and each has its own entry below.
    IAssociationEnd* leftLink = b.association(from, to, "r");
    IAssociationEnd* rightLink = b.association(from, other, "r");
    CGIArrow* leftLine = line(leftLink);
    CGIArrow* rightLine = line(rightLink);
    IClass* unrelated = b.cls(b.package("Q"), "U");
    std::vector<SDiagramItem> items = {
        {unrelated, unrelated, nullptr, false, false, false, false},
        {leftLink, nullptr, nullptr, true, true, false, false},
        {nullptr, rightLink, nullptr, true, true, false, false},
        {leftLine, rightLine, nullptr, true, false, false, false},
    };
    // Four entries become two. The last one pairs leftLine with rightLine, and through their model
    // elements it joins the left-only and the right-only link; the unrelated class keeps its
    // place.
    ZVDiagramLinkItems::CombineLinkItems(items);
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[0].left, unrelated);
    const SDiagramItem& link = items[1];
    EXPECT_EQ(link.left, leftLink);
    EXPECT_EQ(link.right, rightLink);
    EXPECT_TRUE(link.combinedLink);
    EXPECT_TRUE(link.differsInModel);
    EXPECT_TRUE(link.differsGraphically);

    // No row is needed to ask for colours.
    CZVDiagramMarker marker(nullptr, false);
    std::uint32_t left = 0, right = 0;
    marker.GetItemColors(link, left, right);
    // Although the joined item has both sides, each keeps the colour of an item found on that side
    // alone.
    EXPECT_EQ(left, ZVSettings::GetLeftOnlyColor());
    EXPECT_EQ(right, ZVSettings::GetRightOnlyColor());
}

TEST_F(LinkItemsTest, ALineFoldsIntoItsLinkAndCountsForItWhenItsEndsDiffer)
{
    IAssociationEnd* leftLink = b.association(from, to, "r");
    // The own end differs, From against To, while no flag is set in the list: the difference has
    // to come from comparing the ends.
    IAssociationEnd* rightLink = b.association(to, to, "r");
    std::vector<SDiagramItem> items = {
        {line(leftLink), line(rightLink), nullptr, false, false, false, false},
        {leftLink, rightLink, nullptr, false, false, false, false},
    };
    // The line stands before its link here and behind it in the test above, so folding must not
    // depend on the order.
    ZVDiagramLinkItems::CombineLinkItems(items);
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(items[0].left, leftLink);
    EXPECT_TRUE(items[0].differsInModel);
    // The link had both sides from the start, so nothing was joined from one-sided entries.
    EXPECT_FALSE(items[0].combinedLink);
    // A line of no listed link stays as it is.
    std::vector<SDiagramItem> alone = {{line(leftLink), line(rightLink), nullptr, true, false, false, false}};
    ZVDiagramLinkItems::CombineLinkItems(alone);
    ASSERT_EQ(alone.size(), 1u);
    EXPECT_TRUE(alone[0].differsInModel);
}

TEST_F(LinkItemsTest, EndsDifferByOwnEndThenByOtherEnd)
{
    // Each row builds two separate associations. Row one has equal ends and does not differ, row
    // two changes the own end, row three keeps it and changes the other end.
    struct Case {
        IClass* ownA;
        IClass* otherA;
        IClass* ownB;
        IClass* otherB;
        bool differ;
    } cases[] = {
        {from, to, from, to, false},
        {from, to, to, to, true},
        {from, to, from, other, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ZVDiagramLinkItems::HaveDifferentEnds(b.association(c.ownA, c.otherA, "x"),
                                                        b.association(c.ownB, c.otherB, "x")),
                  c.differ);
    // Plain classes have no ends to compare, and a missing link is no difference either: both give
    // false.
    EXPECT_FALSE(ZVDiagramLinkItems::HaveDifferentEnds(from, to));
    EXPECT_FALSE(ZVDiagramLinkItems::HaveDifferentEnds(nullptr, b.association(from, to, "y")));
}

TEST_F(LinkItemsTest, ColoursByKindOfItem)
{
    IDObject* l = from;
    IDObject* r = to;
    // The flag ignore goes to the marker's constructor. Rows four and five show that one-sided
    // items keep their colour even when it is set, with 0 for the side that has nothing.
    struct Case {
        SDiagramItem item;
        bool ignore;
        std::uint32_t left, right;
    } cases[] = {
        {{l, r, nullptr, true, true, false, false}, false, 0x0000FF, 0x0000FF},
        {{l, r, nullptr, true, false, false, false}, true, 0, 0},
        {{l, r, nullptr, false, true, true, false}, false, 0xE800E8, 0xE800E8},
        {{l, nullptr, nullptr, false, false, false, false}, true, 0xFF0000, 0},
        {{nullptr, r, nullptr, false, false, false, false}, true, 0, 0x408000},
        {{l, r, nullptr, false, false, true, true}, false, 0, 0},
    };
    for (const Case& c : cases) {
        CZVDiagramMarker marker(nullptr, c.ignore);
        // Starting from 1 shows that a result of 0 was really written and is not just left over.
        std::uint32_t left = 1, right = 1;
        marker.GetItemColors(c.item, left, right);
        // The pointer difference is the row's index, printed on failure.
        EXPECT_EQ(left, c.left) << &c - cases;
        EXPECT_EQ(right, c.right) << &c - cases;
    }
}

} // namespace
