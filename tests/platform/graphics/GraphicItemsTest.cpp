/*
 * Checks the groundwork of graphic items: the registered class tree, how items sit in a chart and
 * refer to model elements, and what packing an item lists. Items come into being in two ways:
 * through the builder, which puts them inside an owner, or through the broker by class name, which
 * gives a loose item that has to be released or moved into a chart. The pack test goes from item
 * to packed form and back into such a loose item.
 */
#include <gtest/gtest.h>

#include <memory>

#include "platform/graphics/CGIChart.h"
#include "platform/graphics/CGIItems.h"
#include "platform/graphics/GraphicsMetaclasses.h"
#include "platform/repository/IObjectBrokerFacade.h"
#include "platform/repository/PackedObject.h"
#include "tests/support/ModelBuilder.h"

namespace {
class GraphicItems : public ::testing::Test {
protected:
    static void SetUpTestSuite() { registerGraphicsMetaclasses(); }
};

// pack gives a raw pointer that the caller owns, and the unique_ptr takes it over. The first two
// arguments stay the same in these tests; mode decides what goes into the pack.
std::unique_ptr<PackedObject> packOf(const IDObject* e, int mode) { return std::unique_ptr<PackedObject>(e->pack(4, 1, mode)); }
} // namespace

TEST_F(GraphicItems, EveryClassIsRegisteredOnceWithItsBase)
{
    // The suite's set-up has registered the classes already, so this count is taken after a first
    // registration and the next call is a repeat.
    std::size_t count = MetaClass::all().size();
    registerGraphicsMetaclasses();
    EXPECT_EQ(MetaClass::all().size(), count) << "registering again adds nothing";
    struct Row {
        const char* cls;
        const char* parent;
        bool abstract;
    };
    // Bases come before the classes derived from them. The third column marks the classes that
    // cannot be made by name; a new graphics class needs a row here to be covered.
    const Row rows[] = {
        {"CGIObject", "IDObject", true},
        {"CGIChart", "CGIObject", false},
        {"CGIMscChart", "CGIChart", false},
        {"CGIStateChart", "CGIChart", false},
        {"CGIClassChart", "CGIChart", false},
        {"CGIParent", "CGIObject", true},
        {"CGIBox", "CGIParent", false},
        {"CGIBaseModelElement", "CGIBox", false},
        {"CGIBasicPartition", "CGIBaseModelElement", false},
        {"CGIPartition", "CGIBasicPartition", false},
        {"CGIMscInteractionOperand", "CGIBasicPartition", false},
        {"CGIGenericElement", "CGIBaseModelElement", false},
        {"CGIDiagramFrame", "CGIBox", false},
        {"CGIClassifierRole", "CGIBox", false},
        {"CGIControl", "CGIBox", false},
        {"CGIAnnotation", "CGIBox", false},
        {"CGIMscInteractionOccurrence", "CGIBox", false},
        {"CGIPackage", "CGIBox", false},
        {"CGIBasicPartitionFrame", "CGIBox", false},
        {"CGIMscInteractionOperator", "CGIBasicPartitionFrame", false},
        {"CGIState", "CGIBox", false},
        {"CGIActionState", "CGIState", false},
        {"CGIBlockState", "CGIActionState", false},
        {"CGIBasicClass", "CGIBox", false},
        {"CGIClass", "CGIBasicClass", false},
        {"CGIObjectInstance", "CGIClass", false},
        {"CGICompositeClass", "CGIBasicClass", false},
        {"CGICompartment", "CGIObject", false},
        {"CGIConnector", "CGIParent", false},
        {"CGIPortConnector", "CGIConnector", false},
        {"CGIMscColumn", "CGIConnector", false},
        {"CGIMscColumnCR", "CGIMscColumn", false},
        {"CGIMscExecutionOccurrence", "CGIConnector", false},
        {"CGIArrow", "CGIObject", false},
        {"CGIMscMessage", "CGIArrow", false},
        {"CGIMscFoundMsg", "CGIMscMessage", false},
        {"CGIMscLostMsg", "CGIMscMessage", false},
        {"CGIMessage", "CGIArrow", false},
        {"CGIInformationFlow", "CGIArrow", false},
        {"CGIInheritance", "CGIArrow", false},
        {"CGIAssociationEnd", "CGIArrow", false},
        {"CGIObjectLink", "CGIArrow", false},
        {"CGIAssociationRole", "CGIArrow", false},
        {"CGITrans", "CGIArrow", false},
        {"CGIMessageLabel", "CGIObject", false},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.cls);
        const MetaClass* mc = MetaClass::find(r.cls);
        ASSERT_NE(mc, nullptr);
        // The parent is tested first because the next line reads its name; a class registered
        // without a base would otherwise crash the test.
        ASSERT_NE(mc->parent, nullptr);
        EXPECT_EQ(mc->parent->name, r.parent);
        EXPECT_EQ(mc->isAbstract, r.abstract);
        EXPECT_FALSE(mc->isUnit);
        EXPECT_EQ(mc->userName(), r.cls);
        EXPECT_TRUE(mc->isA(CGIObject::staticMetaClass()));
        // An abstract class has no instances, so the broker part below is left out for it.
        if (r.abstract) continue;
        // The broker (and so the unit reader) makes every concrete item by name, of its own class.
        IDObject* item = IObjectBrokerFacade::qlxString2Object(r.cls);
        ASSERT_NE(item, nullptr);
        // The addresses are compared: the item must report the registered metaclass itself. A
        // class that inherited its base's metaClass() would fail here even though it could be
        // made.
        EXPECT_EQ(&item->metaClass(), mc);
        EXPECT_NE(dynamic_cast<CGIObject*>(item), nullptr);
        // The item was never put into a project, so nothing else owns it and it must be given back
        // to the broker.
        IObjectBrokerFacade::releaseObject(item);
    }
}

TEST_F(GraphicItems, ItemsLiveInTheirChartAndShowModelElements)
{
    ModelBuilder b;
    IClass* lamp = b.cls(b.package("P"), "Lamp");
    IStateChart* sc = b.statechart(lamp);
    IState* off = b.state(sc, "off");
    IState* on = b.state(sc, "on");
    ITransition* t = b.transition(sc, off, on, "evOn");
    auto* diagram = b.make<IStateChartDiagram>(sc, "Lamp");
    auto* chart = b.make<CGIStateChart>(diagram);
    auto* offBox = b.make<CGIState>(chart);
    auto* onBox = b.make<CGIState>(chart);
    auto* label = b.make<CGICompartment>(onBox);
    auto* arrow = b.make<CGITrans>(chart);
    offBox->SetModelObject(off);
    onBox->SetModelObject(on);
    arrow->SetModelObject(t);
    arrow->SetArrowSource(offBox);
    arrow->SetArrowTarget(onBox);
    offBox->setName("off box");
    // Sets a type other than the 8 that a state box reports on its own, so the check below can
    // tell a stored type from the class's.
    offBox->setElementType(5);
    offBox->SetFormatProperty("LineColor", "255,0,0");

    EXPECT_EQ(offBox->GetModelObject(), off);
    EXPECT_EQ(offBox->GetCoreObject(), off);
    EXPECT_EQ(arrow->GetArrowSource(), offBox);
    EXPECT_EQ(arrow->GetArrowTarget(), onBox);
    EXPECT_EQ(label->GetChart(), chart);
    EXPECT_EQ(label->GetParent(), onBox);
    EXPECT_EQ(onBox->GetParent(), nullptr) << "the chart is no parent item";
    EXPECT_EQ(chart->getDiagram(), diagram);
    // The root is the chart's first item, not the chart.
    EXPECT_EQ(chart->GetRoot(), offBox);
    // Nested items are included: the label comes straight after onBox, which holds it, and before
    // the arrow.
    EXPECT_EQ(chart->GetElementList(), (std::vector<CGIObject*>{offBox, onBox, label, arrow}));
    EXPECT_EQ(offBox->getName(), "off box");
    EXPECT_EQ(offBox->getElementType(), 5);
    // Storing none, a state box has its class's type.
    EXPECT_EQ(onBox->getElementType(), 8);
    // True although onBox stores no type, since the one of its class counts too.
    EXPECT_TRUE(onBox->hasElementType());
    EXPECT_EQ(offBox->GetFormatProperty("LineColor"), "255,0,0");
    // The label was given no model object, so its handle is null.
    EXPECT_EQ(label->getModelHandle(), nullptr);
    // Unlike the element list above, this one starts with the chart itself and leaves out the
    // label nested in onBox.
    EXPECT_EQ(diagram->getAggregatesToResolve(), (std::vector<IDObject*>{chart, offBox, onBox, arrow}));
    EXPECT_TRUE(offBox->isSingleValuedReference("modelObject"));
    EXPECT_TRUE(arrow->isSingleValuedReference("target"));
    // The children are a list by nature, whereas an item shows one model object and an arrow has
    // one target.
    EXPECT_FALSE(offBox->isSingleValuedReference("children"));

    // A new item made elsewhere joins the chart.
    auto* extra = static_cast<CGIObject*>(IObjectBrokerFacade::qlxString2Object("CGIAnnotation"));
    extra->SetItsChart(chart);
    EXPECT_EQ(extra->GetChart(), chart);
    EXPECT_EQ(b.project().findById(extra->getID()), extra);
    label->SetItsChart(chart);
    EXPECT_EQ(label->GetParent(), onBox) << "an item already in the chart stays where it is";
}

TEST_F(GraphicItems, PacksListNestedItemsAsChildren)
{
    ModelBuilder b;
    IClass* c = b.cls(b.package("P"), "C");
    auto* diagram = b.make<IStructureDiagram>(c->getOwner(), "D");
    auto* chart = b.make<CGIClassChart>(diagram);
    auto* box = b.make<CGIClass>(chart);
    auto* attrs = b.make<CGICompartment>(box);
    auto* ops = b.make<CGICompartment>(box);
    box->SetModelObject(c);
    box->setAttr("position", "10,20,110,80");

    // In mode 6 the nested items appear twice: as handles under "children", in the order they were
    // made, and as packed aggregates.
    auto p6 = packOf(box, 6);
    const auto* children = p6->getNamesAndValuesHandles().find("children");
    ASSERT_NE(children, nullptr);
    ASSERT_EQ(children->size(), 2u);
    EXPECT_EQ((*children)[0].getObject(), attrs);
    EXPECT_EQ((*children)[1].getObject(), ops);
    EXPECT_EQ(p6->getAggrs().size(), 2u);
    // An item that holds nothing has no "children" entry at all, so a reader must expect null and
    // not an empty list.
    EXPECT_EQ(packOf(attrs, 6)->getNamesAndValuesHandles().find("children"), nullptr);

    // Mode 1 compares geometry and format: the stored attributes, without the id.
    auto p1 = packOf(box, 1);
    // The position is the single attribute stored on the box, so an id slipping in would make the
    // size 2.
    EXPECT_EQ(p1->getNamesAndValuesAtt().size(), 1u);
    EXPECT_EQ(p1->getNamesAndValuesAtt().value("position"), "10,20,110,80");
    EXPECT_EQ(p1->getNamesAndValuesHandles().find("children"), nullptr);

    // Unpacking into another item takes the model object but never stores the derived list.
    IDObject* copy = IObjectBrokerFacade::qlxString2Object("CGIClass");
    // The packed compartments are dropped before unpacking, so what is tested is the item's own
    // data. The "children" handles are still in the pack, and unpack must skip them: storing them
    // would leave the copy with references to another box's compartments.
    p6->getAggrs().clear();
    copy->unpack(*p6, 1, 6);
    EXPECT_EQ(copy->findRefs("children"), nullptr);
    ASSERT_NE(copy->findRefs("modelObject"), nullptr);
    // The copy has no owner until this move. Its model object is asked for afterwards, when the
    // copy is in the same project as the class it refers to.
    ASSERT_TRUE(copy->moveTo(chart));
    EXPECT_EQ(static_cast<CGIObject*>(copy)->GetModelObject(), c);
}
