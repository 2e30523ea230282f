/*
 * Looks up one stored property; a null element becomes a null property, so a single test covers
 * both cases.
 */
#include "platform/repository/CMappingWizardUtils.h"

#include "platform/repository/INObject.h"
#include "platform/repository/IProperty.h"

bool CMappingWizardUtils::IsMappingSet(const INObject* element)
{
    const IProperty* mapping = element ? element->doGetProperty("Mapping", "Element", "IsMappingSet") : nullptr;
    return mapping && mapping->getBool();
}
