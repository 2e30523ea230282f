#pragma once
// What the family's dialogs know of unit files: their extensions and the open dialog's filter.
#include <string>
#include <string_view>

namespace IProjectManager {
// Whether ext (without the dot, any case) is the extension of a unit file.
bool IsQuillaneUnitExtension(std::string_view ext);
// The unit-file filter of a file dialog: projects and units together, projects, units, all files
// ("Quillane projects and units (*.zvp *.zvpkg ...);;...;;All files (*)").
std::string GenerateQlnUnitFileFilter();
} // namespace IProjectManager
