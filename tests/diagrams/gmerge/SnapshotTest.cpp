// Snapshots of sequence charts: which items give records, which events are listed, and how
// the lists answer their searches.
#include <gtest/gtest.h>

#include "platform/repository/IObIterator.h"
#include "platform/util/QlNotify.h"
#include "tests/diagrams/gmerge/SeqMergeFixture.h"

namespace {
using namespace sdtest;

class Snapshot : public ::testing::Test {
protected:
    static void SetUpTestSuite() { install(); }
    void SetUp() override { qlResetNotifyForTests(); }
    void TearDown() override { qlResetNotifyForTests(); }
};

SideMsgs two() { return {{"m1", "a", "b", 2000}, {"m2", "b", "c", 4000}}; }

// The events point to records that elements owns. As elements is declared first, it is destroyed
// last, and no event outlives its record.
struct Lists {
    ZVSDElementList elements;
    ZVSDElementEList events;
};

// What a snapshot lists, as "item kind" per event.
std::vector<std::string> listed(const ZVSDElementEList& events)
{
    std::vector<std::string> out;
    for (std::size_t i = 0; i < events.size(); ++i) {
        const ZVSDElementE* e = events.at(i);
        const CGIObject* item = e->getElement() ? e->getElement()->getGraphicObject() : nullptr;
        auto* shown = item ? dynamic_cast<INObject*>(item->GetModelObject()) : nullptr;
        out.push_back((shown ? shown->name() : std::string("?")) + (e->getKind() == ZVSDEventKind::Send ? " send" : " receive"));
    }
    return out;
}

// Checks the record of m1 in full against the side's own items, then the searches: m1's receive is
// the second event, so its position is 1.
TEST_F(Snapshot, ListsEachArrowWithItsEndsAndEveryEventInCollaborationOrder)
{
    Talk talk(two(), two(), two());
    ASSERT_NE(talk.openMerged(ModelSide::Left), nullptr);
    // Collecting gets its chart as an argument, so the helper needs no item, node or views here.
    PlacingHelper helper(nullptr, nullptr, nullptr, nullptr);
    Lists s;
    helper.collectSequenceElements(talk.chart(ModelSide::Left), &s.elements, &s.events);
    EXPECT_EQ(listed(s.events), (std::vector<std::string>{"m1 send", "m1 receive", "m2 send", "m2 receive"}));
    const ZVSDElement* m1 = s.events.at(0)->getElement();
    EXPECT_EQ(m1->getGraphicObject(), talk.named(ModelSide::Left, "|m1"));
    EXPECT_EQ(m1->getSource(), talk.named(ModelSide::Left, "|a"));
    EXPECT_EQ(m1->getTarget(), talk.named(ModelSide::Left, "|b"));
    EXPECT_EQ(m1->getStart(), (GIPoint{centre("a"), 2000}));
    EXPECT_EQ(m1->getEnd(), (GIPoint{centre("b"), 2000}));
    // A record starts out as not placed; collecting alone doesn't mark it.
    EXPECT_EQ(m1->isPlaced(), 0u);
    EXPECT_EQ(m1->getNode(), CZVGraphicalMergeHelper::ownNodeOf(m1->getGraphicObject()));
    EXPECT_NE(m1->getNode(), nullptr);

    // Kind Any finds the item's first event, whichever end it is.
    EXPECT_EQ(s.events.findByObject(m1->getNode(), ZVSDEventKind::Any), s.events.at(0));
    EXPECT_EQ(s.events.findByObject(m1->getNode(), ZVSDEventKind::Receive), s.events.at(1));
    EXPECT_EQ(s.events.findPosition(m1->getNode(), ZVSDEventKind::Receive), std::optional<std::size_t>(1));
    // A null node matches nothing, even with kind Any.
    EXPECT_EQ(s.events.findByObject(nullptr, ZVSDEventKind::Any), nullptr);

    // Without an event list only the records are made.
    ZVSDElementList recordsOnly;
    helper.collectSequenceElements(talk.chart(ModelSide::Left), &recordsOnly, nullptr);
    // Leaving out the event list must not change which records are made.
    EXPECT_EQ(recordsOnly.size(), s.elements.size());
}

// Adds three items to a finished chart, a ghost arrow, a second arrow for m2 and a label for m1,
// and checks that only the first item in chart order speaks for a message.
TEST_F(Snapshot, WhatGivesNoRecordOrNoEvent)
{
    Talk talk(two(), two(), two());
    ASSERT_NE(talk.openMerged(ModelSide::Left), nullptr);
    IMSC* msc = talk.diagram(ModelSide::Left);
    CGIMscChart* chart = talk.chart(ModelSide::Left);
    PlacingHelper helper(nullptr, nullptr, nullptr, nullptr);

    // A message added once the tree was built has no node: no trace of it.
    auto* ghost = new IMessage;
    // The collaboration takes ownership here, and the plain pointer is kept only to refer to the
    // message afterwards.
    msc->getCollaboration()->addAggregate(std::unique_ptr<IDObject>(ghost));
    auto* ghostArrow = new CGIMscMessage;
    chart->addAggregate(std::unique_ptr<IDObject>(ghostArrow));
    ghostArrow->SetModelObject(ghost);
    ghostArrow->setAttr("points", "0,9000;1000,9000");
    // m2 is shown by a second arrow, first in chart order; m1 by a label first.
    auto* second = new CGIMscMessage;
    // Index 0 puts this arrow before m2's own one. The label is inserted at 0 after it, so the
    // chart now begins with the label, then this arrow.
    chart->addAggregate(std::unique_ptr<IDObject>(second), 0);
    second->SetModelObject(talk.named(ModelSide::Left, "m2"));
    second->setAttr("points", "0,7000;1000,7000");
    auto* label = new CGIMessageLabel;
    chart->addAggregate(std::unique_ptr<IDObject>(label), 0);
    label->SetModelObject(talk.named(ModelSide::Left, "m1"));

    Lists s;
    helper.collectSequenceElements(chart, &s.elements, &s.events);
    // m1's own arrow is still in the chart, yet it is not used instead: the label comes first, and
    // a label gives no events.
    EXPECT_EQ(listed(s.events), (std::vector<std::string>{"m2 send", "m2 receive"}))
        << "m1's first item is a label, the ghost has no node";
    // Stops the test here if the list is empty, because the next line reads its first entry.
    ASSERT_FALSE(s.events.empty());
    EXPECT_EQ(s.events.at(0)->getElement()->getGraphicObject(), second) << "the first item in chart order";
    // The label must be missing from the records too, not just from the events.
    for (std::size_t i = 0; i < s.elements.size(); ++i) EXPECT_NE(s.elements.at(i)->getGraphicObject(), label);

    // A chart without a collaboration gives two empty lists.
    ModelBuilder b;
    // The diagram is made directly, not through sequenceDiagram as the fixture does, and has no
    // collaboration to walk.
    auto* bare = b.make<CGIMscChart>(b.make<IMSC>(b.package("P"), "Bare"));
    Lists none;
    helper.collectSequenceElements(bare, &none.elements, &none.events);
    EXPECT_TRUE(none.elements.empty());
    EXPECT_TRUE(none.events.empty());
}

// Collaboration events made by hand, one of them of a type that names no end.
class HandMadeEvent : public CollEvent {
public:
    IMessage* getMessage() const override { return message; }
    int getType() const override { return type; }
    IMessage* message = nullptr;
    // The plain type number is what the collecting code reads: in the walk below, 1 is listed as a
    // send and 0 as a receive.
    int type = Send;
};

// Plays a fixed list of message and type pairs as if a collaboration were walked, so that a test
// can include events a real model wouldn't give.
class HandMadeEvents : public IObIterator {
public:
    explicit HandMadeEvents(std::vector<std::pair<IMessage*, int>> events) : m_events(std::move(events)) {}
    IDObject* first() override
    {
        // Starting again from the front lets the same object be walked more than once.
        m_next = 0;
        return next();
    }
    // Each call fills and returns the same event object, so what an earlier call returned changes
    // with it. A caller must read an event before asking for the next, and gets null after the
    // last.
    IDObject* next() override
    {
        if (m_next >= m_events.size()) return nullptr;
        m_event.message = m_events[m_next].first;
        // The index moves on only here, after the message was read, so both fields come from the
        // same entry.
        m_event.type = m_events[m_next++].second;
        return &m_event;
    }

private:
    std::vector<std::pair<IMessage*, int>> m_events;
    std::size_t m_next = 0;
    HandMadeEvent m_event;
};

TEST_F(Snapshot, AnEventOfAnotherTypeGetsNoEventButItsRecordStays)
{
    Talk talk(two(), two(), two());
    ASSERT_NE(talk.openMerged(ModelSide::Left), nullptr);
    auto* m1 = dynamic_cast<IMessage*>(talk.named(ModelSide::Left, "m1"));
    auto* m2 = dynamic_cast<IMessage*>(talk.named(ModelSide::Left, "m2"));
    // One value lies above and one below the two valid types, 0 and 1.
    for (int odd : {5, -1}) {
        SCOPED_TRACE(odd);
        // The first entry has the odd type and the fourth has no message. Neither gives an event,
        // and the walk goes on after both, which leaves three events in walk order.
        HandMadeEvents walk({{m1, odd}, {m1, 0}, {m2, 1}, {nullptr, 1}, {m2, 0}});
        PlacingHelper helper(nullptr, nullptr, nullptr, nullptr);
        Lists s;
        helper.collectSequenceElementsFrom(walk, talk.chart(ModelSide::Left), &s.elements, &s.events);
        EXPECT_EQ(listed(s.events), (std::vector<std::string>{"m1 receive", "m2 send", "m2 receive"}));
        // Guards the read of the first record, and shows that m1 and m2 both have one.
        ASSERT_GE(s.elements.size(), 2u);
        EXPECT_EQ(s.elements.at(0)->getGraphicObject(), talk.named(ModelSide::Left, "|m1")) << "the record is kept";
    }
}

// Builds the lists by hand with the two states a search must survive: an event with no record, and
// a record with no node.
TEST_F(Snapshot, SearchesPassOverEventsWithoutARecord)
{
    ZVSDElementList elements;
    ZVSDElementEList events;
    ZVSDElement* r = elements.append(std::make_unique<ZVSDElement>());
    // The record's node is null as well, but a null key must not match it.
    EXPECT_EQ(elements.findByNode(nullptr), nullptr);
    auto orphan = std::make_unique<ZVSDElementE>();
    orphan->setKind(ZVSDEventKind::Send);
    orphan->setElement(nullptr);
    EXPECT_EQ(orphan->getElement(), nullptr);
    // The orphan goes in first, so that a search has to step over it to reach the event with a
    // record.
    events.append(std::move(orphan));
    auto e = std::make_unique<ZVSDElementE>();
    e->setKind(ZVSDEventKind::Send);
    e->setElement(r);
    // The list owns the event from here on, and append answers the plain pointer to it.
    ZVSDElementE* withRecord = events.append(std::move(e));
    // The record has no node: no search finds it, and the orphan never.
    EXPECT_EQ(events.findByObject(nullptr, ZVSDEventKind::Any), nullptr);
    EXPECT_EQ(withRecord->getElement(), r);
    EXPECT_FALSE(events.findPosition(nullptr, ZVSDEventKind::Send));
}

// The map leads from a merged model element to the node of the item that shows it on the sides. m1
// has drawn occurrences while m2 has them in the model only, so one test covers an entry and its
// absence.
TEST_F(Snapshot, TheCounterpartMapNamesTheNodesOfTheMergedElements)
{
    SideMsgs msgs{{"m1", "a", "b", 2000, Shape::Arrow, true}, {"m2", "b", "c", 4000, Shape::Arrow, true, false}};
    Talk talk(msgs, msgs, msgs);
    ASSERT_NE(talk.openMerged(ModelSide::Left), nullptr);
    PlacingHelper helper(nullptr, nullptr, nullptr, nullptr);
    helper.fillCounterpartMap(talk.diagramNode());
    // Searches by what the chart's items show, so it can find only elements that are drawn.
    auto mergedNamed = [&](const std::string& name) -> IDObject* {
        for (CGIObject* item : talk.mergedChart()->GetElementList())
            if (auto* shown = dynamic_cast<INObject*>(item->GetModelObject()); shown && shown->name() == name) return shown;
        return nullptr;
    };
    IDObject* m1 = mergedNamed("m1");
    ASSERT_NE(m1, nullptr);
    EXPECT_EQ(helper.findCounterpartNode(m1), talk.itemNode(ModelSide::Left, "m1")) << "a message maps to its item's node";
    IDObject* a = mergedNamed("a");
    ASSERT_NE(a, nullptr);
    EXPECT_NE(helper.findCounterpartNode(a), nullptr);
    EXPECT_EQ(helper.findCounterpartNode(talk.mergedChart()->getCollaborationModel()), nullptr)
        << "the collaboration is walked into, not mapped";
    EXPECT_NE(helper.findCounterpartNode(mergedNamed("m1.s")), nullptr);
    // m2's occurrences are not drawn: their nodes have no graphic-item nodes, so no entry.
    IDObject* m2s = nullptr;
    for (const auto& o : talk.mergedChart()->getCollaborationModel()->aggregates())
        if (auto* e = dynamic_cast<INObject*>(o.get()); e && e->name() == "m2.s") m2s = e;
    ASSERT_NE(m2s, nullptr);
    EXPECT_EQ(helper.findCounterpartNode(m2s), nullptr);
}

// Shows that the map alone is enough to find a node: the same helper and chart give no events
// before the map is filled, and all four after.
TEST_F(Snapshot, TheCounterpartMapAnswersForAMessageThatHasNoNode)
{
    Talk talk(two(), two(), two());
    CGIMscChart* merged = talk.openMerged(ModelSide::Left);
    ASSERT_NE(merged, nullptr);
    PlacingHelper helper(nullptr, nullptr, nullptr, nullptr);
    std::vector<IDObject*> messages;
    for (const auto& o : merged->getCollaborationModel()->aggregates())
        if (qlIsA<IMessage>(o.get())) messages.push_back(o.get());
    // A fixed count, because both messages are used by index further down.
    ASSERT_EQ(messages.size(), 2u);
    // Messages the registry does not know: neither lookup of their node finds one.
    for (IDObject* m : messages) {
        // Registering null takes the place of the message's node, so the direct lookup fails and
        // only the counterpart map is left to answer.
        talk.manager().registerNode(m, nullptr);
        EXPECT_EQ(CZVGraphicalMergeHelper::nodeOfObject(m), nullptr);
    }

    Lists before;
    helper.collectSequenceElements(merged, &before.elements, &before.events);
    EXPECT_TRUE(before.events.empty()) << "an empty map: no event finds a node";

    helper.fillCounterpartMap(talk.diagramNode());
    Lists s;
    // Uses fresh lists, so nothing collected before the map was filled can be counted here.
    helper.collectSequenceElements(merged, &s.elements, &s.events);
    EXPECT_EQ(listed(s.events), (std::vector<std::string>{"m1 send", "m1 receive", "m2 send", "m2 receive"}));
    ASSERT_EQ(s.elements.size(), 2u);
    for (std::size_t i = 0; i < s.elements.size(); ++i) {
        const ZVSDElement* record = s.elements.at(i);
        // The node comes from the map, but the item in the record must still be the one in the
        // chart that was collected, not the side's.
        EXPECT_EQ(record->getGraphicObject()->GetModelObject(), messages[i]) << "the merged chart's own arrow";
        EXPECT_NE(helper.findCounterpartNode(messages[i]), nullptr);
    }
}

// Two nodes lead to one merged element, so the map gets the same key twice. The test finds out
// which node comes last among the siblings and expects that one's item node.
TEST_F(Snapshot, ALaterCounterpartEntryReplacesAnEarlierOne)
{
    // m2 is renamed on the right but keeps its id: without matching by id the two are
    // one-sided nodes whose elements have one counterpart in the merge.
    SideMsgs left = two();
    SideMsgs right = two();
    right[1].name = "m2r";
    Talk talk(two(), left, right);
    IDObject* renamed = talk.named(ModelSide::Right, "m2r");
    // From here on the two messages have one id but different names.
    ASSERT_TRUE(setElementId(renamed, talk.named(ModelSide::Left, "m2")->getId()));
    dynamic_cast<CGIObject*>(talk.named(ModelSide::Right, "|m2r"))->SetModelObject(renamed);
    ASSERT_NE(talk.openMerged(ModelSide::Left), nullptr);
    IZVCGIObject* leftItem = talk.itemNode(ModelSide::Left, "m2");
    IZVCGIObject* rightItem = talk.itemNode(ModelSide::Right, "m2r");
    ASSERT_TRUE(leftItem && rightItem);
    IZVTreeNode* leftNode = talk.manager().findNode(IZVCmpObject(talk.named(ModelSide::Left, "m2")));
    IZVTreeNode* rightNode = talk.manager().findNode(IZVCmpObject(talk.named(ModelSide::Right, "m2r")));
    // With a single node there would be no second entry to replace the first, and the test would
    // prove nothing.
    ASSERT_TRUE(leftNode && rightNode && leftNode != rightNode);
    // A common parent lets one walk over its children tell which of the two comes later.
    ASSERT_EQ(leftNode->getParent(), rightNode->getParent());
    // Which of the two the walk meets last.
    IZVTreeNode* later = nullptr;
    IZVChildrenIterator it(leftNode->getParent(), IZVChildrenIterator::ChildrenOnly);
    for (IZVTreeNode* child = it.first(); child; child = it.next())
        if (child == leftNode || child == rightNode) later = child;
    IZVCGIObject* expected = later == rightNode ? rightItem : leftItem;
    IZVCGIObject* replaced = later == rightNode ? leftItem : rightItem;

    // The merged diagram was opened from the left, so the shared element carries the left's name,
    // m2.
    IDObject* counterpart = nullptr;
    for (const auto& o : talk.mergedChart()->getCollaborationModel()->aggregates())
        if (auto* e = dynamic_cast<INObject*>(o.get()); e && e->name() == "m2") counterpart = e;
    ASSERT_NE(counterpart, nullptr);
    PlacingHelper helper(nullptr, nullptr, nullptr, nullptr);
    helper.fillCounterpartMap(talk.diagramNode());
    // Confirms the collision itself, so that a wrong entry below can only come from the order of
    // filling.
    for (IZVTreeNode* node : {leftNode, rightNode})
        EXPECT_EQ(IZVMergingGraphically::fromNode(node)->getGraphicallyMergedElement(), counterpart)
            << "both are bound to the one counterpart";
    EXPECT_EQ(helper.findCounterpartNode(counterpart), expected);
    EXPECT_NE(helper.findCounterpartNode(counterpart), replaced);
}

} // namespace
