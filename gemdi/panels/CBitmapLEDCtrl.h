#pragma once
// The LED: a 13 x 13 lamp in one of three colours and six shapes, on or off, blinking on timer 1
// while the host allows it.
#include <QTimer>

#include "gemdi/panels/CGEAXCtrl.h"

class CBitmapLEDCtrl : public CGEAXCtrl {
    Q_OBJECT
public:
    CBitmapLEDCtrl();

    const std::vector<SFxMember>& GetMembers() const override;

    void OnResetState();
    void Toggle();
    // The picture ids of (colour, style): lit, dark and black; 0 outside the table.
    static int LitPictureId(int colour, int style);
    static int DarkPictureId(int colour, int style);
    static int BlackPictureId(int style);

    // The id of the running blink timer (1), 0 when none runs.
    uint16_t BlinkTimerId() const { return m_blinkTimer; }
    int BlinkPhase() const { return m_blinkPhase; }
    void OnTimer(unsigned id);
    void OnBlinkingTimeChanged();

    int32_t m_state = 0;
    int16_t m_style = 0;
    int32_t m_blackWhenOff = 0;
    int16_t m_color = 2;
    int32_t m_blinking = 0;
    int16_t m_blinkingTimeMillisec = 300;

protected:
    void OnDraw(QPainter& dc, const QRect& bounds, const QRect& invalid) override;

private:
    void UpdateTimer();

    uint16_t m_blinkTimer = 0;
    int32_t m_blinkPhase = 0;
    QTimer m_timer;
};
