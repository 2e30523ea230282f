#include <algorithm>
#include "platform/repository/Metaclasses.h"
#include "platform/repository/QlCast.h"

std::vector<IDObject*> IClassifier::getOperations(bool withInherited) const
{
    std::vector<IDObject*> out;
    std::vector<const IClassifier*> todo{this};
    std::vector<const IClassifier*> seen;
    while (!todo.empty()) {
        const IClassifier* c = todo.back();
        todo.pop_back();
        if (std::find(seen.begin(), seen.end(), c) != seen.end()) continue;
        seen.push_back(c);
        for (auto& a : c->aggregates()) {
            if (dynamic_cast<IOperation*>(a.get())) out.push_back(a.get());
            if (withInherited)
                if (auto* g = dynamic_cast<IGeneralization*>(a.get()))
                    if (auto* super = dynamic_cast<IClassifier*>(g->getSuperClass())) todo.push_back(super);
        }
    }
    return out;
}

bool IClass::isTopLevel() const { return name() == "TopLevel"; }

bool IClass::isDefaultComposite() const
{
    auto* pkg = dynamic_cast<ISubsystem*>(getOwner());
    return pkg && pkg->getDefaultComposite() == this;
}

IClass* ISubsystem::getDefaultComposite() const { return dynamic_cast<IClass*>(getRefObject("defaultComposite")); }

ICodeGenConfigInfo* IComponent::getActiveConfig() const
{
    return dynamic_cast<ICodeGenConfigInfo*>(getRefObject("configActive"));
}

IStateChart* IStateChartDiagram::getItsStateChart() const
{
    if (auto* sc = dynamic_cast<IStateChart*>(getRefObject("itsStateChart"))) return sc;
    return dynamic_cast<IStateChart*>(getOwner());
}

ICollaboration* IMSC::getCollaboration() const
{
    for (auto& a : aggregates())
        if (auto* c = dynamic_cast<ICollaboration*>(a.get())) return c;
    return nullptr;
}

std::string ITransition::getTriggerGuardString() const
{
    std::string trigger = getAttr("trigger");
    std::string guard = getAttr("guard");
    if (!guard.empty()) trigger += "[" + guard + "]";
    return trigger;
}

std::string IInterfaceItem::getSignature() const
{
    std::string sig = name();
    sig += '(';
    bool first = true;
    for (const auto& aggregate : aggregates()) {
        const IArgument* argument = qlCast<IArgument>(aggregate.get());
        if (!argument) continue;
        if (!first) sig += ',';
        first = false;
        if (const INObject* type = qlCast<INObject>(argument->getType()))
            sig += type->name();
        else if (const std::string* typeName = argument->findAttr("typeName"))
            sig += *typeName;
    }
    sig += ')';
    return sig;
}

IMessage* CollEvent::getMessage() const { return const_cast<IMessage*>(dynamic_cast<const IMessage*>(this)); }

void IStateChart::packAggregates(std::vector<IDObject*>& out, int mode) const
{
    if (mode != 4) {
        IClass::packAggregates(out, mode);
        return;
    }
    // Depth first, in model order: a node is followed by the nodes stored inside it.
    std::vector<const IDObject*> todo{this};
    while (!todo.empty()) {
        const IDObject* o = todo.back();
        todo.pop_back();
        const auto& aggrs = o->aggregates();
        for (auto it = aggrs.rbegin(); it != aggrs.rend(); ++it) {
            IDObject* a = it->get();
            bool nested = o != this;
            if (nested && !dynamic_cast<ISCNode*>(a) && !dynamic_cast<ITransition*>(a) && !dynamic_cast<ISwimlane*>(a))
                continue;
            todo.push_back(a);
        }
        if (o != this) out.push_back(const_cast<IDObject*>(o));
    }
}

std::vector<IDObject*> IVeryAbsDiagram::getAggregatesToResolve(int /*flags*/) const
{
    std::vector<IDObject*> out;
    for (auto& a : aggregates()) out.push_back(a.get());
    for (auto& a : aggregates())
        for (auto& item : a->aggregates()) out.push_back(item.get());
    return out;
}
