/*
 * Builds two small models under one owner and returns the arrow of each together with its diagram.
 * In each, the classes and their relations come first, then the chart, then the boxes or
 * lifelines, and the arrow last, since it needs both of its ends. The helper that adds elements
 * passes ownership to the parent and returns a plain pointer, so the result owns nothing. Ids are
 * fresh on each call, so two runs give different ones.
 */
#include "bench/ArrowMenuModel.h"

#include <memory>
#include <string>

#include "platform/graphics/CGIChart.h"
#include "platform/graphics/CGIItems.h"
#include "platform/repository/Metaclasses.h"

namespace benchmenus {

namespace {

// After the move the unique_ptr is empty, so callers go on with the pointer addAggregate returns.
// A name given for a T that is not an INObject is silently dropped.
template <class T> T* add(IDObject* owner, const std::string& name = {})
{
    auto element = std::make_unique<T>();
    element->qlxSetId(QlId::newUUID());
    if (auto* named = dynamic_cast<INObject*>(element.get()); named && !name.empty()) named->setName(name);
    return static_cast<T*>(owner->addAggregate(std::move(element)));
}

CGIArrow* addMessage(IDObject& owner, std::size_t operations, IDObject** diagram)
{
    auto* receiver = add<IClass>(&owner, "Receiver");
    for (std::size_t i = 0; i < operations; ++i) add<IPrimitiveOperation>(receiver, "op" + std::to_string(i));
    auto* sender = add<IClass>(&owner, "Sender");
    auto* msc = add<IMSC>(&owner, "Calls");
    auto* collaboration = add<ICollaboration>(msc);
    auto* from = add<IClassifierRole>(collaboration, "s");
    from->setRef("formalClassifier", sender);
    auto* to = add<IClassifierRole>(collaboration, "r");
    to->setRef("formalClassifier", receiver);
    // Named like the first operation of the receiver's class. With operations == 0 no operation
    // has that name.
    auto* message = add<IMessage>(collaboration, "op0");
    message->setRef("sender", from);
    message->setRef("receiver", to);
    auto* chart = add<CGIMscChart>(msc);
    chart->SetEditMode(true);
    auto* fromLine = add<CGIMscColumnCR>(chart);
    fromLine->SetModelObject(from);
    auto* toLine = add<CGIMscColumnCR>(chart);
    toLine->SetModelObject(to);
    auto* arrow = add<CGIMscMessage>(chart);
    arrow->SetModelObject(message);
    arrow->SetArrowSource(fromLine);
    arrow->SetArrowTarget(toLine);
    arrow->setElementType(110);
    *diagram = msc;
    return arrow;
}

CGIArrow* addAssociationEnd(IDObject& owner, std::size_t associations, IDObject** diagram)
{
    auto* from = add<IClass>(&owner, "From");
    auto* to = add<IClass>(&owner, "To");
    IAssociationEnd* first = nullptr;
    // The ends are added to From alone, each pointing at To: its0, its1 and so on.
    for (std::size_t i = 0; i < associations; ++i) {
        auto* end = add<IAssociationEnd>(from, "its" + std::to_string(i));
        end->setRef("otherClass", to);
        if (!first) first = end;
    }
    auto* classDiagram = add<IDiagram>(&owner, "Associations");
    auto* chart = add<CGIClassChart>(classDiagram);
    chart->SetEditMode(true);
    auto* fromBox = add<CGIClass>(chart);
    fromBox->SetModelObject(from);
    auto* toBox = add<CGIClass>(chart);
    toBox->SetModelObject(to);
    auto* arrow = add<CGIAssociationEnd>(chart);
    // With no associations the arrow is still drawn between the boxes, but has no model object.
    if (first) arrow->SetModelObject(first);
    arrow->SetArrowSource(fromBox);
    arrow->SetArrowTarget(toBox);
    *diagram = classDiagram;
    return arrow;
}

} // namespace

ArrowMenuModel addArrowMenuModel(IDObject& owner, std::size_t operations, std::size_t associations)
{
    ArrowMenuModel out;
    out.message = addMessage(owner, operations, &out.sequenceDiagram);
    out.associationEnd = addAssociationEnd(owner, associations, &out.classDiagram);
    return out;
}

} // namespace benchmenus
