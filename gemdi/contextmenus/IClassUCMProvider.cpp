/*
 * Adds the class records to the popup that the classifier provider has already filled, so base
 * records come first. The element may be a class, a part, a port or a graphic class box, and the
 * helpers reduce it to a model element before they decide. Ports skip the expose and
 * make-an-object records. The import records work on a class alone, which for a part is the class
 * it refers to.
 */
#include "gemdi/contextmenus/IClassUCMProvider.h"

#include "gemdi/contextmenus/MenuStructure.h"
#include "gemdi/contextmenus/UCMMenuGroup.h"
#include "gemdi/contextmenus/UCMProviderTexts.h"
#include "gemdi/contextmenus/UCMProviderUtil.h"
#include "gemdi/res/ZVStringTable.h"
#include "platform/graphics/CGIItems.h"
#include "platform/repository/IAbstractRealizer.h"
#include "platform/repository/Metaclasses.h"

using namespace UCMProviderUtil;

namespace {

constexpr unsigned kElement = UCMMenuGroup::Element;

// The element as a named element, or a class box's class.
INObject* modelElementOf(IDObject* element)
{
    if (auto* named = dynamic_cast<INObject*>(element)) return named;
    const auto* box = dynamic_cast<const CGIBasicClass*>(element);
    IDObject* shown = shownBy(box);
    // A box that shows a part yields the part's otherClass, so the callers then judge that class;
    // a box that shows neither a part nor a class gives null.
    if (auto* part = dynamic_cast<IPart*>(shown)) return dynamic_cast<IClass*>(referenced(*part, "otherClass"));
    return dynamic_cast<IClass*>(shown);
}

void addExposeItem(MenuStructure* menu, IDObject* element, unsigned context)
{
    const INObject* model = modelElementOf(element);
    // The part test comes first because a null model has to stop here, before its user class name
    // is read.
    if (!isAnyOf<IPart>(model) || model->getUsrClassName() == IModule::staticMetaClass().userName()) return;
    const std::string text =
        ZVStringTable::format(UCMTexts::ExposeNamed, {IClass::staticMetaClass().userName()});
    menu->addTextItem(text, context == kDiagram ? 36975 : 38874, kElement);
}

void addMakeAnObjectItem(MenuStructure* menu, IDObject* element, unsigned context)
{
    const INObject* model = modelElementOf(element);
    const auto* cls = dynamic_cast<const IClass*>(model);
    // The null test must stay first, since the later ones read cls.
    if (!cls || cls->isURorStub() || context == kDiagram || isAnyOf<IActor, IUseCase>(cls) || cls->isInterface())
        return;
    menu->addItem(UCMTexts::MakeAnObject, 64311, kElement);
}

} // namespace

void IClassUCMProvider::fillMenu(MenuStructure* menu, IDObject* element, unsigned context)
{
    IClassifierUCMProvider::fillMenu(menu, element, context);
    if (!menu || context == kRestricted) return;
    const bool port = isAnyOf<IPort>(element);
    if (!port) addExposeItem(menu, element, context);
    const IAbstractRealizer* realizer = IAbstractRealizer::theAbstractRealizer;
    // The realizer is a global that may be absent, so it is tested before canRealize is asked.
    if (context == kBrowser && !isAnyOf<IPart>(element) && realizer && realizer->canRealize(nullptr))
        menu->addItem(UCMTexts::Realize, 63015, kElement);
    const auto* cls = dynamic_cast<const IClass*>(element);
    // A class is used as it is; only an element that is not one falls back to its part's class.
    if (const auto* part = dynamic_cast<const IPart*>(element); !cls && part) cls = part->getOtherClass();
    addClassImportItems(menu, cls);
    if (!port) addMakeAnObjectItem(menu, element, context);
}

void IClassUCMProvider::addClassImportItems(MenuStructure* menu, const IClass* cls)
{
    if (!menu || !cls) return;
    if (cls->isSDLSystem()) menu->addItem(UCMTexts::ImportSdlModel, 63042, kElement);
    if (cls->getStereotypeByName("SimulinkBlock")) {
        menu->addItem(UCMTexts::ImportSimulinkModel, 5431, kElement);
        if (!cls->getTagValue("SimulinkProjectFile").empty())
            menu->addItem(UCMTexts::OpenModelInSimulink, 5427, kElement);
    }
}
