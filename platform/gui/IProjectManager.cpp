#include "platform/gui/IProjectManager.h"

#include "platform/repository/UnitFormat.h"

namespace IProjectManager {

bool IsQuillaneUnitExtension(std::string_view ext)
{
    return !ext.empty() && UnitFormat::isUnitExtension("." + std::string(ext));
}

std::string GenerateQlnUnitFileFilter()
{
    std::string patterns;
    for (std::string_view ext : UnitFormat::unitExtensions()) {
        if (!patterns.empty()) patterns += ' ';
        patterns += "*";
        patterns += ext;
    }
    return "Quillane units (" + patterns + ");;All files (*)";
}

} // namespace IProjectManager
