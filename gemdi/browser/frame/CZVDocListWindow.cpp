/*
 * Shows a flat array of strings as a grid, the first n as headings and the rest as rows. FillGrid
 * measures each column's widest text and keeps the results, so a resize can fit the columns again
 * without reading the cells. The grid holds the data and the view, built on it, draws it.
 */
#include "gemdi/browser/frame/CZVDocListWindow.h"

#include "gemdi/browser/grid/CSuperGridItemInfo.h"
#include "gemdi/browser/grid/CSuperGridView.h"

#include <QFontMetrics>
#include <QHeaderView>
#include <QVBoxLayout>

#include <algorithm>

namespace {
constexpr int kGridControlId = 27012;
constexpr int kColumnGap = 4;
constexpr int kLastColumnMinimum = 51;
} // namespace

CZVDocListWindow::CZVDocListWindow(QWidget* parent) : QWidget(parent)
{
    setObjectName("CZVDocListWindow");
    m_grid.SetControlId(kGridControlId);
    m_grid.SetGridLines(true);
    m_view = std::make_unique<CSuperGridView>(m_grid, this);
    m_view->setFrameShape(QFrame::StyledPanel);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_view.get());
}

CZVDocListWindow::~CZVDocListWindow()
{
    // The grid lets go of its presenter before the view is deleted. The view is taken from its Qt
    // parent because the unique_ptr owns it, and it goes while the grid it was built on still
    // exists.
    m_grid.SetPresenter(nullptr);
    if (m_view) m_view->setParent(nullptr);
    m_view.reset();
}

std::vector<int> CZVDocListWindow::FitWidths(const std::vector<int>& measured, int clientWidth)
{
    std::vector<int> widths = measured;
    if (widths.empty()) return widths;
    int left = clientWidth;
    for (std::size_t i = 0; i + 1 < widths.size(); ++i) left -= widths[i] + kColumnGap;
    // For {60, 100} in a client width of 200, 200 - 64 leaves 136 and the last column gets it. In
    // a width of 100 only 36 is left, below the minimum, so the last column stays at 100.
    if (left >= kLastColumnMinimum) widths.back() = left;
    return widths;
}

void CZVDocListWindow::FillGrid(int n, const std::vector<std::string>& strings)
{
    // A count of zero or less leaves the old content in place and keeps the division by columns
    // below valid.
    if (n <= 0) return;
    m_grid.DeleteAllItems();
    const QFontMetrics metrics(font());
    const std::size_t columns = std::size_t(n);
    m_measured.assign(columns, 0);
    for (std::size_t c = 0; c < columns; ++c) {
        const std::string heading = c < strings.size() ? strings[c] : std::string();
        // Columns survive DeleteAllItems, so a later fill renames those that exist and inserts
        // only the missing ones.
        if (int(c) < m_grid.GetColumnCount())
            m_grid.SetColumnHeading(int(c), heading);
        else
            m_grid.InsertColumn(int(c), heading, LVCFMT_LEFT);
        m_measured[c] = metrics.horizontalAdvance(QString::fromStdString(heading));
    }
    // Integer division drops an incomplete row: 7 strings in 2 columns make 3 rows. Row 0 holds
    // the headings, so the loop starts at 1.
    const std::size_t rows = strings.size() / columns;
    for (std::size_t r = 1; r < rows; ++r) {
        auto info = std::make_unique<CSuperGridItemInfo>();
        for (std::size_t c = 0; c < columns; ++c) {
            const std::string& cell = strings[r * columns + c];
            if (c == 0)
                info->SetItemText(cell);
            else
                info->SetSubItemText(int(c), cell);
            // The first column's text starts after the tree's indent.
            const int extra = c == 0 ? m_view->TextLeft(QRect(0, 0, 1000, 20), 1) + 8 : 8;
            m_measured[c] = std::max(m_measured[c], metrics.horizontalAdvance(QString::fromStdString(cell)) + extra);
        }
        // A flat list: no row has children.
        m_grid.InsertRootItem(std::move(info))->SetHasChildrenMarker(-1);
    }
    ApplyWidths(m_measured);
    update();
}

// Headings and measured widths stay, so a resize of the emptied list still fits its columns.
void CZVDocListWindow::Clear() { m_grid.DeleteAllItems(); }

void CZVDocListWindow::ApplyWidths(const std::vector<int>& measured)
{
    const std::vector<int> widths = FitWidths(measured, m_view->viewport()->width());
    for (std::size_t c = 0; c < widths.size() && int(c) < m_grid.GetColumnCount(); ++c)
        m_grid.SetColumnWidth(int(c), widths[c]);
}

void CZVDocListWindow::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // Nothing is measured before the first fill, and resize events can arrive earlier.
    if (!m_measured.empty()) ApplyWidths(m_measured);
}
