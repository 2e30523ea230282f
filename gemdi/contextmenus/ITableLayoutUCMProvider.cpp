/*
 * Builds the menu of table layouts along two paths chosen by user class name and context. Outside
 * the restricted context a "Query" gets a menu assembled group by group; everything else starts
 * from the common table menu and gains records that depend on the layout's properties.
 */
#include "gemdi/contextmenus/ITableLayoutUCMProvider.h"

#include "gemdi/contextmenus/MenuStructure.h"
#include "gemdi/contextmenus/UCMMenuGroup.h"
#include "gemdi/contextmenus/UCMProviderTexts.h"
#include "gemdi/contextmenus/UCMProviderUtil.h"
#include "platform/repository/IPN.h"
#include "platform/repository/Metaclasses.h"

using namespace UCMProviderUtil;

void ITableLayoutUCMProvider::fillMenu(MenuStructure* menu, IDObject* element, unsigned context)
{
    const auto* named = dynamic_cast<const INObject*>(element);
    // An element that is not an INObject has an empty kind and so takes the common path.
    const std::string kind = named ? named->getCalculatedUserClassName() : std::string();
    if (context == kRestricted || kind != "Query") {
        IAbstractTableUCMProvider::fillMenu(menu, element, context);
        if (!menu || context == kRestricted) return;
        // This record depends on the kind alone, so it comes before the cast to ITableLayout and
        // is added even when that cast fails.
        if (kind != "ARXML Export Filter") addCreateViewItem(menu);
        const auto* layout = dynamic_cast<const ITableLayout*>(element);
        if (!layout) return;
        if (propertyBool(layout, IPN::Model, "TableLayout", "EnableCriteriaCheck"))
            menu->addItem(UCMTexts::RunAsQuery, 43442, UCMMenuGroup::Element);
        if (layout->IsCSVImportTableLayout()) {
            menu->addItem(UCMTexts::CsvImportSettings, 55112, UCMMenuGroup::Element);
            // The import record needs both conditions: a CSV import layout, and isRunImport()
            // true.
            if (layout->isRunImport()) menu->addItem(UCMTexts::Import, 55111, UCMMenuGroup::Element);
        }
        return;
    }
    if (!menu) return;
    // The base fillMenu is not called here, which lets the run record sit between the display and
    // unit records. A group added to the base menu does not reach queries by itself.
    addFeaturesItem(menu, element, context);
    addEditItems(menu, element, context);
    addElementSubmenus(menu, element, context);
    addNavigateItems(menu, element, context);
    addDisplayItems(menu, element, context);
    menu->addItem(UCMTexts::Run, 55097, UCMMenuGroup::Element);
    addUnitItems(menu, element, context);
    addConfigurationManagementItems(menu, element, context);
}
