// The splash screen: shown only when allowed, centred, gone after its time or at the first press,
// which it consumes; the pictures of the locales.
#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QTest>
#include <QTimer>

#include "gemdi/app/CSplashWnd.h"
#include "gemdi/res/ZVSplashPictures.h"
#include "tests/platform/fx/FxTestApp.h"

namespace {

// The permission and the current splash are static state of CSplashWnd, shared by the whole
// process. The fixture therefore allows the splash before each test and clears both afterwards.
class Splash : public ::testing::Test {
protected:
    void SetUp() override
    {
        fxTestApplication();
        m_owner = std::make_unique<QWidget>();
        CSplashWnd::EnableSplashScreen(true);
    }
    // A hidden splash is only scheduled for deletion. The deferred deletions are sent by hand,
    // since no event loop runs here to deliver them, and this happens before the owner widget is
    // destroyed.
    void TearDown() override
    {
        CSplashWnd::HideSplashScreen();
        CSplashWnd::EnableSplashScreen(false);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // Taking the event by rvalue reference lets the cases pass temporaries, which live until the
    // call returns. The receiver is null, so the answer depends on the event alone.
    static bool press(QEvent&& event) { return CSplashWnd::PreTranslateAppMessage(nullptr, &event); }
    static QMouseEvent mouse(QEvent::Type type, Qt::MouseButton button)
    {
        return QMouseEvent(type, QPointF(5, 5), QPointF(5, 5), button, button, Qt::NoModifier);
    }

    std::unique_ptr<QWidget> m_owner;
    QWidget* owner() const { return m_owner.get(); }
};

// While the splash is not allowed, showing it does nothing. Once one is up, a second call keeps
// that same window instead of making another.
TEST_F(Splash, OnlyWhenAllowedAndOnce)
{
    CSplashWnd::EnableSplashScreen(false);
    CSplashWnd::ShowSplashScreen(owner());
    EXPECT_EQ(CSplashWnd::Current(), nullptr);
    CSplashWnd::EnableSplashScreen(true);
    CSplashWnd::ShowSplashScreen(owner());
    CSplashWnd* first = CSplashWnd::Current();
    ASSERT_NE(first, nullptr);
    CSplashWnd::ShowSplashScreen(owner());
    EXPECT_EQ(CSplashWnd::Current(), first);
    EXPECT_TRUE(first->isVisible());
    EXPECT_EQ(first->size(), QSize(kZVSplashWidth, kZVSplashHeight));
}

TEST_F(Splash, APressIsConsumedAndRemovesIt)
{
    // Left, right and middle presses, a press on a window frame and a key press are swallowed and
    // remove the splash. The back button, a move and a key release pass through and leave it up.
    const struct {
        const char* name;
        std::function<bool()> send;
        bool consumed;
    } cases[] = {
        {"left click", [] { return press(mouse(QEvent::MouseButtonPress, Qt::LeftButton)); }, true},
        {"right click", [] { return press(mouse(QEvent::MouseButtonPress, Qt::RightButton)); }, true},
        {"middle click", [] { return press(mouse(QEvent::MouseButtonPress, Qt::MiddleButton)); }, true},
        {"frame click", [] { return press(mouse(QEvent::NonClientAreaMouseButtonPress, Qt::LeftButton)); }, true},
        {"key", [] { return press(QKeyEvent(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier)); }, true},
        {"back button", [] { return press(mouse(QEvent::MouseButtonPress, Qt::BackButton)); }, false},
        {"mouse move", [] { return press(mouse(QEvent::MouseMove, Qt::NoButton)); }, false},
        {"key release", [] { return press(QKeyEvent(QEvent::KeyRelease, Qt::Key_A, Qt::NoModifier)); }, false},
    };
    for (const auto& c : cases) {
        CSplashWnd::ShowSplashScreen(owner());
        ASSERT_NE(CSplashWnd::Current(), nullptr) << c.name;
        EXPECT_EQ(c.send(), c.consumed) << c.name;
        EXPECT_EQ(CSplashWnd::Current() == nullptr, c.consumed) << c.name;
        // Needed after the cases that leave the splash up: otherwise the next round would go on
        // with the old window instead of a new one.
        CSplashWnd::HideSplashScreen();
    }
    EXPECT_FALSE(press(mouse(QEvent::MouseButtonPress, Qt::LeftButton)));   // none shown: goes on
}

// OnTimer is first called directly, which clears the current splash at once while the object waits
// for its deferred deletion; the QPointer turns null only when that is delivered. The second half
// waits for the real timer.
TEST_F(Splash, GoneAfterItsTime)
{
    CSplashWnd::ShowSplashScreen(owner());
    QPointer<CSplashWnd> splash = CSplashWnd::Current();
    ASSERT_TRUE(splash);
    splash->OnTimer();
    EXPECT_EQ(CSplashWnd::Current(), nullptr);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(splash.isNull());

    // Its own timer: not before its time (a coarse timer may fire up to 5 % early), however late
    // a loaded machine lets it fire.
    QElapsedTimer clock;
    // The clock starts before the splash is shown, so the measured time can only be longer than
    // the splash's own, never shorter.
    clock.start();
    CSplashWnd::ShowSplashScreen(owner());
    ASSERT_NE(CSplashWnd::Current(), nullptr);
    EXPECT_TRUE(QTest::qWaitFor([] { return CSplashWnd::Current() == nullptr; }, 20 * CSplashWnd::kShowMs));
    // The 5 % allowance in figures: for a show time of 1000 ms, 950 ms would be enough.
    EXPECT_GE(clock.elapsed(), CSplashWnd::kShowMs * 95 / 100);
}

// A splash taken away early is only deleted later: its time must not take the next one away.
TEST_F(Splash, AnEarlierSplashsTimeLeavesTheNextOne)
{
    CSplashWnd::ShowSplashScreen(owner());
    QPointer<CSplashWnd> first = CSplashWnd::Current();
    ASSERT_TRUE(first);
    CSplashWnd::HideSplashScreen();
    CSplashWnd::ShowSplashScreen(owner());
    CSplashWnd* second = CSplashWnd::Current();
    ASSERT_NE(second, nullptr);
    ASSERT_NE(second, first.data());
    // The first splash must still exist here, or the late call below would have no object to act
    // on. It also means that the second one cannot share its address.
    ASSERT_TRUE(first);   // not deleted yet
    // Hiding stops the timer. The direct call that follows covers the other safeguard: even when
    // the time does arrive, a splash that is no longer current leaves the current one alone.
    EXPECT_FALSE(first->findChild<QTimer*>()->isActive());
    first->OnTimer();
    EXPECT_EQ(CSplashWnd::Current(), second);
}

// The pixel at (2, 2) lies in the plain border, so it shows the locale's background. A lower-case
// "ko" does not match KO and gets the same background as US.
TEST_F(Splash, PicturesByLocale)
{
    for (const char* locale : {"KO", "TW", "CN", "US", "ko", ""}) {
        const QImage image = ZVSplashImage(locale);
        EXPECT_EQ(image.size(), QSize(kZVSplashWidth, kZVSplashHeight)) << locale;
        EXPECT_EQ(image.pixelColor(2, 2), ZVSplashBackground(locale)) << locale;
    }
    EXPECT_NE(ZVSplashBackground("KO"), ZVSplashBackground("TW"));
    EXPECT_NE(ZVSplashBackground("TW"), ZVSplashBackground("CN"));
    EXPECT_EQ(ZVSplashBackground("ko"), ZVSplashBackground("US"));   // exact comparison
}

TEST_F(Splash, ScreenshotShowsThePictureCentredOnTheScreen)
{
    CSplashWnd::ShowSplashScreen(owner());
    CSplashWnd* splash = CSplashWnd::Current();
    ASSERT_NE(splash, nullptr);
    QCoreApplication::processEvents();
    QScreen* screen = QGuiApplication::primaryScreen();
    const QRect area = screen->geometry();
    EXPECT_EQ(splash->geometry().center(), area.center());
    // The screen as the window system shows it: the splash's own pixels at its place on the screen.
    QImage shot(area.size(), QImage::Format_RGB32);
    // Black gives the area around the splash a known colour, so the check just outside its corner
    // compares against a defined pixel.
    shot.fill(Qt::black);
    {
        QPainter p(&shot);
        // The splash's position is in desktop coordinates. Subtracting the screen's corner turns
        // it into a position inside the image.
        p.drawPixmap(splash->geometry().topLeft() - area.topLeft(), splash->grab());
    }
    ASSERT_TRUE(shot.save(QStringLiteral(ZV_SHOT_DIR "/splash.png")));
    const QRect at = splash->geometry();
    const QColor background = ZVSplashBackground("US");
    EXPECT_EQ(shot.pixelColor(at.topLeft() + QPoint(2, 2)), background);
    EXPECT_EQ(shot.pixelColor(at.topRight() + QPoint(-2, 2)), background);
    EXPECT_NE(shot.pixelColor(at.topLeft() + QPoint(-2, -2)), background);   // outside the picture
    EXPECT_EQ(shot.pixelColor(at.center()), splash->Image().pixelColor(at.width() / 2, at.height() / 2));
}

} // namespace
