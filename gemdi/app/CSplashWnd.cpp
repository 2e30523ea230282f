/*
 * Shows a picture in a frameless window on top until a timer, a mouse press or a key press takes
 * it away. The global pointer to the current splash steers this: while it is set no second one is
 * shown, and the timer and destructor act only if it still names their own window. Showing is off
 * until EnableSplashScreen turns it on.
 */
#include "gemdi/app/CSplashWnd.h"

#include <QEvent>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QTimer>

#include "gemdi/res/ZVSplashPictures.h"
#include "platform/util/QlVersion.h"

namespace {
bool g_enabled = false;
CSplashWnd* g_splash = nullptr;
} // namespace

void CSplashWnd::EnableSplashScreen(bool enable) { g_enabled = enable; }
bool CSplashWnd::IsSplashScreenEnabled() { return g_enabled; }
CSplashWnd* CSplashWnd::Current() { return g_splash; }

CSplashWnd::CSplashWnd(QImage image, QWidget* parent)
    : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint),
      m_image(std::move(image)), m_timer(new QTimer(this)), m_owner(parent)
{
    // Closing the window deletes it, so an instance must be created with new.
    setAttribute(Qt::WA_DeleteOnClose);
    setCursor(Qt::ArrowCursor);
    setFixedSize(m_image.size());
    const QScreen* screen = parent && parent->screen() ? parent->screen() : QGuiApplication::primaryScreen();
    // On a 1920x1080 screen at the origin, a 400x300 picture goes to (959,539) minus (199,149),
    // which is (760,390).
    if (screen) move(screen->geometry().center() - rect().center());
    m_timer->setSingleShot(true);
    connect(m_timer, &QTimer::timeout, this, [this] { OnTimer(); });
    m_timer->start(kShowMs);
}

CSplashWnd::~CSplashWnd()
{
    if (g_splash == this) g_splash = nullptr;
}

void CSplashWnd::ShowSplashScreen(QWidget* parent)
{
    if (!g_enabled || g_splash) return;
    QImage image = ZVSplashImage(ToolLocaleName());
    if (image.isNull()) return;
    // Showing can deliver events that hide the splash again, so it is held by a guarded pointer.
    QPointer<CSplashWnd> splash = new CSplashWnd(std::move(image), parent);
    g_splash = splash;
    splash->show();
    // Paints immediately, without waiting for the event loop, provided the splash survived being
    // shown.
    if (splash && g_splash == splash) splash->repaint();
}

void CSplashWnd::HideSplashScreen()
{
    CSplashWnd* splash = g_splash;
    if (!splash) return;
    // Cleared before hiding, so a nested call caused by the hide finds no splash and returns.
    g_splash = nullptr;
    // Until deleted it must not time out again: its timer would take a later splash away.
    splash->m_timer->stop();
    QPointer<QWidget> owner = splash->m_owner;
    splash->hide();
    // Deletion waits for the event loop because this can run inside the splash's own timer
    // callback.
    splash->deleteLater();
    if (owner) owner->update();
}

void CSplashWnd::OnTimer()
{
    if (g_splash == this) HideSplashScreen();
}

bool CSplashWnd::PreTranslateAppMessage(QObject*, QEvent* event)
{
    if (!g_splash) return false;
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::NonClientAreaMouseButtonPress:
    case QEvent::NonClientAreaMouseButtonDblClick: {
        const Qt::MouseButton button = static_cast<QMouseEvent*>(event)->button();
        // Other buttons, such as back and forward, leave the splash up and the event unhandled.
        if (button != Qt::LeftButton && button != Qt::RightButton && button != Qt::MiddleButton) return false;
        HideSplashScreen();
        return true;
    }
    case QEvent::KeyPress:
        HideSplashScreen();
        return true;
    default:
        return false;
    }
}

void CSplashWnd::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.drawImage(0, 0, m_image);
}
