#pragma once
// The lines a provider adds to what its base provider gives for the same element and context.
#include <algorithm>
#include <string>
#include <vector>

#include "gemdi/contextmenus/MenuStructure.h"
#include "gemdi/contextmenus/UCMDynamicSubmenuHandler.h"
#include "tests/contextmenus/MenuRecordLines.h"

template <class Provider, class Base>
std::vector<std::string> addedRecordLines(IDObject* element, unsigned context)
{
    MenuStructure all, base;
    Provider().fillMenu(&all, element, context);
    Base().fillMenu(&base, element, context);
    const std::vector<std::string> lines = menuRecordLines(all), baseLines = menuRecordLines(base);
    if (lines.size() < baseLines.size() || !std::equal(baseLines.begin(), baseLines.end(), lines.begin()))
        return {"the base records differ"};
    return std::vector<std::string>(lines.begin() + static_cast<long>(baseLines.size()), lines.end());
}
