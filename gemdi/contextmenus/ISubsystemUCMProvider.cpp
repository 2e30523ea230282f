/*
 * Extends the classifier menu with records to open and delete the activity of a package. The
 * activity belongs to the package's default composite class, which findRelatedClassifier looks up,
 * so a package without that class or activity gets neither record. Both fillMenu and callers that
 * want the format record go through fillMenuWithFormatItem.
 */
#include "gemdi/contextmenus/ISubsystemUCMProvider.h"

#include "gemdi/contextmenus/MenuStructure.h"
#include "gemdi/contextmenus/UCMMenuGroup.h"
#include "gemdi/contextmenus/UCMProviderTexts.h"
#include "gemdi/contextmenus/UCMProviderUtil.h"
#include "gemdi/res/ZVStringTable.h"
#include "platform/repository/ICustomGUIManager.h"
#include "platform/repository/Metaclasses.h"

using namespace UCMProviderUtil;

namespace {

constexpr unsigned kOpenActivity = 4846, kDefaultOpen = 8094;

// The named text, or the fallback text when the name is empty.
std::string namedOr(unsigned namedId, unsigned fallbackId, const std::string& name)
{
    return name.empty() ? std::string(ZVStringTable::get(fallbackId)) : ZVStringTable::format(namedId, {name});
}

} // namespace

void ISubsystemUCMProvider::fillMenu(MenuStructure* menu, IDObject* element, unsigned context)
{
    fillMenuWithFormatItem(menu, element, context, false);
}

void ISubsystemUCMProvider::fillMenuWithFormatItem(MenuStructure* menu, IDObject* element, unsigned context,
                                                   bool withFormatItem)
{
    // The qualified call bypasses virtual dispatch; a plain fillMenu call would come back to this
    // method and recurse without end.
    IClassifierUCMProvider::fillMenu(menu, element, context);
    if (!menu || context == kRestricted) return;
    const IClassifier* composite =
        findRelatedClassifier(std::string(IClass::staticMetaClass().userName()), element);
    if (const IActivityGraph* activity = composite ? composite->getALogicalActivityGraph() : nullptr) {
        const std::string name = activity->getDisplayUsrClassName();
        unsigned command = kOpenActivity;
        if (ICustomGUIManager* gui = ICustomGUIManager::m_instance) {
            const int custom = gui->getOpenCommandId(activity->getCalculatedUserClassName());
            // An answer of 0 or 8094 keeps the standard command 4846; any other id replaces it.
            // The delete command stays 4847 either way.
            if (custom != 0 && custom != static_cast<int>(kDefaultOpen)) command = static_cast<unsigned>(custom);
        }
        menu->addTextItem(namedOr(UCMTexts::OpenNamed, UCMTexts::OpenActivity, name), command, UCMMenuGroup::Element);
        menu->addTextItem(namedOr(UCMTexts::DeleteNamed, UCMTexts::DeleteActivity, name), 4847, UCMMenuGroup::Element);
    }
    if (withFormatItem) addFormatItem(menu, element, context);
}

// Asking for the class name yields the package's default composite, not the element itself; the
// other accepted names yield the element cast to a classifier or package. An unknown name, or an
// element of the wrong type, gives null.
IClassifier* ISubsystemUCMProvider::findRelatedClassifier(const std::string& usrClassName, IDObject* element)
{
    if (usrClassName == ISubsystem::staticMetaClass().userName()) return dynamic_cast<ISubsystem*>(element);
    if (usrClassName == IClass::staticMetaClass().userName()) {
        const auto* package = dynamic_cast<const ISubsystem*>(element);
        return package ? package->getDefaultComposite() : nullptr;
    }
    if (usrClassName == IUnit::staticMetaClass().userName() || usrClassName == INObject::staticMetaClass().userName() ||
        usrClassName == IClassifier::staticMetaClass().userName())
        return dynamic_cast<IClassifier*>(element);
    return nullptr;
}
