/*
 * Puts the code records behind the unit records, for classifiers, operations, events, types,
 * implicit parts and class boxes. A run of early returns narrows the set step by step, so the
 * order of the tests decides which records an element keeps. Operations, types and events count as
 * features and get the edit and simulate records but no check, generate or roundtrip. Diagrams use
 * other command numbers than the remaining contexts for edit, roundtrip and simulate.
 */
#include "gemdi/contextmenus/IClassifierUCMProvider.h"

#include <string>

#include "gemdi/contextmenus/MenuStructure.h"
#include "gemdi/contextmenus/UCMMenuGroup.h"
#include "gemdi/contextmenus/UCMProviderTexts.h"
#include "gemdi/contextmenus/UCMProviderUtil.h"
#include "gemdi/res/ZVStringTable.h"
#include "platform/graphics/CGIItems.h"
#include "platform/repository/IProject.h"
#include "platform/repository/Metaclasses.h"
#include "platform/util/SpellChecker.h"

using namespace UCMProviderUtil;

namespace {

constexpr unsigned kCode = UCMMenuGroup::Code;
constexpr int kUseCaseItemType = 125;

bool hasCode(const IDObject* element)
{
    const auto* part = dynamic_cast<const IPart*>(element);
    // An implicit part has code of its own unless it is a port; other parts must pass the type
    // list below.
    if (part && part->isImplicit() && !isAnyOf<IAbstractPort>(part)) return true;
    return isAnyOf<IType, ISubsystem, IEvent, IOperation, IActor, IClass, CGIBasicClass>(element);
}

bool isUseCaseOrItsItem(const IDObject* element)
{
    if (isAnyOf<IUseCase>(element)) return true;
    const auto* item = dynamic_cast<const CGIObject*>(element);
    return item && item->getElementType() == kUseCaseItemType && isAnyOf<IUseCase>(shownBy(item));
}

bool generatesUseCases()
{
    // Without an active project or configuration the answer is false, which hides the generate,
    // edit, roundtrip and simulate records of use cases.
    const IProject* active = CurrentWorkspace::GetActiveProject();
    const ICodeGenConfigInfo* configuration = active ? active->getConfiguration() : nullptr;
    return configuration && configuration->shouldGenerateUsecases();
}

// The text of the edit-code record outside diagrams; empty for none.
std::string editCodeText(const IDObject* element)
{
    if (isAnyOf<ISubsystem>(element)) return std::string(ZVStringTable::get(UCMTexts::EditCode));
    // Triggered operations and receptions are operations too, so they are excluded by name here.
    const bool plainOperation = isAnyOf<IOperation>(element) && !isAnyOf<ITriggered, IReception>(element);
    if (isAnyOf<IAttribute, IType, IEvent>(element) || plainOperation) {
        if (isAnyOf<INObject>(element))
            return ZVStringTable::format(UCMTexts::EditNamed, {element->getDisplayUsrClassName()});
        return std::string(ZVStringTable::get(UCMTexts::EditCode));
    }
    if (isAnyOf<IClass, IPart>(element))
        return ZVStringTable::format(UCMTexts::EditNamed, {ZVStringTable::get(UCMTexts::Code)});
    return {};
}

} // namespace

void IClassifierUCMProvider::fillMenu(MenuStructure* menu, IDObject* element, unsigned context)
{
    IUnitUCMProvider::fillMenu(menu, element, context);
    if (context != kRestricted) addCodeItems(menu, element, context);
}

void IClassifierUCMProvider::addCodeItems(MenuStructure* menu, IDObject* element, unsigned context)
{
    if (!menu || context == kRestricted || isAnyOf<IStereotype, IInformationItem, IReception, IProfile>(element))
        return;
    if (!hasCode(element)) return;
    if (context == kDiagram && isNetworkPortPart(element)) return;
    const bool feature = isAnyOf<IOperation, IType, IEvent>(element);
    if (!feature) {
        menu->addItem(UCMTexts::CheckModel, 42019, kCode);
        if (SpellChecker::pSpellChecker && SpellChecker::pSpellChecker->isAvailable())
            menu->addItem(UCMTexts::SpellCheck, 42084, kCode);
    }
    const bool useCase = isUseCaseOrItsItem(element);
    // A use case keeps the check records added above even when it stops here.
    if (useCase && !generatesUseCases()) return;
    if (!useCase && isAnyOf<IAssociationClass>(element)) return;
    if (!feature && isCodeCommandAvailable(42010, element)) menu->addItem(UCMTexts::GenerateCode, 42010, kCode);
    if (context == kDiagram) {
        menu->addItem(UCMTexts::EditCode, 42025, kCode);
    } else if (std::string text = editCodeText(element); !text.empty()) {
        menu->addTextItem(std::move(text), 38793, kCode);
    }
    // Availability is asked with 38787 in both contexts; isCodeCommandAvailable treats 42023 the
    // same way.
    if (!feature && isCodeCommandAvailable(38787, element))
        menu->addItem(UCMTexts::Roundtrip, context == kDiagram ? 42023 : 38787, kCode);
    // The question must be put with 63051 even where 63053 is added, because
    // isCodeCommandAvailable checks only 63051 and lets 63053 through.
    if (isCodeCommandAvailable(63051, element))
        menu->addItem(UCMTexts::Simulate, context == kDiagram ? 63051 : 63053, kCode);
}
