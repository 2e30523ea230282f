/*
 * Shows, places and hides a single tip window shared by the grids. The public show methods set the
 * mode and colours and drop an unsuitable window, then the private show measures the text, asks
 * the placement functions for the rectangles and starts the timers. The poll timer and
 * HideIfOutside remove the tip once the pointer leaves its area, and the hide timer ends plain
 * tips. Hide destroys the window but leaves owner and text as they were, so m_window alone tells
 * whether a tip is showing.
 */
#include "gemdi/browser/grid/CSuperGridToolTip.h"

#include <QApplication>
#include <QCursor>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QPainter>
#include <QScreen>
#include <QTimer>
#include <QWidget>

#include "gemdi/browser/grid/SuperGridIds.h"
#include "gemdi/browser/grid/SuperGridTipPlacement.h"

namespace {

// A local static is built on first use, so a source can be set at any time. While it is empty,
// CursorPos asks QCursor.
std::function<QPoint()>& cursorSource()
{
    static std::function<QPoint()> source;
    return source;
}

std::function<QRect()>& desktopSource()
{
    static std::function<QRect()> source;
    return source;
}

constexpr int kTextFlags = Qt::TextWordWrap | Qt::TextExpandTabs | Qt::TextDontClip;

SGridRect toGrid(const QRect& r) { return SGridRect{r.x(), r.y(), r.width(), r.height()}; }
QRect toQt(const SGridRect& r) { return QRect(r.x, r.y, r.width, r.height); }

// The grid is gone by the time the application is: the window goes first.
void hideAtExit() { CSuperGridToolTip::Instance().Hide(); }

} // namespace

// Reads text, rectangle and colours from the tip when painting, so a kept window needs only an
// update() to show new content.
class CSuperGridToolTip::Window : public QWidget {
public:
    explicit Window(const CSuperGridToolTip& tip, const QFont& font)
        : QWidget(nullptr, Qt::ToolTip | Qt::FramelessWindowHint), m_tip(tip)
    {
        // Showing the tip must not take activation away from the grid's window.
        setAttribute(Qt::WA_ShowWithoutActivating);
        setFont(font);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        const QPalette& pal = palette();
        p.fillRect(rect(), m_tip.m_customColours ? m_tip.m_background : pal.color(QPalette::ToolTipBase));
        p.setPen(m_tip.m_customColours ? m_tip.m_textColour : pal.color(QPalette::ToolTipText));
        p.drawText(m_tip.m_textRect, kTextFlags, m_tip.m_text);
        p.setPen(pal.color(QPalette::Dark));
        // A one-pixel pen draws one pixel past the rectangle's width and height, so a window 100
        // wide needs 99 here to keep the right edge visible.
        p.drawRect(rect().adjusted(0, 0, -1, -1));
    }

private:
    const CSuperGridToolTip& m_tip;
};

CSuperGridToolTip& CSuperGridToolTip::Instance()
{
    static CSuperGridToolTip tip;
    return tip;
}

CSuperGridToolTip::~CSuperGridToolTip()
{
    // Without an application the window cannot be destroyed any more; Hide ran from the exit routine.
    if (!QCoreApplication::instance()) (void)m_window.release();
}

QPoint CSuperGridToolTip::CursorPos() { return cursorSource() ? cursorSource()() : QCursor::pos(); }

void CSuperGridToolTip::SetCursorSource(std::function<QPoint()> source) { cursorSource() = std::move(source); }

// The virtual geometry spans the screens of the desktop, so a tip may be placed on a secondary
// one; the fixed size serves when there is no screen.
QRect CSuperGridToolTip::Desktop()
{
    if (desktopSource()) return desktopSource()();
    QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->virtualGeometry() : QRect(0, 0, 1024, 768);
}

void CSuperGridToolTip::SetDesktopSource(std::function<QRect()> source) { desktopSource() = std::move(source); }

QWidget* CSuperGridToolTip::GetWindow() const { return m_window.get(); }

// m_hideTimer is a plain pointer and dangles once its host is deleted. The QPointer m_timerHost
// turns null then, so it is tested before the timer is used.
bool CSuperGridToolTip::IsHideTimerActive() const { return m_hideTimer && m_timerHost && m_hideTimer->isActive(); }

bool CSuperGridToolTip::IsPollTimerActive() const { return m_pollTimer && m_timerHost && m_pollTimer->isActive(); }

void CSuperGridToolTip::ensureTimers()
{
    // The host dies with the application and this pointer clears itself, so a later application
    // gets new timers.
    if (m_timerHost) return;
    // The timers live as long as the application, so that a timer may destroy the window it serves.
    m_timerHost = new QObject(QCoreApplication::instance());
    m_hideTimer = new QTimer(m_timerHost);
    m_hideTimer->setInterval(kTooltipHideMs);
    QObject::connect(m_hideTimer, &QTimer::timeout, m_timerHost, [this] { OnHideTimer(); });
    m_pollTimer = new QTimer(m_timerHost);
    m_pollTimer->setInterval(kTooltipPollMs);
    QObject::connect(m_pollTimer, &QTimer::timeout, m_timerHost, [this] { OnPollTimer(); });
    // The state signal exists only in GUI applications; without one the tip is not tied to
    // activation.
    if (auto* gui = qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        QObject::connect(gui, &QGuiApplication::applicationStateChanged, m_timerHost,
                         [this](Qt::ApplicationState state) { OnApplicationStateChanged(state); });
    qAddPostRoutine(hideAtExit);
}

void CSuperGridToolTip::Show(QWidget* grid, const QString& text, QPoint point)
{
    // Without a window the early return in show cannot apply, so a plain tip is placed anew and
    // its hide time starts over.
    Hide();
    m_inPlace = false;
    m_customColours = false;
    show(grid, text, QRect(point, QSize(0, 0)));
}

void CSuperGridToolTip::ShowInPlace(QWidget* grid, const QString& text, const QRect& cell)
{
    // The same cell of the same grid keeps its window, which avoids flicker. The owner is compared
    // too, since two grids can have equal cell rectangles, and so is the mode, since a plain tip
    // leaves m_cellRect untouched.
    if (cell != m_cellRect || !m_inPlace || grid != m_owner) {
        Hide();
        m_cellRect = cell;
    }
    m_inPlace = true;
    m_customColours = false;
    show(grid, text, cell);
}

void CSuperGridToolTip::ShowInPlaceColoured(QWidget* grid, const QString& text, const QRect& cell,
                                            const QColor& textColour, const QColor& background)
{
    if (cell != m_cellRect || !m_inPlace || grid != m_owner) {
        Hide();
        m_cellRect = cell;
    }
    m_inPlace = true;
    // The colours are stored before show, because the window reads them from here when it paints.
    m_customColours = true;
    m_textColour = textColour;
    m_background = background;
    show(grid, text, cell);
}

void CSuperGridToolTip::show(QWidget* grid, const QString& text, const QRect& cellOrPoint)
{
    if (!grid || text.isEmpty() || !QCoreApplication::instance()) return;
    const QPoint cursor = CursorPos();
    // Already showing this text for this grid and the pointer has not moved: not re-shown in place.
    if (m_window && m_owner == grid && m_text == text && cursor == m_lastCursor && QApplication::focusWidget()) return;
    ensureTimers();
    if (m_owner != grid) {
        // Otherwise the destruction of the former grid would hide a tip that now belongs to
        // another one.
        QObject::disconnect(m_ownerGone);
        m_owner = grid;
        m_ownerGone = QObject::connect(grid, &QObject::destroyed, [this] { Hide(); });
    }
    m_text = text;
    // The font is set only here. Callers hide the tip when the owner changes, so a kept window has
    // the font of the same grid.
    if (!m_window) m_window = std::make_unique<Window>(*this, grid->font());

    const QFontMetrics metrics(grid->font());
    const std::string utf8 = text.toStdString();
    // Width 0 or less means no wrapping: "ab\nabcdef" gives the advance of its longer line and the
    // height of two. A positive width wraps at words. The 1 << 20 bounds are just large enough not
    // to limit the result.
    auto measure = [&metrics](std::string_view part, int wrapWidth) {
        const QString s = QString::fromUtf8(part.data(), qsizetype(part.size()));
        if (wrapWidth <= 0) {
            int width = 0;
            for (const QString& line : s.split(QLatin1Char('\n'))) width = std::max(width, metrics.horizontalAdvance(line));
            const QRect all = metrics.boundingRect(QRect(0, 0, 1 << 20, 1 << 20), Qt::TextExpandTabs, s);
            return SGridSize{width, all.height()};
        }
        const QRect r = metrics.boundingRect(QRect(0, 0, wrapWidth, 1 << 20), Qt::TextWordWrap | Qt::TextExpandTabs, s);
        return SGridSize{r.width(), r.height()};
    };
    const SGridRect desktop = toGrid(Desktop());
    // Placement works in screen coordinates, hence mapToGlobal. A plain tip passes only the point,
    // as its rectangle has no size.
    const STipPlacement placement =
        m_inPlace ? PlaceInPlaceTip(utf8, toGrid(QRect(grid->mapToGlobal(cellOrPoint.topLeft()), cellOrPoint.size())),
                                    desktop, measure)
                  : PlacePlainTip(utf8, SGridPoint{grid->mapToGlobal(cellOrPoint.topLeft()).x(),
                                                   grid->mapToGlobal(cellOrPoint.topLeft()).y()},
                                  desktop, measure);
    m_windowRect = toQt(placement.window);
    m_textRect = toQt(placement.text);
    m_window->setGeometry(m_windowRect);
    m_window->show();
    // With unchanged geometry, show() on a visible window repaints nothing, so new text needs
    // this.
    m_window->update();
    // Plain tips run out after the interval; an in-place tip stays until the pointer leaves its
    // cell. The hide timer repeats, but Hide stops it when it fires.
    if (!m_inPlace) m_hideTimer->start();
    else m_hideTimer->stop();
    m_pollTimer->start();
    m_lastCursor = cursor;
}

// May be called repeatedly and before the first tip, when there are no timers yet.
void CSuperGridToolTip::Hide()
{
    if (m_timerHost) {
        m_hideTimer->stop();
        m_pollTimer->stop();
    }
    m_window.reset();
}

// Answers true only if this call removed a tip. A vanished owner counts as outside. Mapping to
// grid coordinates matches m_cellRect: a cell at x 10, 100 wide, contains 10 to 109.
bool CSuperGridToolTip::HideIfOutside(QPoint screenPoint)
{
    if (!m_window) return false;
    bool inside = false;
    if (QWidget* grid = m_owner) {
        const QPoint local = grid->mapFromGlobal(screenPoint);
        inside = m_inPlace ? m_cellRect.contains(local) : grid->rect().contains(local);
    }
    if (inside) return false;
    Hide();
    return true;
}

void CSuperGridToolTip::OnHideTimer() { Hide(); }

void CSuperGridToolTip::OnPollTimer()
{
    const QPoint cursor = CursorPos();
    // Recording the position here lets show treat a pointer that has rested since the last poll as
    // unmoved, even if it moved within the cell before.
    m_lastCursor = cursor;
    HideIfOutside(cursor);
}

void CSuperGridToolTip::OnApplicationStateChanged(Qt::ApplicationState state)
{
    // Inactive, hidden and suspended states alike remove the tip, so it does not stay above
    // another application's windows.
    if (state != Qt::ApplicationActive) Hide();
}
