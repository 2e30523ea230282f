#pragma once
// The one tooltip window of all tree grids: the full text of a shortened cell over the cell (in place), or
// an explanation below the mouse pointer (plain). Its window exists only while a tip shows. The owner grid is
// held weakly: when it goes away the tip hides.
#include <QColor>
#include <QFont>
#include <QMetaObject>
#include <QPoint>
#include <QPointer>
#include <QRect>
#include <QString>
#include <functional>
#include <memory>

class QTimer;
class QWidget;

class CSuperGridToolTip {
public:
    static CSuperGridToolTip& Instance();
    ~CSuperGridToolTip();

    // Point and cell in the grid's coordinates.
    void Show(QWidget* grid, const QString& text, QPoint point);
    void ShowInPlace(QWidget* grid, const QString& text, const QRect& cell);
    void ShowInPlaceColoured(QWidget* grid, const QString& text, const QRect& cell, const QColor& textColour,
                             const QColor& background);
    void Hide();
    // Hides the tip when the screen point is outside the grid (plain) or the cell (in place).
    bool HideIfOutside(QPoint screenPoint);

    bool IsVisible() const { return m_window != nullptr; }
    QWidget* GetWindow() const;
    QWidget* GetOwner() const { return m_owner; }
    const QString& GetText() const { return m_text; }
    bool IsInPlace() const { return m_inPlace; }
    bool IsHideTimerActive() const;
    bool IsPollTimerActive() const;

    // Timer and application-state handlers.
    void OnHideTimer();
    void OnPollTimer();
    void OnApplicationStateChanged(Qt::ApplicationState state);

    // Where the mouse pointer is (screen coordinates), and the desktop; replaceable for tests.
    static QPoint CursorPos();
    static void SetCursorSource(std::function<QPoint()> source);
    static QRect Desktop();
    static void SetDesktopSource(std::function<QRect()> source);

private:
    class Window;
    CSuperGridToolTip() = default;
    void show(QWidget* grid, const QString& text, const QRect& cellOrPoint);
    void ensureTimers();

    QPointer<QWidget> m_owner;
    QMetaObject::Connection m_ownerGone;
    QString m_text;
    bool m_inPlace = false;
    bool m_customColours = false;
    QColor m_textColour;
    QColor m_background;
    QRect m_windowRect;
    QRect m_textRect;
    QRect m_cellRect;
    std::unique_ptr<Window> m_window;
    QPointer<QObject> m_timerHost;
    QTimer* m_hideTimer = nullptr;
    QTimer* m_pollTimer = nullptr;
    QPoint m_lastCursor{-1, -1};
};
