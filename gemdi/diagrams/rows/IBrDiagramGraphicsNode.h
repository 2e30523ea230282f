#pragma once
// A row under which the graphic-item rows of its diagram are gathered, in a " Graphical Elements"
// folder row made on the first item and kept as the row's child.
#include <memory>

class IBrNode;

class IBrDiagramGraphicsNode {
public:
    virtual ~IBrDiagramGraphicsNode() = default;
    // Takes the item row into the folder; it is dropped when no folder can be made.
    virtual void addGraphicItem(std::unique_ptr<IBrNode> item) = 0;
    IBrNode* getFolder() const { return m_folder; }

protected:
    // The folder is made for owner (the row itself) and added to it.
    void addToFolder(IBrNode& owner, std::unique_ptr<IBrNode> item);

private:
    IBrNode* m_folder = nullptr;
};
