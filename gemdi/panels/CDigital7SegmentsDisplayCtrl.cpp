/*
 * Draws text as glyphs copied from a picture strip, one byte per cell, with separators tucked into
 * the preceding cell. Property changes arrive through the callbacks in the member table and lead
 * to a repaint, where OnDraw picks the strip by style, pads the text on the left and walks the
 * grid.
 */
#include "gemdi/panels/CDigital7SegmentsDisplayCtrl.h"

#include <algorithm>

#include <QPainter>

#include "gemdi/panels/PanelMembers.h"
#include "gemdi/panels/PanelDisplayGrid.h"
#include "gemdi/res/ZVPanelPictures.h"

namespace {
constexpr int kW = ZV_SEGMENT_CELL_WIDTH;
constexpr int kH = ZV_SEGMENT_CELL_HEIGHT;
const char* const kDesignText = "0123456789 ABCDEFGHIJKLMNOPQRSTUVWXYZ";

bool isSeparator(char c) { return c == '.' || c == ','; }
bool hasCell(unsigned char c) { return c >= 32 && c <= 122; }
} // namespace

CDigital7SegmentsDisplayCtrl::CDigital7SegmentsDisplayCtrl() { OnResetState(); }

void CDigital7SegmentsDisplayCtrl::OnResetState() { m_style = 4; }

const std::vector<SFxMember>& CDigital7SegmentsDisplayCtrl::GetMembers() const
{
    using C = CDigital7SegmentsDisplayCtrl;
    namespace m = panelmembers;
    // The table is built once and shared by all instances. CGEAXManager pushes text to dispid 1
    // and the settings page uses dispid 2, so these numbers must stay in step.
    static const std::vector<SFxMember> members = {
        m::String<C>(1, "DisplayedString", &C::m_displayedString, &C::RefreshIfVisible),
        m::Short<C>(2, "Style", &C::m_style, &C::OnStyleChanged),
        StockBackColorMember(),
    };
    return members;
}

void CDigital7SegmentsDisplayCtrl::OnStyleChanged()
{
    // Unlike a text change, a style change repaints and marks the control modified even when it is
    // out of view.
    update();
    SetModifiedFlag(true);
}

int CDigital7SegmentsDisplayCtrl::StripId(int style) { return style >= 1 && style <= 9 ? 427 + style : 427; }

int CDigital7SegmentsDisplayCtrl::CellCount(const QRect& bounds, float zoomX, float zoomY)
{
    return SDisplayGrid(bounds, zoomX, zoomY, kW, kH).cells;
}

void CDigital7SegmentsDisplayCtrl::OnDraw(QPainter& dc, const QRect& bounds, const QRect&)
{
    QByteArray text = AmbientUserMode() ? m_displayedString.toUtf8() : QByteArray(kDesignText);
    const QImage& strip = ZVPanelPicture(StripId(m_style));
    // the host sizes the control's window at its zoom: the bounds are already zoomed
    SDisplayGrid grid(bounds, 1.0f, 1.0f, kW, kH);
    const qsizetype separators = std::count_if(text.begin(), text.end(), isSeparator);
    // Separators need no cell, so they are added to the target length: "12.5" in 4 cells is padded
    // to 5 bytes, giving a blank, three digits and a dot.
    if (text.size() < grid.cells + separators) text.prepend(QByteArray(grid.cells + separators - text.size(), ' '));
    int taken = 0;
    int dots = 0;
    for (const char ch : text) {
        if (taken - dots >= grid.cells) break;
        ++taken;
        const auto c = static_cast<unsigned char>(ch);
        if (isSeparator(ch) && grid.x > kW - 1) {
            // The grid has already advanced, so x - 3 is the previous cell's right edge. With
            // 20-pixel cells "." (46) reads from 297, which is 17 pixels into its own glyph at
            // 280.
            dc.drawImage(QPoint(grid.x - 3, grid.y + 27), strip, QRect(kW * c - 623, 27, 3, 3));
            ++dots;
            continue;
        }
        // A byte outside 32..122 draws nothing but still uses up a cell.
        if (hasCell(c)) dc.drawImage(QPoint(grid.x, grid.y), strip, QRect(kW * (c - 32), 0, kW, kH));
        grid.Advance();
    }
}
