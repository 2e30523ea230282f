/*
 * Shows a popup with a colour palette on one tab and the system colours on the other, and stores
 * the chosen colour in a property. PickColor runs a local event loop; the mouse, list and filter
 * handlers record a colour or a cell and end the loop through Close. Only after the loop does
 * PickColor open the colour dialog for a marked custom cell and set the property. The palette is
 * one array for the whole process, so colours added in one pick are there in the next.
 */
#include "gemdi/panels/propertybrowser/CGEColorPicker.h"

#include <QApplication>
#include <QEventLoop>
#include <QKeyEvent>
#include <QListWidget>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QTabWidget>
#include <QVBoxLayout>

#include "gemdi/panels/propertybrowser/CGEPropBrowseWnd.h"
#include "gemdi/panels/propertybrowser/CGEProperty.h"
#include "gemdi/panels/propertybrowser/GEEditorDialogs.h"
#include "gemdi/res/ZVStringTable.h"
#include "platform/fx/FxSystemColors.h"

namespace {
constexpr unsigned kPaletteTab = 47096;
constexpr unsigned kSystemTab = 47234;
constexpr uint32_t kWhite = 0xFFFFFF;
// The white cells at the end are the custom ones. White there means free: SelectColor puts a
// colour it cannot find into the first white custom cell.
constexpr std::array<uint32_t, GE_PALETTE_CELLS> kInitial = {
    0xFFFFFF, 0xC0C0FF, 0xC0E0FF, 0xC0FFFF, 0xC0FFC0, 0xFFFFC0, 0xFFC0C0, 0xFFC0FF,
    0xE0E0E0, 0x8080FF, 0x80C0FF, 0x80FFFF, 0x80FF80, 0xFFFF80, 0xFF8080, 0xFF80FF,
    0xC0C0C0, 0x0000FF, 0x0080FF, 0x00FFFF, 0x00FF00, 0xFFFF00, 0xFF0000, 0xFF00FF,
    0x808080, 0x0000C0, 0x0040C0, 0x00C0C0, 0x00C000, 0xC0C000, 0xC00000, 0xC000C0,
    0x404040, 0x000080, 0x004080, 0x008080, 0x008000, 0x808000, 0x800000, 0x800080,
    0x000000, 0x000040, 0x404080, 0x004040, 0x004000, 0x404000, 0x400000, 0x400040,
    kWhite, kWhite, kWhite, kWhite, kWhite, kWhite, kWhite, kWhite,
    kWhite, kWhite, kWhite, kWhite, kWhite, kWhite, kWhite, kWhite,
};
// Item data under this role holds the index into FxSystemColors, from which the delegate paints
// the row.
constexpr int kIndexRole = Qt::UserRole + 1;

// PickColor calls the hook once the popup is shown and before its loop starts, so the hook may
// drive or close the picker.
std::function<void(CGEColorPicker&)>& shownHook()
{
    static std::function<void(CGEColorPicker&)> hook;
    return hook;
}

QString systemName(int index) { return QString::fromUtf8(ZVStringTable::get(FxSystemColors()[index].stringId)); }

// The palette: drawn off screen and copied at once, never erased.
class CPaletteWindow : public QWidget {
public:
    CPaletteWindow(CGEColorPicker& picker, QWidget* parent) : QWidget(parent), m_picker(picker)
    {
        // Qt does not clear the background with this attribute, so painting has to cover the whole
        // widget. DrawPalette does, as its area equals the fixed size set in Layout.
        setAttribute(Qt::WA_OpaquePaintEvent);
        setObjectName(QStringLiteral("2"));
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QImage memory(size(), QImage::Format_RGB32);
        {
            // The inner scope ends this painter before the image is drawn to the screen.
            QPainter p(&memory);
            m_picker.DrawPalette(p);
        }
        QPainter(this).drawImage(0, 0, memory);
    }
    void mousePressEvent(QMouseEvent* e) override
    {
        // Right clicks are handled in eventFilter, which consumes them before they get here.
        if (e->button() == Qt::LeftButton) m_picker.OnPaletteLButtonDown(e->position().toPoint());
    }
    // Mouse tracking is off by default, so moves arrive only while a button is held.
    void mouseMoveEvent(QMouseEvent* e) override { m_picker.OnPaletteMouseMove(e->position().toPoint()); }
    void mouseReleaseEvent(QMouseEvent* e) override
    {
        if (e->button() == Qt::LeftButton) m_picker.OnPaletteLButtonUp(e->position().toPoint());
    }

private:
    CGEColorPicker& m_picker;
};

// A system colour row: swatch, then the name.
class CSystemRow : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        const int i = index.data(kIndexRole).toInt();
        const QRect r = option.rect;
        const bool selected = option.state & QStyle::State_Selected;
        const QPalette& pal = option.palette;
        p->save();
        p->fillRect(r, pal.color(QPalette::Base));
        // With a row height of 16 this is 13 by 13 from (1, 1). The outline adds a pixel, so 1 to
        // 14 are painted and a margin of one stays on each side.
        const QRect swatch = QRect(r.left(), r.top(), r.height(), r.height()).adjusted(1, 1, -2, -2);
        p->setPen(Qt::black);
        // The table holds system colour codes, which must be translated to RGB for painting.
        p->setBrush(FxQColor(TranslateColor(FxSystemColors()[i].value)));
        p->drawRect(swatch);
        const QRect text(r.left() + r.height(), r.top(), r.width() - r.height(), r.height());
        p->fillRect(text, selected ? pal.color(QPalette::Highlight) : pal.color(QPalette::Base));
        p->setPen(selected ? pal.color(QPalette::HighlightedText) : pal.color(QPalette::Text));
        p->drawText(text, Qt::AlignLeft | Qt::AlignTop, systemName(i));
        p->restore();
    }
};
} // namespace

// Returned by reference for changing: SelectColor and the colour dialog's results write into it.
std::array<uint32_t, GE_PALETTE_CELLS>& GEPalette()
{
    static std::array<uint32_t, GE_PALETTE_CELLS> palette = kInitial;
    return palette;
}

void ResetGEPaletteForTests() { GEPalette() = kInitial; }

void CGEColorPicker::SetShownHook(std::function<void(CGEColorPicker&)> hook) { shownHook() = std::move(hook); }

CGEColorPicker::CGEColorPicker(CGEPropBrowseWnd* grid)
    : QWidget(nullptr, Qt::Tool | Qt::FramelessWindowHint), m_grid(grid)
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(1, 1, 1, 1);
    m_tabs = new QTabWidget(this);
    m_tabs->setObjectName(QStringLiteral("1"));
    m_tabs->setFocusPolicy(Qt::NoFocus);
    layout->addWidget(m_tabs);
    // Created without a parent because addTab below gives the page to the tab widget, which then
    // owns it; the same holds for the list.
    m_palette = new CPaletteWindow(*this, nullptr);
    m_system = new QListWidget;
    m_system->setObjectName(QStringLiteral("3"));
    m_system->setItemDelegate(new CSystemRow(m_system));
    for (int i = 0; i < FX_SYSTEM_COLOR_COUNT; ++i) {
        auto* item = new QListWidgetItem(systemName(i));
        item->setData(kIndexRole, i);
        m_system->addItem(item);
    }
    m_tabs->addTab(m_palette, QString::fromUtf8(ZVStringTable::get(kPaletteTab)));
    m_tabs->addTab(m_system, QString::fromUtf8(ZVStringTable::get(kSystemTab)));
    QObject::connect(m_system, &QListWidget::itemSelectionChanged, this, [this] { OnSystemSelected(m_system->currentRow()); });
    Layout();
}

CGEColorPicker::~CGEColorPicker()
{
    // Does nothing if PickColor has already removed the filter.
    qApp->removeEventFilter(this);
}

// Sizes both pages alike, to eight cells each way, so that the widest system colour row fits
// beside a scroll bar.
void CGEColorPicker::Layout()
{
    const QFontMetrics fm = m_system->fontMetrics();
    int widest = 0;
    // The added font height leaves room for the swatch in front of the name.
    for (int i = 0; i < FX_SYSTEM_COLOR_COUNT; ++i) widest = std::max(widest, fm.horizontalAdvance(systemName(i)) + fm.height());
    const int scroll = m_system->style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    // An eighth of the needed width, rounded to the nearest pixel: 172 gives 21 with remainder
    // 400, hence 22. The minimum of 4 keeps the cells drawable.
    m_cell = std::max(4, (widest + scroll + 2) * 100 / 800 + ((widest + scroll + 2) * 100 % 800 >= 400 ? 1 : 0));
    m_palette->setFixedSize(8 * m_cell, 8 * m_cell);
    m_system->setFixedSize(8 * m_cell, 8 * m_cell);
    adjustSize();
}

// A cell is one pixel smaller than its pitch, so the gaps belong to no cell. With a pitch of 20,
// cell 10 starts at (40, 20) and is 19 wide; x = 39 hits nothing.
QRect CGEColorPicker::CellRect(int i) const { return QRect(m_cell * (i % 8), m_cell * (i / 8), m_cell - 1, m_cell - 1); }

int CGEColorPicker::HitTest(QPoint point) const
{
    for (int i = 0; i < GE_PALETTE_CELLS; ++i)
        if (CellRect(i).contains(point)) return i;
    return -1;
}

void CGEColorPicker::DrawPalette(QPainter& p) const
{
    const QRect all(0, 0, 8 * m_cell, 8 * m_cell);
    p.setPen(Qt::black);
    p.setBrush(QColor(128, 128, 128));
    p.drawRect(all.adjusted(0, 0, -1, -1));
    for (int i = 0; i < GE_PALETTE_CELLS; ++i) {
        const QRect square = CellRect(i);
        // The white square is one pixel larger on each side than the swatch drawn over it, so it
        // remains as a frame.
        if (i == m_selected) {
            p.setPen(Qt::white);
            p.setBrush(Qt::white);
            p.drawRect(square.adjusted(0, 0, -1, -1));
        }
        p.setPen(Qt::black);
        p.setBrush(FxQColor(GEPalette()[std::size_t(i)]));
        p.drawRect(square.adjusted(1, 1, -2, -2));
    }
}

// Marks the current colour: first among the system colours, then in the palette, and failing both
// in a custom cell that takes the colour.
void CGEColorPicker::SelectColor(uint32_t colour)
{
    m_tabs->setCurrentIndex(0);
    // A selection change counts as the user's choice, so the list stays silent while its row is
    // set from code.
    const QSignalBlocker quiet(m_system);
    for (int i = 0; i < FX_SYSTEM_COLOR_COUNT; ++i)
        if (FxSystemColors()[i].value == colour) {
            m_system->setCurrentRow(i);
            m_tabs->setCurrentIndex(1);
            m_selected = -1;
            return;
        }
    m_system->clearSelection();
    m_system->setCurrentRow(-1);
    auto& palette = GEPalette();
    for (int i = 0; i < GE_PALETTE_CELLS; ++i)
        if (palette[std::size_t(i)] == colour) {
            m_selected = i;
            m_palette->update();
            return;
        }
    // With no white custom cell left, the last cell is overwritten.
    int free = GE_PALETTE_CELLS - 1;
    for (int i = GE_FIRST_CUSTOM_CELL; i < GE_PALETTE_CELLS; ++i)
        if (palette[std::size_t(i)] == kWhite) {
            free = i;
            break;
        }
    palette[std::size_t(free)] = colour;
    m_selected = free;
    m_palette->update();
}

void CGEColorPicker::Close(bool chosen)
{
    // Only the first call of a run counts; later ones cannot change its result.
    if (!m_running) return;
    m_chosen = chosen;
    m_running = false; // also when the loop has not started yet
    if (m_loop) m_loop->quit();
}

// Returns 0 when a colour was stored, 1 when the user cancelled, and E_FAIL for a null property, a
// call during a running pick or a value the property refuses. The cell is in screen coordinates,
// since the popup has no parent to be placed in.
HRESULT CGEColorPicker::PickColor(CGEProperty* property, const QRect& cell)
{
    if (!property || m_running) return E_FAIL;
    m_property = property;
    const QSize size = sizeHint().expandedTo(this->size());
    const QScreen* screen = m_grid && m_grid->screen() ? m_grid->screen() : this->screen();
    // Without a screen the limit is so large that the popup goes below the cell.
    const int screenBottom = screen ? screen->geometry().bottom() + 1 : 1 << 20;
    // Aligns the right edges: a cell ending at pixel 299 and a popup 200 wide give x = 100. The
    // popup never starts left of 0.
    const int x = std::max(0, cell.right() + 1 - size.width());
    const int y = cell.bottom() + 1 + size.height() >= screenBottom ? cell.top() - size.height() : cell.bottom() + 1;
    move(x, y);
    m_colour = static_cast<uint32_t>(property->m_value.intVal());
    // May write the current colour into a custom cell, which stays there even if the pick is
    // cancelled.
    SelectColor(m_colour);
    m_dialogCell = -1;
    m_chosen = false;
    m_tracking = false;
    show();
    raise();
    activateWindow();
    QEventLoop loop;
    m_loop = &loop;
    m_running = true;
    // Installed on the application so that clicks on its other widgets are seen and can close the
    // popup.
    qApp->installEventFilter(this);
    if (shownHook()) shownHook()(*this);
    // quit has no effect on a loop that has not started, so after a Close from the hook exec would
    // wait on.
    if (m_running) loop.exec();
    qApp->removeEventFilter(this);
    m_running = false;
    // The loop is a local object, so the pointer must not outlive this call.
    m_loop = nullptr;
    hide();
    // Set by a right click on a custom cell. That click closed the popup as not chosen, so the
    // dialog's answer decides.
    if (m_dialogCell >= 0) {
        auto& palette = GEPalette();
        std::array<QColor, 16> custom;
        for (int i = 0; i < 16; ++i) custom[std::size_t(i)] = FxQColor(palette[std::size_t(GE_FIRST_CUSTOM_CELL + i)]);
        const std::optional<QColor> chosen =
            GEEditorDialogs::ChooseColor(FxQColor(palette[std::size_t(m_dialogCell)]), custom, parentWidget());
        // The custom cells are written back even when the dialog gave no colour; invalid entries
        // leave their cell as it was.
        for (int i = 0; i < 16; ++i) {
            const QColor& c = custom[std::size_t(i)];
            if (c.isValid()) palette[std::size_t(GE_FIRST_CUSTOM_CELL + i)] = FxRGB(c.red(), c.green(), c.blue());
        }
        if (chosen) {
            m_colour = FxRGB(chosen->red(), chosen->green(), chosen->blue());
            m_chosen = true;
        }
    }
    if (!m_chosen) return 1;
    // A refused value leaves the property unmarked, as m_modified is set only after success.
    if (!m_property->SetValue(COleVariant::UI4(m_colour))) return E_FAIL;
    m_property->m_modified = 1;
    return 0;
}

void CGEColorPicker::OnPaletteLButtonDown(QPoint point)
{
    // The grab brings the release here even when the button goes up outside the palette.
    m_palette->grabMouse();
    m_tracking = false;
    m_selected = HitTest(point);
    // A press in a gap starts no tracking, so its release chooses nothing.
    if (m_selected < 0) return;
    m_tracking = true;
    m_colour = GEPalette()[std::size_t(m_selected)];
    m_palette->update();
}

void CGEColorPicker::OnPaletteMouseMove(QPoint point)
{
    if (!m_tracking) return;
    const int cell = HitTest(point);
    // While dragging, the mark and the colour follow the pointer; off the cells the last colour is
    // kept.
    if (cell >= 0 && cell != m_selected) {
        m_colour = GEPalette()[std::size_t(cell)];
        m_selected = cell;
        m_palette->update();
    }
    m_selected = cell;
}

void CGEColorPicker::OnPaletteLButtonUp(QPoint point)
{
    if (QWidget::mouseGrabber() == m_palette) m_palette->releaseMouse();
    const int cell = HitTest(point);
    if (m_tracking && cell >= 0) {
        // The cell under the release counts, not the one pressed first.
        m_colour = GEPalette()[std::size_t(cell)];
        // Queued, so Close runs only after this mouse event has been handled.
        QMetaObject::invokeMethod(this, [this] { Close(true); }, Qt::QueuedConnection);
    }
    m_tracking = false;
}

void CGEColorPicker::OnPaletteRButtonDown(QPoint point)
{
    const int cell = HitTest(point);
    // A fixed cell leaves m_dialogCell at -1, and the right click then merely cancels.
    if (cell >= GE_FIRST_CUSTOM_CELL) m_dialogCell = cell;
}

void CGEColorPicker::OnSystemSelected(int row)
{
    // The row is -1 when the list has no current item.
    if (row < 0 || row >= FX_SYSTEM_COLOR_COUNT) return;
    // The untranslated code is stored, so the property holds the system colour itself and not its
    // present RGB value.
    m_colour = FxSystemColors()[row].value;
    QMetaObject::invokeMethod(this, [this] { Close(true); }, Qt::QueuedConnection);
}

// Sees the whole application's events during a pick. Returning true consumes an event, so a click
// that closes the popup does not also act on the widget under it.
bool CGEColorPicker::eventFilter(QObject* watched, QEvent* event)
{
    if (!m_running) return QWidget::eventFilter(watched, event);
    auto* widget = qobject_cast<QWidget*>(watched);
    // Qt delivers a mouse press to the window object before the widget. That object is no QWidget,
    // so the cast gives null and the press must not count as outside.
    const bool inside = widget && (widget == this || isAncestorOf(widget));
    switch (event->type()) {
    case QEvent::KeyPress:
        if (static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
            Close(false);
            return true;
        }
        break;
    case QEvent::MouseButtonPress: {
        auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() == Qt::RightButton) {
            // The cell has to be marked before Close, because PickColor looks at it once the loop
            // ends.
            if (widget == m_palette && m_tabs->currentIndex() == 0) OnPaletteRButtonDown(mouse->position().toPoint());
            Close(false); // a marked custom cell goes on to the colour dialog
            return true;
        }
        if (!inside && widget) {
            Close(false);
            return true;
        }
        break;
    }
    default: break;
    }
    return QWidget::eventFilter(watched, event);
}
