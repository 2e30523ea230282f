#pragma once
// What a parameter file carries, compared between two parameter records.
#include "gemdi/app/CZeltaVineParams.h"

inline bool sameParamFileValues(const CZeltaVineParams& a, const CZeltaVineParams& b)
{
    return a.m_leftPath == b.m_leftPath && a.m_rightPath == b.m_rightPath && a.m_basePath == b.m_basePath &&
           a.m_leftFName == b.m_leftFName && a.m_rightFName == b.m_rightFName && a.m_baseFName == b.m_baseFName &&
           a.m_withDescendants == b.m_withDescendants && a.m_baseAware == b.m_baseAware;
}
