/*
 * Fills a lifeline's menu from the model role behind it and the classifier that role refers to.
 * The base records come first, then the reference record, the code records, the behaviour records
 * and, during animation, the animation records. A lifeline without a role stops after the base
 * records, whereas a role without a classifier still gets the reference and code records.
 * Behaviour records depend on which of statechart and activity graph the classifier has, with the
 * host able to replace the open command.
 */
#include "gemdi/contextmenus/CGIMscColumnCRUCMProvider.h"

#include <string>

#include "gemdi/contextmenus/MenuStructure.h"
#include "gemdi/contextmenus/UCMItemTexts.h"
#include "gemdi/contextmenus/UCMMenuGroup.h"
#include "gemdi/contextmenus/UCMProviderUtil.h"
#include "gemdi/contextmenus/UCMProviderTexts.h"
#include "gemdi/res/ZVStringTable.h"
#include "platform/graphics/CGIItems.h"
#include "platform/repository/ICustomGUIManager.h"
#include "platform/repository/IUnit.h"
#include "platform/repository/Metaclasses.h"

namespace {

constexpr unsigned kOpenStatechart = 42004, kDeleteStatechart = 42028;
constexpr unsigned kOpenActivity = 8094, kDeleteActivity = 8095;
constexpr unsigned kElement = UCMMenuGroup::Element;

// The host's open command for the behaviour; an answer of 0 keeps the default, which the pruning handles.
unsigned openCommand(const INObject& behaviour, unsigned fallback)
{
    ICustomGUIManager* gui = ICustomGUIManager::m_instance;
    const int custom = gui ? gui->getOpenCommandId(behaviour.getCalculatedUserClassName()) : 0;
    return custom != 0 ? static_cast<unsigned>(custom) : fallback;
}

void addReference(MenuStructure* menu, const CGIMscColumnCR& line, const IDObject& role)
{
    // Only a classifier role is asked for its "referenceSD". For other roles, or when that
    // reference is null, the sequence diagram owning the lifeline gives the name, and a stock text
    // stands in if there is no such diagram either.
    const IDObject* diagram =
        dynamic_cast<const IClassifierRole*>(&role) ? UCMProviderUtil::referenced(role, "referenceSD") : nullptr;
    if (!diagram) diagram = line.getOwnerByTypeRecursive<IMSC>();
    const std::string name = diagram ? diagram->getDisplayUsrClassName()
                                     : std::string(ZVStringTable::get(UCMItemTexts::SequenceDiagram));
    menu->addTextItem(ZVStringTable::format(UCMItemTexts::OpenReferenceNamed, {name}), 5410, UCMMenuGroup::General);
}

void addCode(MenuStructure* menu)
{
    // The texts name the metaclass, not the lifeline's own class, so they read the same on each
    // lifeline.
    const std::string kind(IClass::staticMetaClass().userName());
    menu->addTextItem(ZVStringTable::format(UCMItemTexts::GenerateNamed, {kind}), 42010, kElement);
    menu->addItem(UCMTexts::EditCode, 42025, kElement);
    menu->addTextItem(ZVStringTable::format(UCMItemTexts::RoundtripNamed, {kind}), 42023, kElement);
}

void addBehaviour(MenuStructure* menu, const IClassifier& cls, const IDObject& role)
{
    // The two flags give four cases: neither offers both "new" records, exactly one offers open
    // and delete for that behaviour, and both together offer nothing here.
    const bool statechart = cls.hasALogicalStateChart(), activity = cls.hasALogicalActivityGraph();
    if (!statechart && !activity) {
        // The save unit of the role, not of the classifier, decides whether the "new" records are
        // disabled; a role without a unit leaves them enabled.
        const IUnit* unit = role.getSaveUnit();
        const unsigned flags = unit && unit->isReadOnly() ? MenuData::kDisabled : 0;
        menu->addItemEx(UCMItemTexts::NewActivity, kOpenActivity, kElement, nullptr, flags, nullptr);
        menu->addItemEx(UCMItemTexts::NewStatechart, kOpenStatechart, kElement, nullptr, flags, nullptr);
        return;
    }
    // Neither was handled above, so equal flags here mean that both behaviours exist, and no
    // single one can be picked for open and delete.
    if (statechart == activity) return;
    const INObject* behaviour = statechart ? static_cast<const INObject*>(cls.getALogicalStateChart())
                                           : static_cast<const INObject*>(cls.getALogicalActivityGraph());
    const std::string name = behaviour->getDisplayUsrClassName();
    // The host can replace the open command only; delete keeps its fixed command. For a
    // statechart, a host answer of 0 leaves 42004, and an answer of 50000 would be used instead.
    const unsigned open = openCommand(*behaviour, statechart ? kOpenStatechart : kOpenActivity);
    const unsigned remove = statechart ? kDeleteStatechart : kDeleteActivity;
    // A behaviour with a user class name is shown under it, whichever kind it is. Without one the
    // text falls back to the kind, and statechart and activity differ there because the statechart
    // text is composed from a verb and a pattern.
    if (!name.empty()) {
        menu->addTextItem(ZVStringTable::format(UCMTexts::OpenNamed, {name}), open, kElement);
        menu->addTextItem(ZVStringTable::format(UCMTexts::DeleteNamed, {name}), remove, kElement);
    } else if (statechart) {
        // "Open " keeps its trailing blank: two blanks before "Statechart".
        const std::string openWord(ZVStringTable::get(UCMItemTexts::OpenWithBlank));
        const std::string deleteWord(ZVStringTable::get(UCMItemTexts::Delete));
        menu->addTextItem(ZVStringTable::format(UCMItemTexts::NamedStatechart, {openWord}), open, kElement);
        menu->addTextItem(ZVStringTable::format(UCMItemTexts::NamedStatechart, {deleteWord}), remove, kElement);
    } else {
        menu->addItem(UCMTexts::OpenActivity, open, kElement);
        menu->addItem(UCMTexts::DeleteActivity, remove, kElement);
    }
}

} // namespace

void CGIMscColumnCRUCMProvider::fillMenu(MenuStructure* menu, IDObject* element, unsigned context)
{
    CGIMscColumnUCMProvider::fillMenu(menu, element, context);
    const auto* line = dynamic_cast<const CGIMscColumnCR*>(element);
    const IDObject* role = line ? UCMProviderUtil::referenced(*line, "modelObject") : nullptr;
    if (!menu || !role) return;
    addReference(menu, *line, *role);
    const auto* roleOf = dynamic_cast<const IClassifierRole*>(role);
    const auto* cls =
        roleOf ? dynamic_cast<const IClassifier*>(UCMProviderUtil::referenced(*roleOf, "formalClassifier")) : nullptr;
    // Code records are left out just for a classifier whose user class name equals that of the use
    // case metaclass; a lifeline with no classifier gets them.
    if (!cls || cls->getUsrClassName() != IUseCase::staticMetaClass().userName()) addCode(menu);
    if (cls) addBehaviour(menu, *cls, *role);
    if (!line->isInAnimationMode()) return;
    // An activity graph decides the text even when a statechart exists too, and a missing
    // classifier gives the statechart text. The command is 42080 either way.
    const bool activity = cls && cls->hasALogicalActivityGraph();
    menu->addTextItem(activity ? "Open Animated Activity Diagram" : "Open Animated Statechart", 42080, kElement);
    menu->addItem(UCMItemTexts::GenerateEvent, 42077, kElement);
    menu->addItem(UCMItemTexts::AddBreakpoint, 42078, kElement);
}
