/*
 * Paints the browser's 16 x 16 pictures with QPainter and packs them into image lists. For the
 * state icons, one table turns an icon number into mark, colour and side; both the strip and the
 * colour query read that table, so they agree. The strip is painted whole, converted to 32 bits on
 * request, then cut into cells that are added in icon number order. The product list goes another
 * way: it is handed a fill function, which adds the product pictures first and the overlay marks
 * behind them.
 */
#include "gemdi/res/ZVBrowserPictures.h"

#include <QPainter>
#include <QPainterPath>
#include <optional>

#include "gemdi/browser/grid/CSuperGridImageList.h"
#include "gemdi/browser/rows/ZVBrowserIcon.h"
#include "gemdi/browser/rows/ZVProductIcons.h"
#include "gemdi/engine/manager/CZeltaVineManager.h"
#include "gemdi/engine/manager/ZVSettingsAccess.h"

namespace {
// The drawing coordinates below are written out for a 16 pixel cell, so another size needs the
// marks, boxes and overlays laid out again.
constexpr int kSize = 16;

enum class Mark { Plus, Minus, Pen, Both, Cross, Bang, Question, Check, Excl, Letter, Dot, None };

struct IconLook {
    Mark mark;
    QColor colour;
    bool rightSide;   // drawn with a bar on the right (else on the left, or none for both sides)
    bool bothSides;
};

IconLook lookOf(int icon)
{
    using namespace ZVBrowserIcon;
    const QColor green(0, 150, 0), red(220, 30, 30), blue(30, 80, 220), purple(140, 60, 170), orange(230, 140, 0),
        grey(120, 120, 120), teal(0, 130, 130);
    switch (icon) {
    case AddedLeft: return {Mark::Plus, green, false, false};
    case AddedRight: return {Mark::Plus, green, true, false};
    case DeletedLeft: return {Mark::Minus, red, false, false};
    case DeletedRight: return {Mark::Minus, red, true, false};
    case ModifiedLeft: return {Mark::Pen, blue, false, false};
    case ModifiedRight: return {Mark::Pen, blue, true, false};
    case ModifiedBothNoConflict: return {Mark::Both, purple, false, true};
    case DeletedLeftModifiedRight: return {Mark::Cross, red, false, true};
    case ModifiedLeftDeletedRight: return {Mark::Cross, red, true, true};
    case ModifiedBoth: return {Mark::Bang, red, false, true};
    case Undecided: return {Mark::Question, orange, false, true};
    case AutoIncludedLeft: return {Mark::Check, teal, false, false};
    case AutoIncludedRight: return {Mark::Check, teal, true, false};
    case AutoExcludedLeft: return {Mark::Excl, teal, false, false};
    case AutoExcludedRight: return {Mark::Excl, teal, true, false};
    case ManualIncludedLeft: return {Mark::Check, green, false, false};
    case ManualIncludedRight: return {Mark::Check, green, true, false};
    case ManualExcludedLeft: return {Mark::Excl, red, false, false};
    case ManualExcludedRight: return {Mark::Excl, red, true, false};
    case MergedAutomatically: return {Mark::Letter, teal, false, true};
    case MergedManually: return {Mark::Letter, green, false, true};
    case NestedDifferences: return {Mark::Dot, grey, false, true};
    // A number without a case gets no bar and no mark, so its cell stays white, and its colour is
    // reported as white.
    default: return {Mark::None, Qt::white, false, true};
    }
}

void drawIcon(QPainter& p, int x, const IconLook& look)
{
    // The shift must be undone after each icon, since translate adds up: without the restore, icon
    // 2 would land at 16 + 32 = 48 instead of 32.
    p.save();
    p.translate(x, 0);
    // Smoothed edges would mix in shades that are neither the mark's colour nor white, and these
    // would remain as a fringe where white is transparent.
    p.setRenderHint(QPainter::Antialiasing, false);
    // bothSides is tested first, so rightSide has an effect only on one-sided icons.
    if (!look.bothSides) p.fillRect(look.rightSide ? QRect(13, 2, 2, 12) : QRect(1, 2, 2, 12), QColor(90, 90, 90));
    p.setPen(QPen(look.colour, 2));
    p.setBrush(look.colour);
    switch (look.mark) {
    case Mark::Plus: p.drawLine(5, 8, 11, 8); p.drawLine(8, 5, 8, 11); break;
    case Mark::Minus: p.drawLine(5, 8, 11, 8); break;
    case Mark::Pen: p.drawLine(5, 11, 11, 5); break;
    case Mark::Both: p.drawLine(3, 8, 6, 8); p.drawLine(10, 8, 13, 8); p.drawLine(8, 4, 8, 12); break;
    case Mark::Cross: p.drawLine(5, 5, 11, 11); p.drawLine(11, 5, 5, 11); break;
    case Mark::Bang: p.fillRect(QRect(4, 2, 8, 12), look.colour); break;
    case Mark::Question: p.drawEllipse(QRect(4, 4, 8, 8)); break;
    case Mark::Check: p.drawLine(5, 8, 7, 11); p.drawLine(7, 11, 11, 4); break;
    case Mark::Excl: p.drawLine(5, 5, 11, 11); p.drawLine(11, 5, 5, 11); p.drawLine(4, 13, 12, 13); break;
    // Four strokes joined end to end form an M.
    case Mark::Letter: p.drawLine(4, 12, 4, 4); p.drawLine(4, 4, 8, 9); p.drawLine(8, 9, 12, 4); p.drawLine(12, 4, 12, 12); break;
    case Mark::Dot: p.drawEllipse(QRect(6, 6, 4, 4)); break;
    case Mark::None: break;
    }
    p.restore();
}

QImage productIcon(int index)
{
    QImage image(kSize, kSize, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    // A small box in a colour of its own per metaclass, with a darker frame.
    const int hue = (index * 47) % 360;
    // 47 and 360 have no common factor, so no two indexes from 0 to 359 share a hue; index 8 gives
    // 376 % 360 = 16. Fill and frame use the same hue, the frame more saturated and darker.
    const QColor fill = QColor::fromHsv(hue, 90, 235), frame = QColor::fromHsv(hue, 200, 120);
    p.setPen(frame);
    p.setBrush(fill);
    if (index == ZVProductIcon::Package || index == ZVProductIcon::Profile) {
        // With a one pixel pen drawRect covers one pixel more than its width and height: the body
        // spans y 3 to 13 and the tab y 1 to 3, so the two share the line at y 3.
        p.drawRect(1, 3, 13, 10);
        p.drawRect(1, 1, 6, 2);
    } else if (index == ZVProductIcon::Attribute || index == ZVProductIcon::Argument) {
        p.drawEllipse(4, 4, 8, 8);
    } else if (index == ZVProductIcon::Generalization) {
        p.drawLine(8, 14, 8, 5);
        // Drawn after the shaft, so the filled head covers the shaft's upper end.
        p.drawPolygon(QPolygon({QPoint(4, 6), QPoint(12, 6), QPoint(8, 1)}));
    } else {
        p.drawRect(2, 2, 11, 11);
        p.drawLine(2, 6, 13, 6);
    }
    return image;
}

// Overlay marks in the lower left corner: blue for left only, green for right only, red for both;
// resolved marks are hollow.
QImage overlayIcon(QColor colour, bool resolved)
{
    QImage image(kSize, kSize, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    p.setPen(colour);
    // Without a brush the inside of the square keeps the white background, which makes the hollow
    // form.
    p.setBrush(resolved ? QBrush(Qt::NoBrush) : QBrush(colour));
    p.drawRect(0, 10, 5, 5);
    return image;
}
} // namespace

QColor ZVStateIconColour(int icon) { return lookOf(icon).colour; }

QImage ZVStateImageStrip()
{
    QImage strip(kSize * ZVBrowserIcon::Count, kSize, QImage::Format_RGB888);
    strip.fill(Qt::white);
    QPainter p(&strip);
    for (int i = 0; i < ZVBrowserIcon::Count; ++i) drawIcon(p, i * kSize, lookOf(i));
    return strip;
}

std::unique_ptr<CSuperGridImageList> ZVMakeStateImageList(bool defaultDepth)
{
    auto list = std::make_unique<CSuperGridImageList>(QSize(kSize, kSize));
    QImage strip = ZVStateImageStrip();
    // Converting the whole strip before the cut gives every cell the same format; otherwise the
    // cells keep the strip's 24 bits.
    if (defaultDepth) strip = strip.convertToFormat(QImage::Format_RGB32);
    for (int i = 0; i < ZVBrowserIcon::Count; ++i) list->Add(strip.copy(i * kSize, 0, kSize, kSize), true);
    return list;
}

std::unique_ptr<CSuperGridImageList> ZVLoadStateImageList()
{
    // The setting is kept across calls. The callback that empties it is registered once, by the
    // initialiser of the second static; after it has run, the next call passes an empty value to
    // the settings again. The lambda needs no capture because the value is static.
    static std::optional<bool> defaultDepth;
    static const bool registered = (CZeltaVineManager::addProcessCache([] { defaultDepth.reset(); }), true);
    (void)registered;
    return ZVMakeStateImageList(ZVSettingsAccess::isGeneralSettingOnCached(defaultDepth, "UseDefaultDisplayColor"));
}

namespace {
// The product pictures, then the overlay marks.
void fillQuillaneIcons(CSuperGridImageList& icons)
{
    CSuperGridImageList* list = &icons;
    // A picture's position must equal its icon number. Numbers from Count up to GraphicItem are
    // therefore padded with picture 0, and GraphicItem itself gets the look of index 25, with hue
    // 1175 % 360 = 95.
    for (int i = 0; i <= ZVProductIcon::GraphicItem; ++i)
        list->Add(productIcon(i < ZVProductIcon::Count ? i : i == ZVProductIcon::GraphicItem ? 25 : 0), true);
    const struct {
        unsigned overlay;
        QColor colour;
        bool resolved;
    } overlays[] = {{ZVProductIcon::LeftOnly, QColor(30, 80, 220), false},
                    {ZVProductIcon::RightOnly, QColor(0, 150, 0), false},
                    {ZVProductIcon::BothSides, QColor(220, 30, 30), false},
                    {ZVProductIcon::LeftOnlyResolved, QColor(30, 80, 220), true},
                    {ZVProductIcon::RightOnlyResolved, QColor(0, 150, 0), true},
                    {ZVProductIcon::BothSidesResolved, QColor(220, 30, 30), true}};
    // Add runs first, and its answer is the position that SetOverlayImage ties to the overlay
    // number. Coming after the product pictures, the marks do not shift any product number.
    for (const auto& o : overlays) list->SetOverlayImage(list->Add(overlayIcon(o.colour, o.resolved), true), o.overlay);
}
} // namespace

std::unique_ptr<CSuperGridImageList> GetQuillaneIconsList(bool)
{
    auto list = std::make_unique<CSuperGridImageList>(QSize(kSize, kSize));
    // The fill function keeps no state of its own and gets the list as its argument, so it can run
    // after this function has returned.
    list->DeferFill(&fillQuillaneIcons);
    return list;
}
