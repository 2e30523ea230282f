#pragma once
// What the attribute grid asks of the comparison around it: captions, filters, the merge log, the
// views to refresh and the status bar. The browser gives one over its document and manager.
#include <string>
#include <string_view>

class CZVTextMergeTool;
class IZVTreeNode;

class IZVAttrGridHost {
public:
    enum Side { Left = 0, Right = 1, Base = 2 };
    virtual ~IZVAttrGridHost() = default;

    virtual bool isBaseAware() const = 0;
    virtual std::string getCaption(Side side) const = 0;
    // The attribute filter lets the name through.
    virtual bool isAttributeSelected(std::string_view name) const = 0;
    // The node's element lies in a diagram that was merged graphically.
    virtual bool isOwnerDiagramMergedGraphically(IZVTreeNode* node) const = 0;
    // The file of the node's element on side; false when the node has no element there.
    virtual bool getElementFileName(IZVTreeNode* node, Side side, std::string& out) const = 0;

    // Merge log.
    virtual void logItemTakenFrom(std::string_view name, bool left) = 0;
    virtual void logItemMerge(std::string_view name) = 0;
    virtual void logAllItemsTakenFrom(bool left) = 0;
    // All views of the current comparison document.
    virtual void updateAllViews() = 0;
    virtual void setStatusText(const std::string& text) = 0;
    // The comparison's text merge (null: none, Diff Text and Merge Text do nothing).
    virtual CZVTextMergeTool* getTextMergeTool() { return nullptr; }
};
