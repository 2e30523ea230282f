#pragma once
// The entries the main frame adds to a diagram view's context menu: "Report Differences" and
// "Browse from Here" in every view but the merge view, and, once the merge has started, taking
// the selected item from a side, including or excluding it, as far as the item allows.
#include <array>
#include <cstdint>
#include <string>

#include "platform/gui/CPopUpItem.h"

class CZVGraphicalMergeHelper;

// What the entries depend on.
class IZVPopupSelection {
public:
    virtual ~IZVPopupSelection() = default;
    // The view is a comparison's diagram view; side 1 left, 2 right, 3 base, 4 merge.
    virtual bool isDiagramView() const = 0;
    virtual std::uint32_t getSide() const = 0;
    virtual bool isMergeStarted() const = 0;
    // The helper's answers; the item's node exists on both sides.
    virtual bool canMerge() const = 0;
    virtual bool canMergeFromSide(int side) const = 0;
    virtual bool isPairNode() const = 0;
    virtual bool hasCounterpart() const = 0;
    virtual bool isExcludable() const = 0;
};

class CZVDiagramPopupItems {
public:
    static constexpr std::size_t kRecords = 8;

    CZVDiagramPopupItems();
    CZVDiagramPopupItems(const CZVDiagramPopupItems&) = delete;
    CZVDiagramPopupItems& operator=(const CZVDiagramPopupItems&) = delete;

    // Appends the entries for the helper's view and selection to the list.
    void fillMenu(CPopUpItemList& popup, const CZVGraphicalMergeHelper& helper);
    void fillMenu(CPopUpItemList& popup, const IZVPopupSelection& selection);
    // Takes out every entry that points to a record of the table.
    void removeFromMenu(CPopUpItemList& popup);

    const CPopUpItem& getRecord(std::size_t index) const { return m_records[index]; }

private:
    void append(CPopUpItemList& popup, std::size_t record) { popup.push_back(&m_records[record]); }

    std::array<CPopUpItem, kRecords> m_records;
    // The empty string and the six texts the records point into.
    std::array<std::string, 7> m_texts;
};
