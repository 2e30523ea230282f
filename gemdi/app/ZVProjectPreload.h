#pragma once
// The project files of a comparison loaded at the same time, ahead of the open steps that take
// them one by one. Nothing is kept when one fails: the steps then load each again and report the
// failure as they always do.
#include <map>
#include <memory>
#include <string>
#include <vector>

class IProject;

class ZVProjectPreload {
public:
    ZVProjectPreload();
    ~ZVProjectPreload();
    // Loads files (absolute project file paths, two or more) with their units; relative paths,
    // or fewer than two, load nothing here.
    void load(const std::vector<std::string>& files);
    // The project loaded for file, once; null when none.
    std::unique_ptr<IProject> take(const std::string& file);

private:
    std::map<std::string, std::unique_ptr<IProject>> m_projects;
};
