/*
 * Builds the menus of class boxes and object instances. Class entries come first, then the
 * graphic-item ones, then "Realize" if an installed realizer accepts the element, and in a diagram
 * the object entries. An object instance takes this path only if its part is implicit; without a
 * part it gets the plain box menu.
 */
#include "gemdi/contextmenus/CGIBasicClassUCMProvider.h"

#include "gemdi/contextmenus/IClassUCMProvider.h"
#include "gemdi/contextmenus/MenuStructure.h"
#include "gemdi/contextmenus/UCMItemTexts.h"
#include "gemdi/contextmenus/UCMMenuGroup.h"
#include "gemdi/contextmenus/UCMProviderTexts.h"
#include "gemdi/contextmenus/UCMProviderUtil.h"
#include "platform/graphics/CGIChart.h"
#include "platform/graphics/CGIItems.h"
#include "platform/repository/IAbstractRealizer.h"
#include "platform/repository/Metaclasses.h"

using namespace UCMProviderUtil;

namespace {

void addObjectItems(MenuStructure* menu, const CGIBasicClass& box)
{
    IDObject* model = shownBy(&box);
    // The kind of box sets both flags first, and the later tests can only clear them. An
    // association class, for example, starts with expose alone; a module clears both flags, while
    // an IUCDiagram or a missing model clears just make.
    bool make = true;
    bool expose = false;
    if (box.getElementType() == 125) {
        make = false;
    } else if (box.GetAssociationClass() || dynamic_cast<const CGIObjectInstance*>(&box)) {
        make = false;
        expose = true;
    }
    if (isAnyOf<IModule>(model)) make = expose = false;
    const CGIChart* chart = box.GetChart();
    if (chart && isAnyOf<IUCDiagram>(chart->getDiagram())) make = false;
    if (!model || model->isURorStub()) make = false;
    // A network port part gets neither entry, whatever the flags say.
    if (isNetworkPortPart(model)) return;
    if (make)
        menu->addItemEx(UCMTexts::MakeAnObject, 64311, UCMMenuGroup::Element, nullptr,
                        chart && !chart->IsInEditMode() ? MenuData::kDisabled : 0u, nullptr);
    if (expose) menu->addItem(UCMItemTexts::ExposeClass, 36975, UCMMenuGroup::Element);
}

} // namespace

void CGIBasicClassUCMProvider::fillMenu(MenuStructure* menu, IDObject* element, unsigned context)
{
    if (!menu) return;
    IClassUCMProvider().fillMenu(menu, element, context);
    fillGraphicItemMenu(menu, element, context, false);
    const auto* box = dynamic_cast<const CGIBasicClass*>(element);
    if (!box) return;
    if (IAbstractRealizer::theAbstractRealizer && IAbstractRealizer::theAbstractRealizer->canRealize(element))
        menu->addItem(UCMTexts::Realize, 64516, UCMMenuGroup::Element);
    if (context == kDiagram) addObjectItems(menu, *box);
}

void CGIObjectInstanceUCMProvider::fillMenu(MenuStructure* menu, IDObject* element, unsigned context)
{
    const auto* object = dynamic_cast<const CGIObjectInstance*>(element);
    const auto* part = object ? dynamic_cast<const IPart*>(shownBy(object)) : nullptr;
    if (part && part->isImplicit())
        CGIClassUCMProvider::fillMenu(menu, element, context);
    else
        CGIBoxUCMProvider::fillMenu(menu, element, context);
}
