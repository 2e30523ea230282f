#pragma once
// The splash screen of an interactive start: the locale's picture, centred on the screen while the
// main window is made; it goes after 750 ms or at the first key or mouse press, which it consumes.
#include <QImage>
#include <QPointer>
#include <QWidget>

class QEvent;
class QTimer;

class CSplashWnd : public QWidget {
public:
    static constexpr int kShowMs = 750;

    ~CSplashWnd() override;

    static void EnableSplashScreen(bool enable);
    static bool IsSplashScreenEnabled();
    // Shows the splash owned by parent when allowed and none is shown.
    static void ShowSplashScreen(QWidget* parent);
    // True (consumed) for a key or mouse press while the splash is shown; the splash goes.
    static bool PreTranslateAppMessage(QObject* target, QEvent* event);
    static void HideSplashScreen();
    // The splash shown, null when none.
    static CSplashWnd* Current();

    // Its timer fired: it goes if it is the one shown.
    void OnTimer();
    const QImage& Image() const { return m_image; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    CSplashWnd(QImage image, QWidget* parent);

    QImage m_image;
    QTimer* m_timer;
    QPointer<QWidget> m_owner;
};
