#pragma once
// Tree nodes with a fixed own status, for tests of what the tree does with statuses.
#include <string>
#include <vector>

#include "gemdi/engine/tree/IZVLinkNode.h"
#include "gemdi/engine/tree/SZVCmpNode.h"

class ZVTestNode : public IZVTreeNode {
public:
    explicit ZVTestNode(SZVModification own = {}, IZVTreeNode* parent = nullptr)
        : IZVTreeNode(parent, IZVCmpObject()), own(own)
    {
    }

    // A child node with its own status, owned by this node.
    ZVTestNode* child(SZVModification status)
    {
        // The cast relies on attachToParent() handing back the node just made.
        return static_cast<ZVTestNode*>(attachToParent(std::make_unique<ZVTestNode>(status, this), *this));
    }
    void addLinks(const std::string& name, stdIZVLinkNodeList list) { m_links.add(name, std::move(list)); }
    // Sets the inherited flag directly, since setDecision() does nothing here.
    void setResolvedFlag(bool on) { m_resolved = on; }
    // Replaces earlier rows. shown is passed by address, so the caller's vector must outlive its
    // use by this node.
    void setRows(std::vector<std::string> names, std::vector<std::string>& shown)
    {
        m_rows = std::make_unique<CZVAttrRows>();
        for (const std::string& row : names) m_rows->append(row, {}, {}, {});
        m_modifications.attachShownValues(&shown);
    }

    SZVModification getStatus(bool) override
    {
        // Counts each call that gets this far, so a status answered from elsewhere leaves the
        // number unchanged.
        ++statusReads;
        return own;
    }
    void doBuildChildren() override
    {
        // A call that beginChildrenBuild() turns down is not counted: two calls with one accepted
        // give builds == 1.
        if (beginChildrenBuild()) ++builds;
    }
    void computeAttributeDifferences() override
    {
        // Counted before the read below, so a restarted comparison would raise the count past one.
        ++comparisons;
        getAttributeRows();   // a read during the comparison must not start it again
    }
    IDObject* createMergedElement() override { return nullptr; }
    void getSides(SZVCmpNode& out) const override { out.clear(); }
    void getElement(IZVCmpObject& out) const override { out.clear(); }
    std::uint32_t getSide() const override { return 0; }
    void refreshShownValue(const std::string&, IDObject*) override {}
    void setDecision(enumZVMergeSide, bool) override {}
    std::string getLabel() override { return name; }
    std::string getName() override { return name; }
    IDObject* getLeftElement() const override { return nullptr; }
    IDObject* getRightElement() const override { return nullptr; }
    std::string getMetaClassName() override { return {}; }
    bool isPairNode() const override { return false; }
    bool isEqual(bool) override { return own.kind == enumZVDiffKind::None; }
    bool agreesWithDecision(enumZVMergeSide&) override { return true; }
    bool isAttributeExcludedFromMerge(const std::string& attribute) override { return attribute == excluded; }
    void setIncludedFlag(bool on) { m_included = on; }

    SZVModification own;
    std::string excluded;
    std::string name = "node";
    int builds = 0;
    int statusReads = 0;
    int comparisons = 0;
};

// A one-sided link node with a fixed status.
class ZVTestLink : public IZVLinkNode {
public:
    ZVTestLink(SZVModification status, IZVTreeNode* parent)
        : IZVLinkNode(IZVCmpObject(), false, false, parent, IZVCmpObject()), own(status)
    {
    }
    SZVModification getStatus(bool) override { return own; }
    bool isEqual(bool) override { return own.kind == enumZVDiffKind::None; }
    SZVModification own;
};

// The link knows its parent, but the parent holds it only once the list goes through addLinks().
inline stdIZVLinkNodeList oneLink(SZVModification status, IZVTreeNode* parent)
{
    stdIZVLinkNodeList list;
    list.push_back(std::make_unique<ZVTestLink>(status, parent));
    return list;
}
