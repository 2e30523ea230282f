/*
 * Builds the program's icon by painting the same picture once per pixel size, so no image file is
 * loaded.
 */
#include "gemdi/res/ZVProgramIcon.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace {

QPixmap drawnIcon(int size)
{
    QPixmap pixmap(size, size);
    // A new pixmap's contents are undefined; clearing it keeps the corners outside the rounded
    // square transparent.
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    const qreal s = size;
    p.setPen(Qt::NoPen);
    p.setBrush(ZVProgramIconBackground());
    p.drawRoundedRect(QRectF(0, 0, s, s), s / 6, s / 6);
    // Two versions side by side, joined by a vine: the letter Z drawn as one stroke.
    QPen vine(QColor(0xF2, 0xC9, 0x4C), qMax(1.5, s / 9), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    p.setPen(vine);
    p.setBrush(Qt::NoBrush);
    QPainterPath z;
    // The points are fractions of the size, which keeps the shape alike: at 64 pixels the top
    // stroke runs from x 14.08 to 49.92 at y 16.
    z.moveTo(s * 0.22, s * 0.25);
    z.lineTo(s * 0.78, s * 0.25);
    z.lineTo(s * 0.22, s * 0.75);
    z.lineTo(s * 0.78, s * 0.75);
    p.drawPath(z);
    return pixmap;
}

} // namespace

QColor ZVProgramIconBackground() { return QColor(0x23, 0x6B, 0x3C); }

QIcon ZVProgramIcon()
{
    QIcon icon;
    for (int size : {16, 24, 32, 48, 64}) icon.addPixmap(drawnIcon(size));
    return icon;
}
