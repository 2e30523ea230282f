#pragma once
// The files and folders of the models a comparison compares, and whether saving the merge to a
// target would replace one of them.
#include <string>
#include <vector>

class CZeltaVineManager;

class ZVInputModelPaths {
public:
    // manager may be null: no inputs.
    explicit ZVInputModelPaths(const CZeltaVineManager* manager);

    // The question to ask before saving to target; empty when the target touches no input. A
    // project's units are written beside its file, so for a project an input's folder counts too.
    std::string ConflictQuestion(const std::string& target, bool project) const;
    // dir, or the nearest folder above it that holds no input model.
    std::string FolderOutside(const std::string& dir) const;

private:
    struct SInput {
        const char* side;
        std::string file;
        std::string folder;
    };
    std::vector<SInput> m_inputs;
};
