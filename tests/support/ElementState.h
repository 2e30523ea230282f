#pragma once
// An element's attributes and references as one line, for tests that compare states (undo).
#include <string>

#include "platform/repository/IDObject.h"

inline std::string elementState(const IDObject& element)
{
    std::string line = element.getID().getGuidStr();
    for (const SAttr& a : element.attributes()) line += " " + attrKeyName(a.key) + "=" + a.value;
    for (const SRefList& r : element.references())
        for (const IHandle& h : r.handles) line += " " + attrKeyName(r.key) + ">" + h.getId().getGuidStr();
    return line;
}
