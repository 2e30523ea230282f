#pragma once
// The attribute grid's host over the current comparison manager. The merge log, the views and the
// status bar are reached through the functions the browser sets.
#include <functional>

#include "gemdi/browser/attrgrid/IZVAttrGridHost.h"

class CZVAttrGridManagerHost : public IZVAttrGridHost {
public:
    std::function<void(std::string_view name, bool left)> onItemTakenFrom;
    std::function<void(std::string_view name)> onItemMerge;
    std::function<void(bool left)> onAllItemsTakenFrom;
    std::function<void()> onUpdateAllViews;
    std::function<void(const std::string&)> onStatusText;
    std::function<bool(IZVTreeNode*)> graphicallyMerged;

    bool isBaseAware() const override;
    std::string getCaption(Side side) const override;
    bool isAttributeSelected(std::string_view name) const override;
    bool isOwnerDiagramMergedGraphically(IZVTreeNode* node) const override;
    bool getElementFileName(IZVTreeNode* node, Side side, std::string& out) const override;
    void logItemTakenFrom(std::string_view name, bool left) override;
    void logItemMerge(std::string_view name) override;
    void logAllItemsTakenFrom(bool left) override;
    void updateAllViews() override;
    void setStatusText(const std::string& text) override;
    CZVTextMergeTool* getTextMergeTool() override;
};
