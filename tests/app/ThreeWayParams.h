#pragma once
// Command-line parameters of the tests' comparisons.
#include <string>

#include "gemdi/app/CZeltaVineParams.h"

namespace apptest {

// The parameters of a base-aware comparison of root's left, right and base projects (all units).
inline CZeltaVineParams threeWayParams(const std::string& root, const std::string& project)
{
    CZeltaVineParams params;
    params.m_leftPath = root + "/left/" + project;
    params.m_rightPath = root + "/right/" + project;
    params.m_basePath = root + "/base/" + project;
    params.m_baseAware = true;
    params.m_withDescendants = true;
    return params;
}

} // namespace apptest
