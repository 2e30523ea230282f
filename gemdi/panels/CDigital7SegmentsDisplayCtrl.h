#pragma once
// The seven-segment display: its text right-aligned in 20 x 30 cells from a glyph strip; a "." or
// "," after a character is a dot in that character's corner.
#include <QString>

#include "gemdi/panels/CGEAXCtrl.h"

class CDigital7SegmentsDisplayCtrl : public CGEAXCtrl {
    Q_OBJECT
public:
    CDigital7SegmentsDisplayCtrl();

    const std::vector<SFxMember>& GetMembers() const override;

    void OnResetState();
    void OnStyleChanged();
    // The strip of a style: 427 + style for 1..9, 427 for any other value.
    static int StripId(int style);
    // The cells of a control whose bounds are (left, top, right, bottom) at the zoom.
    static int CellCount(const QRect& bounds, float zoomX, float zoomY);

    QString m_displayedString;
    int16_t m_style = 4;

protected:
    void OnDraw(QPainter& dc, const QRect& bounds, const QRect& invalid) override;
};
