#pragma once
// Copies elements between projects in memory.
class IDObject;
class IProject;

class IDObjectCopier {
public:
    // A copy of element and everything it owns, made for target: ids, flags (unit, stub,
    // unresolved), attributes, references (bound to target), unit file names and archive versions
    // are kept. The copy is kept unowned until it is placed (IDObject::moveTo, unpacking an
    // aggregate list). Null for null; parts of a kind that cannot be made are left out.
    static IDObject* copyToProject(const IDObject* element, IProject* target);
};
