// Holders hand their packed objects on to later holders: a later pack must never show what an
// earlier holder packed or changed.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "gemdi/engine/compare/PackedObjectHolder.h"
#include "platform/repository/PackedObject.h"
#include "tests/support/ModelBuilder.h"

namespace {

struct Model {
    ModelBuilder b{"Holders"};
    ISubsystem* package = b.package("P");
    IClass* target = b.cls(package, "Target");
    std::vector<IClass*> classes;
    Model()
    {
        for (int i = 0; i < 40; ++i) {
            IClass* c = b.cls(package, "C" + std::to_string(i));
            c->setAttr("index", std::to_string(i));
            if (i % 2 == 0) c->setRef("uses", target);
            b.attribute(c, "a" + std::to_string(i));
            classes.push_back(c);
        }
    }
};

// What a fresh pack of the element shows, to compare a holder's pack with.
void expectLikeAFreshPack(const PackedObjectHolder& holder, const IDObject* element, int mode)
{
    ASSERT_TRUE(holder.isValid());
    EXPECT_EQ(holder.getOwner(), element);
    std::unique_ptr<PackedObject> fresh(element->pack(0, 1, mode));
    const PackedObject::Attributes& got = holder.get()->getNamesAndValuesAtt();
    const PackedObject::Attributes& want = fresh->getNamesAndValuesAtt();
    ASSERT_EQ(got.size(), want.size());
    for (std::size_t i = 0; i < want.size(); ++i) {
        EXPECT_EQ(got.nameAt(i), want.nameAt(i));
        EXPECT_EQ(got.valueAt(i), want.valueAt(i)) << want.nameAt(i);
    }
    EXPECT_EQ(holder.get()->getNamesAndValuesHandles().size(), fresh->getNamesAndValuesHandles().size());
    EXPECT_EQ(holder.lookupHandles("uses") != nullptr, fresh->getNamesAndValuesHandles().find("uses") != nullptr);
    EXPECT_EQ(holder.get()->getAggrs(), fresh->getAggrs());
    EXPECT_EQ(holder.get()->getMode(), mode);
}

TEST(PackedObjectHolder, ALaterPackShowsNothingOfAnEarlierOne)
{
    Model m;
    {
        PackedObjectHolder first(m.classes[0], PackMode::Children);
        first.removeHandles("uses");
        first.get()->getNamesAndValuesAtt().set("index", "changed in the pack");
        first.get()->getAggrs().clear();
    }
    PackedObjectHolder again(m.classes[0], PackMode::Children);
    expectLikeAFreshPack(again, m.classes[0], PackMode::Children);
    ASSERT_NE(again.getFirstHandle("uses"), nullptr);
    EXPECT_EQ(again.getFirstHandle("uses")->getId(), m.target->getID());
    EXPECT_EQ(again.get()->getNamesAndValuesAtt().value("index"), "0");
}

TEST(PackedObjectHolder, ManyAliveAtOnceAndAfterwards)
{
    Model m;
    const int modes[] = {PackMode::Children, PackMode::ScalarAttributes, PackMode::Aggregates};
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        // More holders alive together than are kept for reuse.
        std::vector<std::unique_ptr<PackedObjectHolder>> alive;
        for (std::size_t i = 0; i < m.classes.size(); ++i) {
            const int mode = modes[(i + std::size_t(round)) % 3];
            alive.push_back(std::make_unique<PackedObjectHolder>(m.classes[i], mode));
            alive.back()->get()->getNamesAndValuesAtt().set("scratch", std::to_string(i));
        }
        for (std::size_t i = 0; i < m.classes.size(); ++i) {
            const int mode = modes[(i + std::size_t(round)) % 3];
            EXPECT_EQ(alive[i]->get()->getNamesAndValuesAtt().value("scratch"), std::to_string(i));
            alive[i]->get()->getNamesAndValuesAtt().remove("scratch");
            expectLikeAFreshPack(*alive[i], m.classes[i], mode);
        }
    }
    PackedObjectHolder none(nullptr, PackMode::Children);
    EXPECT_FALSE(none.isValid());
    EXPECT_EQ(none.getOwner(), nullptr);
    EXPECT_EQ(none.lookupHandles("uses"), nullptr);
}

TEST(PackedObjectHolder, AMovedHolderKeepsItsPack)
{
    Model m;
    PackedObjectHolder from(m.classes[2], PackMode::Children);
    PackedObject* packed = from.get();
    PackedObjectHolder to(std::move(from));
    EXPECT_EQ(to.get(), packed);
    PackedObjectHolder other(m.classes[3], PackMode::Children);
    other = std::move(to);
    expectLikeAFreshPack(other, m.classes[2], PackMode::Children);
}

} // namespace

// A pack that makes its attribute rows on demand, on a kept object an edited pack left behind.
TEST(PackedObjectHolder, AttributesOnDemandShowTheRowsOfAFreshPack)
{
    Model m;
    {
        PackedObjectHolder first(m.classes[1], PackMode::Children);
        first.get()->getNamesAndValuesAtt().set("onlyInThatPack", "x");
    }
    for (int mode : {PackMode::ScalarAttributes, PackMode::Children}) {
        PackedObjectHolder later(m.classes[2], mode, PackedObjectHolder::AttributesOnDemand{});
        expectLikeAFreshPack(later, m.classes[2], mode);
        EXPECT_FALSE(later.get()->getNamesAndValuesAtt().contains("onlyInThatPack"));
    }
    EXPECT_FALSE(PackedObjectHolder(nullptr, PackMode::Children, PackedObjectHolder::AttributesOnDemand{}).isValid());
}

// Lists found and dropped by interned name are those found and dropped by their text.
TEST(PackedObjectHolder, ListsByInternedNameAreTheListsByText)
{
    Model m;
    PackedObjectHolder even(m.classes[4], PackMode::Children);
    PackedObjectHolder odd(m.classes[5], PackMode::Children);
    for (const char* name : {"uses", "_ownerHandle", "neverAReference-xyz"}) {
        const AttrKey key = attrKey(name);
        EXPECT_EQ(even.lookupHandles(key), even.lookupHandles(name)) << name;
        EXPECT_EQ(odd.lookupHandles(key), odd.lookupHandles(name)) << name;
    }
    ASSERT_NE(even.lookupHandles(attrKey("uses")), nullptr);
    EXPECT_EQ(odd.lookupHandles(attrKey("uses")), nullptr);
    // A list set in the pack under a name of its own is found by its key as well.
    even.get()->getNamesAndValuesHandles().set("addedHere", {IHandle(m.target)});
    ASSERT_NE(even.lookupHandles(attrKey("addedHere")), nullptr);
    EXPECT_EQ(even.lookupHandles(attrKey("addedHere"))->front().getId(), m.target->getID());
    even.removeHandles(attrKey("uses"));
    EXPECT_EQ(even.lookupHandles("uses"), nullptr);
    EXPECT_NE(even.lookupHandles("addedHere"), nullptr);
    odd.removeHandles(attrKey("uses"));   // absent: nothing to drop
    EXPECT_EQ(odd.get()->getNamesAndValuesHandles().size(), PackedObjectHolder(m.classes[5], PackMode::Children).get()->getNamesAndValuesHandles().size());
}

namespace {
// A sequence diagram message's "Sequence" is left out for mode 0 and odd modes only; a message
// outside a sequence diagram keeps it in every mode.
TEST(PackedObjectHolderSequence, LeftOutForModeZeroAndOddModesOfSequenceDiagramMessages)
{
    ModelBuilder b{"Sequences"};
    IMSC* msc = b.sequenceDiagram(b.package("P"), "S");
    IClassifierRole* from = b.role(msc, "a");
    IClassifierRole* to = b.role(msc, "b");
    IMessage* inDiagram = b.message(msc, "m", from, to, "1.");
    auto* loose = b.make<IMessage>(b.package("Q"), "n");
    loose->setAttr("Sequence", "2.");
    const std::pair<int, bool> modes[] = {{0, false}, {1, false}, {3, false}, {2, true}, {4, true}, {6, true}};
    for (const auto& [mode, kept] : modes) {
        PackedObjectHolder holder(inDiagram, mode);
        EXPECT_EQ(holder.get()->getNamesAndValuesAtt().find("Sequence").has_value(), kept) << "mode " << mode;
        PackedObjectHolder other(loose, mode);
        EXPECT_TRUE(other.get()->getNamesAndValuesAtt().find("Sequence").has_value()) << "mode " << mode;
    }
    // Taken out of a pack that kept it.
    PackedObjectHolder children(inDiagram, 6);
    removeSequenceNumberAttribute(children.get());
    EXPECT_FALSE(children.get()->getNamesAndValuesAtt().find("Sequence").has_value());
    removeSequenceNumberAttribute(nullptr);
}
} // namespace
