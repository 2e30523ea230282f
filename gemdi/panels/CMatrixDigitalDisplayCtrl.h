#pragma once
// The dot-matrix display: its caption left-aligned in one cell per character, in one of 27 styles
// (size x 9 + colour).
#include "gemdi/panels/CGEAXCtrl.h"

class CMatrixDigitalDisplayCtrl : public CGEAXCtrl {
    Q_OBJECT
public:
    CMatrixDigitalDisplayCtrl();

    const std::vector<SFxMember>& GetMembers() const override;

    void OnResetState();
    void OnStyleChanged();
    // Sets the caption while the display can be seen in the editor; otherwise drops the text. The
    // editor's pushes of the element's text come this way.
    virtual void SetCaptionIfVisible(const QString& text);

    // The glyph sheet and cell width of a style 0..26.
    static int SheetId(int style);
    static int CellWidth(int style);

    int16_t m_style = 0;

protected:
    void OnDraw(QPainter& dc, const QRect& bounds, const QRect& invalid) override;
};
