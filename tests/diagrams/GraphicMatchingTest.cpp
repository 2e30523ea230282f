// Pairing the graphic items of compared class diagrams.
#include <gtest/gtest.h>

#include <cctype>
#include <functional>

#include "gemdi/engine/matching/ZVGraphicMatching.h"

#include "gemdi/engine/manager/CZeltaVineManager.h"
#include "tests/diagrams/DiagramTestModel.h"

namespace {
using namespace diagramtest;

// One scenario: the version builds the model for each side, and the check gets the graphic nodes
// found directly under the diagram's node.
struct Case {
    // Also the source of the test's name, so two cases must still differ once their punctuation
    // and spaces are replaced.
    const char* name;
    // False compares left and right without a base.
    bool threeWay;
    ModelVersion version;
    std::function<void(ThreeWayComparison&, const std::vector<IZVCGIObject*>&)> check;
};

// Package Shop with classes A and B, and diagram D whose chart the case fills.
ModelVersion withChart(std::function<void(ModelBuilder&, ModelSide, CGIObject*, IClass*, IClass*)> fill)
{
    // fill is captured by value because the returned function outlives this call. It runs once for
    // each side with the same steps, and a case makes the sides differ through the side argument.
    return [fill](ModelBuilder& b, ModelSide side) {
        ISubsystem* shop = b.package("Shop");
        IClass* a = b.cls(shop, "A");
        IClass* c = b.cls(shop, "B");
        auto* chart = b.make<CGIClassChart>(b.make<IDiagram>(shop, "D"));
        fill(b, side, chart, a, c);
    };
}

const Case kCases[] = {
    {"same id and element", true,
     withChart([](ModelBuilder& b, ModelSide, CGIObject* chart, IClass* a, IClass*) {
         box(b, chart, a, "0,0,10,10", fixedId(1));
     }),
     [](ThreeWayComparison&, const std::vector<IZVCGIObject*>& nodes) {
         ASSERT_EQ(nodes.size(), 1u);
         EXPECT_TRUE(nodes[0]->isPairNode());
         EXPECT_EQ(nodes[0]->getLeftItem()->getId(), fixedId(1)) << "ids unchanged";
         EXPECT_EQ(nodes[0]->getRightItem()->getId(), fixedId(1));
         EXPECT_EQ(nodes[0]->getBaseItem()->getId(), fixedId(1));
     }},
    {"redrawn item shares one fresh id", true,
     withChart([](ModelBuilder& b, ModelSide side, CGIObject* chart, IClass* a, IClass*) {
         // The right item has id 2 and the others id 1, so the pair can come only from the class
         // they show.
         box(b, chart, a, "0,0,10,10", fixedId(side == ModelSide::Right ? 2 : 1));
     }),
     [](ThreeWayComparison&, const std::vector<IZVCGIObject*>& nodes) {
         ASSERT_EQ(nodes.size(), 1u);
         ASSERT_TRUE(nodes[0]->isPairNode());
         // Neither old id survives: left, right and base all receive the same new one, which keeps
         // the three connected by id.
         const QlId id = nodes[0]->getLeftItem()->getId();
         EXPECT_NE(id, fixedId(1));
         EXPECT_NE(id, fixedId(2));
         EXPECT_EQ(nodes[0]->getRightItem()->getId(), id);
         ASSERT_NE(nodes[0]->getBaseItem(), nullptr);
         EXPECT_EQ(nodes[0]->getBaseItem()->getId(), id);
     }},
    {"one id on two classes gives two one-sided nodes", true,
     withChart([](ModelBuilder& b, ModelSide side, CGIObject* chart, IClass* a, IClass* c) {
         // Left and base show class A under id 1, the right shows B under the same id. An equal id
         // does not make a pair when the elements differ.
         box(b, chart, side == ModelSide::Right ? c : a, "0,0,10,10", fixedId(1));
     }),
     [](ThreeWayComparison& cmp, const std::vector<IZVCGIObject*>& nodes) {
         ASSERT_EQ(nodes.size(), 2u);
         for (IZVCGIObject* node : nodes) {
             EXPECT_FALSE(node->isPairNode());
             // Just one side is filled in a one-sided node, so this picks the item that exists.
             IDObject* item = node->getLeftItem() ? node->getLeftItem() : node->getRightItem();
             EXPECT_EQ(cmp.manager().IZVFactory::findNode(item), node) << "registered";
         }
         EXPECT_NE(nodes[0]->getLeftItem(), nullptr);
         // The left node comes first in the list. Its item shows the same class as the base item
         // and keeps id 1; the right item has to give the id up.
         EXPECT_EQ(nodes[0]->getBaseItem()->getId(), fixedId(1)) << "the left keeps the base";
         EXPECT_EQ(nodes[1]->getBaseItem(), nullptr);
         EXPECT_NE(nodes[1]->getRightItem()->getId(), fixedId(1)) << "the right item was renewed";
     }},
    {"compartments pair by name", false,
     withChart([](ModelBuilder& b, ModelSide side, CGIObject* chart, IClass* a, IClass*) {
         CGIObject* owner = box(b, chart, a, "0,0,10,10", fixedId(1));
         // Left has Attributes 11 and Operations 12, right has Operations 13 and Attributes 14.
         // Order and ids both disagree, which leaves the name as the one thing to pair by.
         const bool right = side == ModelSide::Right;
         compartment(b, owner, right ? "Operations" : "Attributes")->qlxSetId(fixedId(right ? 13 : 11));
         compartment(b, owner, right ? "Attributes" : "Operations")->qlxSetId(fixedId(right ? 14 : 12));
     }),
     [](ThreeWayComparison&, const std::vector<IZVCGIObject*>& nodes) {
         ASSERT_EQ(nodes.size(), 1u);
         std::vector<IZVCGIObject*> inner = graphicChildren(nodes[0]);
         ASSERT_EQ(inner.size(), 2u);
         for (IZVCGIObject* c : inner) {
             ASSERT_TRUE(c->isPairNode());
             EXPECT_EQ(c->getLeftItem()->getAttr("name"), c->getRightItem()->getAttr("name"));
             // Pairing by name also brings the ids together, although they started out different.
             EXPECT_EQ(c->getLeftItem()->getId(), c->getRightItem()->getId());
         }
     }},
    {"right-only item with a base of its id", true,
     withChart([](ModelBuilder& b, ModelSide side, CGIObject* chart, IClass*, IClass*) {
         // The box shows no element, so its id is the one link between the right item and the base
         // item.
         if (side != ModelSide::Left) box(b, chart, nullptr, "0,0,10,10", fixedId(5));
     }),
     [](ThreeWayComparison&, const std::vector<IZVCGIObject*>& nodes) {
         ASSERT_EQ(nodes.size(), 1u);
         EXPECT_EQ(nodes[0]->getRightItem()->getId(), fixedId(5));
         ASSERT_NE(nodes[0]->getBaseItem(), nullptr);
         EXPECT_EQ(nodes[0]->getBaseItem()->getId(), fixedId(5));
     }},
    {"right-only item without base", true,
     withChart([](ModelBuilder& b, ModelSide side, CGIObject* chart, IClass*, IClass* c) {
         if (side == ModelSide::Right) box(b, chart, c, "0,0,10,10", fixedId(5));
     }),
     [](ThreeWayComparison&, const std::vector<IZVCGIObject*>& nodes) {
         ASSERT_EQ(nodes.size(), 1u);
         EXPECT_FALSE(nodes[0]->isPairNode());
         // Side 1 stands for the right in a one-sided node.
         EXPECT_EQ(nodes[0]->getSide(), 1u);
         EXPECT_EQ(nodes[0]->getBaseItem(), nullptr);
     }},
};

class GraphicMatching : public ::testing::TestWithParam<Case> {
protected:
    static void SetUpTestSuite() { install(); }
};

// Each case runs twice from newly built models, and the descriptions must be equal. Pairing and
// renewed ids may therefore not depend on anything that changes between runs, such as addresses or
// random numbers.
TEST_P(GraphicMatching, PairsAsTheRulesSayAndTheSameOnEveryRun)
{
    const Case& c = GetParam();
    std::string first;
    for (int run = 0; run < 2; ++run) {
        ThreeWayComparison cmp(c.version, c.threeWay, false);
        IZVTreeNode* diagram = diagramNode(cmp);
        ASSERT_NE(diagram, nullptr);
        const std::vector<IZVCGIObject*> nodes = graphicChildren(diagram);
        // A failed ASSERT inside the check leaves only the check, so the comparison of the two
        // runs still takes place.
        c.check(cmp, nodes);
        const std::string text = describe(diagram);
        if (run == 0)
            first = text;
        else
            EXPECT_EQ(text, first) << "a second run pairs and renews the same";
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, GraphicMatching, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<Case>& info) {
                             // Test names may hold only letters, digits and underscores: "same id
                             // and element" becomes "same_id_and_element". The cast is needed
                             // because isalnum is undefined for negative char values.
                             std::string name = info.param.name;
                             for (char& ch : name)
                                 if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
                             return name;
                         });

// The content search takes the first candidate in the other side's order, and only once.
TEST(GraphicMap, KeepsOrderAndReplacesALaterItemOfOneId)
{
    // This test does not use the fixture above, so it has to install for itself.
    install();
    ModelBuilder b;
    auto* chart = b.make<CGIClassChart>(b.make<IDiagram>(b.package("P"), "D"));
    CGIObject* first = compartment(b, chart, "X");
    CGIObject* second = compartment(b, chart, "X");
    CGIObject* again = compartment(b, chart, "Y");
    // Two items now share one id, which is what makes the third put a replacement instead of an
    // addition.
    again->qlxSetId(first->getId());
    ZVGraphicMap map;
    map.put(first);
    map.put(second);
    map.put(again);   // replaces first in its place
    ASSERT_EQ(map.size(), 2u);
    EXPECT_EQ(map.entries()[0].second, again);
    bool sameId = true;
    // The probe's id is not in the map, so the search falls back to content. The first entry is
    // now named Y and is passed over; the second is named X and matches. sameId starts as true to
    // show that the search sets it to false.
    CGIObject* probe = compartment(b, chart, "X");
    EXPECT_EQ(map.findMatching(probe, probe->getId(), graphicKindOf(probe), nullptr, sameId), second);
    EXPECT_FALSE(sameId);
    // The same question again finds nothing, because the one matching entry has been used up.
    EXPECT_EQ(map.findMatching(probe, probe->getId(), graphicKindOf(probe), nullptr, sameId), nullptr);
}
} // namespace
