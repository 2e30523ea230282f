/*
 * Gives the graphic-item classes their run-time descriptions and enters them in the MetaClass
 * registry, together with the multiplicities of their associations. The macro lines define one
 * staticMetaClass per class, linked to its parent's, so that the descriptions form a tree with
 * IDObject above CGIObject. Defining a description does not register it:
 * registerGraphicsMetaclasses does that, once per process, and then adds the association limits
 * and the geometry checks. A new item class therefore needs two entries here, a macro line and a
 * registerClass line.
 */
#include "platform/graphics/GraphicsMetaclasses.h"

#include "platform/graphics/CGIChart.h"
#include "platform/graphics/CGIItems.h"
#include "platform/graphics/GIGeometry.h"
#include "platform/repository/CMetaClassAssociationDetails.h"

// The class name is turned into text by #Cls, so the registered name is exactly the C++ identifier
// and renaming a class renames its entry too. The description is a function-local static, built on
// the first call; asking for the parent inside its initialiser builds the parent first, whatever
// order the lines below stand in. For example, the first call for CGIBlockState builds
// CGIActionState, CGIState, CGIBox, CGIParent and CGIObject on the way. The Create argument must
// hold no comma outside parentheses, or the preprocessor would split it.
#define QL_DEFINE_GRAPHIC_CLASS(Cls, Parent, Abstract, Create)                 \
    const MetaClass& Cls::staticMetaClass()                                    \
    {                                                                          \
        static const MetaClass mc{#Cls, &Parent::staticMetaClass(), Abstract, false, Create}; \
        return mc;                                                             \
    }

// CGIObject and CGIParent are the two abstract entries and pass nullptr in place of a creator. The
// others pass a lambda that makes a default-constructed object of the same class and returns it as
// an IDObject pointer, so a concrete class needs a default constructor and the class named in the
// lambda must match the first argument.
QL_DEFINE_GRAPHIC_CLASS(CGIObject, IDObject, true, nullptr)
QL_DEFINE_GRAPHIC_CLASS(CGIChart, CGIObject, false, []() -> IDObject* { return new CGIChart; })
QL_DEFINE_GRAPHIC_CLASS(CGIMscChart, CGIChart, false, []() -> IDObject* { return new CGIMscChart; })
QL_DEFINE_GRAPHIC_CLASS(CGIStateChart, CGIChart, false, []() -> IDObject* { return new CGIStateChart; })
QL_DEFINE_GRAPHIC_CLASS(CGIClassChart, CGIChart, false, []() -> IDObject* { return new CGIClassChart; })
QL_DEFINE_GRAPHIC_CLASS(CGIParent, CGIObject, true, nullptr)
QL_DEFINE_GRAPHIC_CLASS(CGIBox, CGIParent, false, []() -> IDObject* { return new CGIBox; })
QL_DEFINE_GRAPHIC_CLASS(CGIBaseModelElement, CGIBox, false, []() -> IDObject* { return new CGIBaseModelElement; })
QL_DEFINE_GRAPHIC_CLASS(CGIBasicPartition, CGIBaseModelElement, false, []() -> IDObject* { return new CGIBasicPartition; })
QL_DEFINE_GRAPHIC_CLASS(CGIPartition, CGIBasicPartition, false, []() -> IDObject* { return new CGIPartition; })
QL_DEFINE_GRAPHIC_CLASS(CGIMscInteractionOperand, CGIBasicPartition, false, []() -> IDObject* { return new CGIMscInteractionOperand; })
QL_DEFINE_GRAPHIC_CLASS(CGIGenericElement, CGIBaseModelElement, false, []() -> IDObject* { return new CGIGenericElement; })
QL_DEFINE_GRAPHIC_CLASS(CGIDiagramFrame, CGIBox, false, []() -> IDObject* { return new CGIDiagramFrame; })
QL_DEFINE_GRAPHIC_CLASS(CGIClassifierRole, CGIBox, false, []() -> IDObject* { return new CGIClassifierRole; })
QL_DEFINE_GRAPHIC_CLASS(CGIControl, CGIBox, false, []() -> IDObject* { return new CGIControl; })
QL_DEFINE_GRAPHIC_CLASS(CGIAnnotation, CGIBox, false, []() -> IDObject* { return new CGIAnnotation; })
QL_DEFINE_GRAPHIC_CLASS(CGIMscInteractionOccurrence, CGIBox, false, []() -> IDObject* { return new CGIMscInteractionOccurrence; })
QL_DEFINE_GRAPHIC_CLASS(CGIPackage, CGIBox, false, []() -> IDObject* { return new CGIPackage; })
QL_DEFINE_GRAPHIC_CLASS(CGIBasicPartitionFrame, CGIBox, false, []() -> IDObject* { return new CGIBasicPartitionFrame; })
QL_DEFINE_GRAPHIC_CLASS(CGIMscInteractionOperator, CGIBasicPartitionFrame, false, []() -> IDObject* { return new CGIMscInteractionOperator; })
QL_DEFINE_GRAPHIC_CLASS(CGIState, CGIBox, false, []() -> IDObject* { return new CGIState; })
QL_DEFINE_GRAPHIC_CLASS(CGIActionState, CGIState, false, []() -> IDObject* { return new CGIActionState; })
QL_DEFINE_GRAPHIC_CLASS(CGIBlockState, CGIActionState, false, []() -> IDObject* { return new CGIBlockState; })
QL_DEFINE_GRAPHIC_CLASS(CGIBasicClass, CGIBox, false, []() -> IDObject* { return new CGIBasicClass; })
QL_DEFINE_GRAPHIC_CLASS(CGIClass, CGIBasicClass, false, []() -> IDObject* { return new CGIClass; })
QL_DEFINE_GRAPHIC_CLASS(CGIObjectInstance, CGIClass, false, []() -> IDObject* { return new CGIObjectInstance; })
QL_DEFINE_GRAPHIC_CLASS(CGICompositeClass, CGIBasicClass, false, []() -> IDObject* { return new CGICompositeClass; })
QL_DEFINE_GRAPHIC_CLASS(CGICompartment, CGIObject, false, []() -> IDObject* { return new CGICompartment; })
QL_DEFINE_GRAPHIC_CLASS(CGIConnector, CGIParent, false, []() -> IDObject* { return new CGIConnector; })
QL_DEFINE_GRAPHIC_CLASS(CGIPortConnector, CGIConnector, false, []() -> IDObject* { return new CGIPortConnector; })
QL_DEFINE_GRAPHIC_CLASS(CGIMscColumn, CGIConnector, false, []() -> IDObject* { return new CGIMscColumn; })
QL_DEFINE_GRAPHIC_CLASS(CGIMscColumnCR, CGIMscColumn, false, []() -> IDObject* { return new CGIMscColumnCR; })
QL_DEFINE_GRAPHIC_CLASS(CGIMscExecutionOccurrence, CGIConnector, false, []() -> IDObject* { return new CGIMscExecutionOccurrence; })
QL_DEFINE_GRAPHIC_CLASS(CGIArrow, CGIObject, false, []() -> IDObject* { return new CGIArrow; })
QL_DEFINE_GRAPHIC_CLASS(CGIMscMessage, CGIArrow, false, []() -> IDObject* { return new CGIMscMessage; })
QL_DEFINE_GRAPHIC_CLASS(CGIMscFoundMsg, CGIMscMessage, false, []() -> IDObject* { return new CGIMscFoundMsg; })
QL_DEFINE_GRAPHIC_CLASS(CGIMscLostMsg, CGIMscMessage, false, []() -> IDObject* { return new CGIMscLostMsg; })
QL_DEFINE_GRAPHIC_CLASS(CGIMessage, CGIArrow, false, []() -> IDObject* { return new CGIMessage; })
QL_DEFINE_GRAPHIC_CLASS(CGIInformationFlow, CGIArrow, false, []() -> IDObject* { return new CGIInformationFlow; })
QL_DEFINE_GRAPHIC_CLASS(CGIInheritance, CGIArrow, false, []() -> IDObject* { return new CGIInheritance; })
QL_DEFINE_GRAPHIC_CLASS(CGIAssociationEnd, CGIArrow, false, []() -> IDObject* { return new CGIAssociationEnd; })
QL_DEFINE_GRAPHIC_CLASS(CGIObjectLink, CGIArrow, false, []() -> IDObject* { return new CGIObjectLink; })
QL_DEFINE_GRAPHIC_CLASS(CGIAssociationRole, CGIArrow, false, []() -> IDObject* { return new CGIAssociationRole; })
QL_DEFINE_GRAPHIC_CLASS(CGITrans, CGIArrow, false, []() -> IDObject* { return new CGITrans; })
QL_DEFINE_GRAPHIC_CLASS(CGIMessageLabel, CGIObject, false, []() -> IDObject* { return new CGIMessageLabel; })

void registerGraphicsMetaclasses()
{
    // The work hangs on the initialiser of a local static: the language runs it once, even when
    // several threads arrive together, and later calls fall straight through. If something inside
    // throws, the static stays uninitialised and the next call runs the whole list again from the
    // top. Nothing called from here may call registerGraphicsMetaclasses itself, since re-entering
    // the initialiser is undefined behaviour.
    static const bool registered = [] {
        // The list follows the macro lines above one for one, with a parent always ahead of its
        // subclasses. Keeping the two in the same order makes a missing registration easy to spot,
        // because the compiler reports nothing when a defined class is left out here.
        MetaClass::registerClass(CGIObject::staticMetaClass());
        MetaClass::registerClass(CGIChart::staticMetaClass());
        MetaClass::registerClass(CGIMscChart::staticMetaClass());
        MetaClass::registerClass(CGIStateChart::staticMetaClass());
        MetaClass::registerClass(CGIClassChart::staticMetaClass());
        // Abstract classes are registered too, so the chain from a concrete item up to CGIObject
        // has no unregistered link.
        MetaClass::registerClass(CGIParent::staticMetaClass());
        MetaClass::registerClass(CGIBox::staticMetaClass());
        MetaClass::registerClass(CGIBaseModelElement::staticMetaClass());
        MetaClass::registerClass(CGIBasicPartition::staticMetaClass());
        MetaClass::registerClass(CGIPartition::staticMetaClass());
        MetaClass::registerClass(CGIMscInteractionOperand::staticMetaClass());
        MetaClass::registerClass(CGIGenericElement::staticMetaClass());
        MetaClass::registerClass(CGIDiagramFrame::staticMetaClass());
        MetaClass::registerClass(CGIClassifierRole::staticMetaClass());
        MetaClass::registerClass(CGIControl::staticMetaClass());
        MetaClass::registerClass(CGIAnnotation::staticMetaClass());
        MetaClass::registerClass(CGIMscInteractionOccurrence::staticMetaClass());
        MetaClass::registerClass(CGIPackage::staticMetaClass());
        MetaClass::registerClass(CGIBasicPartitionFrame::staticMetaClass());
        MetaClass::registerClass(CGIMscInteractionOperator::staticMetaClass());
        MetaClass::registerClass(CGIState::staticMetaClass());
        MetaClass::registerClass(CGIActionState::staticMetaClass());
        MetaClass::registerClass(CGIBlockState::staticMetaClass());
        MetaClass::registerClass(CGIBasicClass::staticMetaClass());
        MetaClass::registerClass(CGIClass::staticMetaClass());
        MetaClass::registerClass(CGIObjectInstance::staticMetaClass());
        MetaClass::registerClass(CGICompositeClass::staticMetaClass());
        MetaClass::registerClass(CGICompartment::staticMetaClass());
        MetaClass::registerClass(CGIConnector::staticMetaClass());
        MetaClass::registerClass(CGIPortConnector::staticMetaClass());
        MetaClass::registerClass(CGIMscColumn::staticMetaClass());
        MetaClass::registerClass(CGIMscColumnCR::staticMetaClass());
        MetaClass::registerClass(CGIMscExecutionOccurrence::staticMetaClass());
        // CGIArrow is concrete as well as a base: it has a creator of its own, besides those of
        // the message, flow and link classes below it.
        MetaClass::registerClass(CGIArrow::staticMetaClass());
        MetaClass::registerClass(CGIMscMessage::staticMetaClass());
        MetaClass::registerClass(CGIMscFoundMsg::staticMetaClass());
        MetaClass::registerClass(CGIMscLostMsg::staticMetaClass());
        MetaClass::registerClass(CGIMessage::staticMetaClass());
        MetaClass::registerClass(CGIInformationFlow::staticMetaClass());
        MetaClass::registerClass(CGIInheritance::staticMetaClass());
        MetaClass::registerClass(CGIAssociationEnd::staticMetaClass());
        MetaClass::registerClass(CGIObjectLink::staticMetaClass());
        MetaClass::registerClass(CGIAssociationRole::staticMetaClass());
        MetaClass::registerClass(CGITrans::staticMetaClass());
        MetaClass::registerClass(CGIMessageLabel::staticMetaClass());
        // Class and role are passed as plain strings that the compiler cannot check against the
        // classes, so a renamed class or role has to be changed here by hand. The number is the
        // upper limit of the role: one model object for a graphic item.
        CMetaClassAssociationDetails::registerMultiplicity("CGIObject", "modelObject", 1);
        // An arrow has one item at either end, so source and target are limited to one separately.
        CMetaClassAssociationDetails::registerMultiplicity("CGIArrow", "source", 1);
        CMetaClassAssociationDetails::registerMultiplicity("CGIArrow", "target", 1);
        // The single role in this list without a limit of one: an item may hold any number of
        // children.
        CMetaClassAssociationDetails::registerMultiplicity("CGIObject", "children", CMetaClassAssociationDetails::Many);
        // Registered under CGIMscMessage and not CGIArrow, since these two roles belong to
        // sequence messages and not to arrows in general.
        CMetaClassAssociationDetails::registerMultiplicity("CGIMscMessage", "sourceExec", 1);
        CMetaClassAssociationDetails::registerMultiplicity("CGIMscMessage", "targetExec", 1);
        CMetaClassAssociationDetails::registerMultiplicity("CGIMessageLabel", "follows", 1);
        // Inside the guarded block, so the checks are also added once and not again on later
        // calls.
        registerGeometryChecks();
        return true;
    }();
    (void)registered;
}
