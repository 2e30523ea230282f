/*
 * Draws properties as name and value rows and lets the user change the values in place, from a
 * drop list or in a separate editor. Mouse presses record the target cell in m_editRect and queue
 * OnBeginEdit or OnOpenEditor, which run once the press is handled. One line edit serves every
 * row, and m_current names the property it belongs to; losing the focus or pressing Enter parses
 * the text into that property, while Escape clears m_current first so that nothing is stored.
 * Successful changes reach the parent through a queued call of m_onChanged.
 */
#include "gemdi/panels/propertybrowser/CGEPropBrowseWnd.h"

#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyledItemDelegate>

#include "gemdi/panels/propertybrowser/CGEColorPicker.h"
#include "gemdi/panels/propertybrowser/CGEDropListBox.h"
#include "gemdi/panels/propertybrowser/CGEProperty.h"
#include "gemdi/res/ZVStringTable.h"
#include "platform/fx/FxSystemColors.h"
#include "platform/util/IQlMessagePresenter.h"
#include "platform/util/QlNotify.h"

namespace {
constexpr unsigned kInvalidValue = 46526;
constexpr int kPropertyRole = Qt::UserRole + 1;

// Hands the painting of each row to the grid's DrawItem; a row added with a null property is left
// unpainted.
class CRowDelegate : public QStyledItemDelegate {
public:
    explicit CRowDelegate(CGEPropBrowseWnd& grid) : QStyledItemDelegate(&grid), m_grid(grid) {}
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        if (const CGEProperty* p = m_grid.PropertyAt(index.row()))
            m_grid.DrawItem(*painter, option.rect, *p, option.state & QStyle::State_Selected);
    }
    QSize sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const override
    {
        return QSize(1, m_grid.fontMetrics().height() + 4);
    }

private:
    CGEPropBrowseWnd& m_grid;
};

// A text drawn 2 pixels into its cell, centred vertically, clipped to it.
void drawCellText(QPainter& p, const QRect& cell, const QString& text, const QColor& colour)
{
    p.save();
    p.setClipRect(cell);
    p.setPen(colour);
    const int h = p.fontMetrics().height();
    const int y = cell.top() + (cell.height() - h) / 2 + 1;
    p.drawText(QRect(cell.left() + GE_GRID_MARGIN, y, cell.width(), h), Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, text);
    p.restore();
}
} // namespace

CGEPropBrowseWnd::CGEPropBrowseWnd(QWidget* parent) : QListWidget(parent), m_dropList(std::make_unique<CGEDropListBox>()),
      m_picker(std::make_unique<CGEColorPicker>(this))
{
    const QPalette pal = palette();
    m_textColor = pal.color(QPalette::Text);
    m_backColor = pal.color(QPalette::Base);
    m_selBackColor = pal.color(QPalette::Highlight);
    m_selTextColor = pal.color(QPalette::HighlightedText);
    m_gridPen = QPen(pal.color(QPalette::Midlight), 1);
    setItemDelegate(new CRowDelegate(*this));
    setUniformItemSizes(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    // A child of the viewport, so that the row rectangles from visualRect serve as its geometry
    // without conversion.
    m_edit = new QLineEdit(viewport());
    m_edit->setObjectName(QStringLiteral("1"));
    m_edit->setFrame(false);
    m_edit->hide();
    m_edit->installEventFilter(this);
}

CGEPropBrowseWnd::~CGEPropBrowseWnd()
{
    // The edit is a child widget, deleted only by the base class destructor; with the filter gone,
    // its last events cannot run handlers that use m_dropList.
    m_edit->removeEventFilter(this);
    m_current = nullptr;
}

bool CGEPropBrowseWnd::Create(QWidget* parent, const QRect& rect, int id)
{
    if (!parent) return false;
    setParent(parent);
    setObjectName(QString::number(id));
    setFont(parent->font());
    m_edit->setFont(parent->font());
    m_dropList->GetList()->setFont(parent->font());
    m_picker->setFont(parent->font());
    m_picker->Layout();
    setGeometry(rect);
    show();
    return true;
}

CGEProperty* CGEPropBrowseWnd::PropertyAt(int row) const
{
    const QListWidgetItem* it = item(row);
    return it ? static_cast<CGEProperty*>(it->data(kPropertyRole).value<void*>()) : nullptr;
}

int CGEPropBrowseWnd::GetNameWidth(const CGEProperty& property) const
{
    return fontMetrics().horizontalAdvance(property.m_name) + 2 * GE_GRID_MARGIN;
}

void CGEPropBrowseWnd::AddProperty(CGEProperty* property)
{
    auto* row = new QListWidgetItem(property ? property->m_name : QString());
    row->setData(kPropertyRole, QVariant::fromValue(static_cast<void*>(property)));
    addItem(row);
    // The column only grows: names needing 40, 65 and 50 pixels leave it at 65.
    if (property) m_nameWidth = std::max(m_nameWidth, GetNameWidth(*property));
}

void CGEPropBrowseWnd::ResetContent()
{
    // Cleared before the edit is hidden, because hiding a focused edit sends FocusOut, and with
    // m_current still set that would commit the text.
    m_current = nullptr;
    m_edit->hide();
    m_dropList->hide();
    clear();
}

bool CGEPropBrowseWnd::HasButton(const CGEProperty& p) const
{
    return !p.m_valueTexts.empty() || p.m_kind != GEPropertyKind::Plain;
}

// In a row 200 wide and 20 high at x 0 with a name column of 60, the name takes 0 to 59, the value
// 60 to 179 if there is a button, and the button square 180 to 199. The grid lines come after the
// fills, which would otherwise cover them.
void CGEPropBrowseWnd::DrawItem(QPainter& painter, const QRect& rect, const CGEProperty& property, bool selected) const
{
    const int H = rect.height();
    painter.save();
    painter.setFont(font());
    QRect name = rect;
    name.setRight(rect.left() + m_nameWidth - 1);
    painter.fillRect(name, selected ? m_selBackColor : m_backColor);
    drawCellText(painter, name, property.m_name, selected ? m_selTextColor : m_textColor);
    QRect value = rect;
    value.setLeft(rect.left() + m_nameWidth);
    if (HasButton(property)) value.setRight(rect.right() - H);
    painter.fillRect(value, m_backColor);
    if (property.m_kind == GEPropertyKind::Color) {
        // For a value cell starting at 60 and H = 20 this leaves 17 pixels, 63 to 79; the text
        // cell then starts at 84, clear of the swatch.
        const QRect swatch = QRect(value.left() + 2, value.top(), H - 1, H - 1).adjusted(1, 1, -1, -1);
        painter.setPen(Qt::black);
        painter.setBrush(FxQColor(TranslateColor(static_cast<OLE_COLOR>(property.m_value.intVal()))));
        // A one pixel pen makes drawRect cover one pixel more than the rectangle's width and
        // height, hence the reduction.
        painter.drawRect(swatch.adjusted(0, 0, -1, -1));
        painter.setBrush(Qt::NoBrush);
        value.setLeft(value.left() + H + 4);
    }
    drawCellText(painter, value, property.m_displayText.value_or(QString()), property.m_modified ? m_modifiedColor : m_textColor);
    painter.setPen(m_gridPen);
    painter.drawLine(rect.left() + m_nameWidth, rect.top(), rect.left() + m_nameWidth, rect.bottom());
    painter.drawLine(rect.left(), rect.bottom(), rect.right(), rect.bottom());
    DrawButton(painter, QRect(rect.right() - H + 1, rect.top(), H, H), property, selected);
    painter.restore();
}

void CGEPropBrowseWnd::DrawButton(QPainter& painter, const QRect& square, const CGEProperty& p, bool selected) const
{
    if (!selected) {
        // One pixel short at the bottom, to keep the grid line DrawItem has just drawn there.
        painter.fillRect(square.adjusted(0, 0, 0, -1), m_backColor);
        return;
    }
    const bool combo = p.m_kind == GEPropertyKind::Color || p.m_kind == GEPropertyKind::Enumeration ||
                       p.m_kind == GEPropertyKind::Boolean || (p.m_kind == GEPropertyKind::Plain && !p.m_valueTexts.empty());
    const bool push = p.m_kind == GEPropertyKind::Font || p.m_kind == GEPropertyKind::Picture;
    if (!combo && !push) return;
    QStyleOptionButton button;
    button.initFrom(this);
    button.rect = square;
    button.state = QStyle::State_Enabled | QStyle::State_Raised;
    style()->drawPrimitive(QStyle::PE_PanelButtonCommand, &button, &painter, this);
    if (combo) {
        QStyleOption arrow = button;
        arrow.rect = square.adjusted(3, 3, -3, -3);
        style()->drawPrimitive(QStyle::PE_IndicatorArrowDown, &arrow, &painter, this);
    } else {
        painter.setPen(m_textColor);
        painter.drawText(square, Qt::AlignCenter, QStringLiteral("..."));
    }
}

// Sets rect to the row's rectangle in viewport coordinates. Rows without a property also give -1,
// so callers may use PropertyAt on the result without a null check.
int CGEPropBrowseWnd::RowAt(QPoint point, QRect& rect) const
{
    if (!viewport()->rect().contains(point) || count() == 0) return -1;
    const QModelIndex index = indexAt(point);
    if (!index.isValid() || !PropertyAt(index.row())) return -1;
    rect = visualRect(index);
    return rect.contains(point) ? index.row() : -1;
}

void CGEPropBrowseWnd::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) return QListWidget::mousePressEvent(event);
    QRect R;
    const int row = RowAt(event->position().toPoint(), R);
    if (row < 0) return;
    CGEProperty* p = PropertyAt(row);
    const int x = event->position().toPoint().x();
    // A picture row is split: with a right edge of 199 and a height of 20, x below 180 is text and
    // the rest is the button. Other rows with a button open their editor from anywhere in the row,
    // the name included.
    const bool pictureText = p->m_kind == GEPropertyKind::Picture && x < R.right() + 1 - R.height();
    if (!pictureText && HasButton(*p)) {
        m_editRect = R.adjusted(m_nameWidth, 0, 0, 0);
        // Queued because an editor may run its own event loop, which should not start inside the
        // press handler. The property has to stay alive until the call runs.
        QMetaObject::invokeMethod(this, [this, p] { OnOpenEditor(p); }, Qt::QueuedConnection);
        return;
    }
    if (x <= m_nameWidth) return QListWidget::mousePressEvent(event);
    m_current = p;
    // The bottom is raised by one pixel so that the edit leaves the row's grid line visible.
    // OnBeginEdit reads this rectangle later, so it must be set before the call is queued.
    m_editRect = R.adjusted(m_nameWidth, 0, 0, -1);
    QMetaObject::invokeMethod(this, [this] { OnBeginEdit(); }, Qt::QueuedConnection);
}

// A font row, or the button of a picture row, opens the editor; elsewhere the property steps to
// its next predefined value, stored at once without the in-place edit.
void CGEPropBrowseWnd::mouseDoubleClickEvent(QMouseEvent* event)
{
    QListWidget::mouseDoubleClickEvent(event);
    QRect R;
    const int row = RowAt(event->position().toPoint(), R);
    if (row < 0) return;
    CGEProperty* p = PropertyAt(row);
    const bool onButton = event->position().toPoint().x() >= R.right() + 1 - R.height();
    if (p->m_kind == GEPropertyKind::Font || (p->m_kind == GEPropertyKind::Picture && onButton)) {
        QMetaObject::invokeMethod(this, [this, p] { OnOpenEditor(p); }, Qt::QueuedConnection);
        return;
    }
    // Kept in a named variable, since the string_view passed below points into its bytes.
    const QByteArray shown = p->m_displayText.value_or(QString()).toUtf8();
    if (const QString* next = p->GetNextValueText(std::string_view(shown.constData(), std::size_t(shown.size())))) {
        // Copied first, so that the argument stays valid whatever SetText does to the property.
        const QString text = *next;
        p->SetText(text);
        if (p->m_modified) {
            PostPropertyChanged();
            viewport()->update(R);
        }
    }
}

void CGEPropBrowseWnd::PostPropertyChanged()
{
    // The handler is looked up when the call runs, so one set or removed in the meantime counts.
    // The call is bound to the grid and is dropped if the grid is destroyed first.
    QMetaObject::invokeMethod(this, [this] { if (m_onChanged) m_onChanged(); }, Qt::QueuedConnection);
}

void CGEPropBrowseWnd::OnBeginEdit()
{
    if (!m_current) return;
    // Set as soon as editing opens, so the row's value is drawn in m_modifiedColor from then on.
    m_current->m_modified = 1;
    m_edit->setText(m_current->m_displayText.value_or(QString()));
    QRect r = m_editRect;
    if (!m_current->m_valueTexts.empty() || m_current->m_kind == GEPropertyKind::Picture) r.setRight(r.right() - r.height());
    // Values other than Plain cannot be typed: the edit becomes read-only, and PreTranslateKey
    // swallows the keys that neither end the edit nor move through the list.
    m_listOnly = m_current->m_kind != GEPropertyKind::Plain;
    m_edit->setReadOnly(m_listOnly);
    m_edit->setGeometry(r);
    m_edit->show();
    m_edit->setFocus();
    viewport()->update();
}

void CGEPropBrowseWnd::OnOpenEditor(CGEProperty* p)
{
    if (!p) return;
    // Stays 1 for the drop list kinds, whose change is announced later, when OnEditKillFocus
    // commits the edit.
    int result = 1;
    switch (p->m_kind) {
    case GEPropertyKind::Plain:
    case GEPropertyKind::Enumeration:
    case GEPropertyKind::Boolean: {
        m_current = p;
        // Must come before Show, which reads the edit's text to find the entry to preselect.
        OnBeginEdit();
        const QRect screen(viewport()->mapToGlobal(m_editRect.topLeft()), m_editRect.size());
        m_dropList->Show(screen, p, m_edit);
        break;
    }
    case GEPropertyKind::Color:
        result = PickColor(p, QRect(viewport()->mapToGlobal(m_editRect.topLeft()), m_editRect.size()));
        break;
    case GEPropertyKind::Font: result = EditFont(p); break;
    case GEPropertyKind::Picture: result = EditPicture(p); break;
    case GEPropertyKind::Unsupported: break;
    }
    if (result == 0) PostPropertyChanged();
    Redraw();
}

int CGEPropBrowseWnd::PickColor(CGEProperty* property, const QRect& screenRect)
{
    return m_picker->PickColor(property, screenRect);
}

void CGEPropBrowseWnd::OnInvalidValue()
{
    notifyUserAndAsk(ZVStringTable::get(kInvalidValue), QlMB::IconError, 0, 2);
}

void CGEPropBrowseWnd::OnEditKillFocus()
{
    QWidget* focus = QApplication::focusWidget();
    // Focus that went into the drop list does not end the editing.
    if (focus && (focus == m_dropList.get() || m_dropList->isAncestorOf(focus))) return;
    m_edit->hide();
    m_dropList->hide();
    // Read only after the hide: on Enter the edit still has the focus, so hiding it can re-enter
    // this method through FocusOut. The inner call then commits and clears m_current, and the
    // outer one stops here instead of parsing twice.
    CGEProperty* p = m_current;
    if (!p) return;
    // The message is queued so that its box does not open in the middle of a focus change.
    if (!p->SetText(m_edit->text())) QMetaObject::invokeMethod(this, [this] { OnInvalidValue(); }, Qt::QueuedConnection);
    else if (p->m_modified) PostPropertyChanged();
    m_current = nullptr;
    viewport()->update();
}

// Stores the text while leaving the edit open; no change is announced, and the result of the
// parsing is not reported.
void CGEPropBrowseWnd::CommitEdit(CGEProperty* property)
{
    if (property && property == m_current) m_current->SetText(m_edit->text());
}

void CGEPropBrowseWnd::OnEditKeyDown(int key)
{
    QListWidget* list = m_dropList->GetList();
    if (!m_dropList->isVisible() || list->currentRow() < 0 || list->count() == 0) return;
    const int n = list->count();
    // Wraps at both ends: with 5 entries, Up from row 0 gives (0 + 4) % 5 = 4 and Down from row 4
    // gives 0. Adding n - 1 avoids a negative operand, whose remainder would be negative.
    const int row = key == Qt::Key_Up ? (list->currentRow() + n - 1) % n : (list->currentRow() + 1) % n;
    {
        // Without the block, OnSelChange would hide the list at the first arrow key.
        const QSignalBlocker quiet(list);
        list->setCurrentRow(row);
    }
    m_edit->setText(list->item(row)->text());
    m_edit->selectAll();
}

void CGEPropBrowseWnd::OnEditSysKeyDown()
{
    if (!m_current || m_current->m_valueTexts.empty()) return;
    m_dropList->Show(QRect(m_edit->mapToGlobal(QPoint(0, 0)), m_edit->size()), m_current, m_edit);
}

// Changes only the edit's text; the property receives it when the edit is committed.
void CGEPropBrowseWnd::OnEditDblClk()
{
    if (!m_current) return;
    const QByteArray text = m_edit->text().toUtf8();
    if (const QString* next = m_current->GetNextValueText(std::string_view(text.constData(), std::size_t(text.size()))))
        m_edit->setText(*next);
}

bool CGEPropBrowseWnd::PreTranslateKey(QKeyEvent* key)
{
    if (!key || key->type() != QEvent::KeyPress || !m_edit->isVisible()) return true;
    if (key->key() == Qt::Key_Escape) {
        // Has to precede the hide, whose FocusOut would otherwise commit the text being abandoned.
        m_current = nullptr;
        m_edit->hide();
        m_dropList->hide();
        viewport()->update();
        return false;
    }
    if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
        OnEditKillFocus();
        return false;
    }
    // Up and Down pass because eventFilter has already used them to move through the list.
    if (m_listOnly && key->key() != Qt::Key_Up && key->key() != Qt::Key_Down) return false;
    return true;
}

bool CGEPropBrowseWnd::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != m_edit) return QListWidget::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::FocusOut: {
        // the drop list's window coming up takes nothing from the edit
        const auto reason = static_cast<QFocusEvent*>(event)->reason();
        if (m_dropList->isVisible() && (reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason ||
                                        QApplication::activeWindow() == m_dropList.get()))
            break;
        // Checks m_current as well, since an edit being hidden is no longer visible when its
        // FocusOut arrives.
        if (m_edit->isVisible() || m_current) OnEditKillFocus();
        break;
    }
    // Returning true keeps the line edit from also selecting a word.
    case QEvent::MouseButtonDblClick: OnEditDblClk(); return true;
    case QEvent::KeyPress: {
        auto* key = static_cast<QKeyEvent*>(event);
        // Tested before the plain arrows, so Alt+Down opens the list instead of moving in it.
        if (key->key() == Qt::Key_Down && (key->modifiers() & Qt::AltModifier)) {
            OnEditSysKeyDown();
            return true;
        }
        if (key->key() == Qt::Key_Up || key->key() == Qt::Key_Down) OnEditKeyDown(key->key());
        if (!PreTranslateKey(key)) return true;
        break;
    }
    default: break;
    }
    return QListWidget::eventFilter(watched, event);
}

// Paints immediately, where update would wait for the event loop.
void CGEPropBrowseWnd::Redraw() { viewport()->repaint(); }
