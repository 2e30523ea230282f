/*
 * Paints the pictures of the panel controls and serves them by resource id. The first request
 * builds the whole map: switches, then lamps, then the glyph pictures added from elsewhere. Later
 * requests only search it. The map is constant and lives until the program ends, so callers may
 * keep the returned reference while it runs.
 */
#include "gemdi/res/ZVPanelPictures.h"

#include <map>

#include <QPainter>
#include <QPainterPath>

#include "gemdi/res/ZVPanelGlyphs.h"

namespace {
const QColor kFace(0xC0, 0xC0, 0xC0);
const QColor kShadow(0x80, 0x80, 0x80);
const QColor kDark(0x40, 0x40, 0x40);

// ---- LED lamps: 13 x 13, style 0..5, colour 0 green, 1 yellow, 2 red.

QColor ledColour(int colour, bool lit)
{
    // The order green, yellow, red must match the colour blocks of kLampIds. The index is not
    // checked and must be 0 to 2.
    static const QColor on[] = {QColor(0, 230, 0), QColor(255, 230, 0), QColor(255, 0, 0)};
    static const QColor off[] = {QColor(0, 90, 0), QColor(110, 100, 0), QColor(110, 0, 0)};
    return lit ? on[colour] : off[colour];
}

// Styles come in pairs by shape: 0 and 1 a disc, 2 and 3 a square, 4 and 5 a diamond, centred on
// (6, 6). Points off the image are allowed and count as outside: x = -1 gives dx = -7, and 49
// exceeds 36. The rim test relies on this.
bool insideLamp(int style, int x, int y)
{
    const int dx = x - 6, dy = y - 6;
    switch (style / 2) {
    case 0: return dx * dx + dy * dy <= 36;
    case 1: return x >= 1 && x <= 11 && y >= 1 && y <= 11;
    default: return std::abs(dx) + std::abs(dy) <= 6;
    }
}

QImage drawLamp(int style, const QColor& body)
{
    QImage image(13, 13, QImage::Format_RGB32);
    image.fill(kFace);
    const bool bevel = style % 2 == 1;
    for (int y = 0; y < 13; ++y) {
        for (int x = 0; x < 13; ++x) {
            if (!insideLamp(style, x, y)) continue;
            QColor c = body;
            const bool rim = !insideLamp(style, x - 1, y) || !insideLamp(style, x + 1, y) || !insideLamp(style, x, y - 1) ||
                             !insideLamp(style, x, y + 1);
            // Odd styles look sunken, with a dark rim at the upper left and a white one at the
            // lower right. On the disc, (2, 2) is rim with sum 4 and turns dark, while (10, 10)
            // with sum 20 turns white.
            if (rim) c = bevel ? (x + y < 12 ? kShadow : Qt::white) : body.darker(150);
            image.setPixelColor(x, y, c);
        }
    }
    // a small gloss spot up left of the centre
    const QColor gloss = body.lighter(170);
    // These three pixels lie inside all three shapes and off their rims, so no test is needed. On
    // the black lamps the spot does not show, since lightening black leaves it black.
    image.setPixelColor(4, 4, gloss);
    image.setPixelColor(5, 4, gloss);
    image.setPixelColor(4, 5, gloss);
    return image;
}

// The 42 lamp ids: black per style, then per colour the lit then the dark per style.
constexpr int kLampIds[42] = {
    384, 391, 398, 405, 412, 419,                           // black
    387, 394, 401, 408, 415, 423, 388, 395, 402, 409, 416, 424, // green
    385, 392, 399, 406, 413, 421, 386, 393, 400, 407, 414, 422, // yellow
    389, 396, 403, 420, 417, 425, 390, 397, 404, 411, 418, 426, // red
};

// The entry is a position in kLampIds, and every block there holds six styles. Entry 27: style 3,
// colour 21 / 12 = 1, and 21 % 12 = 9 is not below 6, so id 407 is the dark yellow bevelled
// square.
QImage lampPicture(int entry)
{
    const int style = entry % 6;
    if (entry < 6) return drawLamp(style, Qt::black);
    const int colour = (entry - 6) / 12;
    const bool lit = (entry - 6) % 12 < 6;
    return drawLamp(style, ledColour(colour, lit));
}

// ---- switch pairs.

QImage canvas(int w, int h)
{
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(kFace);
    return image;
}

QImage slideSwitch(bool on, bool indicator)
{
    QImage image = canvas(16, 32);
    QPainter p(&image);
    p.fillRect(3, 2, 10, 28, kDark);
    p.fillRect(4, on ? 3 : 17, 8, 12, Qt::white);
    p.fillRect(5, on ? 4 : 18, 6, 10, kFace);
    // The lamp sits four pixels below the knob's top, so it moves with the knob: 3 + 4 = 7 or 17 +
    // 4 = 21.
    if (indicator) p.fillRect(6, on ? 7 : 21, 4, 4, on ? QColor(0, 200, 0) : QColor(220, 0, 0));
    return image;
}

QImage pushButton(const QColor& bar)
{
    QImage image = canvas(32, 32);
    QPainter p(&image);
    // The order of the fills makes the raised edge: each one leaves a one pixel line of the one
    // before, white at the top and left, shadow at the bottom and right.
    p.fillRect(2, 2, 28, 28, Qt::white);
    p.fillRect(3, 3, 27, 27, kShadow);
    p.fillRect(3, 3, 26, 26, kFace);
    p.fillRect(7, 12, 18, 8, bar);
    return image;
}

QImage toggleSwitch(bool on)
{
    QImage image = canvas(22, 22);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setPen(kDark);
    p.setBrush(kShadow);
    p.drawEllipse(QRect(5, 5, 12, 12));
    p.fillRect(9, on ? 1 : 11, 4, 10, Qt::white);
    p.fillRect(10, on ? 1 : 11, 2, 10, kDark);
    return image;
}

QImage changeOver(bool on)
{
    QImage image = canvas(48, 48);
    QPainter p(&image);
    p.setPen(kDark);
    p.setBrush(on ? QColor(0, 230, 0) : QColor(0, 80, 0));
    p.drawEllipse(QRect(4, 4, 14, 14));
    p.setBrush(on ? QColor(100, 0, 0) : QColor(255, 0, 0));
    p.drawEllipse(QRect(30, 4, 14, 14));
    p.setBrush(kShadow);
    p.drawEllipse(QRect(16, 24, 16, 16));
    // The two positions mirror each other across the 48 pixel width: on covers x 10 to 25, off 22
    // to 37.
    p.fillRect(on ? 10 : 32, 30, 6, 4, kDark);
    p.fillRect(on ? 12 : 22, 30, 14, 4, kDark);
    return image;
}

QImage bulb(int size, bool on)
{
    QImage image = canvas(size, size);
    QPainter p(&image);
    const int r = size / 3;
    p.setPen(kDark);
    p.setBrush(on ? QColor(255, 240, 60) : QColor(210, 210, 200));
    p.drawEllipse(QPoint(size / 2, size / 2 - size / 10), r, r);
    // The base starts just below the glass: at size 48 the circle ends at 20 + 16 = 36 and the
    // base begins at 48 - 9 - 2 = 37.
    p.fillRect(size / 2 - r / 2, size - size / 5 - 2, r, size / 5, kShadow);
    return image;
}

QImage lever(bool on)
{
    QImage image = canvas(32, 48);
    QPainter p(&image);
    p.fillRect(4, 16, 24, 16, kDark);
    p.fillRect(6, 18, 20, 12, kShadow);
    p.fillRect(13, on ? 2 : 24, 6, 22, Qt::white);
    p.fillRect(11, on ? 1 : 41, 10, 6, Qt::white);
    return image;
}

std::map<int, QImage> switchPictures()
{
    return {
        {348, slideSwitch(true, false)},  {340, slideSwitch(false, false)},
        {349, slideSwitch(true, true)},   {341, slideSwitch(false, true)},
        {350, pushButton(QColor(255, 0, 0))}, {351, pushButton(QColor(0, 230, 0))},
        {352, pushButton(QColor(255, 230, 0))}, {342, pushButton(QColor(0x90, 0x90, 0x90))},
        {353, toggleSwitch(true)},        {343, toggleSwitch(false)},
        {354, changeOver(true)},          {344, changeOver(false)},
        {355, bulb(48, true)},            {345, bulb(48, false)},
        {356, bulb(32, true)},            {346, bulb(32, false)},
        {335, lever(true)},               {347, lever(false)},
    };
}

std::map<int, QImage> allPictures()
{
    std::map<int, QImage> pictures = switchPictures();
    // Assignment replaces a picture already stored under the id, whereas a repeated id in the
    // switch list would keep its first picture.
    for (int i = 0; i < 42; ++i) pictures[kLampIds[i]] = lampPicture(i);
    ZVAddGlyphPictures(pictures);
    return pictures;
}
} // namespace

const QImage& ZVPanelPicture(int id)
{
    static const std::map<int, QImage> pictures = allPictures();
    // Static because a reference to it is returned; callers recognise an unknown id by the null
    // image.
    static const QImage none;
    const auto it = pictures.find(id);
    return it == pictures.end() ? none : it->second;
}
