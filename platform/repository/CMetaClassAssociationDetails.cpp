/*
 * Answers how many elements a reference may hold from a table of metaclass names, each with its
 * own references. A query walks from the metaclass up through its parents, and each thread keeps
 * recent answers to spare that walk. Registering an entry changes the table and then moves a
 * shared generation number on, which makes every thread drop its kept answers at its next query.
 */
#include "platform/repository/CMetaClassAssociationDetails.h"

#include <array>
#include <atomic>
#include <cstdint>
#include <functional>
#include <map>
#include <string>

#include "platform/repository/IPN.h"
#include "platform/repository/MetaClass.h"
#include "platform/util/QlPointerHash.h"

namespace {
using ReferenceTable = std::map<std::string, int, std::less<>>;

// Filled with the built-in entries on first use, so a registration made during static
// initialisation finds them already there.
std::map<std::string, ReferenceTable, std::less<>>& table()
{
    static std::map<std::string, ReferenceTable, std::less<>> t = [] {
        std::map<std::string, ReferenceTable, std::less<>> m;
        auto one = [&m](const char* mc, std::initializer_list<const char*> refs) {
            for (const char* r : refs) m[mc][r] = 1;
        };
        auto many = [&m](const char* mc, std::initializer_list<const char*> refs) {
            for (const char* r : refs) m[mc][r] = CMetaClassAssociationDetails::Many;
        };
        // Listed for the base name, this also serves the metaclasses that have INObject among
        // their parents, unless they list the reference themselves.
        many("INObject", {IPN::StereotypeReference});
        one("IProject", {"defaultSubsystem", "component"});
        one("ISubsystem", {"defaultComposite"});
        one("IComponent", {"configActive"});
        one("IVariable", {"typeOf"});
        one("IOperation", {"returnType"});
        one("IAbsDependency", {"dependsOn"});
        one("IMetaLink", {"otherClass", "inverse"});
        one("ISCNode", {"parent", "operation", "represents"});
        many("ISCNode", {"outEdges", "inEdges"});
        one("IState", {"defaultTransition"});
        one("ITransition", {"itsSource", "itsTarget", "ofState"});
        one("IStateChartDiagram", {"itsStateChart"});
        one("IClassifierRole", {"Base", IPN::Realization, "formalClassifier"});
        one("IMessage", {"sender", "receiver", "sourceExec", "targetExec", "formalMessage"});
        one("IExecutionOccurrence", {"startMessage"});
        one("IInterfaceItemTrigger", {"itsInterfaceItem"});
        one("IFileFragment", {"referencedElement"});
        return m;
    }();
    return t;
}
} // namespace

namespace {
// Bumped by every registration: answers kept before it are no longer used.
std::atomic<unsigned> tableGeneration{0};

// The nearest entry wins. A class without a row, or with a row that lacks the reference, passes
// the question to its parent. An entry registered as Unknown ends the walk as well and so hides
// the base's.
int lookUp(const MetaClass& mc, std::string_view reference)
{
    const auto& t = table();
    for (const MetaClass* c = &mc; c; c = c->parent) {
        auto row = t.find(c->name);
        if (row == t.end()) continue;
        auto cell = row->second.find(reference);
        if (cell != row->second.end()) return cell->second;
    }
    return CMetaClassAssociationDetails::Unknown;
}

// The last answers, by metaclass and reference: the same few pairs are asked for every element.
struct Answer {
    const MetaClass* mc = nullptr;
    std::string reference;
    int multiplicity = CMetaClassAssociationDetails::Unknown;
};

// Each pair has just one possible slot; two pairs that share it overwrite each other, which costs
// a new lookup but never gives a wrong answer.
struct Answers {
    static constexpr std::size_t Slots = 256;
    // Differs from the starting generation 0, so a thread's first query sets up the slots.
    unsigned generation = ~0u;
    std::array<Answer, Slots> slots;
};
} // namespace

int CMetaClassAssociationDetails::getMultiplicity(const MetaClass& mc, std::string_view reference)
{
    // Keyed by metaclass and reference; stale after a registration (the generation moves on).
    thread_local Answers answers;
    const unsigned generation = tableGeneration.load(std::memory_order_acquire);
    if (answers.generation != generation) {
        answers.slots.fill(Answer());
        answers.generation = generation;
    }
    const std::size_t hash = std::hash<std::string_view>()(reference) ^ std::size_t(qlPointerHash(&mc));
    Answer& slot = answers.slots[hash % Answers::Slots];
    // The hash only picks the slot; the full pair decides whether its answer applies. An empty
    // slot has a null mc and never matches. Unknown answers are kept too.
    if (slot.mc != &mc || slot.reference != reference) {
        slot.multiplicity = lookUp(mc, reference);
        slot.mc = &mc;
        slot.reference.assign(reference);
    }
    return slot.multiplicity;
}

// Adds the entry or replaces the one already there, built-in ones included.
void CMetaClassAssociationDetails::registerMultiplicity(std::string_view metaclassName, std::string_view reference,
                                                        int multiplicity)
{
    table()[std::string(metaclassName)][std::string(reference)] = multiplicity;
    // Must follow the table change: if the number moved first, a query in between could keep the
    // old answer under the new generation.
    tableGeneration.fetch_add(1, std::memory_order_release);
}
