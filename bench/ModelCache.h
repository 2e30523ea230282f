#pragma once
// Generated models kept on disk between runs, one folder per option set.
#include <string>

#include "bench/ModelGenOptions.h"

struct GeneratedModels {
    std::string folder;     // holds base/, left/, right/
    std::string base, left, right;   // their project files
    bool reused = false;    // found complete from an earlier run
    double generateSeconds = 0;
};

// The base, left and right projects of options under root/<elements>-<seed>/: reused when a complete
// set made with the same options is there, else generated (into a private folder first, so that a
// run that stops half-way leaves nothing that looks complete). Throws std::runtime_error or
// UnitFormatError on failure.
GeneratedModels ensureGeneratedModels(const std::string& root, const ModelGenOptions& options);

// The one project file in folder; throws std::runtime_error when there is none or more than one.
std::string projectFileIn(const std::string& folder);
