/*
 * Sizes a tip window from the measured text plus a fixed margin, corrects it at the desktop's
 * edges and derives the text rectangle inside it. The plain tip is moved and keeps its size, while
 * the in-place tip is cut or wrapped.
 */
#include "gemdi/browser/grid/SuperGridTipPlacement.h"

#include <algorithm>

namespace {

constexpr int kPlainBelow = 18;
constexpr int kExtraWidth = 7;
constexpr int kExtraHeight = 3;
constexpr int kTextLeft = 2;

SGridRect sized(SGridPoint at, SGridSize text)
{
    return SGridRect{at.x, at.y, text.width + kExtraWidth, text.height + kExtraHeight};
}

STipPlacement finish(const SGridRect& window)
{
    return STipPlacement{window, SGridRect{kTextLeft, 1, std::max(0, window.width - kTextLeft), std::max(0, window.height - 1)}};
}

} // namespace

STipPlacement PlacePlainTip(std::string_view text, SGridPoint point, const SGridRect& desktop,
                            const SuperGridTextMeasure& measure)
{
    SGridRect w = sized(SGridPoint{point.x, point.y + kPlainBelow}, measure(text, 0));
    if (w.right() > desktop.right()) w.x = desktop.right() - w.width;
    if (w.bottom() > desktop.bottom()) w.y = desktop.bottom() - w.height;
    // Done after the right and bottom shifts, so a tip larger than the desktop still shows its top
    // left corner.
    w.x = std::max(w.x, desktop.x);
    w.y = std::max(w.y, desktop.y);
    return finish(w);
}

STipPlacement PlaceInPlaceTip(std::string_view text, const SGridRect& cell, const SGridRect& desktop,
                              const SuperGridTextMeasure& measure)
{
    SGridRect w = sized(SGridPoint{std::max(cell.x - 1, desktop.x), std::max(cell.y - 1, desktop.y)}, measure(text, 0));
    const bool tooWide = w.right() > desktop.right();
    const bool tooTall = w.bottom() > desktop.bottom();
    // Leaves at least one pixel for text, so the wrap width below cannot become 0, which would
    // mean no wrapping.
    if (tooWide) w.width = std::max(desktop.right() - w.x, kExtraWidth + 1);
    if (tooTall) w.height = std::max(desktop.bottom() - w.y, kExtraHeight + 1);
    if (tooWide && !tooTall) {
        // Narrower: break the words into the room left and grow downwards as far as the desktop goes.
        const SGridSize wrapped = measure(text, w.width - kExtraWidth);
        w.height = std::min(wrapped.height + kExtraHeight, desktop.bottom() - w.y);
        w.width = std::min(w.width, wrapped.width + kExtraWidth);
    }
    // Centres the tip on a taller cell: heights 30 and 20 move it down by 5, but not past the
    // desktop's bottom.
    if (cell.height > w.height) w.y = std::min(w.y + (cell.height - w.height) / 2, desktop.bottom() - w.height);
    return finish(w);
}
