/*
 * Reads the answer from one stored attribute; any value other than "1" counts as no.
 */
#include "platform/repository/CGUnsynchronizedSelector.h"

#include "platform/repository/IDObject.h"

bool CGUnsynchronizedSelector::isOfCGInterest(const IDObject* element, bool)
{
    const std::string* value = element ? element->findAttr("isOfCGInterest") : nullptr;
    return value && *value == "1";
}
