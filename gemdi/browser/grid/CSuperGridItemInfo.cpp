/*
 * Holds the texts and picture numbers of one grid item, and allocates the block for further
 * columns only when one of them is set. Getters answer defaults for what is absent and create
 * nothing, while setters go through extra() and cell(), which make the missing part. Cell entries
 * stay sorted by column, as the binary searches need.
 */
#include "gemdi/browser/grid/CSuperGridItemInfo.h"

#include <algorithm>
#include <utility>

// The new item gets its own Extra, or none when the source has none.
CSuperGridItemInfo::CSuperGridItemInfo(const CSuperGridItemInfo& other)
    : m_itemData(other.m_itemData), m_text(other.m_text), m_image(other.m_image), m_overlay(other.m_overlay),
      m_extra(other.m_extra ? std::make_unique<Extra>(*other.m_extra) : nullptr)
{
}

CSuperGridItemInfo& CSuperGridItemInfo::operator=(const CSuperGridItemInfo& other)
{
    if (this != &other) *this = CSuperGridItemInfo(other);
    return *this;
}

CSuperGridItemInfo::Extra& CSuperGridItemInfo::extra()
{
    if (!m_extra) m_extra = std::make_unique<Extra>();
    return *m_extra;
}

const std::string& CSuperGridItemInfo::GetSubItem(int column) const
{
    static const std::string empty;
    // Column 1 is subItems[0]. The count is 0 without an Extra, so m_extra is not dereferenced
    // then.
    return column >= 1 && column <= GetSubItemCount() ? m_extra->subItems[std::size_t(column - 1)] : empty;
}

void CSuperGridItemInfo::SetSubItemText(int column, std::string text)
{
    if (column < 1) return;
    std::vector<std::string>& subItems = extra().subItems;
    // Setting column 3 on an empty item makes the count 3, with columns 1 and 2 empty.
    if (int(subItems.size()) < column) subItems.resize(std::size_t(column));
    subItems[std::size_t(column - 1)] = std::move(text);
}

const CSuperGridItemInfo::CellImage* CSuperGridItemInfo::findCell(int imageColumn) const
{
    if (!m_extra) return nullptr;
    const std::vector<CellImage>& cells = m_extra->cells;
    auto it = std::lower_bound(cells.begin(), cells.end(), imageColumn,
                               [](const CellImage& c, int col) { return c.column < col; });
    // lower_bound may stop at a later column: with entries 0, 2 and 5, a search for 3 lands on 5
    // and must answer null.
    return it != cells.end() && it->column == imageColumn ? &*it : nullptr;
}

CSuperGridItemInfo::CellImage* CSuperGridItemInfo::findCell(int imageColumn)
{
    // as_const selects the const overload; without it this would call itself.
    return const_cast<CellImage*>(std::as_const(*this).findCell(imageColumn));
}

CSuperGridItemInfo::CellImage& CSuperGridItemInfo::cell(int imageColumn)
{
    if (CellImage* c = findCell(imageColumn)) return *c;
    std::vector<CellImage>& cells = extra().cells;
    auto it = std::lower_bound(cells.begin(), cells.end(), imageColumn,
                               [](const CellImage& c, int col) { return c.column < col; });
    // Inserting at the lower bound keeps the order. The reference holds only until the next
    // insertion.
    return *cells.insert(it, CellImage{imageColumn, -1, 0});
}

int CSuperGridItemInfo::GetCellImage(int imageColumn) const
{
    const CellImage* c = findCell(imageColumn);
    return c ? c->image : -1;
}

unsigned CSuperGridItemInfo::GetCellOverlay(int imageColumn) const
{
    const CellImage* c = findCell(imageColumn);
    return c ? c->overlay : 0;
}

void CSuperGridItemInfo::SetCellImage(int imageColumn, int image) { cell(imageColumn).image = image; }

void CSuperGridItemInfo::SetCellOverlay(int imageColumn, unsigned overlay) { cell(imageColumn).overlay = overlay; }
