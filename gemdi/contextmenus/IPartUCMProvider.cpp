/*
 * Chooses between two menus for a part. An implicit part, or an element that is no part, gets the
 * whole class menu; an explicit part gets the unit records, its own navigation and the import and
 * code records borrowed from IClassUCMProvider. The realizer step comes last, and only an implicit
 * part can pass its tests.
 */
#include "gemdi/contextmenus/IPartUCMProvider.h"

#include "gemdi/contextmenus/IClassUCMProvider.h"
#include "gemdi/contextmenus/MenuStructure.h"
#include "gemdi/contextmenus/UCMMenuGroup.h"
#include "gemdi/contextmenus/UCMProviderTexts.h"
#include "gemdi/contextmenus/UCMProviderUtil.h"
#include "platform/repository/IAbstractRealizer.h"
#include "platform/repository/IPN.h"
#include "platform/repository/Metaclasses.h"

using namespace UCMProviderUtil;

namespace {

void addNavigationItems(MenuStructure* menu, const IPart& part)
{
    if (part.getInverse()) menu->addItem(UCMTexts::NavigateToInverse, 63019, UCMMenuGroup::Navigate);
    // When this property is true and the part has no other class, no class record is added at all;
    // the plain one belongs to the false case.
    if (propertyBool(&part, IPN::Model, IPN::Stereotype, "ShowNavigateToMetaclassInMenu")) {
        if (const IClass* other = part.getOtherClass())
            menu->addTextItem(formatted(UCMTexts::NavigateToNamed, other->getUsrClassNameEx()), 63019,
                              UCMMenuGroup::Navigate);
    } else {
        menu->addItem(UCMTexts::NavigateToClass, 63019, UCMMenuGroup::Navigate);
    }
}

void addRealizerItem(MenuStructure* menu, IPart& part, unsigned context)
{
    const IAbstractRealizer* realizer = IAbstractRealizer::theAbstractRealizer;
    // The realizer is a global pointer that may be null, so it is tested before canRealize is
    // asked.
    if (isAnyOf<IAbstractPort, IModule>(&part) || !part.isImplicit() || !realizer || !realizer->canRealize(&part))
        return;
    menu->addItem(UCMTexts::Realize, context == kDiagram ? 64516 : 63015, UCMMenuGroup::Element);
}

} // namespace

void IPartUCMProvider::fillMenu(MenuStructure* menu, IDObject* element, unsigned context)
{
    auto* part = dynamic_cast<IPart*>(element);
    IClassUCMProvider classProvider;
    if (!part || part->isImplicit()) {
        classProvider.fillMenu(menu, element, context);
    } else {
        // Calls the unit provider directly, skipping the fillMenu of the immediate base.
        IUnitUCMProvider::fillMenu(menu, element, context);
        if (!menu || context == kRestricted) return;
        addNavigationItems(menu, *part);
        // A part whose class name equals IModule's user name gets no such record; for others the
        // command is 36975 in a diagram and 38874 elsewhere.
        if (part->getUsrClassName() != IModule::staticMetaClass().userName())
            menu->addTextItem(formatted(UCMTexts::CreateImplicitNamed, part->getDisplayUsrClassName()),
                              context == kDiagram ? 36975 : 38874, UCMMenuGroup::Element);
        IClassUCMProvider::addClassImportItems(menu, part->getOtherClass());
        classProvider.addCodeItems(menu, element, context);
    }
    // The part is tested again because the class menu is also built for a failed cast.
    if (menu && part && context != kRestricted) addRealizerItem(menu, *part, context);
}
