#pragma once
// The difference marker of one compared diagram: it collects the diagram's differences once from
// the browser rows below the diagram's row, then marks them in the open left, right and base views,
// walks them, blinks the current one and couples the views' scrolling.
#include <cstdint>
#include <memory>
#include <vector>

#include "gemdi/browser/frame/IZVDiagramMarker.h"
#include "gemdi/diagrams/marker/SDiagramItem.h"

class CZeltaVineManager;
class IBrNode;
class IDObject;
class IVeryAbsDiagram;
class IZVMarkedView;
class IZVTreeNode;
class IZVViewSynchronizer;

class CZVDiagramMarker : public IZVDiagramMarker {
public:
    CZVDiagramMarker(IBrNode* row, bool ignoreGraphical);
    ~CZVDiagramMarker() override;
    CZVDiagramMarker(const CZVDiagramMarker&) = delete;
    CZVDiagramMarker& operator=(const CZVDiagramMarker&) = delete;

    // The open view of each diagram, or null.
    virtual IZVMarkedView* GetLeftView();
    virtual IZVMarkedView* GetRightView();
    virtual IZVMarkedView* GetBaseView();
    virtual IZVMarkedView* GetMergeView();

    bool HasOpenView() const override;
    // The row is kept for the callers; the items are not collected again.
    void SetBrowserRow(IBrNode* row) override { m_row = row; }
    IBrNode* GetBrowserRow() const { return m_row; }
    IZVTreeNode* GetTreeNode() const { return m_node; }

    bool IsHighlightOn() const override { return m_highlight; }
    bool IsIgnoringGraphicalDifferences() const { return m_ignoreGraphical; }
    bool IsSynchronizedScrolling() const override { return m_synchronizedScrolling; }
    bool IsItemCounted(const SDiagramItem& item) const;
    void GetItemColors(const SDiagramItem& item, std::uint32_t& left, std::uint32_t& right) const;

    void MarkDifferences(bool currentOnly, bool showViews) override;
    // Each answers true when the caller is to start the blink.
    bool GoToFirstDifference(bool showMessage) override;
    bool GoToNextDifference(bool showMessage) override;
    bool GoToPreviousDifference(bool showMessage) override;
    bool GoToLastDifference(bool showMessage) override;
    // One blink step; true when the blink is over.
    bool BlinkStep(bool showViews) override;
    bool StartBlinking();
    void StopBlinking(bool showViews);
    void ToggleHighlight() override;
    void SetIgnoreGraphicalDifferences(bool ignore) override;
    void ConnectViewPortSynchronizer();
    void ToggleSynchronizedScrolling() override;

    const std::vector<SDiagramItem>& GetItems() const { return m_items; }
    // The current item, or null.
    const SDiagramItem* GetCurrentItem() const { return m_hasCurrent ? &m_items[m_current] : nullptr; }
    int GetBlinkCounter() const { return m_blinkCounter; }
    IDObject* GetLeftDiagram() const;
    IDObject* GetRightDiagram() const;
    IDObject* GetBaseDiagram() const;

    // The node differs neither itself nor by a one-sided child (children and links).
    static bool IsPairUnchanged(IZVTreeNode* node, bool ignoreGraphical);

private:
    enum class Move { First, Next, Previous, Last };
    bool GoTo(Move move, bool showMessage);
    void CollectItems(IBrNode* row);
    bool FindCounted(std::size_t from, bool forwards);
    IZVMarkedView* ViewOf(IVeryAbsDiagram* diagram) const;

    bool m_highlight = true;
    bool m_ignoreGraphical;
    bool m_synchronizedScrolling;
    IVeryAbsDiagram* m_leftDiagram = nullptr;
    IVeryAbsDiagram* m_rightDiagram = nullptr;
    IVeryAbsDiagram* m_baseDiagram = nullptr;
    IBrNode* m_row;
    std::vector<SDiagramItem> m_items;
    std::size_t m_current = 0;
    bool m_hasCurrent = false;
    int m_blinkCounter = 0;
    std::unique_ptr<IZVViewSynchronizer> m_synchronizer;
    // Asked after construction instead of the row, which re-rooting the browser deletes.
    IZVTreeNode* m_node = nullptr;
    // The comparison the marker belongs to, current for the timer's calls.
    CZeltaVineManager* m_manager = nullptr;
};
