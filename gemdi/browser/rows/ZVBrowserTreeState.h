#pragma once
// Expansion and selection of a view kept across a rebuild of its rows: recorded when made, restored
// by restore() for the rows the new filter still shows.
#include <vector>

class CDBrowserViewModel;
class IDBrowserVisibleSelector;
class IZVTreeNode;

class ZVBrowserTreeState {
public:
    // filter: the one that will apply (null: every row counts).
    ZVBrowserTreeState(CDBrowserViewModel& view, IDBrowserVisibleSelector* filter);
    void restore();

    IZVTreeNode* getSelection() const { return m_selection; }
    const std::vector<IZVTreeNode*>& getExpanded() const { return m_expanded; }

private:
    CDBrowserViewModel& m_view;
    IZVTreeNode* m_selection = nullptr;
    std::vector<IZVTreeNode*> m_expanded;
};
