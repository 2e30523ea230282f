#include "gemdi/browser/grid/CSuperGridItemInfo.h"

#include <algorithm>
#include <utility>

const std::string& CSuperGridItemInfo::GetSubItem(int column) const
{
    static const std::string empty;
    return column >= 1 && column <= int(m_subItems.size()) ? m_subItems[std::size_t(column - 1)] : empty;
}

void CSuperGridItemInfo::SetSubItemText(int column, std::string text)
{
    if (column < 1) return;
    if (int(m_subItems.size()) < column) m_subItems.resize(std::size_t(column));
    m_subItems[std::size_t(column - 1)] = std::move(text);
}

const CSuperGridItemInfo::CellImage* CSuperGridItemInfo::findCell(int imageColumn) const
{
    auto it = std::lower_bound(m_cells.begin(), m_cells.end(), imageColumn,
                               [](const CellImage& c, int col) { return c.column < col; });
    return it != m_cells.end() && it->column == imageColumn ? &*it : nullptr;
}

CSuperGridItemInfo::CellImage* CSuperGridItemInfo::findCell(int imageColumn)
{
    return const_cast<CellImage*>(std::as_const(*this).findCell(imageColumn));
}

CSuperGridItemInfo::CellImage& CSuperGridItemInfo::cell(int imageColumn)
{
    if (CellImage* c = findCell(imageColumn)) return *c;
    auto it = std::lower_bound(m_cells.begin(), m_cells.end(), imageColumn,
                               [](const CellImage& c, int col) { return c.column < col; });
    return *m_cells.insert(it, CellImage{imageColumn, -1, 0});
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
