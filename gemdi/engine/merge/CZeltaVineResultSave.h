#pragma once
// A saver of the merge result (to files, or back into the running modelling tool);
// the GUI comparison manager owns the registered ones.
class IZVTreeNode;

class CZeltaVineResultSave {
public:
    explicit CZeltaVineResultSave(IZVTreeNode* root) : m_root(root) {}
    virtual ~CZeltaVineResultSave() = default;
    CZeltaVineResultSave(const CZeltaVineResultSave&) = delete;
    CZeltaVineResultSave& operator=(const CZeltaVineResultSave&) = delete;

    // Whether the result was saved.
    virtual bool Save() = 0;
    // The saver that hands the result back to the modelling tool answers true.
    virtual bool isMergeBack() const { return false; }

    IZVTreeNode* getRoot() const { return m_root; }

protected:
    IZVTreeNode* m_root;  // not owned
};
