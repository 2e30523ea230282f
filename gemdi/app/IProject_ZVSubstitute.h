#pragma once
// The container project into which one unit is loaded when units rather than projects are
// compared.
#include "platform/repository/IProject.h"

class IProject_ZVSubstitute : public IProject {
public:
    // Names the default package "temp_default" and the default component (when there is one)
    // "temp_defaultComponent"; the project's unresolved mark is cleared.
    IProject_ZVSubstitute();
};
