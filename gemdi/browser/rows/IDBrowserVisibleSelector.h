#pragma once
// The view filters of the difference browser: which tree nodes get rows and where navigation stops.
// Every filter carries the graphical flag: graphic-item rows are shown only while it is set.
#include <cstdint>
#include <memory>

class IZVTreeNode;

// Filter numbers, as stored in "BrowserView".
namespace ZVBrowserFilter {
enum : std::uint32_t { All = 0, Differences = 1, Undecided = 2, InMerge = 3, Conflicts = 4 };
}

class IDBrowserVisibleSelector {
public:
    // Copies the graphical flag of previous (off without one).
    explicit IDBrowserVisibleSelector(const IDBrowserVisibleSelector* previous = nullptr);
    virtual ~IDBrowserVisibleSelector() = default;

    virtual bool isVisible(IZVTreeNode* node);
    virtual bool isNavigationStop(IZVTreeNode* node);
    virtual std::uint32_t filterNumber() const { return ZVBrowserFilter::All; }

    // The filter's flag: graphic-item rows are shown.
    bool getGraphical() const { return m_graphical; }
    void setGraphical(bool on) { m_graphical = on; }
    // The same flag in the document's terms, the one place the two polarities meet: graphic items
    // are shown while graphical differences are not ignored.
    bool ignoresGraphDiffs() const { return !m_graphical; }
    void setIgnoreGraphDiffs(bool ignore) { m_graphical = !ignore; }

    // The filter of a number (All for an unknown one), taking previous's graphical flag.
    static std::unique_ptr<IDBrowserVisibleSelector> create(std::uint32_t number,
                                                            const IDBrowserVisibleSelector* previous);

protected:
    bool m_graphical = false;
};

class IBrDiffSelector : public IDBrowserVisibleSelector {
public:
    using IDBrowserVisibleSelector::IDBrowserVisibleSelector;
    bool isVisible(IZVTreeNode* node) override;
    bool isNavigationStop(IZVTreeNode* node) override;
    std::uint32_t filterNumber() const override { return ZVBrowserFilter::Differences; }
};

class IBrConflictSelector : public IDBrowserVisibleSelector {
public:
    using IDBrowserVisibleSelector::IDBrowserVisibleSelector;
    bool isVisible(IZVTreeNode* node) override;
    bool isNavigationStop(IZVTreeNode* node) override;
    std::uint32_t filterNumber() const override { return ZVBrowserFilter::Conflicts; }
};

class IBrDecidedSelector : public IDBrowserVisibleSelector {
public:
    using IDBrowserVisibleSelector::IDBrowserVisibleSelector;
    bool isVisible(IZVTreeNode* node) override;
    bool isNavigationStop(IZVTreeNode* node) override { return isVisible(node); }
    std::uint32_t filterNumber() const override { return ZVBrowserFilter::Undecided; }
};

class IBrInMergeSelector : public IDBrowserVisibleSelector {
public:
    using IDBrowserVisibleSelector::IDBrowserVisibleSelector;
    bool isVisible(IZVTreeNode* node) override;
    bool isNavigationStop(IZVTreeNode* node) override { return isVisible(node); }
    std::uint32_t filterNumber() const override { return ZVBrowserFilter::InMerge; }
};
