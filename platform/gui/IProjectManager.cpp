/*
 * Answers questions about unit-file extensions from the lists that UnitFormat keeps, so a new
 * extension needs adding only there. In the filter text ";;" separates the entries and blanks
 * separate the patterns within one.
 */
#include "platform/gui/IProjectManager.h"

#include "platform/repository/UnitFormat.h"

namespace IProjectManager {

bool IsQuillaneUnitExtension(std::string_view ext)
{
    // UnitFormat wants the dot, so "zvp" is asked as ".zvp"; the empty test keeps a lone "." from
    // being asked.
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
    // Projects first: a comparison of projects is the common one.
    const std::string project = "*" + std::string(UnitFormat::projectExtension());
    return "Quillane projects and units (" + project + " " + patterns + ");;Quillane projects (" + project +
           ");;Quillane units (" + patterns + ");;All files (*)";
}

} // namespace IProjectManager
