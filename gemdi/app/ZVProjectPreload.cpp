/*
 * Reads several projects in one call and hands each out by the exact path text it was loaded
 * under.
 */
#include "gemdi/app/ZVProjectPreload.h"

#include "platform/repository/IProject.h"
#include "platform/repository/UnitFormat.h"

// Defined here, where IProject is complete, because the map's unique_ptr members need that to
// delete.
ZVProjectPreload::ZVProjectPreload() = default;
ZVProjectPreload::~ZVProjectPreload() = default;

void ZVProjectPreload::load(const std::vector<std::string>& files)
{
    if (files.size() < 2) return;
    for (const std::string& f : files)
        if (f.empty() || f.front() != '/') return;   // they are read after the folder changes
    try {
        std::vector<std::unique_ptr<IProject>> loaded = CurrentProject::qlxReadProjects(files);
        // Relies on the results coming in the order of files.
        for (std::size_t i = 0; i < files.size(); ++i) m_projects.emplace(files[i], std::move(loaded[i]));
    } catch (const UnitFormatError&) {
        m_projects.clear();
    }
}

std::unique_ptr<IProject> ZVProjectPreload::take(const std::string& file)
{
    auto it = m_projects.find(file);
    if (it == m_projects.end()) return nullptr;
    std::unique_ptr<IProject> p = std::move(it->second);
    m_projects.erase(it);
    return p;
}
