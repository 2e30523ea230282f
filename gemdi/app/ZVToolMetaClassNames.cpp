/*
 * Maps a drawing-tool command number to the name shown for what it creates. forCommand searches a
 * fixed table, then either returns the entry's text directly or uses it as the key of a metaclass
 * whose user name is the answer. The table holds no state that changes, so calls may come in any
 * order, but the second kind of entry depends on what MetaClass::find knows at that moment.
 */
#include "gemdi/app/ZVToolMetaClassNames.h"

#include "platform/repository/IPN.h"
#include "platform/repository/MetaClass.h"

#include <algorithm>
#include <iterator>

namespace {

// The flag decides how the text is used: shown to the user unchanged, or passed to MetaClass::find
// and never shown itself.
struct Name {
    const char* text;
    bool asIs;   // false: a metaclass, named by its user name
};
struct Entry {
    int command;
    Name name;
};

// Order carries no meaning, since the search is linear and the numbers are not sorted; if a
// command were listed twice, the first entry would win. Several commands may share a name, as
// 38817 and 38828 both do with IEvent. The table is constexpr, so the IPN names used in it must be
// compile-time constants.
constexpr Entry kEntries[] = {
    {37166, {IPN::Transition, true}},
    {42825, {IPN::Transition, true}},
    {42834, {IPN::Transition, true}},
    {42901, {IPN::Transition, true}},
    {42902, {IPN::Transition, true}},
    {38815, {"IReception", false}},
    {38816, {"ITriggered", false}},
    {38817, {"IEvent", false}},
    {38828, {"IEvent", false}},
    {38818, {"IConstructor", false}},
    {38819, {"IDestructor", false}},
    {38820, {"IPrimitiveOperation", false}},
    {38836, {"IPrimitiveOperation", false}},
    {38821, {"IAssociationEnd", false}},
    {38822, {"IAssociationEnd", false}},
    {38830, {"IAssociationEnd", false}},
    {38823, {"IPart", false}},
    {38838, {"IPart", false}},
    {42305, {"IPart", false}},
    {38825, {"IType", false}},
    {38826, {"ISubsystem", false}},
    {38827, {"IClass", false}},
    {38829, {"IAttribute", false}},
    {38837, {"IAttribute", false}},
    {38831, {"IGeneralization", false}},
    {38834, {"IActor", false}},
    {42304, {"IActor", false}},
    {38835, {"IUseCase", false}},
    {42312, {"IUseCase", false}},
    {38840, {"IComponent", false}},
    {42311, {"IComponent", false}},
    {38841, {"ICodeGenConfigInfo", false}},
    {38842, {"IFile", false}},
    {42309, {"IFile", false}},
    {38844, {"IDependency", false}},
    {38846, {"IComment", false}},
    {42318, {"IComment", false}},
    {38848, {"IFolder", false}},
    {42310, {"IFolder", false}},
    {42301, {"Canonical Class", true}},
    {42314, {"Canonical Class", true}},
    {42302, {"Composite Class", true}},
    {42303, {"Package", true}},
    {42315, {"Package", true}},
    {42306, {"IPort", false}},
    {42307, {"INode", false}},
    {42308, {"IComponentInstance", false}},
    {42313, {"System Border", true}},
    {42316, {IPN::Note, true}},
    {42317, {"IConstraint", false}},
    {42319, {"IRequirement", false}},
    {42320, {"Classifier Role", true}},
    {42321, {"Multi Object", true}},
    {42322, {"Classifier Actor", true}},
    {42323, {"IState", false}},
    {42324, {"StateChartConditionConnector", true}},
    {42325, {"IHistoryConnector", false}},
    {42326, {IPN::TerminationConnector, true}},
    {42327, {IPN::JunctionConnector, true}},
    {42328, {"TerminationState", true}},
    {42380, {"TerminationState", true}},
    {42329, {"DiagramConnector", true}},
    {42330, {"JoinConnector", true}},
    {42331, {"ForkConnector", true}},
    {42335, {"IModule", false}},
    {42340, {"Swimlane Frame", true}},
    {42341, {"Action", true}},
    {42342, {"ActionBlock", true}},
    {42382, {"ActionBlock", true}},
    {42343, {"SubActivityState", true}},
    {42344, {"ObjectNode", true}},
    {42345, {"ActivityChartConditionConnector", true}},
    {42379, {"ActivityChartConditionConnector", true}},
    {42346, {"StubConnector", true}},
    {42348, {"ReferenceActivity", true}},
    {42349, {"ActionPin", true}},
    {42350, {"ActivityParameter", true}},
    {42357, {"SendAction", true}},
    {42359, {"ICallOperation", false}},
    {42364, {"AcceptEventAction", true}},
    {42377, {"ITimeEvent", false}},
    {42378, {"MergeNode", true}},
    {42381, {"FlowFinal", true}},
    {42802, {"Generalization", true}},
    {42812, {"Generalization", true}},
    {42837, {"Generalization", true}},
    {42803, {"Association", true}},
    {42804, {"Directed Association", true}},
    {42805, {"Aggregation", true}},
    {42806, {"Composition", true}},
    {42807, {"Dependency", true}},
    {42808, {"IObjectLink", false}},
    {42810, {"CompRealization", true}},
    {42811, {"Use Case Association", true}},
    {42813, {"Anchor", true}},
    {42823, {"IInformationFlow", false}},
    {42824, {"IAssociationRole", false}},
    {42829, {"IDefaultDrvdTrans", false}},
    {42835, {"IDefaultDrvdTrans", false}},
};

} // namespace

// Command 42303 gives "Package" straight from the table. Command 38827 looks up IClass and gives
// that metaclass's user name. A number not in the table, such as 1, gives an empty string.
std::string ZVToolMetaClassNames::forCommand(int command)
{
    const auto* it = std::find_if(std::begin(kEntries), std::end(kEntries),
                                  [command](const Entry& e) { return e.command == command; });
    // This test must come before the entry is read, because the end pointer refers to no element.
    if (it == std::end(kEntries)) return {};
    if (it->name.asIs) return it->name.text;
    // Looked up at each call rather than stored in the table, so the answer follows the
    // metaclass's present user name.
    const MetaClass* mc = MetaClass::find(it->name.text);
    // A metaclass that is not found gives the same empty string as an unknown command, so callers
    // cannot tell the two apart.
    return mc ? std::string(mc->userName()) : std::string();
}
