#pragma once
// The on/off switch: one of ten picture pairs, flipped by a click when the user may interact.
#include "gemdi/panels/CGEAXCtrl.h"

class COnOffSwitchCtrl : public CGEAXCtrl {
    Q_OBJECT
public:
    COnOffSwitchCtrl();

    const std::vector<SFxMember>& GetMembers() const override;
    bool FiresOnChangedValue() const override { return true; }

    void OnResetState();
    // Flips the state without telling anyone.
    void ToggleState();
    // The resource ids of pair iconSet (0..9): the on and the off picture.
    static int OnPictureId(int iconSet);
    static int OffPictureId(int iconSet);
    // Where the picture goes for a control width at a horizontal zoom.
    static int PictureLeft(int width, float zoom, int pictureWidth);

    int32_t m_state = 0;
    int16_t m_iconSet = 9;
    int32_t m_userInteractionEnabled = 1;

protected:
    void OnDraw(QPainter& dc, const QRect& bounds, const QRect& invalid) override;
    void OnLButtonDown(unsigned flags, QPoint point) override;
    void OnLButtonDblClk(unsigned flags, QPoint point) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void FlipByUser(unsigned flags, QPoint point);
};
