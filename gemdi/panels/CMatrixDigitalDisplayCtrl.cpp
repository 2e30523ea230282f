#include "gemdi/panels/CMatrixDigitalDisplayCtrl.h"

#include <QPainter>

#include "gemdi/panels/PanelDisplayGrid.h"
#include "gemdi/panels/PanelMembers.h"
#include "gemdi/res/ZVPanelPictures.h"

namespace {
constexpr int kH = 30;
constexpr int kWidths[3] = {22, 20, 17};
constexpr int kSheets[3][9] = {
    {357, 358, 359, 360, 361, 362, 363, 364, 365},
    {366, 367, 368, 369, 370, 371, 372, 373, 374},
    {375, 377, 378, 376, 379, 380, 381, 382, 383},
};

int intoStyles(int style) { return style < 0 || style > 26 ? 0 : style; }
} // namespace

CMatrixDigitalDisplayCtrl::CMatrixDigitalDisplayCtrl() { OnResetState(); }

void CMatrixDigitalDisplayCtrl::OnResetState() { m_style = 0; }

const std::vector<SFxMember>& CMatrixDigitalDisplayCtrl::GetMembers() const
{
    using C = CMatrixDigitalDisplayCtrl;
    static const std::vector<SFxMember> members = {
        panelmembers::Short<C>(1, "Style", &C::m_style, &C::OnStyleChanged),
        // a put stores the text whether the display is in sight or not: the property string
        // restores captions through it, also of displays scrolled out of the view
        StockCaptionMember(),
        StockBackColorMember(),
    };
    return members;
}

void CMatrixDigitalDisplayCtrl::OnStyleChanged()
{
    update();
    SetModifiedFlag(true);
}

void CMatrixDigitalDisplayCtrl::SetCaptionIfVisible(const QString& text)
{
    if (IsVisibleInEditor()) SetText(text);
}

int CMatrixDigitalDisplayCtrl::SheetId(int style)
{
    style = intoStyles(style);
    return kSheets[style / 9][style % 9];
}

int CMatrixDigitalDisplayCtrl::CellWidth(int style) { return kWidths[intoStyles(style) / 9]; }

void CMatrixDigitalDisplayCtrl::OnDraw(QPainter& dc, const QRect& bounds, const QRect&)
{
    m_style = static_cast<int16_t>(intoStyles(m_style));
    const QImage& sheet = ZVPanelPicture(SheetId(m_style));
    const int w = CellWidth(m_style);
    QByteArray text = GetText().toUtf8();
    // the host sizes the control's window at its zoom: the bounds are already zoomed
    SDisplayGrid grid(bounds, 1.0f, 1.0f, w, kH);
    if (text.size() < grid.cells) text.append(QByteArray(grid.cells - text.size(), ' '));
    for (qsizetype i = 0; i < grid.cells; ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c >= 32 && c <= 127) dc.drawImage(QPoint(grid.x, grid.y), sheet, QRect(((c - 32) % 32) * w, ((c - 32) / 32) * kH, w, kH));
        grid.Advance();
    }
}
