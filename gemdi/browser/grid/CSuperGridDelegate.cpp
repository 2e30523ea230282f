/*
 * Paints the cells of the tree grid for its view. For each cell, paint lets the grid's hook fill
 * the background and choose text colour and weight through a PainterCellDC, then draws the
 * contents and finally the cell's lines. Column 0 gets the indented name, icon, connecting lines
 * and expander box; other columns get an optional image and aligned text. Positions come from the
 * view, which is also told which texts were cut short.
 */
#include "gemdi/browser/grid/CSuperGridDelegate.h"

#include <QPainter>

#include "gemdi/browser/grid/CSuperGridCellDC.h"
#include "gemdi/browser/grid/CSuperGridCtrl.h"
#include "gemdi/browser/grid/CSuperGridImageList.h"
#include "gemdi/browser/grid/CSuperGridModel.h"
#include "gemdi/browser/grid/CSuperGridView.h"
#include "gemdi/browser/grid/SuperGridColour.h"
#include "gemdi/browser/grid/SuperGridTextShortening.h"

namespace {

// The cell as the grid's drawing hooks see it.
class PainterCellDC : public CSuperGridCellDC {
public:
    PainterCellDC(QPainter& p, const QRect& cell, int column) : m_p(p), m_cell(cell), m_column(column) {}
    int GetColumn() const override { return m_column; }
    void FillCell(unsigned colour) override
    {
        // Column 0 reaches 2 pixels further left, in step with the clip rectangle set in paint; a
        // narrower clip would cut the strip off.
        m_p.fillRect(m_column == 0 ? m_cell.adjusted(-2, 0, 0, 0) : m_cell, FromColourRef(colour));
    }
    // Only remembered here; paint sets the pen from it after the hook returns, so an overriding
    // hook must set a colour too.
    void SetTextColour(unsigned colour) override { m_text = FromColourRef(colour); }
    QColor TextColour() const { return m_text; }
    void SetFontWeight(int weight) override { m_weight = weight; }
    int FontWeight() const { return m_weight; }

private:
    QPainter& m_p;
    QRect m_cell;
    int m_column;
    QColor m_text;
    int m_weight = 0;
};

SShortenedText shorten(const std::string& text, int room, const QFontMetrics& metrics)
{
    return ShortenCellText(text, room, [&metrics](std::string_view s) {
        // The view is not zero-terminated, so its length is passed along; widths are in pixels of
        // the given font.
        return metrics.horizontalAdvance(QString::fromUtf8(s.data(), qsizetype(s.size())));
    });
}

// A format other than right or centre falls back to left.
Qt::Alignment alignmentOf(int format)
{
    return format == LVCFMT_RIGHT ? Qt::AlignRight : format == LVCFMT_CENTER ? Qt::AlignHCenter : Qt::AlignLeft;
}

bool hasLaterSibling(const CSuperGridCtrl& grid, const CSuperGridTreeItem* item)
{
    const int count = item->GetParent() ? item->GetParent()->GetChildCount() : grid.GetRootCount();
    return item->GetIndexInParent() + 1 < count;
}

} // namespace

CSuperGridDelegate::CSuperGridDelegate(CSuperGridView& view) : QStyledItemDelegate(&view), m_view(view) {}

QSize CSuperGridDelegate::sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const
{
    return QSize(100, m_view.ItemHeight());
}

void CSuperGridDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    CSuperGridCtrl* grid = m_view.Grid();
    const CSuperGridTreeItem* item = CSuperGridModel::ItemOf(index);
    if (!grid || !item) return;
    QPainter& p = *painter;
    // Clip, pen and font are changed below, and restore() gives the painter back unchanged for the
    // next cell.
    p.save();
    const QRect cell = option.rect;
    const bool selected = option.state & QStyle::State_Selected;
    const int column = index.column();
    p.setClipRect(column == 0 ? cell.adjusted(-2, 0, 0, 0) : cell);
    PainterCellDC dc(p, cell, column);
    const QColor text = selected ? m_view.SelectionText() : m_view.palette().color(QPalette::Text);
    grid->DrawCellBackground(item, column, selected, dc, ToColourRef(text));
    p.setPen(dc.TextColour());
    QFont font = m_view.font();
    // Weight 0 means the hook asked for none. The font is set before the text is measured, so bold
    // text is shortened by its bold width.
    if (dc.FontWeight() > 0) font.setWeight(QFont::Weight(dc.FontWeight()));
    p.setFont(font);
    if (column == 0) paintNameCell(p, cell, index, selected);
    else paintCell(p, cell, index, selected);
    paintLines(p, cell, column);
    grid->EndDrawCell(dc);
    p.restore();
}

void CSuperGridDelegate::paintNameCell(QPainter& p, const QRect& cell, const QModelIndex& index, bool) const
{
    const CSuperGridTreeItem* item = CSuperGridModel::ItemOf(index);
    const CSuperGridItemInfo* info = item->GetInfo();
    const int level = item->GetLevel();
    const int textLeft = m_view.TextLeft(cell, level);
    const QFontMetrics metrics(p.font());
    // right() is the last pixel inside, so 1 is added to get the edge. In a cell from 0 to 199
    // with text at 40, the room is 200 - 40 - 2 = 158.
    const SShortenedText shown = shorten(info->GetItemText(), cell.right() + 1 - textLeft - 2, metrics);
    m_view.MarkTruncated(item, 0, shown.truncated);
    const QRect textRect(textLeft, cell.top(), std::max(0, cell.right() + 1 - textLeft), cell.height());
    p.drawText(textRect, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, QString::fromStdString(shown.text));
    if (const CSuperGridImageList* icons = m_view.SmallImages())
        icons->Draw(p, info->GetImage(), info->GetOverlay(), m_view.IconRect(cell, level).topLeft());
    paintTreeLines(p, cell, index);
}

// Draws one row's share of the connecting lines; they look continuous because each row draws its
// part from top to bottom edge.
void CSuperGridDelegate::paintTreeLines(QPainter& p, const QRect& cell, const QModelIndex& index) const
{
    const CSuperGridCtrl& grid = *m_view.Grid();
    const CSuperGridTreeItem* item = CSuperGridModel::ItemOf(index);
    const QSize icon = m_view.IconSize();
    const int level = item->GetLevel();
    const int cy = cell.top() + cell.height() / 2;
    // The middle of a level's icon column: with 16-pixel icons and the cell at 0, level 1 is at 8
    // and level 2 at 24.
    auto levelX = [&](int l) { return cell.left() + (l - 1) * icon.width() + icon.width() / 2; };
    p.setPen(FromColourRef(kGridTreeLineColour));
    // An ancestor's line passes through this row only if a later sibling of that ancestor still
    // has to be reached further down.
    for (const CSuperGridTreeItem* a = item->GetParent(); a; a = a->GetParent())
        if (hasLaterSibling(grid, a)) p.drawLine(levelX(a->GetLevel()), cell.top(), levelX(a->GetLevel()), cell.bottom());
    const int x = levelX(level);
    p.drawLine(x, cy, cell.left() + level * icon.width() - 1, cy);
    // The last sibling's line stops at the middle of the row, forming a corner.
    p.drawLine(x, cell.top(), x, hasLaterSibling(grid, item) ? cell.bottom() : cy);
    if (!item->HasChildren()) return;
    // The stub below the icon leads to the first child's row, so it is drawn only when the
    // children really have rows.
    if (!item->IsCollapsed() && item->AreChildrenListed() && item->GetChildCount()) {
        const QRect iconRect = m_view.IconRect(cell, level);
        const int below = levelX(level + 1);
        p.drawLine(below, iconRect.bottom() + 1, below, cell.bottom());
    }
    const QRect box = m_view.ExpanderRect(cell, level);
    // The box is filled after the lines so that they do not show through it.
    p.fillRect(box, FromColourRef(kGridExpanderFillColour));
    p.setPen(FromColourRef(kGridExpanderFrameColour));
    // A one-pixel pen draws a rectangle one pixel wider and higher than its size, so it is reduced
    // by 1 to stay in the box.
    p.drawRect(box.adjusted(0, 0, -1, -1));
    p.setPen(FromColourRef(kGridExpanderSignColour));
    const int bcx = box.left() + box.width() / 2;
    const int bcy = box.top() + box.height() / 2;
    p.drawLine(box.left() + 2, bcy, box.right() - 2, bcy);
    // The upright stroke turns the minus into a plus for a collapsed item.
    if (item->IsCollapsed()) p.drawLine(bcx, box.top() + 2, bcx, box.bottom() - 2);
}

void CSuperGridDelegate::paintCell(QPainter& p, const QRect& cell, const QModelIndex& index, bool selected) const
{
    const CSuperGridTreeItem* item = CSuperGridModel::ItemOf(index);
    const CSuperGridItemInfo* info = item->GetInfo();
    const int column = index.column();
    // Cell images are numbered from 0 for column 1, as column 0 has its own icon; a negative
    // number means no image.
    const int image = info->GetCellImage(column - 1);
    int textLeft = cell.left() + 2;
    if (image >= 0) {
        const QRect imageRect = m_view.CellImageRect(cell);
        if (const CSuperGridImageList* images = m_view.StateImages()) {
            const QColor blend = m_view.SelectionBackground();
            images->Draw(p, image, info->GetCellOverlay(column - 1), imageRect.topLeft(), selected ? &blend : nullptr);
        }
        // The text moves right for an image number even when the view has no image list, so its
        // position does not depend on the list.
        textLeft = imageRect.right() + 1 + 2;
    }
    const QFontMetrics metrics(p.font());
    const SShortenedText shown = shorten(info->GetSubItem(column), cell.right() + 1 - textLeft - 2, metrics);
    m_view.MarkTruncated(item, column, shown.truncated);
    // The 2 pixels taken off keep right-aligned text clear of the vertical line: a cell from 100
    // to 179 without an image gives text from 102, 76 wide.
    const QRect textRect(textLeft, cell.top(), std::max(0, cell.right() + 1 - textLeft - 2), cell.height());
    const Qt::Alignment align = alignmentOf(m_view.Grid()->GetColumnFormat(column));
    p.drawText(textRect, align | Qt::AlignVCenter | Qt::TextSingleLine, QString::fromStdString(shown.text));
}

void CSuperGridDelegate::paintLines(QPainter& p, const QRect& cell, int column) const
{
    const CSuperGridCtrl& grid = *m_view.Grid();
    const QColor buttonFace = m_view.palette().color(QPalette::Button);
    unsigned horizontal = 0;
    // Looked up even with grid lines off, because the vertical line borrows this colour when its
    // column has none of its own.
    const bool hasHorizontal = grid.GetHorizontalLineColour(column, horizontal);
    if (grid.GetGridLines()) {
        p.setPen(hasHorizontal ? FromColourRef(horizontal) : buttonFace);
        p.drawLine(cell.left() - (column == 0 ? 2 : 0), cell.bottom(), cell.right(), cell.bottom());
    }
    unsigned vertical = 0;
    // The vertical line is drawn whatever the grid-line setting; its colour is the column's
    // vertical one, else the horizontal one, else the button face.
    p.setPen(grid.GetVerticalLineColour(column, vertical) ? FromColourRef(vertical)
             : hasHorizontal                              ? FromColourRef(horizontal)
                                                          : buttonFace);
    p.drawLine(cell.right(), cell.top(), cell.right(), cell.bottom());
}
