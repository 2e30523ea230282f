#pragma once
// Drives a merge of a subtree by rules of its own instead of decisions: which children and
// links are taken, and which attribute values the merged elements get.
#include <string>
#include <string_view>
#include <vector>

#include "platform/repository/IHandle.h"

class IDObject;
class IZVTreeNode;

class IZVAbstractMergePolicy {
public:
    virtual ~IZVAbstractMergePolicy();
    virtual void notify(std::string message);
    virtual void endNode(IZVTreeNode* node);
    // A one-sided node made its merged element.
    virtual void elementMerged(IDObject* element, IDObject* merged);
    // Whether the attribute takes part in a one-sided node's comparison.
    virtual bool acceptsAttribute(std::string_view name);
    // True when the child is merged under this policy; changed tells that it differs.
    virtual bool chooseChild(IDObject* left, IDObject* right, IDObject* parentLeft, IDObject* parentRight,
                             bool& changed) = 0;
    // Whether the link node between the two ends is taken.
    virtual bool chooseLink(std::string_view reference, IDObject* leftEnd, IDObject* rightEnd, IDObject* parentLeft,
                            IDObject* parentRight, bool& changed) = 0;
    // True when the policy supplies the merged value of the attribute.
    virtual bool chooseAttributeValue(std::string_view name, const std::string& left, const std::string& right,
                                      IDObject* leftElement, IDObject* rightElement, bool& changed,
                                      std::string& value) = 0;
    virtual void beginNode(IZVTreeNode* node);

    void addElementToAdd(const IDObject* element);
    const std::vector<IHandle>& getElementsToAdd() const { return m_elementsToAdd; }

private:
    std::vector<IHandle> m_elementsToAdd;
};
