/*
 * Gives the optional hooks defaults that do nothing or accept every attribute, and collects
 * elements to add as handles, ignoring null and keeping repeats in the order they were added.
 */
#include "gemdi/engine/merge/IZVAbstractMergePolicy.h"

#include "platform/repository/IDObject.h"

IZVAbstractMergePolicy::~IZVAbstractMergePolicy() = default;
void IZVAbstractMergePolicy::notify(std::string) {}
void IZVAbstractMergePolicy::endNode(IZVTreeNode*) {}
void IZVAbstractMergePolicy::elementMerged(IDObject*, IDObject*) {}
bool IZVAbstractMergePolicy::acceptsAttribute(std::string_view) { return true; }
void IZVAbstractMergePolicy::beginNode(IZVTreeNode*) {}

void IZVAbstractMergePolicy::addElementToAdd(const IDObject* element)
{
    if (element) m_elementsToAdd.push_back(element->getHandle());
}
