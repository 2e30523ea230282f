/*
 * Draws a lamp by picking one picture from a fixed table, by colour, style and whether the lamp is
 * lit, dark or black. Painting also drives the blinking: OnDraw starts or stops the timer through
 * UpdateTimer and moves the phase on, while a timer tick only asks for another repaint. Property
 * changes likewise end in RefreshIfVisible, so a new state takes effect at the next paint.
 */
#include "gemdi/panels/CBitmapLEDCtrl.h"

#include <limits>

#include <QPainter>

#include "gemdi/panels/PanelMembers.h"
#include "gemdi/res/ZVPanelPictures.h"

namespace {
constexpr int kBlinkTimer = 1;

// Black per style, then per colour (green, yellow, red) the lit then the dark picture per style.
constexpr int kPictures[42] = {
    384, 391, 398, 405, 412, 419,                               //
    387, 394, 401, 408, 415, 423, 388, 395, 402, 409, 416, 424, //
    385, 392, 399, 406, 413, 421, 386, 393, 400, 407, 414, 422, //
    389, 396, 403, 420, 417, 425, 390, 397, 404, 411, 418, 426, //
};

// Guards the table index: the largest one, 12 + 12 * 2 + 5 = 41, is the last of the 42 entries.
bool inTable(int colour, int style) { return colour >= 0 && colour <= 2 && style >= 0 && style <= 5; }
} // namespace

CBitmapLEDCtrl::CBitmapLEDCtrl()
{
    m_visibilityMargin = 10;
    m_timer.setSingleShot(false);
    connect(&m_timer, &QTimer::timeout, this, [this] { OnTimer(kBlinkTimer); });
    OnResetState();
}

// Leaves the timer and the phase alone; with the state at 0, the next paint stops a running timer.
void CBitmapLEDCtrl::OnResetState()
{
    m_blackWhenOff = 0;
    m_blinking = 0;
    m_blinkingTimeMillisec = 300;
    m_color = 2;
    m_state = 0;
    m_style = 0;
}

const std::vector<SFxMember>& CBitmapLEDCtrl::GetMembers() const
{
    using C = CBitmapLEDCtrl;
    namespace m = panelmembers;
    static const std::vector<SFxMember> members = {
        m::Bool<C>(1, "State", &C::m_state, &C::RefreshIfVisible),
        m::Short<C>(2, "Style", &C::m_style, &C::RefreshIfVisible),
        m::Bool<C>(3, "BlackWhenOff", &C::m_blackWhenOff, &C::RefreshIfVisible),
        m::Short<C>(4, "Color", &C::m_color, &C::RefreshIfVisible),
        m::Bool<C>(5, "Blinking", &C::m_blinking, &C::RefreshIfVisible),
        m::Short<C>(6, "BlinkingTimeMillisec", &C::m_blinkingTimeMillisec, &C::OnBlinkingTimeChanged),
        StockBackColorMember(),
    };
    return members;
}

// Colour 2 with style 0 reads entry 30, picture 389, when lit and entry 36, picture 390, when
// dark.
int CBitmapLEDCtrl::LitPictureId(int colour, int style) { return inTable(colour, style) ? kPictures[6 + 12 * colour + style] : 0; }
int CBitmapLEDCtrl::DarkPictureId(int colour, int style) { return inTable(colour, style) ? kPictures[12 + 12 * colour + style] : 0; }
int CBitmapLEDCtrl::BlackPictureId(int style) { return style >= 0 && style <= 5 ? kPictures[style] : 0; }

void CBitmapLEDCtrl::Toggle()
{
    m_state = m_state ? 0 : 1;
    RefreshIfVisible();
}

void CBitmapLEDCtrl::OnBlinkingTimeChanged() { RefreshIfVisible(); }

void CBitmapLEDCtrl::UpdateTimer()
{
    // Starts only when no timer runs, so repeated paints don't restart the wait.
    if (!m_blinkTimer && m_state && m_blinking && IsBlinkingAllowed()) {
        m_timer.start(std::max<int>(0, m_blinkingTimeMillisec));
        m_blinkTimer = kBlinkTimer;
    } else if (m_blinkTimer && (!m_state || !IsBlinkingAllowed())) {
        m_timer.stop();
        m_blinkTimer = 0;
    }
}

void CBitmapLEDCtrl::OnDraw(QPainter& dc, const QRect& bounds, const QRect&)
{
    // design mode shows the lamp lit without changing the stored state
    const bool lit = m_state || !AmbientUserMode();
    UpdateTimer();
    bool on = lit;
    if (lit && m_blinking && AmbientUserMode()) {
        // Even phases are lit, so blinking from phase 0 opens lit. The largest int32_t is odd, so
        // following it with 0 keeps the alternation.
        const int32_t phase = m_blinkPhase;
        m_blinkPhase = phase == std::numeric_limits<int32_t>::max() ? 0 : phase + 1; // stays alternating
        on = phase % 2 == 0;
    }
    const int id = on ? LitPictureId(m_color, m_style)
                      : (m_blackWhenOff ? BlackPictureId(m_style) : DarkPictureId(m_color, m_style));
    const QImage& picture = ZVPanelPicture(id);
    if (!picture.isNull()) dc.drawImage(bounds.topLeft(), picture);
}

void CBitmapLEDCtrl::OnTimer(unsigned)
{
    if (m_blinking && m_state) RefreshIfVisible();
}
