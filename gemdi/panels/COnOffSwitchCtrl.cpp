/*
 * Draws one of ten on/off picture pairs and flips between the two when the user presses the left
 * button. The state, the pair index and the interaction switch are plain properties published
 * through GetMembers, and a change to them repaints the control. Mouse input goes through
 * FlipByUser, which also raises event 1, whereas ToggleState flips and repaints without an event.
 */
#include "gemdi/panels/COnOffSwitchCtrl.h"

#include <QMouseEvent>
#include <QPainter>

#include "gemdi/panels/PanelMembers.h"
#include "gemdi/res/ZVPanelPictures.h"

namespace {
constexpr int kOn[10] = {348, 349, 350, 351, 352, 353, 354, 355, 356, 335};
constexpr int kOff[10] = {340, 341, 342, 342, 342, 343, 344, 345, 346, 347};

// Brings an index into the tables' range: 12 becomes 9 and -3 becomes 0.
int intoPairs(int iconSet) { return iconSet > 9 ? 9 : (iconSet < 0 ? 0 : iconSet); }
} // namespace

COnOffSwitchCtrl::COnOffSwitchCtrl() { OnResetState(); }

void COnOffSwitchCtrl::OnResetState()
{
    m_iconSet = 9;
    m_state = 0;
    m_userInteractionEnabled = 1;
}

const std::vector<SFxMember>& COnOffSwitchCtrl::GetMembers() const
{
    using C = COnOffSwitchCtrl;
    namespace m = panelmembers;
    static const std::vector<SFxMember> members = {
        m::Bool<C>(1, "State", &C::m_state, &C::RefreshIfVisible),
        m::Short<C>(2, "IconSet", &C::m_iconSet, &C::RefreshIfVisible),
        m::Bool<C>(3, "UserInteractionEnabled", &C::m_userInteractionEnabled, &C::RefreshIfVisible),
        StockBackColorMember(),
    };
    return members;
}

int COnOffSwitchCtrl::OnPictureId(int iconSet) { return kOn[intoPairs(iconSet)]; }
int COnOffSwitchCtrl::OffPictureId(int iconSet) { return kOff[intoPairs(iconSet)]; }

int COnOffSwitchCtrl::PictureLeft(int width, float zoom, int pictureWidth)
{
    // The spare width loses its fraction before it is halved: 101 wide at zoom 1 with a 40 wide
    // picture leaves 61, so the left edge is 30. A picture wider than the control gives a negative
    // left edge and is cut on both sides.
    return static_cast<int>(static_cast<float>(width) * zoom - static_cast<float>(pictureWidth)) / 2;
}

void COnOffSwitchCtrl::ToggleState()
{
    m_state = m_state ? 0 : 1;
    RefreshIfVisible();
}

void COnOffSwitchCtrl::OnDraw(QPainter& dc, const QRect& bounds, const QRect&)
{
    // Writes the limited index back to the property, so after a paint it reads as the pair really
    // shown.
    m_iconSet = static_cast<int16_t>(intoPairs(m_iconSet));
    const QImage& picture = ZVPanelPicture(m_state ? OnPictureId(m_iconSet) : OffPictureId(m_iconSet));
    // the host sizes the control's window at its zoom: the bounds are the logical width times it
    dc.drawImage(QPoint(PictureLeft(bounds.width(), 1.0f, picture.width()), 0), picture);
}

void COnOffSwitchCtrl::FlipByUser(unsigned flags, QPoint point)
{
    // A refused press changes nothing and raises no event 1.
    if (!m_userInteractionEnabled || !IsInteractionAllowed(flags, point)) return;
    m_state = m_state ? 0 : 1;
    RefreshIfVisible();
    // Raised after the flip, so a listener that reads the state gets the new one.
    FireEvent(1);
}

void COnOffSwitchCtrl::OnLButtonDown(unsigned flags, QPoint point) { FlipByUser(flags, point); }

void COnOffSwitchCtrl::OnLButtonDblClk(unsigned flags, QPoint point)
{
    FlipByUser(flags, point);
    // Sent even when FlipByUser refused the flip.
    FireEvent(DISPID_DBLCLICK);
}

void COnOffSwitchCtrl::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) FireEvent(DISPID_CLICK);
}
