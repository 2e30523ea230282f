/*
 * Checks the graphic facade over charts that ModelBuilder makes in memory, from plain queries up
 * to copying items into a merged chart. Callers use static functions of IZVCGIFacade, which hand
 * the call to the implementation object alive at that moment; constructing one makes it the
 * instance and destroying it withdraws it. The fixture therefore holds one as a member, while the
 * first test runs without any. Graphic metaclasses are registered before charts are built. The
 * copying test also depends on state in the facade object: the merge lookups have to be set before
 * a copy can find its target.
 */
#include <gtest/gtest.h>

#include <memory>

#include "gemdi/diagrams/CZVCGIFasadeImplementation.h"
#include "gemdi/diagrams/ZVElementTypeNames.h"
#include "gemdi/engine/tree/IZVCmpObject.h"
#include "platform/graphics/CGIChart.h"
#include "platform/graphics/CGIItems.h"
#include "platform/graphics/GraphicsMetaclasses.h"
#include "platform/repository/IProject.h"
#include "platform/repository/Metaclasses.h"
#include "platform/repository/UnitFormat.h"
#include "tests/engine/common/ZVTestNodes.h"
#include "tests/support/ModelBuilder.h"

namespace {
// A fixture object is created anew for each test, so no instance and no merge lookups carry over
// from one test to the next.
class GraphicFacade : public ::testing::Test {
protected:
    // Runs once before the suite's first test. The plain test below registers in the same process,
    // so a repeated call has to be harmless.
    static void SetUpTestSuite() { registerGraphicsMetaclasses(); }
    CZVCGIFasadeImplementation facade;   // the instance while the test runs
};

// A pair node of two compared diagrams.
class PairOf : public ZVTestNode {
public:
    // Keeps plain pointers and frees nothing: the builders that made the objects have to outlive
    // the node.
    PairOf(IDObject* left, IDObject* right) : m_left(left), m_right(right) {}
    IDObject* getLeftElement() const override { return m_left; }
    IDObject* getRightElement() const override { return m_right; }

private:
    IDObject* m_left;
    IDObject* m_right;
};

// The parts of one sequence diagram that the tests reach for. The pointers are not owned and are
// good only while the builder lives.
struct SequenceChart {
    IMSC* diagram;
    CGIMscChart* chart;
    CGIMscColumn* lifeline;
};

// Builds diagram S in package P with a chart and a single lifeline. The bottom value becomes the
// last number of the lifeline's position, so 400 gives "0,0,10,400", and the chart's
// getLifelinesBottomY then answers 400.
SequenceChart sequenceChart(ModelBuilder& b, int bottom)
{
    IMSC* sd = b.sequenceDiagram(b.package("P"), "S");
    auto* chart = b.make<CGIMscChart>(sd);
    auto* lifeline = b.make<CGIMscColumn>(chart);
    lifeline->setAttr("position", "0,0,10," + std::to_string(bottom));
    return {sd, chart, lifeline};
}
} // namespace

// A plain TEST rather than a fixture test, because the fixture's member would already be the
// instance. The first ASSERT stops the run if some other instance is still set, since the
// remaining checks would then prove nothing.
TEST(GraphicFacadeForwarders, GiveNeutralAnswersWithoutAnInstance)
{
    ASSERT_EQ(IZVCGIFacade::instance(), nullptr);
    registerGraphicsMetaclasses();
    ModelBuilder b;
    auto* item = b.make<CGIClass>(b.make<CGIClassChart>(b.make<IStructureDiagram>(b.package("P"), "D")));
    // The old content shows that the forwarder empties the string itself instead of leaving it
    // untouched.
    std::string out = "stale";
    IZVCGIFacade::getGraphicName(out, item);
    EXPECT_EQ(out, "");
    out = "stale";
    IZVCGIFacade::getGraphicDescription(out, item);
    EXPECT_EQ(out, "");
    // The four pointers start out non-null, so finding null afterwards proves that the call wrote
    // each of them.
    IDObject* outs[4] = {item, item, item, item};
    IZVCGIFacade::getMessageExecutions(item, true, outs[0], outs[1], true, outs[2], outs[3]);
    for (IDObject* o : outs) EXPECT_EQ(o, nullptr);
    // The item really is a graphic: the same question is answered with true further down, once an
    // instance exists.
    EXPECT_FALSE(IZVCGIFacade::isGraphic(item));
    EXPECT_FALSE(IZVCGIFacade::isComparableGraphic(item));
    EXPECT_FALSE(IZVCGIFacade::haveSameCompareNode(item, item));
    EXPECT_EQ(IZVCGIFacade::getModelObject(item), nullptr);
    EXPECT_EQ(IZVCGIFacade::cloneGraphicIntoMergedChart(IZVCmpObject(item)), nullptr);
    // Without an instance nothing may be deleted, so the chart still lists its one item.
    IZVCGIFacade::deleteGraphic(item);
    EXPECT_EQ(item->GetChart()->GetElementList().size(), 1u);
    {
        // The inner block bounds the lifetime: the constructor sets the instance, and the
        // destructor at the closing brace clears it again for the last check.
        CZVCGIFasadeImplementation facade;
        EXPECT_EQ(IZVCGIFacade::instance(), &facade);
        EXPECT_TRUE(IZVCGIFacade::isGraphic(item));
    }
    EXPECT_EQ(IZVCGIFacade::instance(), nullptr);
}

// A number with a text overwrites the string, and one without leaves it as it was, so a caller has
// to prepare the string for that case.
TEST_F(GraphicFacade, TypeNumbersHaveTextsWithGaps)
{
    struct Row {
        int type;
        const char* text;   // null: left as it was
    };
    // Several rows sit on both sides of a gap's edge: 202 has a text and 203 none, 236 has one and
    // 237 none, 253 has none and 254 has one. Negative numbers must be as harmless as those past
    // the end. Texts are compared letter for letter.
    const Row rows[] = {
        {0, "(unknown subtype)"}, {28, "(transition)"}, {109, "(Sequence instance_line)"},
        {142, "(FrameLessConstriant)"}, {202, "(embeded_file)"}, {203, nullptr}, {234, nullptr},
        {235, "(flow_final)"}, {236, "(merge_node)"}, {237, nullptr}, {240, nullptr}, {253, nullptr},
        {254, "(SIZEOF_ELEMENT_TYPE)"}, {255, nullptr}, {-1, nullptr}, {-2147483647, nullptr},
    };
    for (const Row& r : rows) {
        std::string out = "kept";
        // The function also returns the string, so for 203 the returned value is the "kept" that
        // went in.
        EXPECT_EQ(getElementTypeName(r.type, out), r.text ? r.text : "kept") << r.type;
    }
    // The total catches a text gained or lost between the sampled rows. Each round starts with an
    // empty string, so a non-empty result means that a text was written, and the bool adds 1 to
    // the count.
    int withText = 0;
    for (int type = -300; type < 1000; ++type) {
        std::string out;
        withText += !getElementTypeName(type, out).empty();
    }
    EXPECT_EQ(withText, 206);
}

// The fallbacks are walked from the weakest to the strongest on one arrow: the type gives
// "(transition)", a routing name in "rpn" replaces it with "r2", and a name of its own wins with
// "t1".
TEST_F(GraphicFacade, NamesFallBackToRoutingNameThenTypeName)
{
    ModelBuilder b;
    auto* chart = b.make<CGIStateChart>(b.make<IStateChartDiagram>(b.package("P"), "D"));
    auto* trans = b.make<CGITrans>(chart);
    trans->setElementType(28);
    auto* box = b.make<CGIState>(chart);
    // 240 is one of the numbers without a text, so the last fallback has nothing to offer for this
    // box.
    box->setElementType(240);
    std::string out = "stale";
    IZVCGIFacade::getGraphicName(out, trans);
    EXPECT_EQ(out, "(transition)");
    trans->setAttr("rpn", "r2");
    IZVCGIFacade::getGraphicName(out, trans);
    EXPECT_EQ(out, "r2");
    trans->setName("t1");
    IZVCGIFacade::getGraphicName(out, trans);
    EXPECT_EQ(out, "t1");
    // The routing name counts for arrows alone. The string still holds "t1" from the call before,
    // so the empty result also shows that it was cleared.
    box->setAttr("rpn", "not an arrow's");
    IZVCGIFacade::getGraphicName(out, box);
    EXPECT_EQ(out, "") << "type 240 has no text and a box no routing name";
    // The chart's owner is a diagram and no graphic item. It is answered with its kind, not with
    // the "D" it was made with.
    IZVCGIFacade::getGraphicName(out, chart->getOwner());
    EXPECT_EQ(out, "StateChartDiagram");
}

// An item that stores no type number has its class's; a class of no particular kind names the
// item by what it shows.
TEST_F(GraphicFacade, ItemsWithoutAStoredTypeAreNamedByTheirClass)
{
    ModelBuilder b;
    ISubsystem* p = b.package("P");
    auto* seq = b.make<CGIMscChart>(b.make<IMSC>(p, "S"));
    auto* states = b.make<CGIStateChart>(b.make<IStateChartDiagram>(p, "D"));
    auto* classes = b.make<CGIClassChart>(b.make<IDiagram>(p, "C"));
    IComment* note = b.make<IComment>(p, "note");
    struct Row {
        CGIObject* item;
        const char* name;
    };
    // Two items of the same general class: the one that shows nothing is named "(CGIBox)" after
    // its class, the other "(Comment)" after the element it shows.
    auto* plainBox = b.make<CGIBox>(classes);
    auto* commentBox = b.make<CGIBox>(classes);
    commentBox->SetModelObject(note);
    auto* unknown = b.make<CGIMscMessage>(seq);
    // A stored 0 is not the same as no stored number. This message becomes "(unknown subtype)",
    // while the message in the first row, with nothing stored, gets its class's "(Sequence
    // message)".
    unknown->setElementType(0);
    const Row rows[] = {
        {b.make<CGIMscMessage>(seq), "(Sequence message)"},
        {b.make<CGIMscColumnCR>(seq), "(Sequence instance_line)"},
        {b.make<CGIMscExecutionOccurrence>(seq), "(execution occurrence)"},
        {b.make<CGIState>(states), "(or_s)"},
        {b.make<CGITrans>(states), "(transition)"},
        {b.make<CGIClass>(classes), "(canonical_class)"},
        {b.make<CGIInheritance>(classes), "(inheritance)"},
        {b.make<CGIAssociationEnd>(classes), "(association)"},
        {b.make<CGIAnnotation>(classes), "(doc_note)"},
        {plainBox, "(CGIBox)"},
        {commentBox, "(Comment)"},
        {unknown, "(unknown subtype)"},
    };
    for (const Row& r : rows) {
        std::string out;
        IZVCGIFacade::getGraphicName(out, r.item);
        EXPECT_EQ(out, r.name) << r.item->getUsrClassName();
    }
    // Every graphic class with instances has a name of its own.
    for (const MetaClass* cls : MetaClass::all()) {
        // Skips classes that cannot be instantiated and those that are not graphic items.
        if (cls->isAbstract || !cls->create || !cls->isA(CGIObject::staticMetaClass())) continue;
        // The object belongs to no chart or project, so its name has to come from the class alone,
        // and the unique_ptr frees it after each round.
        std::unique_ptr<IDObject> made(cls->create());
        std::string out;
        IZVCGIFacade::getGraphicName(out, made.get());
        EXPECT_NE(out, "(unknown subtype)") << cls->name;
        EXPECT_FALSE(out.empty()) << cls->name;
    }
}

// One state chart serves all the small queries. The order matters: the chart lookup is tried
// before and after the root item gets its element, and the deletion comes last because it destroys
// items used above.
TEST_F(GraphicFacade, SmallQueriesTellItemsApart)
{
    ModelBuilder b;
    IClass* lamp = b.cls(b.package("P"), "Lamp");
    IStateChart* sc = b.statechart(lamp);
    IState* off = b.state(sc, "off");
    ITransition* t = b.transition(sc, off, off, "ev");
    auto* diagram = b.make<IStateChartDiagram>(sc, "Lamp");
    auto* chart = b.make<CGIStateChart>(diagram);
    auto* rootBox = b.make<CGIState>(chart);
    auto* offBox = b.make<CGIState>(chart);
    auto* trans = b.make<CGITrans>(chart);
    auto* note = b.make<CGIAnnotation>(chart);
    // The two compartments lie in different boxes, so the name comparison below cannot rest on a
    // common parent.
    auto* a = b.make<CGICompartment>(offBox);
    auto* a2 = b.make<CGICompartment>(rootBox);
    a->setName("Attrs");
    a2->setName("Attrs");
    EXPECT_EQ(IZVCGIFacade::findStateChartGraphic(diagram), nullptr) << "no item shows the root state";
    // The lookup goes by the shown element: once this box shows the root state, it is the item
    // found for the diagram.
    rootBox->SetModelObject(b.root(sc));
    IZVCGIFacade::setModelObject(offBox, off);
    IZVCGIFacade::setModelObject(lamp, off);   // no item: nothing happens
    EXPECT_EQ(offBox->GetModelObject(), off);
    EXPECT_EQ(IZVCGIFacade::findStateChartGraphic(diagram), rootBox);
    // A class is no state chart diagram, so the answer is null.
    EXPECT_EQ(IZVCGIFacade::findStateChartGraphic(lamp), nullptr);

    EXPECT_TRUE(IZVCGIFacade::isGraphic(note));
    EXPECT_FALSE(IZVCGIFacade::isGraphic(off));
    EXPECT_FALSE(IZVCGIFacade::isGraphic(nullptr));
    EXPECT_EQ(IZVCGIFacade::getModelObject(offBox), off);
    EXPECT_EQ(IZVCGIFacade::getModelObject(note), nullptr);
    // Null has two meanings here: an item that shows nothing, or an object that is no item.
    // hasNoModelObject likewise says true for both.
    EXPECT_EQ(IZVCGIFacade::getModelObject(off), nullptr);
    EXPECT_TRUE(IZVCGIFacade::hasNoModelObject(note));
    EXPECT_TRUE(IZVCGIFacade::hasNoModelObject(off));
    EXPECT_FALSE(IZVCGIFacade::hasNoModelObject(offBox));
    // Accepts the transition of the model as well as the arrow that draws it.
    EXPECT_TRUE(IZVCGIFacade::isTransitionGraphic(t));
    EXPECT_TRUE(IZVCGIFacade::isTransitionGraphic(trans));
    EXPECT_FALSE(IZVCGIFacade::isTransitionGraphic(offBox));
    EXPECT_TRUE(IZVCGIFacade::sameCompartmentName(a, a2));
    // Names are compared with regard to case: "Attrs" and "attrs" differ.
    a2->setName("attrs");
    EXPECT_FALSE(IZVCGIFacade::sameCompartmentName(a, a2));
    // Even an object compared with itself gives false when it is no compartment.
    EXPECT_FALSE(IZVCGIFacade::sameCompartmentName(offBox, offBox));

    std::string out;
    IZVCGIFacade::getGraphicDescription(out, offBox);
    EXPECT_EQ(out, "Graphical Element: State");
    // With no element shown, the part after the colon is dropped and the bare prefix remains.
    IZVCGIFacade::getGraphicDescription(out, note);
    EXPECT_EQ(out, "Graphical Element");

    // Mergeable: never an execution occurrence, a label only while it follows nothing.
    auto* label = b.make<CGIMessageLabel>(chart);
    EXPECT_TRUE(IZVCGIFacade::isMergeableGraphic(label));
    label->setRef("follows", trans);
    EXPECT_FALSE(IZVCGIFacade::isMergeableGraphic(label));
    EXPECT_FALSE(IZVCGIFacade::isMergeableGraphic(b.make<CGIMscExecutionOccurrence>(chart)));
    EXPECT_TRUE(IZVCGIFacade::isMergeableGraphic(offBox));

    // Deleting takes the item, the chart's root as well, with its compartments.
    const QlId innerId = a2->getID();
    IZVCGIFacade::deleteGraphic(rootBox);
    IZVCGIFacade::deleteGraphic(off);
    // With the first box gone, the chart takes offBox as its root.
    EXPECT_EQ(chart->GetRoot(), offBox);
    EXPECT_EQ(b.project().findById(innerId), nullptr);
}

// Two items that show nothing count as the same, while one with an element and one without differ,
// whichever comes first.
TEST_F(GraphicFacade, SameCompareNodeWithoutModelElements)
{
    ModelBuilder b;
    IClass* c = b.cls(b.package("P"), "C");
    auto* chart = b.make<CGIClassChart>(b.make<IStructureDiagram>(c->getOwner(), "D"));
    auto* bare1 = b.make<CGIAnnotation>(chart);
    auto* bare2 = b.make<CGIAnnotation>(chart);
    auto* shown = b.make<CGIClass>(chart);
    shown->SetModelObject(c);
    EXPECT_TRUE(IZVCGIFacade::haveSameCompareNode(bare1, bare2));
    EXPECT_FALSE(IZVCGIFacade::haveSameCompareNode(bare1, shown));
    EXPECT_FALSE(IZVCGIFacade::haveSameCompareNode(shown, bare1));
    EXPECT_TRUE(IZVCGIFacade::haveSameCompareNode(c, shown)) << "an object that is no item";
}

// Both sides move to the larger of the two bottoms: 400 and 520 become 520 and 520, whichever side
// was longer, and equal ones stay as they are.
TEST_F(GraphicFacade, LifelinesOfAPairEndTogether)
{
    struct Row {
        int left, right, leftAfter, rightAfter;
    };
    const Row rows[] = {{400, 520, 520, 520}, {520, 400, 520, 520}, {400, 400, 400, 400}};
    for (const Row& r : rows) {
        // Each side has its own builder, as the compared diagrams come from separate projects.
        ModelBuilder lb, rb;
        SequenceChart left = sequenceChart(lb, r.left);
        SequenceChart right = sequenceChart(rb, r.right);
        PairOf node(left.diagram, right.diagram);
        IZVCGIFacade::alignLifelines(&node);
        EXPECT_EQ(left.chart->getLifelinesBottomY(), r.leftAfter);
        EXPECT_EQ(right.chart->getLifelinesBottomY(), r.rightAfter);
        // The stored position text has to follow as well, with its first three numbers unchanged.
        EXPECT_EQ(left.lifeline->getAttr("position"), "0,0,10," + std::to_string(r.leftAfter));
    }
    ModelBuilder lb;
    SequenceChart only = sequenceChart(lb, 400);
    // The right element is a package, so there is no second chart to align with. Neither this pair
    // nor a null node may change the left chart.
    PairOf oneChart(only.diagram, lb.package("Q"));
    IZVCGIFacade::alignLifelines(&oneChart);
    IZVCGIFacade::alignLifelines(nullptr);
    EXPECT_EQ(only.chart->getLifelinesBottomY(), 400);
}

// The first flag speaks for the source end and the second for the target end. An end that is not
// wanted loses its item and yields nulls; a wanted one yields the execution and the item that
// shows it.
TEST_F(GraphicFacade, UnwantedExecutionsLoseTheirItems)
{
    ModelBuilder b;
    SequenceChart s = sequenceChart(b, 400);
    IClassifierRole* ra = b.role(s.diagram, "a");
    IClassifierRole* rb = b.role(s.diagram, "b");
    // sequenceChart makes a single lifeline, and the message needs another one to arrive at.
    auto* lb = b.make<CGIMscColumn>(s.chart);
    auto* msg = b.make<CGIMscMessage>(s.chart);
    msg->SetModelObject(b.message(s.diagram, "go", ra, rb));
    msg->SetArrowSource(s.lifeline);
    msg->SetArrowTarget(lb);
    msg->AddExecutionOccurrences(true);
    CGIMscExecutionOccurrence* srcItem = msg->GetSourceExec();
    ASSERT_NE(srcItem, nullptr);
    // The call below deletes this item, so its id is kept for looking it up afterwards.
    const QlId srcId = srcItem->getID();

    // Left uninitialised on purpose of the contract: the call sets all four pointers, also for an
    // end that is not wanted.
    IDObject *srcExec, *tgtExec, *srcGraphic, *tgtGraphic;
    IZVCGIFacade::getMessageExecutions(msg, false, srcExec, tgtExec, true, srcGraphic, tgtGraphic);
    EXPECT_EQ(srcExec, nullptr);
    EXPECT_EQ(srcGraphic, nullptr);
    EXPECT_EQ(b.project().findById(srcId), nullptr) << "the unwanted source item is deleted";
    EXPECT_NE(tgtExec, nullptr);
    EXPECT_EQ(tgtGraphic, msg->GetTargetExec());
    // The two answers for the target belong together: the returned item shows the returned
    // execution.
    EXPECT_EQ(static_cast<CGIObject*>(tgtGraphic)->GetModelObject(), tgtExec);

    // A wanted end without an occurrence gets one; a non-message gives nulls.
    auto* bare = b.make<CGIMscMessage>(s.chart);
    bare->SetModelObject(b.message(s.diagram, "again", ra, rb));
    bare->SetArrowSource(s.lifeline);
    bare->SetArrowTarget(lb);
    IZVCGIFacade::getMessageExecutions(bare, true, srcExec, tgtExec, true, srcGraphic, tgtGraphic);
    EXPECT_NE(srcExec, nullptr);
    EXPECT_NE(tgtExec, nullptr);
    EXPECT_EQ(srcGraphic, bare->GetSourceExec());
    // A lifeline is passed instead of a message. srcExec still points to the execution found
    // above, so its null shows that the pointers are reset in this case too.
    IZVCGIFacade::getMessageExecutions(lb, true, srcExec, tgtExec, true, srcGraphic, tgtGraphic);
    EXPECT_EQ(srcExec, nullptr);
    EXPECT_EQ(tgtGraphic, nullptr);
}

// Ids go from the left diagram to the right and on to the merged one. When the right project
// cannot take an id, the left takes the right's instead, so that all three still agree.
TEST_F(GraphicFacade, SequenceIdsFollowTheSourceUnlessRefused)
{
    ModelBuilder lb, rb, mb;
    SequenceChart left = sequenceChart(lb, 400);
    SequenceChart right = sequenceChart(rb, 400);
    SequenceChart merged = sequenceChart(mb, 400);
    ICollaboration* lc = left.diagram->getCollaboration();
    ICollaboration* rc = right.diagram->getCollaboration();
    ICollaboration* mc = merged.diagram->getCollaboration();
    ASSERT_TRUE(lc && rc && mc);
    // Fresh ids keep the right and merged sides from matching the left beforehand, so equal ids
    // later are the work of the sync.
    for (IDObject* o : {static_cast<IDObject*>(rc), static_cast<IDObject*>(right.lifeline), static_cast<IDObject*>(mc),
                        static_cast<IDObject*>(merged.lifeline)})
        o->qlxSetId(QlId::newUUID());
    // The right project already uses the left collaboration's id elsewhere: the left side gives way.
    rb.package("Other")->qlxSetId(lc->getID());
    const QlId rightCollaborationId = rc->getID();
    // The charts' own ids are recorded because the sync must leave them alone.
    const QlId chartIds[] = {left.chart->getID(), right.chart->getID()};

    IZVCGIFacade::syncSequenceChartIds(left.diagram, right.diagram, merged.diagram);
    // The collaboration's id was refused, so left and merged end up with the right's. The
    // lifeline's id met no such clash, so there the left's is used. The direction is decided for
    // each object, not once for the whole chart.
    EXPECT_EQ(lc->getID(), rightCollaborationId);
    EXPECT_EQ(rc->getID(), rightCollaborationId);
    EXPECT_EQ(right.lifeline->getID(), left.lifeline->getID());
    EXPECT_EQ(mc->getID(), rightCollaborationId);
    EXPECT_EQ(merged.lifeline->getID(), left.lifeline->getID());
    EXPECT_EQ(left.chart->getID(), chartIds[0]);
    EXPECT_EQ(right.chart->getID(), chartIds[1]);

    // Without a left diagram the right one is the source and there is no other.
    const QlId before = lc->getID();
    IZVCGIFacade::syncSequenceChartIds(nullptr, right.diagram, nullptr);
    EXPECT_EQ(lc->getID(), before);
}

// The copy needs a merged diagram to go to. The lookups are then filled step by step, first with
// the diagram and the parent item, later with the merged element.
TEST_F(GraphicFacade, CopiesIntoTheMergedChartOnlyWithATarget)
{
    ModelBuilder b, mb;
    IClass* c = b.cls(b.package("P"), "C");
    auto* diagram = b.make<IStructureDiagram>(c->getOwner(), "D");
    auto* chart = b.make<CGIClassChart>(diagram);
    auto* box = b.make<CGIClass>(chart);
    auto* inner = b.make<CGIAnnotation>(box);
    box->SetModelObject(c);
    box->setArchiveVersion(59000);
    // No lookups are set yet, so there is no target and the result is null; an empty compare
    // object gives null too.
    EXPECT_EQ(IZVCGIFacade::cloneGraphicIntoMergedChart(IZVCmpObject(box)), nullptr) << "no merged diagram";
    EXPECT_EQ(IZVCGIFacade::cloneGraphicIntoMergedChart(IZVCmpObject()), nullptr);

    IClass* mergedClass = mb.cls(mb.package("P"), "C");
    auto* mergedDiagram = mb.make<IStructureDiagram>(mergedClass->getOwner(), "D");
    auto* mergedChart = mb.make<CGIClassChart>(mergedDiagram);
    auto* mergedBox = mb.make<CGIClass>(mergedChart);
    CZVCGIFasadeImplementation::MergeLookups lookups;
    // The lambdas capture locals by reference, so they may be called only while this test's body
    // runs.
    lookups.targetDiagram = [&](IDObject* d) { return d == diagram ? mergedDiagram : nullptr; };
    // Knows a counterpart for the box alone. That is enough to copy the annotation inside it,
    // whose parent is the box.
    lookups.mergedItem = [&](IDObject* item) -> IDObject* { return item == box ? mergedBox : nullptr; };
    facade.setMergeLookups(lookups);

    // A copy of the item itself, under the merged counterpart of its parent.
    auto* copy = dynamic_cast<CGIAnnotation*>(IZVCGIFacade::cloneGraphicIntoMergedChart(IZVCmpObject(inner)));
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->GetParent(), mergedBox);
    // The copy carries the current format's archive version, although the box around its source
    // was set to 59000.
    EXPECT_EQ(copy->getArchiveVersion(), UnitFormat::info(FormatVersion::Current).archiveVersion);
    // An element already merged: the merged chart makes the item for it.
    lookups.mergedElement = [&](IDObject* e) -> IDObject* { return e == c ? mergedClass : nullptr; };
    // Handed over again after the change, so the test does not depend on whether the facade keeps
    // its own copy.
    facade.setMergeLookups(lookups);
    auto* made = dynamic_cast<CGIClass*>(IZVCGIFacade::cloneGraphicIntoMergedChart(IZVCmpObject(box)));
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->GetChart(), mergedChart);
    // The new item shows the class of the merged project, not the compared side's class.
    EXPECT_EQ(made->GetModelObject(), mergedClass);
    EXPECT_EQ(box->GetChart(), chart) << "the compared item stays";
}
