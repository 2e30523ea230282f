#include "gemdi/browser/grid/CSuperGridView.h"

#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <algorithm>

#include "gemdi/browser/grid/CSuperGridCtrl.h"
#include "gemdi/browser/grid/CSuperGridDelegate.h"
#include "gemdi/browser/grid/CSuperGridImageList.h"
#include "gemdi/browser/grid/CSuperGridModel.h"
#include "gemdi/browser/grid/CSuperGridToolTip.h"
#include "gemdi/browser/grid/SuperGridColour.h"
#include "gemdi/browser/grid/SuperGridIds.h"

CSuperGridView::CSuperGridView(CSuperGridCtrl& grid, QWidget* parent)
    : QTreeView(parent), m_grid(&grid), m_model(new CSuperGridModel(&grid, this)), m_delegate(new CSuperGridDelegate(*this))
{
    m_selectionBackground = palette().color(QPalette::Active, QPalette::Highlight);
    m_selectionText = palette().color(QPalette::Active, QPalette::HighlightedText);
    setModel(m_model);
    setItemDelegate(m_delegate);
    setUniformRowHeights(true);
    setRootIsDecorated(false);
    setIndentation(0);
    setItemsExpandable(false);
    setExpandsOnDoubleClick(false);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setDragEnabled(false);
    setDragDropMode(QAbstractItemView::NoDragDrop);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setAllColumnsShowFocus(true);
    setMouseTracking(true);
    setAutoScroll(false);
    header()->setStretchLastSection(false);
    header()->setMouseTracking(true);
    header()->viewport()->setMouseTracking(true);
    header()->viewport()->installEventFilter(this);
    verticalScrollBar()->installEventFilter(this);
    horizontalScrollBar()->installEventFilter(this);
    m_hoverTimer.setSingleShot(true);
    m_hoverTimer.setInterval(kGridHoverMs);
    connect(&m_hoverTimer, &QTimer::timeout, this, [this] { OnHoverTimer(); });
    m_guardTimer.setSingleShot(true);
    m_guardTimer.setInterval(kGridTooltipGuardMs);
    m_model->SetFetchHandler([this](CSuperGridTreeItem* item) {
        if (m_grid) m_grid->DoItemAction(1, item, false);
    });
    grid.SetPresenter(this);
    for (int c = 0; c < grid.GetColumnCount(); ++c) header()->resizeSection(c, grid.GetColumnWidth(c));
    // A column the user widens keeps its width when the grid lays its columns out again.
    connect(header(), &QHeaderView::sectionResized, this, [this](int column, int, int width) {
        if (m_grid && column < m_grid->GetColumnCount() && m_grid->GetColumnWidth(column) != width)
            m_grid->SetColumnWidth(column, width);
    });
    applyHeaderLook();
}

CSuperGridView::~CSuperGridView()
{
    if (m_grid) m_grid->SetPresenter(nullptr);
}

void CSuperGridView::SetImageList(const CSuperGridImageList* list, int kind)
{
    if (kind == LVSIL_STATE) m_stateImages = list;
    else m_smallImages = list;
    m_itemHeight = 0;
    doItemsLayout();
}

QSize CSuperGridView::IconSize() const { return m_smallImages ? m_smallImages->GetIconSize() : QSize(16, 16); }

QSize CSuperGridView::StateIconSize() const { return m_stateImages ? m_stateImages->GetIconSize() : IconSize(); }

int CSuperGridView::ItemHeight() const
{
    if (m_itemHeight == 0) {
        const QFontMetrics metrics(font());
        m_itemHeight = std::max(metrics.height() + metrics.leading(), IconSize().height() + 1);
    }
    return m_itemHeight;
}

QRect CSuperGridView::ExpanderRect(const QRect& cell, int level) const
{
    const QSize icon = IconSize();
    const int w = icon.width() / 2 + 3;
    const int h = icon.height() / 2 + 3;
    const int cx = cell.left() + (level - 1) * icon.width() + icon.width() / 2;
    const int cy = cell.top() + cell.height() / 2;
    return QRect(cx - w / 2, cy - h / 2, w, h);
}

QRect CSuperGridView::IconRect(const QRect& cell, int level) const
{
    const QSize icon = IconSize();
    return QRect(cell.left() + level * icon.width(), cell.top() + (cell.height() - icon.height()) / 2, icon.width(),
                 icon.height());
}

int CSuperGridView::TextLeft(const QRect& cell, int level) const
{
    return cell.left() + std::min((level + 1) * IconSize().width(), cell.width()) + 2;
}

QRect CSuperGridView::CellImageRect(const QRect& cell) const
{
    const QSize icon = StateIconSize();
    return QRect(cell.left() + 2, cell.top() + (cell.height() - icon.height()) / 2, icon.width(), icon.height());
}

QModelIndex CSuperGridView::IndexOf(const CSuperGridTreeItem* item, int column) const
{
    return m_model->IndexOf(item, column);
}

QRect CSuperGridView::CellRect(const CSuperGridTreeItem* item, int column) const
{
    return m_grid && m_grid->IsListed(item) ? visualRect(IndexOf(item, column)) : QRect();
}

void CSuperGridView::MarkTruncated(const CSuperGridTreeItem* item, int column, bool truncated) const
{
    if (truncated) m_truncated.insert(CellKey{item, column});
    else m_truncated.erase(CellKey{item, column});
}

bool CSuperGridView::IsTruncated(const CSuperGridTreeItem* item, int column) const
{
    return m_truncated.count(CellKey{item, column}) != 0;
}

void CSuperGridView::applyHeaderLook()
{
    header()->setSectionsMovable(m_grid && m_grid->GetHeaderDragDrop());
}

// ISuperGridPresenter

void CSuperGridView::BeginInsertRows(CSuperGridTreeItem* parent, int first, int last) { m_model->BeginInsertRows(parent, first, last); }
void CSuperGridView::EndInsertRows() { m_model->EndInsertRows(); }
void CSuperGridView::BeginRemoveRows(CSuperGridTreeItem* parent, int first, int last) { m_model->BeginRemoveRows(parent, first, last); }
void CSuperGridView::EndRemoveRows() { m_model->EndRemoveRows(); }
void CSuperGridView::BeginReorderChildren(CSuperGridTreeItem* parent) { m_model->BeginReorderChildren(parent); }
void CSuperGridView::EndReorderChildren(CSuperGridTreeItem* parent) { m_model->EndReorderChildren(parent); }
void CSuperGridView::BeginReset() { m_model->BeginReset(); }
void CSuperGridView::EndReset() { m_model->EndReset(); }
void CSuperGridView::BeginInsertColumn(int column) { m_model->BeginInsertColumn(column); }

void CSuperGridView::EndInsertColumn()
{
    m_model->EndInsertColumn();
    for (int c = 0; c < m_grid->GetColumnCount(); ++c) header()->resizeSection(c, m_grid->GetColumnWidth(c));
}

void CSuperGridView::ColumnChanged(int column)
{
    header()->resizeSection(column, m_grid->GetColumnWidth(column));
    m_model->headerDataChanged(Qt::Horizontal, column, column);
}

void CSuperGridView::BranchShown(CSuperGridTreeItem* item, bool shown)
{
    const QModelIndex index = IndexOf(item);
    if (shown) expand(index);
    else collapse(index);
}

void CSuperGridView::ItemChanged(CSuperGridTreeItem* item)
{
    if (item) {
        m_model->ItemChanged(item);
        return;
    }
    applyHeaderLook();
    viewport()->update();
}

void CSuperGridView::SelectItem(CSuperGridTreeItem* item)
{
    m_syncingSelection = true;
    if (item && m_grid && m_grid->IsListed(item)) {
        selectionModel()->setCurrentIndex(IndexOf(item), QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    } else {
        selectionModel()->clear();
    }
    m_syncingSelection = false;
    viewport()->update();
}

void CSuperGridView::EnsureVisible(CSuperGridTreeItem* item)
{
    if (m_grid && m_grid->IsListed(item)) scrollTo(IndexOf(item));
}

void CSuperGridView::SetRedraw(bool on)
{
    m_redrawOff += on ? -1 : 1;
    m_redrawOff = std::max(m_redrawOff, 0);
    setUpdatesEnabled(m_redrawOff == 0);
}

void CSuperGridView::SetWaitCursor(bool on)
{
    if (on) QApplication::setOverrideCursor(Qt::WaitCursor);
    else QApplication::restoreOverrideCursor();
}

void CSuperGridView::MoveWindow(int cx, int cy, bool redraw)
{
    setGeometry(0, 0, cx, cy);
    if (redraw) update();
}

void CSuperGridView::ClearingItems()
{
    m_hoverTimer.stop();
    m_hoverItem = nullptr;
    CSuperGridToolTip& tip = CSuperGridToolTip::Instance();
    if (!m_guardTimer.isActive() && tip.GetOwner() == viewport()) tip.Hide();
    m_truncated.clear();
}

void CSuperGridView::Detach()
{
    ClearingItems();
    m_grid = nullptr;
    m_model->Forget();
}

// Painting

void CSuperGridView::drawRow(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    CSuperGridTreeItem* item = CSuperGridModel::ItemOf(index);
    if (!item || !m_grid) return;
    m_grid->PrepareForDisplay(item);
    const bool selected = item == m_grid->GetSelectedItem();
    QStyleOptionViewItem cellOption = option;
    cellOption.state &= ~QStyle::State_HasFocus;
    if (selected) cellOption.state |= QStyle::State_Selected;
    else cellOption.state &= ~QStyle::State_Selected;
    const QHeaderView* head = header();
    QRect rowRect(option.rect.left(), option.rect.top(), 0, option.rect.height());
    const int rowLeft = -horizontalOffset();
    rowRect.setLeft(rowLeft);
    rowRect.setWidth(head->length());
    painter->fillRect(rowRect, selected ? m_selectionBackground : palette().color(QPalette::Base));
    for (int visual = 0; visual < head->count(); ++visual) {
        const int logical = head->logicalIndex(visual);
        if (head->isSectionHidden(logical)) continue;
        cellOption.rect = QRect(head->sectionViewportPosition(logical), option.rect.top(), head->sectionSize(logical),
                                option.rect.height());
        if (cellOption.rect.right() < 0 || cellOption.rect.left() > viewport()->width()) continue;
        m_delegate->paint(painter, cellOption, m_model->index(index.row(), logical, index.parent()));
    }
    if (selected) {
        QStyleOptionFocusRect focus;
        focus.initFrom(this);
        focus.rect = rowRect;
        focus.backgroundColor = m_selectionBackground;
        style()->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, painter, this);
    }
}

const CSuperGridTreeItem* CSuperGridView::lastListedItem() const
{
    const CSuperGridTreeItem* item = m_grid ? m_grid->GetRootItem(m_grid->GetRootCount() - 1) : nullptr;
    while (item && item->AreChildrenListed() && item->GetChildCount()) item = item->GetChild(item->GetChildCount() - 1);
    return item;
}

// Below the last row each column keeps its background and lines.
void CSuperGridView::paintEmptyArea(QPainter& p) const
{
    const CSuperGridTreeItem* last = lastListedItem();
    int top = 0;
    if (last) {
        const QRect r = visualRect(IndexOf(last));
        if (r.isValid()) top = r.bottom() + 1;
        else if (verticalScrollBar()->value() > 0) return;
    }
    const int bottom = viewport()->height();
    if (top >= bottom) return;
    const QHeaderView* head = header();
    const QColor buttonFace = palette().color(QPalette::Button);
    const int rowHeight = ItemHeight();
    for (int visual = 0; visual < head->count(); ++visual) {
        const int column = head->logicalIndex(visual);
        if (head->isSectionHidden(column)) continue;
        const QRect part(head->sectionViewportPosition(column), top, head->sectionSize(column), bottom - top);
        unsigned colour = 0;
        p.fillRect(part, m_grid->GetColumnBackground(column, colour) ? FromColourRef(colour) : palette().color(QPalette::Base));
        unsigned horizontal = 0;
        const bool hasHorizontal = m_grid->GetHorizontalLineColour(column, horizontal);
        if (m_grid->GetGridLines() && rowHeight > 0) {
            p.setPen(hasHorizontal ? FromColourRef(horizontal) : buttonFace);
            for (int y = top + rowHeight - 1; y < bottom; y += rowHeight) p.drawLine(part.left(), y, part.right(), y);
        }
        unsigned vertical = 0;
        p.setPen(m_grid->GetVerticalLineColour(column, vertical) ? FromColourRef(vertical)
                 : hasHorizontal                                 ? FromColourRef(horizontal)
                                                                 : buttonFace);
        p.drawLine(part.right(), top, part.right(), bottom);
    }
}

void CSuperGridView::paintEvent(QPaintEvent* event)
{
    QTreeView::paintEvent(event);
    if (!m_grid) return;
    QPainter p(viewport());
    paintEmptyArea(p);
}

// Keys and mouse

void CSuperGridView::keyPressEvent(QKeyEvent* event)
{
    if (!m_grid) return QTreeView::keyPressEvent(event);
    const bool ctrl = event->modifiers() & Qt::ControlModifier;
    const bool keypad = event->modifiers() & Qt::KeypadModifier;
    const int key = event->key();
    event->accept();
    if (key == Qt::Key_Escape) return (void)m_grid->OnKey(SuperGridKey::Escape);
    if (ctrl && key == Qt::Key_Down) return (void)m_grid->OnKey(SuperGridKey::CtrlDown);
    if (ctrl && key == Qt::Key_Up) return (void)m_grid->OnKey(SuperGridKey::CtrlUp);
    CSuperGridToolTip::Instance().Hide();
    if (keypad && key == Qt::Key_Plus) return (void)m_grid->OnKey(SuperGridKey::KeypadPlus);
    if (keypad && key == Qt::Key_Minus) return (void)m_grid->OnKey(SuperGridKey::KeypadMinus);
    if (key == Qt::Key_Right) return (void)m_grid->OnKey(SuperGridKey::Right);
    if (key == Qt::Key_Left) return (void)m_grid->OnKey(SuperGridKey::Left);
    if (ctrl && key == Qt::Key_R) return (void)m_grid->OnKey(SuperGridKey::CtrlR);
    if (ctrl && key == Qt::Key_L) return (void)m_grid->OnKey(SuperGridKey::CtrlL);
    // The view's own expanding keys act outside the grid's tree.
    if (key == Qt::Key_Plus || key == Qt::Key_Minus || key == Qt::Key_Asterisk) return;
    QTreeView::keyPressEvent(event);
}

bool CSuperGridView::hitsExpander(const QModelIndex& index, QPoint pos) const
{
    const CSuperGridTreeItem* item = CSuperGridModel::ItemOf(index);
    if (!item || index.column() != 0 || !item->HasChildren()) return false;
    return ExpanderRect(visualRect(index), item->GetLevel()).adjusted(-1, -1, 1, 1).contains(pos);
}

void CSuperGridView::stopHoverAndTip()
{
    m_hoverTimer.stop();
    CSuperGridToolTip::Instance().Hide();
}

void CSuperGridView::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton || event->button() == Qt::RightButton) stopHoverAndTip();
    if (m_grid && event->button() == Qt::LeftButton) {
        const QModelIndex index = indexAt(event->position().toPoint());
        if (hitsExpander(index, event->position().toPoint())) {
            CSuperGridTreeItem* item = CSuperGridModel::ItemOf(index);
            m_grid->DoItemAction(item->IsCollapsed() ? 1 : 2, item);
            event->accept();
            return;
        }
    }
    QTreeView::mousePressEvent(event);
}

void CSuperGridView::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (!m_grid || event->button() != Qt::LeftButton) return QTreeView::mouseDoubleClickEvent(event);
    stopHoverAndTip();
    event->accept();
    // On the expander the press of the second click has acted already.
    const QModelIndex index = indexAt(event->position().toPoint());
    if (!index.isValid() || hitsExpander(index, event->position().toPoint())) return;
    if (CSuperGridTreeItem* selected = m_grid->GetSelectedItem())
        m_grid->DoItemAction(selected->IsCollapsed() ? 1 : 2, selected);
}

void CSuperGridView::startHover(const CSuperGridTreeItem* item, int column, QPoint point, bool onHeader)
{
    if (point == m_hoverPoint && onHeader == m_hoverOnHeader) return;
    m_hoverItem = item;
    m_hoverColumn = column;
    m_hoverPoint = point;
    m_hoverOnHeader = onHeader;
    if (!m_guardTimer.isActive()) m_hoverTimer.start();
}

void CSuperGridView::hoverAt(QPoint pos)
{
    const QModelIndex index = indexAt(pos);
    const CSuperGridTreeItem* item = CSuperGridModel::ItemOf(index);
    if (item && IsTruncated(item, index.column())) {
        const CSuperGridItemInfo* info = item->GetInfo();
        const std::string& text = index.column() == 0 ? info->GetItemText() : info->GetSubItem(index.column());
        QString full = QString::fromStdString(text);
        for (QChar& c : full)
            if (c.unicode() <= 13) c = QLatin1Char(' ');
        const QRect cell = visualRect(index);
        CSuperGridToolTip& tip = CSuperGridToolTip::Instance();
        if (item == m_grid->GetSelectedItem())
            tip.ShowInPlaceColoured(viewport(), full, cell, m_selectionText, m_selectionBackground);
        else
            tip.ShowInPlace(viewport(), full, cell);
        m_hoverTimer.stop();
        m_guardTimer.start();
        return;
    }
    startHover(item, index.isValid() ? index.column() : -1, pos, false);
}

void CSuperGridView::hoverHeader(QPoint headerPos, Qt::MouseButtons buttons)
{
    if (buttons & Qt::LeftButton) return;
    const int column = header()->logicalIndexAt(headerPos);
    startHover(nullptr, column, viewport()->mapFromGlobal(header()->viewport()->mapToGlobal(headerPos)), true);
}

void CSuperGridView::mouseMoveEvent(QMouseEvent* event)
{
    if (m_grid) hoverAt(event->position().toPoint());
    QTreeView::mouseMoveEvent(event);
}

void CSuperGridView::OnHoverTimer()
{
    m_hoverTimer.stop();
    if (!m_grid) return;
    const QPoint cursor = viewport()->mapFromGlobal(CSuperGridToolTip::CursorPos());
    if (cursor != m_hoverPoint) return;
    std::string text;
    if (m_hoverOnHeader) {
        if (m_hoverColumn < 0) return;
        m_grid->GetToolTipText(nullptr, m_hoverColumn, -1, text);
    } else {
        const QModelIndex index = indexAt(m_hoverPoint);
        const CSuperGridTreeItem* item = CSuperGridModel::ItemOf(index);
        if (!item || item != m_hoverItem) return;
        const QRect cell = visualRect(index);
        const int column = index.column();
        const CSuperGridItemInfo* info = item->GetInfo();
        const QRect iconPart = column == 0 ? IconRect(cell, item->GetLevel()) : CellImageRect(cell);
        if (!iconPart.contains(m_hoverPoint)) return;
        const int image = column == 0 ? info->GetImage() : info->GetCellImage(column - 1);
        m_grid->GetToolTipText(item, column, image, text);
    }
    if (text.empty()) return;
    CSuperGridToolTip::Instance().Show(viewport(), QString::fromStdString(text), m_hoverPoint);
    m_guardTimer.start();
}

bool CSuperGridView::viewportEvent(QEvent* event)
{
    if (event->type() == QEvent::ToolTip) return true;
    if (event->type() == QEvent::Leave) m_hoverTimer.stop();
    return QTreeView::viewportEvent(event);
}

bool CSuperGridView::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == header()->viewport()) {
        if (event->type() == QEvent::ToolTip) return true;
        if (event->type() == QEvent::MouseMove && m_grid) {
            auto* move = static_cast<QMouseEvent*>(event);
            hoverHeader(move->position().toPoint(), move->buttons());
        }
        if (event->type() == QEvent::MouseButtonPress) stopHoverAndTip();
    } else if (event->type() == QEvent::MouseButtonPress) {
        setFocus(Qt::MouseFocusReason);   // scroll bars
    }
    return QTreeView::eventFilter(watched, event);
}

void CSuperGridView::currentChanged(const QModelIndex& current, const QModelIndex& previous)
{
    QTreeView::currentChanged(current, previous);
    if (m_grid && !m_syncingSelection) m_grid->SelectFromView(CSuperGridModel::ItemOf(current));
    viewport()->update();
}

void CSuperGridView::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::FontChange) m_itemHeight = 0;
    QTreeView::changeEvent(event);
}
